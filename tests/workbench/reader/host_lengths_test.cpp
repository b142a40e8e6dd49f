// A text the reader limits to the field that holds it on the host is measured as the host holds
// it: a shift-out and a shift-in around each run of double-byte characters take bytes of their
// own, in a field laid out inline (a PSB entry's segment, 8 bytes) as in a line of a program
// (genVersion, PIC X(16)).
#include <string>

#include <gtest/gtest.h>

#include "workbench/zqngen/definition_reader.h"

namespace {
std::string errorOf(const std::string& table, const std::string& genVersion, const std::string& segment) {
    DefinitionOverrides layoutOnly;
    layoutOnly.checkMembers = false;
    try {
        readDefinitionText(R"({"tasks": [{"control": {"mbrName": "RUN", "convTableName": ")" + table +
                               R"(", "genVersion": ")" + genVersion + R"("}}, {"define": {"members": [{"psb": {"name": "P", "entries": [{"segment": ")" +
                               segment + R"("}]}}]}}]})",
                           "run.json", layoutOnly);
    } catch (const DefinitionError& error) {
        return error.what();
    }
    return "(no error)";
}

const std::string kSegment = "run.json: tasks[1].define.members[0].psb.entries[0].segment: ";
const std::string kGenVersion = "run.json: tasks[0].control.genVersion: ";
}  // namespace

TEST(HostLengths, DoubleByteTextsCountTheirShiftCodes) {
    struct Case {
        const char* table;
        const char* genVersion;
        const char* segment;
        std::string error;  // the beginning of the error line
    };
    const Case cases[] = {
        // 6 bytes here, 8 on the host: the segment's whole field.
        {"ZQNCVJPN", "V1", "漢字漢", "(no error)"},
        // Trail bytes among the ASCII letters (顧 8C DA, 客 8B 71) stay inside their characters:
        // one run, two shift codes.
        {"ZQNCVJPN", "V1", "顧客顧", "(no error)"},
        {"ZQNCVJPN", "V1", "漢字漢字",
         kSegment + "expected a text of at most 8 bytes, counting the shift-out and the shift-in around each run of "
                    "double-byte characters (10 bytes here)"},
        // Two runs: four shift codes.
        {"ZQNCVKOR", "V1", "A한국B한",
         kSegment + "expected a text of at most 8 bytes, counting the shift-out and the shift-in around each run of "
                    "double-byte characters (12 bytes here)"},
        // Over the field in its own bytes: said as before.
        {"ZQNCVCHS", "V1", "客户名称北", kSegment + "expected a text of at most 8 bytes, found"},
        // Single-byte texts take their bytes only.
        {"ZQNCVDEU", "V1", "ÄÖÜßÄÖÜß", "(no error)"},
        {"ZQNCVJPN", "漢字漢字漢字漢", "A", "(no error)"},
        {"ZQNCVJPN", "漢字漢字漢字漢字", "A",
         kGenVersion + "expected a text without control characters, at most 16 bytes (PIC X(16) QYZAPP-GEN-VERSION), "
                       "counting the shift-out and the shift-in around each run of double-byte characters (18 bytes here)"},
        {"ZQNCVCHT", "字字字字字字字E", "A",
         kGenVersion + "expected a text without control characters, at most 16 bytes (PIC X(16) QYZAPP-GEN-VERSION), "
                       "counting the shift-out and the shift-in around each run of double-byte characters (17 bytes here)"},
        {"", "ABCDEFGHIJKLMNOP", "ABCDEFGH", "(no error)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.genVersion + " " + c.segment);
        EXPECT_EQ(errorOf(c.table, c.genVersion, c.segment).rfind(c.error, 0), 0u) << errorOf(c.table, c.genVersion, c.segment);
    }
}
