// The procedure-division logic that comes from the application's own definitions: the section of
// every process, the flow section of every main process, the fall-through and router sections
// that tie the flows together, and the section of every statement group. The I/O option
// sections of the processes come before and after them.
#include <cstdint>
#include <set>
#include <vector>

#include "driver/tasks.h"
#include "model/application.h"
#include "model/processes.h"
#include "model/statement_group.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/enum_texts.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/target_set.h"
#include "services/task_set.h"
#include "statements/stmt_tree.h"

namespace {
Module module("ZQNPSCTL", "G0");

// Comment texts of the sections.
constexpr unsigned long kModifiedOn = 262;
constexpr unsigned long kModifiedAt = 263;
constexpr unsigned long kMainProcessTitle = 339;
constexpr unsigned long kProcessTitle = 340;
constexpr unsigned long kProcessAlias = 341;
constexpr unsigned long kProcessOption = 344;
constexpr unsigned long kObject = 345;
constexpr unsigned long kObjectAlias = 346;
constexpr unsigned long kErrorRoutine = 347;
constexpr unsigned long kErrorRoutineAlias = 348;
constexpr unsigned long kDescription = 349;
constexpr unsigned long kFlowTitle = 350;
constexpr unsigned long kFlowAlias = 351;
constexpr unsigned long kGroupTitle = 352;
constexpr unsigned long kGroupAlias = 353;
constexpr unsigned long kFallThroughTitle = 357;
constexpr unsigned long kRouterTitle = 358;

// Comment level LOGIC: from here on sections carry their dates, options and descriptions.
constexpr unsigned char kLogicComments = 2;

// What the generated program needs to know about the application's main processes: each of
// them in order, and the processes they name. Only the application's own main processes count:
// the list of main processes holds those of every application of the run.
struct MainFlows {
    std::vector<Gex_MainProc*> mainProcesses;
    std::set<const Gex_Process*> processes;
};

MainFlows mainFlowsOf(const Gex_Appl& appl) {
    MainFlows flows;
    for (Gex_MainProc* mainProcess : objects<Gex_MainProc>(Gex_MainProc::list_pAll)) {
        if (mainProcess->application != &appl) continue;
        if (mainProcess->process == nullptr)
            internalError(module, __LINE__, "The main process " + mainProcess->name + " names no process");
        flows.mainProcesses.push_back(mainProcess);
        flows.processes.insert(mainProcess->process);
    }
    return flows;
}

// Each line is tagged with the source line of the writer that asks for it.
void comment(unsigned long line, unsigned long number, const AString& insert) {
    gen.Comment(module, line, number) << insert;
    gen.endLine();
}

void comment(unsigned long line, unsigned long number, const AString& first, const AString& second) {
    gen.Comment(module, line, number) << first << second;
    gen.endLine();
}

// "MOVE "name" TO QYZRTS-PRC-NAME": the run-time services show the running block's 4GL name.
void moveBlockName(unsigned long line, const AString& gexName) {
    codeLine(module, line, col(12), "MOVE " + quotedLiteral(gexName, '"') + " TO QYZRTS-PRC-NAME");
}

void modificationComments(unsigned long line, const ModDateTime& modified) {
    comment(line, kModifiedOn, modified.date);
    comment(line, kModifiedAt, modified.time);
}

bool logicComments() { return taskSet.commentLvl >= kLogicComments; }

// The end of the exit paragraph: without traceback the paragraph returns; with it, control goes
// back through the traceback logic (a main process's section only when something is stacked).
void exitParagraphEnd(const Gex_Appl& appl, bool ofMainProcess) {
    if (!appl.requiresTraceBack) {
        codeLine(module, __LINE__, col(12), "EXIT.");
        emptyLine(module, __LINE__);
    } else if (ofMainProcess) {
        codeLine(module, __LINE__, col(12), "IF QYZTRACEBACK-PTR > ZERO");
        codeLine(module, __LINE__, col(14), "GO TO QYZTRACEBACK");
        codeLine(module, __LINE__, col(12), "END-IF.");
    } else {
        codeLine(module, __LINE__, col(12), "GO TO QYZTRACEBACK.");
    }
}

void genProcessLogic(const Gex_Process& process, Gex_Appl& appl, bool ofMainProcess) {
    const AString& name = process.genName();
    const AString& gexName = process.gexName();
    gen.CommentSeparator(module, __LINE__);
    comment(__LINE__, ofMainProcess ? kMainProcessTitle : kProcessTitle, gexName);
    if (name != gexName) comment(__LINE__, kProcessAlias, gexName, name);
    if (logicComments()) {
        modificationComments(__LINE__, process.myMod);
        comment(__LINE__, kProcessOption, enumToString(process.procOption));
        if (!process.procObjectName.empty()) {
            const AString& objectName = process.object ? process.object->gexName() : process.procObjectName;
            comment(__LINE__, kObject, objectName);
            if (process.object && process.object->genName() != objectName)
                comment(__LINE__, kObjectAlias, objectName, process.object->genName());
        }
        if (const Gex_Symbol* routine = process.errorRoutine) {
            comment(__LINE__, kErrorRoutine, routine->gexName());
            if (routine->genName() != routine->gexName())
                comment(__LINE__, kErrorRoutineAlias, routine->gexName(), routine->genName());
        }
        if (!process.description.empty()) comment(__LINE__, kDescription, process.description);
    }
    gen.CommentSeparator(module, __LINE__);
    sectionLine(module, __LINE__, name);
    moveBlockName(__LINE__, gexName);
    process.stmtTree->generate(appl, process.object, &process);
    codeLine(module, __LINE__, col(12), "CONTINUE.");
    codeLine(module, __LINE__, col(8), "QYZ-" + name + "-X.");
    exitParagraphEnd(appl, ofMainProcess);
}

bool routerUsed(const Gex_Appl& appl) { return !appl.goToFlow && appl.usesQYZROUTER; }

bool flowSectionWanted(const Gex_Appl& appl, const Gex_MainProc& mainProcess) {
    const bool ownStatements = mainProcess.stmtTree && mainProcess.stmtTree->statements.count > 0;
    return appl.hasANoKeepAfterUseTable() || ownStatements || appl.usesQYZFLO || routerUsed(appl);
}

void genFlowSection(Gex_Appl& appl, const Gex_MainProc& mainProcess) {
    const Gex_Process& process = *mainProcess.process;
    const AString& name = process.genName();
    const AString& gexName = process.gexName();
    gen.CommentSeparator(module, __LINE__);
    comment(__LINE__, kFlowTitle, gexName);
    if (name != gexName) comment(__LINE__, kFlowAlias, gexName, name);
    gen.CommentSeparator(module, __LINE__);
    sectionLine(module, __LINE__, "QYZFLOW-" + name);
    moveBlockName(__LINE__, gexName);
    if (appl.usesQYZFLO) codeLine(module, __LINE__, col(12), "SET QYZFLO-NO TO TRUE");
    if (appl.releasesTablesAfterUse()) codeLine(module, __LINE__, col(12), "PERFORM QYZTBL-PROCESS-NKAU");
    if (routerUsed(appl)) {
        codeLine(module, __LINE__, col(12), "IF QYZROUTER-YES");
        codeLine(module, __LINE__, col(14), "GO TO QYZSTRUCTURE-ROUTER");
        codeLine(module, __LINE__, col(12), "END-IF");
    }
    if (mainProcess.stmtTree) mainProcess.stmtTree->generate(appl, nullptr, &mainProcess);
    codeLine(module, __LINE__, col(12), "CONTINUE.");
    sectionExit(module, __LINE__, "QYZFLOW-" + name);
}

// Each main process's process section, then its flow section. Two main processes that name one
// process would give two sections of one name: the process and its flow are written once, for
// the first of them.
void genMainProcessFlows(Gex_Appl& appl, const MainFlows& flows) {
    std::set<const Gex_Process*> written;
    for (const Gex_MainProc* mainProcess : flows.mainProcesses) {
        if (!written.insert(mainProcess->process).second) continue;
        genProcessLogic(*mainProcess->process, appl, true);
        if (flowSectionWanted(appl, *mainProcess)) genFlowSection(appl, *mainProcess);
    }
}

// The targets whose main programs close the run-time services when the last process falls
// through; the batch targets end without it.
constexpr TargetSet kClosingTargets = Targets::txmr | Targets::segmenting | TargetSet{SysQDBVS, SysRXMDS};

void genFallThroughSection(const Gex_Appl& appl) {
    sectionHead(module, __LINE__, kFallThroughTitle);
    sectionLine(module, __LINE__, "QYZSTRUCTURE-FALLTHRU");
    if (appl.isAnyMain() && kClosingTargets.hasRunTarget())
        codeLine(module, __LINE__, col(12), "SET QYZRTS-QYZCLOS TO TRUE");
    codeLine(module, __LINE__, col(12), "GO TO QYZTERMINATE.");
    sectionExit(module, __LINE__, "QYZSTRUCTURE-FALLTHRU");
}

// Branches to the process section of the main process whose number earlier code left in
// QYZROUTER; the n-th target line is main process n.
void genRouterSection(const MainFlows& flows) {
    sectionHead(module, __LINE__, kRouterTitle);
    sectionLine(module, __LINE__, "QYZSTRUCTURE-ROUTER");
    codeLine(module, __LINE__, col(12), "MOVE QYZROUTER TO QYZROUTER1");
    codeLine(module, __LINE__, col(12), "MOVE 0 TO QYZROUTER");
    codeLine(module, __LINE__, col(12), "GO TO");
    for (const Gex_MainProc* mainProcess : flows.mainProcesses)
        codeLine(module, __LINE__, col(16), mainProcess->process->genName());
    codeLine(module, __LINE__, col(12), "DEPENDING ON QYZROUTER1.");
    sectionExit(module, __LINE__, "QYZSTRUCTURE-ROUTER");
}

// The processes no main process of the application names, in list order.
void genAllProcessLogic(Gex_Appl& appl, const MainFlows& flows) {
    for (const Gex_Process* process : objects<Gex_Process>(Gex_Process::list_pAll))
        if (!flows.processes.count(process)) genProcessLogic(*process, appl, false);
}

void genStatementGroupSections(Gex_Appl& appl) {
    for (const Gex_StmtGrp* group : objects<Gex_StmtGrp>(Gex_StmtGrp::class_list)) {
        const AString& name = group->genName();
        const AString& gexName = group->gexName();
        gen.CommentSeparator(module, __LINE__);
        comment(__LINE__, kGroupTitle, gexName);
        if (name != gexName) comment(__LINE__, kGroupAlias, gexName, name);
        if (logicComments()) {
            modificationComments(__LINE__, group->myMod);
            if (!group->description.empty()) comment(__LINE__, kDescription, group->description);
        }
        gen.CommentSeparator(module, __LINE__);
        sectionLine(module, __LINE__, name);
        group->stmtTree->generate(appl, nullptr, group);
        codeLine(module, __LINE__, col(12), "CONTINUE.");
        codeLine(module, __LINE__, col(8), "QYZ-" + name + "-X.");
        if (appl.requiresTraceBack) {
            codeLine(module, __LINE__, col(12), "GO TO QYZTRACEBACK.");
        } else {
            codeLine(module, __LINE__, col(12), "EXIT.");
            emptyLine(module, __LINE__);
        }
    }
}
}  // namespace

void Task_GenAppl::genProcedureControl() const {
    Gex_Appl& appl = applInWriting();
    const MainFlows flows = mainFlowsOf(appl);

    genSQLProcOptions();
    genMainProcessFlows(appl, flows);
    genFallThroughSection(appl);
    if (routerUsed(appl)) genRouterSection(flows);
    genAllProcessLogic(appl, flows);
    genStatementGroupSections(appl);
    genNonSQLProcOptions();
}
