// PERFORM, the process option statement, the unconditional branch and the empty statement:
// the calls they write with and without traceback, the QYZFLO unwind test, the branch targets
// and the names they cannot find, read back from a program part.
#include "statements/flow_statements.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/application.h"
#include "model/files.h"
#include "model/processes.h"
#include "model/qyz_words.h"
#include "model/records.h"
#include "model/statement_group.h"
#include "model/table.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "statements/stmt_tree.h"
#include "tests/support/application_in_writing.h"
#include "tests/support/code_columns.h"
#include "tests/support/laid_out_record.h"
#include "tests/support/statement_nodes.h"
#include "tests/support/writer_run.h"
#include "tests/support/written_lines.h"
#include "workbench/reader/application_member_layout.h"
#include "workbench/reader/control_lists_layout.h"
#include "workbench/reader/process_member_layout.h"
#include "workbench/reader/record_member_layout.h"
#include "workbench/reader/statement_group_member_layout.h"

namespace {

// The number comes in as its six digits, so the asterisk falls in column 7 and the text starts in
// column 9. With an empty text the line still ends in a blank after the asterisk.
std::string source(const std::string& number, const std::string& text) { return number + "* " + text; }

// A call through the traceback stack with return number n; `shift` moves the code lines right
// as a nested list does, never the label.
Lines tracebackCall(unsigned n, const std::string& target, unsigned shift = 0) {
    // The same number has to appear in the stack entry and in the label, because the entry is what
    // tells the called section where to come back to: n = 2 gives MOVE 2 TO the entry and the
    // label QYZLABEL-2.
    const std::string number = std::to_string(n);
    // The pointer is raised before the entry is filled, so each call writes into a slot of its
    // own. The period after the GO TO closes the sentence, which COBOL needs before a paragraph
    // name. A shift of 4 puts the code in column 16 and leaves the label in column 8.
    return {at(12 + shift, "PERFORM QYZINCR-TRACEBACK-PTR"),
            at(12 + shift, "MOVE " + number + " TO QYZTRACEBACK-ENTRY(QYZTRACEBACK-PTR)"),
            at(12 + shift, "GO TO " + target + "."), at(8, "QYZLABEL-" + number + ".")};
}
// The QYZFLO unwind test leaving the section of the block.
Lines flowUnwind(const std::string& section, const std::string& endIf = "END-IF") {
    // The test stands behind a call: if QYZFLO was set further down, the calling section is left
    // as well, through its own exit paragraph. The closing line is a parameter because the process
    // option writes END-IF with a period after a traceback call and without one after a plain
    // PERFORM.
    return {verb("IF QYZFLO-YES"), at(14, "GO TO QYZ-" + section + "-X"), verb(endIf)};
}

// The cases fill this by position, so the order of the members matters: {0, true} means traceback
// without QYZFLO, and {0, false, true} means QYZFLO without traceback. An empty pair of braces
// gives a main program with neither.
struct ApplFacts {
    unsigned char appType = Gex_Appl::appType_Main;
    bool traceback = false;
    bool usesFlo = false;
};

// A test calls start() first, then makes the application and the members its statements name, and
// then runs phase 1 alone or generate(). Tests that loop over cases end each pass with nextRun(),
// because the next pass makes members of the same names again.
class FlowStatements : public ::testing::Test, protected WriterRun {
protected:
    FlowStatements() : WriterRun(kInstalledResources) {}

    // Comment level 3 leaves the source comments out of the part and level 4 writes them, so most
    // tests can compare the generated code alone. Line tags are off unless a test reads the unit
    // names at the right edge of the lines.
    void start(unsigned commentLevel = 3, bool lineTags = false) {
        const std::uint32_t record = addControl();
        builder().set(record, "commentLvl", commentLevel);
        builder().set(record, "useLineTrace", lineTags ? 1 : 0);
        useControl(record);
        for (const char* word : {"QYZCLOS", "QYZRTN", "QYZFLO"})
            new Gex_QyzWord(AString(word), TypeNoStorage, 0, 0);  // the run's words go with the run
        // A word that exists but has storage, unlike the three above. It lets a test show that
        // being a known word is not enough to be a branch target.
        new Gex_QyzWord(AString("QYZTST"), TypeBIN, 2, 0);
    }

