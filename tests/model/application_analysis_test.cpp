// The analysis of an application: the words and references of the application (message table,
// table numbers, PF keys, return transaction, PSB), its call parameters, and the decisions the
// driver takes after the passes (traceback, message queue, communication area, PCB count).
#include "model/application_analysis.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/application.h"
#include "model/map_group.h"
#include "model/processes.h"
#include "model/psb.h"
#include "model/qyz_words.h"
#include "model/statement_group.h"
#include "model/table.h"
#include "services/condition.h"
#include "services/files.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/run_statics.h"
#include "tests/support/class_lists.h"
#include "tests/support/laid_out_record.h"
#include "tests/support/message_capture.h"
#include "tests/support/run_builder.h"
#include "tests/support/run_context.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "workbench/reader/psb_member_layout.h"

namespace {
struct PcbSpec {
    std::uint8_t type;
    std::string dbName;
};

class ApplicationAnalysis : public ::testing::Test {
protected:
    ApplicationAnalysis() : control_(builder_.addControl(dir_.path(), "RUN")) {}

    // Control options; call before start().
    void target(Enum_System system) { builder_.set(control_, "targSys", system); }
    void option(const std::string& name, std::uint32_t value) { builder_.set(control_, name, value); }
    void returnTransaction(const std::string& name) { builder_.set(control_, "returnTransID", name); }

    // A PSB member whose body chains one entry per PCB.
    static std::uint32_t psbMember(RunBuilder& builder, const std::vector<PcbSpec>& pcbs) {
        LaidOutList list(builder.image, psbEntryLayout());
        for (const PcbSpec& pcb : pcbs) list.add().set("pcbType", pcb.type).set("dbName", pcb.dbName);
        LaidOutMember psb(builder.image, psbMemberLayout());
        psb.body.set("entries", list.first());
        return psb.head.set("name", "PAYPSB").address();
    }

    void start() { run_.control(builder_, control_, messages_); }
    Gex_Appl& appl() { return *new Gex_Appl(AString("PAYROLL")); }  // deleted with the class list
    Gex_Table& table(const char* name, bool usedByAppl, bool editRoutine = false) {
        auto* made = new Gex_Table(AString(name));
        made->usedByAppl = usedByAppl;
        made->usedAsEditRoutine = editRoutine;
        return *made;
    }
    std::string messages() { return messages_.raw(); }
    // A message line of that number holding every insert (the wording is the message module's).
    bool reported(int number, const std::vector<std::string>& inserts) {
        char tag[16];
        std::snprintf(tag, sizeof tag, "ZQN%04d", number);
        for (const std::string& line : messages_.lines()) {
            if (line.find(tag) == std::string::npos) continue;
            bool all = true;
            for (const std::string& insert : inserts) all = all && line.find(insert) != std::string::npos;
            if (all) return true;
        }
        return false;
    }
    static std::vector<std::string> tableNames(const sequence& list) {
        return namesIn<Gex_Table>(list, [](const Gex_Table& object) { return object.name(); });
    }
    static std::vector<std::string> strings(const sequence& list) {
        std::vector<std::string> out;
        for (const seqnode* node = list.first; node; node = node->next)
            out.push_back(static_cast<const StringNode*>(node)->value.str());
        return out;
    }

    RunBuilder builder_;
    TempDir dir_;
    std::uint32_t control_;
    MessageCapture messages_;
    RunContext run_;
};
}  // namespace

// ---- words and references ----

TEST_F(ApplicationAnalysis, MessageTableIsPrefixAndLanguageAndNumberedFirst) {
    option("targetNLS", NlsENU);
    start();
    Gex_Table& other = table("TAB1", true);
    Gex_Table& messagesTable = table("PAYENU", false);
    Gex_Appl& a = appl();
    a.msgTablePrefix = "PAY";
    analyzeApplWords(a);
    EXPECT_EQ(a.messageTable, &messagesTable);
    EXPECT_EQ(messagesTable.tableNumber, 1u);
    EXPECT_EQ(other.tableNumber, 2u);
    EXPECT_EQ(tableNames(a.usedTables), (std::vector<std::string>{"PAYENU", "TAB1"}));
    EXPECT_TRUE(a.hasTableRefs);
}

