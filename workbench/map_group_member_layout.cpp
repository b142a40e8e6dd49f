#include "workbench/map_group_member_layout.h"

#include "workbench/member_layout.h"
#include "workbench/record_layout.h"

namespace {
// The mapping program holds the group's print area, its first on a print device, in binary
// items of four digits.
constexpr Domain kAreaNumber{DomainKind::Range, 0, 9999, "PIC S9(4) COMP QYZMGC-FLT-AREA-ST-ROW, -ST-COL, -DEPTH and -WIDTH"};

// Area node: next (0), rows (4), columns (6), first row (8), first column (10), device (12).
const RecordLayout kArea{"device area", 13, {
    {"next", 0, FieldKind::Derived},
    {"rows", 4, FieldKind::Halfword, kAreaNumber},
    {"cols", 6, FieldKind::Halfword, kAreaNumber},
    {"startRow", 8, FieldKind::Halfword, kAreaNumber},
    {"startCol", 10, FieldKind::Halfword, kAreaNumber},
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
