// What a run lists is there: every part that a parts control file names lies, not empty, in the
// folder its pwspath names, and no part of the run is empty. Two runs that spread or replace
// the run's files: library control ("partsTable"), where every member's add writes the run's
// files anew, and an output folder per member ("genOut": "…/%QYZMBR%").
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/prepared_tables.h"
#include "tests/support/test_paths.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

json example(const std::string& name) {
    return json::parse(fileText(std::string(ZQN_SOURCE_ROOT) + "/examples/" + name));
}

json& controlOf(json& definition) { return definition["tasks"][0]["control"]; }

struct Listed {
    std::string name;
    std::string folder;
};

// The entries of a parts control file: the part's file name and its pwspath.
std::vector<Listed> entriesOf(const std::string& pcf) {
    std::vector<Listed> entries;
    const std::vector<std::string> lines = fileLines(pcf);
    const std::string nameTag = ":part name=";
    const std::string pathTag = " pwspath=\"";
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].rfind(nameTag, 0) != 0) continue;
        const std::string name = lines[i].substr(nameTag.size(), lines[i].find(' ', nameTag.size()) - nameTag.size());
        const std::string& location = lines[i + 1];
        EXPECT_EQ(location.rfind(pathTag, 0), 0u) << pcf << ": " << location;
        const std::size_t end = location.find("\" date=\"", pathTag.size());
        EXPECT_NE(end, std::string::npos) << pcf << ": " << location;
        entries.push_back({name, location.substr(pathTag.size(), end - pathTag.size())});
    }
    return entries;
}

// Every entry of the run's parts control file in `folder` names `named` as its folder, and the
// preparation commands take the parts from it.
void expectPartsNamedIn(const std::string& folder, const std::string& runName, const std::string& named) {
    const std::vector<Listed> entries = entriesOf(folder + "/" + runName + ".PCF");
    ASSERT_FALSE(entries.empty());
    for (const Listed& entry : entries) EXPECT_EQ(entry.folder, named) << entry.name;
    const std::string preparation = fileText(folder + "/" + runName + ".PRP");
    EXPECT_NE(preparation.find("FROM(" + named + ")"), std::string::npos) << preparation;
}

// Every file under the folder is a part with content; every part a parts control file there
// lists lies in its pwspath with content, but a table's binary (".TAB" on RXMDS and DKWTXMR),
// which the entry names for the caller to store and the generator never writes. The parts
// control files found.
std::vector<std::string> checkListedParts(const std::string& root, const std::string& what) {
    std::vector<std::string> controlFiles;
    for (const auto& file : std::filesystem::recursive_directory_iterator(root)) {
        if (!file.is_regular_file()) continue;
        EXPECT_GT(file.file_size(), 0u) << what << ": " << file.path();
        EXPECT_NE(file.path().filename().string().front(), '.') << what << ": " << file.path();
        if (file.path().extension() == ".PCF") controlFiles.push_back(file.path().string());
    }
    for (const std::string& pcf : controlFiles) {
        for (const Listed& entry : entriesOf(pcf)) {
            if (std::filesystem::path(entry.name).extension() == ".TAB") continue;
            const std::filesystem::path part = std::filesystem::path(entry.folder) / entry.name;
            EXPECT_TRUE(std::filesystem::is_regular_file(part)) << what << ": " << pcf << " lists " << part;
            if (std::filesystem::is_regular_file(part)) {
                EXPECT_GT(std::filesystem::file_size(part), 0u) << what << ": " << part;
            }
        }
    }
    return controlFiles;
}

class ListedParts : public ZqngenTest {};

struct LibraryControlCase {
    const char* example;
    const char* target;   // targSys, or null to keep the example's
    const char* runName;  // the Control request's mbrName
    const char* runJob;   // the run job the application's add writes
};

const LibraryControlCase kLibraryControlCases[] = {
    {"batch_application.json", nullptr, "PAYROLL", "PAYROLL.JCX"},
    {"batch_application.json", "JRW", "PAYROLL", "PAYROLL.CLX"},
    {"hxbbatch_application.json", nullptr, "PAYHXB", "PAYHXB.JCX"},
    {"zvdtl_application.json", "ZVBATCH", "ORDZV", "ORDZV.RXX"},
};
}  // namespace

