// The status area of an I/O area: the status item and its condition names, in the file form for
// files and most records and in the SQL form for SQL rows.
#include <string>

#include <gtest/gtest.h>

#include "appfiles/status_areas.h"
#include "model/files.h"
#include "model/records.h"
#include "tests/appfiles/file_definitions.h"

using namespace file_definitions;

namespace {
// The lines of the area of owner n, typed from the documented layout; the SQL form differs in
// the deadlock, duplicate and unique values.
Lines statusArea(const std::string& n, bool sqlRow) {
    const std::string p = "88  QYZSTA-" + n;
    return pic(12, "02  QYZSTA-" + n + "-RC", "PIC S9(2)") + Lines{at(40, "VALUE 00.")} +
           pic(14, p + "-OK   ", "VALUE 00.") +
           pic(14, p + "-ERR  ", "VALUES ARE") + Lines{at(40, "-99 THRU -01"), at(40, "01 THRU 99.")} +
           pic(14, p + "-SFT  ", "VALUES ARE") + Lines{at(40, "01 THRU 99.")} +
           pic(14, p + "-DED  ", sqlRow ? "VALUE -01." : "VALUE 01.") +
           pic(14, p + "-DUP  ", sqlRow ? "VALUE -05." : "VALUE 02 05.") +
           pic(14, p + "-EOF  ", "VALUE 03 07.") +
           pic(14, p + "-NRF  ", "VALUE 04 07.") +
           pic(14, p + "-UNQ  ", sqlRow ? "VALUE -05." : "VALUE 05.") +
           pic(14, p + "-HRD  ", "VALUES ARE") + Lines{at(40, "-99 THRU -01.")} +
           pic(14, p + "-FUL  ", "VALUE -06.") +
           pic(14, p + "-FNA  ", "VALUE -07.") +
           pic(14, p + "-FMT  ", "VALUE -08.") +
           pic(14, p + "-FNF  ", "VALUE -09.") +
           pic(14, p + "-LOK  ", "VALUE -10.");
}

// An SQL row, an indexed record that no process reads (so a working-storage record), a serial
// record of a file, and the file.
const std::string kRecords =
    R"({"record": {"name": "CUSTROW", "recordType": "SQLROW", "items": [)" + item("CNO", 5, "NUM") + R"(]}}, )" +
    R"({"record": {"name": "CUSTREC", "recordType": "INDEXED", "items": [)" + item("CNAME", 20) + R"(]}}, )" +
    R"({"record": {"name": "LOGREC", "recordType": "SERIAL", "fileName": "LOGFILE", "items": [)" + item("LTEXT", 80) +
    R"(]}})";
const std::string kMembers = members(kRecords, {{"READLOG", "LOGREC"}});
const std::string kFiles = fileList({{"LOGFILE", "BSEQ"}});

class StatusAreas : public ::testing::Test {
protected:
    Lines written(const ApplWriterRun::Writer& writer, const std::string& target = "HXABATCH") {
        ApplRunOptions options;
        options.target = target;
        options.controlFields = kFiles;
        return run_.lines(kMembers, writer, options);
    }
    ApplWriterRun run_;
};

void recordArea(const char* name) {
    const Gex_Record* record = Gex_Record::find(name);
    ASSERT_NE(record, nullptr) << name;
    record->genStatusCodeArea();
}
}  // namespace

TEST_F(StatusAreas, AnSqlRowTakesTheSqlValuesEveryOtherOwnerTheFileValues) {
    struct Case {
        const char* label;
        ApplWriterRun::Writer writer;
        Lines wanted;
    };
    const Case cases[] = {
        {"SQL row", [](Task_GenAppl&) { recordArea("CUSTROW"); }, statusArea("CUSTROW", true)},
        {"working-storage record", [](Task_GenAppl&) { recordArea("CUSTREC"); }, statusArea("CUSTREC", false)},
        {"serial record", [](Task_GenAppl&) { recordArea("LOGREC"); }, statusArea("LOGREC", false)},
        {"file",
         [](Task_GenAppl&) {
             const Gex_File* file = Gex_File::find("LOGFILE");
             ASSERT_NE(file, nullptr);
             genFileStatusCodeArea(*file);
         },
         statusArea("LOGFILE", false)},
        // The shared writer, asked for the SQL form under any name.
        {"SQL form by name", [](Task_GenAppl&) { genStatusArea("ORDERS", true); }, statusArea("ORDERS", true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(written(c.writer), c.wanted);
    }
}

TEST_F(StatusAreas, TheAreaIsTheSameOnEveryTarget) {
    for (const char* target : {"HXATXMR", "DKWTXMR", "RXMDS", "JRW", "ZVBATCH"}) {
        SCOPED_TRACE(target);
        EXPECT_EQ(written([](Task_GenAppl&) { recordArea("CUSTROW"); }, target), statusArea("CUSTROW", true));
    }
}

TEST_F(StatusAreas, ANameThatReachesThePictureColumnPutsTheValuesOnTheNextLine) {
    const std::string n = "CUSTOMER-ACCOUNT-HISTORY";
    const Lines lines = written([&](Task_GenAppl&) { genStatusArea(n.c_str(), false); });
    EXPECT_EQ(lines, statusArea(n, false));
    // The layout helper itself must have split the lines: the name is long enough.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], at(12, "02  QYZSTA-" + n + "-RC"));
    EXPECT_EQ(lines[1], at(40, "PIC S9(2)"));
    EXPECT_EQ(lines[3], at(14, "88  QYZSTA-" + n + "-OK   "));
    EXPECT_EQ(lines[4], at(40, "VALUE 00."));
}