TEST_F(ApplicationAnalysis, MissingMessageTableIsSevereMessage67) {
    option("targetNLS", NlsDEU);
    start();
    table("PAYENU", true);
    Gex_Appl& a = appl();
    a.msgTablePrefix = "PAY";
    EXPECT_THROW(analyzeApplWords(a), CndSevereError);
    EXPECT_TRUE(reported(67, {"PAYDEU", "PAYROLL"})) << messages();
}

TEST_F(ApplicationAnalysis, UsedTablesAreNumberedAndEditRoutinesCountedApart) {
    start();
    Gex_Table& first = table("TAB1", true, true);
    Gex_Table& unused = table("TAB2", false, true);
    Gex_Table& second = table("TAB3", true);
    Gex_Table& third = table("TAB4", true, true);
    Gex_Appl& a = appl();
    analyzeApplWords(a);
    EXPECT_EQ(a.messageTable, nullptr);
    EXPECT_EQ(first.tableNumber, 1u);
    EXPECT_EQ(first.editRoutineNumber, 1u);
    EXPECT_EQ(second.tableNumber, 2u);
    EXPECT_EQ(second.editRoutineNumber, 0u);
    EXPECT_EQ(third.tableNumber, 3u);
    EXPECT_EQ(third.editRoutineNumber, 2u);
    EXPECT_EQ(unused.tableNumber, 0u);  // an edit routine the application does not use
    EXPECT_EQ(unused.editRoutineNumber, 0u);
    EXPECT_EQ(tableNames(a.usedTables), (std::vector<std::string>{"TAB1", "TAB3", "TAB4"}));
}

TEST_F(ApplicationAnalysis, NoUsedTableMeansNoTableReferences) {
    start();
    table("TAB1", false);
    Gex_Appl& a = appl();
    analyzeApplWords(a);
    EXPECT_FALSE(a.hasTableRefs);
}

TEST_F(ApplicationAnalysis, PfKeyEquatingFoldsKeysAboveTwelve) {
    start();
    Gex_Appl& a = appl();
    a.usePFEquate = true;
    a.helpKey = 13;
    a.bypassKeys.addAsLast(new BypassKeyNode(14));
    a.bypassKeys.addAsLast(new BypassKeyNode(3));
    analyzeApplWords(a);
    EXPECT_EQ(a.helpKey, 1);
    std::vector<int> keys;
    for (const seqnode* node = a.bypassKeys.first; node; node = node->next)
        keys.push_back(static_cast<const BypassKeyNode*>(node)->key);
    EXPECT_EQ(keys, (std::vector<int>{2, 3}));
}

TEST_F(ApplicationAnalysis, HelpKeyDefaultsToOneAndStaysWithoutEquating) {
    start();
    Gex_Appl& none = appl();
    analyzeApplWords(none);
    EXPECT_EQ(none.helpKey, 1);
    Gex_Appl& high = appl();
    high.helpKey = 13;
    analyzeApplWords(high);
    EXPECT_EQ(high.helpKey, 13);
}

TEST_F(ApplicationAnalysis, ReturnTransactionIsAddedOnce) {
    returnTransaction("RETTRAN");
    start();
    Gex_Appl& a = appl();
    addString(a.targetNames, "RETTRAN");
    analyzeApplWords(a);
    EXPECT_EQ(strings(a.targetNames), (std::vector<std::string>{"RETTRAN"}));
    EXPECT_FALSE(a.usesQYZAPP);
    Gex_Appl& b = appl();
    analyzeApplWords(b);
    EXPECT_EQ(strings(b.targetNames), (std::vector<std::string>{"RETTRAN"}));
}

TEST_F(ApplicationAnalysis, ReturnTransactionQyzappIsComparedOverSixCharacters) {
    returnTransaction("QYZAPPX");
    start();
    Gex_Appl& a = appl();
    analyzeApplWords(a);
    EXPECT_TRUE(a.usesQYZAPP);
    EXPECT_EQ(a.targetNames.count, 0);
}