    // Statement nodes, each on one line.
    std::uint32_t perform(const std::string& name, std::uint32_t line) {
        return nodes_.node(kPerformTree, {nodes_.token(name, line), line, line});
    }
    std::uint32_t branch(const std::string& target, std::uint32_t line) {
        return nodes_.node(kUncondBranchTree, {nodes_.token(target, line), line});
    }
    // The node carries no name, unlike the two above: what is performed follows from the option
    // and the name of the process that holds the statement, as in QYZADD-CUSTADD.
    std::uint32_t option(std::uint32_t line) { return nodes_.node(kProcessOptionTree, {line}); }

    // The members, read from the image as it stands now; the run deletes them.
    Gex_Process& process(const std::string& name, Enum_ProcOption procOption, std::uint32_t list = 0,
                         const std::string& text = "", const std::string& afterText = "", bool sql = false) {
        LaidOutMember member(builder().image, processMemberLayout(), 8);
        member.body.set("procOption", procOption);
        // Empty texts are left out of the member instead of being stored as empty strings, so a
        // process made without them has the two fields unset.
        if (!text.empty()) member.body.set("text", text);
        if (!afterText.empty()) member.body.set("afterText", afterText);
        // One clause with the text X is enough to make the process own an SQL statement. Without
        // the flag the field stays unset, and the two SQLEXEC cases of the options test differ in
        // just this.
        if (sql) member.body.set("sqlClauses", LaidOutRecord(builder().image, sqlClauseLayout()).set("text", "X").address());
        member.head.set("name", name).set("statements", list);
        // The object is built from an address in the image, so this call has to follow the last
        // write to the image and precede the constructor. The other member factories keep the same
        // order.
        useImage();
        return *new Gex_Process(member.head.address());
    }
    Gex_Process& mainProcess(const std::string& name, std::uint32_t list) {
        Gex_Process& made = process(name, OptEXECUTE, list);
        // The flag is set on the finished object, not in the member. It decides whether a
        // traceback call is followed by the unwind test, so it must be set before generate() runs.
        made.isMainProcess = true;
        return made;
    }
    // With the default list of 0 the group has no statements. That is enough where a test needs
    // nothing but a name that a branch can find.
    Gex_StmtGrp& group(const std::string& name, std::uint32_t list = 0, const std::string& text = "") {
        LaidOutMember member(builder().image, statementGroupMemberLayout());
        if (!text.empty()) member.body.set("text", text);
        member.head.set("name", name).set("statements", list);
        useImage();
        return *new Gex_StmtGrp(member.head.address());
    }
    Gex_MainProc& mainFlow(const std::string& name, std::uint32_t list) {
        LaidOutRecord definition(builder().image, mainProcessLayout(), static_cast<std::uint32_t>(name.size()) + 1);
        definition.set("name", name);
        // The object is built from the descriptor, not from the definition: the definition holds
        // the name, while the descriptor points to it and to the statement list.
        LaidOutRecord descriptor(builder().image, mainProcessDescriptorLayout());
        descriptor.set("definition", definition.address()).set("statements", list);
        useImage();
        return *new Gex_MainProc(descriptor.address());
    }
    Gex_Appl& appl(const ApplFacts& facts = {}) {
        LaidOutMember member(builder().image, applicationMemberLayout());
        member.body.set("appType", facts.appType);
        member.head.set("name", "PAYROLL").set("date", "2024-02-29").set("time", "08.15.00");
        useImage();
        auto* made = new Gex_Appl(member.head.address());
        // Both facts are set directly on the object, so a test can ask for QYZFLO handling without
        // having a branch to QYZFLO in its statements. Phase 1 can still turn usesQYZFLO on later,
        // when it meets such a branch.
        made->requiresTraceBack = facts.traceback;
        made->usesQYZFLO = facts.usesFlo;
        return application_.hold(*made);
    }
    // In the cases below PCB number 0 stands for the I/O PCB and 1 for an alternate one. The
    // indexed file is given 0 too, so the number alone does not tell a message queue from another
    // file.
    Gex_File& file(FileKind kind, std::uint32_t pcbNumber) {
        LaidOutRecord entry(builder().image, fileEntryLayout());
        entry.set("name", "QUEUE").set("fileType", kind).set("pcbNumber", pcbNumber);
        useImage();
        return *new Gex_File(entry.address());
    }
    Gex_Record& record(const std::string& name) {
        LaidOutMember member(builder().image, recordMemberLayout(), 4);
        member.head.set("name", name);
        useImage();
        return *new Gex_Record(member.head.address());
    }

