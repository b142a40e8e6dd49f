/*
 * Builds tables from the caller's records, or from a bare name, and finds them again by name. The
 * record constructor follows the definition head to the body, then reads options, rows and
 * columns. Each constructor files its table both in class_list and in tablesByName, and deleteAll
 * empties both. Linking the columns and computing the row length are left to analyzeTable, which
 * works on the columns in the order read here.
 */
#include "model/table.h"

#include <ostream>

#include "model/record_table_items.h"
#include "model/table_definition.h"
#include "model/table_rows.h"
#include "model/table_unit.h"
#include "services/caller_lists.h"
#include "services/files.h"
#include "services/module.h"
#include "services/name_index.h"
#include "services/run_statics.h"

Module tableUnit("ZQNMBTBM", "A3");

namespace {
struct TableTypeText {
    Enum_TableType value;
    const char* text;
};
constexpr TableTypeText kTableTypes[] = {
    {TableUNSPECIFIED, "UNSPECIFIED"}, {TableMATCHVALID, "MATCHVALID"}, {TableMATCHINVALID, "MATCHINVALID"},
    {TableRANGEMATCH, "RANGEMATCH"},   {TableMESSAGE, "MESSAGE"},
};

TableDefinitionView definitionView(std::uint32_t address) {
    return TableDefinitionView(callerImage(tableUnit), address);
}
}  // namespace

const char* enumToString(Enum_TableType value) {
    for (const TableTypeText& row : kTableTypes)
        if (row.value == value) return row.text;
    return "<UNKNOWN>";
}

namespace {
// The tables by name.
RunStatic<NameIndex<Gex_Table>> tablesByName;
}  // namespace

sequence Gex_Table::class_list{};

namespace {
RunClassList tablesForRun(Gex_Table::class_list, TeardownRank::tables, &Gex_Table::deleteAll);
}  // namespace

// The head is viewed twice because its body address is needed to make the second argument of the
// delegated constructor.
Gex_Table::Gex_Table(std::uint32_t memberDefinitionAddress)
    : Gex_Table(definitionView(memberDefinitionAddress),
                TableBodyView(callerImage(tableUnit), definitionView(memberDefinitionAddress).body())) {}

Gex_Table::Gex_Table(const TableDefinitionView& definition, const TableBodyView& body)
    : Gex_MemberSymbol(definition.name()),
      myMod(definition.date(), definition.time()),
      prolog(body.prolog(), Prolog::kTable) {
    // Without an options record the member defaults stand: shared and not resident.
    if (body.options() != 0) {
        TableOptionsView options(callerImage(tableUnit), body.options());
        isShared = options.isShared();
        isResident = options.isResident();
    }
    if (body.rows() != 0) readRows(body.rows());
    usedByAppl = definition.usedByAppl();
    // A byte above 4 is kept as it is, and enumToString answers "<UNKNOWN>" for it.
    tableType = static_cast<Enum_TableType>(body.tableType());
    foldContents = body.foldContents();
    defaultScope = body.defaultScope() ? 1 : 0;
    readColumns(body.firstColumn());
    if (Module::tracing(6)) dump();
    // Filed only after the records are read, so neither the list nor the index offers a half-read
    // table.
    tableEntry_.appendTo(class_list, this);
    tablesByName->add(name(), this);
}

Gex_Table::Gex_Table(const AString& name)
    : Gex_MemberSymbol(name),
      myMod(AString(), AString()),
      prolog(AString(), Prolog::kTable),
      tableEntry_(class_list, this) {
    tablesByName->add(name, this);
}

Gex_Table::~Gex_Table() = default;

void Gex_Table::readColumns(std::uint32_t firstColumn) {
    // Appending keeps the caller's order, on which linkColumnTree relies to tell subordinates from
    // siblings.
    walkCallerList<TableColumnNodeView>(tableUnit, firstColumn, "table columns", [&](std::uint32_t node) {
        columns.addAsLast(new ObjectNode<Gex_TableColumnItem>(new Gex_TableColumnItem(node, this)));
    });
}

void Gex_Table::readRows(std::uint32_t rowsRecord) {
    TableRowsView record(callerImage(tableUnit), rowsRecord);
    walkCallerList<TableRowNodeView>(tableUnit, record.firstRow(), "table rows", [&](std::uint32_t node) {
        rows.addAsLast(new ObjectNode<TableRow>(new TableRow(node)));
    });
    // Counted from the list, so a second call, which appends, would give the rows of both.
    numberOfRows = static_cast<std::uint32_t>(rows.count);
}

Gex_Table* Gex_Table::find(const AString& name) { return tablesByName->first(name); }

void Gex_Table::deleteAll() {
    deleteObjects<Gex_Table>(class_list);
    // The index still points at the tables just deleted, so it has to be emptied with them.
    if (tablesByName.exists()) tablesByName->clear();
}

void Gex_Table::dump() const {
    ZQN_TRACE(tableUnit, 6) << "========" << "Gex_Table::dump()" << "========" << std::endl;
    // When the constructor calls this, analyzeTable has not yet run, so rowLength shows 0.
    const struct {
        const char* label;
        AString value;
    } lines[] = {
        {"tableType", AString(unsigned(tableType))},
        {"foldContents", AString(unsigned(foldContents))},
        {"myMod.date", myMod.date},
        {"myMod.time", myMod.time},
        {"defaultScope", AString(unsigned(defaultScope))},
        {"numberOfRows", AString(numberOfRows)},
        {"rowLength", AString(rowLength)},
        {"usedAsEditRoutine", AString(unsigned(usedAsEditRoutine))},
        {"usedByAppl", AString(unsigned(usedByAppl))},
        {"isWrittenTo", AString(unsigned(isWrittenTo))},
    };
    for (const auto& line : lines) ZQN_TRACE(tableUnit, 6) << line.label << "(" << line.value << ")" << std::endl;
}
