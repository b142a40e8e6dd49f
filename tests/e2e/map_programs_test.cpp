// Programs that converse with terminal maps and print maps: the internal maps, the converse of
// each process, the first map, the print, display and close requests, the statement-group edits,
// the traceback and the segmentation sections meet in one program, which must declare every name
// it uses, on every target, segmented or not and switchable at run time.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/program_check.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"
#include "tests/support/test_paths.h"

namespace {
using nlohmann::json;

const char* const kTargets[] = {"QDBVS",  "QDBBMP", "HXATXMR", "HXABATCH", "DKWTXMR", "JRW",
                                "HXBBATCH", "HXBTXMR", "RXMDS", "ZVDTL",    "ZVBATCH"};

// How the application is segmented.
enum class Segmentation { none, segmented, switchable };

const char* nameOf(Segmentation segmentation) {
    switch (segmentation) {
    case Segmentation::none: return "nonsegmented";
    case Segmentation::segmented: return "segmented";
    case Segmentation::switchable: return "switchable";
    }
    return "";
}

// tests/e2e/map_programs.json on the target, as an application of that kind and segmentation.
// A switchable application sets QYZSEGM before it converses; an application with a first map
// starts with CUSTMAP.
json variant(const std::string& target, const char* appType, Segmentation segmentation, bool firstMap = false) {
    json definition = e2eDefinitionJson("map_programs.json");
    for (json& task : definition["tasks"]) {
        if (task.contains("control")) {
            task["control"]["targSys"] = target;
            task["control"]["symbolicParameters"] = {{{"name", "QYZENV"}, {"value", target}}};
            task["control"]["reservedWordsFileName"] = std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD";
        }
        if (!task.contains("define")) continue;
        for (json& member : task["define"]["members"]) {
            if (member.contains("application")) {
                member["application"]["appType"] = appType;
                member["application"]["execMode"] = segmentation == Segmentation::segmented ? 1 : 0;
                if (firstMap) member["application"]["firstMapName"] = "CUSTMAP";
            }
            if (segmentation == Segmentation::switchable && member.contains("process") &&
                member["process"]["name"] == "SHOWMENU") {
                member["process"]["text"] = json::array({"QYZSEGM = 1;"});
                member["process"]["statements"] =
                    json::array({{{"assign", {{"target", "QYZSEGM"}, {"source", 1}, {"line", 1}}}},
                                 {{"processOption", {{"line", 2}}}}});
            }
        }
    }
    return definition;
}

class MapPrograms : public ZqngenTest {
protected:
    // The program part: APP.CCP on DKWTXMR, APP.CBL elsewhere.
    std::string programPath(const json& definition) const {
        const bool dkw = definition["tasks"][0]["control"]["targSys"] == "DKWTXMR";
        return dir / (dkw ? "out/APP.CCP" : "out/APP.CBL");
    }

    // The lines of APP's program, without line tags.
    std::vector<std::string> generate(const json& definition) {
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result = runZqngenOn(dir, definition);
        EXPECT_EQ(result.status, 0) << result.err << result.out;
        return partLines(programPath(definition), LineTags::Cut);
    }
};

std::string at(std::size_t column, const std::string& text) { return std::string(column - 1, ' ') + text; }

bool holds(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::vector<std::string> sectionsOf(const std::vector<std::string>& lines) {
    std::vector<std::string> sections;
    const std::string tail = " SECTION.";
    for (const std::string& line : lines)
        if (line.size() > 7 + tail.size() && line.compare(0, 7, std::string(7, ' ')) == 0 && line[7] != ' ' &&
            line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
            sections.push_back(line.substr(7, line.size() - 7 - tail.size()));
    return sections;
}
}  // namespace

// Every program declares what it uses, and the batch programs pass the compiler's check.
TEST_F(MapPrograms, EveryConversingProgramIsComplete) {
    for (const char* target : kTargets) {
        for (const char* appType : {"MAIN", "MAINBATCH", "CALLED"}) {
            for (const Segmentation segmentation :
                 {Segmentation::none, Segmentation::segmented, Segmentation::switchable}) {
                SCOPED_TRACE(std::string(target) + " " + appType + " " + nameOf(segmentation));
                const std::vector<std::string> lines = generate(variant(target, appType, segmentation));
                ASSERT_FALSE(lines.empty());
                EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
                if (isBatchTarget(target)) {
                    EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL"), "");
                }
            }
        }
    }
}

// The programs for the Micro Focus compiler are read with that compiler's reserved words: the map
// MENU, which that compiler does not reserve, keeps its name and the program passes the check.
TEST_F(MapPrograms, AProgramForTheMicroFocusCompilerKeepsTheMapMenu) {
    for (const char* target : {"HXABATCH", "QDBBMP", "ZVBATCH", "DKWTXMR"}) {
        SCOPED_TRACE(target);
        json definition = variant(target, "MAINBATCH", Segmentation::none);
        definition["tasks"][0]["control"]["cobolVendor"] = "MF";
        const std::vector<std::string> lines = generate(definition);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find(" MENU.") != std::string::npos;
        }));
        EXPECT_EQ(cobolDiagnosticsText(programPath(definition), CobolDialect::MicroFocus, isMonitorTarget(target)), "");
    }
}

