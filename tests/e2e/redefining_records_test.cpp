// A record that redefines a longer one is padded to its length by a filler, which stands beside
// the record's items at their level: in a working-storage group and in a file record's I/O area.
#include <string>

#include <gtest/gtest.h>

#include "tests/support/code_columns.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"

using RedefiningRecords = ZqngenTest;

TEST_F(RedefiningRecords, ThePadFillerTakesTheLevelOfTheRecordsItems) {
    const ZqngenResult result = runZqngenOn(dir, e2eDefinitionJson("redefining_records.json"));
    ASSERT_EQ(result.status, 0) << result.err;
    const Lines lines = partLines(dir / "out/REDEFS.CBL", LineTags::Cut);

    // SHORTTOT (4 bytes) redefines the working-storage record TOTALS (10 + 7 bytes).
    const Lines workingStorage = {at(12, "02  SHORTTOT REDEFINES TOTALS."), at(14, "05  FIRST4"), at(40, "PIC X(4)"),
                                  at(40, "USAGE DISPLAY."), at(14, "05  FILLER" + gap(18) + "PIC X(13)."),
                                  at(12, "02  FILLER" + gap(18) + "PIC X(4)"), at(40, "VALUE \"*END\".")};
    EXPECT_TRUE(containsBlock(lines, workingStorage));
    // PAYHEAD (5 bytes) redefines the file record PAYREC (20 bytes) in its I/O area.
    const Lines ioArea = {at(12, "02  PAYHEAD"), at(16, "REDEFINES PAYREC."), at(14, "05  HEADCODE"), at(40, "PIC X(5)"),
                          at(40, "USAGE DISPLAY."), at(14, "05  FILLER" + gap(16) + "PIC X(15)."),
                          at(12, "02  FILLER" + gap(18) + "PIC X(4) VALUE \"*END\".")};
    EXPECT_TRUE(containsBlock(lines, ioArea));
}
