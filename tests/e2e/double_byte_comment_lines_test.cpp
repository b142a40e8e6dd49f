// Comment lines that a text of double-byte characters runs past: the source lines of a process
// at commentLvl STATEMENTS, an application's prolog and a process's description. Each line is
// cut between whole characters; a run open at the cut is closed by its shift-in on the line and
// opened again by a shift-out on the next, and no line holds a shift-out with no character before
// its shift-in, as the host's compiler reads comment lines under its double-byte rules too.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/definition_cases.h"
#include "tests/support/test_paths.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

const std::string SO = "\x0E", SI = "\x0F";
// 顧客名 as the definition gives it and in the workstation code page (IBM943).
const std::string kName = "顧客名";
const std::string kNameBytes = "\x8C\xDA\x8B\x71\x96\xBC";
const std::string kComment = "      * ";  // a comment line's asterisk in column 7, its text from 9

// The batch example on the target under ZQNCVJPN at commentLvl STATEMENTS, with double-byte
// text where its comment lines run past column 72.
json definitionOn(const std::string& target) {
    json definition = json::parse(fileText(std::string(ZQN_TEST_FIXTURES) + "/../../examples/batch_application.json"));
    json& control = definition["tasks"][0]["control"];
    control["targSys"] = target;
    control["convTableName"] = "ZQNCVJPN";
    control["commentLvl"] = "STATEMENTS";
    control["reservedWordsFileName"] = std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD";
    for (json& parameter : control["symbolicParameters"])
        if (parameter["name"] == "QYZENV") parameter["value"] = target;
    std::string digits;
    for (int i = 0; i < 6; ++i) digits += "1234567890";
    for (json& member : definition["tasks"][1]["define"]["members"]) {
        if (member.contains("process") && member["process"]["name"] == "CLEARWS") {
            member["process"]["text"] = {"TOTAL = 0;", "/* " + digits + kName + " */"};
            std::string description;
            for (int i = 0; i < 40; ++i) description += "顧";
            member["process"]["description"] = description;
        }
        if (member.contains("application"))
            member["application"]["prolog"] = {std::string(62, 'A') + kName + " END",
                                               std::string(61, 'B') + kName + " END",
                                               std::string(58, 'C') + kName + kName + " END"};
        if (member.contains("item")) member["item"]["description"] = kName;
    }
    return definition;
}

// What is wrong with the shift codes of a line: every shift-out closed by a shift-in on the line,
// no shift-in without an open run, no empty pair, whole characters inside a run.
std::string shiftCodeFault(const std::string& line) {
    std::string::size_type open = std::string::npos;
    for (std::string::size_type at = 0; at < line.size(); ++at) {
        if (line[at] == SO[0]) {
            if (open != std::string::npos) return "a shift-out inside a run";
            open = at;
        } else if (line[at] == SI[0]) {
            if (open == std::string::npos) return "a shift-in without a run";
            if (at == open + 1) return "an empty pair";
            if ((at - open - 1) % 2 != 0) return "a run of an odd number of bytes";
            open = std::string::npos;
        }
    }
    return open == std::string::npos ? "" : "a run left open";
}

class DoubleByteCommentLines : public ZqngenTest {};

TEST_F(DoubleByteCommentLines, AreCutBetweenWholeCharactersWithTheirRunsClosedAndReopened) {
    const std::string digits = "123456789012345678901234567890123456789012345678901234567890";
    std::string description;
    for (int i = 0; i < 40; ++i) description += "\x8C\xDA";
    // Lines the rule gives: the source line cut after character 64 of its text, where its run
    // would open; prolog lines whose run cannot hold a character before column 72 go on whole in
    // the next line, blanks before the text bringing the first line's end to column 72; a run
    // that can goes on after its shift-in in column 72.
    const std::vector<std::vector<std::string>> expected = {
        {"000002* /* " + digits, "000002* " + SO + kNameBytes + SI + " */"},
        {kComment + "  " + std::string(62, 'A'), kComment + SO + kNameBytes + SI + " END"},
        {kComment + "   " + std::string(61, 'B'), kComment + SO + kNameBytes + SI + " END"},
        {kComment + std::string(58, 'C') + SO + kNameBytes.substr(0, 4) + SI,
         kComment + SO + kNameBytes.substr(4) + kNameBytes + SI + " END"},
    };
    for (const std::string target : {"HXABATCH", "HXBBATCH", "ZVBATCH", "HXATXMR"}) {
        SCOPED_TRACE(target);
        checkDefinitionCase(dir, definitionOn(target), 0, "has been generated", target);
        const std::vector<std::string> lines = partLines(dir / "out/PAYROLL.CBL", LineTags::Kept);
        for (const std::vector<std::string>& pair : expected) {
            const auto first = std::find(lines.begin(), lines.end(), pair[0]);
            ASSERT_NE(first, lines.end()) << pair[0];
            ASSERT_NE(first + 1, lines.end());
            EXPECT_EQ(first[1], pair[1]);
        }
        // The description's run goes on in a second comment line.
        const auto described = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(description.substr(0, 40)) != std::string::npos;
        });
        ASSERT_NE(described, lines.end());
        EXPECT_EQ(described[0].size(), 72u);
        for (const std::filesystem::directory_entry& part : std::filesystem::directory_iterator(dir / "out")) {
            if (part.path().extension() != ".CBL") continue;
            const std::vector<std::string> partText = partLines(part.path().string(), LineTags::Kept);
            for (std::size_t n = 0; n < partText.size(); ++n)
                EXPECT_EQ(shiftCodeFault(partText[n]), "") << part.path().filename() << " line " << n + 1 << ": " << partText[n];
        }
    }
}
}  // namespace