    // The block must have at least one statement, since the pointer is dereferenced without a
    // test. Tests use this to change a statement between its construction and generate().
    static Gex_Statement& firstStatement(Gex_StmtBlock& block) {
        return *objectOf<Gex_Statement>(block.stmtTree->statements.first);
    }

    // Numbers the blocks, runs phase 1 over them and generates them in order, `nesting`
    // columns further right than the outermost level; the lines of the part.
    Lines generate(Gex_Appl& application, const std::vector<Gex_StmtBlock*>& blocks, unsigned nesting = 0) {
        // The steps run as separate loops so that all blocks are analysed before any code is
        // written. Phase 1 may mark the application as using QYZFLO, and a mark from the last
        // block has to be known when the first one writes its calls.
        for (Gex_StmtBlock* block : blocks) block->fixLineNumbers();
        for (Gex_StmtBlock* block : blocks) block->analyzeStmtsPhase1(application);
        open("PAY01");
        if (nesting != 0) gen.pushRelativeIndent(nesting);
        // The cast gives null for a statement group, so its statements are generated without a
        // process. PERFORM and the branches can work that way, but a process option statement
        // cannot and ends the run.
        for (Gex_StmtBlock* block : blocks)
            block->stmtTree->generate(application, dynamic_cast<Gex_Process*>(block), block);
        if (nesting != 0) gen.popIndent();
        return lines();
    }

    // The nodes are laid out in the same image as the members, which is why the address of a list
    // can be stored directly in a member's statements field. The base class is constructed first,
    // so builder() is ready here.
    StatementNodes nodes_{builder().image};
    ApplicationInWriting application_;
};
}  // namespace

TEST_F(FlowStatements, TracebackCallsNumberTheirReturnLabelsOnAcrossTheProgram) {
    start();
    Gex_Appl& application = appl({Gex_Appl::appType_Main, true, true});
    // The returned reference is not needed: PERFORM finds its target by name, so it is enough that
    // the process exists before phase 1 runs.
    process("P1", OptEXECUTE);
    Gex_StmtGrp& first = group("GRP1", nodes_.list({perform("P1", 1), perform("P1", 2)}));
    // A branch to a process is written as a call, just like PERFORM, and therefore takes a return
    // number from the same sequence.
    Gex_StmtGrp& second = group("GRP2", nodes_.list({branch("P1", 1)}));
    // Statement groups: no unwind test with traceback, though the application uses QYZFLO.
    EXPECT_EQ(generate(application, {&first, &second}),
              tracebackCall(1, "P1") + tracebackCall(2, "P1") + tracebackCall(3, "P1"));
    // The counter belongs to the application and not to the block: GRP1 takes 1 and 2, GRP2 goes
    // on with 3. Starting again in each block would produce the label QYZLABEL-1 twice in one
    // program.
    EXPECT_EQ(application.tracebackEntryCount, 3u);
}

