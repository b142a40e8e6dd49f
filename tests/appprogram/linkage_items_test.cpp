// The linkage items of the application: a called program's item and record parameters, the
// three views of an SQL row record, and the database, table and cursor linkage of every program.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/application.h"
#include "services/module.h"
#include "tests/appprogram/appl_writer_run.h"
#include "tests/support/code_columns.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"

namespace {
// The items and records the parameters name, PAYROLL's main process and its parameter list.
std::string members(const std::string& appType, const std::string& callParameters) {
    return R"([
  {"item": {"name": "ITEMA", "bytes": 5, "dataType": "NUM", "description": "Amount paid"}},
  {"item": {"name": "PAY-X", "bytes": 2, "dataType": "CHA"}},
  {"record": {"name": "REC1", "recordType": "WORKSTOR", "items": [{"name": "R1A", "level": 3, "bytes": 4, "dataType": "CHA"}]}},
  {"record": {"name": "CUSTROW", "recordType": "SQLROW", "sqlTables": [{"name": "CUSTOMER"}], "items": [
    {"name": "CNAME", "level": 3, "bytes": 10, "dataType": "CHA", "sqlColumn": {"code": 452, "name": "CNAME"}},
    {"name": "CNOTE", "level": 3, "bytes": 20, "dataType": "CHA", "description": "Free text",
     "sqlColumn": {"code": 448, "name": "CNOTE"}}]}},
  {"record": {"name": "NOTEROW", "recordType": "SQLROW", "sqlTables": [{"name": "NOTES"}], "items": [
    {"name": "NOTE-X", "level": 3, "bytes": 8, "dataType": "CHA", "description": "Note", "sqlColumn": {"code": 449, "name": "NOTE"}}]}},
  {"record": {"name": "EMPTYROW", "recordType": "SQLROW", "sqlTables": [{"name": "NOTHING"}], "items": []}},
  {"process": {"name": "PAYPROC", "procOption": "EXECUTE", "text": "", "statements": []}},
  {"application": {"name": "PAYROLL", "appType": ")" +
           appType + R"(", "mainProcesses": [{"name": "PAYPROC"}], "callParameters": )" + callParameters + "}}\n]";
}

// A level line and the item's own PICTURE and USAGE clauses, each at the PICTURE tab stop.
Lines withClauses(unsigned column, const std::string& text, const std::string& picture, const std::string& usage) {
    return {at(column, text), at(40, "PIC " + picture), at(40, "USAGE " + usage + ".")};
}

// The prolog block before a record: the record's name, and at the DATA level and above (`full`)
// its type, its date and time of change (none given here) and its prolog text (one empty line).
Lines prolog(const std::string& record, const std::string& type, bool full) {
    const std::string separator = "      *" + std::string(65, '-');
    if (!full) return {separator, "      * Record " + record, separator};
    return {separator, "      * Record " + record, "      * Record type: " + type, "      * Modification date: ",
            "      * Modification time: ", "      * Record prolog:", "      * ", separator};
}

// CUSTROW, a CHA column CNAME and a variable-length column CNOTE (code 448), in its three views.
Lines customerRow(const std::string& comp, bool descriptions) {
    const Lines note = descriptions ? Lines{"      * Free text"} : Lines{};
    return prolog("CUSTROW", "SQLROW", descriptions) + Lines{at(8, "01  QYZRCD-CUSTROW-GP."), at(12, "02 CUSTROW.")} +
           // the data view
           pic(12, "10  FILLER", "PIC X(4).") + withClauses(12, "10  CNAME", "X(10)", "DISPLAY") + note +
           pic(12, "10  FILLER", "PIC X(4).") + withClauses(12, "10  CNOTE", "X(20)", "DISPLAY") +
           // the host variables
           Lines{at(8, "01  QYZSQL-CUSTROW-H REDEFINES QYZRCD-CUSTROW-GP.")} + pic(12, "10  FILLER", "PIC X(4).") +
           withClauses(12, "10  CNAME", "X(10)", "DISPLAY") + pic(12, "10  FILLER", "PIC X(2).") +
           Lines{at(12, "10  CNOTE.")} + pic(14, "49  QYZSQL-VAR-LENGTH", "PIC S9(4) " + comp + ".") +
           withClauses(14, "49  QYZSQL-VAR-DATA", "X(20)", "DISPLAY") +
           // the null indicators
           Lines{at(8, "01  QYZSQL-CUSTROW-I REDEFINES QYZRCD-CUSTROW-GP.")} +
           pic(12, "10  CNAME", "PIC S9(4) " + comp + ".") + pic(12, "10  FILLER", "PIC X(2).") +
           withClauses(12, "10  FILLER", "X(10)", "DISPLAY") + pic(12, "10  CNOTE", "PIC S9(4) " + comp + ".") +
           pic(12, "10  FILLER", "PIC X(2).") + withClauses(12, "10  FILLER", "X(20)", "DISPLAY");
}

