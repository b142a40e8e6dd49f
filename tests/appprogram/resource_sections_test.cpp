// The resource and termination sections: which sections a program gets by target and kind, and
// their lines for files, cursors, static calls, called programs, tables and print maps.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/application.h"
#include "model/files.h"
#include "model/records.h"
#include "tests/appfiles/file_definitions.h"
#include "tests/appprogram/appl_writer_run.h"
#include "tests/appprogram/program_sections.h"
#include "tests/support/code_columns.h"

using namespace program_sections;

namespace {
// A program PAYROLL of a kind on a target, with further Control fields and members, and the
// analysis facts set before the writer runs.
struct Program {
    // The members are filled by position in the case tables below, as in {"QDBVS", "MAIN", "", "",
    // "", facts}, so their order must stay: five strings, then the callback. An empty Program{} is
    // a main batch program on HXABATCH.
    std::string target = "HXABATCH";
    std::string appType = "MAINBATCH";
    // A fragment of JSON that continues an object already begun, which is why the texts given here
    // open with a comma, as in the one for traceStmt. Fragments can be joined with +.
    std::string control = std::string();
    std::string application = std::string();
    std::string members = std::string();
    // The callback looks files and records up by name through use and withCursors, so it can only
    // work once the members of the run have been loaded.
    std::function<void(Gex_Appl&)> facts = nullptr;
    // All members in place of the application's: for a PSB of the test's own.
    std::string allMembers = std::string();
};

// Google Test builds a new fixture for each TEST_F, so one test's run is not carried into the
// next. Inside a test, however, the loops over cases call written repeatedly on the same run_.
class ResourceSections : public ::testing::Test {
protected:
    // Runs genResourceSections alone and returns what it wrote. The result therefore holds no
    // other part of the program, and a test may compare it as a whole to prove that no further
    // section appeared.
    Lines written(const Program& p) {
        ApplicationSetup setup;
        setup.target = p.target;
        setup.appType = p.appType;
        setup.control = p.control;
        setup.application = p.application;
        // The names cross over here: members of a Program are additions and go to moreMembers,
        // while allMembers goes to members and takes the place of the application's own.
        setup.moreMembers = p.members;
        setup.members = p.allMembers;
        setup.facts = p.facts;
        return writtenFor(run_, setup, [](Task_GenAppl& task) { task.genResourceSections(); });
    }

