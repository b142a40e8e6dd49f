// The working-storage control items: the run-time copybooks with their comments and suffixes,
// and the fixed control groups by target and program kind.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/application.h"
#include "model/map_group.h"
#include "model/maps.h"
#include "services/sequence.h"
#include "platform/caller_memory.h"
#include "services/task_set.h"
#include "tests/appprogram/appl_writer_run.h"
#include "tests/appprogram/program_sections.h"
#include "tests/support/code_columns.h"

namespace {
// The default definition for written(): one process with no statements and a MAINBATCH application
// that names it as its main process. Tests that need SQL, maps or another program kind set a model
// flag or pass a different definition.
const char* const kPayroll = R"([
  {"process": {"name": "PAYPROC", "procOption": "EXECUTE", "text": "", "statements": []}},
  {"application": {"name": "PAYROLL", "appType": "MAINBATCH", "mainProcesses": [{"name": "PAYPROC"}]}}
])";

// Builds the same two members as kPayroll with a chosen application type. The text in more lands
// inside the application object, straight after mainProcesses, so it must bring its own leading
// comma, as in , "psbName": "PAYPSB". The tail "}}]" then closes the application, its member
// object and the array.
std::string members(const std::string& appType, const std::string& more = std::string()) {
    return R"([
  {"process": {"name": "PAYPROC", "procOption": "EXECUTE", "text": "", "statements": []}},
  {"application": {"name": "PAYROLL", "appType": ")" +
           appType + R"(", "mainProcesses": [{"name": "PAYPROC"}])" + more + "}}]";
}

// Runs one writer method against a loaded definition and hands back the lines it wrote. The tests
// therefore call single methods of Task_GenAppl and compare their output without generating a
// whole program.
class WorkingStorageControls : public ::testing::Test {
protected:
    // The writer callback runs with the task already built from the definition, so it can still
    // change the model before it calls the method under test. The text in controlFields is spliced
    // into JSON like more in members() and starts with a comma too. The default comment level
    // makes the heading comments appear in the output; MINIMUM suppresses them.
    Lines written(const std::function<void(Task_GenAppl&)>& writer, const std::string& target = "HXABATCH",
                  const std::string& defined = kPayroll, const std::string& controlFields = std::string(),
                  const std::string& commentLevel = "STATEMENTS") {
        ApplRunOptions options;
        options.target = target;
        options.controlFields = controlFields;
        options.commentLevel = commentLevel;
        return run_.lines(defined, writer, options);
    }

    // Google Test builds a new fixture for each TEST_F, so a runner is not shared between tests.
    // The table-driven tests do reuse this one for every row, with one lines() call per row.
    ApplWriterRun run_;
};

// The statement of a COPY that the line format may have continued on further lines: the
// pieces joined by one blank.
std::string statementOf(const Lines& lines, std::size_t from) {
    std::string statement;
    // Starts at the line given, so a caller can step over the comment line, and runs to the end of
    // the output. It does not stop at the closing period: whatever a writer put after the COPY
    // would be joined on and make the comparison fail.
    for (std::size_t i = from; i < lines.size(); ++i) {
        const std::size_t start = lines[i].find_first_not_of(' ');
        // A line of blanks gives npos, and substr(npos) would throw, so such a line becomes an
        // empty piece.
        std::string piece = start == std::string::npos ? "" : lines[i].substr(start);
        while (!piece.empty() && piece.back() == ' ') piece.pop_back();
        // The separator is added from the second piece on. A line "COPY UXR1HMRB" followed by an
        // indented "REPLACING ==COMP== BY ==COMP-5==." becomes one statement with a single blank
        // at the break, so the expected texts need not know where the line was split.
        statement += (statement.empty() ? "" : " ") + piece;
    }
    return statement;
}
}  // namespace

