/*
 * Builds a linked list in the image with one node per member: the node points at a 16-byte head,
 * and the head points at the member's body. Each record stores the address of the one below it, so
 * an entry is laid out body first, then head, then node. An entry of a kind other than item is
 * refused before anything is written for it.
 */
#include "workbench/member_definitions_layout.h"

#include <optional>
#include <string>
#include <vector>

#include "driver/member_definition.h"
#include "model/item_definition.h"
#include "workbench/record_layout.h"

namespace {
// Member node: next (0), type (4), definition (8). Definition head: body (0), name (4),
// date (8), time (12).
constexpr std::uint32_t kNodeNext = 0;
constexpr std::uint32_t kNodeType = 4;
constexpr std::uint32_t kNodeDefinition = 8;
constexpr std::uint32_t kHeadBody = 0;
constexpr std::uint32_t kHeadName = 4;
constexpr std::uint32_t kHeadDate = 8;
constexpr std::uint32_t kHeadTime = 12;

const std::vector<const char*> kMemberKeys = {"application", "item",      "map",      "mapGroup", "process",
                                              "psb",         "record",    "stmtGroup", "table"};

// The body of an item member: 8 bytes not read, then the item definition record.
constexpr std::uint32_t kItem = 8;
// Offsets count from the start of the body, so bytes lies at 8 + 4 = 12 and evenSql at 8 + 39 =
// 47. The name has no place here: it is listed as Elsewhere, and layOutItemMember puts it in the
// head.
const RecordLayout kItemMember{"item member", ItemMemberBodyView::kSize, {
    {"name", 0, FieldKind::Elsewhere},
    {"bytes", kItem + 4, FieldKind::Halfword},
    {"dataType", kItem + 6, FieldKind::ByteEnumeration, dataTypeNames},
    {"decimals", kItem + 7, FieldKind::Byte},
    {"description", kItem + 8, FieldKind::InlineText, nullptr, nullptr, 0, kItemDescriptionWidth + 1},
    {"evenSql", kItem + 39, FieldKind::ByteFlag},
}};

// The head of a definition record: the body, the member's name, and an empty date and time
// (item members carry none).
std::uint32_t layOutHead(ImageBuilder& image, std::uint32_t body, const std::string& name) {
    std::uint32_t head = image.allocate(16);
    image.putU32(head + kHeadBody, body);
    image.putU32(head + kHeadName, image.addText(name));
    image.putU32(head + kHeadDate, image.addText(std::string()));
    image.putU32(head + kHeadTime, image.addText(std::string()));
    return head;
}

std::uint32_t layOutItemMember(const DefinitionValue& item, ImageBuilder& image) {
    const std::uint32_t body = layOutRecord(item, image, kItemMember);
    std::optional<DefinitionValue> name = item.member("name");
    // An item without a name still gets a text in its head, an empty one.
    return layOutHead(image, body, name ? name->text() : std::string());
}

struct Member {
    std::uint8_t type;
    std::uint32_t definition;
};

Member layOutMember(const DefinitionValue& member, ImageBuilder& image) {
    // The kind is read below as the first key, so there must be exactly one: an empty object has
    // no first key, and a second kind would go unread.
    if (!member.json().is_object() || member.json().size() != 1)
        member.expected("an object with exactly one member kind (item, ...)");
    member.expectObject(kMemberKeys, "member definition");
    const std::string kind = member.json().begin().key();
    if (kind != "item") member.refuse(kind + " members are not yet supported");
    return {MemberDefinitionNodeView::kItem, layOutItemMember(*member.member(kind), image)};
}
}  // namespace

std::uint32_t layOutMemberDefinitions(const DefinitionValue& members, ImageBuilder& image) {
    std::uint32_t first = 0, previous = 0;
    for (const DefinitionValue& element : members.elements()) {
        const Member member = layOutMember(element, image);
        std::uint32_t node = image.allocate(MemberDefinitionNodeView::kSize);
        image.putU8(node + kNodeType, member.type);
        image.putU32(node + kNodeDefinition, member.definition);
        // A node's address is known only once it is allocated, so each node is linked from the one
        // before it. With entries A and B, first stays A and A's next becomes B.
        if (previous)
            image.putU32(previous + kNodeNext, node);
        else
            first = node;
        previous = node;
    }
    return first;
}