TEST_F(FlowStatements, TheReturnLabelStaysInColumnEightInsideANestedList) {
    start();
    Gex_Appl& application = appl({Gex_Appl::appType_Main, true, false});
    process("P1", OptEXECUTE);
    Gex_StmtGrp& caller = group("GRP1", nodes_.list({perform("P1", 1)}));
    // The three code lines move from column 12 to 16 while the label stays in 8, because COBOL
    // expects paragraph names to begin in area A, columns 8 to 11.
    EXPECT_EQ(generate(application, {&caller}, 4), tracebackCall(1, "P1", 4));
}

TEST_F(FlowStatements, ATracebackCallInAMainProcessUnwindsWhenTheApplicationUsesQYZFLO) {
    for (bool usesFlo : {false, true}) {
        start();
        Gex_Appl& application = appl({Gex_Appl::appType_Main, true, usesFlo});
        process("P1", OptEXECUTE);
        group("GRP2");
        Gex_Process& main = mainProcess("MAINP", nodes_.list({perform("P1", 1), branch("GRP2", 2)}));
        // The unwind test follows the return label, since that is where control arrives after the
        // call. Placed before the label it would stand behind a GO TO and not be reached. The
        // return numbers 1 and 2 are the same with and without the tests.
        Lines wanted = tracebackCall(1, "P1");
        if (usesFlo) wanted = wanted + flowUnwind("MAINP");
        wanted = wanted + tracebackCall(2, "GRP2");
        if (usesFlo) wanted = wanted + flowUnwind("MAINP");
        EXPECT_EQ(generate(application, {&main}), wanted) << "usesQYZFLO " << usesFlo;
        nextRun();
    }
}

TEST_F(FlowStatements, APlainPerformUnwindsInAnyBlockWhenTheApplicationUsesQYZFLO) {
    for (bool usesFlo : {false, true}) {
        start();
        Gex_Appl& application = appl({Gex_Appl::appType_Main, false, usesFlo});
        process("P1", OptEXECUTE);
        Gex_StmtGrp& caller = group("GRP1", nodes_.list({perform("P1", 1)}));
        // PERFORM returns by itself, so there is no label and no return number, and the count
        // stays 0. Here a statement group gets the unwind test too, whereas with traceback a group
        // gets none.
        Lines wanted = {verb("PERFORM P1")};
        if (usesFlo) wanted = wanted + flowUnwind("GRP1");
        EXPECT_EQ(generate(application, {&caller}), wanted) << "usesQYZFLO " << usesFlo;
        EXPECT_EQ(application.tracebackEntryCount, 0u);
        nextRun();
    }
}

TEST_F(FlowStatements, TheProcessOptionPerformsTheIOSectionAndTheFollowingLinesComeFromTheAfterText) {
    // Level 4 is needed here because the point is where the source comments fall in relation to
    // the call.
    start(4);
    Gex_Appl& application = appl();
    Gex_Process& add = process("CUSTADD", OptADD,
                               nodes_.list({nodes_.emptyStatement(1), option(2), nodes_.emptyStatement(3)}),
                               "MOVE A TO B;", "SET X EMPTY;\rCALL Q;");
    // Line 2, the option's own, is not in the text: its comment is the number alone.
    EXPECT_EQ(generate(application, {&add}),
              (Lines{source("000001", "MOVE A TO B;"), "000002* ", verb("PERFORM QYZADD-CUSTADD"),
                     source("000003", "SET X EMPTY;"), source("000004", "CALL Q;")}));
}

