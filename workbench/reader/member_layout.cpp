/*
 * Builds the head's field table for each member kind and lays out a member as a body plus a head
 * that points at it.
 */
#include "workbench/reader/member_layout.h"

std::vector<FieldLayout> memberHeadFields(std::vector<FieldLayout> kindFields, Domain name) {
    std::vector<FieldLayout> fields = {
        {"name", 4, FieldKind::Name, name},
        {"date", 8, FieldKind::Text, line()},
        {"time", 12, FieldKind::Text, line()},
    };
    // A kind without a body (a map group) uses the head's first word for a field of its own.
    bool bodyless = false;
    // A kind field at offset 0 takes the place of the body address: the map group's areas field
    // does this, and its head then has no "body" entry.
    for (const FieldLayout& field : kindFields) bodyless = bodyless || field.offset == 0;
    if (!bodyless) fields.insert(fields.begin(), {"body", 0, FieldKind::Derived});
    fields.insert(fields.end(), kindFields.begin(), kindFields.end());
    return fields;
}

const RecordLayout& memberHeadLayout() {
    static const RecordLayout layout{"member", 16, memberHeadFields()};
    return layout;
}

std::uint32_t layOutMember(const DefinitionValue& member, ImageBuilder& image, const MemberLayout& layout) {
    std::vector<const char*> keys = fieldNames(layout.head);
    for (const char* key : fieldNames(layout.body)) keys.push_back(key);
    member.expectObject(keys, layout.what);
    // The body goes first because the head stores its address. The layout's head must therefore
    // have a "body" field.
    const std::uint32_t body = layOutFields(member, image, layout.body);
    const std::uint32_t head = layOutFields(member, image, layout.head);
    image.putU32(head + fieldOffset(layout.head, "body"), body);
    return head;
}
