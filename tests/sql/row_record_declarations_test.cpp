// The SQL row records in working storage: the control group, the host structure of each target
// family with its indicator and record views, the records that redefine the row, and the
// floating-point column of a length no usage holds.
#include <string>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "tests/appprogram/appl_writer_run.h"
#include "tests/support/code_columns.h"
#include "tests/sql/sql_run.h"

namespace {
using sql_run::codeOnly;
// ROW, the object of the process P1: a varying character column, a nullable fixed character
// column too long to stay fixed, a decimal and an integer column; `more` adds records.
std::string members(const std::string& rowItems, const std::string& more = "") {
    // Added records are inserted right after ROW, so a record that redefines it finds it defined,
    // and the added text has to end with its own comma. P1 selects VC alone; the expected records
    // nevertheless hold all the columns of ROW.
    return R"([
  {"record": {"name": "ROW", "recordType": "SQLROW", "sqlTables": [{"name": "ROWS"}], "items": [)" + rowItems + R"(]}},)" +
           more + R"(
  {"record": {"name": "WS", "recordType": "WORKSTOR", "items": [{"name": "X", "level": 3, "bytes": 1, "dataType": "CHA"}]}},
  {"process": {"name": "P1", "procOption": "SETINQ", "procObjectName": "ROW", "text": "OPTION;",
               "statements": [{"processOption": {"line": 1}}],
               "sqlClauses": [{"type": "SELECT", "text": "VC"}, {"type": "FROM", "text": "ROWS"}]}},
  {"application": {"name": "PAYROLL", "appType": "MAINBATCH", "workStorName": "WS", "mainProcesses": [{"name": "P1"}]}}
])";
}

// The byte count is the storage length of the item, not its digits: NO with 5 bytes of NUM is
// declared S9(5) DISPLAY, and IN with 4 bytes of BIN is declared S9(9) binary.
std::string column(const char* name, int bytes, const char* type, int code) {
    return std::string(R"({"name": ")") + name + R"(", "level": 3, "bytes": )" + std::to_string(bytes) +
           R"(, "dataType": ")" + type + R"(", "sqlColumn": {"code": )" + std::to_string(code) + R"(, "name": ")" + name +
           R"(_COL"}})";
}

// The data takes 30 + 300 + 5 + 4 = 339 bytes. With 4 bytes before each of the four columns, 16 in
// total, the row has the 355 bytes below.
const std::string kColumns = column("VC", 30, "CHA", 449) + ", " + column("FC", 300, "CHA", 453) + ", " +
                             column("NO", 5, "NUM", 484) + ", " + column("IN", 4, "BIN", 497);
// 4 bytes of indicator and length before each column.
const std::string kRowSize = "355";

// Further control fields are appended to the one set here, so the extra text must begin with a
// comma.
ApplRunOptions options(const std::string& target, const std::string& more = "") {
    ApplRunOptions result;
    result.target = target;
    result.controlFields = R"(, "charSqlHostVar": ":")" + more;
    return result;
}

Lines written(const std::string& records, const ApplRunOptions& runOptions) {
    ApplWriterRun run;
    // A record without items, which the reader refuses, shows the writer's own end of the record.
    run.taskRun().skipReaderChecks();
    return codeOnly(run.lines(records, [](Task_GenAppl& task) { task.genSqlRecordDefs(); }, runOptions));
}

// The lines from the first line equal to `first` on, `count` of them.
Lines stretch(const Lines& lines, const std::string& first, std::size_t count) {
    // A missing first line comes back as a line that names it, so the failed comparison shows what
    // was not found. The count is cut to the lines that are left; a record that ends too early
    // gives a shorter stretch and a mismatch, not a read past the end.
    auto from = std::find(lines.begin(), lines.end(), first);
    if (from == lines.end()) return {"no line " + first};
    return Lines(from, from + std::min<std::ptrdiff_t>(count, lines.end() - from));
}

// The level is a parameter because the end mark is a sibling of the row at 02 in a normal record,
// but lies inside the row at 03 when the record has no items.
Lines endFiller(unsigned column, const std::string& level) {
    return pic(column, level + "  FILLER", "PIC X(4)") + Lines{at(40, "VALUE \"*END\".")};
}
Lines lengthField(const std::string& comp) { return pic(14, "49  QYZSQL-VAR-LENGTH", "PIC S9(4) " + comp + "."); }
}  // namespace