    // Shared by the successive calls of written within one test, such as the two in the cursor
    // test.
    ApplWriterRun run_;
};

// Marks files of the run as used by the application.
void use(std::initializer_list<const char*> names) {
    // ASSERT_NE needs a function that returns void, and a failure leaves this helper only: the
    // calling test goes on, with the remaining names unmarked.
    for (const char* name : names) {
        Gex_File* file = Gex_File::find(name);
        ASSERT_NE(file, nullptr) << name;
        file->isUsed = true;
    }
}

// Registers a cursor with each of the SQL row records.
void withCursors(std::initializer_list<const char*> records) {
    for (const char* name : records) {
        // A name may be given twice, which registers two cursors on one record. The cursor test
        // does so with ORDROW to show that the generated lines still name the record once.
        Gex_Record* record = Gex_Record::find(name);
        ASSERT_NE(record, nullptr) << name;
        record->addSqlCursor(nullptr);
    }
}

// Yields a member with one item, COL1. The leading comma lets several rows be joined, as in
// sqlRow("CUSTROW") + sqlRow("ORDROW"), and appended to the members that are already there.
std::string sqlRow(const std::string& name) {
    return R"(, {"record": {"name": ")" + name + R"(", "recordType": "SQLROW", "items": [)" +
           file_definitions::item("COL1", 4) + "]}}";
}

// The section names serve both as the expected lists, which are compared in the order of writing,
// and as keys for sectionOf and exitOf.
const std::string kSchedule = "QYZRESRC-SCHEDULE";
const std::string kCleanup = "QYZRESRC-CLEANUP";
const std::string kCloseCursors = "QYZRESRC-CLOSE-CURSORS";
const std::string kTableCleanup = "QYZRESRC-TABLE-CLEANUP";
const std::string kPrintMapCleanup = "QYZPRINT-MAP-CLEANUP";
const std::string kRtsTerminate = "QYZTXMR-RTS-TERMINATE";
const std::string kStatementTrace = "QYZAPP-STATEMENT-TRACE";

// The period after CONTINUE ends the last COBOL sentence of the section, so the statements before
// it can stop at a bare END-IF. Sections whose last statement carries its own period use exitOf
// directly.
Lines closing(const std::string& section) { return Lines{verb("CONTINUE.")} + exitOf(section); }

// The request of the run-time services, `shift` columns right of its place.
Lines servicesCall(unsigned shift = 0, const std::string& program = "UXRRSVCS") {
    // With an eight-letter program name the second argument stands right under the first: CALL,
    // the quoted name and USING take 22 columns, and 12 + 22 = 34. The shift moves both lines
    // together when the call is nested in IFs, two columns for each level.
    return {at(12 + shift, "CALL \"" + program + "\" USING QYZRTS-CONTROL-BLOCK"), at(34 + shift, "QYZRTS-REQUEST-BLOCK")};
}

// The opening lines of the schedule off the midrange target, and with its frame.
Lines scheduleBody() {
    // A program without a caller performs the whole clean-up here and jumps to the exit. Whatever
    // a test appends after these lines therefore runs only in a program that was called by
    // another.
    return {at(8, "QYZRESRC-SCHEDULE SECTION."), verb("MOVE \"QYZRESRC-SCHED\" TO QYZRTS-PRC-NAME"),
            verb("IF QYZAPP-CALLER-PROFILE IS EQUAL TO NULL"), clause("PERFORM QYZRESRC-CLEANUP"),
            clause("GO TO QYZRESRC-SCHEDULE-X"), verb("END-IF")};
}
// The version with the frame is for comparing the whole output. Sections cut out with sectionOf
// start at their SECTION line and are compared with scheduleBody instead.
Lines scheduleHead() { return frame("Schedule the resources of the called program") + scheduleBody(); }

// The opening lines of the clean-up, and with its frame.
Lines cleanupBody() {
    // These three lines also open the clean-up on the midrange target, but there a called program
    // follows them with a test that leaves the section if it has a caller.
    return {at(8, "QYZRESRC-CLEANUP SECTION."), verb("SET QYZCTL-IN-QYZTERMINATE TO TRUE"),
            verb("MOVE \"QYZRESRC-CLEAN\" TO QYZRTS-PRC-NAME")};
}
// Used where the output is compared from its first line, since the frame stands before the SECTION
// line and is not part of what sectionOf gives.
Lines cleanupHead() { return frame("Clean up the resources") + cleanupBody(); }

// f names the file's open flag and its close paragraph, k the extended control block that holds
// the count. They are the same for ordinary files and differ for LSQF files, as with LOGA and
// 2LSQF. A count of 3 becomes 2; a count of 1 is not lowered here, but the SOFT close is performed
// instead.
Lines useCount(const std::string& f, const std::string& k) {
    return {verb("IF QYZFILE-" + f + "-OPEN"),
            clause("IF QYZFILEX-" + k + "-USE-COUNT = +1"),
            at(17, "PERFORM QYZCLOSE-" + f + "-SOFT"),
            clause("ELSE"),
            at(17, "COMPUTE QYZFILEX-" + k + "-USE-COUNT ="),
            at(19, "QYZFILEX-" + k + "-USE-COUNT - 1"),
            clause("END-IF"),
            verb("END-IF")};
}

// The open ID must match the one in the extended control block, so a file that is open under
// another ID is left alone by this clean-up.
Lines plainClose(const std::string& f) {
    return {verb("IF QYZFILE-" + f + "-OPEN"), clause("AND QYZFILE-" + f + "-OPEN-ID ="),
            clause("QYZFILEX-" + f + "-OPEN-ID"), clause("PERFORM QYZCLOSE-" + f + "-HARD"), verb("END-IF")};
}

// The QYZOPENXCB paragraph has to be performed between the test for open and the comparison of
// IDs. That is why the comparison is a nested IF here and not an AND as in plainClose. The last
// argument is HARD or SOFT.
Lines dynamicClose(const std::string& f, const std::string& close) {
    return {verb("IF QYZFILE-" + f + "-OPEN"),       clause("PERFORM QYZOPENXCB-" + f),
            clause("IF QYZFILE-" + f + "-OPEN-ID ="), at(16, "QYZFILEX-" + f + "-OPEN-ID"),
            at(16, "PERFORM QYZCLOSE-" + f + "-" + close), clause("END-IF"),
            verb("END-IF")};
}

// The same test as plainClose, but the ID on the right comes from the block of the PCB, k, and not
// from one named after the file. The line breaks before the equal sign, so the two helpers can't
// be merged without changing the expected text.
Lines lsqfClose(const std::string& f, const std::string& k) {
    return {verb("IF QYZFILE-" + f + "-OPEN"), clause("AND QYZFILE-" + f + "-OPEN-ID"),
            clause("= QYZFILEX-" + k + "-OPEN-ID"), clause("PERFORM QYZCLOSE-" + f + "-HARD"), verb("END-IF")};
}

// Precedes the ending of the programs in the resource control table, so that the request is set to
// terminate before they are called. A program that has static calls alone doesn't get these lines.
const Lines kTerminateCalls = {verb("IF NOT QYZRTS-TERMINATE"), clause("SET QYZRTS-TERMINATE TO TRUE"), verb("END-IF")};

// The close of the static calls around the WHEN groups of the call links.
Lines staticCalls(const Lines& groups) {
    // The first CONTINUE ends the sentence before the label. The chain starts at the main pointer
    // for index 0 and otherwise at the pointer of the current table entry, then is followed until
    // NULL. Blocks that are not open are passed over, and WHEN OTHER passes over those whose name
    // has no link. With no groups the EVALUATE keeps just its WHEN OTHER.
    return Lines{verb("CONTINUE."),
                 at(8, "QYZLABEL-CLOSE-STATIC-START."),
                 verb("IF QYZAPP-CURRENT-RSCT-IDX = 0"),
                 clause("SET QYZWRK-NEXT-SCB-PTR TO QYZRTS-MAIN-STATIC-PTR"),
                 verb("ELSE"),
                 clause("SET ADDRESS OF QYZRSC-CONTROL-TABLE TO QYZRTS-RSCT-PTR"),
                 clause("SET QYZWRK-NEXT-SCB-PTR"),
                 at(15, "TO QYZRSC-FIRST-SCB-PTR(QYZAPP-CURRENT-RSCT-IDX)"),
                 verb("END-IF"),
                 verb("PERFORM UNTIL QYZWRK-NEXT-SCB-PTR = NULL"),
                 clause("SET ADDRESS OF QYZSCB-CONTROL-BLOCK TO QYZWRK-NEXT-SCB-PTR"),
                 clause("IF QYZSCB-OPEN"),
                 at(16, "EVALUATE QYZSCB-APPL-ID")} +
           groups +
           Lines{at(18, "WHEN OTHER"), at(20, "CONTINUE"), at(16, "END-EVALUATE"), clause("END-IF"),
                 clause("SET QYZWRK-NEXT-SCB-PTR TO QYZSCB-NEXT-SCB-PTR"), verb("END-PERFORM."),
                 at(8, "QYZLABEL-CLOSE-STATIC-END.")};
}

// The literal is passed with its COBOL quotes, because it is used unchanged in both the WHEN and
// the CALL.
Lines staticGroup(const std::string& literal, bool monitor) {
    // On the monitor's targets the call passes the two interface blocks; elsewhere it has no
    // arguments. Both literals in the tests are six characters long with their quotes, so column
    // 55 is established here for that length.
    Lines call = monitor ? Lines{at(20, "CALL " + literal + " USING KQFEIBLK"), at(55, "KQFCOMMAREA")}
                         : Lines{at(20, "CALL " + literal)};
    // The order matters: the block is marked as closing before the program is called and as closed
    // only after the call has returned.
    return Lines{at(18, "WHEN " + literal), at(20, "SET QYZSCB-CLOSE-PROCESS TO TRUE")} + call +
           Lines{at(20, "SET QYZSCB-CLOSED TO TRUE")};
}

// The close of the programs of the resource control table around the call of an open entry,
// `shift` columns right of its place.
Lines calledPrograms(const Lines& call, unsigned shift) {
    // The parameter form and the link type of the entry are copied to the control block first,
    // since the call lines passed in decide by those fields which kind of call to make.
    Lines lines = {verb("IF QYZRTS-RSCT-PTR NOT = NULL"),
                   clause("SET ADDRESS OF QYZRSC-CONTROL-TABLE TO QYZRTS-RSCT-PTR"),
                   clause("PERFORM VARYING QYZCTL-INDEX FROM 1 BY 1"),
                   at(22, "UNTIL QYZCTL-INDEX > QYZRSC-CNT"),
                   at(16, "IF QYZRSC-OPEN(QYZCTL-INDEX)"),
                   at(18, "MOVE QYZRSC-CALL-PARM-FORM(QYZCTL-INDEX)"),
                   at(20, "TO QYZRTS-CALL-PARM-FORM"),
                   at(18, "MOVE QYZRSC-CALL-LINK-TYPE(QYZCTL-INDEX)"),
                   at(20, "TO QYZRTS-CALL-LINK-TYPE")};
    // The count is set to zero after the loop because the loop's UNTIL reads it. Afterwards the
    // table counts as empty, and a second pass would find no program to end.
    lines = lines + call + Lines{at(16, "END-IF"), clause("END-PERFORM"), clause("MOVE ZERO TO QYZRSC-CNT"), verb("END-IF")};
    // The shift is put in front of the finished lines, which keeps their relative columns. Callers
    // pass 2 when the block is nested in the test for a program without a caller, and 0 when it
    // stands alone.
    for (std::string& line : lines) line = std::string(shift, ' ') + line;
    return lines;
}

Lines batchCall(const Lines& pcbLines = {}) {
    // The PCB lines belong to the mapping-services branch alone and come before its request
    // fields. The ELSE branch calls the program without arguments. With the default empty list no
    // PCB is named.
    return Lines{at(18, "IF QYZRTS-CALL-MSP")} + pcbLines +
           Lines{at(20, "SET QYZMSR-TERMINATE TO TRUE"), at(20, "SET QYZMSR-RTS-CB-PTR TO QYZAPP-RTS-PTR"),
                 at(20, "CALL QYZRSC-APPL-ID(QYZCTL-INDEX)"), at(22, "USING QYZMSR-REQUEST-BLOCK"), at(18, "ELSE"),
                 at(20, "CALL QYZRSC-APPL-ID(QYZCTL-INDEX)"), at(18, "END-IF")};
}

// Three ways to end a program: a dynamic call to mapping services with their request block, a
// dynamic call to another program with the interface blocks, and a LINK for the rest. Unlike
// batchCall, the pointer is taken from the address of the control block.
const Lines kMonitorCall = {at(18, "IF QYZRTS-DYNAMIC-CALL"),
                            at(20, "IF QYZRTS-CALL-MSP"),
                            at(22, "SET QYZMSR-TERMINATE TO TRUE"),
                            at(22, "SET QYZMSR-RTS-CB-PTR"),
                            at(24, "TO ADDRESS OF QYZRTS-CONTROL-BLOCK"),
                            at(22, "CALL QYZRSC-APPL-ID(QYZCTL-INDEX)"),
                            at(24, "USING QYZMSR-REQUEST-BLOCK"),
                            at(20, "ELSE"),
                            at(22, "CALL QYZRSC-APPL-ID(QYZCTL-INDEX)"),
                            at(24, "USING KQFEIBLK KQFCOMMAREA"),
                            at(20, "END-IF"),
                            at(18, "ELSE"),
                            at(20, "EXEC TXMR LINK"),
                            at(22, "PROGRAM(QYZRSC-APPL-ID(QYZCTL-INDEX))"),
                            at(20, "END-EXEC"),
                            at(18, "END-IF")};

// The entries form a chain here, so the loop ends on a NULL address and needs neither a count nor
// a separate test of the first pointer. Each open entry is cancelled, but only those of the
// mapping-services form are called first. The step to the next entry comes last, because it reads
// the pointer out of the current one.
const Lines kMidrangeCalledPrograms = {clause("SET ADDRESS OF QYZRSC-CONTROL-TABLE TO QYZRTS-RSCT-PTR"),
                                       clause("PERFORM UNTIL ADDRESS OF QYZRSC-CONTROL-TABLE = NULL"),
                                       at(16, "IF QYZRSC-OPEN"),
                                       at(18, "IF QYZRSC-CALL-MSP"),
                                       at(20, "CALL QYZRSC-APPL-NAME USING QYZRTS-CONTROL-BLOCK"),
                                       at(18, "END-IF"),
                                       at(18, "CANCEL QYZRSC-APPL-NAME"),
                                       at(18, "SET QYZRSC-CLOSED TO TRUE"),
                                       at(16, "END-IF"),
                                       clause("SET ADDRESS OF QYZRSC-CONTROL-TABLE"),
                                       at(16, "TO QYZRSC-NEXT-PTR"),
                                       clause("END-PERFORM")};

TEST_F(ResourceSections, APlainBatchProgramGetsOnlyItsCleanup) {
    // An empty Program stands for the defaults, and the comparison covers the whole output, so one
    // extra section or line would fail the test.
    EXPECT_EQ(written({}), cleanupHead() + closing(kCleanup));
}

TEST_F(ResourceSections, EachSectionIsWrittenForItsTargetsAndProgramKinds) {
    // The sections are expected exactly and in order; an empty list states that the program gets
    // none.
    struct Case {
        const char* label;
        Program program;
        std::vector<std::string> sections;
    };
    // The rows come in contrasting groups. A main program on QDBVS has no clean-up until it
    // transfers without parameters. With print maps on HXATXMR the main program gets the print-map
    // clean-up and the called one does not. Cursors on QDBVS bring no section to close them, since
    // it is the clean-up that would perform it, and an SQL row needs a registered cursor to count.
    const Case cases[] = {
        {"main batch on HXABATCH", {}, {kCleanup}},
        {"main on QDBVS", {"QDBVS", "MAIN"}, {}},
        {"main on QDBVS with transfers without parameters",
         {"QDBVS", "MAIN", "", "", "", [](Gex_Appl& a) { a.hasDXFRWithNoParms = true; }},
         {kCleanup}},
        {"called on QDBVS", {"QDBVS", "CALLED"}, {kSchedule, kCleanup}},
        {"main on HXATXMR", {"HXATXMR", "MAIN"}, {kRtsTerminate}},
        {"main on HXATXMR with a spool file",
         {"HXATXMR", "MAIN", "", "", "", [](Gex_Appl& a) { a.hasSpoolFile = true; }},
         {kCleanup, kRtsTerminate}},
        {"main on DKWTXMR with native COBOL files",
         {"DKWTXMR", "MAIN", "", "", "", [](Gex_Appl& a) { a.hasDKWCOBOLFile = true; }},
         {kCleanup, kRtsTerminate}},
        {"main on HXBTXMR calling programs",
         {"HXBTXMR", "MAIN", "", "", "", [](Gex_Appl& a) { a.hasCallAppl = true; }},
         {kCleanup, kPrintMapCleanup, kRtsTerminate}},
        {"main on HXATXMR printing maps",
         {"HXATXMR", "MAIN", "", "", "", [](Gex_Appl& a) { a.hasPrintMapIO = true; }},
         {kPrintMapCleanup, kRtsTerminate}},
        {"called on HXATXMR printing maps",
         {"HXATXMR", "CALLED", "", "", "", [](Gex_Appl& a) { a.hasPrintMapIO = true; }},
         {kSchedule, kCleanup, kRtsTerminate}},
        {"called batch on QDBBMP printing maps",
         {"QDBBMP", "CALLEDBATCH", "", "", "", [](Gex_Appl& a) { a.hasPrintMapIO = true; }},
         {kSchedule, kCleanup, kPrintMapCleanup}},
        {"main batch on RXMDS printing maps",
         {"RXMDS", "MAINBATCH", "", "", "", [](Gex_Appl& a) { a.hasPrintMapIO = true; }},
         {kCleanup}},
        {"tables on JRW",
         {"JRW", "MAINBATCH", "", "", "", [](Gex_Appl& a) { a.hasTableRefs = true; }},
         {kCleanup, kTableCleanup}},
        {"the statement trace on HXABATCH", {"HXABATCH", "MAINBATCH", R"(, "traceStmt": 1)"}, {kCleanup, kStatementTrace}},
        {"cursors on QDBVS without a cleanup",
         {"QDBVS", "MAIN", "", "", sqlRow("CUSTROW"), [](Gex_Appl&) { withCursors({"CUSTROW"}); }},
         {}},
        {"cursors on HXABATCH",
         {"HXABATCH", "MAINBATCH", "", "", sqlRow("CUSTROW"), [](Gex_Appl&) { withCursors({"CUSTROW"}); }},
         {kCleanup, kCloseCursors}},
        {"an SQL row without cursors", {"HXABATCH", "MAINBATCH", "", "", sqlRow("CUSTROW")}, {kCleanup}},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, and the trace adds the label of the case to
    // the message, so one run shows each case that failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(sectionNames(written(c.program)), c.sections);
    }
}

// A called program on QDBBMP with a serial file, a static call and calls of other programs.
TEST_F(ResourceSections, ACalledProgramOnQdbbmpSchedulesAndCleansUp) {
    Program p;
    p.target = "QDBBMP";
    p.appType = "CALLEDBATCH";
    // Linkage 5 marks the static link and 2 another kind: of these two links only SUBPGM gets a
    // WHEN group in the clean-up below.
    p.control = file_definitions::fileList({{"PAYFILE", "BSEQ"}}) +
                R"(, "callLinks": [{"callName": "SUBPGM", "linkage": 5}, {"callName": "DYNPGM", "linkage": 2}])";
    p.facts = [](Gex_Appl& appl) {
        use({"PAYFILE"});
        appl.hasStaticCall = true;
        appl.hasCallAppl = true;
    };
    const Lines lines = written(p);
    // The unschedule request is made only if the program has a table entry and that entry has no
    // static blocks left, that is, its first pointer is NULLS. The call is shifted by 4 because it
    // stands inside two IFs.
    const Lines schedule =
        scheduleHead() + useCount("PAYFILE", "PAYFILE") +
        Lines{verb("IF QYZAPP-CURRENT-RSCT-IDX > ZERO"), clause("SET ADDRESS OF QYZRSC-CONTROL-TABLE TO QYZRTS-RSCT-PTR"),
              clause("IF QYZRSC-FIRST-SCB-PTR(QYZAPP-CURRENT-RSCT-IDX) = NULLS"),
              at(16, "MOVE QYZRTS-UNSCHEDULE TO QYZRTS-SVCS-NUM")} +
        servicesCall(4) + Lines{clause("END-IF"), verb("END-IF")} + closing(kSchedule);
    // Files are closed first, then the request is set to terminate, then the static calls are
    // closed, and the programs of the table come last. Being a called program, it ends those only
    // if it has no caller, hence the test around them and the shift of 2.
    const Lines cleanup = cleanupHead() + plainClose("PAYFILE") + kTerminateCalls +
                          staticCalls(staticGroup("\"SUBPGM\"", false)) +
                          Lines{verb("IF QYZAPP-CALLER-PROFILE = NULL")} + calledPrograms(batchCall(), 2) +
                          Lines{verb("END-IF")} + closing(kCleanup);
    // The print-map clean-up of any QDBBMP program that calls others follows them.
    EXPECT_EQ(sectionNames(lines), (std::vector<std::string>{kSchedule, kCleanup, kPrintMapCleanup}));
    const Lines wanted = schedule + cleanup;
    // This must be an ASSERT: the next line forms an iterator at wanted.size(), which would run
    // past the end if fewer lines had been written.
    ASSERT_GE(lines.size(), wanted.size());
    // Only the first two sections are compared line by line. The print-map clean-up after them is
    // checked here by its name, and its text in the tests of its own.
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<long>(wanted.size())), wanted);
}

