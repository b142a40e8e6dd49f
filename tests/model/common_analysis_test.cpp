// The common analysis over a model built in the test: the fixed special words, the target's
// COBOL words and run-time names, the naming pass's stop on a reserved member name, and the
// double-byte scan.
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "driver/run_entry.h"
#include "model/application.h"
#include "model/map_group.h"
#include "model/maps.h"
#include "model/psb.h"
#include "model/qyz_words.h"
#include "model/record_items.h"
#include "model/records.h"
#include "model/table.h"
#include "services/condition.h"
#include "services/message_text.h"
#include "services/task_set.h"
#include "tests/support/class_lists.h"
#include "tests/support/message_capture.h"
#include "tests/support/run_builder.h"
#include "tests/support/run_context.h"
#include "tests/support/task_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_paths.h"

namespace {

class CommonAnalysis : public ::testing::Test {
protected:
    // Sets up a run for the given target and COBOL vendor, and must come before
    // doCommonAnalysis(). The symbolic parameters replace the default list as a whole, so a caller
    // that adds one has to repeat QYZENV.
    void control(unsigned target, unsigned cobolVendor = 1,
                 std::vector<std::pair<std::string, std::string>> parameters = {{"QYZENV", "HXABATCH"}}) {
        {
            // The inner block closes the stream, so both words are in the file before the control
            // record naming it is used. DATE is the word the reserved-name test relies on.
            std::ofstream file(dir_ / "WORDS.WRD");
            file << "DATE\nTIME\n";
        }
        std::uint32_t record = builder_.addControl(dir_.path(), "RUN", parameters);
        builder_.set(record, "reservedWordsFileName", dir_ / "WORDS.WRD");
        builder_.set(record, "targSys", target);
        builder_.set(record, "cobolVendor", cobolVendor);
        run_.control(builder_, record, messages_);
        setMessageModuleName("NOSUCHMODULE");  // messages show their number and inserts
    }
    // Names in list order, which lets the tests check positions as well as contents.
    static std::vector<std::string> wordNames() {
        return namesIn<Gex_QyzWord>(Gex_QyzWord::list_pAll, [](const Gex_QyzWord& object) { return object.gexName(); });
    }
    // Returns the first word of that name, or null. The null result is also how a test shows that
    // a word was not made.
    static const Gex_QyzWord* word(const std::string& name) {
        for (const Gex_QyzWord* w : objects<Gex_QyzWord>(Gex_QyzWord::list_pAll)) {
            if (w->gexName() == AString(name)) return w;
        }
        return nullptr;
    }

    // Destroyed in reverse order, so run_ ends before the directory, builder and message capture
    // it was set up with.
    TempDir dir_;
    RunBuilder builder_;
    MessageCapture messages_;
    RunContext run_;
};

// One combination of target, vendor and OPM with the texts expected for it. The rows below are
// filled by position, so a new field has to be added at the same place in each of them.
struct TargetCase {
    unsigned target;
    unsigned cobolVendor;
    bool opm;
    const char *comp, *repl, *external, *sync, *fileX, *err, *adr, *c31, *intf, *sgn, *num, *svc, *trm, *twa;
};
// Rows that differ in one input show what it changes. On target 5, vendor 2 puts an underscore
// before the run-time names, as in _UXRASADR, but leaves UXRASC31 alone. On target 11, OPM changes
// most run-time names, while the COBOL words stay the same.
const TargetCase kTargetCases[] = {
    {3, 1, false, "COMP", "", "EXTERNAL", "SYNCHRONIZED", "QYZFILEX", "", "UXRASADR", "UXRASC31", "UXRRSINT",
     "UXRASSGN", "UXRFXNUM", "UXRRSVCS", "UXRASTRM", "UXRRSTWA"},
    {5, 1, false, "COMP-5", " REPLACING ==COMP== BY ==COMP-5==", "EXTERNAL", "SYNCHRONIZED", "QYZFILEX", "",
     "UXRASADR", "UXRASC31", "UXRRSINT", "UXRASSGN", "UXRFXNUM", "UXRRSVCS", "UXRASTRM", "UXRRSTWA"},
    {5, 2, false, "COMP-5", " REPLACING ==COMP== BY ==COMP-5==", "EXTERNAL", "SYNCHRONIZED", "QYZFILEX", "",
     "_UXRASADR", "UXRASC31", "_UXRRSINT", "_UXRASSGN", "_UXRFXNUM", "_UXRRSVCS", "_UXRASTRM", "_UXRRSTWA"},
    {11, 1, false, "COMP-4", "", "", "", "QYZFILE", "JXVRSERR", "UXRASADR", "UXRASC31", "JXVRSVCS", "JXVRSSGN",
     "UXRFXNUM", "JXVRSVCS", "JXVRSTRM", "JXVRSHEP"},
    {11, 1, true, "COMP-4", "", "", "", "QYZFILE", "QJXVSERR", "QJXVSADR", "UXRASC31", "QJXVSVCS", "QJXVSSGN",
     "UXRFXNUM", "QJXVSVCS", "QJXVSTRM", "QJXVHEAP"},
};
}  // namespace

