// The relative key of a dynamically allocated KIDX file: under the VND compiler its SELECT, its
// START and its key moves name the external item QYZFILEX-<file>-REL-KEY-EXT; under MF, or
// without a COBOL option, they all name the XCB's QYZFILEX-<file>-REL-KEY.
#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/code_columns.h"
#include "tests/support/definition_cases.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"

using DynamicRelativeFile = ZqngenTest;

TEST_F(DynamicRelativeFile, SelectStartAndKeyMovesNameOneRelativeKey) {
    struct Case {
        const char* cobolVendor;  // nullptr: the option is not set
        bool external;
    };
    const Case cases[] = {{nullptr, false}, {"VND", true}, {"MF", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cobolVendor ? c.cobolVendor : "no COBOL option");
        nlohmann::json definition = e2eDefinitionJson("dynamic_relative_file.json");
        if (c.cobolVendor) definition["tasks"][0]["control"]["cobolVendor"] = c.cobolVendor;
        const ZqngenResult result = runZqngenOn(dir, definition);
        ASSERT_EQ(result.status, 0) << result.err;
        const Lines lines = partLines(dir / "out/RELSCAN.CBL", LineTags::Cut);
        const std::string key = c.external ? "QYZFILEX-SLOTS-REL-KEY-EXT" : "QYZFILEX-SLOTS-REL-KEY";

        EXPECT_TRUE(containsBlock(lines, {clause("ACCESS MODE IS DYNAMIC"), clause("RELATIVE KEY IS " + key)}));
        EXPECT_TRUE(containsBlock(lines, {at(14, "START QYZFILE-SLOTS "), at(16, "KEY > " + key), verb("END-IF")}));
        // The scan hands the key read back to the record's key item.
        EXPECT_TRUE(containsBlock(lines, {verb("MOVE " + key), clause("TO SLOTNO OF SLOTWS")}));
        // The ADD moves the key item into the XCB, and under VND into the external item too.
        const Lines keyIn = {verb("MOVE SLOTNO OF SLOTWS"), clause("TO QYZFILEX-SLOTS-REL-KEY")};
        const Lines keyInExternal = {verb("MOVE SLOTNO OF SLOTWS"), clause("TO QYZFILEX-SLOTS-REL-KEY-EXT")};
        EXPECT_TRUE(containsBlock(lines, c.external ? keyIn + keyInExternal : keyIn));
        if (!c.external) {
            // Only the declaration of the external item names it.
            const auto named = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
                return line.find("REL-KEY-EXT") != std::string::npos;
            });
            EXPECT_EQ(named, 1);
            EXPECT_TRUE(containsBlock(lines, {at(8, "01  QYZFILEX-SLOTS-REL-KEY-EXT     PIC 9(9) COMP-5 EXTERNAL.")}));
        }
    }
}

// Every request that uses the relative key moves the key item whole to or from the file's
// relative key, so an item that occurs (itself or in a group that occurs) is refused at the
// occurs that makes it so; once, it generates.
TEST_F(DynamicRelativeFile, AnOccurringRelativeKeyItemIsRefusedAtItsOccurs) {
    using nlohmann::json;
    struct Case {
        const char* what;
        const char* target;
        json items;  // the items of the working-storage record SLOTWS
        int status;
        const char* message;
    };
    const auto slotNo = [](int level, int occurs) {
        return json{{"name", "SLOTNO"}, {"level", level}, {"bytes", 9}, {"dataType", "NUM"}, {"occurs", occurs}};
    };
    const json slotGroup = {{"name", "SLOTGRP"}, {"level", 3}, {"bytes", 9}, {"dataType", "CHA"}, {"occurs", 2}};
    const Case cases[] = {
        {"a key item that occurs", "HXABATCH", json::array({slotNo(3, 3)}), 2,
         "tasks[1].define.members[0].record.items[0].occurs: item SLOTNO of record SLOTWS occurs 3 times, but it is "
         "the relative key of record SLOTREC: the SCAN process NEXTSLOT on the RELATIVE record SLOTREC of file SLOTS "
         "of kind KIDX-DYNAMIC on HXABATCH moves it whole (MOVE SLOTNO OF SLOTWS to or from the file's relative "
         "key), where an item that occurs needs a subscript: give the relative key an item that occurs once"},
        {"a key item that occurs, on the PC monitor", "DKWTXMR", json::array({slotNo(3, 3)}), 2,
         "tasks[1].define.members[0].record.items[0].occurs: item SLOTNO of record SLOTWS occurs 3 times, but it is "
         "the relative key of record SLOTREC"},
        {"a key item in a group that occurs", "HXABATCH", json::array({slotGroup, slotNo(5, 1)}), 2,
         "tasks[1].define.members[0].record.items[0].occurs: item SLOTNO of record SLOTWS occurs 2 times, but it is "
         "the relative key of record SLOTREC"},
        {"a key item given one occurrence", "HXABATCH", json::array({slotNo(3, 1)}), 0,
         "Application program RELSCAN has been generated."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json definition = e2eDefinitionJson("dynamic_relative_file.json");
        json& control = definition["tasks"][0]["control"];
        control["targSys"] = c.target;
        control["symbolicParameters"][0]["value"] = c.target;
        definition["tasks"][1]["define"]["members"][0]["record"]["items"] = c.items;
        std::filesystem::remove_all(dir / "out");
        checkDefinitionCase(dir, definition, c.status, c.message, c.what);
    }
}
