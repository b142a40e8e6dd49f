/*
 * Builds record items in three ways: from a node in caller memory, from a bare name, or as a copy
 * of another record's item. For a node, the base class takes the name, level and scope first, and
 * the occurrences and any SQL column are added here. An item built from a name keeps the field
 * defaults, and a call parameter is then bound to its global item straight away.
 */
#include "model/record_items.h"

#include <ostream>

#include "model/record_definition.h"
#include "services/caller_lists.h"
#include "services/files.h"
#include "services/module.h"

namespace {
Module module("ZQNMBRIT", "A0");

struct SqlTypeClassRow {
    std::uint16_t code;
    unsigned char typeClass;
};
// Every SQL data type code comes as a pair: the even code, and the odd one of the column that
// admits nulls. Codes not listed (fixed character among them) are class 0.
constexpr SqlTypeClassRow kSqlTypeClasses[] = {
    {448, 1}, {449, 1}, {456, 1}, {457, 1},  // varying and long varying character
    {464, 2}, {465, 2}, {472, 2}, {473, 2},  // varying and long varying graphic
    {480, 3}, {481, 3},                      // floating point
    {496, 4}, {497, 4},                      // large integer
    {500, 5}, {501, 5},                      // small integer
    {468, 6}, {469, 6},                      // fixed graphic
    {484, 7}, {485, 7},                      // decimal
};

void dumpLine(const char* label, const AString& value) {
    ZQN_TRACE(module, 6) << label << "(" << value << ")" << std::endl;
}
}  // namespace

// Both codes of a pair have their own row, so 448 and 449 each match directly and give 1. A code
// with no row, such as 452, gives 0, which is also what an item without a column keeps; class 0
// alone does not tell the two apart.
unsigned char Gex_RecordItem::sqlTypeClassOf(std::uint16_t code) {
    for (const SqlTypeClassRow& row : kSqlTypeClasses)
        if (row.code == code) return row.typeClass;
    return 0;
}

Gex_RecordItem::Gex_RecordItem(std::uint32_t node, Gex_Symbol* owner) : Gex_RecordTableItem(node, owner) {
    const CallerMemory& image = callerImage(module);
    RecordItemNodeView itemNode(image, node);
    occurs_ = itemNode.occurs();
    // Address 0 means the item maps to no column; the SQL code and class then stay 0 and the
    // column name stays empty.
    if (const std::uint32_t column = itemNode.sqlColumn()) {
        SqlColumnView description(image, column);
        sqlCode = description.sqlCode();
        sqlTypeClass = sqlTypeClassOf(sqlCode);
        sqlColName = description.columnName();
    }
    if (Module::tracing(6)) dump();
}

Gex_RecordItem::Gex_RecordItem(const AString& name) : Gex_RecordTableItem(name) {
    if (Module::tracing(6)) dump();
}

// Values set after construction, such as the offset and index number, are taken as they stand at
// this moment, so later changes to the source item do not reach the copy.
Gex_RecordItem::Gex_RecordItem(const Gex_RecordItem& other, Gex_Symbol* owner)
    : Gex_RecordTableItem(other, owner),
      sqlColName(other.sqlColName),
      sqlCode(other.sqlCode),
      sqlTypeClass(other.sqlTypeClass),
      occurs_(other.occurs_),
      inOccurringGroup(other.inOccurringGroup),
      symbolKind(other.symbolKind),
      totalOccurs_(other.totalOccurs_),
      indexNumber(other.indexNumber),
      offset(other.offset),
      isNumOccursItem(false) {
    if (Module::tracing(6)) dump();
}

void Gex_RecordItem::dump() const {
    ZQN_TRACE(module, 6) << "========" << "Gex_RecordItem::dump()" << "========" << std::endl;
    dumpLine("occurs", AString(occurs_));
    dumpLine("level", AString(level_));
    dumpLine("sqlCode", AString(static_cast<unsigned>(sqlCode)));
    dumpLine("sqlColName", sqlColName);
}

Gex_CallParmItem::Gex_CallParmItem(const AString& name) : Gex_RecordItem(name) { Gex_Item::resolveGlobals(this); }
