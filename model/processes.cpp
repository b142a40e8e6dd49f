/*
 * Builds processes and main processes from the caller's records and keeps each kind in a list for
 * the run. A process takes its fields from its body and the optional records the body points to,
 * then gets a number and is filed by name, so that lookups go through a name index and not the
 * list. A main process starts with only its own name and answers with its process's names once the
 * analysis has linked the two.
 */
#include "model/processes.h"

#include <memory>
#include <ostream>

#include "model/application.h"
#include "model/process_definition.h"
#include "model/records.h"
#include "model/ssa.h"
#include "model/statement_member_definition.h"
#include "services/caller_lists.h"
#include "services/condition.h"
#include "services/files.h"
#include "services/module.h"
#include "services/name_index.h"
#include "services/run_statics.h"
#include "sql/sql_cursor.h"
#include "sql/sql_statement.h"
#include "statements/stmt_tree.h"

namespace {
Module module("ZQNMBPRC", "A0");

ProcessBodyView bodyOf(const StatementMemberDefinitionView& definition) {
    return ProcessBodyView(callerImage(module), definition.body());
}

// The list of processes is in name order: a new process goes after every process whose name
// sorts before or equal to its own. The index finds that place and the first process of a name.
RunStatic<NameOrder<Gex_Process>> processOrder;

void fileByName(Gex_Process* process) { processOrder->insert(Gex_Process::list_pAll, process->gexName(), process); }
}  // namespace

sequence Gex_Process::list_pAll{};
std::uint32_t Gex_Process::current_StatementNumber = 0;
std::uint32_t Gex_Process::prc_aliasNumber = 0;

namespace {
RunClassList processesForRun(Gex_Process::list_pAll, TeardownRank::processes, &Gex_Process::deleteAll);
// The constructor increments before it assigns, so from 0 the first process is number 1.
RunValue statementNumberForRun(Gex_Process::current_StatementNumber, 0);
RunValue processAliasesForRun(Gex_Process::prc_aliasNumber, 0);
}  // namespace

// The bases and members are initialised from both records, so this constructor makes the two views
// and delegates. The definition view is made twice because one argument cannot refer to the other.
Gex_Process::Gex_Process(std::uint32_t memberDefinitionAddress)
    : Gex_Process(StatementMemberDefinitionView(callerImage(module), memberDefinitionAddress),
                  bodyOf(StatementMemberDefinitionView(callerImage(module), memberDefinitionAddress))) {}

Gex_Process::Gex_Process(const StatementMemberDefinitionView& definition, const ProcessBodyView& body)
    : Gex_AliasableSymbol(definition.name()),
      Gex_StmtBlock(definition.treeList(), body.textLength(), body.text(), body.afterTextLength(), body.afterText(),
                    BlockProcess),
      procOption(static_cast<Enum_ProcOption>(body.procOption())),
      description(body.description()),
      errorRoutineName(body.errorRoutineName()),
      procObjectName(body.objectName()),
      myMod(definition.date(), definition.time()) {
    const CallerMemory& image = callerImage(module);
    // Address 0 means the process has no database reference; hasHDBCall then stays false, and
    // linkObject looks for no PCB.
    if (body.dbReference() != 0) {
        ProcessDbReferenceView reference(image, body.dbReference());
        hasHDBCall = true;
        dbName = reference.dbName();
        psbName = reference.psbName();
        isScanUpdate = reference.scanUpdate();
        isScanParent = reference.scanParent();
        ssaModified = reference.ssaModified();
    }
    // The SQL options record is read only with clause data.
    if (body.sqlClauses() != 0 && body.sqlOptions() != 0) {
        ProcessSqlOptionsView options(image, body.sqlOptions());
        // The three options share one flags byte: 0x0A gives a single row and WITH HOLD, but no
        // dynamically built statement.
        buildDynSql = options.buildDynSql();
        definedBuildDynSql = buildDynSql;
        hasSqlSingleRow = options.singleRow();
        hasSqlWithHold = options.withHold();
        sqlExecModel = options.execModel();
        updateProcessName = options.updateProcessName();
    }
    // The SSAs and the SQL statement are made after every other read of the caller's records,
    // so that a record that cannot be read leaves nothing allocated.
    if (body.ssaNodes() != 0) {
        hasSSA = true;
        Gex_Ssa::buildAll(ssas, body.ssaNodes(), name());
    }
    // Clauses alone are enough for a statement; without an options record the option fields keep
    // their false, 0 or empty defaults.
    if (body.sqlClauses() != 0) {
        hasSqlClause = true;
        sqlStatement = std::make_unique<SqlStatement>(body.sqlClauses());
    }
    if (Module::tracing(6)) dump();
    // Numbering and filing come last, so an exception thrown earlier in construction uses up no
    // number and leaves no half-built process in the list or index.
    processNumber = ++current_StatementNumber;
    fileByName(this);
}

// Defined here, where the SQL statement and the cursor are complete types.
Gex_Process::~Gex_Process() = default;

Gex_Process* Gex_Process::find(const AString& name) { return processOrder->first(name); }

