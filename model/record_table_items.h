// Record and table items: item instances that carry the record structure (the 4GL level, the
// tree of groups and the COBOL level the record analysis assigns). A record or table item
// either defines its item in place or names a global item, to whose core it is bound once
// every member is defined (`Gex_Item::resolveAllGlobals`).
#pragma once

#include <cstdint>

#include "model/items.h"
#include "platform/astring.h"
#include "services/sequence.h"

class Gex_Table;

class Gex_RecordTableItem : public Gex_ItemInstance {
public:
    // From a record item or table column node, inside its owner.
    Gex_RecordTableItem(std::uint32_t node, Gex_Symbol* owner);
    // A reference by name to a global item, with no owner (call parameters).
    explicit Gex_RecordTableItem(const AString& name);
    // A copy inside a new owner; the tree links start empty.
    Gex_RecordTableItem(const Gex_RecordTableItem& other, Gex_Symbol* owner);

    // Qualified by "QYZ77-ITEMS" at level 77, else by its owner.
    AString buildGenFullName() const override;

    // The VALUE clause of the item's data type.
    void genValueClause(Enum_Delimiter delimiter) const;
    // For an item that occurs more than once: OCCURS and INDEXED BY "QYZIDX<level()>" (the
    // delimiter after the index name); the index becomes a known special word.
    void genOccursClause(Enum_Delimiter delimiter) const;

    // The trace dump of the item (at trace level 6).
    void dump() const;

    unsigned char scope;  // 1: defined here; 0: names a global item
    AString itemName;
    ABoolean inGroup = false;
    ABoolean isOccursGroup = false;
    std::uint32_t level_;  // the 4GL level; 77 marks a level-77 item
    std::uint32_t cobolLevel = 5;
    Gex_RecordTableItem* nextSibling = nullptr;
    Gex_RecordTableItem* firstChild = nullptr;
    Gex_RecordTableItem* parentItem = nullptr;

    // Every record and table item (they belong to their records and tables).
    static sequence list_pAll;
    static std::uint32_t rti_redefNumber;

protected:
    AString unresolvedName() const override { return itemName; }

private:
    Gex_RecordTableItem(const ItemNodeView& node, Gex_Symbol* owner);

    ListEntry<Gex_RecordTableItem> rtiEntry_;
};

class Gex_TableColumnItem : public Gex_RecordTableItem {
public:
    Gex_TableColumnItem(std::uint32_t node, Gex_Table* table);

    Enum_Symbol symbolType() const override { return SymTableColumn; }
    // The number of rows of the owning table.
    std::uint32_t totalOccurs() const override;

private:
    Gex_Table* table_;
};
