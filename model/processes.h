// Processes and main processes. A process performs one I/O option on a record or a map, with
// its statements before and after the option and an error routine; it is an aliasable symbol
// (its section name) and the statement block of its statements. A main process is one entry of
// an application's list of main processes: a statement block of flow statements run for the
// process of the same name.
#pragma once

#include <cstdint>
#include <memory>

#include "model/base.h"
#include "model/comments.h"
#include "platform/astring.h"
#include "services/enums.h"
#include "services/sequence.h"
#include "statements/stmt_block.h"

class Gex_Appl;
class Gex_Map;
class Gex_Pcb;
class Gex_Psb;
class Gex_Record;
class Gex_Ssa;
class SqlCursor;
class SqlStatement;
class ProcessBodyView;
class StatementMemberDefinitionView;
enum Enum_SqlClauseType : unsigned char;

class Gex_Process : public Gex_AliasableSymbol, public Gex_StmtBlock {
public:
    // From the process's member-definition record; numbers the process and files it in the
    // class list.
    explicit Gex_Process(std::uint32_t memberDefinitionAddress);
    Gex_Process(const Gex_Process&) = delete;
    Gex_Process& operator=(const Gex_Process&) = delete;
    // Deletes the SSAs, the SQL statement and the cursor; linked objects are left alone.
    ~Gex_Process() override;

    // The first process whose 4GL name equals the name exactly, or null.
    static Gex_Process* find(const AString& name);
    static void deleteAll();

    Enum_Symbol symbolType() const override { return SymProcess; }
    // The symbol's names serve as the statement block's names too.
    const AString& gexName() const override { return name(); }
    const AString& genName() const override { return genName_; }
    // The statements are analysed in the process's own scope.
    void analyzeStmtsPhase1(Gex_Appl& appl) override;
    void analyzeStmtsPhase2(Gex_Appl& appl) override;

    AString aliasPrefix() const override { return "QYZP"; }
    std::uint32_t nextAliasNumber() override { return ++prc_aliasNumber; }
    std::uint32_t maxNameLength() const override { return 18; }

    // The option is SQLEXEC, or the object is an SQL row record.
    ABoolean hasSQLIO() const;
    // "QYZST", the application's 4GL name and the process number.
    AString SqlStatementName(const Gex_Appl* appl) const;
    // Writes the text of the SQL statement's clause of that type as one code line at the
    // current indent (an INSERT INTO target is followed by its column list); nothing when the
    // statement has no such clause.
    void genSqlStaticClause(Enum_SqlClauseType type) const;
    // The keyword that leads a clause of the type in a statement's text template, or none.
    AString sqlClauseKeyword(Enum_SqlClauseType type) const;
    // The COBOL around an embedded SQL statement, each for the clause of that type (nothing when
    // the statement has none): the host values moved into the text template of a dynamically
    // built statement, the items moved into their standins, the length requests of varying host
    // variables, the null-indicator checks and moves back after the statement, and the USING
    // list of a prepared statement. The LIKE moves serve every clause.
    void genSqlTemplateMoves(Enum_SqlClauseType type) const;
    void genSqlMovesToHostVars(Enum_SqlClauseType type) const;
    void genSqlLikeMoves() const;
    void genSqlLengthRequests(Enum_SqlClauseType type) const;
    void genSqlNullIndicators(Enum_SqlClauseType type) const;
    void genSqlUsingList(Enum_SqlClauseType type) const;
    // The option's statements in the process's I/O option section, by the object's kind: a
    // hierarchical-database call on a segment, and embedded SQL on an SQL row record (or the
    // process's own statement text). Each sets the status area the section tests.
    void genHdbOption(const Gex_Appl& appl) const;
    void genSqlAddOption(Gex_Appl* appl) const;
    void genSqlDeleteOption(Gex_Appl* appl) const;
    void genSqlInquireOption(Gex_Appl* appl) const;
    void genSqlReplaceOption(Gex_Appl* appl) const;
    void genSqlScanOption(Gex_Appl* appl) const;
    void genSqlSetOption(Gex_Appl* appl) const;  // SETINQ and SETUPD
    void genSqlExecuteOption(Gex_Appl* appl) const;
    void genSqlUpdateOption(Gex_Appl* appl) const;
    // On DKWTXMR the loop that runs the statement between them again once the plan was bound
    // after a first try failed for want of it; nothing on the other targets.
    void genSqlRebindLoopBegin(Gex_Appl* appl) const;
    void genSqlRebindLoopEnd(Gex_Appl* appl) const;
    // The paragraph a SCAN's guarded FETCH starts with on DKWTXMR.
    void genSqlCursorLabel() const;
    // The set-scan section of a SCAN of a segment used in a set scan, after the process's own
    // section.
    void genHdbSetScan() const;
    // The trace dump (trace level 6).
    void dump() const;