void Gex_Process::deleteAll() {
    deleteObjects<Gex_Process>(list_pAll);
    // The index holds pointers to the processes just deleted, so it has to be emptied along with
    // the list.
    if (processOrder.exists()) processOrder->clear();
}

ABoolean Gex_Process::hasSQLIO() const {
    if (procOption == OptSQLEXEC) return true;
    // The record is linked by analyzeProcess; before that, only SQLEXEC can make the answer true.
    return record != nullptr && record->recordType == RecSQLROW;
}

AString Gex_Process::SqlStatementName(const Gex_Appl* appl) const {
    if (appl == nullptr) internalError(module, __LINE__, "No application for the SQL statement name of process " + name());
    // Process 7 of application ABC gives QYZSTABC7. The number keeps the names of two processes in
    // one application apart.
    return AString("QYZST") + appl->name() + AString(processNumber);
}

void Gex_Process::dump() const {
    ZQN_TRACE(module, 6) << "========" << "Gex_Process::dump()" << "========" << std::endl;
    // The casts make flags and one-byte codes print as numbers; a process with SSAs, for example,
    // shows hasSSA(1).
    const struct {
        const char* label;
        AString value;
    } lines[] = {
        {"buildDynSql", AString(unsigned(buildDynSql))},
        {"hasHDBCall", AString(unsigned(hasHDBCall))},
        {"hasHostVarColName", AString(unsigned(hasHostVarColName))},
        {"hasHostVarTableName", AString(unsigned(hasHostVarTableName))},
        {"hasSqlClause", AString(unsigned(hasSqlClause))},
        {"hasSqlSingleRow", AString(unsigned(hasSqlSingleRow))},
        {"hasSqlWithHold", AString(unsigned(hasSqlWithHold))},
        {"hasSSA", AString(unsigned(hasSSA))},
        {"isPathCall", AString(unsigned(isPathCall))},
        {"isScanParent", AString(unsigned(isScanParent))},
        {"isScanUpdate", AString(unsigned(isScanUpdate))},
        {"ssaModified", AString(unsigned(ssaModified))},
        {"sqlExecModel", AString(unsigned(sqlExecModel))},
        {"procOption", AString(unsigned(procOption))},
        {"dbName", dbName},
        {"description", description},
        {"errorRoutineName", errorRoutineName},
        {"procObjectName", procObjectName},
        {"psbName", psbName},
        {"updateProcessName", updateProcessName},
        {"numberOfSetScanSSAs", AString(numberOfSetScanSSAs)},
        {"numberOfSSAs", AString(ssas.count)},
        {"myMod.date", myMod.date},
        {"myMod.time", myMod.time},
    };
    for (const auto& line : lines) ZQN_TRACE(module, 6) << line.label << "(" << line.value << ")" << std::endl;
}

sequence Gex_MainProc::list_pAll{};

namespace {
RunClassList mainProcessesForRun(Gex_MainProc::list_pAll, TeardownRank::mainProcesses, &Gex_MainProc::deleteAll);
}  // namespace

namespace {
// The descriptor holds only the tree list and this pointer; the text and the name are in the
// definition.
MainProcDefinitionView mainProcDefinitionOf(std::uint32_t descriptorAddress) {
    const CallerMemory& image = callerImage(module);
    return MainProcDefinitionView(image, MainProcDescriptorView(image, descriptorAddress).definition());
}
}  // namespace

// A main process has no text after an option, hence the two zeros for its length and address.
Gex_MainProc::Gex_MainProc(std::uint32_t descriptorAddress)
    : Gex_StmtBlock(MainProcDescriptorView(callerImage(module), descriptorAddress).treeList(),
                    mainProcDefinitionOf(descriptorAddress).textLength(), mainProcDefinitionOf(descriptorAddress).text(),
                    0, 0, BlockMainProcess),
      name(mainProcDefinitionOf(descriptorAddress).name()) {
    // This list spans all applications and is the one deleteAll empties; Gex_Appl::addMainProcess
    // separately records which application a main process belongs to.
    mainProcEntry_.appendTo(list_pAll, this);
}

void Gex_Process::analyzeStmtsPhase1(Gex_Appl& appl) { stmtTree->analyzePhase1(appl, this); }
void Gex_Process::analyzeStmtsPhase2(Gex_Appl& appl) { stmtTree->analyzePhase2(appl, this); }

// Once linked, the reference is to the process's own string, so it must not be used after that
// process is deleted.
const AString& Gex_MainProc::genName() const { return process != nullptr ? process->genName() : name; }

// linkMainProcess matches by equal 4GL name, so linking leaves this text unchanged; only genName
// can differ afterwards.
const AString& Gex_MainProc::gexName() const { return process != nullptr ? process->gexName() : name; }

// The search goes through the application because list_pAll can also hold a main process of the
// same name from another one.
Gex_MainProc* Gex_MainProc::find(const Gex_Appl& application, const AString& name) {
    return application.findMainProcess(name);
}

std::uint32_t Gex_MainProc::mainProcNumber(const Gex_Appl& application, const AString& name) {
    return application.mainProcessNumber(name);
}

// The linked processes are not deleted here; they belong to Gex_Process::list_pAll.
void Gex_MainProc::deleteAll() { deleteObjects<Gex_MainProc>(list_pAll); }