// Under library control every add writes the run's files anew. An add that writes no run step
// (a map group's, a table's) leaves the run job the application's add wrote and does not list
// one of its own.
TEST_F(ListedParts, LibraryControlWritesTheRunJobWholeOrNotAtAll) {
    for (const LibraryControlCase& c : kLibraryControlCases) {
        const std::string what = std::string(c.example) + (c.target ? std::string(" on ") + c.target : "");
        json definition = example(c.example);
        controlOf(definition)["partsTable"] = true;
        if (c.target != nullptr) {
            controlOf(definition)["targSys"] = c.target;
            controlOf(definition).erase("symbolicParameters");
        }
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result = runZqngenOn(dir, definition);
        ASSERT_EQ(result.status, 0) << what << "\n" << result.err;
        EXPECT_EQ(checkListedParts(dir / "out", what).size(), 1u) << what;
        const std::string runJob = dir / ("out/" + std::string(c.runJob));
        ASSERT_TRUE(std::filesystem::is_regular_file(runJob)) << what;
        EXPECT_GT(std::filesystem::file_size(runJob), 0u) << what;
    }
}

// With a folder per member, every part goes to the folder its entry names: the format module
// beside its own entry, the run's files in the run's folder, and no reference to the member is
// left undefined (message 70).
TEST_F(ListedParts, AFolderPerMemberHoldsWhatItsEntriesName) {
    for (const char* name : {"map_group.json", "hxbtxmr_application.json", "rxmds_application.json",
                             "zvdtl_application.json", "batch_application.json"}) {
        json definition = example(name);
        controlOf(definition)["genOut"] = (dir / "out") + "/%QYZMBR%";
        std::filesystem::remove_all(dir / "out");
        std::ofstream(dir / "run.json") << definition.dump(2);
        const ZqngenResult result = runZqngen(dir, "'" + (dir / "run.json") + "'");
        ASSERT_EQ(result.status, exampleStatus(name)) << name << "\n" << result.err;
        EXPECT_EQ(result.err.find("ZQN0070"), std::string::npos) << name << "\n" << result.err;
        EXPECT_EQ(result.err.find("ZQN0013"), std::string::npos) << name << "\n" << result.err;
        const std::string runName = controlOf(definition)["mbrName"];
        const std::vector<std::string> controlFiles = checkListedParts(dir / "out", name);
        EXPECT_EQ(controlFiles, std::vector<std::string>{dir / ("out/" + runName + "/" + runName + ".PCF")}) << name;
    }
}

// A folder whose name holds a quotation mark cannot be named by pwspath="…": the reader refuses
// it at genOut, before the run writes a part there.
TEST_F(ListedParts, AFolderWithAQuotationMarkIsRefused) {
    json definition = example("batch_application.json");
    const std::string folder = dir / "out/a\"b";
    controlOf(definition)["genOut"] = folder;
    std::ofstream(dir / "run.json") << definition.dump(2);
    const ZqngenResult result = runZqngen(dir, "'" + (dir / "run.json") + "'");
    EXPECT_EQ(result.status, 2) << result.err;
    EXPECT_NE(result.err.find("tasks[0].control.genOut: the folder's full path"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("holds a quotation mark, which would end the value pwspath=\"...\""), std::string::npos)
        << result.err;
    EXPECT_EQ(result.err.find("ZQN0003S"), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(folder) && !std::filesystem::is_empty(folder));
}

// The parts name their folder in the workstation code page of the run, as the rest of their text
// (the folder's name is UTF-8 on this machine): the parts control file's pwspath and the
// preparation commands' FROM(). A folder whose path holds a character that code page lacks is
// refused where it is given, before anything is written.
TEST_F(ListedParts, AFolderIsNamedInTheWorkstationCodePage) {
    struct Case {
        const char* table;   // convTableName, or null for the default (IBM437)
        const char* folder;  // in UTF-8
        const char* named;   // the folder's name in the parts
    };
    const Case cases[] = {
        {nullptr, "M\u00fcller", "M\x81ller"},
        {"ZQNCVJPN", "\u6f22\u5b57", "\x8A\xBF\x8E\x9A"},
        {nullptr, "plain", "plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        json definition = example("rxmds_application.json");
        if (c.table != nullptr) controlOf(definition)["convTableName"] = c.table;
        std::filesystem::remove_all(dir / "out");
        std::ofstream(dir / "run.json") << definition.dump(2);
        const std::string folder = dir / ("out/" + std::string(c.folder));
        const ZqngenResult result = runZqngen(dir, "-o '" + folder + "' '" + (dir / "run.json") + "'");
        ASSERT_EQ(result.status, exampleStatus("rxmds_application.json")) << result.err;
        const std::string named = dir / ("out/" + std::string(c.named));
        const std::string runName = controlOf(definition)["mbrName"];
        expectPartsNamedIn(folder, runName, named);
    }

    // 漢 is not in IBM437, ü not in IBM943 (which gives it its substitute byte X'7F').
    json definition = example("rxmds_application.json");
    std::ofstream(dir / "run.json") << definition.dump(2);
    std::filesystem::remove_all(dir / "out");
    ZqngenResult result = runZqngen(dir, "-o '" + (dir / "out/\u6f22") + "' '" + (dir / "run.json") + "'");
    EXPECT_EQ(result.status, 2) << result.err;
    EXPECT_NE(result.err.find("(-o): the folder's full path \"" + (dir / "out/\u6f22") + "\" holds the character "
                              "\"\u6f22\", which the run's workstation code page IBM437 lacks"),
              std::string::npos)
        << result.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));

    controlOf(definition)["convTableName"] = "ZQNCVJPN";
    controlOf(definition)["genOut"] = dir / "out/M\u00fcller";
    std::ofstream(dir / "run.json") << definition.dump(2);
    result = runZqngen(dir, "'" + (dir / "run.json") + "'");
    EXPECT_EQ(result.status, 2) << result.err;
    EXPECT_NE(result.err.find("tasks[0].control.genOut: the folder's full path"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("holds the character \"\u00fc\", which the run's workstation code page IBM943 lacks"),
              std::string::npos)
        << result.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));
}

