// The record QYZWORDS: the whole record on a batch target, and the lines that the
// target, the trace options and the application change.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/application.h"
#include "tests/appprogram/appl_writer_run.h"
#include "tests/support/code_columns.h"

namespace {
// The process has an empty statement list, so nothing in it asks for SQL or database calls; a test
// that needs such a use sets the flag on the application itself. The application names its main
// process THISPROC, which has to match the process member's own name.
const char* kMembers = R"([
  {"process": {"name": "THISPROC", "procOption": "EXECUTE", "text": "", "statements": []}},
  {"application": {"name": "PAYROLL", "appType": "MAINBATCH", "mainProcesses": [{"name": "THISPROC"}]}}
])";
// On the hierarchical manager's targets every program schedules a PSB.
const char* kMembersWithPsb = R"([
  {"process": {"name": "THISPROC", "procOption": "EXECUTE", "text": "", "statements": []}},
  {"psb": {"name": "PAYPSB", "entries": [{"pcbType": "TP"}]}},
  {"application": {"name": "PAYROLL", "appType": "MAINBATCH", "psbName": "PAYPSB", "mainProcesses": [{"name": "THISPROC"}]}}
])";

// Six blanks put the asterisk in column 7, where fixed-format COBOL expects the comment indicator.
std::string commentLine(const std::string& text) { return "      * " + text; }
// A text and, from column 40, a clause.
std::string clauseAt40(unsigned column, const std::string& text, const std::string& clause) {
    // The resize to 39 characters both pads and cuts, so the clause starts in column 40 whatever
    // the length of the text. For example, "05  QYZSYS" from column 12 ends in column 21 and gets
    // 18 blanks. A text that fills column 39 would touch its clause, and a longer one would lose
    // its end, so such lines have to be built with at() instead.
    std::string line = at(column, text);
    line.resize(39, ' ');
    return line + clause;
}
// An item: its PICTURE clause, then its VALUE clause on a line of its own.
Lines item(unsigned column, const std::string& name, const std::string& picture, const std::string& value) {
    // The period stands only after the VALUE clause, because both lines form one COBOL entry. A
    // test that looks for the first line of an item must therefore search for the PICTURE without
    // a period and expect the value on the line after it.
    return {clauseAt40(column, name, "PIC " + picture), at(40, "VALUE " + value + ".")};
}
// An item without a VALUE clause, or a condition name.
std::string line40(unsigned column, const std::string& name, const std::string& clause) {
    // No period is added here. The caller ends the clause with one, or leaves it out when the
    // entry goes on in the next line, as it does for QYZSYS.
    return clauseAt40(column, name, clause);
}

