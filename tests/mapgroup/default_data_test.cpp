// The default contents of print maps' variables: a record per print map with a default text on
// some variable field, a group per such field named by its row and column, the text kept with
// its blanks; none for blank texts, constants or terminal maps; and that the records compile
// after the profile record and its copybooks.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/mapgroup/map_group_writer_run.h"
#include "tests/support/code_columns.h"
#include "tests/support/cobol_check.h"
#include "tests/support/temp_dir.h"

using namespace map_group_run;

namespace {
std::string withText(const std::string& text) { return R"(, "text": ")" + text + "\""; }

Lines textValue(const std::string& text) {
    return pic(16, "15  FILLER ", "PIC X(" + std::to_string(text.size()) + ") VALUE") +
           Lines{at(13, "\"" + text + "\".")};
}
}  // namespace

TEST(DefaultData, EachVariableFieldWithATextGetsAGroupNamedByItsRowAndColumn) {
    ApplWriterRun run;
    const std::string pm = printMap("PM", R"({"row": 1, "column": 1, "length": 5, "text": "TITLE"}, )" +
                                              variableField("A", 2, 5, 8, withText("  HELLO ")) + ", " +
                                              variableField("B", 3, 5, 4, withText("    ")) + ", " +
                                              variableField("C", 5, 12, 1, withText("X")));
    const std::string blank = printMap("PB", variableField("D", 1, 2, 4, withText("    ")));
    const std::string terminal = terminalMap("TM", variableField("E", 1, 2, 4, withText("ABCD")));
    const Lines written = lines(run, members(pm + ", " + blank + ", " + terminal),
                              [](Task_GenMapGroup& task) { task.genMspDefaultData(); }, on("HXABATCH"));
    // A field's column is that of its data, right of its attribute byte; the text's trailing
    // blank is a filler of the text part.
    const Lines expected = Lines{at(8, "01  QYZMAP-DEFAULT-PM."), at(12, "05  QYZVALUE-R002-C006."), at(14, "10  A.")} +
                           textValue("  HELLO") + pic(16, "15  FILLER ", "PIC X(1) VALUE SPACES.") +
                           Lines{at(12, "05  QYZVALUE-R005-C013."), at(14, "10  C.")} + textValue("X");
    EXPECT_EQ(written, expected) << printed(written);
}

TEST(DefaultData, TheDefaultDataCompileAfterTheProfileAndItsCopybooks) {
    ApplWriterRun run;
    ASSERT_TRUE(cobcAvailable()) << "cobc is not installed: scripts/setup.sh installs it";
    const std::string fields = variableField("D", 1, 2, 8, R"(, "numericData": true, "text": "  1234  ")",
                                             R"(, "generalEdits": {"dateFormat": "YY/MM/DD"})") +
                               ", " + variableField("QYZMSG", 2, 2, 20, R"(, "text": "SAY \"HI\"")");
    const Lines storage = lines(run, members(printMap("PM", fields)), [](Task_GenMapGroup& task) {
        task.genMspMapGroupControl();
        task.genMspDefaultData();
    }, on("HXABATCH"), {"PAYGRPP1", MspBatchFile});
    const Lines program = Lines{at(8, "IDENTIFICATION DIVISION."), at(8, "PROGRAM-ID. PAYGRPP1."),
                                at(8, "DATA DIVISION."), at(8, "WORKING-STORAGE SECTION.")} +
                          storage + Lines{at(8, "PROCEDURE DIVISION."), at(12, "GOBACK.")};
    const TempDir out;
    const std::string path = out / "PAYGRPP1.CBL";
    std::ofstream file(path);
    for (const std::string& line : program) file << line << "\n";
    file.close();
    EXPECT_EQ(cobolDiagnosticsText(path), "") << printed(storage);
}