// A control character in the folder's path would break the one line on which the parts control
// file (pwspath) and the preparation parts (FROM()) name the folder: such a folder is refused where
// it is given, at -o or at genOut, before anything is written. The path is shown with the
// character escaped, and the character by its byte.
TEST_F(ListedParts, AFolderWithAControlCharacterIsRefused) {
    struct Case {
        const char* name;     // as the folder's path holds it
        const char* shown;    // as the error shows it
        const char* byte;     // its hexadecimal byte
    };
    const Case cases[] = {
        {"a\nb", "a\\nb", "0A"},
        {"a\tb", "a\\tb", "09"},
        {"a\x01" "b", "a\\u0001b", "01"},
        {"a\x1f", "a\\u001f", "1F"},
        {"a\x7f", "a\\u007f", "7F"},
    };
    const std::string why = "', which would break the line that names the folder in the parts control file (pwspath) "
                            "and in the preparation parts (FROM()); give a folder whose path holds no control character";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byte);
        json definition = example("rxmds_application.json");
        std::ofstream(dir / "run.json") << definition.dump(2);
        std::filesystem::remove_all(dir / "out");
        const std::string folder = dir / ("out/" + std::string(c.name));
        const std::string shown = dir / ("out/" + std::string(c.shown));
        ZqngenResult result = runZqngen(dir, "-o '" + folder + "' '" + (dir / "run.json") + "'");
        EXPECT_EQ(result.status, 2) << result.err;
        EXPECT_NE(result.err.find("zqngen: the output folder \"" + shown + "\" (-o): the folder's full path \"" + shown +
                                  "\" holds the control character X'" + c.byte + why),
                  std::string::npos)
            << result.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "out"));

        controlOf(definition)["genOut"] = folder;
        std::ofstream(dir / "run.json") << definition.dump(2);
        result = runZqngen(dir, "'" + (dir / "run.json") + "'");
        EXPECT_EQ(result.status, 2) << result.err;
        EXPECT_NE(result.err.find("tasks[0].control.genOut: the folder's full path \"" + shown +
                                  "\" holds the control character X'" + c.byte + why),
                  std::string::npos)
            << result.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "out"));
    }
}