// The record on HXABATCH ("COMP") for a non-segmented application without SQL trace or
// hierarchical-database calls, in the order and layout that the run-time reads.
Lines batchRecord() {
    // The usage is spelled out for this target only; the target test below expects COMP-5 for
    // DKWTXMR and COMP-4 for RXMDS.
    const std::string comp = "COMP";
    Lines lines = {commentLine("Special words"), at(8, "01  QYZWORDS.")};
    lines = lines + item(12, "05  QYZQYZ-ID", "X(8)", "\"UXRRHQYZ\"") + item(12, "05  QYZWORDS-LL", "S9(9) " + comp, "+334") +
            Lines{at(12, "05  QYZWORDS-I.")} + item(14, "10  QYZAID", "X(2)", "SPACES") +
            Lines{line40(16, "88  QYZAID-ENTER", "VALUE \"  \"."), line40(16, "88  QYZAID-CLEAR", "VALUE \"CL\"."),
                  line40(16, "88  QYZAID-PAKEY", "VALUE \"P1\" \"P2\" \"P3\"."), line40(16, "88  QYZAID-PA1", "VALUE \"P1\"."),
                  line40(16, "88  QYZAID-PA2", "VALUE \"P2\"."), line40(16, "88  QYZAID-PA3", "VALUE \"P3\".")} +
            item(14, "10  QYZAID-BYPASS-SW", "X(1)", "SPACES") +
            Lines{line40(16, "88  QYZAID-BYPASS", "VALUE \"Y\"."), line40(16, "88  QYZAID-NO-BYPASS", "VALUE \"N\".")} +
            item(14, "10  QYZAID-HELP-SW", "X(1)", "SPACES") +
            Lines{line40(16, "88  QYZAID-HELP", "VALUE \"Y\"."), line40(16, "88  QYZAID-NO-HELP", "VALUE \"N\".")} +
            item(14, "10  QYZAPP", "X(8)", "SPACES") + item(14, "10  QYZCNVCM", "9(1)", "0") +
            Lines{line40(16, "88  QYZCNVCM-NOCOMMIT", "VALUE 0."), line40(16, "88  QYZCNVCM-COMMIT", "VALUE 1."),
                  // The line reaches column 40 with its trailing blank: the PICTURE goes below.
                  at(14, "10  QYZDLTRM REDEFINES QYZCNVCM "), at(40, "PIC 9(1).")} +
            item(14, "10  FILLER", "X(5)", "LOW-VALUES") + item(14, "10  QYZLOC", "X(8)", "SPACES") +
            item(14, "10  QYZDLCER", "X(2)", "\"00\"") + item(14, "10  QYZDLCON", "X(2)", "\"00\"") +
            item(14, "10  FILLER", "9(7)", "ZEROES") + item(14, "10  QYZFEC", "9(1)", "ZEROES") +
            Lines{line40(16, "88  QYZFEC-TERMINATE", "VALUE 0."), line40(16, "88  QYZFEC-CONTINUE", "VALUE 1.")} +
            item(14, "10  QYZDLERR", "9(1)", "ZEROES") +
            Lines{line40(16, "88  QYZDLERR-TERMINATE", "VALUE 0."), line40(16, "88  QYZDLERR-CONTINUE", "VALUE 1.")} +
            item(14, "10  QYZSQISL", "9(1)", "ZEROES") + item(14, "10  QYZMNO", "S9(4) " + comp, "ZEROES") +
            Lines{line40(16, "88  QYZMNO-ERROR", "VALUES 1 THRU 9998"), at(47, "-9999 THRU -1."),
                  line40(16, "88  QYZMNO-NO-ERROR", "VALUE 0."), line40(16, "88  QYZMNO-RE-CONVERSE", "VALUE 9999.")} +
            item(14, "10  QYZMNO-MSG-FILE-SW", "X(1)", "\"N\"") +
            Lines{line40(16, "88  QYZMNO-APP-MSG-FILE", "VALUE \"Y\"."), line40(16, "88  QYZMNO-SYS-MSG-FILE", "VALUE \"N\"."),
                  line40(14, "10  QYZMSG", "PIC X(78)."), line40(16, "88  QYZMSG-SPACES", "VALUE SPACES.")} +
            item(14, "10  QYZOVER", "9(1)", "ZEROES") +
            Lines{line40(16, "88  QYZOVER-DEFAULT", "VALUE 0."), line40(16, "88  QYZOVER-TERMINATE", "VALUE 1."),
                  line40(16, "88  QYZOVER-CONTINUE", "VALUE 2.")} +
            item(14, "10  QYZOVERS", "9(1)", "ZEROES") + item(14, "10  QYZRCODE", "S9(9) " + comp, "ZEROES") +
            item(14, "10  QYZRT2", "X(2)", "SPACES") +
            Lines{at(14, "10  QYZRT8."), at(16, "15  QYZRT8FS."), line40(18, "20  QYZRT8FH", "PIC 9(1)."),
                  line40(18, "20  QYZRT8FL", "PIC 9(1)."), at(16, "15  QYZRT8VS."), line40(18, "20  QYZRT8VR", "PIC 9(2)."),
                  line40(18, "20  QYZRT8VF", "PIC 9(1)."), line40(18, "20  QYZRT8VB", "PIC 9(3).")} +
            item(14, "10  QYZSEGM", "9(1)", "0") +
            Lines{line40(16, "88  QYZSEGM-NONSEGMENT", "VALUE 0."), line40(16, "88  QYZSEGM-SEGMENTED", "VALUE 1."),
                  line40(16, "88  QYZSEGM-DEFINED", "VALUE 0.")} +
            item(14, "10  QYZCONVT", "X(8)", "SPACES") + item(14, "10  QYZTST", "S9(4) " + comp, "ZEROES") +
            item(14, "10  QYZTST2", "S9(4) " + comp, "ZEROES") + Lines{at(14, "10  QYZSQLCA.")} +
            item(16, "15  QYZSQNAM", "X(8)", "SPACES") + item(16, "15  QYZSQABC", "S9(9) " + comp, "ZEROES") +
            item(16, "15  QYZSQCOD", "S9(9) " + comp, "ZEROES") + item(16, "15  QYZSQRRL", "S9(4) " + comp, "ZEROES") +
            Lines{at(16, "15  QYZSQRRM."), at(18, "20 QYZSQRET PIC X OCCURS 70 TIMES INDEXED BY QYZSQSUB."),
                  at(16, "15  QYZSQRRP.")} +
            item(18, "20  QYZSQRPP", "X(3)", "SPACES") + item(18, "20  QYZSQRVM", "X(5)", "SPACES");
    // The six fields differ only in their last digit and must come out in ascending order, since
    // the result is compared line by line.
    for (const char* name : {"QYZSQRD1", "QYZSQRD2", "QYZSQRD3", "QYZSQRD4", "QYZSQRD5", "QYZSQRD6"})
        lines = lines + item(16, std::string("15  ") + name, "S9(9) " + comp, "ZEROES");
    // In this part QYZDLKYL starts at 1 while the numeric fields around it start at zero. It is
    // the length that the key table at the end of the record depends on, and that table has at
    // least one entry. QYZMNO-NOT-LOOKED-UP needs two lines because its 24 characters from column
    // 16 run through column 39, which would leave no blank before a VALUE in column 40.
    lines = lines + item(16, "15  FILLER", "X(1)", "SPACES") + item(16, "15  QYZSQWN1", "X(1)", "SPACES") +
            item(16, "15  FILLER", "X(4)", "SPACES") + item(16, "15  QYZSQWN6", "X(1)", "SPACES") +
            item(16, "15  FILLER", "X(9)", "SPACES") + Lines{at(14, "10  QYZDL-PCB-INFO.")} +
            item(16, "15  QYZDLDBD", "X(8)", "SPACES") + item(16, "15  QYZDLLEV", "9(2)", "ZEROES") +
            item(16, "15  QYZDLSTC", "X(2)", "SPACES") + item(16, "15  QYZDLPRO", "X(4)", "SPACES") +
            item(16, "15  FILLER", "X(4)", "SPACES") + item(16, "15  QYZDLSEG", "X(8)", "SPACES") +
            item(16, "15  QYZDLKYL", "S9(4) " + comp, "1") + item(16, "15  QYZDLSSG", "S9(4) " + comp, "ZEROES") +
            item(12, "05  QYZMNO-LOOKED-UP-SW", "X(1)", "\"N\"") +
            Lines{line40(16, "88  QYZMNO-LOOKED-UP", "VALUE \"Y\"."),
                  // Again the trailing blank reaches column 40.
                  at(16, "88  QYZMNO-NOT-LOOKED-UP "), at(40, "VALUE \"N\"."), line40(12, "05  QYZSYS", "PIC X(8)"),
                  at(40, "VALUE \"HXABATCH\".")};
    // The expected record lists a condition name for each of these twenty systems, not just for
    // the one being generated; only the VALUE of QYZSYS itself says which one holds. These lines
    // start in column 15, unlike the other condition names at this depth, which start in column
    // 16.
    for (const char* system : {"QDBVS", "QDBBMP", "HXABATCH", "HXATXMR", "DKWTXMR", "JRW", "HXBTXMR", "HXBBATCH", "RXMDS",
                               "DKWGUI", "DKW", "KPX", "WINGUI", "KPXTXMR", "ZVDTL", "ZVBATCH", "HP", "TVF", "NTTXMR",
                               "WINNT"})
        lines.push_back(line40(15, std::string("88  QYZSYS-") + system, std::string("VALUE \"") + system + "\"."));
    // The key area closes the record. Without hierarchical-database calls it is a single byte and
    // its PICTURE ends with a period; with them the same field becomes a table of variable length,
    // which COBOL allows only other subordinate items to follow.
    return lines + item(12, "05  FILLER", "X(2)", "LOW-VALUES") +
           Lines{at(12, "05  QYZDLKEY."), line40(14, "10  QYZDLKYC", "PIC X(1).")};
}