TEST_F(CommonAnalysis, TargetWordsAndRunTimeNames) {
    for (const TargetCase& c : kTargetCases) {
        SCOPED_TRACE("target " + std::to_string(c.target) + " vendor " + std::to_string(c.cobolVendor) +
                     (c.opm ? " OPM" : ""));
        std::vector<std::pair<std::string, std::string>> parameters = {{"QYZENV", "HXABATCH"}};
        // Only the OPM row passes this parameter. The other row for target 11 shows the names that
        // apply without it.
        if (c.opm) parameters.push_back({"COBOLRXM", "OPM"});
        control(c.target, c.cobolVendor, parameters);
        taskSet.doCommonAnalysis();
        EXPECT_EQ(taskSet.strComp, c.comp);
        EXPECT_EQ(taskSet.strRepl, c.repl);
        EXPECT_EQ(taskSet.strExternal, c.external);
        EXPECT_EQ(taskSet.strSync, c.sync);
        EXPECT_EQ(taskSet.strFileX, c.fileX);
        EXPECT_EQ(taskSet.uxrERR, c.err);
        EXPECT_EQ(taskSet.uxrADR, c.adr);
        EXPECT_EQ(taskSet.uxrC31, c.c31);
        EXPECT_EQ(taskSet.uxrINT, c.intf);
        EXPECT_EQ(taskSet.uxrSGN, c.sgn);
        EXPECT_EQ(taskSet.uxrNUM, c.num);
        EXPECT_EQ(taskSet.uxrSVC, c.svc);
        EXPECT_EQ(taskSet.uxrTRM, c.trm);
        EXPECT_EQ(taskSet.uxrTWA, c.twa);
        // The analysis writes its results into the shared taskSet, so each case is followed by a
        // change to a new run before the next control record is set up.
        run_.nextRun();
    }
}

TEST_F(CommonAnalysis, FixedSpecialWordsInTableOrder) {
    control(4);
    taskSet.doCommonAnalysis();
    std::vector<std::string> names = wordNames();
    // A fatal check, because the fixed positions read below are only valid with the full list.
    // With no application or table in the model, these 60 are the fixed words alone.
    ASSERT_EQ(names.size(), 60u);
    EXPECT_EQ(names.front(), "QYZAID");
    EXPECT_EQ(names[2], "QYZCLOS");
    EXPECT_EQ(names[49], "QYZSQLCA");
    EXPECT_EQ(names.back(), "QYZUSRID");
    EXPECT_EQ(word("QYZSQLCA")->dataType(), TypeHEX);
    EXPECT_EQ(word("QYZSQLCA")->bytes(), 136u);
    EXPECT_EQ(word("QYZCLOS")->dataType(), TypeNoStorage);
    EXPECT_EQ(word("QYZDTELC")->bytes(), 10u);
    EXPECT_EQ(word("QYZMNO")->dataType(), TypeBIN);
}

TEST_F(CommonAnalysis, ApplicationWithoutPsbGetsTheMapIndexButNoPcbWords) {
    control(4);
    new Gex_Appl("PAYROLL");
    taskSet.doCommonAnalysis();
    std::vector<std::string> names = wordNames();
    // The 60 fixed words and the map index, which comes behind them.
    ASSERT_EQ(names.size(), 61u);
    EXPECT_EQ(names.back(), "QYZMAP-INDEX");
    EXPECT_EQ(word("QYZMAP-INDEX")->dataType(), TypeNUM);
    EXPECT_EQ(word("QYZMAP-INDEX")->bytes(), 2u);
    // Words for PCBs need a PSB, and this application has none.
    EXPECT_EQ(word("QYZPCB-0"), nullptr);
}

