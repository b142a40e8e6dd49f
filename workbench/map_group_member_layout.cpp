#include "workbench/map_group_member_layout.h"

#include "workbench/member_layout.h"
#include "workbench/record_layout.h"

namespace {
// Area node: next (0), rows (4), columns (6), first row (8), first column (10), device (12).
const RecordLayout kArea{"device area", 13, {
    {"next", 0, FieldKind::Derived},
    {"rows", 4, FieldKind::Halfword},
    {"cols", 6, FieldKind::Halfword},
    {"startRow", 8, FieldKind::Halfword},
    {"startCol", 10, FieldKind::Halfword},
    {"device", 12, FieldKind::ByteEnumeration, deviceNames},
}};

void areasField(const std::optional<DefinitionValue>& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    image.putU32(fieldAddress, layOutList(value, image, kArea));
}

// The group has no body: the head's first word holds the first area.
const RecordLayout kMapGroupMember{"map group member", 16,
                                   memberHeadFields({{"areas", 0, FieldKind::Custom, nullptr, areasField}}, kMapGroupName)};
}  // namespace

std::uint32_t layOutMapGroupMember(const DefinitionValue& mapGroup, ImageBuilder& image) {
    return layOutRecord(mapGroup, image, kMapGroupMember);
}

const RecordLayout& mapGroupMemberLayout() { return kMapGroupMember; }
const RecordLayout& deviceAreaLayout() { return kArea; }
