// The table program of a table: one working-storage record that holds the whole table, and a
// procedure division that hands the record's address to the run-time services.
#include <ostream>

#include "driver/symparm.h"
#include "driver/tasks.h"
#include "model/record_table_items.h"
#include "model/table.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/enum_texts.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"
#include "services/task_set.h"
#include "tables/table_writers.h"

namespace {
Module module("ZQNTBPGM", "H0");

constexpr unsigned long kProgramComment = 430;
constexpr unsigned long kEndOfTableComment = 117;
constexpr int kTableProgramCompleted = 6;
// Only the first two columns are described after the rows.
constexpr int kDescribedColumns = 2;

void writeIdentificationDivision(const Gex_Table& table) {
    // The values of the paragraphs start in column 32.
    writeLines(module,
               {{col(8), "IDENTIFICATION DIVISION."},
                {col(8), AString("PROGRAM-ID.             ") + table.name() + "."},
                {col(8), AString("AUTHOR.                 ") + SymParm::getValue("QYUAUTH,NONE")},
                {col(12), AString("INSTALLATION.       ") + SymParm::getValue("QYUINST,NONE")},
                {col(12), AString("DATE WRITTEN.       ") + taskSet.genDate + "."},
                {col(12), "DATE COMPILED."},
                {col(8), "ENVIRONMENT DIVISION."},
                {col(8), "CONFIGURATION SECTION."}});
    if (taskSet.ctlView().decimalPoint() == ',')
        writeRows(module, {{col(8), "SPECIAL-NAMES."}, {col(12), "DECIMAL-POINT IS COMMA."}});
}

// The description of a column: its type letter, its length and its decimals.
constexpr Row kColumnDescriptionRows[] = {
    {col(14), "05  FILLER", "PIC X(1)"},
    {col(40), "VALUE \"{type}\"."},
    {col(14), "05  FILLER", "PIC X(1) VALUE LOW-VALUES."},
    {col(14), "05  FILLER", "PIC 9(4) ", ClauseEnd::binaryOpen},
    {col(40), "VALUE {bytes}."},
    {col(14), "05  FILLER", "PIC 9(4) ", ClauseEnd::binaryOpen},
    {col(40), "VALUE {decimals}."},
};

// The first two columns, whatever their levels; a position without a column takes the six bytes
// of a description as LOW-VALUES.
void writeColumnDescriptions(const Gex_Table& table) {
    codeLine(module, __LINE__, col(12), AString("02  QYZTBL-FIELD-") + table.genName() + "-INFO.");
    int described = 0;
    for (const Gex_TableColumnItem* column : objects<Gex_TableColumnItem>(table.columns)) {
        if (described == kDescribedColumns) break;
        ++described;
        const Fill fills[] = {{"type", AString(enumToChar(column->dataType()))},
                              {"bytes", AString(column->bytes())},
                              {"decimals", AString(column->decimals())}};
        writeRows(module, kColumnDescriptionRows, fills);
    }
    for (; described < kDescribedColumns; ++described)
        codeLine(module, __LINE__, col(14), "05  FILLER", "PIC X(6) VALUE LOW-VALUES.");
}

constexpr Row kLinkageRows[] = {
    {col(8), "LINKAGE SECTION."},
    {col(8), "01  QYZTBL-LINKAGE."},
    {col(12), "05  QYZTBL-NAME", "PIC X(8)."},
    {col(12), "05  QYZTBL-ADDRESS", "USAGE IS POINTER."},
    {col(12), "05  QYZTBL-TBL-FORMAT", "PIC X(1)."},
    {col(14), "88  QYZTBL-TBL-NEW-FORMAT VALUE \"Y\"."},
};

void writeProcedureDivision() {
    codeLine(module, __LINE__, col(8), "PROCEDURE DIVISION USING QYZTBL-LINKAGE.");
    // The address service stores the address of its first operand into the second.
    codeLine(module, __LINE__, col(12), callProgram(taskSet.uxrADR, "QYZTBL-DEFINITION"));
    writeRows(module,
              {{col(44), "QYZTBL-ADDRESS."}, {col(12), "SET QYZTBL-TBL-NEW-FORMAT TO TRUE"}, {col(12), "GOBACK."}});
}
}  // namespace

void Task_GenTable::genProgram() {
    ZQN_TRACE(module, 1) << "Task_GenTable::genProgram()" << std::endl;
    if (pTable == nullptr) internalError(module, __LINE__, "Task_GenTable::genProgram() without a table");
    const Gex_Table& table = *pTable;
    gen.openGen(memberName, PartTableProgram);
    sectionHead(module, __LINE__, kProgramComment);
    writeIdentificationDivision(table);
    genTableProlog(table);
    writeRows(module, {{col(8), "DATA DIVISION."}, {col(8), "WORKING-STORAGE SECTION."}});
    zqnapapp();
    codeLine(module, __LINE__, col(8), "01  QYZTBL-DEFINITION.");
    genTableAttributes(table);
    genTableRows(table);
    writeColumnDescriptions(table);
    emptyLine(module, __LINE__);
    writeRows(module, kLinkageRows);
    writeProcedureDivision();
    sectionHead(module, __LINE__, kEndOfTableComment, table.name());
    gen.closeGen();
    Condition(module, __LINE__, kTableProgramCompleted, kSevInfo).insert(table.name()).trap();
}