TEST_F(WorkingStorageControls, EachRunTimeCopybookFollowsItsCommentWithTheTargetsNameAndSuffix) {
    // This piece carries the word REPLACING and the next one does not, because a COPY takes the
    // word once for all its pairs. Rows with both write comp5 + global; rows with the global pair
    // alone must put " REPLACING" in front of it themselves.
    const std::string comp5 = " REPLACING ==COMP== BY ==COMP-5==";
    const std::string global = " ==SYNCHRONIZED== BY ==SYNCHRONIZED GLOBAL==";
    struct Case {
        const char* target;
        // The number handed to genRunTimeCopy. It selects both the heading comment and the
        // copybook, so the row checks that the two belong together.
        unsigned long comment;
        const char* commentText;
        const char* control;  // trace options
        // Stored in the application's hasSQLProcess before the call. The SQL trace options add the
        // GLOBAL pair when this is true, as the two HXABATCH rows for 81 with trace options help
        // to show.
        bool usesSql;
        std::string statement;
    };
    // Two things vary by target. RXMDS takes the JXV prefix for some copybooks (73, 74, 78, 81,
    // 91) but keeps UXR for others (79, 82, 451). DKWTXMR adds the COMP-5 replacement, except for
    // the date and time areas of 91, which are copied plain. A new copybook needs a row for each
    // of these behaviours it has.
    const Case cases[] = {
        {"HXABATCH", 72, "Run-time services control block", "", false, "COPY UXRRHRTS."},
        {"HXABATCH", 73, "Run-time error request areas", "", false, "COPY UXREHERR."},
        {"RXMDS", 73, "Run-time error request areas", "", false, "COPY JXVEHERR."},
        {"DKWTXMR", 73, "Run-time error request areas", "", false, "COPY UXREHERR" + comp5 + "."},
        {"RXMDS", 74, "Memory service areas", "", false, "COPY JXVRHMEM."},
        {"RXMDS", 79, "Message-queue request block", "", false, "COPY UXR1HMRB."},
        {"DKWTXMR", 79, "Message-queue request block", "", false, "COPY UXR1HMRB" + comp5 + "."},
        {"RXMDS", 451, "Statement trace request block", "", false, "COPY UXRZHTRB."},
        {"RXMDS", 82, "Format module request areas", "", false, "COPY UXRRHFMR."},
        {"DKWTXMR", 91, "Date and time work areas", "", false, "COPY UXRRDTWK."},
        {"RXMDS", 91, "Date and time work areas", "", false, "COPY JXVRDTWK."},
        {"DKWTXMR", 92, "Map services request block", "", false, "COPY UXRAHMSR" + comp5 + "."},
        {"HXATXMR", 89, "Run-time control fields", "", false, "COPY UXRRHCOF."},
        {"DKWTXMR", 90, "Message areas", "", false, "COPY UXRMHMSG" + comp5 + "."},
        // The SQL traces make the synchronised items global, for the nested trace program.
        {"HXATXMR", 78, "SQL error areas", R"(, "traceSqlIo": 1)", true, "COPY UXR2HERR REPLACING" + global + "."},
        {"DKWTXMR", 78, "SQL error areas", R"(, "traceSqlErr": 1)", true, "COPY UXR2HERR" + comp5 + global + "."},
        {"RXMDS", 78, "SQL error areas", R"(, "traceSqlIo": 1)", true, "COPY JXV2HERR REPLACING" + global + "."},
        {"RXMDS", 81, "Run-time request blocks", R"(, "traceSqlErr": 1)", true, "COPY JXVRHRRB REPLACING" + global + "."},
        {"RXMDS", 81, "Run-time request blocks", "", true, "COPY JXVRHRRB."},
        {"DKWTXMR", 81, "Run-time request blocks", "", true, "COPY UXRRHRRB" + comp5 + "."},
        // The statement trace alone changes nothing; nor do the SQL traces for a program without SQL.
        {"HXABATCH", 81, "Run-time request blocks", R"(, "traceStmt": 1)", true, "COPY UXRRHRRB."},
        {"HXABATCH", 81, "Run-time request blocks", R"(, "traceSqlErr": 1, "traceSqlIo": 1)", false, "COPY UXRRHRRB."},
        // Copybooks that only take the copy suffix keep it under the trace.
        {"DKWTXMR", 80, "Run-time message areas", R"(, "traceSqlErr": 1)", true, "COPY UXRRHMNE" + comp5 + "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + std::to_string(c.comment) + c.control);
        const Lines lines = written(
            [&](Task_GenAppl& task) {
                // Set by hand because the process in kPayroll has no statements from which SQL use
                // could follow. It must come before genRunTimeCopy, which depends on it for the
                // GLOBAL replacement.
                task.pAppl->hasSQLProcess = c.usesSql;
                task.genRunTimeCopy(c.comment);
            },
            c.target, kPayroll, c.control);
        // A fatal assertion, since the checks below index the first two lines. When it fails it
        // ends the whole test, so the later rows are not run.
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], std::string("      * ") + c.commentText);
        // statementOf strips the indentation, so the starting column is checked here on its own:
        // 11 blanks and the five characters of "COPY " make the 16 compared.
        EXPECT_EQ(lines[1].substr(0, 16), at(12, "COPY "));
        EXPECT_EQ(statementOf(lines, 1), c.statement);
    }
}

TEST_F(WorkingStorageControls, WithoutCommentsOnlyTheCopyStatementIsWritten) {
    // The number still selects the copybook at this comment level; what disappears is the heading
    // line. Comparing the whole list also proves that no blank line is left in its place.
    const Lines lines = written([](Task_GenAppl& task) { task.genRunTimeCopy(83); }, "HXABATCH", kPayroll, "", "MINIMUM");
    EXPECT_EQ(lines, Lines{at(12, "COPY UXRRHWRK.")});
}