TEST_F(ApplicationAnalysis, FirstMapOutsideTheMapGroupIsAnInternalError) {
    start();
    Gex_Appl& a = appl();
    a.firstMapName = "PAYMAP1";
    EXPECT_THROW(analyzeApplWords(a), CndSevereError);
    EXPECT_TRUE(reported(62, {"ZQNANAWD", "Couldn't find first map : PAYMAP1"})) << messages();
}

namespace {
struct PsbCase {
    Enum_System system;
    std::vector<PcbSpec> pcbs;
    bool requiresPSB;
    std::uint32_t dbPcbCount;
};
}  // namespace

TEST_F(ApplicationAnalysis, PcbsAreNumberedAndDatabasePcbsDecideThePsbSchedule) {
    const std::vector<PsbCase> cases = {
        {SysHXABATCH, {{1, ""}, {2, "CUSTDB"}, {2, "UXRMSG"}}, true, 2},
        {SysHXABATCH, {{2, "UXRMSG"}, {2, "UXRWORK"}, {1, ""}}, false, 2},
        {SysDKWTXMR, {{2, "CUSTDB"}}, false, 1},
    };
    for (const PsbCase& wanted : cases) {
        SCOPED_TRACE(testing::Message() << "target " << int(wanted.system) << " first " << wanted.pcbs[0].dbName);
        RunBuilder builder;
        std::uint32_t control = builder.addControl(dir_.path(), "RUN");
        builder.set(control, "targSys", wanted.system);
        std::uint32_t member = psbMember(builder, wanted.pcbs);
        run_.control(builder, control, messages_);
        Gex_Appl& a = appl();
        a.psb = new Gex_Psb(member);
        analyzeApplWords(a);
        EXPECT_EQ(a.requiresPSB, wanted.requiresPSB);
        EXPECT_EQ(a.psb->dbPcbCount, wanted.dbPcbCount);
        std::uint32_t position = 0;
        for (const Gex_Pcb* pcb : objects<Gex_Pcb>(a.psb->pcbs)) EXPECT_EQ(pcb->pcbNumber, ++position);
        Gex_Appl::deleteAll();
        Gex_Psb::deleteAll();
    }
}

// ---- call parameters ----

namespace {
struct PcbMaskCase {
    const char* name;
    const char* word;
};
}  // namespace

TEST_F(ApplicationAnalysis, PcbMaskResolvesToThePcbWordOfItsTenthCharacter) {
    target(SysHXATXMR);
    start();
    auto* one = new Gex_QyzWord("QYZPCB-1", TypeCHA, 4, 0);
    auto* three = new Gex_QyzWord("QYZPCB-3", TypeCHA, 4, 0);
    const std::vector<PcbMaskCase> cases = {
        {"QYZDLPCB", "QYZPCB-1"}, {"QYZDLPCB(3)", "QYZPCB-3"}, {"QYZDLPCB(12)", "QYZPCB-1"}};
    for (const PcbMaskCase& wanted : cases) {
        SCOPED_TRACE(wanted.name);
        Gex_Appl& a = appl();
        auto* entry = new CallParmEntry(CallParmEntry::kItem, wanted.name);
        a.callParms.addAsLast(entry);
        analyzeCallParms(a);
        EXPECT_EQ(entry->name, wanted.word);
        Gex_Symbol* expected = AString(wanted.word) == "QYZPCB-3" ? static_cast<Gex_Symbol*>(three) : one;
        EXPECT_EQ(callParmSymbol(*entry), expected);
        EXPECT_TRUE(expected->isCallParm);
        EXPECT_TRUE(a.hasQYZDLPCBAsInputParm);
        EXPECT_TRUE(a.requiresPSB);  // HXATXMR schedules a PSB for a PCB mask
    }
}

TEST_F(ApplicationAnalysis, PcbMaskWithoutPcbWordsNamesTheRewrittenItem) {
    start();
    Gex_Appl& a = appl();
    a.callParms.addAsLast(new CallParmEntry(CallParmEntry::kItem, "QYZDLPCB(2)"));
    EXPECT_THROW(analyzeCallParms(a), CndSevereError);
    EXPECT_TRUE(reported(62, {"ZQNANCPM", "Couldn't find callparm item : QYZPCB-2"}))
        << messages();
}