// A line matches only as a whole, so a wrong column, a missing period or an extra blank counts as
// not found.
bool contains(const Lines& lines, const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

// GoogleTest builds a new fixture for each test, so tests do not share a run. Within one test, the
// loops over cases call written() repeatedly on the same run_.
class QyzwordsRecord : public ::testing::Test {
protected:
    // Returns the lines that genSpecialWords writes for the given options. The two hierarchical
    // targets get the members with a PSB, all others the plain ones. Left at their defaults, the
    // options must give the record of batchRecord().
    Lines written(const ApplRunOptions& options = {}, const std::function<void(Gex_Appl&)>& prepare = {}) {
        return run_.lines(
            options.target == "QDBVS" || options.target == "QDBBMP" ? kMembersWithPsb : kMembers,
            [&](Task_GenAppl& task) {
                // The change to the application has to come before the generation, because the
                // writer decides from these flags which lines to write. An empty function is
                // skipped, as calling it would throw.
                if (prepare) prepare(*task.pAppl);
                task.genSpecialWords();
            },
            options);
    }

    ApplWriterRun run_;
};
}  // namespace

// Comparing the complete list also fixes the order of the fields and the absence of extra lines,
// which the narrower tests below do not check.
TEST_F(QyzwordsRecord, TheWholeRecordOnABatchTarget) { EXPECT_EQ(written(), batchRecord()); }