TEST(SqlRowRecords, TheControlGroupCarriesTheSizeAndOnHxbZvTheSegment) {
    const Lines hxa = written(members(kColumns), options("HXABATCH"));
    // The length value is the row plus a fixed 28: 355 + 28 = 383. A change to the columns moves
    // this number as well as the row size.
    EXPECT_EQ(stretch(hxa, at(8, "01  QYZSTA-ROW-GP."), 5),
              Lines{at(8, "01  QYZSTA-ROW-GP.")} + pic(12, "02  QYZSTA-ID", "PIC X(8)") +
                  Lines{at(40, "VALUE \"UXRASGSR\".")} + pic(12, "02  QYZSTA-ROW-LL ", "PIC S9(8) COMP") +
                  Lines{at(40, "VALUE +383.")});
    EXPECT_TRUE(containsBlock(hxa, pic(12, "02  FILLER", "PIC X(18)") + Lines{at(40, "VALUE \"ROW\"."), at(12, "02  ROW.")}));
    // On this target the row lies inside the control group, so the end mark closes the whole
    // output.
    EXPECT_EQ(hxa.back(), at(40, "VALUE \"*END\"."));

    const Lines hxb = written(members(kColumns), options("HXBBATCH"));
    // Here the control group holds the row as one field of 355 bytes and is closed by its end mark
    // before the declare section begins. The columns follow as records of their own, outside the
    // group.
    EXPECT_TRUE(containsBlock(hxb, pic(12, "02  FILLER", "PIC X(18)") + Lines{at(40, "VALUE \"ROW\"."), at(12, "02  QYZSTA-ROW-SEG"),
                                                                            at(40, "PIC X(" + kRowSize + ").")} +
                                       endFiller(12, "02") + Lines{at(12, "EXEC SQL BEGIN DECLARE SECTION END-EXEC.")}));
    EXPECT_EQ(hxb.back(), at(12, "EXEC SQL END DECLARE SECTION END-EXEC."));

    // With the SQL trace bits every group that the trace program reads is GLOBAL.
    const Lines traced = written(members(kColumns), options("HXBBATCH", R"(, "traceSqlErr": true)"));
    // GLOBAL makes a record visible to programs nested in this one. The count of one for each name
    // also rules out a second declaration; a plain containment check would not.
    EXPECT_EQ(std::count(traced.begin(), traced.end(), at(8, "01  QYZSTA-ROW-GP GLOBAL.")), 1);
    EXPECT_EQ(std::count(traced.begin(), traced.end(), at(8, "01  QYZSQL-ROW-H GLOBAL.")), 1);
    EXPECT_EQ(std::count(traced.begin(), traced.end(), at(8, "01  ROW REDEFINES QYZSQL-ROW-H GLOBAL.")), 1);
}

TEST(SqlRowRecords, WithoutItemsTheRecordEndsAtOnce) {
    const Lines lines = written(members(""), options("HXABATCH"));
    // With no columns the row adds nothing, and the length is the bare 28 that is also part of the
    // 383 above.
    EXPECT_TRUE(containsBlock(lines, pic(12, "02  QYZSTA-ROW-LL ", "PIC S9(8) COMP") + Lines{at(40, "VALUE +28.")}));
    // ROW has no picture of its own, so it needs an item beneath it; the end mark at level 03
    // serves as that item. The count below makes sure that no second mark is written at level 02.
    EXPECT_TRUE(containsBlock(lines, Lines{at(12, "02  ROW.")} + endFiller(12, "03")));
    EXPECT_EQ(lines.back(), at(40, "VALUE \"*END\"."));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), at(40, "VALUE \"*END\".")), 1);
}

