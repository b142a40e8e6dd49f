// The caller's records that define a record member: the definition head with its level-77
// switch, the record body, the item nodes of the record (the shared item-node fields plus the
// link, the SQL column description and the occurrences), the SQL column description and the
// SQL table nodes.
#pragma once

#include <cstdint>

#include "model/item_definition.h"
#include "platform/astring.h"
#include "platform/caller_memory.h"

// A record whose names stand in fixed-width fields of the record itself.
class FixedFieldView : public RecordView {
protected:
    using RecordView::RecordView;
    // The text before the first zero byte of the field (the whole field when it has none).
    AString fixedText(std::uint32_t offset, std::uint32_t width, const char* field) const;
};

// The definition head of a record member: the head all members share, then the switch that
// takes level-77 items into the record.
class RecordDefinitionView : public RecordView {
public:
    static constexpr std::uint32_t kSize = 17;
    RecordDefinitionView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "record definition") {}

    std::uint32_t body() const { return u32(0, "body"); }
    AString name() const { return textAt(4, "name"); }
    AString date() const { return textAt(8, "date"); }
    AString time() const { return textAt(12, "time"); }
    ABoolean takesLevel77Items() const { return u8(16, "level77Switch") != 0; }
};

class RecordBodyView : public FixedFieldView {
public:
    static constexpr std::uint32_t kSize = 186;
    RecordBodyView(const CallerMemory& memory, std::uint32_t address)
        : FixedFieldView(memory, address, kSize, "record body") {}

    // The prolog text: its length in bytes at offset 0, the text at the address at offset 4.
    AString prologText() const;
    std::uint32_t firstItem() const { return u32(8, "firstItem"); }
    std::uint32_t firstSqlTable() const { return u32(12, "firstSqlTable"); }
    std::uint8_t recordType() const { return u8(24, "recordType"); }
    AString keyItemName() const { return fixedText(25, 33, "keyItemName"); }
    AString fileName() const { return fixedText(58, 9, "fileName"); }
    // The base record of an alternate layout, otherwise the record redefined.
    AString baseRecordName() const { return fixedText(67, 19, "baseRecordName"); }
    AString varLengthItemName() const { return fixedText(86, 33, "varLengthItemName"); }
    AString numOccursItemName() const { return fixedText(119, 33, "numOccursItemName"); }
    AString occurringItemName() const { return fixedText(152, 33, "occurringItemName"); }
    ABoolean isAlternateLayout() const { return (u8(185, "flags") & 0x01) != 0; }
    ABoolean hasDefaultScope() const { return (u8(185, "flags") & 0x02) != 0; }
};

// An item node of a record: a singly linked list in record order.
class RecordItemNodeView : public ItemNodeView {
public:
    using ItemNodeView::ItemNodeView;

    std::uint32_t next() const { return u32(0, "next"); }
    std::uint32_t sqlColumn() const { return u32(8, "sqlColumn"); }
    std::uint16_t occurs() const { return u16(12, "occurs"); }
};

// The SQL column description of a record item: the SQL data type code, then the column name.
class SqlColumnView : public RecordView {
public:
    static constexpr std::uint32_t kSize = 3;
    SqlColumnView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "SQL column description") {}

    std::uint16_t sqlCode() const { return u16(0, "sqlCode"); }
    AString columnName() const { return inlineText(2, "columnName"); }
};

class SqlTableNodeView : public FixedFieldView {
public:
    static constexpr std::uint32_t kSize = 71;
    SqlTableNodeView(const CallerMemory& memory, std::uint32_t address)
        : FixedFieldView(memory, address, kSize, "SQL table node") {}

    std::uint32_t next() const { return u32(0, "next"); }
    AString tableName() const { return fixedText(4, 66, "tableName"); }
    ABoolean isHostVariable() const { return (u8(70, "flags") & 0x01) != 0; }
};