TEST_F(FlowStatements, TheProcessOptionUnwindsUnlessItEndsTheProcessesOwnList) {
    // When the option ends the process's own list, a jump to QYZ-P-X would skip no further
    // statement, so the test is left out. At the end of a nested list, statements may still follow
    // the enclosing IF or WHILE, so the test is needed.
    struct Case {
        const char* what;
        ApplFacts facts;
        bool mainProcess;
        bool last;    // the option is the last statement of its list
        bool nested;  // its list is nested in an IF or WHILE
        Lines lines;
    };
    // The expected lines follow one rule: QYZFLO must be in use and the option must not end the
    // process's own list. With traceback the process must be a main process as well. The unwind
    // test then ends with a period, which the plain form does not have.
    const std::vector<Case> cases = {
        {"plain, followed", {0, false, true}, false, false, false, Lines{verb("PERFORM QYZADD-P")} + flowUnwind("P")},
        {"plain, last of the process's list", {0, false, true}, false, true, false, {verb("PERFORM QYZADD-P")}},
        {"plain, last of a nested list", {0, false, true}, false, true, true,
         Lines{verb("PERFORM QYZADD-P")} + flowUnwind("P")},
        {"plain, QYZFLO not used", {0, false, false}, false, false, false, {verb("PERFORM QYZADD-P")}},
        {"traceback, main process, followed", {0, true, true}, true, false, false,
         tracebackCall(1, "QYZADD-P") + flowUnwind("P", "END-IF.")},
        {"traceback, main process, last of the process's list", {0, true, true}, true, true, false,
         tracebackCall(1, "QYZADD-P")},
        {"traceback, main process, last of a nested list", {0, true, true}, true, true, true,
         tracebackCall(1, "QYZADD-P") + flowUnwind("P", "END-IF.")},
        {"traceback, not a main process", {0, true, true}, false, false, false, tracebackCall(1, "QYZADD-P")},
        {"traceback, QYZFLO not used", {0, true, false}, true, false, false, tracebackCall(1, "QYZADD-P")},
    };
    for (const Case& c : cases) {
        start();
        Gex_Appl& application = appl(c.facts);
        // The empty statement adds no code at comment level 3, but it counts as a following
        // statement, so the two lists differ in nothing but whether the option comes last.
        const std::uint32_t list =
            c.last ? nodes_.list({option(1)}) : nodes_.list({option(1), nodes_.emptyStatement(2)});
        Gex_Process& p = process("P", OptADD, list);
        p.isMainProcess = c.mainProcess;
        // No IF or WHILE is built for this: clearing the flag on the statement is enough to make
        // it count as part of a nested list.
        if (c.nested) firstStatement(p).topLevel = false;
        EXPECT_EQ(generate(application, {&p}), c.lines) << c.what;
        nextRun();
    }
}

TEST_F(FlowStatements, SomeOptionsWriteNoCallButTheTablesAreStillAddressed) {
    // CLOSE depends on both the kind of file and its PCB number. A queue with number 0 writes no
    // call, with one segment or several. A queue with number 1 does, and so does the indexed file,
    // although its number is 0. A record without a file is performed as well.
    enum class Object { none, queueOnIoPcb, multiQueueOnIoPcb, queueOnAlternatePcb, indexedFile, recordOnly };
    struct Case {
        const char* what;
        Enum_ProcOption procOption;
        Object object;
        bool sql;
        Lines call;
    };
    const Case cases[] = {
        {"EXECUTE", OptEXECUTE, Object::none, false, {}},
        {"CLOSE of a message queue on the I/O PCB", OptCLOSE, Object::queueOnIoPcb, false, {}},
        {"CLOSE of a multi-segment queue on the I/O PCB", OptCLOSE, Object::multiQueueOnIoPcb, false, {}},
        {"CLOSE of a message queue on an alternate PCB", OptCLOSE, Object::queueOnAlternatePcb, false,
         {verb("PERFORM QYZCLOS-P")}},
        {"CLOSE of an indexed file", OptCLOSE, Object::indexedFile, false, {verb("PERFORM QYZCLOS-P")}},
        {"CLOSE of a record without a file", OptCLOSE, Object::recordOnly, false, {verb("PERFORM QYZCLOS-P")}},
        {"SQLEXEC without statement text", OptSQLEXEC, Object::none, true, {}},
        // Nothing to execute either: the process has no I/O option section to perform.
        {"SQLEXEC without an SQL statement", OptSQLEXEC, Object::none, false, {}},
        {"INQUIRY", OptINQUIRY, Object::recordOnly, false, {verb("PERFORM QYZINQU-P")}},
    };
    for (const Case& c : cases) {
        start();
        Gex_Appl& application = appl();
        Gex_Process& p = process("P", c.procOption, nodes_.list({option(1)}), "", "", c.sql);
        // The record is attached just for the cases that name an object. In recordOnly the switch
        // reaches its default branch and the record keeps no file.
        if (c.object != Object::none) {
            Gex_Record& object = record("CUST");
            switch (c.object) {
            case Object::queueOnIoPcb: object.file = &file(FileSingleSegQueue, 0); break;
            case Object::multiQueueOnIoPcb: object.file = &file(FileMultiSegQueue, 0); break;
            case Object::queueOnAlternatePcb: object.file = &file(FileSingleSegQueue, 1); break;
            case Object::indexedFile: object.file = &file(FileKIDX, 0); break;
            default: break;
            }
            p.record = &object;
        }
        auto* messages = new Gex_Table(AString("ERRMSGS"));  // the run's tables go with the run
        messages->tableType = TableMESSAGE;
        messages->tableNumber = 12;
        // The table is tied to the option statement by hand and has to be there before generate(),
        // which writes the addressing ahead of the call.
        firstStatement(p).addTableUsed(messages);
        const Lines addressing = {verb("MOVE 12 TO QYZTBL-INDEX"), verb("PERFORM QYZTBL-GET-ADDRESS")};
        // The addressing is expected in all the cases, also where the call is empty. Returning
        // early for an option without a call would lose these two lines.
        EXPECT_EQ(generate(application, {&p}), addressing + c.call) << c.what;
        nextRun();
    }
}

