/*
 * Lays out a PSB member whose 4-byte body holds only the address of a linked chain of entries. The
 * chain keeps the order of the definition, which is what ties a segment to the PCB before it.
 */
#include "workbench/reader/psb_member_layout.h"

#include "workbench/reader/member_layout.h"

namespace {
// The tail starts at 32, so 33 bytes hold an empty index key; the key ABC makes the entry 32 + 3 +
// 1 = 36 bytes.
const RecordLayout kPsbEntry{"PSB entry", 33, {
    {"next", 0, FieldKind::Derived},
    {"pcbType", 4, FieldKind::ByteEnumeration, pcbTypeNames},
    {"dbName", 5, FieldKind::InlineText, nullptr, nullptr, 0, 9},
    {"segment", 14, FieldKind::InlineText, nullptr, nullptr, 0, 9},
    {"parent", 23, FieldKind::InlineText, nullptr, nullptr, 0, 9},
    {"indexKey", 32, FieldKind::TailText},
}};

void entriesField(const std::optional<DefinitionValue>& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    image.putU32(fieldAddress, layOutList(value, image, kPsbEntry));
}

const MemberLayout kPsbMember{"PSB member",
    {"PSB member", 16, memberHeadFields({}, kPsbName)},
    {"PSB member", 4, {{"entries", 0, FieldKind::Custom, nullptr, entriesField}}}};
}  // namespace

std::uint32_t layOutPsbMember(const DefinitionValue& psb, ImageBuilder& image) {
    return layOutMember(psb, image, kPsbMember);
}

const MemberLayout& psbMemberLayout() { return kPsbMember; }
const RecordLayout& psbEntryLayout() { return kPsbEntry; }