// On the transaction monitor a segmented converse ends the program after the map is sent and
// comes back at its restart label; a nonsegmented one reads the answer in a loop.
TEST_F(MapPrograms, SegmentedConverseEndsTheProgramWhereTheNonsegmentedOneLoops) {
    // The save of working storage and the end of the program, then the restart label.
    const auto endsAndRestarts = [](const std::vector<std::string>& lines) {
        for (std::size_t i = 0; i + 2 < lines.size(); ++i)
            if (lines[i] == at(12, "PERFORM QYZSAVE-WS") && lines[i + 1] == at(12, "GO TO QYZTERMINATE.") &&
                lines[i + 2].rfind(at(8, "QYZLABEL-"), 0) == 0)
                return true;
        return false;
    };
    const std::vector<std::string> segmented = generate(variant("HXATXMR", "MAIN", Segmentation::segmented));
    EXPECT_TRUE(endsAndRestarts(segmented));
    EXPECT_FALSE(holds(segmented, at(12, "PERFORM UNTIL QYZRTS-EXECUTE")));

    const std::vector<std::string> nonsegmented = generate(variant("HXATXMR", "MAIN", Segmentation::none));
    EXPECT_TRUE(holds(nonsegmented, at(12, "PERFORM UNTIL QYZRTS-EXECUTE")));
    EXPECT_TRUE(holds(nonsegmented, at(12, "END-PERFORM")));
    EXPECT_FALSE(endsAndRestarts(nonsegmented));
}

// On QDBVS every converse is segmented: the program saves and restores its working storage and
// has none of the monitors' handling sections; an edit error comes back to the converse's label.
TEST_F(MapPrograms, OnQdbvsAConverseSavesAndRestoresWorkingStorageOnly) {
    const std::vector<std::string> lines = generate(variant("QDBVS", "MAIN", Segmentation::none));
    const std::vector<std::string> sections = sectionsOf(lines);
    for (const char* section : {"QYZSAVE-WS", "QYZRESTORE-WS"})
        EXPECT_EQ(std::count(sections.begin(), sections.end(), section), 1) << section;
    // (The help key of a map reply is the main-line's: its QYZHANDLE-HELP-REQUEST is not the converse's.)
    for (const char* section : {"QYZHANDLE-MSRREAD-REQUEST", "QYZSAVE-STORAGE", "QYZRESTORE-STORAGE",
                                "QYZHANDLE-RESEND-DATA-MAP", "QYZSET-OUTBOUND-SSM", "QYZSAVE-MSG-AREA"})
        EXPECT_EQ(std::count(sections.begin(), sections.end(), section), 0) << section;

    // Each converse moves its label number twice, before the first send and after an edit error,
    // and the two converses have labels of their own.
    const std::string entry = "TO QYZTRACEBACK-ENTRY(QYZTRACEBACK-PTR)";
    std::vector<std::string> numbers;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].rfind(at(12, "MOVE "), 0) == 0 && lines[i + 1] == at(14, entry))
            numbers.push_back(lines[i].substr(16));
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_NE(numbers[0], numbers[1]);
    for (const std::string& number : numbers) {
        SCOPED_TRACE(number);
        EXPECT_TRUE(holds(lines, at(8, "QYZLABEL-" + number + ".")));
        const auto again = std::find(lines.begin(), lines.end(), at(18, "MOVE " + number));
        ASSERT_NE(again, lines.end());
        ASSERT_NE(again + 1, lines.end());
        EXPECT_EQ(*(again + 1), at(20, entry));
    }
}

