// Limits of a map group's definition that show only while its parts are written: maps more than
// the format module's 16-bit fields can address. Each ends the run at 12 with a message of its own
// that names the group, the map or device and the limit, never an internal error, and leaves
// none of the group's parts behind: not the FMW source and map copybook that QDBVS writes before
// the format module, nor the format module itself. Map text the host code page cannot take is
// refused by the reader before anything is written (host_code_page_test.cpp).
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/zqngen_run.h"
#include "tests/support/test_paths.h"

namespace {
using nlohmann::json;

json constant(int row, int column, int length, const std::string& text) {
    return {{"row", row}, {"column", column}, {"length", length}, {"text", text}};
}

json terminalMap(const std::string& name, const json& fields) {
    return {{"map",
             {{"name", name},
              {"group", "BIGGRP"},
              {"headerByte", 1},
              {"rows", 24},
              {"cols", 80},
              {"startRow", 1},
              {"startCol", 1},
              {"devices", {"6812-2"}},
              {"fields", fields}}}};
}

// A map whose first 22 rows are constants of 78 columns, each 60 characters of text and the
// blank room the FMW source's hidden fields take, and a variable on its last row.
json fullMap(int number) {
    const std::string name = (number < 10 ? "MAP0" : "MAP") + std::to_string(number);
    json fields = json::array();
    for (int row = 1; row <= 22; ++row) {
        std::string text;
        while (text.size() < 60) text += name + "R" + std::to_string(row) + " ";
        fields.push_back(constant(row, 1, 78, text.substr(0, 60)));
    }
    fields.push_back({{"row", 24}, {"column", 2}, {"length", 8}, {"variable", {{"name", "V" + std::to_string(number)}}}});
    return terminalMap(name, fields);
}

json definition(const std::string& target, const json& maps, const json& controlChanges = json::object()) {
    json control = {{"targSys", target},
                    {"language", "ENU"},
                    {"mbrName", "RUN"},
                    {"targetNLS", "ENU"},
                    {"devices", {{{"eattr", "NO"}, {"device", "6812-2"}, {"options", ""}}}},
                    {"reservedWordsFileName", std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD"},
                    {"symbolicParameters", {{{"name", "QYZENV"}, {"value", target}}}}};
    control.update(controlChanges);
    json members = maps;
    members.push_back({{"mapGroup", {{"name", "BIGGRP"}}}});
    return {{"tasks", {{{"control", control}}, {{"define", {{"members", members}}}}, {{"genMapGroup", "BIGGRP"}}}}};
}

// Sixty maps of full screens: their definitions for the 6812-2 take more than the 65,535 bytes
// that the 16-bit offsets of the group's device block reach.
json sixtyFullMaps() {
    json maps = json::array();
    for (int number = 1; number <= 60; ++number) maps.push_back(fullMap(number));
    return maps;
}

// One map whose title holds a box-drawing character, which the host code pages do not have; the
// blanks after it leave room for the FMW source's hidden fields.
json boxTitleMap() {
    return json::array({terminalMap("ORDMAP", {constant(1, 1, 30, "ORD\u2500R:"),
                                               {{"row", 2}, {"column", 2}, {"length", 8}, {"variable", {{"name", "ORDNO"}}}}})});
}

// The files the run left in the folder of parts.
std::vector<std::string> partsLeft(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    if (!std::filesystem::exists(folder)) return names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    return names;
}

using MapGroupLimits = ZqngenTest;

TEST_F(MapGroupLimits, ALimitFoundWhileWritingEndsTheRunWithItsOwnMessageAndLeavesNoPartOfTheGroup) {
    struct Case {
        const char* what;
        json definition;
        std::string message;
    };
    const Case cases[] = {
        {"maps past 16-bit offsets on QDBVS, after the FMW source and the copybook", definition("QDBVS", sixtyFullMaps()),
         "ZQN0110S The format module of map group BIGGRP cannot hold map MAP"},
        {"maps past 16-bit offsets on HXATXMR", definition("HXATXMR", sixtyFullMaps()),
         "ZQN0110S The format module of map group BIGGRP cannot hold map MAP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ZqngenResult result = runDefinitionCase(dir, c.definition, 12, c.message, c.what);
        if (std::string(c.message).find("ZQN0110S") != std::string::npos) {
            EXPECT_NE(result.err.find("more than its field of 16 bits holds."), std::string::npos) << result.err;
        }
        EXPECT_EQ(result.err.find("ZQN0062"), std::string::npos) << result.err;
        EXPECT_EQ(partsLeft(dir / "out"), std::vector<std::string>{}) << result.err;
    }
}

// Below the limits the same group is written whole: the refusals above come from the limit alone.
TEST_F(MapGroupLimits, AGroupWithinTheLimitsIsWrittenWhole) {
    json maps = json::array();
    for (int number = 1; number <= 20; ++number) maps.push_back(fullMap(number));
    const ZqngenResult result = runZqngenOn(dir, definition("QDBVS", maps));
    EXPECT_EQ(result.status, 0) << result.err;
    for (const char* part : {"BIGGRP.FMW", "BIGGRP.CPY", "BIGGRPFM.FMT"})
        EXPECT_TRUE(std::filesystem::exists(dir / ("out/" + std::string(part)))) << part << "\n" << result.err;
}
}  // namespace

// A double-byte constant goes into the format module as double-byte characters of the host code
// page: under a table of single-byte characters the reader refuses it before any part is
// written; the PC's format module keeps the workstation's bytes, so DKWTXMR takes it.
TEST_F(MapGroupLimits, ADoubleByteConstantNeedsATableOfDoubleByteCharacters) {
    json maps = boxTitleMap();
    maps[0]["map"]["fields"][0] = {{"row", 1}, {"column", 1}, {"length", 30}, {"text", "ORDERS"}, {"dbcs", true}};
    const ZqngenResult refused = runDefinitionCase(
        dir, definition("QDBVS", maps, {{"convTableName", "ZQNCVENU"}}), 2,
        "tasks[1].define.members[0].map.fields[0].text: the constant field \"ORDERS\" at row 1, column 1 of map ORDMAP "
        "is a double-byte field, and the format module holds its text as double-byte characters of the host code "
        "page, which the run's conversion table (ZQNCVENU) does not have",
        "a double-byte constant under ZQNCVENU");
    EXPECT_EQ(partsLeft(dir / "out"), std::vector<std::string>{}) << refused.err;
    const ZqngenResult taken = runZqngenOn(dir, definition("DKWTXMR", maps, {{"cobolVendor", "MF"}}));
    EXPECT_EQ(taken.status, 0) << taken.err;
}

// A group area's last row is startRow + rows - 1, and its last column startCol + cols - 1: an
// area of no rows from row 0 (or no columns from column 0) ends before the device's first row,
// which the format module's 16-bit field could not hold (the run ended at 12). The reader refuses
// it at the area, on every target, before anything is written; an area that ends at row 0 or
// later is written as given, its format module among the parts.
TEST_F(MapGroupLimits, AnAreaThatEndsBeforeTheDevicesFirstRowIsRefusedAtTheArea) {
    struct Case {
        json area;
        const char* refused;  // the row or column words of the refusal, null where the run takes it
    };
    const std::string at = "run.json: tasks[1].define.members[1].mapGroup.areas[0]: the area of map group BIGGRP has ";
    const Case cases[] = {
        {{{"startRow", 0}, {"rows", 0}, {"startCol", 1}, {"cols", 80}},
         "no rows from row 0 (startRow 0, rows 0): its last row, startRow + rows - 1, would come before the device's "
         "first row; give startRow the area's first row on the device, from 1, and rows its number of rows"},
        {{{"startRow", 1}, {"rows", 24}, {"startCol", 0}, {"cols", 0}},
         "no columns from column 0 (startCol 0, cols 0): its last column, startCol + cols - 1, would come before the "
         "device's first column; give startCol the area's first column on the device, from 1, and cols its number of "
         "columns"},
        {json::object(), "no rows from row 0 (startRow 0, rows 0)"},
        {{{"startRow", 1}, {"rows", 0}, {"startCol", 1}, {"cols", 0}}, nullptr},
        {{{"startRow", 0}, {"rows", 24}, {"startCol", 0}, {"cols", 80}}, nullptr},
        {{{"startRow", 5}, {"rows", 10}, {"startCol", 1}, {"cols", 80}}, nullptr},
    };
    for (const std::string target : {"HXATXMR", "RXMDS", "HXABATCH"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(target + " " + c.area.dump());
            json maps = json::array({terminalMap("SMALL", {constant(1, 1, 6, "TITLE"),
                                                           {{"row", 2}, {"column", 2}, {"length", 8}, {"variable", {{"name", "V1"}}}}})});
            json run = definition(target, maps);
            json area = c.area;
            area["device"] = "6812-2";
            run["tasks"][1]["define"]["members"][1]["mapGroup"]["areas"] = json::array({area});
            if (c.refused != nullptr) {
                runDefinitionCase(dir, run, 2, at + c.refused, target);
                EXPECT_EQ(partsLeft(dir / "out"), std::vector<std::string>{});
                continue;
            }
            std::filesystem::remove_all(dir / "out");
            const ZqngenResult result = runZqngenOn(dir, run);
            EXPECT_EQ(result.status, 0) << result.err;
            if (target == "HXATXMR") {
                EXPECT_TRUE(std::filesystem::exists(dir / "out/BIGGRPFM.FMT")) << result.err;
            }
        }
    }
}
