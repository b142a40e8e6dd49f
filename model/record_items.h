// The items of a record: record and table items with the SQL column they map to, their
// occurrences, their place in the record and the kind the record analysis gives them. The
// call-parameter item is a record item that belongs to no record: an item passed to a called
// application.
#pragma once

#include <cstdint>

#include "model/record_table_items.h"
#include "platform/astring.h"

class Gex_RecordItem : public Gex_RecordTableItem {
public:
    // From an item node of a record; the owner is the record.
    Gex_RecordItem(std::uint32_t node, Gex_Symbol* owner);
    // With no node: no SQL column, one occurrence, a reference to the global item of the name.
    explicit Gex_RecordItem(const AString& name);
    // A copy of another record's item for an alternate layout: every field is copied
    // but the owner, which is the new record, and the number-of-occurrences mark.
    Gex_RecordItem(const Gex_RecordItem& other, Gex_Symbol* owner);

    Enum_Symbol symbolType() const override { return symbolKind; }
    std::uint32_t occurs() const override { return occurs_; }
    // The index number: generators name the item's index "QYZIDX" and this number.
    std::uint32_t level() const override { return indexNumber; }
    ABoolean isRecordItemFlag() const override { return inOccurringGroup; }
    std::uint32_t totalOccurs() const override { return totalOccurs_; }

    // The class of an SQL data type code: 1 varying character, 2 varying graphic, 3 floating
    // point, 4 large integer, 5 small integer, 6 fixed graphic, 7 decimal, 0 any other.
    static unsigned char sqlTypeClassOf(std::uint16_t sqlCode);

    // The trace dump of the item (at trace level 6).
    void dump() const;

    AString sqlColName;
    std::uint16_t sqlCode = 0;
    unsigned char sqlTypeClass = 0;
    std::uint32_t occurs_ = 1;
    ABoolean inOccurringGroup = false;
    Enum_Symbol symbolKind = SymRecordItem;
    std::uint32_t totalOccurs_ = 1;
    std::uint32_t indexNumber = 0;
    std::uint32_t offset = 0;
    ABoolean isNumOccursItem = false;
};

// An item passed as a parameter of a called application; bound to its global item at once.
class Gex_CallParmItem : public Gex_RecordItem {
public:
    // Raises the severe internal error of the binding when no global item has the name.
    explicit Gex_CallParmItem(const AString& name);

    Enum_Symbol symbolType() const override { return SymCallParm; }
    // Its generated name, unqualified.
    AString buildGenFullName() const override { return genName(); }
};
