// The prolog of a record: its name at every comment level above MINIMUM, its type, key item,
// date and time of change and prolog text from the DATA level on.
#include <string>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/records.h"
#include "tests/appfiles/file_definitions.h"

using namespace file_definitions;

namespace {
std::string comment(const std::string& text) { return "      * " + text; }

// An indexed record with a key item, a date and time of change and two lines of prolog text,
// and a serial record with none of these.
const std::string kRecords =
    R"({"record": {"name": "CUSTREC", "date": "2026-11-30", "time": "14:05", "recordType": "INDEXED", )"
    R"("fileName": "CUSTFILE", "keyItemName": "CUSTKEY", "prolog": "Customer master\rOne per account", )"
    R"("items": [)" + item("CUSTKEY", 8) + ", " + item("CUSTDATA", 40) + R"(]}}, )"
    R"({"record": {"name": "LOGREC", "date": "", "time": "", "recordType": "SERIAL", "fileName": "LOGFILE", )"
    R"("items": [)" + item("LOGTEXT", 80) + R"(]}})";
const std::string kMembers = members(kRecords, {{"GETCUST", "CUSTREC"}, {"GETLOG", "LOGREC"}});

ApplWriterRun::Writer prologOf(const char* record) {
    return [record](Task_GenAppl&) { Gex_Record::find(record)->genProlog(); };
}

class RecordProlog : public ::testing::Test {
protected:
    Lines written(const char* record, const std::string& level) {
        ApplRunOptions options;
        options.commentLevel = level;
        options.controlFields = fileList({{"CUSTFILE", "KIDX"}, {"LOGFILE", "BSEQ"}});
        return run_.lines(kMembers, prologOf(record), options);
    }
    ApplWriterRun run_;
};
}  // namespace

TEST_F(RecordProlog, TheDetailGrowsWithTheCommentLevel) {
    const Lines nameOnly = {separator(), comment("Record CUSTREC"), separator()};
    const Lines full = {separator(),
                        comment("Record CUSTREC"),
                        comment("Record type: INDEXED"),
                        comment("Key item: CUSTKEY"),
                        comment("Modification date: 2026-11-30"),
                        comment("Modification time: 14:05"),
                        comment("Record prolog:"),
                        comment("Customer master"),
                        comment("One per account"),
                        separator()};
    struct Case {
        const char* level;
        Lines wanted;
    };
    const Case cases[] = {
        {"MINIMUM", {}}, {"INFO", nameOnly}, {"LOGIC", nameOnly}, {"DATA", full}, {"STATEMENTS", full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(written("CUSTREC", c.level), c.wanted);
    }
}

TEST_F(RecordProlog, ARecordWithoutKeyItemHasNoLineForIt) {
    // A record defined without prolog text has one empty prolog line.
    EXPECT_EQ(written("LOGREC", "DATA"),
              (Lines{separator(), comment("Record LOGREC"), comment("Record type: SERIAL"), comment("Modification date: "),
                     comment("Modification time: "), comment("Record prolog:"), comment(""), separator()}));
}