TEST_F(FlowStatements, EachBranchTargetWritesItsJump) {
    // The kind of block matters as much as the target: the same branch leaves through the block's
    // exit, unwinds the traceback stack or becomes a plain GO TO, depending on where it stands.
    enum class In { group, mainProcess, mainFlow };
    struct Case {
        const char* what;
        ApplFacts facts;
        In in;
        const char* target;
        Lines lines;
    };
    // The flag is set before the jump, because the callers look at it in their unwind tests once
    // control is back with them.
    const Lines setFlo = {verb("SET QYZFLO-YES TO TRUE")};
    // Entries are stored from 1 upward, so setting the pointer to 1 goes back to the outermost
    // call and passes over all those made since. The jump to QYZTRACEBACK then replaces the normal
    // exit of the section.
    const Lines unwindByTraceback = {verb("SET QYZFLO-YES TO TRUE"), verb("MOVE 1 TO QYZTRACEBACK-PTR"),
                                     verb("GO TO QYZTRACEBACK")};
    // In a main process the stack may be empty: pointer 0 means that no call is open, and the
    // section is left by its own exit instead of through the stack. A branch from the main-process
    // flow is a bare GO TO, without return label or unwind test, even with both facts set.
    const std::vector<Case> cases = {
        {"QYZCLOS in a main program", {Gex_Appl::appType_Main}, In::group, "QYZCLOS",
         {verb("SET QYZRTS-QYZCLOS TO TRUE"), verb("GO TO QYZTERMINATE")}},
        {"QYZCLOS in a main batch program", {Gex_Appl::appType_MainBatch}, In::group, "QYZCLOS",
         {verb("SET QYZRTS-QYZCLOS TO TRUE"), verb("GO TO QYZTERMINATE")}},
        {"QYZCLOS in a called program", {Gex_Appl::appType_Called}, In::group, "QYZCLOS", {verb("GO TO QYZTERMINATE")}},
        {"QYZCLOS in a called batch program", {Gex_Appl::appType_CalledBatch}, In::group, "QYZCLOS",
         {verb("GO TO QYZTERMINATE")}},
        {"QYZRTN", {}, In::group, "QYZRTN", {verb("GO TO QYZ-GRP1-X")}},
        {"QYZRTN in a main process", {0, true}, In::mainProcess, "QYZRTN", {verb("GO TO QYZ-MAINP-X")}},
        {"QYZFLO", {}, In::group, "QYZFLO", setFlo + Lines{verb("GO TO QYZ-GRP1-X")}},
        {"QYZFLO with traceback in a main process", {0, true}, In::mainProcess, "QYZFLO",
         Lines{verb("IF QYZTRACEBACK-PTR = 0"), at(14, "GO TO QYZ-MAINP-X"), verb("END-IF")} + unwindByTraceback},
        {"QYZFLO with traceback in a statement group", {0, true}, In::group, "QYZFLO", unwindByTraceback},
        {"a process from the main-process flow", {0, true, true}, In::mainFlow, "P1", {verb("GO TO P1")}},
        {"a process, plain", {}, In::group, "P1", {verb("PERFORM P1")}},
        {"a process, plain, QYZFLO used", {0, false, true}, In::group, "P1",
         Lines{verb("PERFORM P1")} + flowUnwind("GRP1")},
        {"a statement group with traceback from a main process", {0, true, true}, In::mainProcess, "GRP2",
         tracebackCall(1, "GRP2") + flowUnwind("MAINP")},
        {"a statement group with traceback from a statement group", {0, true, true}, In::group, "GRP2",
         tracebackCall(1, "GRP2")},
    };
    for (const Case& c : cases) {
        start();
        Gex_Appl& application = appl(c.facts);
        // Both possible targets are made in each pass, whether or not the case branches to them,
        // so no case can fail because a name is not there.
        process("P1", OptEXECUTE);
        group("GRP2");
        const std::uint32_t list = nodes_.list({branch(c.target, 1)});
        Gex_StmtBlock* block = nullptr;
        // The names differ by kind because they show in the expected code: QYZ-GRP1-X and
        // QYZ-MAINP-X are the exits of the block that holds the branch, not of its target.
        switch (c.in) {
        case In::group: block = &group("GRP1", list); break;
        case In::mainProcess: block = &mainProcess("MAINP", list); break;
        case In::mainFlow: block = &mainFlow("FLOW1", list); break;
        }
        EXPECT_EQ(generate(application, {block}), c.lines) << c.what;
        nextRun();
    }
}