// The program declares the maps its processes converse, show or print even when their header
// byte leaves them unmarked, in the group's order; a map that nothing uses and that is unmarked
// is left out.
TEST_F(MapPrograms, TheMapsTheProcessesUseAreDeclaredWhateverTheirHeaderByte) {
    json definition = variant("HXATXMR", "MAIN", Segmentation::segmented);
    for (json& member : definition["tasks"][1]["define"]["members"])
        if (member.contains("map")) member["map"].erase("headerByte");
    const std::vector<std::string> lines = generate(definition);
    std::vector<std::string> declared;
    for (const std::string& line : lines)
        if (line.rfind(at(8, "01  QYZMP-"), 0) == 0) declared.push_back(line.substr(7));
    EXPECT_EQ(declared, (std::vector<std::string>{"01  QYZMP-CUSTMAP SYNCHRONIZED.", "01  QYZMP-MENU SYNCHRONIZED.",
                                                  "01  QYZMP-PRTMAP SYNCHRONIZED."}));
    EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
}

// A main program with a first map, on every target: the first map's section and the sections it
// performs are declared, whatever the segmentation.
TEST_F(MapPrograms, EveryProgramWithAFirstMapIsComplete) {
    for (const char* target : kTargets) {
        for (const Segmentation segmentation : {Segmentation::none, Segmentation::segmented, Segmentation::switchable}) {
            SCOPED_TRACE(std::string(target) + " " + nameOf(segmentation));
            const std::vector<std::string> lines = generate(variant(target, "MAIN", segmentation, true));
            ASSERT_FALSE(lines.empty());
            const std::vector<std::string> sections = sectionsOf(lines);
            EXPECT_EQ(std::count(sections.begin(), sections.end(), "QYZPROCESS-FIRST-MAP"), 1);
            EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
            if (isBatchTarget(target)) {
                EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL"), "");
            }
        }
    }
}

// On HXATXMR the first map's restart has no loop: its section ends with the states of the
// transfer reset before its last sentence. On RXMDS it is the converse of the first map.
TEST_F(MapPrograms, TheFirstMapEndsTheRunOnTheMonitorAndConversesOnRxmds) {
    const auto sectionOf = [](const std::vector<std::string>& lines) {
        const auto start = std::find(lines.begin(), lines.end(), at(8, "QYZPROCESS-FIRST-MAP SECTION."));
        auto end = start;
        while (end != lines.end() && (end == start || end->find(" SECTION.") == std::string::npos)) ++end;
        return std::vector<std::string>(start, end);
    };
    const std::vector<std::string> monitor = sectionOf(generate(variant("HXATXMR", "MAIN", Segmentation::segmented, true)));
    ASSERT_GE(monitor.size(), 3u);
    EXPECT_FALSE(holds(monitor, at(12, "PERFORM UNTIL QYZRTS-EXECUTE")));
    const std::vector<std::string> lastCode = {at(12, "SET QYZRTS-XFER-MAP-NOT-SAVED TO TRUE"),
                                               at(12, "SET QYZRTS-WSR-NOT-SAVED TO TRUE"),
                                               at(12, "SET QYZSEGM-DEFINED TO TRUE.")};
    EXPECT_NE(std::search(monitor.begin(), monitor.end(), lastCode.begin(), lastCode.end()), monitor.end());

    const std::vector<std::string> rxmds = sectionOf(generate(variant("RXMDS", "MAIN", Segmentation::segmented, true)));
    EXPECT_TRUE(holds(rxmds, at(12, "SET QYZRTS-CONVERSE TO TRUE")));
    EXPECT_TRUE(holds(rxmds, at(8, "QYZPROCESS-FIRST-MAP-X.")));
}

