// The relative key of a dynamically allocated KIDX file: under the VND compiler its SELECT, its
// START and its key moves name the external item QYZFILEX-<file>-REL-KEY-EXT; under MF, or
// without a COBOL option, they all name the XCB's QYZFILEX-<file>-REL-KEY.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/code_columns.h"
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
