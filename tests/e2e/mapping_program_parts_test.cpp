// The build parts of a map group with a print map on the batch targets and QDBBMP: every part
// that the parts control file, the preparation job and the preparation commands name is in the
// output folder, and every mapping program written is named in all three, under the name it was
// written with (the batch-file form's one "P1").
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"
#include "tests/support/test_paths.h"

namespace {
using Names = std::set<std::string>;

// The file of a part that a preparation step or command names by member and part type.
std::string partFile(const std::string& member, const std::string& partType) {
    static const std::vector<std::pair<std::string, std::string>> kExtensions = {
        {"QYZSRC", ".CBL"}, {"QYZFMW", ".FMW"}, {"QYZFMT", ".FMT"}, {"QYZCPY", ".CPY"}, {"QYZLNK", ".LNK"},
        {"QYZPCF", ".PCF"}, {"QYZJCP", ".JCP"}, {"QYZRXP", ".RXP"}, {"QYZJCX", ".JCX"}, {"QYZRXX", ".RXX"},
    };
    for (const auto& [type, extension] : kExtensions)
        if (type == partType) return member + extension;
    ADD_FAILURE() << "no extension known for part type " << partType << " of " << member;
    return member;
}

// The files that the lines name: each match of the pattern gives the member and either the part
// type (a second group) or the extension.
Names namedParts(const std::vector<std::string>& lines, const std::regex& pattern, const char* extension = nullptr) {
    Names names;
    for (const std::string& line : lines) {
        std::smatch match;
        if (!std::regex_search(line, match, pattern)) continue;
        names.insert(extension ? match[1].str() + extension : partFile(match[1], match[2]));
    }
    return names;
}

// The job's compile steps: "MBR=" of a compile procedure, or a "PREPARE" of a part type.
Names jobParts(const std::vector<std::string>& lines) {
    Names names = namedParts(lines, std::regex(R"(EXEC (?:PROC=)?(?:COMPILE|QDBCOMP),MBR=(\w+),)"), ".CBL");
    names.merge(namedParts(lines, std::regex(R"(EXEC FMWUTIL,MBR=(\w+),)"), ".FMW"));
    names.merge(namedParts(lines, std::regex(R"(^PREPARE (\S+) TYPE (\w+))")));
    return names;
}

Names filesWith(const std::string& folder, const std::string& extension) {
    Names names;
    for (const auto& file : std::filesystem::directory_iterator(folder))
        if (file.path().extension() == extension) names.insert(file.path().filename().string());
    return names;
}

using MappingProgramBuildParts = ZqngenTest;

TEST_F(MappingProgramBuildParts, EveryNamedPartIsWrittenAndEveryProgramNamed) {
    const struct {
        const char* target;
        const char* job;   // the preparation job of the run
        Names programs;    // the mapping programs the group gets
    } cases[] = {
        {"HXABATCH", "PRUN.JCP", {"PGRPP1.CBL"}},
        {"HXBBATCH", "PRUN.JCP", {"PGRPP1.CBL"}},
        {"ZVBATCH", "PRUN.RXP", {"PGRPP1.CBL"}},
        // The message-queue form under the group's name, then the batch-file form.
        {"QDBBMP", "PRUN.JCP", {"PGRP.CBL", "PGRPP1.CBL"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        nlohmann::json definition = e2eDefinitionJson("print_group_parts.json");
        nlohmann::json& control = definition["tasks"][0]["control"];
        control["targSys"] = c.target;
        control["reservedWordsFileName"] = std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD";
        for (nlohmann::json& parameter : control["symbolicParameters"])
            if (parameter["name"] == "QYZENV") parameter["value"] = c.target;
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result = runZqngenOn(dir, definition);
        ASSERT_EQ(result.status, 0) << result.err << result.out;

        const std::string out = dir / "out";
        const auto partsOf = [&](const std::string& part) { return fileLines(out + "/" + part); };
        const Names listed = namedParts(partsOf("PRUN.PCF"), std::regex(R"(^:part name=(\S+) )"), "");
        const Names prepared = jobParts(partsOf(c.job));
        const Names sent = namedParts(partsOf("PRUN.PRP"), std::regex(R"(^SEND PART\((\w+)\) TYPE\((\w+)\))"));
        for (const Names* named : {&listed, &prepared, &sent})
            for (const std::string& part : *named) EXPECT_TRUE(std::filesystem::exists(out + "/" + part)) << part;

        EXPECT_EQ(filesWith(out, ".CBL"), c.programs);
        for (const std::string& program : c.programs) {
            EXPECT_TRUE(listed.count(program)) << program << " is not in the parts control file";
            EXPECT_TRUE(prepared.count(program)) << program << " is not compiled by " << c.job;
            EXPECT_TRUE(sent.count(program)) << program << " is not sent by PRUN.PRP";
        }
    }
}
}  // namespace
