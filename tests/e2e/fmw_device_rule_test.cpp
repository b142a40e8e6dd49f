// The device entries that the FMW source of a map group lays its maps out for. Under
// useFmwIgnore an entry whose options ask for the terminal type 6810 or a feature ("TYPE=6810",
// "TYPE=(6810", "FEAT=") without "IGNORE" is left out with condition 21, and one with "IGNORE" is
// used, its messages then carrying SOR=(name,IGNORE); without useFmwIgnore every entry is used.
// The reader asks the same rule as the writer: a group that would keep no entry is refused at the
// options of the entry left out, and every group it lets through gets its format.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/mapgroup/fmw_source_run.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

constexpr int kRefusedByReader = 2;

// A map group G1 of one terminal map M1 on the device 6812-2, generated on QDBVS (an FMW source),
// with the Control request's device entries given.
json groupWithDevices(const json& devices, bool useFmwIgnore) {
    json definition = json::parse(R"({"tasks": [
      {"control": {"targSys": "QDBVS", "targetNLS": "ENU", "language": "ENU", "mbrName": "G1",
                   "reservedWordsFileName": "ZQNRES.WRD", "decimalPoint": "."}},
      {"define": {"members": [
        {"map": {"name": "M1", "group": "G1", "rows": 24, "cols": 80, "startRow": 1, "startCol": 1,
                 "devices": ["6812-2"],
                 "fields": [{"row": 1, "column": 1, "length": 4, "text": "NAME", "protected": true},
                            {"row": 1, "column": 7, "length": 5, "variable": {"name": "V1", "editOrder": 1}},
                            {"row": 2, "column": 1, "length": 12, "text": "            ", "protected": true},
                            {"row": 3, "column": 1, "length": 5, "text": "     ", "protected": true}]}},
        {"mapGroup": {"name": "G1"}}]}},
      {"genMapGroup": "G1"}]})");
    json& control = definition["tasks"][0]["control"];
    control["devices"] = devices;
    control["useFmwIgnore"] = useFmwIgnore;
    return definition;
}

json entry(const char* device, const char* options) { return {{"device", device}, {"options", options}}; }

bool holds(const std::vector<std::string>& records, const std::string& text) {
    return std::any_of(records.begin(), records.end(),
                       [&](const std::string& record) { return record.find(text) != std::string::npos; });
}

struct Case {
    const char* what;
    json devices;
    bool useFmwIgnore;
    // Generated: the DEV statement's start and the input message's source operand; refused (an
    // empty dev): the place and words of the refusal.
    std::string dev;
    std::string source;
    std::string refusal;
    bool skipped = false;  // condition 21 names the entry left out
};

const std::string kLeftOut =
    "the FMW source of map group G1 on QDB/VS has a format for each device of the Control request's devices that "
    "its maps name (6812-2), and under useFmwIgnore it leaves out a device whose options name TYPE=6810, TYPE=(6810 "
    "or FEAT= without IGNORE (condition 21), which leaves the group no format: add IGNORE to these options, or give "
    "useFmwIgnore false";

using FmwDeviceRule = ZqngenTest;

TEST_F(FmwDeviceRule, UnderUseFmwIgnoreAnEntryNamingTheTypeOrAFeatureIsUsedOnlyWithIgnore) {
    const Case cases[] = {
        {"TYPE=(6810 with IGNORE under useFmwIgnore", json::array({entry("6812-2", "TYPE=(6810,2),IGNORE")}), true,
         "DEV TYPE=(6810,2),IGNORE,", "SOR=(G1,IGNORE)", ""},
        {"FEAT=IGNORE under useFmwIgnore", json::array({entry("6812-2", "TYPE=(6810,2),FEAT=IGNORE")}), true,
         "DEV TYPE=(6810,2),FEAT=IGNORE,", "SOR=(G1,IGNORE)", ""},
        {"TYPE=(6810 without IGNORE under useFmwIgnore", json::array({entry("6812-2", "TYPE=(6810,2)")}), true, "", "",
         "tasks[0].control.devices[0].options: " + kLeftOut},
        {"TYPE=6810 without IGNORE under useFmwIgnore", json::array({entry("6812-2", "TYPE=6810")}), true, "", "",
         "tasks[0].control.devices[0].options: " + kLeftOut},
        {"FEAT= without IGNORE under useFmwIgnore", json::array({entry("6812-2", "TYPE=6812,FEAT=CARD")}), true, "", "",
         "tasks[0].control.devices[0].options: " + kLeftOut},
        {"TYPE=(6810 without IGNORE, no useFmwIgnore", json::array({entry("6812-2", "TYPE=(6810,2)")}), false,
         "DEV TYPE=(6810,2),", "SOR=G1,", ""},
        {"TYPE=(6810 with IGNORE, no useFmwIgnore", json::array({entry("6812-2", "TYPE=(6810,2),IGNORE")}), false,
         "DEV TYPE=(6810,2),IGNORE,", "SOR=G1,", ""},
        {"options that name neither, under useFmwIgnore", json::array({entry("6812-2", "TYPE=(6812,2)")}), true,
         "DEV TYPE=(6812,2),", "SOR=(G1,IGNORE)", ""},
        // The entry left out is reported (condition 21) and the other entry of the device is used.
        {"one entry left out, another used", json::array({entry("6812-2", "TYPE=(6810,2)"), entry("6812-2", "TYPE=(6812,2)")}),
         true, "DEV TYPE=(6812,2),", "SOR=(G1,IGNORE)", "", true},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result = runZqngenOn(dir, groupWithDevices(c.devices, c.useFmwIgnore));
        EXPECT_EQ(result.err.find("ZQN0062"), std::string::npos) << c.what << "\n" << result.err;
        if (c.dev.empty()) {
            EXPECT_EQ(result.status, kRefusedByReader) << c.what << "\n" << result.err;
            EXPECT_NE(result.err.find(c.refusal), std::string::npos) << c.what << "\n" << result.err;
            EXPECT_FALSE(std::filesystem::exists(dir / "out")) << c.what;
            continue;
        }
        EXPECT_EQ(result.status, 0) << c.what << "\n" << result.err;
        const std::vector<std::string> records = fmw_run::recordsOf(fileText(dir / "out/G1.FMW"));
        EXPECT_TRUE(holds(records, "         " + c.dev)) << c.what;
        EXPECT_TRUE(holds(records, "MSG TYPE=INPUT," + c.source)) << c.what;
        const std::string messages = result.out + result.err;
        EXPECT_EQ(messages.find("ZQN0021I Device 6812-2 is skipped for map M1 in map group G1") != std::string::npos,
                  c.skipped)
            << c.what << "\n" << messages;
    }
}
}  // namespace