TEST_F(FlowStatements, OnlyABranchToQYZFLOMarksTheApplication) {
    for (const char* target : {"QYZRTN", "P1", "QYZFLO"}) {
        start();
        Gex_Appl& application = appl();
        process("P1", OptEXECUTE);
        Gex_StmtGrp& caller = group("GRP1", nodes_.list({branch(target, 1)}));
        // The mark has to come from the analysis, so no code is generated here. The application
        // starts with usesQYZFLO off, and a branch to QYZRTN or to a process must leave it off.
        caller.analyzeStmtsPhase1(application);
        EXPECT_EQ(application.usesQYZFLO, std::string(target) == "QYZFLO") << target;
        nextRun();
    }
}

TEST_F(FlowStatements, ANameThatIsNotThereEndsTheRun) {
    struct Case {
        const char* what;
        bool isPerform;
        const char* name;
        const char* unit;
        std::string text;
    };
    // GRP2 exists, and a branch would find it, but PERFORM accepts processes alone. QYZTST is
    // likewise a known word that names no place. So it is the kind of the name that counts, not
    // merely its existence.
    const Case cases[] = {
        {"PERFORM of no process", true, "NOPROC", "ZQNPSPER", "Could not find process:NOPROC"},
        {"PERFORM of a statement group", true, "GRP2", "ZQNPSPER", "Could not find process:GRP2"},
        {"branch to nothing", false, "NOWHERE", "ZQNPSUBS",
         "Could not find entry point NOWHERE for unconditional branch"},
        {"branch to a special word that is no place", false, "QYZTST", "ZQNPSUBS",
         "Could not find entry point QYZTST for unconditional branch"},
    };
    for (const Case& c : cases) {
        start();
        Gex_Appl& application = appl();
        group("GRP2");
        const std::uint32_t statement = c.isPerform ? perform(c.name, 1) : branch(c.name, 1);
        Gex_StmtGrp& caller = group("GRP1", nodes_.list({statement}));
        // The lookup fails in phase 1, before a part is opened, so there is nothing to close here,
        // unlike in the last test of these statements.
        EXPECT_THROW(caller.analyzeStmtsPhase1(application), CndSevereError) << c.what;
        // The message number, the reporting unit and the text are looked for separately, so the
        // layout of the message around them can change without breaking the test.
        const std::string message = messages().raw();
        EXPECT_NE(message.find("ZQN0062S"), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find(c.unit), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find(c.text), std::string::npos) << c.what << ": " << message;
        nextRun();
    }
}