TEST_F(WorkingStorageControls, ACommentWithoutACopybookEndsTheRunWithMessage62) {
    // 93 is a comment number that has no copybook assigned. The run has to end with a severe
    // message that also quotes the number, which is how a maintainer finds the wrong call.
    const std::string messages = run_.severeMessages(kPayroll, [](Task_GenAppl& task) { task.genRunTimeCopy(93); });
    EXPECT_NE(messages.find("ZQN0062S"), std::string::npos) << messages;
    EXPECT_NE(messages.find("93"), std::string::npos) << messages;
}

namespace {
// Takes no usage parameter because this group is expected for RXMDS alone, where binary fields are
// COMP-4. The four HOLD fields return in callFields for the other targets, so a change to one list
// probably concerns both.
Lines rxmdsFields() {
    return Lines{at(8, "01  QYZCTL-RXMDSFIELDS.")} + pic(12, "05  QYZCTL-RETURN-CODE" + gap(6), "PIC S9(4) COMP-4.") +
           pic(12, "05  QYZCTL-HOLD-CTL-MODE" + gap(4), "PIC X(1).") + pic(12, "05  QYZCTL-HOLD-CTL-REQUEST ", "PIC X(1).") +
           pic(12, "05  QYZCTL-HOLD-CALL-LINK-TYPE ", "PIC X(1).") + pic(12, "05  QYZCTL-HOLD-CALL-PARM-FORM ", "PIC X(1).");
}
Lines batchFields(const std::string& comp) {
    return Lines{at(8, "01  QYZCTL-BATCH-FIELDS.")} + pic(12, "05  QYZCTL-RETURN-CODE" + gap(6), "PIC S9(4) " + comp + ".") +
           pic(12, "05  QYZCTL-INDEX" + gap(12), "PIC S9(4) " + comp + ".");
}
// The status text holds 26 letters and 6 digits, exactly the 32 bytes of its PIC X(32), and the
// table redefines it as 32 one-byte entries. Text, picture and OCCURS count must change together.
// The picture has no period because the VALUE clause on the next line completes the entry.
Lines fmcFields(const std::string& comp) {
    return Lines{at(8, "01  QYZCTL-FMC-FIELDS.")} + pic(12, "05  QYZCTL-RETURN-CODE" + gap(6), "PIC S9(4) " + comp + ".") +
           pic(12, "05  QYZCTL-INDEX" + gap(12), "PIC S9(4) " + comp + ".") +
           pic(12, "05  QYZCTL-SSM-STATUS-N" + gap(5), "PIC S9(4) " + comp + ".") +
           pic(12, "05  QYZCTL-SSM-STATUS-TEXT  ", "PIC X(32)") +
           Lines{at(16, "VALUE \"ABCDEFGHIJKLMNOPQRSTUVWXYZ123456\"."), at(12, "05  QYZCTL-SSM-STATUS-TABLE REDEFINES"),
                 at(40, "QYZCTL-SSM-STATUS-TEXT."), at(14, "10  QYZCTL-SSM-STATUS-ENTRY PIC X OCCURS 32 TIMES"),
                 at(41, "INDEXED BY QYZCTL-SSM-SUB.")} +
           pic(12, "05  QYZCTL-OUTBOUND-MAP" + gap(5), "PIC X(8).") + pic(12, "05  QYZCTL-INBOUND-MAP" + gap(6), "PIC X(8).") +
           pic(12, "05  QYZCTL-MAP-AREA-LEN" + gap(5), "PIC S9(9) " + comp + ".");
}
// The return code and index of the batch group, then a PSB name field and the four HOLD fields
// also found in the RXMDS group. The usage parameter affects just the first two fields; the rest
// are character data.
Lines callFields(const std::string& comp) {
    return Lines{at(8, "01  QYZCTL-CALL-FIELDS.")} + pic(12, "05  QYZCTL-RETURN-CODE" + gap(6), "PIC S9(4) " + comp + ".") +
           pic(12, "05  QYZCTL-INDEX" + gap(12), "PIC S9(4) " + comp + ".") +
           pic(12, "05  QYZCTL-HOLD-QYZDLPSB" + gap(4), "PIC X(8).") + pic(12, "05  QYZCTL-HOLD-CTL-MODE" + gap(4), "PIC X(1).") +
           pic(12, "05  QYZCTL-HOLD-CTL-REQUEST ", "PIC X(1).") + pic(12, "05  QYZCTL-HOLD-CALL-LINK-TYPE ", "PIC X(1).") +
           pic(12, "05  QYZCTL-HOLD-CALL-PARM-FORM ", "PIC X(1).");
}
}  // namespace