// The print map is handed to the mapping services program with the print file's destination,
// and a terminal map's display ends with the resets of QYZMNO and QYZMSG.
TEST_F(MapPrograms, APrintingProgramPrintsThroughTheMappingServices) {
    const std::vector<std::string> lines = generate(variant("HXABATCH", "MAINBATCH", Segmentation::none));
    for (const char* line : {"SET QYZMSR-FORMAT-PRINT TO TRUE", "SET QYZMSR-CLOSE-MAP TO TRUE",
                             "SET QYZMSR-USE-SEQ-FILE TO TRUE", "CALL QYZAPP-MSP-PROGRAM USING QYZMSR-REQUEST-BLOCK"})
        EXPECT_TRUE(holds(lines, at(12, line))) << line;
    const std::vector<std::string> displayEnd = {at(12, "SET QYZMNO-NO-ERROR TO TRUE"),
                                                 at(12, "SET QYZMSG-SPACES   TO TRUE"), at(12, "CONTINUE.")};
    EXPECT_NE(std::search(lines.begin(), lines.end(), displayEnd.begin(), displayEnd.end()), lines.end());
}

TEST_F(MapPrograms, ALaterApplicationOfTheRunDoesNotKeepTheMapsOfAnEarlierGroup) {
    // APPB, generated after APP in the same run, has a map group MGRPB of its own: the
    // processes on APP's maps find no object there.
    json definition = variant("HXATXMR", "MAIN", Segmentation::none);
    json& members = definition["tasks"][1]["define"]["members"];
    json other = members.back();
    other["application"]["name"] = "APPB";
    other["application"]["mapGroupName"] = "MGRPB";
    other["application"]["mainProcesses"] = json::array({{{"name", "SHOWNOTE"}}});
    const json ownMembers = json::parse(R"([
        {"mapGroup": {"name": "MGRPB"}},
        {"map": {"name": "NOTEMAP", "group": "MGRPB", "rows": 24, "cols": 80, "startRow": 1, "startCol": 1,
                 "fields": [{"row": 1, "column": 1, "length": 4, "variable": {"name": "NOTEB", "editOrder": 1}}]}},
        {"process": {"name": "SHOWNOTE", "procOption": "CONVERSE", "procObjectName": "NOTEMAP",
                     "statements": [{"processOption": {"line": 1}}]}}])");
    members.insert(members.begin(), ownMembers.begin(), ownMembers.end());
    members.push_back(other);
    definition["tasks"].push_back({{"genAppl", "APPB"}});

    generate(definition);
    const std::vector<std::string> lines = partLines(dir / "out/APPB.CBL", LineTags::Cut);
    EXPECT_NE(std::find(lines.begin(), lines.end(), at(34, "QYZMP-NOTEMAP")), lines.end());
    EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
}

// A map name longer than QYZMAP-NAME: the program keeps the name the format module's map
// directory holds, its first 8 bytes, by which the run time finds the map.
TEST_F(MapPrograms, AMapOfALongNameKeepsTheNameOfTheMapDirectory) {
    ASSERT_TRUE(cobcAvailable()) << "cobc is not installed: scripts/setup.sh installs it";
    std::string text = variant("HXABATCH", "MAINBATCH", Segmentation::none).dump();
    for (std::size_t at = text.find("\"MENU\""); at != std::string::npos; at = text.find("\"MENU\"", at))
        text.replace(at, 6, "\"MENUSCREEN\"");
    const std::vector<std::string> lines = generate(json::parse(text));
    EXPECT_NE(std::find(lines.begin(), lines.end(), at(40, "VALUE \"MENUSCRE\".")), lines.end());
    EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL"), "");
}

