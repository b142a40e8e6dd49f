// The application's own part of the linkage section: a called program's item and record
// parameters in the order of its parameter list, then the database, table and SQL cursor
// linkage of every program. A record that is an SQL row is described three times over the same
// storage: its data, its host variables and its null indicators, each column behind a 4-byte
// prefix of indicator and length.
#include <cstdint>
#include <ostream>

#include "driver/tasks.h"
#include "model/application.h"
#include "model/application_analysis.h"
#include "model/data_clauses.h"
#include "model/record_items.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/files.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/sequence.h"
#include "services/task_set.h"

namespace {
Module linkageModule("ZQNAPLNK", "A1");
Module itemModule("ZQNAPITM", "A2");
Module recordModule("ZQNAPRCD", "A1");


constexpr unsigned long kAliasComment = 65;

// The PSB and the PCB masks are passed like items but belong to the database linkage.
bool isDatabaseParameter(const CallParmEntry& entry) {
    return entry.name == "QYZDLPSB" || entry.name.str().rfind("QYZPCB-", 0) == 0;
}

// The symbol the analysis resolved a parameter to, of the kind the entry names.
template <class T>
const T& parameterOf(const CallParmEntry& entry, Module& module, int site, const char* kind) {
    const T* symbol = dynamic_cast<const T*>(callParmSymbol(entry));
    if (symbol == nullptr)
        internalError(module, site, AString("The parameter ") + kind + " " + entry.name + " was not resolved");
    return *symbol;
}

// Comment 65 with both names when the generated name is not the 4GL name.
void aliasComment(Module& module, unsigned long lineNo, const AString& gexName, const AString& genName) {
    if (genName == gexName) return;
    gen.Comment(module, lineNo, kAliasComment) << gexName << genName;
    gen.endLine();
}

// The item's own PICTURE, signed, and its USAGE, which ends the entry.
void itemClauses(const Gex_ItemInstance& item) {
    item.genPicClause(true, DelimNone);
    item.genUsageClause(DelimPeriod);
}

// Variable-length character and graphic columns, without and with nulls: their host variable
// is a group of a length and the data.
bool isVariableLength(std::uint16_t sqlCode) {
    switch (sqlCode) {
        case 448: case 449: case 456: case 457: case 464: case 465: case 472: case 473: return true;
        default: return false;
    }
}

void sqlDataView(const Gex_Record& record) {
    for (const Gex_RecordItem* item : objects<Gex_RecordItem>(*record.items)) {
        item->genDescription();
        writeRows(recordModule, {{col(12), "10  FILLER", "PIC X(4)."}});
        aliasComment(recordModule, __LINE__, item->gexName(), item->genName());
        codeLine(recordModule, __LINE__, col(12), "10  " + item->genName());
        itemClauses(*item);
    }
}

void sqlHostVariableView(const Gex_Record& record) {
    const AString& name = record.genName();
    codeLine(recordModule, __LINE__, col(8), "01  QYZSQL-" + name + "-H REDEFINES QYZRCD-" + name + "-GP.");
    for (const Gex_RecordItem* item : objects<Gex_RecordItem>(*record.items)) {
        if (isVariableLength(item->sqlCode)) {
            writeRows(recordModule,
                      {{col(12), "10  FILLER", "PIC X(2)."},
                       {col(12), "10  {item}."},
                       {col(14), "49  QYZSQL-VAR-LENGTH", "PIC S9(4) ", ClauseEnd::binary},
                       {col(14), "49  QYZSQL-VAR-DATA"}},
                      {{"item", item->genName()}});
        } else {
            writeRows(recordModule, {{col(12), "10  FILLER", "PIC X(4)."}, {col(12), "10  {item}"}},
                                               {{"item", item->genName()}});
        }
        itemClauses(*item);
    }
}

void sqlIndicatorView(const Gex_Record& record) {
    const AString& name = record.genName();
    codeLine(recordModule, __LINE__, col(8), "01  QYZSQL-" + name + "-I REDEFINES QYZRCD-" + name + "-GP.");
    for (const Gex_RecordItem* item : objects<Gex_RecordItem>(*record.items)) {
        writeRows(recordModule,
                  {{col(12), "10  {item}", "PIC S9(4) ", ClauseEnd::binary},
                   {col(12), "10  FILLER", "PIC X(2)."},
                   {col(12), "10  FILLER"}},
                  {{"item", item->genName()}});
        itemClauses(*item);
    }
}
}  // namespace

void Task_GenAppl::genLinkageItems() const {
    const Gex_Appl& appl = applInWriting();
    if (appl.isAnyCalled()) {
        genItemParameters();
        genRecordGroups();
    }
    zqnhdlnk();
    genAllTableLinkage();
    if (appl.hasSQLCursors) genSqlCursors();
    // The cursor block writer decides itself whether the program keeps cursor state blocks.
    genSqlCursorBlocks();
}

void Task_GenAppl::genItemParameters() const {
    const Gex_Appl& appl = applInWriting();
    for (const seqnode* node : nodes(appl.callParms)) {
        const auto& entry = *static_cast<const CallParmEntry*>(node);
        if (entry.kind != CallParmEntry::kItem || isDatabaseParameter(entry)) continue;
        const auto& item = parameterOf<Gex_ItemInstance>(entry, itemModule, __LINE__, "item");
        item.genDescription();
        aliasComment(itemModule, __LINE__, item.gexName(), item.genName());
        codeLine(itemModule, __LINE__, col(8), "01  " + item.genName());
        itemClauses(item);
    }
}

void Task_GenAppl::genRecordGroups() const {
    const Gex_Appl& appl = applInWriting();
    for (const seqnode* node : nodes(appl.callParms)) {
        const auto& entry = *static_cast<const CallParmEntry*>(node);
        if (entry.kind != CallParmEntry::kRecord) continue;
        const auto& record = parameterOf<Gex_Record>(entry, recordModule, __LINE__, "record");
        record.genProlog();
        aliasComment(recordModule, __LINE__, record.gexName(), record.genName());
        codeLine(recordModule, __LINE__, col(8), "01  QYZRCD-" + record.genName() + "-GP.");
        codeLine(recordModule, __LINE__, col(12), "02 " + record.genName() + ".");
        if (record.recordType != RecSQLROW) {
            record.genRecordItems(false);
            continue;
        }
        if (!record.items || record.items->count == 0) {
            ZQN_TRACE(recordModule, 1) << "The SQL row record " << record.gexName() << " has no items" << std::endl;
            raiseRecordHasNoItems();
        }
        sqlDataView(record);
        sqlHostVariableView(record);
        sqlIndicatorView(record);
    }
}

void Task_GenAppl::raiseRecordHasNoItems() const { internalError(recordModule, __LINE__, "Record has no items"); }
