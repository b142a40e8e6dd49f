// Names a generated program uses that it must declare itself: the level-77 items of every record
// of the application, which are all referred to as items of the group QYZ77-ITEMS, and the work
// fields of the transaction monitor's queues, declared where a program uses a queue.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/program_check.h"
#include "tests/support/small_definition.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;
using namespace small_definition;

// A COBOL line whose text starts in the column (8 area A, 12 area B), without the line tag.
std::string at(std::size_t column, const std::string& text) { return std::string(column - 1, ' ') + text; }

class ProgramDeclarations : public ZqngenTest {
protected:
    // The lines of APP's program, without line tags; empty when the run did not write it.
    std::vector<std::string> generate(const json& definition, const char* extension = ".CBL") {
        std::filesystem::remove_all(dir / "out");
        std::ofstream(dir / "run.json") << definition.dump();
        const ZqngenResult result = runZqngen(dir, "-o '" + (dir / "out") + "' '" + (dir / "run.json") + "'");
        EXPECT_EQ(result.status, 0) << result.err;
        if (definition["tasks"][0]["control"]["targSys"] == "HXABATCH" && std::string(extension) == ".CBL") {
            EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL"), "");
        }
        return partLines(dir / (std::string("out/APP") + extension), LineTags::Cut);
    }
};

std::size_t countOf(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

// How many lines begin with the text, its leading blanks included.
std::size_t countStarting(const std::vector<std::string>& lines, const std::string& start) {
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(start, 0) == 0; }));
}

// Whether a code line holds the text.

bool usesWord(const std::vector<std::string>& lines, const std::string& word) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.size() > 7 && line[6] != '*' && line.find(word) != std::string::npos; });
}

// A working-storage record with the level-77 items after its own items.
json level77Record(const char* name, std::initializer_list<const char*> level77Items) {
    json items = json::array({item((std::string(name) + "X").c_str(), 4, "CHA")});
    for (const char* level77 : level77Items) items.push_back(item(level77, 4, "BIN", 77));
    return {{"record", {{"name", name}, {"recordType", "WORKSTOR"}, {"level77Items", true}, {"items", items}}}};
}

// A process P that adds 1 to each of the items.
json addingProcess(std::initializer_list<const char*> targets) {
    json statements = json::array();
    json text = json::array();
    int line = 0;
    for (const char* target : targets) {
        text.push_back(std::string(target) + " = " + target + " + 1;");
        const json source = {{"add", json::array({target, 1})}};
        statements.push_back({{"assign", {{"target", target}, {"source", source}, {"line", ++line}}}});
    }
    return {{"process", {{"name", "P"}, {"procOption", "EXECUTE"}, {"text", text}, {"statements", statements}}}};
}
}  // namespace

// Every item at level 77 is "<item> OF QYZ77-ITEMS", whichever record holds it: the group holds
// those of the working-storage record and of the application's other records, each name once.
TEST_F(ProgramDeclarations, TheGroupOfLevel77ItemsHoldsThoseOfEveryRecordOfTheApplication) {
    struct Case {
        const char* what;
        const char* workStorName;  // "" for none
        std::vector<json> records;
        std::initializer_list<const char*> used;
        std::vector<std::string> declared;  // the items of QYZ77-ITEMS-GROUP, in order
    };
    const Case cases[] = {
        {"working-storage record and an additional record", "WS",
         {level77Record("WS", {"A77"}), level77Record("XR", {"B77"})}, {"A77", "B77"}, {"A77", "B77"}},
        {"an additional record alone", "", {level77Record("XR", {"B77"})}, {"B77"}, {"B77"}},
        {"one name in two records", "WS", {level77Record("WS", {"A77"}), level77Record("XR", {"A77", "C77"})},
         {"A77", "C77"}, {"A77", "C77"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json members = json::array();
        for (const json& record : c.records) members.push_back(record);
        members.push_back(addingProcess(c.used));
        json run = definition("HXABATCH", json::array(), members, json::array({{{"name", "P"}}}));
        if (*c.workStorName) application(run)["workStorName"] = c.workStorName;
        application(run)["additionalMembers"] = json::array({{{"kind", "RECORD"}, {"name", "XR"}}});
        const std::vector<std::string> lines = generate(run);
        ASSERT_FALSE(lines.empty());

        EXPECT_EQ(countOf(lines, at(8, "01  QYZ77-ITEMS.")), 1u);
        std::vector<std::string> declared;
        auto group = std::find(lines.begin(), lines.end(), at(12, "05  QYZ77-ITEMS-GROUP."));
        ASSERT_NE(group, lines.end());
        // The group ends at the next entry in area A or at level 05; comments and the clauses
        // on lines of their own lie between its items.
        for (auto line = group + 1; line != lines.end(); ++line) {
            if (line->size() > 6 && (*line)[6] == '*') continue;
            const std::size_t start = line->find_first_not_of(' ');
            if (start == std::string::npos) continue;
            if (start < 13) break;
            if (line->rfind(at(14, "10  "), 0) != 0) continue;
            const std::string rest = line->substr(17);
            declared.push_back(rest.substr(0, rest.find(' ')));
        }
        EXPECT_EQ(declared, c.declared);
        for (const char* name : c.used)
            EXPECT_NE(countStarting(lines, at(12, "COMPUTE " + std::string(name) + " OF QYZ77-ITEMS")), 0u) << name;
        EXPECT_EQ(unexplainedNames(partLines(dir / "out/APP.CBL")), std::vector<std::string>{});
    }
}

// The length of a TD queue record travels in QYZWORK-TDQ-LENGTH; a TS queue is enqueued by its
// destination in QYZENQ-RESOURCE-NAME while it is open. Each is declared once, by the programs
// that use it.
TEST_F(ProgramDeclarations, QueueWorkFieldsWhereTheProgramUsesAQueue) {
    const std::string tdLength = at(8, "01  QYZWORK-TDQ-LENGTH");
    const std::string resource = at(8, "01  QYZENQ-RESOURCE-NAME.");
    const std::string destination = at(12, "05  QYZENQ-QYZDEST");
    struct Case {
        const char* kind;
        const char* organisation;
        bool tdQueue;
        bool tsQueue;
    };
    for (const Case& c : {Case{"TDQUEUE", "SERIAL", true, false}, Case{"TSAUX", "RELATIVE", false, true},
                          Case{"TSMAIN", "SERIAL", false, true}, Case{"SPOOL", "SERIAL", false, false},
                          Case{"KIDX", "INDEXED", false, false}}) {
        SCOPED_TRACE(c.kind);
        for (const char* option : {"ADD", "SCAN"}) {
            SCOPED_TRACE(option);
            const std::vector<std::string> lines = generate(fileDefinition("HXATXMR", c.kind, c.organisation, option));
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(countStarting(lines, tdLength), c.tdQueue ? 1u : 0u);
            EXPECT_EQ(usesWord(lines, "QYZWORK-TDQ-LENGTH"), c.tdQueue);
            EXPECT_EQ(countOf(lines, resource), c.tsQueue ? 1u : 0u);
            EXPECT_EQ(countStarting(lines, destination), c.tsQueue ? 1u : 0u);
            EXPECT_EQ(usesWord(lines, "RESOURCE(QYZENQ-RESOURCE-NAME)"), c.tsQueue);
            EXPECT_EQ(usesWord(lines, "TO QYZENQ-QYZDEST"), c.tsQueue);
        }
    }
}