namespace {
// GnuCOBOL's warnings on a data name declared twice where no qualifier tells the two apart,
// which the check's usual options leave unsaid.
std::vector<std::string> redefinitionWarnings(const std::string& path, CobolDialect dialect, bool monitor) {
    const std::string prepared = writePreparedForCobc(path, dialect, monitor);
    const std::string listing = path + ".redefinitions.txt";
    const std::string command = cobcCommand(prepared, dialect) + " -Wredefinition >'" + listing + "' 2>&1";
    static_cast<void>(std::system(command.c_str()));
    std::vector<std::string> warnings;
    for (const std::string& line : fileLines(listing))
        if (line.find("redefinition of") != std::string::npos) warnings.push_back(line);
    return warnings;
}
}  // namespace

// CUSTMAP's ORDLINE, shown in two fields, as a double-byte variable: each entry of its group in
// the internal map holds the data as a FILLER, as a character variable's entries do, and only its
// adjunct group names the character view QYZINP-DATA. The program declares no name twice, and
// the compiler takes it on every target whose programs it reads.
TEST_F(MapPrograms, ADoubleByteVariableShownTwiceDeclaresItsCharacterViewOnce) {
    for (const char* target : kTargets) {
        SCOPED_TRACE(target);
        json definition = variant(target, isBatchTarget(target) ? "MAINBATCH" : "MAIN", Segmentation::none);
        for (json& member : definition["tasks"][1]["define"]["members"])
            if (member.contains("map") && member["map"]["name"] == "CUSTMAP")
                for (json& field : member["map"]["fields"])
                    if (field.contains("variable") && field["variable"]["name"] == "ORDLINE") field["dbcs"] = true;
        const std::vector<std::string> lines = generate(definition);
        ASSERT_FALSE(lines.empty());
        const std::string filler = at(18, "15  FILLER            PIC X(10).");
        const std::string characterView = at(18, "15  QYZINP-DATA       PIC X(10).");
        EXPECT_EQ(std::count(lines.begin(), lines.end(), characterView), 1);
        // The group's two entries, each after its outline byte.
        const auto group = std::find(lines.begin(), lines.end(), at(16, "10  QYZMAP-DATA-CUSTMAP-3."));
        ASSERT_NE(group, lines.end());
        ASSERT_GT(lines.end() - group, 16);
        EXPECT_EQ(*(group + 7), filler);
        EXPECT_EQ(*(group + 15), filler);
        EXPECT_TRUE(holdsLine(lines, at(18, "15  ORDLINE           PIC G(5) DISPLAY-1.")));
        EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
        if (isBatchTarget(target) || isMonitorTarget(target)) {
            const std::string path = programPath(definition);
            EXPECT_EQ(cobolDiagnosticsText(path, CobolDialect::Ibm, isMonitorTarget(target)), "");
            EXPECT_EQ(redefinitionWarnings(path, CobolDialect::Ibm, isMonitorTarget(target)), std::vector<std::string>{});
        }
    }
}

// A statement that names the map SPARE, which has no header byte and which no process
// converses, or a variable of it as SPARE.NOTE: the program declares the map, and compiles.
TEST_F(MapPrograms, AMapAStatementNamesIsDeclared) {
    struct Case {
        const char* what;
        const char* text;
        json statement;
    };
    const Case cases[] = {
        {"a variable named MAP.VARIABLE", "CUSTMAP.CUSTNAME = SPARE.NOTE;",
         {{"assign",
           {{"target", {{"dot", {"CUSTMAP", "CUSTNAME"}}}}, {"source", {{"dot", {"SPARE", "NOTE"}}}},
            {"moveForm", true}, {"line", 1}}}}},
        {"the map itself", "SET SPARE CLEAR;", {{"set", {{"operand", "SPARE"}, {"states", "CLEAR"}, {"line", 1}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json definition = variant("HXABATCH", "MAINBATCH", Segmentation::none);
        for (json& member : definition["tasks"][1]["define"]["members"])
            if (member.contains("process") && member["process"]["name"] == "SHOWCUST") {
                member["process"]["text"] = json::array({c.text});
                member["process"]["statements"] = json::array({c.statement, {{"processOption", {{"line", 2}}}}});
            }
        const std::vector<std::string> lines = generate(definition);
        EXPECT_TRUE(holdsLine(lines, at(8, "01  QYZMP-SPARE SYNCHRONIZED."))) << c.what;
        EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
        EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL"), "");
    }
}