TEST_F(CommonAnalysis, ASecondDefineTaskAddsOnlyTheNewMembersWords) {
    control(4);
    new Gex_Appl("PAYROLL");
    new Gex_Table("RATES");
    taskSet.doCommonAnalysis();
    new Gex_Table("PRICES");
    // The second analysis meets PAYROLL and RATES again but must add only the word for PRICES. The
    // count goes from 60 + 2 = 62 to 63, and the new word stands last because earlier words keep
    // their places.
    taskSet.doCommonAnalysis();
    std::vector<std::string> names = wordNames();
    ASSERT_EQ(names.size(), 63u);
    EXPECT_EQ(names[60], "QYZMAP-INDEX");
    EXPECT_EQ(names[61], "QYZTBL-RATES-INDEX");
    EXPECT_EQ(names[62], "QYZTBL-PRICES-INDEX");
}

TEST_F(CommonAnalysis, ReservedApplicationNameEndsTheRun) {
    control(4);
    // DATE is in the words file written by control(), so the naming pass must refuse it.
    new Gex_Appl("DATE");
    EXPECT_THROW(taskSet.doCommonAnalysis(), CndSevereError);
    // The message shows as its number and inserts, because control() names a message module that
    // does not exist.
    EXPECT_EQ(messages_.lines().back(), "0WNQ.CG.000.e 17, DATE Application");
    EXPECT_EQ(Condition::returnCode, 12);
}

TEST_F(CommonAnalysis, NoDoubleByteTextLeavesTheFlagOff) {
    control(4);
    new Gex_Appl("PAYROLL");
    taskSet.doCommonAnalysis();
    EXPECT_FALSE(taskSet.isAnyDBCS);
}

namespace {
// A run of two Define tasks, each with its own members, after a Control task.
class TwoDefines : public ::testing::Test {
protected:
    // Each argument is the text of a JSON array of members and becomes one Define task, so the
    // common analysis is exercised over members that arrive in two steps. Output goes to the
    // temporary directory. The fatal check at the end leaves only this method, so tests still
    // check a looked-up object for null before using it.
    void define(const std::string& first, const std::string& second) {
        run_.run(R"({"tasks": [{"control": {"targSys": "HXABATCH", "language": "ENU", "genOut": ")" + out_.path() +
                 R"(", "mbrName": "RUN", "reservedWordsFileName": ")" + ZQN_TEST_FIXTURES +
                 R"(/ZQNRES.WRD", "symbolicParameters": [{"name": "QYZENV", "value": "HXABATCH"}]}},)" +
                 R"( {"define": {"members": )" + first + R"(}}, {"define": {"members": )" + second + "}}]}");
        ASSERT_FALSE(run_.severe()) << run_.messages().raw();
    }
    // Returns the matching names in list order, so both doubles and a wrong order show up in a
    // comparison.
    static std::vector<std::string> wordsNamed(const std::string& prefix) {
        std::vector<std::string> names;
        for (const Gex_QyzWord* word : objects<Gex_QyzWord>(Gex_QyzWord::list_pAll))
            if (word->gexName().str().rfind(prefix, 0) == 0) names.push_back(word->gexName().str());
        return names;
    }

    TempDir out_;
    TaskRun run_;
};

// The JSON member for a map of 24 by 80 that starts at row 1, column 1. The fields argument is
// pasted in as it is and must itself be a JSON array.
std::string map(const std::string& name, const std::string& group, const std::string& fields = "[]") {
    return R"({"map": {"name": ")" + name + R"(", "group": ")" + group +
           R"(", "rows": 24, "cols": 80, "startRow": 1, "startCol": 1, "fields": )" + fields + "}}";
}
}  // namespace

TEST_F(TwoDefines, AMapGroupListsTheMapsOfBothRequestsInMapOrderOnce) {
    // GRP is complete with MAPB after the first request, and MAPA joins it in the second. It must
    // be placed before MAPB, MAPB must not be listed again, and MAPC must stay out because it
    // belongs to OTHER.
    define("[" + map("MAPB", "GRP") + R"(, {"mapGroup": {"name": "GRP"}}])",
           "[" + map("MAPA", "GRP") + ", " + map("MAPC", "OTHER") + R"(, {"mapGroup": {"name": "OTHER"}}])");
    Gex_MapGroup* group = Gex_MapGroup::find("GRP");
    ASSERT_NE(group, nullptr);
    std::vector<std::string> names;
    for (const Gex_Map* each : objects<Gex_Map>(group->maps)) names.push_back(each->name().str());
    EXPECT_EQ(names, (std::vector<std::string>{"MAPA", "MAPB"}));
}