TEST_F(WorkingStorageControls, TheControlFieldsOfTheProgramKindFollowTargetAndKind) {
    struct Case {
        const char* target;
        const char* appType;
        Lines wanted;
    };
    // Neither target nor kind decides alone. MAINBATCH gives the short batch group on HXABATCH and
    // QDBVS but the FMC group on JRW, ZVDTL and DKWTXMR, while RXMDS gives one group for both MAIN
    // and CALLED. MAIN on QDBVS writes no group of its own: it copies two run-time copybooks, with
    // their heading comments.
    const Case cases[] = {
        {"RXMDS", "MAIN", rxmdsFields()},
        {"RXMDS", "CALLED", rxmdsFields()},
        {"HXABATCH", "MAINBATCH", batchFields("COMP")},
        {"QDBVS", "MAINBATCH", batchFields("COMP")},
        {"HXABATCH", "MAIN", fmcFields("COMP")},
        {"JRW", "MAINBATCH", fmcFields("COMP")},
        {"ZVDTL", "MAINBATCH", fmcFields("COMP")},
        {"DKWTXMR", "MAINBATCH", fmcFields("COMP-5")},
        {"HXATXMR", "MAIN", fmcFields("COMP")},
        {"QDBVS", "MAIN",
         {"      * Run-time control fields", at(12, "COPY UXRRHCOF."), "      * Message areas", at(12, "COPY UXRMHMSG.")}},
        {"DKWTXMR", "CALLED", callFields("COMP-5")},
        {"HXABATCH", "CALLEDBATCH", callFields("COMP")},
    };
    // For QDBVS the PSB member opens the JSON array itself, so substr(1) drops the bracket that
    // members() starts with, and the PSB, the process and the application form a single list.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + c.appType);
        // The hierarchical manager's targets need the application's PSB.
        const std::string defined =
            std::string(c.target) == "QDBVS"
                ? R"([{"psb": {"name": "PAYPSB", "entries": [{"pcbType": "TP"}, {"pcbType": "TP"}]}}, )" +
                      members(c.appType, R"(, "psbName": "PAYPSB")").substr(1)
                : members(c.appType);
        EXPECT_EQ(written([](Task_GenAppl& task) { task.genKindControlFields(); }, c.target, defined), c.wanted);
    }
}

TEST_F(WorkingStorageControls, TheControlAndFunctionReturnCodeFieldsUseTheTargetsBinaryUsage) {
    for (const char* target : {"HXABATCH", "DKWTXMR", "RXMDS"}) {
        SCOPED_TRACE(target);
        // The usage comes from the target, so one expected list serves all three. It applies to
        // the 2-byte and 4-byte return codes; the eight-digit one is a display field and stays the
        // same.
        const std::string comp = compOf(target);
        // The line of column 45 holds only blanks past the tab stop: the clause goes to the next line.
        const Lines wanted = Lines{at(8, "01  QYZCTL-CONTROL-FIELDS.")} +
                             pic(12, "05  QYZCTL-IN-QYZTERMINATE-FLAG  ", "PIC X(1)") + Lines{gap(44), at(40, "VALUE \"N\".")} +
                             pic(14, "88  QYZCTL-IN-QYZTERMINATE" + gap(5), "VALUE \"Y\".") +
                             pic(14, "88  QYZCTL-NOT-IN-QYZTERMINATE ", "VALUE \"N\".") +
                             Lines{at(8, "01  QYZCTL-FUNCTION-RETURN-CODE.")} +
                             pic(12, "05  QYZCTL-FUNCTION-RC-BIN-2 ", "PIC S9(4) " + comp + ".") +
                             pic(12, "05  QYZCTL-FUNCTION-RC-BIN-4 ", "PIC S9(9) " + comp + ".") +
                             pic(12, "05  QYZCTL-FUNCTION-RC-NUM-8 ", "PIC 9(8).");
        EXPECT_EQ(written([](Task_GenAppl& task) { task.genControlFields(); }, target), wanted);
    }
}

