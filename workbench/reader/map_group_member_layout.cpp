#include "workbench/reader/map_group_member_layout.h"

#include <optional>
#include <string>

#include "workbench/reader/member_layout.h"
#include "workbench/reader/record_layout.h"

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

// The last row of an area is startRow + rows - 1, and so is its last column: the format module
// holds it in a field of 16 bits, and an area of no rows from row 0 (or no columns from column 0)
// would end before the device's first row. An empty area from row 1 on, or an area from row 0
// with rows, ends at row 0 or later and is written as given. `start` and `size` name the area's
// fields of one direction, `unit` its unit ("row").
void requireAreaEnd(const DefinitionValue& area, const std::string& group, const std::string& start,
                    const std::string& size, const std::string& unit) {
    const std::optional<DefinitionValue> first = area.member(start);
    const std::optional<DefinitionValue> count = area.member(size);
    if ((first && first->number() != 0) || (count && count->number() != 0)) return;
    area.refuse("the area of map group " + group + " has no " + unit + "s from " + unit + " 0 (" + start + " 0, " +
                size + " 0): its last " + unit + ", " + start + " + " + size + " - 1, would come before the device's "
                "first " + unit + "; give " + start + " the area's first " + unit + " on the device, from 1, and " +
                size + " its number of " + unit + "s");
}
}  // namespace

std::uint32_t layOutMapGroupMember(const DefinitionValue& mapGroup, ImageBuilder& image) {
    const std::uint32_t address = layOutRecord(mapGroup, image, kMapGroupMember);
    const std::optional<DefinitionValue> name = mapGroup.member("name");
    const std::string group = name ? name->text() : std::string();
    if (const std::optional<DefinitionValue> areas = mapGroup.member("areas"))
        for (const DefinitionValue& area : areas->elements()) {
            requireAreaEnd(area, group, "startRow", "rows", "row");
            requireAreaEnd(area, group, "startCol", "cols", "column");
        }
    return address;
}

const RecordLayout& mapGroupMemberLayout() { return kMapGroupMember; }
const RecordLayout& deviceAreaLayout() { return kArea; }