TEST_F(TwoDefines, AnApplicationGetsItsPcbWordsWhenItsPsbComesLater) {
    // PSB1 is unknown when APPA is first analysed, so the connection can only be made in the
    // second analysis.
    define(R"([{"application": {"name": "APPA", "psbName": "PSB1"}}])",
           R"([{"psb": {"name": "PSB1", "entries": [{"pcbType": "TP"}, {"pcbType": "DB", "dbName": "DB1",
               "segment": "SEG1"}]}}])");
    Gex_Appl* appl = Gex_Appl::find("APPA");
    ASSERT_NE(appl, nullptr);
    EXPECT_EQ(appl->psb, Gex_Psb::find("PSB1"));
    // The two PSB entries give three words, numbered 0 to 2.
    EXPECT_EQ(wordsNamed("QYZPCB-"), (std::vector<std::string>{"QYZPCB-0", "QYZPCB-1", "QYZPCB-2"}));
    // The application is analysed twice but must keep a single map index.
    EXPECT_EQ(wordsNamed("QYZMAP-INDEX").size(), 1u);
}

TEST_F(TwoDefines, ATableDefinedAfterTheMapIsStillMarkedAsEditRoutine) {
    const std::string fields = R"([{"row": 1, "column": 2, "length": 2,
        "variable": {"name": "CODE", "editType": 3, "generalEdits": {"editRoutine": "CODES"}}}])";
    // The field of MAPA names CODES as its edit routine before any such table exists. The mark can
    // only be set if the second analysis goes through the earlier map again. FIRST is named by no
    // field and must stay unmarked.
    define(R"([{"table": {"name": "FIRST"}}, {"mapGroup": {"name": "GRP"}}, )" + map("MAPA", "GRP", fields) + "]",
           R"([{"table": {"name": "CODES"}}])");
    ASSERT_NE(Gex_Table::find("CODES"), nullptr);
    EXPECT_TRUE(Gex_Table::find("CODES")->usedAsEditRoutine);
    EXPECT_FALSE(Gex_Table::find("FIRST")->usedAsEditRoutine);
    // Each table's index word once, though the first table was analysed twice.
    EXPECT_EQ(wordsNamed("QYZTBL-"), (std::vector<std::string>{"QYZTBL-FIRST-INDEX", "QYZTBL-CODES-INDEX"}));
}

TEST_F(TwoDefines, AnAlternateLayoutTakesTheItemsOfABaseDefinedLater) {
    // ALT has no items of its own and names a base that is still unknown in the first request.
    define(R"([{"record": {"name": "ALT", "recordType": "WORKSTOR", "altSpecRecordName": "BASE"}}])",
           R"([{"record": {"name": "BASE", "recordType": "WORKSTOR", "items": [
                 {"name": "X", "level": 3, "bytes": 2, "dataType": "CHA"},
                 {"name": "Y", "level": 3, "bytes": 4, "dataType": "CHA"}]}}])");
    Gex_Record* alternate = Gex_Record::find("ALT");
    Gex_Record* base = Gex_Record::find("BASE");
    ASSERT_NE(alternate, nullptr);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(alternate->altSpecRecord, base);
    EXPECT_TRUE(base->isAltSpecBase);
    std::vector<std::string> copies;
    for (const Gex_RecordItem* item : objects<Gex_RecordItem>(*alternate->items)) {
        copies.push_back(item->gexName().str());
        // The items must be the alternate's own copies: an item shared with BASE would name BASE
        // as its owner.
        EXPECT_EQ(item->owner(), static_cast<Gex_Symbol*>(alternate));
    }
    EXPECT_EQ(copies, (std::vector<std::string>{"X", "Y"}));
}