TEST_F(QyzwordsRecord, WithoutCommentsTheRecordStartsAtItsLevelOne) {
    // With MINIMUM the heading comment is gone, so the level-one entry is the first line; with
    // STATEMENTS it is the second, which is why the next test reads lines[1].
    const Lines lines = written({"HXABATCH", "MINIMUM", ""});
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), at(8, "01  QYZWORDS."));
}

// GLOBAL needs two things together: a trace of SQL errors or of SQL input and output, and an
// application that uses SQL. The statement trace alone does not bring it, and neither do both SQL
// traces without SQL use.
TEST_F(QyzwordsRecord, TheRecordIsGlobalOnlyWithAnSqlTraceOfAnApplicationThatUsesSql) {
    // The trace fields are a piece of JSON that starts with a comma, so that it can follow other
    // fields of an object.
    struct Case {
        const char* traceFields;
        bool usesSql;
        const char* levelOne;
    };
    const Case cases[] = {
        {"", true, "01  QYZWORDS."},
        {R"(, "traceSqlErr": true)", true, "01  QYZWORDS GLOBAL."},
        {R"(, "traceSqlIo": true)", true, "01  QYZWORDS GLOBAL."},
        {R"(, "traceStmt": true)", true, "01  QYZWORDS."},
        // The SQL trace does not count for an application that uses no SQL.
        {R"(, "traceSqlErr": true, "traceSqlIo": true)", false, "01  QYZWORDS."},
    };
    for (const Case& c : cases) {
        // The flag callsQYZCONCT stands for the use of SQL here, and it is set directly because
        // the process has no statements that could cause it.
        const Lines lines = written({"HXABATCH", "STATEMENTS", c.traceFields},
                                    [&](Gex_Appl& appl) { appl.callsQYZCONCT = c.usesSql; });
        // A failed ASSERT leaves the whole test, so later cases are not run, whereas a failed
        // EXPECT lets the loop go on. The text after it names the case in the message.
        ASSERT_GE(lines.size(), 2u) << c.traceFields;
        EXPECT_EQ(lines[1], at(8, c.levelOne)) << c.traceFields;
    }
}

TEST_F(QyzwordsRecord, TheTargetChoosesTheSystemNameTheCommitStartAndTheResponseRedefinition) {
    struct Case {
        const char* target;
        const char* systemValue;
        const char* commitValue;
        bool txmr;
        const char* comp;
    };
    // Among these targets only QDBVS starts QYZCNVCM at 1, and only the three whose names end in
    // TXMR get the redefinition of QYZRT8.
    const Case cases[] = {
        {"QDBVS", "VALUE \"QDBVS\".", "VALUE 1.", false, "COMP"},
        {"QDBBMP", "VALUE \"QDBBMP\".", "VALUE 0.", false, "COMP"},
        {"HXATXMR", "VALUE \"HXATXMR\".", "VALUE 0.", true, "COMP"},
        {"DKWTXMR", "VALUE \"DKWTXMR\".", "VALUE 0.", true, "COMP-5"},
        {"HXBTXMR", "VALUE \"HXBTXMR\".", "VALUE 0.", true, "COMP"},
        {"HXBBATCH", "VALUE \"HXBBATCH\".", "VALUE 0.", false, "COMP"},
        {"RXMDS", "VALUE \"RXMDS\".", "VALUE 0.", false, "COMP-4"},
        {"ZVBATCH", "VALUE \"ZVBATCH\".", "VALUE 0.", false, "COMP"},
    };
    for (const Case& c : cases) {
        const Lines lines = written({c.target, "STATEMENTS", ""});
        const auto system = std::find(lines.begin(), lines.end(), line40(12, "05  QYZSYS", "PIC X(8)"));
        ASSERT_NE(system, lines.end()) << c.target;
        // The value is read from the line after the PICTURE, so that line must exist before it is
        // dereferenced.
        ASSERT_NE(system + 1, lines.end()) << c.target;
        EXPECT_EQ(*(system + 1), at(40, c.systemValue)) << c.target;
        const auto commit = std::find(lines.begin(), lines.end(), line40(14, "10  QYZCNVCM", "PIC 9(1)"));
        ASSERT_NE(commit, lines.end()) << c.target;
        EXPECT_EQ(*(commit + 1), at(40, c.commitValue)) << c.target;
        // Comparing with the expected flag checks both directions: the three lines must be there
        // on a TXMR target and must be missing on the others.
        EXPECT_EQ(contains(lines, at(14, "10  QYZRT8-TXMR REDEFINES QYZRT8.")), c.txmr) << c.target;
        EXPECT_EQ(contains(lines, line40(16, "15  QYZRT8-RESP", "PIC 9(4).")), c.txmr) << c.target;
        EXPECT_EQ(contains(lines, line40(16, "15  QYZRT8-RESP2", "PIC 9(4).")), c.txmr) << c.target;
        // QYZWORDS-LL stands in for the binary fields of the record; the usage of the others is
        // not checked per target.
        EXPECT_TRUE(contains(lines, line40(12, "05  QYZWORDS-LL", std::string("PIC S9(9) ") + c.comp))) << c.target;
    }
}