    ABoolean buildDynSql = false;
    // As the SQL options record gives it; the SQL analysis starts from it.
    ABoolean definedBuildDynSql = false;
    ABoolean hasHDBCall = false;
    ABoolean hasHostVarColName = false;
    ABoolean hasHostVarTableName = false;
    ABoolean hasPathCallUpdate = false;
    ABoolean hasSqlClause = false;
    ABoolean hasSqlSingleRow = false;
    ABoolean hasSqlWithHold = false;
    ABoolean hasSSA = false;
    ABoolean isPathCall = false;
    ABoolean isScanParent = false;
    ABoolean isScanUpdate = false;
    ABoolean ssaModified = false;
    ABoolean isMainProcess = false;

    // Set by the analysis.
    Gex_Map* map = nullptr;
    Gex_Process* updateProcess = nullptr;
    Gex_Record* record = nullptr;
    Gex_Symbol* object = nullptr;
    Gex_Psb* psb = nullptr;
    Gex_Pcb* pcb = nullptr;
    Gex_Symbol* errorRoutine = nullptr;

    Enum_ProcOption procOption;
    unsigned char sqlExecModel = 0;

    AString dbName;
    AString description;
    AString errorRoutineName;
    AString procObjectName;
    AString psbName;
    AString updateProcessName;

    OwnedNodes addedSSAs;         // ObjectNode<Gex_SsaQualification> added by the analysis; only the nodes
    OwnedObjects<Gex_Ssa> ssas;  // from the definition
    ModDateTime myMod;
    std::uint32_t numberOfSetScanSSAs = 0;
    std::unique_ptr<SqlStatement> sqlStatement;
    std::unique_ptr<SqlCursor> sqlCursor;
    OwnedNodes hostVars;  // the SQL host variables; only the nodes are the process's
    std::uint32_t processNumber = 0;

    // Every process, ascending by 4GL name; equal names in definition order.
    static sequence list_pAll;
    // Numbers the processes in construction order over the run.
    static std::uint32_t current_StatementNumber;
    static std::uint32_t prc_aliasNumber;

protected:
    bool hasProcessOptionLine() const override { return procOption != OptEXECUTE; }

private:
    Gex_Process(const StatementMemberDefinitionView& definition, const ProcessBodyView& body);
};

class Gex_MainProc : public Gex_StmtBlock {
public:
    // From one descriptor of an application's main-process list.
    explicit Gex_MainProc(std::uint32_t descriptorAddress);

    // The application's first main process whose 4GL name equals the name, or null.
    static Gex_MainProc* find(const Gex_Appl& application, const AString& name);
    // The 1-based position of the first main process of that name among the application's own;
    // the number of the application's main processes plus 1 when none has it.
    static std::uint32_t mainProcNumber(const Gex_Appl& application, const AString& name);
    static void deleteAll();

    // The names of its process; its own name until the analysis links the process.
    const AString& genName() const override;
    const AString& gexName() const override;

    Gex_Process* process = nullptr;
    AString name;
    // The application whose list holds the main process; set by Gex_Appl::addMainProcess.
    const Gex_Appl* application = nullptr;

    // Every main process of the run, of every application, in construction order.
    static sequence list_pAll;

private:
    ListEntry<Gex_MainProc> mainProcEntry_;
};
