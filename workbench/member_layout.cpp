/*
 * Lays out a member as a body and a head whose first word points at it, both read from the same
 * definition object.
 */
#include "workbench/member_layout.h"

namespace {
constexpr std::uint32_t kHeadBody = 0;
}  // namespace

std::vector<FieldLayout> memberHeadFields(std::vector<FieldLayout> kindFields) {
    std::vector<FieldLayout> fields = {
        {"name", 4, FieldKind::Name},
        {"date", 8, FieldKind::Text},
        {"time", 12, FieldKind::Text},
    };
    fields.insert(fields.end(), kindFields.begin(), kindFields.end());
    return fields;
}

std::uint32_t layOutMember(const DefinitionValue& member, ImageBuilder& image, const MemberLayout& layout) {
    std::vector<const char*> keys = fieldNames(layout.head);
    for (const char* key : fieldNames(layout.body)) keys.push_back(key);
    // The keys of both tables are checked together, since either table alone lacks the other's
    // keys.
    member.expectObject(keys, layout.what);
    const std::uint32_t body = layOutFields(member, image, layout.body);
    const std::uint32_t head = layOutFields(member, image, layout.head);
    // Written last, so a head table used here must leave word 0 free.
    image.putU32(head + kHeadBody, body);
    return head;
}