// Use counts and closes of the files the program gives back, by target and file kind; queues
// of the monitor's transient data and message queues are never closed here, nor unused files.
TEST_F(ResourceSections, FilesAreCountedAndClosedByTheirKind) {
    struct Case {
        const char* target;
        const char* kind;
        Lines useCounts;
        Lines closes;
    };
    // Among these rows only KIDX on HXATXMR is closed SOFT; the others that are closed use HARD.
    // Use counts and closes go together except on RXMDS, which has the close without the count.
    // The rows with two empty lists expect both sections without any line for the file.
    const Case cases[] = {
        {"HXABATCH", "BSEQ", useCount("PAYFILE", "PAYFILE"), plainClose("PAYFILE")},
        {"HXABATCH", "KIDX-DYNAMIC", useCount("PAYFILE", "PAYFILE"), dynamicClose("PAYFILE", "HARD")},
        {"HXABATCH", "KIDX-RTS", useCount("PAYFILE", "PAYFILE"), dynamicClose("PAYFILE", "HARD")},
        {"HXATXMR", "KIDX", useCount("PAYFILE", "PAYFILE"), dynamicClose("PAYFILE", "SOFT")},
        {"HXATXMR", "TSMAIN", useCount("PAYFILE", "PAYFILE"), dynamicClose("PAYFILE", "HARD")},
        {"HXATXMR", "TDQUEUE", {}, {}},
        {"QDBBMP", "MSGQ-SINGLE", {}, {}},
        {"QDBBMP", "MSGQ-MULTI", {}, {}},
        // The midrange target counts no users and closes a plain file whenever it is open.
        {"RXMDS", "BSEQ", {},
         {verb("IF QYZFILE-PAYFILE-OPEN"), clause("PERFORM QYZCLOSE-PAYFILE-HARD"), verb("END-IF")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + c.kind);
        Program p;
        p.target = c.target;
        p.appType = "CALLED";
        // IDLEFILE has the same kind as PAYFILE but is never marked as used. As whole sections are
        // compared, a line for it in either of them would fail the case.
        p.control = file_definitions::fileList({{"PAYFILE", c.kind}, {"IDLEFILE", c.kind}});
        p.facts = [](Gex_Appl&) { use({"PAYFILE"}); };
        const Lines lines = written(p);
        const Lines schedule = sectionOf(lines, kSchedule);
        const Lines cleanup = sectionOf(lines, kCleanup);
        // The midrange sections have another shape: the schedule does nothing but perform the
        // clean-up, and the clean-up returns at once if the program has a caller. The converted
        // string makes this a comparison of text and not of pointers.
        if (std::string(c.target) == "RXMDS") {
            EXPECT_EQ(schedule, (Lines{at(8, "QYZRESRC-SCHEDULE SECTION."), verb("MOVE \"QYZRESRC-SCHED\" TO QYZRTS-PRC-NAME"),
                                       verb("PERFORM QYZRESRC-CLEANUP")} +
                                 closing(kSchedule)));
            EXPECT_EQ(cleanup, (Lines{at(8, "QYZRESRC-CLEANUP SECTION."), verb("SET QYZCTL-IN-QYZTERMINATE TO TRUE"),
                                      verb("MOVE \"QYZRESRC-CLEAN\" TO QYZRTS-PRC-NAME"),
                                      verb("IF NOT QYZAPP-CALLER-PROFILE = NULL"), clause("GO TO QYZRESRC-CLEANUP-X"),
                                      verb("END-IF")} +
                                c.closes + closing(kCleanup)));
            // Skips the general comparisons below, whose opening lines don't fit this target.
            continue;
        }
        EXPECT_EQ(schedule, scheduleBody() + c.useCounts + closing(kSchedule));
        EXPECT_EQ(cleanup, cleanupBody() + c.closes + closing(kCleanup));
    }
}

// Two LSQF files on one PCB share the extended control block of that PCB; each gets its lines.
// PCB number 0 is the I/O PCB.
TEST_F(ResourceSections, LsqfFilesShareTheBlockOfTheirPcb) {
    Program p;
    p.appType = "CALLEDBATCH";
    // The name of the shared block is the PCB number followed by LSQF, so 2 gives 2LSQF for both
    // LOGA and LOGB, and 0 gives 0LSQF for LOGC.
    p.control = file_definitions::fileList({{"LOGA", "LSQF", R"(, "pcbNumber": 2)"},
                                            {"LOGB", "LSQF", R"(, "pcbNumber": 2)"},
                                            {"LOGC", "LSQF", R"(, "pcbNumber": 0)"}});
    p.application = R"(, "psbName": "LOGPSB")";
    // The PSB has two entries, so PCB 2 is the second of them, its LSQF entry, counting from 1.
    p.members = R"(, {"psb": {"name": "LOGPSB", "entries": [{"pcbType": "TP"}, {"pcbType": "LSQF"}]}})";
    p.facts = [](Gex_Appl&) { use({"LOGA", "LOGB", "LOGC"}); };
    const Lines lines = written(p);
    // Both files work on one counter. If it stands at 2 and both are open, LOGA's lines lower it
    // to 1, and LOGB's lines then find 1 and perform the SOFT close of LOGB.
    EXPECT_EQ(sectionOf(lines, kSchedule), scheduleBody() + useCount("LOGA", "2LSQF") + useCount("LOGB", "2LSQF") +
                                               useCount("LOGC", "0LSQF") + closing(kSchedule));
    EXPECT_EQ(sectionOf(lines, kCleanup), cleanupBody() + lsqfClose("LOGA", "2LSQF") + lsqfClose("LOGB", "2LSQF") +
                                              lsqfClose("LOGC", "0LSQF") + closing(kCleanup));
}

// The unschedule request waits for every cursor record's cursor to be closed; the clean-up
// closes the open ones through their records' close sections.
TEST_F(ResourceSections, CursorsGuardTheUnscheduleAndAreClosedInTheCleanup) {
    Program p;
    p.appType = "CALLEDBATCH";
    // IDLEROW is an SQL row without a cursor. It must not turn up in the cursor test or in the
    // section that closes the cursors.
    p.members = sqlRow("CUSTROW") + sqlRow("ORDROW") + sqlRow("IDLEROW");
    p.facts = [](Gex_Appl& appl) {
        // ORDROW is registered twice on purpose: the expected lines test and close it once, by
        // record and not by cursor.
        withCursors({"CUSTROW", "ORDROW", "ORDROW"});
        appl.hasStaticCall = true;
    };
    const Lines lines = written(p);
    // The cursor test encloses the test of the table entry, so the services call now stands inside
    // three IFs and is shifted by 6, where the program without cursors had 4.
    const Lines unschedule =
        Lines{verb("IF QYZCRS-CUSTROW-CLOS"), at(15, "AND QYZCRS-ORDROW-CLOS"), clause("IF QYZAPP-CURRENT-RSCT-IDX > ZERO"),
              at(16, "SET ADDRESS OF QYZRSC-CONTROL-TABLE TO QYZRTS-RSCT-PTR"),
              at(16, "IF QYZRSC-FIRST-SCB-PTR(QYZAPP-CURRENT-RSCT-IDX) = NULLS"),
              at(18, "MOVE QYZRTS-UNSCHEDULE TO QYZRTS-SVCS-NUM")} +
        servicesCall(6) + Lines{at(16, "END-IF"), clause("END-IF"), verb("END-IF")};
    const Lines schedule = scheduleHead() + unschedule + closing(kSchedule);
    // The cursors are closed before the static calls. No call links are given here, so the walk
    // along the static blocks has no WHEN group.
    const Lines cleanup = cleanupHead() + Lines{verb("PERFORM QYZRESRC-CLOSE-CURSORS")} + staticCalls({}) + closing(kCleanup);
    const Lines closeCursors = frame("Close the open SQL cursors") +
                               Lines{at(8, "QYZRESRC-CLOSE-CURSORS SECTION."), verb("IF NOT QYZCRS-CUSTROW-CLOS"),
                                     clause("PERFORM QYZCLOSCU-CUSTROW"), verb("END-IF"), verb("IF NOT QYZCRS-ORDROW-CLOS"),
                                     clause("PERFORM QYZCLOSCU-ORDROW"), verb("END-IF")} +
                               closing(kCloseCursors);
    // The section that closes the cursors comes after the clean-up that performs it.
    EXPECT_EQ(lines, schedule + cleanup + closeCursors);

    // Cursors alone unschedule inside their test only.
    p.facts = [](Gex_Appl&) { withCursors({"ORDROW"}); };
    // Without a static call the test of the table entry falls away. The MOVE stands directly
    // inside the cursor test, and the services call is shifted by 2 for that single IF.
    const Lines cursorTest = {verb("IF QYZCRS-ORDROW-CLOS"), clause("MOVE QYZRTS-UNSCHEDULE TO QYZRTS-SVCS-NUM")};
    EXPECT_EQ(sectionOf(written(p), kSchedule),
              scheduleBody() + cursorTest + servicesCall(2) + Lines{verb("END-IF")} + closing(kSchedule));
}

// On the midrange target a called program with cursors gets no cursor test in its schedule, so
// that nothing after it is shifted.
TEST_F(ResourceSections, TheMidrangeScheduleHasNoCursorTest) {
    Program p;
    p.target = "RXMDS";
    p.appType = "CALLED";
    p.members = sqlRow("CUSTROW");
    p.facts = [](Gex_Appl& appl) {
        withCursors({"CUSTROW"});
        // The table references bring a further section after the clean-up, whose columns are
        // checked at the end of this test.
        appl.hasTableRefs = true;
    };
    const Lines lines = written(p);
    EXPECT_EQ(sectionOf(lines, kSchedule),
              (Lines{at(8, "QYZRESRC-SCHEDULE SECTION."), verb("MOVE \"QYZRESRC-SCHED\" TO QYZRTS-PRC-NAME"),
                     verb("PERFORM QYZRESRC-CLEANUP")} +
               closing(kSchedule)));
    // The cursors are still closed here, but only by a program without a caller, because the jump
    // to the exit stands before the PERFORM.
    EXPECT_EQ(sectionOf(lines, kCleanup),
              (Lines{at(8, "QYZRESRC-CLEANUP SECTION."), verb("SET QYZCTL-IN-QYZTERMINATE TO TRUE"),
                     verb("MOVE \"QYZRESRC-CLEAN\" TO QYZRTS-PRC-NAME"), verb("IF NOT QYZAPP-CALLER-PROFILE = NULL"),
                     clause("GO TO QYZRESRC-CLEANUP-X"), verb("END-IF"), verb("PERFORM QYZRESRC-CLOSE-CURSORS")} +
               closing(kCleanup)));
    // Both lines are looked for at their ordinary columns, so a shift left over from the schedule
    // would make them fail.
    EXPECT_TRUE(hasLine(lines, at(8, "QYZRESRC-TABLE-CLEANUP SECTION.")));
    EXPECT_TRUE(hasLine(lines, verb("END-PERFORM.")));
}

// Every static call link of the run gets its WHEN group, its name quoted as the Control record
// holds it; the monitor's targets pass their interface blocks, the midrange target closes none.
TEST_F(ResourceSections, StaticCallsAreClosedByTheirLinks) {
    // In the raw string the JSON escape yields the name O"K. As a COBOL literal its quote is
    // doubled, giving "O""K". The asterisk in PAY* is passed through unchanged, and DYNPGM with
    // linkage 2 must get no group.
    const std::string links =
        R"(, "callLinks": [{"callName": "PAY*", "linkage": 5}, {"callName": "DYNPGM", "linkage": 2}, )"
        R"({"callName": "O\"K", "linkage": 5}])";
    struct Case {
        const char* target;
        std::string control;
        Lines groups;
    };
    // The last row has static calls but no links: the loop over the static blocks is still
    // written, just without a WHEN group.
    const Case cases[] = {
        {"HXABATCH", links, staticGroup("\"PAY*\"", false) + staticGroup("\"O\"\"K\"", false)},
        {"HXATXMR", links, staticGroup("\"PAY*\"", true) + staticGroup("\"O\"\"K\"", true)},
        {"HXABATCH", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target + c.control);
        Program p;
        p.target = c.target;
        p.appType = "MAIN";
        p.control = c.control;
        p.facts = [](Gex_Appl& appl) {
            appl.hasStaticCall = true;
            // In the section test above, this fact is what gives a main program on a monitor
            // target its clean-up. It adds no line of its own to the section expected here.
            appl.hasDKWCOBOLFile = true;
        };
        EXPECT_EQ(sectionOf(written(p), kCleanup),
                  cleanupBody() + staticCalls(c.groups) + closing(kCleanup));
    }
    Program midrange;
    midrange.target = "RXMDS";
    midrange.control = links;
    midrange.facts = [](Gex_Appl& appl) { appl.hasStaticCall = true; };
    // The same links and the same fact leave the midrange clean-up as bare as that of a plain
    // batch program.
    EXPECT_EQ(written(midrange), cleanupHead() + closing(kCleanup));
}