const Lines kItemA = Lines{"      * Amount paid"} + withClauses(8, "01  ITEMA", "S9(5)", "DISPLAY");
const Lines kRec1 = prolog("REC1", "WORKSTOR", true) + Lines{at(8, "01  QYZRCD-REC1-GP."), at(12, "02 REC1.")} +
                   withClauses(14, "05  R1A", "X(4)", "DISPLAY");

class LinkageItems : public ::testing::Test {
protected:
    // EMPTYROW has no items, which the reader refuses: these tests are of the writers' own handling.
    LinkageItems() { run_.taskRun().skipReaderChecks(); }

    Lines written(const std::string& appType, const std::string& callParameters, const std::string& target = "HXABATCH",
                  const std::string& commentLevel = "STATEMENTS") {
        ApplRunOptions options;
        options.target = target;
        options.commentLevel = commentLevel;
        return run_.lines(members(appType, callParameters), [](Task_GenAppl& t) { t.genLinkageItems(); }, options);
    }

    ApplWriterRun run_;
};
}  // namespace

TEST_F(LinkageItems, ItemsAndRecordsInListOrderAndNothingForThePsb) {
    const std::string parameters =
        R"([{"kind": "ITEM", "name": "ITEMA"}, {"kind": "RECORD", "name": "REC1"}, {"kind": "ITEM", "name": "QYZDLPSB"}])";
    // On a transaction monitor the PSB parameter needs no PSB of the application: the parameter
    // is the PSB control item of the database linkage, which follows the records.
    const std::string separator = "      *" + std::string(65, '-');
    for (const char* appType : {"CALLED", "CALLEDBATCH"}) {
        SCOPED_TRACE(appType);
        const Lines lines = written(appType, parameters, "HXATXMR");
        const Lines items = kItemA + kRec1;
        ASSERT_EQ(lines.size(), items.size() + 6);
        EXPECT_EQ(Lines(lines.begin(), lines.begin() + items.size()), items);
        EXPECT_EQ(lines[items.size()], separator);
        EXPECT_EQ(lines[items.size() + 2], separator);
        EXPECT_EQ(Lines(lines.begin() + items.size() + 3, lines.end()),
                  (Lines{at(8, "01  QYZPSB-CONTROL.")} + pic(12, "05  QYZPSB-NAME", "PIC X(8).") +
                   pic(12, "05  QYZPSB-LIST-PTR-PTR", "USAGE IS POINTER.")));
    }
}

TEST_F(LinkageItems, ItemParametersComeBeforeRecordGroupsWhateverTheListOrder) {
    EXPECT_EQ(written("CALLED", R"([{"kind": "RECORD", "name": "REC1"}, {"kind": "ITEM", "name": "ITEMA"}])"), kItemA + kRec1);
}

TEST_F(LinkageItems, AMainProgramGetsNoParameterItems) {
    const std::string parameters = R"([{"kind": "ITEM", "name": "ITEMA"}, {"kind": "RECORD", "name": "CUSTROW"}])";
    for (const char* appType : {"MAIN", "MAINBATCH"}) EXPECT_EQ(written(appType, parameters), Lines{}) << appType;
}

TEST_F(LinkageItems, DescriptionsNeedTheDataCommentLevelAndAliasesDoNot) {
    const std::string parameters =
        R"([{"kind": "ITEM", "name": "ITEMA"}, {"kind": "ITEM", "name": "PAY-X"}])";
    // A name ending like an exit paragraph gets the first alias of an item.
    const Lines aliased = Lines{"      * PAY-X is generated as QYZI-1"} + withClauses(8, "01  QYZI-1", "X(2)", "DISPLAY");
    EXPECT_EQ(written("CALLED", parameters, "HXABATCH", "DATA"), kItemA + aliased);
    EXPECT_EQ(written("CALLED", parameters, "HXABATCH", "LOGIC"),
              withClauses(8, "01  ITEMA", "S9(5)", "DISPLAY") + aliased);
    // Without comments only the items themselves.
    EXPECT_EQ(written("CALLED", parameters, "HXABATCH", "MINIMUM"),
              withClauses(8, "01  ITEMA", "S9(5)", "DISPLAY") +
                  withClauses(8, "01  QYZI-1", "X(2)", "DISPLAY"));
}