TEST_F(FlowStatements, TheEmptyStatementWritesOnlyItsSourceComment) {
    for (unsigned commentLevel : {3u, 4u}) {
        start(commentLevel);
        Gex_Appl& application = appl();
        Gex_StmtGrp& block =
            group("GRP1", nodes_.list({nodes_.emptyStatement(1), branch("QYZRTN", 2)}), "  ;\rEZERTN;");
        Lines wanted;
        if (commentLevel == 4) wanted = {source("000001", "  ;"), source("000002", "EZERTN;")};
        wanted.push_back(verb("GO TO QYZ-GRP1-X"));
        EXPECT_EQ(generate(application, {&block}), wanted) << "comment level " << commentLevel;
        nextRun();
    }
}

TEST_F(FlowStatements, CallsAndBranchesNeedTheLabelFormTheProcessOptionOnlyWithTraceback) {
    for (bool traceback : {false, true}) {
        start();
        Gex_Appl& application = appl({Gex_Appl::appType_Main, traceback});
        // PERFORM and the branch ask for labels even without traceback. The option asks for them
        // just when its call is written with a return label, and the empty statement does not ask
        // at all.
        Gex_Process& p = process("P", OptADD,
                                 nodes_.list({perform("P", 1), branch("QYZRTN", 2), nodes_.emptyStatement(3), option(4)}));
        p.analyzeStmtsPhase1(application);
        std::vector<bool> labels;
        for (const Gex_Statement* statement : objects<Gex_Statement>(p.stmtTree->statements))
            labels.push_back(statement->requiresLabels());
        EXPECT_EQ(labels, (std::vector<bool>{true, true, false, traceback})) << "traceback " << traceback;
        nextRun();
    }
}

TEST_F(FlowStatements, EachStatementTagsItsLinesWithItsOwnUnit) {
    start(3, true);
    Gex_Appl& application = appl({Gex_Appl::appType_Main, true, false});
    Gex_Process& p = process("P", OptADD, nodes_.list({perform("P", 1), branch("QYZRTN", 2), option(3)}));
    // The lines returned here are not used: the part is read again below with its tags kept.
    generate(application, {&p});
    std::vector<std::string> units;
    // The unit is taken from columns 73 to 77. A shorter line gives an empty string, so a missing
    // tag shows up as a difference in the list instead of shifting the entries after it.
    for (const std::string& line : writtenLines(LineTags::Kept))
        units.push_back(line.size() >= 77 ? line.substr(72, 5) : "");
    // The traceback call: four lines each for PERFORM and the option, one line for the branch.
    EXPECT_EQ(units, (std::vector<std::string>{"PGPER", "PGPER", "PGPER", "PGPER", "PGUBS", "PGPOS", "PGPOS",
                                               "PGPOS", "PGPOS"}));
}

TEST_F(FlowStatements, AProcessOptionStatementOutsideAProcessEndsTheRun) {
    start();
    Gex_Appl& application = appl();
    Gex_StmtGrp& holder = group("GRP1", nodes_.list({option(1)}));
    EXPECT_THROW(generate(application, {&holder}), CndSevereError);
    // The exception leaves generate() before its normal end, so the part is closed here before the
    // messages are read.
    close();
    const std::string message = messages().raw();
    EXPECT_NE(message.find("ZQN0062S"), std::string::npos) << message;
    EXPECT_NE(message.find("ZQNPSPOS"), std::string::npos) << message;
    // The message must also name the block, since that is what leads to the misplaced statement.
    EXPECT_NE(message.find("GRP1"), std::string::npos) << message;
}