namespace {
using Writer = std::function<void(Task_GenAppl&)>;

// Expected output of genNlsTable. The values are laid down as separate named fields and then
// redefined as a table, so the order of the languages is the order of the table entries. The
// target's usage appears in QYZNLS-INDEX alone.
Lines nlsTable(const std::string& comp) {
    struct Language {
        const char* code;
        const char* suffix;
    };
    // Nine languages, matching the OCCURS 9 TIMES below. Each fills one table entry of four bytes,
    // three for the code and one for the suffix: ENU and E become "ENUE". Adding a language here
    // means raising the OCCURS count as well, or the table would not reach the last entry.
    const Language languages[] = {{"ENU", "E"}, {"ENP", "U"}, {"CHS", "C"}, {"DEU", "G"}, {"JPN", "J"},
                                  {"KOR", "K"}, {"PTB", "P"}, {"ESP", "S"}, {"DES", "W"}};
    Lines values;
    for (const Language& l : languages)
        values = values + pic(12, std::string("05  QYZNLS-") + l.code + gap(14), std::string("PIC X(3) VALUE \"") + l.code + "\".") +
                 pic(12, std::string("05  QYZNLS-") + l.code + "-SX" + gap(11), std::string("PIC X(1) VALUE \"") + l.suffix + "\".");
    // The preset suffix "E" is that of ENU, the first language, and the switch starts as "N", the
    // value of QYZNLS-FALSE. The group ends with an empty line, which the exact comparison
    // requires.
    return Lines{at(8, "01  QYZNLS-SWITCH.")} + pic(12, "05  QYZNLS-SW" + gap(15), "PIC X(1)") + Lines{at(40, "VALUE \"N\".")} +
           pic(14, "88  QYZNLS-FALSE" + gap(10), "VALUE \"N\".") + pic(14, "88  QYZNLS-TRUE" + gap(11), "VALUE \"Y\".") +
           pic(8, "01  QYZNLS-SUFFIX" + gap(15), "PIC X(1) VALUE \"E\".") + pic(8, "01  QYZNLS-INDEX" + gap(16), "PIC S9(4) " + comp) +
           Lines{at(50, "VALUE ZERO."), at(8, "01  QYZNLS-VALUES.")} + values +
           Lines{at(8, "01  QYZNLS-VALUES-REDEF" + gap(9) + "REDEFINES QYZNLS-VALUES."),
                 at(12, "05  QYZNLS-TABLE" + gap(12) + "OCCURS 9 TIMES"), at(40, "INDEXED BY QYZNLS-TBL-INDEX.")} +
           pic(14, "10  QYZNLS-CODE" + gap(11), "PIC X(3).") + pic(14, "10  QYZNLS-CHAR" + gap(11), "PIC X(1).") + Lines{""};
}
}  // namespace