TEST(SqlRowRecords, OnHxbTheHostStructureComesFirstAndTheLongFixedColumnVariesOnlyThere) {
    const Lines lines = written(members(kColumns), options("HXBBATCH"));
    // The indicators are fields of the host structure itself. VC takes 2 + 2 + 30 = 34 bytes, FC 2
    // + 2 + 300 = 304, NO 2 + 2 + 5 = 9 and IN 2 + 2 + 4 = 8, together 355. NO and IN have a
    // two-byte filler where the varying columns have their length, which keeps the offsets of the
    // three views equal.
    const Lines host = Lines{at(8, "01  QYZSQL-ROW-H.")} + pic(12, "02  QYZSQL-ROW-I-1 ", "PIC S9(4) COMP.") +
                       Lines{at(12, "02  VC.")} + lengthField("COMP") +
                       Lines{at(14, "49  QYZSQL-VAR-DATA"), at(40, "PIC X(30).")} +
                       pic(12, "02  QYZSQL-ROW-I-2 ", "PIC S9(4) COMP.") + Lines{at(12, "02  FC.")} + lengthField("COMP") +
                       Lines{at(14, "49  QYZSQL-VAR-DATA"), at(40, "PIC X(300).")} +
                       pic(12, "02  QYZSQL-ROW-I-3 ", "PIC S9(4) COMP.") + pic(12, "02  FILLER", "PIC X(2).") +
                       Lines{at(12, "02  NO"), at(40, "PIC S9(5)"), at(40, "USAGE DISPLAY.")} +
                       pic(12, "02  QYZSQL-ROW-I-4 ", "PIC S9(4) COMP.") + pic(12, "02  FILLER", "PIC X(2).") +
                       pic(12, "02  IN ", "PIC S9(9) USAGE COMP.");
    // Under the column names this view holds the indicators, and the data is covered by fillers:
    // 302 is the length field and data of FC, 7 is 2 + 5 for NO, 6 is 2 + 4 for IN. VC is covered
    // by a group with a level 49 pair instead of a filler of 32. The record starts in column 9,
    // which is still area A.
    const Lines indicators = Lines{at(9, "01  QYZSQL-ROW-I REDEFINES QYZSQL-ROW-H.")} + pic(12, "02  VC ", "PIC S9(4) COMP.") +
                             Lines{at(12, "02  DUMMY-1.")} + lengthField("COMP") +
                             Lines{at(14, "49  QYZSQL-VAR-DATA"), at(40, "PIC X(30).")} +
                             pic(12, "02  FC ", "PIC S9(4) COMP.") + pic(12, "02  FILLER", "PIC X(302).") +
                             pic(12, "02  NO ", "PIC S9(4) COMP.") + pic(12, "02  FILLER", "PIC X(7).") +
                             pic(12, "02  IN ", "PIC S9(4) COMP.") + pic(12, "02  FILLER", "PIC X(6).");
    // This view gives the program the plain columns. VC sits at level 49 next to its length, so
    // only the indicator is skipped before it; the other columns skip 4 bytes, the indicator
    // together with the length or filler. FC is a fixed field here although the host structure has
    // it varying.
    const Lines record = Lines{at(8, "01  ROW REDEFINES QYZSQL-ROW-H.")} + pic(12, "02  FILLER", "PIC X(2).") +
                         Lines{at(12, "02  DUMMY-1.")} + lengthField("COMP") + Lines{at(14, "49  VC"), at(40, "PIC X(30).")} +
                         pic(12, "02  FILLER", "PIC X(4).") + Lines{at(12, "02  FC"), at(40, "PIC X(300)"), at(40, "USAGE DISPLAY.")} +
                         pic(12, "02  FILLER", "PIC X(4).") + Lines{at(12, "02  NO"), at(40, "PIC S9(5)"), at(40, "USAGE DISPLAY.")} +
                         pic(12, "02  FILLER", "PIC X(4).") + Lines{at(12, "02  IN"), at(40, "PIC S9(9)"), at(40, "USAGE COMP.")};
    // The extra line is the end of the declare section. Including it shows that nothing stands
    // between the three views and that they lie within the section.
    EXPECT_EQ(stretch(lines, at(8, "01  QYZSQL-ROW-H."), host.size() + indicators.size() + record.size() + 1),
              host + indicators + record + Lines{at(12, "EXEC SQL END DECLARE SECTION END-EXEC.")});
}

