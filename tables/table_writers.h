// The writers of a table program's pieces and of the table rows and column items that the
// linkage of application programs shares with it.
#pragma once

#include <cstdint>

#include "platform/astring.h"

class Gex_Table;
class Gex_RecordTableItem;
class TableRow;

// The prolog comment block of a table program.
void genTableProlog(const Gex_Table& table);
// The attribute items that open QYZTBL-DEFINITION.
void genTableAttributes(const Gex_Table& table);
// One group per row, with an item per top-level column that spells out the row's value.
void genTableRows(const Gex_Table& table);
void genTableRow(const Gex_Table& table, std::uint32_t number, const TableRow& row);
// The VALUE clauses of one column's value in a row: numeric kinds as one literal, character
// kinds as FILLERs.
void genColumnValue(const Gex_RecordTableItem& column, AString value);
void genNumericValue(const Gex_RecordTableItem& column, AString value);
void genCharacterValue(const Gex_RecordTableItem& column, AString value);
// The items of the columns under the row array of a table's linkage record.
void genTableColumnItems(const Gex_Table& table);
// The linkage record of one table of an application program.
void genTableLinkageRecord(const Gex_Table& table);