TEST_F(ApplicationAnalysis, PcbMaskOnDkwtxmrNeedsNoPsb) {
    target(SysDKWTXMR);
    start();
    new Gex_QyzWord("QYZPCB-1", TypeCHA, 4, 0);
    Gex_Appl& a = appl();
    a.callParms.addAsLast(new CallParmEntry(CallParmEntry::kItem, "QYZDLPCB"));
    analyzeCallParms(a);
    EXPECT_TRUE(a.hasQYZDLPCBAsInputParm);
    EXPECT_FALSE(a.requiresPSB);
}

TEST_F(ApplicationAnalysis, PsbParameterNeedsAPsbOnlyOutsideTheTxmrTargets) {
    const std::vector<std::pair<Enum_System, bool>> cases = {
        {SysHXATXMR, false}, {SysDKWTXMR, false}, {SysHXBTXMR, false}, {SysQDBVS, true}, {SysHXABATCH, true}};
    for (const auto& [system, needsPsb] : cases) {
        SCOPED_TRACE(int(system));
        RunBuilder builder;
        std::uint32_t control = builder.addControl(dir_.path(), "RUN");
        builder.set(control, "targSys", system);
        run_.control(builder, control, messages_);
        auto* word = new Gex_QyzWord("QYZDLPSB", TypeCHA, 4, 0);
        Gex_Appl& a = appl();
        auto* entry = new CallParmEntry(CallParmEntry::kItem, "QYZDLPSB");
        a.callParms.addAsLast(entry);
        analyzeCallParms(a);
        EXPECT_EQ(callParmSymbol(*entry), word);
        EXPECT_TRUE(word->isCallParm);
        EXPECT_TRUE(a.hasQYZDLPSBAsInputParm);
        EXPECT_EQ(a.requiresPSB, needsPsb);
        // A fresh run for the next target: objects and the registries that point at them go together.
        run_.nextRun();
    }
}

TEST_F(ApplicationAnalysis, MissingRecordAndMapParametersEndTheRun) {
    start();
    {
        Gex_Appl& a = appl();
        a.callParms.addAsLast(new CallParmEntry(CallParmEntry::kRecord, "NOREC"));
        EXPECT_THROW(analyzeCallParms(a), CndSevereError);
        EXPECT_TRUE(reported(62, {"ZQNANCPM", "Couldn't find callparm record : NOREC"}))
            << messages();
    }
    {
        Gex_Appl& a = appl();
        a.mapGroupName = "PAYG";
        a.callParms.addAsLast(new CallParmEntry(CallParmEntry::kMap, "NOMAP"));
        EXPECT_THROW(analyzeCallParms(a), CndSevereError);
        EXPECT_TRUE(reported(62, {"ZQNANCPM", "Couldn't find callparm map : NOMAP"}))
            << messages();
    }
}

// ---- decisions after the passes ----

namespace {
// Counts in the class lists stand for statement groups and processes: the traceback is sized by
// the count alone.
void addPlaceholders(sequence& list, int count) {
    for (int i = 0; i < count; ++i) list.addAsLast(new ObjectNode<Gex_StmtGrp>(nullptr));
}
void dropPlaceholders(sequence& list) { deleteNodes(list); }
}  // namespace

TEST_F(ApplicationAnalysis, SegmentedConverseOnTxmrKeepsATracebackSizedByBlocks) {
    target(SysHXATXMR);
    start();
    addPlaceholders(Gex_StmtGrp::class_list, 3);
    addPlaceholders(Gex_Process::list_pAll, 5);
    Gex_Appl& a = appl();
    a.hasConverse = true;
    a.execMode = 1;
    decideTraceback(a);
    dropPlaceholders(Gex_StmtGrp::class_list);
    dropPlaceholders(Gex_Process::list_pAll);
    EXPECT_TRUE(a.requiresTraceBack);
    EXPECT_EQ(a.tracebackStackSize, 60u);
}