TEST(SqlRowRecords, ElsewhereTheHostAndIndicatorViewsRedefineTheRecord) {
    // The record comes first on this target and owns the storage; the two views after it redefine
    // it. Four bytes are skipped before each column, so the offsets are those of the host-first
    // layout.
    const Lines items = Lines{at(12, "02  ROW.")} + pic(14, "10  FILLER", "PIC X(4).") +
                        Lines{at(14, "10  VC"), at(40, "PIC X(30)"), at(40, "USAGE DISPLAY.")} + pic(14, "10  FILLER", "PIC X(4).") +
                        Lines{at(14, "10  FC"), at(40, "PIC X(300)"), at(40, "USAGE DISPLAY.")} + pic(14, "10  FILLER", "PIC X(4).") +
                        Lines{at(14, "10  NO"), at(40, "PIC S9(5)"), at(40, "USAGE DISPLAY.")} + pic(14, "10  FILLER", "PIC X(4).") +
                        Lines{at(14, "10  IN"), at(40, "PIC S9(9)"), at(40, "USAGE COMP.")};
    // HXATXMR: the long fixed column stays fixed in the host view, yet its indicator view covers
    // it as a varying one (the same width for a character item).
    const Lines host = Lines{at(12, "02  QYZSQL-ROW-H REDEFINES ROW.")} + pic(14, "10  FILLER", "PIC X(2).") +
                       Lines{at(14, "10  VC."), at(16, "49  QYZSQL-VAR-LENGTH   PIC S9(4) COMP."), at(16, "49  QYZSQL-VAR-DATA"),
                             at(40, "PIC X(30).")} +
                       pic(14, "10  FILLER", "PIC X(4).") + Lines{at(14, "10  FC"), at(40, "PIC X(300)"), at(40, "USAGE DISPLAY.")} +
                       pic(14, "10  FILLER", "PIC X(4).") + Lines{at(14, "10  NO"), at(40, "PIC S9(5)"), at(40, "USAGE DISPLAY.")} +
                       pic(14, "10  FILLER", "PIC X(4).") + pic(14, "10  IN ", "PIC S9(9)") + Lines{at(40, "USAGE COMP.")};
    // Each indicator and its filler span one column with its prefix: 2 + 32, 2 + 302, 2 + 7 and 2
    // + 6 bytes, again 355. Here VC is covered by a plain filler.
    const Lines indicators = Lines{at(12, "02  QYZSQL-ROW-I REDEFINES ROW.")} + pic(14, "10  VC ", "PIC S9(4) COMP.") +
                             pic(14, "10  FILLER", "PIC X(32).") + pic(14, "10  FC ", "PIC S9(4) COMP.") +
                             pic(14, "10  FILLER", "PIC X(302).") + pic(14, "10  NO ", "PIC S9(4) COMP.") +
                             pic(14, "10  FILLER", "PIC X(7).") + pic(14, "10  IN ", "PIC S9(4) COMP.") +
                             pic(14, "10  FILLER", "PIC X(6).");
    // The end mark follows the views directly. Both redefine ROW, so they add no storage and the
    // mark lies right behind the 355 bytes of the row.
    const Lines wanted = items + host + indicators + endFiller(12, "02");
    EXPECT_EQ(stretch(written(members(kColumns), options("HXATXMR")), at(12, "02  ROW."), wanted.size()), wanted);
}

