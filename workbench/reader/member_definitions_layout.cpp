/*
 * Turns the list of members into a linked list of nodes, each holding a type code and the address
 * of a definition record. For each entry, layOutMember finds the single key in kMemberKinds and
 * calls that kind's layout function, which writes its records into the shared image. Only then
 * does layOutMemberDefinitions allocate the node, so a node lies after the records it points at,
 * and readers must follow addresses, not positions. Item members are laid out here, the other
 * kinds by functions from their own headers.
 */
#include "workbench/reader/member_definitions_layout.h"

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver/member_definition.h"
#include "model/item_definition.h"
#include "workbench/reader/application_member_layout.h"
#include "workbench/reader/item_nodes_layout.h"
#include "workbench/reader/map_group_member_layout.h"
#include "workbench/reader/map_member_layout.h"
#include "workbench/reader/member_layout.h"
#include "workbench/reader/process_member_layout.h"
#include "workbench/reader/psb_member_layout.h"
#include "workbench/reader/record_layout.h"
#include "workbench/reader/record_member_layout.h"
#include "workbench/reader/statement_group_member_layout.h"
#include "workbench/reader/table_member_layout.h"

namespace {
// The member kind and its definition record come from the one key of the member's object.
const RecordLayout kMemberNode{"member definition", MemberDefinitionNodeView::kSize, {
    {"next", 0, FieldKind::Derived},
    {"type", 4, FieldKind::Derived, nullptr, nullptr, 0, 1},
    {"definition", 8, FieldKind::Derived},
}};

// The body of an item member: 8 bytes not read, then the item definition record.
constexpr std::uint32_t kItem = 8;
// The name is a key of the item's object but is stored through the head, so the body lists it as
// Elsewhere. The other fields are those of the item definition record shifted by 8, which puts
// bytes at 12 and dataType at 14.
const RecordLayout kItemMember{"item member", ItemMemberBodyView::kSize, [] {
    std::vector<FieldLayout> fields = {{"name", 0, FieldKind::Elsewhere}};
    for (const FieldLayout& field : itemDefinitionFields(kItem)) fields.push_back(field);
    return fields;
}()};

// The head of an item's definition record: the body, the member's name, and an empty date and
// time (item members carry none).
std::uint32_t layOutItemMember(const DefinitionValue& item, ImageBuilder& image) {
    const std::uint32_t body = layOutRecord(item, image, kItemMember);
    const RecordLayout& headLayout = memberHeadLayout();
    // No object is passed, so the head takes nothing from the item; the body address and the name
    // are filled in by the lines below.
    const std::uint32_t head = layOutFields(std::nullopt, image, headLayout);
    image.putU32(head + fieldOffset(headLayout, "body"), body);
    std::optional<DefinitionValue> name = item.member("name");
    // addText appends to the image before putU32 writes, and `head` stays valid because it is an
    // offset.
    if (name) image.putU32(head + fieldOffset(headLayout, "name"), image.addText(name->nameText()));
    return head;
}

struct MemberKind {
    const char* key;
    std::uint8_t type;
    std::uint32_t (*layOut)(const DefinitionValue& member, ImageBuilder& image);
};

// Both the accepted keys and the dispatch in layOutMember come from this table, so a new kind
// needs one row with its key, type code and layout function.
const MemberKind kMemberKinds[] = {
    {"application", MemberDefinitionNodeView::kApplication, layOutApplicationMember},
    {"item", MemberDefinitionNodeView::kItem, layOutItemMember},
    {"map", MemberDefinitionNodeView::kMap, layOutMapMember},
    {"mapGroup", MemberDefinitionNodeView::kMapGroup, layOutMapGroupMember},
    {"process", MemberDefinitionNodeView::kProcess, layOutProcessMember},
    {"psb", MemberDefinitionNodeView::kPsb, layOutPsbMember},
    {"record", MemberDefinitionNodeView::kRecord, layOutRecordMember},
    {"stmtGroup", MemberDefinitionNodeView::kStmtGroup, layOutStatementGroupMember},
    {"table", MemberDefinitionNodeView::kTable, layOutTableMember},
};

struct Member {
    std::uint8_t type;
    std::uint32_t definition;
};

// Overloads the three-argument layOutMember of member_layout.h; this one picks the kind, and the
// kind's function lays out the records.
Member layOutMember(const DefinitionValue& member, ImageBuilder& image) {
    if (!member.json().is_object() || member.json().size() != 1)
        member.expected("an object with exactly one member kind (item, record, ...)");
    std::vector<const char*> keys;
    for (const MemberKind& kind : kMemberKinds) keys.push_back(kind.key);
    member.expectObject(keys, "member definition");
    // The size check above guarantees one entry, so begin() is that entry: for {"item": {...}} the
    // key is "item", and the inner object goes to layOutItemMember.
    const std::string key = member.json().begin().key();
    for (const MemberKind& kind : kMemberKinds) {
        if (key == kind.key) return {kind.type, kind.layOut(*member.member(key), image)};
    }
    // expectObject has refused every other key.
    member.refuse("unknown member kind " + key);
}
}  // namespace

std::uint32_t layOutMemberDefinitions(const DefinitionValue& members, ImageBuilder& image) {
    std::uint32_t first = 0, previous = 0;
    for (const DefinitionValue& element : members.elements()) {
        const Member member = layOutMember(element, image);
        // The block is zero-filled, so `next` stays 0 in the last node and ends the list.
        std::uint32_t node = image.allocate(kMemberNode.size);
        image.putU8(node + fieldOffset(kMemberNode, "type"), member.type);
        image.putU32(node + fieldOffset(kMemberNode, "definition"), member.definition);
        // The node before is patched once this one has an address. An empty list never gets here
        // and returns 0.
        if (previous)
            image.putU32(previous + fieldOffset(kMemberNode, "next"), node);
        else
            first = node;
        previous = node;
    }
    return first;
}

const RecordLayout& memberNodeLayout() { return kMemberNode; }
const RecordLayout& itemMemberBodyLayout() { return kItemMember; }