TEST_F(ApplicationAnalysis, BatchTargetKeepsATracebackOnlyWithGoToFlow) {
    target(SysHXABATCH);
    start();
    Gex_Appl& a = appl();
    a.hasConverse = true;
    a.execMode = 1;
    decideTraceback(a);
    EXPECT_FALSE(a.requiresTraceBack);
    a.goToFlow = true;
    decideTraceback(a);
    EXPECT_TRUE(a.requiresTraceBack);
    EXPECT_EQ(a.tracebackStackSize, 28u);
}

TEST_F(ApplicationAnalysis, CommAreaHoldsTheStatusAreaAndTheWorkingStorageAndIsNeverLowered) {
    target(SysDKWTXMR);
    start();
    Gex_Appl& a = appl();
    a.usesQYZSEGM = true;
    decideCommArea(a);
    EXPECT_EQ(a.maxCommArea, 10u);
    a.maxCommArea = 500;
    decideCommArea(a);
    EXPECT_EQ(a.maxCommArea, 500u);
}

TEST_F(ApplicationAnalysis, CommAreaIsLeftAloneOffTheTxmrTargets) {
    target(SysQDBVS);
    start();
    Gex_Appl& a = appl();
    a.execMode = 1;
    decideCommArea(a);
    EXPECT_EQ(a.maxCommArea, 0u);
}

TEST_F(ApplicationAnalysis, QdbvsMainProgramUsesTheMessageQueue) {
    target(SysQDBVS);
    start();
    Gex_Appl& a = appl();
    decideMessageQueue(a);
    EXPECT_TRUE(a.usesMSGQ);
}

TEST_F(ApplicationAnalysis, PcbCountIsDatabasePcbsOnTxmrAndAllPcbsPlusOneElsewhere) {
    for (auto [system, count] : std::vector<std::pair<Enum_System, std::uint32_t>>{{SysHXATXMR, 2}, {SysQDBVS, 4}}) {
        SCOPED_TRACE(int(system));
        RunBuilder builder;
        std::uint32_t control = builder.addControl(dir_.path(), "RUN");
        builder.set(control, "targSys", system);
        std::uint32_t member = psbMember(builder, {{1, ""}, {2, "CUSTDB"}, {2, "ORDERDB"}});
        run_.control(builder, control, messages_);
        Gex_Appl& a = appl();
        a.psb = new Gex_Psb(member);
        analyzeApplWords(a);
        decidePcbCount(a);
        EXPECT_EQ(a.pcbCount, count);
        Gex_Appl::deleteAll();
        Gex_Psb::deleteAll();
    }
}

TEST_F(ApplicationAnalysis, RequiredPsbThatIsMissingIsAnInternalError) {
    start();
    Gex_Appl& a = appl();
    a.requiresPSB = true;
    a.psbName = "NOPSB";
    EXPECT_THROW(decidePcbCount(a), CndSevereError);
    EXPECT_TRUE(reported(62, {"ZQNANAPL"})) << messages();
}

// ---- the driver ----

TEST_F(ApplicationAnalysis, DoAnalysisTracesItselfAndStartsWithTheApplicationWords) {
    option("targetNLS", NlsENU);
    start();
    Module("ZQNTSAAN", "T1", kOtherUnits).start(AString(dir_ / "run.trc"), 1);
    Task_GenAppl task("PAYROLL");
    Gex_Appl& a = appl();
    a.msgTablePrefix = "PAY";
    WritingProgram writing(a);
    EXPECT_THROW(task.doAnalysis(), CndSevereError);
    const std::string all = traceText(dir_ / "run.trc");
    EXPECT_NE(all.find("<ANAPL-A0>Task_GenAppl::doAnalysis()"), std::string::npos) << all;
    EXPECT_TRUE(reported(67, {"PAYENU", "PAYROLL"})) << messages();
}

TEST_F(ApplicationAnalysis, DoAnalysisOfAPlainApplicationDecidesItsFlags) {
    target(SysDKWTXMR);
    start();
    Task_GenAppl task("PAYROLL");
    Gex_Appl& a = appl();
    WritingProgram writing(a);
    a.hasXFERWithMapAndRecord = true;
    a.usesQYZSEGM = true;
    task.doAnalysis();
    EXPECT_TRUE(a.hasTerminalMapIO);
    EXPECT_EQ(a.maxCommArea, 10u);
    EXPECT_EQ(a.helpKey, 1);
}
