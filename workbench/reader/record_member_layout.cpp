/*
 * Lays out a record member from a head table and a 188-byte body table, after refusing a
 * definition that claims to be two kinds of record at once. The item nodes and the SQL table chain
 * are laid out by Custom functions, which store their addresses in the body. One key,
 * altSpecRecordName, feeds two rows: its text goes into the name field at 67, and its presence
 * sets a bit at 185.
 */
#include "workbench/reader/record_member_layout.h"

#include "workbench/reader/item_nodes_layout.h"
#include "workbench/reader/member_layout.h"

namespace {
// These two share the byte at offset 185 of the body, so they must be different bits.
// kHostVariable belongs to the SQL table node's byte at 70.
constexpr std::uint8_t kAlternateLayout = 0x01;
constexpr std::uint8_t kDefaultScope = 0x02;
constexpr std::uint8_t kHostVariable = 0x01;

// The name field runs from 4 to 69, at most 65 bytes and an ending zero, and the flag byte follows
// at 70.
const RecordLayout kSqlTable{"SQL table", 72, {
    {"next", 0, FieldKind::Derived},
    {"name", 4, FieldKind::InlineText, nullptr, nullptr, 0, 66},
    {"hostVariable", 70, FieldKind::Bit, nullptr, nullptr, 0, 0, kHostVariable},
}};

void itemsField(const std::optional<DefinitionValue>& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    image.putU32(fieldAddress, layOutRecordItemNodes(value, image));
}

void sqlTablesField(const std::optional<DefinitionValue>& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    image.putU32(fieldAddress, layOutList(value, image, kSqlTable));
}

// The base record's name field holds the redefined record or, with the alternate-layout
// flag, the record whose items this one uses.
const MemberLayout kRecordMember{"record member",
    {"record member", 20, memberHeadFields({{"level77Items", 16, FieldKind::ByteFlag}})},
    {"record member", 188, {
        {"prolog", 0, FieldKind::LengthAndText},
        {"items", 8, FieldKind::Custom, nullptr, itemsField},
        {"sqlTables", 12, FieldKind::Custom, nullptr, sqlTablesField},
        {"recordType", 24, FieldKind::ByteEnumeration, recordTypeNames},
        {"keyItemName", 25, FieldKind::InlineText, nullptr, nullptr, 0, 33},
        {"fileName", 58, FieldKind::InlineText, nullptr, nullptr, 0, 9},
        {"redefineRecordName", 67, FieldKind::InlineText, nullptr, nullptr, 0, 19},
        {"altSpecRecordName", 67, FieldKind::InlineText, nullptr, nullptr, 0, 19},
        {"altSpecRecordName", 185, FieldKind::PresenceBit, nullptr, nullptr, 0, 0, kAlternateLayout},
        {"varLengthItemName", 86, FieldKind::InlineText, nullptr, nullptr, 0, 33},
        {"numOccursItemName", 119, FieldKind::InlineText, nullptr, nullptr, 0, 33},
        {"occurringItemName", 152, FieldKind::InlineText, nullptr, nullptr, 0, 33},
        {"defaultScope", 185, FieldKind::Bit, nullptr, nullptr, 0, 0, kDefaultScope},
    }}};
}  // namespace

// Both names are written at offset 67, and only their own bytes are stored. Given both ABCDEF and
// then XY, the field would read XYCDEF, so the pair is refused before anything is laid out.
std::uint32_t layOutRecordMember(const DefinitionValue& record, ImageBuilder& image) {
    if (record.member("redefineRecordName") && record.member("altSpecRecordName"))
        record.member("altSpecRecordName")
            ->refuse("a record is either an alternate layout or redefines a record, not both");
    return layOutMember(record, image, kRecordMember);
}

const MemberLayout& recordMemberLayout() { return kRecordMember; }
const RecordLayout& sqlTableLayout() { return kSqlTable; }