TEST_F(WorkingStorageControls, TheFixedGroupsAreWrittenAsGiven) {
    // The DKWTXMR work fields keep COMP, although other groups use COMP-5 on that target. In the
    // same group COMP-5 is written for the one temporary field whose name says so.
    const std::string dkwField = "PIC S9(9) COMP VALUE ZERO.";
    const std::string dkwHalf = "PIC S9(4) COMP VALUE ZERO.";
    struct Case {
        const char* label;
        const char* target;
        // A callable rather than a method pointer, so that a row can set up the model or the task
        // set before it calls its method.
        Writer writer;
        Lines wanted;
    };
    // The columns and continuation breaks are part of what is checked. In the message I/O area the
    // sizes add up: 2 bytes for LL, 2 for ZZ, 8 for the transaction code and 32755 of data make
    // 32767, the largest value a signed two-byte length can hold.
    const Case cases[] = {
        {"transaction-monitor temporary", "HXATXMR", [](Task_GenAppl& t) { t.genTxmrTemporary(); },
         {at(8, "01  QYZTXMR-TMP-2BYTE-COMP   PIC S9(4) COMP   VALUE ZERO.")}},
        {"DKWTXMR work fields", "DKWTXMR", [](Task_GenAppl& t) { t.genDkwWorkFields(); },
         {at(8, "01  QYZDKW-WORK-FIELDS SYNCHRONIZED."), at(12, "03  QYZDKW-STATUS" + gap(11) + dkwField),
          at(12, "03  QYZDKW-REL-KEY" + gap(10) + dkwField), at(12, "03  QYZDKW-ITEM" + gap(13) + dkwHalf),
          at(12, "03  QYZDKW-NUMITEMS" + gap(9) + dkwHalf), at(12, "03  QYZDKW-LL" + gap(15) + dkwHalf),
          at(12, "03  QYZDKW-KEYL" + gap(13) + dkwHalf), at(12, "03  QYZDKW-TDQ-LENGTH" + gap(7) + dkwHalf),
          at(8, "01  QYZDKW-TEMP-FIELDS."), at(12, "03  QYZDKW-TMP-2BYTE-COMP5  PIC S9(4) COMP-5 VALUE ZERO."),
          at(8, "01  QYZDKW-ABEND-CODE" + gap(11) + "PIC X(4).")}},
        {"traceback counters", "DKWTXMR",
         [](Task_GenAppl& t) {
             // The stack size of the application becomes the initial value of the minimum entries,
             // here VALUE +60. The unused-entries counter gets no value.
             t.pAppl->tracebackStackSize = 60;
             t.genTracebackCounters();
         },
         {at(8, "01  QYZTBK-MIN-ENTRIES" + gap(10) + "PIC S9(9) COMP-5"), at(40, "VALUE +60."),
          at(8, "01  QYZTBK-UNUSED-ENTRIES" + gap(7) + "PIC S9(9) COMP-5.")}},
        {"message I/O area", "RXMDS", [](Task_GenAppl& t) { t.genMessageIoArea(); },
         pic(8, "01  QYZCTL-MSG-IO-AREA" + gap(10), "EXTERNAL.") + pic(12, "05  QYZCTL-MSG-IO-LL" + gap(8), "PIC S9(4) COMP-4.") +
             pic(12, "05  QYZCTL-MSG-IO-ZZ" + gap(8), "PIC S9(4) COMP-4.") +
             pic(12, "05  QYZCTL-MSG-IO-TRANCODE  ", "PIC X(8).") + pic(12, "05  QYZCTL-MSG-IO-DATA" + gap(6), "PIC X(32755).")},
        {"transfer fields", "JRW", [](Task_GenAppl& t) { t.genDxfrFields(); },
         Lines{at(8, "01  QYZCTL-DXFR-FIELDS.")} + pic(12, "05  QYZCTL-GET-DXFR-BYTES   ", "PIC S9(9) COMP.") +
             pic(12, "05  QYZCTL-DXFR-SAVE-BYTES  ", "PIC S9(9) COMP.") +
             pic(12, "05  QYZCTL-DXFR-SAVE-PTR" + gap(4), "USAGE IS POINTER.") +
             pic(12, "05  QYZCTL-DXFR-SAVE-HANDLE ", "PIC X(8).")},
        {"midrange blocks of the ILE compiler", "RXMDS", [](Task_GenAppl& t) { t.genMidrangeErrorBlocks(); },
         {at(8, "01  QYZTRM-LRXRTX-API-BLOCK."), at(12, "05  QYZTRM-CALL-STK-ENTRY-TRM-PROC   USAGE IS"),
          at(29, "PROCEDURE-POINTER   VALUE NULL."), at(8, "01  QYZ-CALL-STMT-COND-HDLR-PTR" + gap(10) + "USAGE IS"),
          at(29, "PROCEDURE-POINTER   VALUE NULL."), at(8, "01  QYZ-CALL-STMT-COND-HDLR-PARM-P" + gap(7) + "USAGE IS"),
          at(39, "POINTER   VALUE NULL."), at(8, "01  QYZ-CALL-STMT-COND-HDLR-PARMS."),
          at(12, "05  QYZ-CALL-STMT-QYZRT8-PTR" + gap(9) + "USAGE IS"), at(39, "POINTER   VALUE NULL."),
          at(12, "05  QYZ-CALL-STMT-QYZPROGM-PTR" + gap(7) + "USAGE IS"), at(39, "POINTER   VALUE NULL."), ""}},
        {"midrange blocks of the OPM compiler", "RXMDS",
         [](Task_GenAppl& t) {
             // Both flags are set ahead of the call, and they switch genMidrangeErrorBlocks from
             // the procedure-pointer blocks to the error-handler program block. The ILE row above
             // sets neither.
             taskSet.cobolRxmOPMKnown = true;
             taskSet.cobolRxmOPM = true;
             t.genMidrangeErrorBlocks();
         },
         {at(8, "01  QYZABD-QPXERRHD-API-BLOCK."), at(12, "05  QYZABD-ERR-HNDL-PGM-NAME" + gap(9) + "PIC X(20)"),
          at(18, "VALUE \"QJXVSABD  *LIBL\"."), at(12, "05  QYZABD-ERR-HNDL-SCOPE" + gap(12) + "PIC X VALUE \"C\"."),
          at(12, "05  QYZABD-ERR-HNDL-FND-LIB" + gap(10) + "PIC X(10)."),
          at(12, "05  QYZABD-PRIOR-ERR-HNDL-PGM-NAME   PIC X(20)."),
          at(12, "05  QYZABD-ERROR-CODE" + gap(6) + "PIC S9(9) COMP-4 VALUE 0."), ""}},
        {"national-language table", "HXBTXMR", [](Task_GenAppl& t) { t.genNlsTable(); }, nlsTable("COMP")},
        {"national-language table on DKWTXMR", "DKWTXMR", [](Task_GenAppl& t) { t.genNlsTable(); }, nlsTable("COMP-5")},
        {"SQL retry switch", "DKWTXMR", [](Task_GenAppl& t) { t.genSqlTry(); },
         {at(8, "01  SQLTRY PIC X."), at(12, "88  SQLTRY-FIRST" + gap(12) + "VALUE 'F'."),
          at(12, "88  SQLTRY-SECOND" + gap(11) + "VALUE 'S'."), at(12, "88  SQLTRY-DONE" + gap(13) + "VALUE 'D'.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The methods are called directly, so the program kind does not choose between them, and
        // the MAINBATCH default definition serves even the transaction-monitor targets.
        EXPECT_EQ(written(c.writer, c.target), c.wanted);
    }
}

namespace {
// The parameter is the upper bound of the data bytes: the scratch-pad size less the 14 bytes of
// the header, which are 2 for LL, 4 for ZZZZ and 8 for the transaction code. A size of 100 gives
// "86".
Lines spaFields(const std::string& occurs) {
    // The 4 counts digits: PIC S9(4) COMP takes two bytes. ZZZZ has nine digits and so four bytes,
    // which matters for the header length.
    const std::string bin4 = "PIC S9(4) COMP.";
    return pic(8, "01  QYZCTL-SPA-FIELDS" + gap(11), "EXTERNAL.") + pic(12, "05  QYZCTL-FROM-POS" + gap(9), bin4) +
           pic(12, "05  QYZCTL-TO-POS" + gap(11), bin4) + pic(12, "05  QYZCTL-ADJUST-LEN" + gap(7), bin4) +
           pic(12, "05  QYZCTL-TRAN-TST-FIELD   ", "PIC X(9).") + pic(12, "05  QYZCTL-SPA-IO-LEN" + gap(7), bin4) +
           pic(12, "05  QYZCTL-SPA-1ST-SW" + gap(7), "PIC X(1).") + pic(14, "88  QYZCTL-SPA-1ST-TIME   ", "VALUE \"Y\".") +
           pic(14, "88  QYZCTL-SPA-NOT-1ST-TIME ", "VALUE \"N\".") + Lines{""} +
           pic(8, "01  QYZCTL-SPA-IO-AREA" + gap(10), "EXTERNAL.") + Lines{at(12, "05  QYZCTL-SPA-IO-HEADER.")} +
           pic(14, "10  QYZCTL-SPA-IO-LL" + gap(6), bin4) + pic(14, "10  QYZCTL-SPA-IO-ZZZZ" + gap(4), "PIC S9(9) COMP.") +
           pic(14, "10  QYZCTL-SPA-IO-TRANCODE ", "PIC X(8).") + Lines{at(12, "05  QYZCTL-SPA-IO-DATA.")} +
           pic(14, "10  QYZCTL-SPA-IO-BYTE" + gap(4), "PIC X(1)") + Lines{at(40, "OCCURS 1 TO " + occurs)} +
           Lines{at(40, "DEPENDING ON QYZCTL-SPA-IO-LEN.")};
}
// These lines sit one column further right than the other groups, at 9, 13 and 15 instead of 8, 12
// and 14. The status text again has 32 characters, 26 letters and 6 others, to match its 32-entry
// table, but its value differs from the one in the FMC group.
const Lines kSpaByteFields = {
    at(9, "01  QYZCTL-SPABYTE-FIELDS."),
    at(13, "05  QYZCTL-SPABYTE-MAP-SSM-FLAG" + gap(4) + "PIC X(1)."),
    at(15, "88  QYZCTL-SPABYTE-MAP-LOST-SSM   VALUE \"Y\"."),
    at(15, "88  QYZCTL-SPABYTE-MAP-HAS-SSM" + gap(4) + "VALUE \"N\"."),
    at(13, "05  QYZCTL-SPABYTE-MSG-SAVE-FLAG   PIC X(1)."),
    at(15, "88  QYZCTL-SPABYTE-MSG-SAVED" + gap(6) + "VALUE \"Y\"."),
    at(15, "88  QYZCTL-SPABYTE-MSG-NOT-SAVED  VALUE \"N\"."),
    at(13, "05  QYZCTL-SPABYTE-SAVED-CTL-REQ   PIC X(1)."),
    at(13, "05  QYZCTL-SPABYTE-SAVED-SSM-BYTE  PIC X(1)."),
    at(13, "05  QYZCTL-SSM-STATUS-TEXT" + gap(9) + "PIC X(32)"),
    at(17, "VALUE \"abcdefghijklmnopqrstuvwxyz7890$?\"."),
    at(13, "05  QYZCTL-SPABYTE-STATUS-TABLE REDEFINES"),
    at(42, "QYZCTL-SSM-STATUS-TEXT."),
    at(15, "10  QYZCTL-SPABYTE-STATUS-ENTRY  PIC X"),
    at(42, "OCCURS 32 TIMES."),
};
}  // namespace

TEST_F(WorkingStorageControls, TheScratchPadFieldsTakeTheirSizeAndPositionFromTheOptions) {
    struct Case {
        const char* control;
        Lines wanted;
    };
    // The first two rows differ in spaPosition alone, which adds the SPABYTE group and leaves the
    // size at 100 - 14 = 86. The last row is the smallest size that leaves a data byte: 15 - 14 =
    // 1, giving OCCURS 1 TO 1.
    const Case cases[] = {
        {R"(, "spaSize": 100)", spaFields("86")},
        {R"(, "spaSize": 100, "spaPosition": 3)", spaFields("86") + kSpaByteFields},
        {R"(, "spaSize": 15)", spaFields("1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        EXPECT_EQ(written([](Task_GenAppl& t) { t.genSpaFields(); }, "HXABATCH", kPayroll, c.control), c.wanted);
    }
}

// The reader refuses such a size; the writer keeps its own defence. spaSize is the Control
// record's word at 172.
constexpr std::uint32_t kSpaSizeOffset = 172;
TEST_F(WorkingStorageControls, AScratchPadShorterThanItsHeaderEndsTheRunWithMessage62) {
    ApplRunOptions options;
    // An acceptable size gets the definition through the reader; the callback then replaces it in
    // memory.
    options.controlFields = R"(, "spaSize": 200)";
    const std::string messages = run_.severeMessages(kPayroll, [](Task_GenAppl& t) {
        // The store must precede genSpaFields, which takes the size from the Control record. 14 is
        // the length of the header itself, so no data byte remains and the upper bound would be 0,
        // below the 1 that OCCURS starts from.
        CallerMemory::currentForWrite().putU32(taskSet.ctlView().address() + kSpaSizeOffset, 14, "spaSize");
        t.genSpaFields();
    }, options);
    EXPECT_NE(messages.find("ZQN0062S"), std::string::npos) << messages;
    EXPECT_NE(messages.find("QYZCTL-SPA-IO-AREA"), std::string::npos) << messages;
}

namespace {
using program_sections::mapMember;
// Wraps map members in a MAIN application tied to the group PAYGRP. The argument is one member or
// several joined by commas, without a trailing comma, since the closing bracket follows it
// directly.
std::string withMaps(const std::string& maps) {
    return R"([
  {"process": {"name": "PAYPROC", "procOption": "EXECUTE", "text": "", "statements": []}},
  {"application": {"name": "PAYROLL", "appType": "MAIN", "mainProcesses": [{"name": "PAYPROC"}], "mapGroupName": "PAYGRP"}},
  )" + std::string(program_sections::kMapGroupMember) + ",\n  " + maps + "]";
}
// AMT: 10 bytes in three occurrences; CODE: 9 bytes once.
const std::string kAmounts = mapMember("MAPA", R"([{"row": 1, "column": 2, "length": 10, "variable": {"name": "AMT"}},
    {"row": 2, "column": 2, "length": 10, "variable": {"name": "AMT", "occurrence": 2}},
    {"row": 3, "column": 2, "length": 10, "variable": {"name": "AMT", "occurrence": 3}}])");
const std::string kCode = mapMember("MAPB", R"([{"row": 1, "column": 2, "length": 9, "variable": {"name": "CODE"}}])");
}  // namespace

TEST_F(WorkingStorageControls, TheMapIoAreaHoldsTheLargestTerminalMapOfTheGroup) {
    struct Case {
        const char* label;
        std::string maps;
        const char* printMap;  // flagged a print map after the analysis
        const char* size;
    };
    // A map without variables counts 112. AMT adds 42 for each of its three occurrences, 112 + 126
    // = 238, and CODE adds 40, giving 152. The area takes the larger figure, not the sum, because
    // the maps share it. With MAPA flagged as a print map, MAPB decides and the result is 152.
    const Case cases[] = {
        {"112 + 3 x 42 against 112 + 40", kAmounts + ", " + kCode, nullptr, "238"},
        {"a print map never raises the size", kAmounts + ", " + kCode, "MAPA", "152"},
        {"a map without variables", mapMember("MAPC", "[]"), nullptr, "112"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Lines lines = written(
            [&](Task_GenAppl& t) {
                // The flag is set on the loaded model, just before the size is worked out, so the
                // definitions of both rows stay the same and the flag alone explains the drop from
                // 238 to 152. A null name leaves every map as it was loaded.
                if (c.printMap != nullptr)
                    for (Gex_Map* map : objects<Gex_Map>(t.pAppl->mapGroup->maps))
                        if (map->name() == c.printMap) map->isPrintMap = true;
                t.genMapIoArea();
            },
            "HXATXMR", withMaps(c.maps));
        EXPECT_EQ(lines, pic(8, "01  QYZMAP-IO-AREA" + gap(14), std::string("PIC X(") + c.size + ")."));
    }
}