TEST(CommonAnalysisOfTables, ADoubleByteCellInAnyRowSetsTheFlag) {
    // The two cases differ only in the last cell of the second row, so the scan has to go past the
    // first row and the first column to tell them apart.
    struct Case {
        const char* rows;
        bool dbcs;
    };
    // Under the Japanese table, "あ" is one double-byte character of IBM943 (0x82 0xA0).
    const Case cases[] = {
        {R"([["AL", "Alabama"], ["AK", "Alaska"]])", false},
        {R"([["AL", "Alabama"], ["AK", "あ"]])", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        TempDir out;
        // Each case has a run of its own, declared after the directory so that it is destroyed
        // before it.
        TaskRun run;
        // The lead byte ranges decide what counts as double-byte: 0x82 is 130 and lies within 129
        // to 159, so it begins a two-byte character. The Latin letters lie outside both ranges.
        run.run(R"({"tasks": [{"control": {"targSys": "HXABATCH", "language": "ENU", "genOut": ")" + out.path() +
                R"(", "mbrName": "RUN", "reservedWordsFileName": ")" + ZQN_TEST_FIXTURES +
                R"(/ZQNRES.WRD", "convTableName": "ZQNCVJPN", "characterSet": {"leadByteRanges": [[129, 159], [224, 252]]},)" +
                R"( "symbolicParameters": [{"name": "QYZENV", "value": "HXABATCH"}]}},)" +
                R"( {"define": {"members": [{"table": {"name": "STATES", "tableType": "MATCHVALID", "columns": [)" +
                R"({"name": "CODE", "level": 3, "bytes": 2, "dataType": "CHA"},)" +
                R"( {"name": "STNAME", "level": 3, "bytes": 20, "dataType": "CHA"}], "rows": )" + c.rows + "}}]}}]}");
        ASSERT_FALSE(run.severe()) << run.messages().raw();
        EXPECT_EQ(taskSet.isAnyDBCS, c.dbcs);
    }
}

// Each application gets a destination word for every record of a file, once; a record of a later
// request gets its words in the later analysis, and an application of a later request the words of
// every record so far, in the order of the record list (by name).
TEST_F(TwoDefines, ApplicationsOfBothRequestsGetTheDestinationWordsOfRecordsOfBoth) {
    const std::string items = R"("items": [{"name": "K", "level": 3, "bytes": 2, "dataType": "CHA"}])";
    // The second request brings both a new application and a new record, so new must be paired
    // with old in both directions.
    define(R"([{"application": {"name": "APPA"}},
               {"record": {"name": "SER1", "recordType": "SERIAL", "fileName": "F1", )" + items + "}}]",
           R"([{"application": {"name": "APPB"}},
               {"record": {"name": "IDX0", "recordType": "INDEXED", "fileName": "F0", "keyItemName": "K", )" +
               items + "}}]");
    std::vector<std::string> files;
    for (const Gex_QyzWord* word : objects<Gex_QyzWord>(Gex_QyzWord::list_pAll))
        if (const auto* destination = dynamic_cast<const Gex_QyzDestWord*>(word)) files.push_back(destination->fileName.str());
    // APPA and SER1, then APPA and IDX0, then APPB and IDX0 and SER1.
    EXPECT_EQ(files, (std::vector<std::string>{"F1", "F0", "F0", "F1"}));
}

// An alias is a name no object carries: also a generated name given by an earlier request's
// analysis that is no 4GL name (QYZR_1 corrected to QYZR-1).
TEST_F(TwoDefines, AnAliasOfALaterRequestPassesOverAGeneratedNameOfAnEarlierOne) {
    const std::string items = R"("items": [{"name": "K", "level": 3, "bytes": 2, "dataType": "CHA"}])";
    // The table and the record share the name SAME, so the record needs an alias. QYZR-1 would be
    // the first choice, but it is already the generated name of QYZR_1, and the record gets
    // QYZR-2.
    define(R"([{"record": {"name": "QYZR_1", "recordType": "WORKSTOR", )" + items + "}}]",
           R"([{"table": {"name": "SAME"}}, {"record": {"name": "SAME", "recordType": "WORKSTOR", )" + items + "}}]");
    ASSERT_NE(Gex_Record::find("QYZR_1"), nullptr);
    ASSERT_NE(Gex_Record::find("SAME"), nullptr);
    EXPECT_EQ(Gex_Record::find("QYZR_1")->genName().str(), "QYZR-1");
    EXPECT_EQ(Gex_Record::find("SAME")->genName().str(), "QYZR-2");
}