// COBOL wants a REDEFINES directly after the item it redefines, before any new storage. QYZRT8
// holds 1 + 1 + 2 + 1 + 3 = 8 digits, and the two response fields of 4 digits cover exactly the
// same 8.
TEST_F(QyzwordsRecord, TheResponseRedefinitionFollowsTheLastReturnCodeField) {
    const Lines lines = written({"HXATXMR", "STATEMENTS", ""});
    const auto last = std::find(lines.begin(), lines.end(), line40(18, "20  QYZRT8VB", "PIC 9(3)."));
    ASSERT_NE(last, lines.end());
    // The last wanted line is the ordinary next field, which shows that nothing else is written
    // between the redefinition and QYZSEGM.
    const Lines wanted = {at(14, "10  QYZRT8-TXMR REDEFINES QYZRT8."), line40(16, "15  QYZRT8-RESP", "PIC 9(4)."),
                          line40(16, "15  QYZRT8-RESP2", "PIC 9(4)."), line40(14, "10  QYZSEGM", "PIC 9(1)")};
    EXPECT_EQ(Lines(last + 1, last + 5), wanted);
}

TEST_F(QyzwordsRecord, ASegmentedApplicationStartsQyzsegmAtOne) {
    // On QDBVS every application is segmented.
    const Lines lines = written({"QDBVS", "STATEMENTS", ""});
    // The search finds the PICTURE line, so the four lines compared begin with its VALUE.
    const auto segm = std::find(lines.begin(), lines.end(), line40(14, "10  QYZSEGM", "PIC 9(1)"));
    ASSERT_NE(segm, lines.end());
    // The values of NONSEGMENT and SEGMENTED stay 0 and 1; only the start value and
    // QYZSEGM-DEFINED follow the application, so DEFINED is true at the start in either case.
    const Lines wanted = {at(40, "VALUE 1."), line40(16, "88  QYZSEGM-NONSEGMENT", "VALUE 0."),
                          line40(16, "88  QYZSEGM-SEGMENTED", "VALUE 1."), line40(16, "88  QYZSEGM-DEFINED", "VALUE 1.")};
    EXPECT_EQ(Lines(segm + 1, segm + 5), wanted);
}

TEST_F(QyzwordsRecord, HierarchicalDatabaseCallsGiveAKeyTableOfUpTo3825Bytes) {
    // The flag is set on the application, since the process contains no database call.
    const Lines lines = written({}, [](Gex_Appl& appl) { appl.hasHDBCallProcess = true; });
    ASSERT_GE(lines.size(), 3u);
    // The PICTURE loses its period because the OCCURS clause continues the entry. As QYZDLKYL
    // starts at 1, the table begins with one byte, the same size as the plain field.
    const Lines wanted = {at(12, "05  QYZDLKEY."), line40(14, "10  QYZDLKYC", "PIC X(1)"),
                          at(25, "OCCURS 1 TO 3825 DEPENDING ON QYZDLKYL.")};
    EXPECT_EQ(Lines(lines.end() - 3, lines.end()), wanted);
}
