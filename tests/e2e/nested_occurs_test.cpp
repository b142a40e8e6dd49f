// An item in a table within a table gets one subscript for each of them, outermost first: in the
// set-empty section, with a loop for each dimension of more than ten occurrences, and in the
// statements, where the operand's subscript (or 1) names an occurrence of the innermost table
// and every enclosing table takes its first.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/code_columns.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"

using NestedOccurs = ZqngenTest;

TEST_F(NestedOccurs, SetEmptyGivesOneSubscriptPerTable) {
    const ZqngenResult result = runZqngenOn(dir, e2eDefinitionJson("nested_occurs.json"));
    ASSERT_EQ(result.status, 0) << result.err;
    const Lines lines = partLines(dir / "out/GRIDS.CBL", LineTags::Cut);

    // CELL lies in GROW (2 occurrences, index QYZIDX2) within GRID (3 occurrences, QYZIDX1):
    // each of its six cells is cleared, then its sign repaired.
    Lines cellMoves;
    for (const std::string& line : lines)
        if (line.rfind(verb("MOVE ZERO TO CELL "), 0) == 0) cellMoves.push_back(line);
    Lines expected;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 2; ++j)
            expected.push_back(verb("MOVE ZERO TO CELL OF NEST(" + std::to_string(i) + ", " + std::to_string(j) + ")"));
    EXPECT_EQ(cellMoves, expected);

    // PCODE lies in PLINE (11, QYZIDX4) within PAGES (12, QYZIDX3): the outer loop runs over the
    // index of PAGES, the inner one over the work index.
    EXPECT_TRUE(containsBlock(lines, {clause("VARYING QYZIDX3 FROM 1 BY 1"), clause("UNTIL QYZIDX3 > 12")}));
    EXPECT_TRUE(containsBlock(lines, {at(16, "UNTIL QYZWORK-INDEX > 11"),
                                      at(16, "MOVE LOW-VALUES TO PCODE OF NEST(QYZIDX3, QYZWORK-INDEX)")}));
}

TEST_F(NestedOccurs, StatementsGiveOneSubscriptPerTable) {
    const ZqngenResult result = runZqngenOn(dir, e2eDefinitionJson("nested_occurs.json"));
    ASSERT_EQ(result.status, 0) << result.err;
    const Lines lines = partLines(dir / "out/GRIDS.CBL", LineTags::Cut);

    // PLINE (11 occurrences) lies in PAGES (12): MOVE 'AB' TO PLINE; MOVE 'CD' TO PLINE(3).
    EXPECT_TRUE(containsBlock(lines, {verb("MOVE \"AB\" TO PLINE OF NEST (1, 1)")}));
    EXPECT_TRUE(containsBlock(lines, {verb("MOVE \"CD\" TO PLINE OF NEST (1, 3)")}));
    // PCODE, passed to a program, is its first occurrence.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("REFERENCE PCODE OF NEST(1, 1)") != std::string::npos;
    }));
    // No reference to an item of the nested tables has a single subscript.
    for (const std::string& line : lines)
        for (const std::string item : {"PLINE OF NEST", "PCODE OF NEST", "CELL OF NEST"}) {
            std::size_t at = line.find(item);
            if (at == std::string::npos) continue;
            at = line.find_first_not_of(' ', at + item.size());
            if (at == std::string::npos || line[at] != '(') continue;
            EXPECT_NE(line.substr(at, line.find(')', at) - at).find(", "), std::string::npos) << line;
        }
}