// The shift codes of the folder's path follow the rule of every text, read where the parts hold
// them: among the path's bytes in the workstation code page, with its lead bytes, each run closed
// by its own shift-in since the parts go on after the path. A pair around a whole run is taken,
// and the parts name the folder with it; any other shift code is refused where the folder is
// given, at -o or at genOut, naming it by its position among the path's characters.
TEST_F(ListedParts, TheShiftCodesOfAFolderStandAroundWholeRuns) {
    struct Case {
        const char* what;
        const char* table;   // convTableName, or null for the default (IBM437)
        const char* folder;  // in UTF-8, under out/
        const char* named;   // the folder as the parts name it; null where it is refused
        const char* fault;   // the refusal, after the path; {N} is the position of the folder's first character
    };
    const Case cases[] = {
        {"a pair around a whole run", "ZQNCVJPN", "\x0e\u8868\u80fd\x0f", "\x0e\x95\x5c\x94\x5c\x0f", nullptr},
        {"a pair around a run after single-byte text", "ZQNCVJPN", "ab\x0e\u8868\x0f" "c", "ab\x0e\x95\x5c\x0f" "c",
         nullptr},
        {"a shift-out alone, its run left open at the path's end", "ZQNCVJPN", "\x0e\u8868\u80fd", nullptr,
         ", whose shift-out at position {0} opens a run of double-byte characters that no shift-in closes (the "
         "positions count its characters)"},
        {"a shift-out before no double-byte character", "ZQNCVJPN", "\x0e", nullptr,
         ", whose shift-out at position {0} opens no double-byte characters"},
        {"a shift-in inside a run", "ZQNCVJPN", "\x0e\u8868\x0f\u80fd", nullptr,
         ", whose shift-in at position {2} stands inside a run of double-byte characters, before its character at "
         "position {3} (the positions count its characters)"},
        {"a second shift-out inside a run", "ZQNCVJPN", "\x0e\u8868\x0e\u80fd\x0f", nullptr,
         ", whose shift-out at position {2} stands inside the run of double-byte characters that the shift-out at "
         "position {0} opened"},
        {"a pair around single-byte text under the default table", nullptr, "\x0e" "ab\x0f", nullptr,
         ", whose shift-out at position {0} opens no double-byte characters (the positions count its characters): "
         "the parts control file (pwspath) and the preparation parts name the folder in the run's workstation code "
         "page IBM437, and the run's character set has no double-byte characters (leadByteRanges)"},
        {"a lone shift-in under the default table", nullptr, "ab\x0f", nullptr,
         ", whose shift-in at position {2} closes no double-byte characters opened by a shift-out"},
        {"a pair around a run the default table lacks", nullptr, "\x0e\u8868\x0f", nullptr,
         " holds the character \"\u8868\", which the run's workstation code page IBM437 lacks"},
    };
    const std::string out = dir / "out/";
    // The position of the path's character that stands `after` characters after out/.
    const auto position = [&out](int after) {
        std::size_t characters = 0;
        for (char c : out) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return std::to_string(characters + 1 + after);
    };
    // The escapes that a message shows the shift codes of a path with.
    const auto shown = [](std::string text) {
        for (const auto& [code, escape] : {std::pair{'\x0e', "\\u000e"}, std::pair{'\x0f', "\\u000f"}})
            for (std::size_t at; (at = text.find(code)) != std::string::npos;) text.replace(at, 1, escape);
        return text;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = out + c.folder;
        std::string fault = c.fault != nullptr ? c.fault : "";
        for (int after = 0; after < 4; ++after)
            for (std::size_t at; (at = fault.find("{" + std::to_string(after) + "}")) != std::string::npos;)
                fault.replace(at, 3, position(after));
        for (const bool commandLine : {true, false}) {
            SCOPED_TRACE(commandLine ? "-o" : "genOut");
            // A folder taken is named by the preparation parts of each family; a refusal is the reader's.
            const std::vector<const char*> examples =
                c.named != nullptr
                    ? std::vector<const char*>{"rxmds_application.json", "dkwtxmr_application.json", "zvdtl_application.json"}
                    : std::vector<const char*>{"rxmds_application.json"};
            for (const char* name : examples) {
                SCOPED_TRACE(name);
                json definition = example(name);
                if (c.table != nullptr) controlOf(definition)["convTableName"] = c.table;
                if (!commandLine) controlOf(definition)["genOut"] = folder;
                std::filesystem::remove_all(dir / "out");
                std::ofstream(dir / "run.json") << definition.dump(2);
                const ZqngenResult result = runZqngen(
                    dir, (commandLine ? "-o '" + folder + "' '" : "'") + (dir / "run.json") + "'");
                if (c.named == nullptr) {
                    EXPECT_EQ(result.status, 2) << result.err;
                    const std::string given = commandLine ? "zqngen: the output folder \"" + shown(folder) + "\" (-o): "
                                                          : "tasks[0].control.genOut: ";
                    EXPECT_NE(result.err.find(given + "the folder's full path \"" + shown(folder) + "\"" + fault),
                              std::string::npos)
                        << result.err;
                    EXPECT_FALSE(std::filesystem::exists(dir / "out"));
                    continue;
                }
                ASSERT_EQ(result.status, exampleStatus(name)) << result.err;
                const std::string named = out + c.named;
                const std::string runName = controlOf(definition)["mbrName"];
                expectPartsNamedIn(folder, runName, named);
                // The preparation jobs of DKWTXMR (PARTS) and ZV (LIBRARY) end a line with it.
                const std::string jobs = folder + "/" + runName + ".RXP";
                if (std::string(name) != "rxmds_application.json") {
                    EXPECT_NE(fileText(jobs).find(" " + named + "\n"), std::string::npos) << fileText(jobs);
                }
            }
        }
    }

    // A message is UTF-8 of whole characters: a byte of the folder's name that starts no UTF-8
    // character, which no code page's name of the folder can be converted from, is shown escaped.
    json definition = example("rxmds_application.json");
    std::filesystem::remove_all(dir / "out");
    std::ofstream(dir / "run.json") << definition.dump(2);
    const ZqngenResult result = runZqngen(dir, "-o '" + out + "a\xff" "b' '" + (dir / "run.json") + "'");
    EXPECT_EQ(result.status, 2) << result.err;
    EXPECT_NE(result.err.find("zqngen: the output folder \"" + out + "a\\xFFb\" (-o): the folder's full path \"" + out +
                              "a\\xFFb\" holds the byte X'FF', which starts no UTF-8 character"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(result.err.find('\xff'), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));
}

namespace {
// The text of every file under the folder, by its path relative to the folder.
std::map<std::string, std::string> filesUnder(const std::string& root) {
    std::map<std::string, std::string> files;
    for (const auto& file : std::filesystem::recursive_directory_iterator(root))
        if (file.is_regular_file()) files[std::filesystem::relative(file.path(), root).string()] = fileText(file.path());
    return files;
}

bool isGenerationRequest(const json& task) {
    return task.contains("genAppl") || task.contains("genMapGroup") || task.contains("genTable");
}

// The definition with each generation request given twice: right after itself, or all of them
// once more at the end.
json withRequestsRepeated(json definition, bool atTheEnd) {
    json tasks = json::array();
    json again = json::array();
    for (const json& task : definition["tasks"]) {
        tasks.push_back(task);
        if (!isGenerationRequest(task)) continue;
        (atTheEnd ? again : tasks).push_back(task);
    }
    for (const json& task : again) tasks.push_back(task);
    definition["tasks"] = tasks;
    return definition;
}

int entriesNamed(const std::string& pcf, const std::string& part) {
    int count = 0;
    for (const Listed& entry : entriesOf(pcf)) count += entry.name == part ? 1 : 0;
    return count;
}
}  // namespace

// A member generated again under the same Control request is written anew and listed once: the
// run writes the same parts, its parts control file, preparation and run jobs the same lines, as
// the run that generates each member once. Applications, map groups and tables alike, on every
// family of build parts.
TEST_F(ListedParts, AMemberGeneratedAgainIsListedOnce) {
    for (const char* name : {"batch_application.json", "hxbbatch_application.json", "dkwtxmr_application.json",
                             "rxmds_application.json", "zvdtl_application.json", "map_group.json"}) {
        const json definition = example(name);
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult once = runZqngenOn(dir, definition);
        ASSERT_EQ(once.status, exampleStatus(name)) << name << "\n" << once.err;
        const std::map<std::string, std::string> parts = filesUnder(dir / "out");
        for (const bool atTheEnd : {false, true}) {
            const std::string what = std::string(name) + (atTheEnd ? ", repeated at the end" : ", repeated at once");
            std::filesystem::remove_all(dir / "out");
            const ZqngenResult twice = runZqngenOn(dir, withRequestsRepeated(definition, atTheEnd));
            EXPECT_EQ(twice.status, exampleStatus(name)) << what << "\n" << twice.err;
            EXPECT_EQ(filesUnder(dir / "out"), parts) << what;
        }
    }
}

// After a later Control request, whose options and files the member's generation follows, the
// member generated again is listed again, with its own preparation and run steps.
TEST_F(ListedParts, AMemberGeneratedAgainAfterAControlRequestIsListedAgain) {
    json definition = example("batch_application.json");
    json tasks = definition["tasks"];
    tasks.push_back(tasks[0]);
    tasks.push_back({{"genAppl", "PAYROLL"}});
    tasks.push_back({{"genTable", "DEPTS"}});
    tasks.push_back({{"genTable", "DEPTS"}});
    definition["tasks"] = tasks;
    std::filesystem::remove_all(dir / "out");
    const ZqngenResult result = runZqngenOn(dir, definition);
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string pcf = dir / "out/PAYROLL.PCF";
    EXPECT_EQ(entriesNamed(pcf, "PAYROLL.CBL"), 2);
    EXPECT_EQ(entriesNamed(pcf, "DEPTS.CBL"), 2);
    EXPECT_EQ(entriesNamed(pcf, "PAYROLL.PRP"), 1);
    EXPECT_EQ(checkListedParts(dir / "out", "batch_application.json with a second Control request").size(), 1u);
}