TEST(SqlRowRecords, ThePcFormsStandInDeclareSectionsAndNumberTheirFillers) {
    const Lines lines = written(members(kColumns), options("DKWTXMR", R"(, "cobolVendor": "VND")"));
    // The redefining item is a wrapper at level 02, and the structure that the SQL statements name
    // is the level 03 item inside the declare section. FC varies here as well, so FILLER-2 before
    // it has 2 bytes and its length field the other 2, while FILLER-3 and FILLER-4 have the full
    // 4. The binary fields are COMP-5, the native form.
    const Lines host = Lines{at(12, "02  QYZSQL-ROW-H-R REDEFINES ROW."), at(12, "EXEC SQL BEGIN DECLARE SECTION END-EXEC."),
                             at(14, "03  QYZSQL-ROW-H."), at(16, "10  FILLER-1 PIC X(2)."), at(16, "10  VC."),
                             at(18, "49  QYZSQL-VAR-LENGTH   PIC S9(4) COMP-5."), at(18, "49  QYZSQL-VAR-DATA"),
                             at(40, "PIC X(30)."), at(16, "10  FILLER-2 PIC X(2)."), at(16, "10  FC."),
                             at(18, "49  QYZSQL-VAR-LENGTH   PIC S9(4) COMP-5."), at(18, "49  QYZSQL-VAR-DATA"),
                             at(40, "PIC X(300)."), at(16, "10  FILLER-3 PIC X(4)."), at(16, "10  NO"), at(40, "PIC S9(5)"),
                             at(40, "USAGE DISPLAY."), at(16, "10  FILLER-4 PIC X(4).")} +
                       pic(16, "10  IN ", "PIC S9(9)") +
                       Lines{at(40, "USAGE COMP-5."), at(12, "EXEC SQL END DECLARE SECTION END-EXEC.")};
    EXPECT_EQ(stretch(lines, host.front(), host.size()), host);
    // The filler numbers start again at 1 in this view. FILLER-1 and FILLER-2 are groups with a
    // length and data because VC and FC vary in the host view; NO and IN get plain fillers of 7
    // and 6 bytes. The data pictures of the groups stay on the line of their name.
    const Lines indicators = Lines{at(12, "02  QYZSQL-ROW-I-R REDEFINES ROW."), at(12, "EXEC SQL BEGIN DECLARE SECTION END-EXEC."),
                                   at(14, "03  QYZSQL-ROW-I.")} +
                             pic(16, "10  VC ", "PIC S9(4) COMP-5.") +
                             Lines{at(16, "10  FILLER-1."), at(18, "49  QYZSQL-VAR-LENGTH   PIC S9(4) COMP-5."),
                                   at(18, "49  QYZSQL-VAR-DATA") + gap(5) + "PIC X(30)."} +
                             pic(16, "10  FC ", "PIC S9(4) COMP-5.") +
                             Lines{at(16, "10  FILLER-2."), at(18, "49  QYZSQL-VAR-LENGTH   PIC S9(4) COMP-5."),
                                   at(18, "49  QYZSQL-VAR-DATA") + gap(5) + "PIC X(300)."} +
                             pic(16, "10  NO ", "PIC S9(4) COMP-5.") + Lines{at(16, "10  FILLER-3 PIC X(7).")} +
                             pic(16, "10  IN ", "PIC S9(4) COMP-5.") +
                             Lines{at(16, "10  FILLER-4 PIC X(6)."), at(12, "EXEC SQL END DECLARE SECTION END-EXEC.")};
    EXPECT_EQ(stretch(lines, indicators.front(), indicators.size()), indicators);
}

TEST(SqlRowRecords, ARedefiningRecordShorterThanTheRowIsPadded) {
    // The literal ends with a comma since it is inserted between two records. Its one item of 300
    // bytes is deliberately shorter than the row.
    const std::string redefining = R"(
  {"record": {"name": "ROWALT", "recordType": "REDEFREC", "redefineRecordName": "ROW",
              "items": [{"name": "ALLX", "level": 3, "bytes": 300, "dataType": "CHA"}]}},)";
    const Lines hxa = written(members(kColumns, redefining), options("HXABATCH"));
    EXPECT_TRUE(containsBlock(hxa, Lines{at(12, "02  ROWALT REDEFINES ROW.")}));
    // 355 bytes of row less 300 of ALLX leave 55 to fill, so the redefinition is as long as what
    // it redefines and the end mark still follows the full row.
    EXPECT_TRUE(containsBlock(hxa, pic(14, "03  FILLER", "PIC X(55).") + endFiller(12, "02")));
    const Lines hxb = written(members(kColumns, redefining), options("HXBBATCH"));
    // On HXB the row is itself a redefinition of QYZSQL-ROW-H, so the added record redefines that
    // same host structure and not ROW.
    EXPECT_TRUE(containsBlock(hxb, Lines{at(8, "01  ROWALT REDEFINES QYZSQL-ROW-H.")}));
}

TEST(SqlRowRecords, AFloatColumnOfNeitherFourNorEightBytesIsAnErrorOnEveryTarget) {
    // The two targets stand for the two layouts, the record first and the host structure first, so
    // the length check must hold on both paths.
    for (const char* target : {"HXABATCH", "HXBBATCH"}) {
        SCOPED_TRACE(target);
        ApplWriterRun run;
        // A row of the one 6-byte column is enough to raise the message. The text is searched and
        // not compared whole, since other messages may accompany it, and it is printed on failure.
        const std::string messages = run.severeMessages(members(column("FL", 6, "HEX", 481)),
                                                        [](Task_GenAppl& task) { task.genSqlRecordDefs(); }, options(target));
        EXPECT_NE(messages.find("Invalid byte length specified for LONG FLOAT SQL data type"), std::string::npos) << messages;
    }
}