// The programs of the resource control table: through the monitor, by a plain call, or on the
// midrange target through its chain of entries; a called program leaves them to the outermost.
TEST_F(ResourceSections, CalledProgramsAreEndedAsTheTargetCallsThem) {
    struct Case {
        const char* target;
        const char* appType;
        Lines block;
    };
    // Only the called program on DKWTXMR has the test for a missing caller around its block, which
    // is therefore shifted by 2; the main programs run theirs unconditionally.
    const Case cases[] = {
        {"HXATXMR", "MAIN", calledPrograms(kMonitorCall, 0)},
        {"DKWTXMR", "CALLED",
         Lines{verb("IF QYZAPP-CALLER-PROFILE = NULL")} + calledPrograms(kMonitorCall, 2) + Lines{verb("END-IF")}},
        {"HXABATCH", "MAINBATCH", calledPrograms(batchCall(), 0)},
        {"RXMDS", "MAINBATCH", kMidrangeCalledPrograms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        Program p;
        p.target = c.target;
        p.appType = c.appType;
        p.facts = [](Gex_Appl& appl) { appl.hasCallAppl = true; };
        EXPECT_EQ(sectionOf(written(p), kCleanup), cleanupBody() + kTerminateCalls + c.block + closing(kCleanup));
    }
}

// On the QDB targets a mapping-services program is told the print file's PCB; without one the
// print-map clean-up takes the PSB's first. PCB 0 is the I/O PCB: the clean-up's call names
// none, the print-map clean-up names it.
TEST_F(ResourceSections, TheQdbTargetsNameThePrintFilesPcb) {
    // This list replaces the application's members, so the program's kind comes from the appType
    // in this text, CALLEDBATCH, and not from the Program's default. That is why the clean-up
    // below has the test for a missing caller.
    const std::string members =
        R"([{"process": {"name": "PAYPROC", "procOption": "EXECUTE", "text": "", "statements": []}}, )"
        R"({"application": {"name": "PAYROLL", "appType": "CALLEDBATCH", "mainProcesses": [{"name": "PAYPROC"}], )"
        R"("psbName": "PRTPSB"}}, {"psb": {"name": "PRTPSB", "entries": [{"pcbType": "TP"}, {"pcbType": "TP"}]}}])";
    // The fallback of the print-map clean-up: PCBs are numbered from 1, so the first one of the
    // PSB is QYZPCB-1.
    const Lines firstPcb = {clause("SET QYZMSR-DEST-PCB TO ADDRESS OF QYZPCB-1"), clause("MOVE 1 TO QYZMSR-DEST-PCB-NUM")};
    struct Case {
        const char* label;
        std::string pcb;
        Lines cleanupPcb;
        Lines printPcb;
    };
    // The PSB has two entries. PCB 2 is named in both places. PCB 0 is named only by the print-map
    // clean-up. PCB 3 lies past the end, so the clean-up names none and the print-map clean-up
    // falls back to PCB 1.
    const Case cases[] = {
        {"PCB 2", R"(, "pcbNumber": 2)",
         {at(20, "SET QYZMSR-DEST-PCB TO ADDRESS OF QYZPCB-2"), at(20, "MOVE 2 TO QYZMSR-DEST-PCB-NUM")},
         {clause("SET QYZMSR-DEST-PCB TO ADDRESS OF QYZPCB-2"), clause("MOVE 2 TO QYZMSR-DEST-PCB-NUM")}},
        {"PCB 0", R"(, "pcbNumber": 0)", {},
         {clause("SET QYZMSR-DEST-PCB TO ADDRESS OF QYZPCB-0"), clause("MOVE 0 TO QYZMSR-DEST-PCB-NUM")}},
        {"a PCB past the PSB", R"(, "pcbNumber": 3)", {}, firstPcb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Program p;
        p.target = "QDBBMP";
        p.control = file_definitions::fileList({{"QYZPRINT", "MSGQ-SINGLE", c.pcb}});
        p.allMembers = members;
        p.facts = [&](Gex_Appl& appl) {
            appl.hasPrintMapIO = true;
            appl.requiresPSB = true;
            // The print file has to be set as well as declared in the Control record; the program
            // without one at the end of this test leaves the pointer alone and gets no PCB lines.
            appl.printFile = Gex_File::find("QYZPRINT");
        };
        const Lines lines = written(p);
        EXPECT_EQ(sectionOf(lines, kCleanup), cleanupBody() + kTerminateCalls + Lines{verb("IF QYZAPP-CALLER-PROFILE = NULL")} +
                                                  calledPrograms(batchCall(c.cleanupPcb), 2) + Lines{verb("END-IF")} +
                                                  closing(kCleanup));
        // A name of spaces or low-values means that there is no mapping-services program to call.
        // The name is blanked after the call, so performing the section again does nothing. If the
        // program can't be loaded, the overflow phrase reports the error together with its name.
        const Lines print =
            Lines{at(8, "QYZPRINT-MAP-CLEANUP SECTION."), verb("IF QYZRTS-FIRST-PRINT-MSP NOT = SPACES AND"),
                  at(15, "QYZRTS-FIRST-PRINT-MSP NOT = LOW-VALUES"), clause("MOVE SPACES TO QYZMSR-DEST-NAME"),
                  at(29, "QYZMSR-QYZDESTP-NAME"), clause("SET QYZMSR-CLOSE-ALL-PRT-MAPS TO TRUE"),
                  clause("SET QYZMSR-RTS-CB-PTR TO QYZAPP-RTS-PTR")} +
            c.printPcb +
            Lines{clause("CALL QYZRTS-FIRST-PRINT-MSP USING QYZMSR-REQUEST-BLOCK"), at(48, "QYZDUMMY-ARGUMENT"),
                  at(16, "ON OVERFLOW"), at(18, "MOVE 9046 TO QYZRTS-ERROR-NUM"),
                  at(18, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(40, "QYZRTS-ERROR-REQUEST-BLOCK"),
                  at(40, "QYZRTS-FIRST-PRINT-MSP"), at(18, "END-CALL"), clause("END-CALL"),
                  clause("MOVE SPACES TO QYZRTS-FIRST-PRINT-MSP"), verb("END-IF.")} +
            exitOf(kPrintMapCleanup);
        EXPECT_EQ(sectionOf(lines, kPrintMapCleanup), print);
        // The frame is not part of what sectionOf returns, so its second line is looked for
        // separately.
        EXPECT_TRUE(hasLine(lines, frame("Clean up the print maps")[1]));
    }
    // Without a print file no PCB is named.
    Program none;
    none.target = "QDBBMP";
    none.allMembers = members;
    none.facts = [](Gex_Appl& appl) { appl.hasPrintMapIO = true; };
    const Lines lines = written(none);
    // The call itself must still be written when no PCB is named, which the next line checks.
    EXPECT_FALSE(hasLine(lines, firstPcb[0]));
    EXPECT_TRUE(hasLine(lines, clause("CALL QYZRTS-FIRST-PRINT-MSP USING QYZMSR-REQUEST-BLOCK")));
}

// On the monitor's targets the print-map call is guarded by the handlers of a program that
// cannot be loaded; DKWTXMR's call has no ON OVERFLOW phrase.
TEST_F(ResourceSections, TheMonitorGuardsThePrintMapCall) {
    // The handlers in force are pushed aside before new ones are set, so that a failed load goes
    // to QYZMSP-PGM-LOAD-ERROR only while this call is being made. The authority, missing-program
    // and abend cases lead to the same label.
    const Lines head = {at(8, "QYZPRINT-MAP-CLEANUP SECTION."),
                        verb("IF QYZRTS-FIRST-PRINT-MSP NOT = SPACES AND"),
                        at(15, "QYZRTS-FIRST-PRINT-MSP NOT = LOW-VALUES"),
                        clause("MOVE SPACES TO QYZMSR-DEST-NAME"),
                        at(29, "QYZMSR-QYZDESTP-NAME"),
                        clause("SET QYZMSR-CLOSE-ALL-PRT-MAPS TO TRUE"),
                        clause("SET QYZMSR-RTS-CB-PTR TO QYZAPP-RTS-PTR"),
                        clause("EXEC TXMR PUSH HANDLE"),
                        clause("END-EXEC"),
                        clause("EXEC TXMR HANDLE CONDITION"),
                        at(16, "NOTAUTH(QYZMSP-PGM-LOAD-ERROR)"),
                        at(16, "PGMIDERR(QYZMSP-PGM-LOAD-ERROR)"),
                        clause("END-EXEC"),
                        clause("EXEC TXMR HANDLE ABEND"),
                        at(16, "LABEL(QYZMSP-PGM-LOAD-ERROR)"),
                        clause("END-EXEC"),
                        clause("CALL QYZRTS-FIRST-PRINT-MSP USING QYZMSR-REQUEST-BLOCK"),
                        at(48, "QYZDUMMY-ARGUMENT")};
    // END-CALL belongs to the overflow phrase and is left out along with it on DKWTXMR, where the
    // call simply ends at the next statement.
    const Lines overflow = {at(16, "ON OVERFLOW"), at(19, "PERFORM QYZMSP-PGM-LOAD-ERROR"), clause("END-CALL")};
    // The POP undoes the PUSH in the opening lines and must stay paired with it, or the handlers
    // set for this call would remain in force.
    const Lines tail = Lines{clause("EXEC TXMR POP HANDLE"), clause("END-EXEC"), clause("MOVE SPACES TO QYZRTS-FIRST-PRINT-MSP"),
                             verb("END-IF.")} +
                       exitOf(kPrintMapCleanup);
    for (const char* target : {"HXATXMR", "HXBTXMR", "DKWTXMR"}) {
        SCOPED_TRACE(target);
        Program p;
        p.target = target;
        p.appType = "MAIN";
        p.facts = [](Gex_Appl& appl) { appl.hasPrintMapIO = true; };
        // The target is turned into a string so that its text is compared; two character pointers
        // would compare addresses.
        const Lines wanted = head + (std::string(target) == "DKWTXMR" ? Lines{} : overflow) + tail;
        EXPECT_EQ(sectionOf(written(p), kPrintMapCleanup), wanted);
    }
}

// The release of tables: off the monitor also when the outermost program ends.
TEST_F(ResourceSections, TablesLoseAUserAndAreReleased) {
    // The address of the table's control block is set first, as the use count lies in that block.
    // A referenced table loses one user: a count of 1 becomes 0, which satisfies the first half of
    // the test for its release.
    const Lines head = {at(8, "QYZRESRC-TABLE-CLEANUP SECTION."),
                        verb("MOVE \"QYZRESRC-TBL-CLEAN\" TO QYZRTS-PRC-NAME"),
                        verb("PERFORM WITH TEST BEFORE"),
                        clause("VARYING QYZTBL-INDEX FROM 1 BY 1"),
                        clause("UNTIL QYZTBL-INDEX > QYZTBL-NO-OF-TABLES"),
                        clause("SET ADDRESS OF QYZRTB-CONTROL"),
                        at(16, "TO QYZLTB-RTBPTR(QYZTBL-INDEX)"),
                        clause("IF NOT (QYZLTB-NOT-REFERENCED(QYZTBL-INDEX))"),
                        at(16, "COMPUTE QYZRTB-USE-COUNT = QYZRTB-USE-COUNT - 1"),
                        clause("END-IF"),
                        clause("IF (QYZRTB-USE-COUNT = ZERO AND")};
    // Only the name of the services program varies by target. The table is marked as not
    // referenced at the end of each pass, after the tests that still need the old state, so a
    // second run doesn't take away the same user again. An error can leave the section early, but
    // not during termination.
    const auto tail = [](const std::string& services) {
        return Lines{at(16, "MOVE QYZRTS-RELS-TABLE TO QYZRTS-SVCS-NUM"),
                     at(16, "CALL \"" + services + "\" USING QYZRTS-CONTROL-BLOCK"),
                     at(38, "QYZRTS-REQUEST-BLOCK"),
                     at(38, "QYZLTB-CONTROL(QYZTBL-INDEX)"),
                     at(16, "IF QYZRTS-TERMINATE-ON-ERROR"),
                     at(19, "AND QYZCTL-NOT-IN-QYZTERMINATE"),
                     at(18, "GO TO QYZRESRC-TABLE-CLEANUP-X"),
                     at(16, "END-IF"),
                     clause("END-IF"),
                     clause("SET QYZLTB-NOT-REFERENCED(QYZTBL-INDEX) TO TRUE"),
                     verb("END-PERFORM.")} +
               exitOf("QYZRESRC-TABLE-CLEANUP");
    };
    // The closing parenthesis before OR makes this a second, independent reason: a program without
    // a caller releases a table whose TCB pointer is set, whatever its use count and whether or
    // not it referenced the table.
    const Lines offMonitorTest = {at(18, "NOT (QYZLTB-NOT-REFERENCED(QYZTBL-INDEX))) OR"),
                                  at(17, "(QYZAPP-CALLER-PROFILE = NULL AND"), at(18, "QYZRTB-TCBPTR NOT = NULL)")};
    struct Case {
        const char* target;
        Lines test;
        std::string services;
    };
    // The batch and midrange targets share the longer test and differ in the services program they
    // call, JXVRSVCS on RXMDS; the monitor's target has the short test.
    const Case cases[] = {
        {"HXATXMR", {at(18, "NOT (QYZLTB-NOT-REFERENCED(QYZTBL-INDEX)))")}, "UXRRSVCS"},
        {"HXABATCH", offMonitorTest, "UXRRSVCS"},
        {"RXMDS", offMonitorTest, "JXVRSVCS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        Program p;
        p.target = c.target;
        p.appType = "MAIN";
        p.facts = [](Gex_Appl& appl) { appl.hasTableRefs = true; };
        const Lines lines = written(p);
        EXPECT_TRUE(hasLine(lines, frame("Release the tables")[1]));
        EXPECT_EQ(sectionOf(lines, kTableCleanup), head + c.test + tail(c.services));
    }
}

TEST_F(ResourceSections, TheMonitorTerminatesItsRunTimeServices) {
    Program p;
    p.target = "HXBTXMR";
    p.appType = "MAIN";
    // No facts are set, so this is the program's whole output. The abend handler is cancelled only
    // after the services have ended. END-EXEC carries the period itself, hence exitOf without the
    // CONTINUE of closing.
    EXPECT_EQ(written(p), (Lines{at(8, "QYZTXMR-RTS-TERMINATE SECTION."), verb("CALL \"UXRASTRM\" USING QYZRTS-CONTROL-BLOCK"),
                                 at(34, "QYZRTS-REQUEST-BLOCK"), verb("EXEC TXMR HANDLE ABEND CANCEL"), verb("END-EXEC.")} +
                           exitOf(kRtsTerminate)));
}

TEST_F(ResourceSections, TheStatementTraceSectionEndsTheResourceSections) {
    Program p;
    p.target = "RXMDS";
    p.control = R"(, "traceStmt": 1)";
    const Lines trace = {at(8, "QYZAPP-STATEMENT-TRACE SECTION."),
                         verb("IF QYZRTS-STMTTRACE-ON"),
                         at(13, "MOVE QYZRTS-PRC-NAME TO TRACE-EYECATCHER"),
                         at(13, "MOVE 134 TO TRACE-REQUEST OF QYZRTS-STMTTR-REQUEST-BLOCK"),
                         at(13, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
                         at(35, "QYZRTS-STMTTR-REQUEST-BLOCK"),
                         verb("END-IF"),
                         verb("CONTINUE."),
                         at(8, "QYZAPP-STATMENT-TRACE-X."),
                         verb("EXIT.")};
    // Comparing the whole output fixes the order too: the trace section comes after the clean-up,
    // with nothing between or behind them.
    EXPECT_EQ(written(p), cleanupHead() + closing(kCleanup) + trace);
}

// On JRW and ZVDTL a transfer with a map keeps its map storage; elsewhere it is freed.
TEST_F(ResourceSections, MapStorageIsFreedUnlessATransferKeepsIt) {
    struct Case {
        const char* target;
        const char* appType;
        Lines schedule;
        Lines cleanup;
    };
    // Both sections of a called program carry these lines, yet one pass through the schedule meets
    // them once: without a caller it performs the clean-up and jumps to its exit, and with a
    // caller it goes on to its own copy.
    const Lines freeMaps = Lines{verb("MOVE QYZRTS-FREE-MAP-STORAGE TO QYZRTS-SVCS-NUM")} + servicesCall();
    // On JRW the request is wrapped in the test for a transfer with a map, so the services call is
    // shifted by 2. On HXABATCH it is made without a condition.
    const Case cases[] = {
        {"HXABATCH", "CALLEDBATCH", freeMaps, freeMaps},
        {"JRW", "MAINBATCH", {},
         Lines{verb("IF NOT QYZRTS-XFER-WITH-MAP"), clause("MOVE QYZRTS-FREE-MAP-STORAGE TO QYZRTS-SVCS-NUM")} +
             servicesCall(2) + Lines{verb("END-IF")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        Program p;
        p.target = c.target;
        p.appType = c.appType;
        p.facts = [](Gex_Appl& appl) { appl.hasTerminalMapIO = true; };
        const Lines lines = written(p);
        // An empty list means that the case expects no particular schedule: the main program on
        // JRW is checked by its clean-up alone.
        if (!c.schedule.empty()) {
            EXPECT_EQ(sectionOf(lines, kSchedule),
                      scheduleBody() + c.schedule + closing(kSchedule));
        }
        EXPECT_EQ(sectionOf(lines, kCleanup),
                  cleanupBody() + c.cleanup + closing(kCleanup));
    }
}
}  // namespace