TEST_F(LinkageItems, AnSqlRowRecordIsWrittenInItsThreeViews) {
    const std::string parameters = R"([{"kind": "RECORD", "name": "CUSTROW"}])";
    for (const char* target : {"HXABATCH", "DKWTXMR", "RXMDS"}) {
        SCOPED_TRACE(target);
        EXPECT_EQ(written("CALLED", parameters, target), customerRow(compOf(target), true));
    }
    EXPECT_EQ(written("CALLED", parameters, "HXABATCH", "LOGIC"), customerRow("COMP", false));
}

TEST_F(LinkageItems, InTheDataViewTheDescriptionPrecedesThePrefixAndTheAliasFollowsIt) {
    // The item PAY-X of the definition is named first and takes the alias QYZI-1.
    const Lines lines = written("CALLED", R"([{"kind": "RECORD", "name": "NOTEROW"}])");
    const Lines dataView = prolog("NOTEROW", "SQLROW", true) +
                           Lines{at(8, "01  QYZRCD-NOTEROW-GP."), at(12, "02 NOTEROW."), "      * Note"} +
                           pic(12, "10  FILLER", "PIC X(4).") + Lines{"      * NOTE-X is generated as QYZI-2"} +
                           withClauses(12, "10  QYZI-2", "X(8)", "DISPLAY");
    ASSERT_GE(lines.size(), dataView.size());
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(dataView.size())), dataView);
    // A variable-length column with nulls (449) has the length and data pair too; no comments there.
    const Lines hostView = Lines{at(8, "01  QYZSQL-NOTEROW-H REDEFINES QYZRCD-NOTEROW-GP.")} +
                           pic(12, "10  FILLER", "PIC X(2).") + Lines{at(12, "10  QYZI-2.")} +
                           pic(14, "49  QYZSQL-VAR-LENGTH", "PIC S9(4) COMP.") +
                           withClauses(14, "49  QYZSQL-VAR-DATA", "X(8)", "DISPLAY");
    EXPECT_TRUE(std::search(lines.begin(), lines.end(), hostView.begin(), hostView.end()) != lines.end());
}

TEST_F(LinkageItems, AnSqlRowRecordWithoutItemsEndsTheRunWithMessage62) {
    const std::string messages = run_.severeMessages(members("CALLED", R"([{"kind": "RECORD", "name": "EMPTYROW"}])"),
             [](Task_GenAppl& t) { t.genLinkageItems(); });
    EXPECT_NE(messages.find("ZQN0062S"), std::string::npos) << messages;
    EXPECT_NE(messages.find("ZQNAPRCD"), std::string::npos) << messages;
    EXPECT_NE(messages.find("Record has no items"), std::string::npos) << messages;
}

TEST_F(LinkageItems, TheDatabaseAndCursorLinkageFollowForEveryProgram) {
    // The database and table linkage write nothing for a program without a PSB and tables, and no
    // writer that is not generated yet is reached. The cursor state blocks follow for a program
    // with cursors or prepared statements.
    struct Case {
        const char* appType;
        bool cursors;
        bool prepare;
    };
    const Case cases[] = {
        {"MAIN", false, false},       {"CALLED", false, false}, {"MAINBATCH", true, false},
        {"CALLED", false, true},      {"CALLEDBATCH", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.appType) + (c.cursors ? " cursors" : "") + (c.prepare ? " prepare" : ""));
        TempDir traceDir;
        const std::string trace = traceDir / "linkage.trc";
        const Lines lines = run_.lines(members(c.appType, "[]"), [&](Task_GenAppl& t) {
            t.pAppl->hasSQLCursors = c.cursors;
            t.pAppl->requiresSQLPREPARE = c.prepare;
            Module("ZQNTSLNK", "T1").start(AString(trace), 1);
            t.genLinkageItems();
        });
        EXPECT_EQ(seamsReached(trace), std::vector<std::string>{});
        EXPECT_EQ(std::count(lines.begin(), lines.end(), at(8, "01  QYZCRS-CURSOR-BLOCKS.")), c.cursors || c.prepare ? 1 : 0);
    }
}
