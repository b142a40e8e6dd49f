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

// The storage written, in a program of its own, passes the GnuCOBOL check.
void expectCompiles(const Lines& storage) {
    ASSERT_TRUE(cobcAvailable()) << "cobc is not installed: scripts/setup.sh installs it";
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

// The Japanese table with the lead bytes of IBM943, in which 漢字 is 8A BF 8E 9A.
const std::string kJapanese =
    R"(, "convTableName": "ZQNCVJPN", "characterSet": {"leadByteRanges": [[129, 159], [224, 252]]})";
const std::string kKanji = "\x8A\xBF\x8E\x9A";
const std::string kSO = "\x0E";
const std::string kSI = "\x0F";

Lines shiftFiller(const char* hex) { return pic(16, "15  FILLER ", std::string("PIC X(1)  VALUE X\"") + hex + "\"."); }
Lines display1Value(unsigned characters, const std::string& body) {
    return pic(16, "15  FILLER ", "PIC G(" + std::to_string(characters) + ") VALUE") +
           Lines{at(12, "G\"" + body + "\""), at(40, "USAGE DISPLAY-1.")};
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
    const std::string fields = variableField("D", 1, 2, 8, R"(, "numericData": true, "text": "  1234  ")",
                                             R"(, "generalEdits": {"dateFormat": "YY/MM/DD"})") +
                               ", " + variableField("QYZMSG", 2, 2, 20, R"(, "text": "SAY \"HI\"")");
    const Lines storage = lines(run, members(printMap("PM", fields)), [](Task_GenMapGroup& task) {
        task.genMspMapGroupControl();
        task.genMspDefaultData();
    }, on("HXABATCH"), {"PAYGRPP1", MspBatchFile});
    expectCompiles(storage);
}

// Under a double-byte table a default text is written as its field holds it on the host: a
// double-byte field's characters in DISPLAY-1 pieces (no shift fillers: the field has none), a
// mixed field's runs between shift fillers, and a text with double-byte characters in a field
// flagged neither as a mixed one (漢字AB in eight bytes, not a PIC X(6) literal of eight).
TEST(DefaultData, DoubleByteCharactersOfADefaultTextStandAsInTheirField) {
    struct Case {
        const char* label;
        std::string flags;
        std::string text;
        unsigned length;
        Lines value;
    };
    const Lines mixed = shiftFiller("0E") + display1Value(2, kSO + kKanji + kSI) + shiftFiller("0F") + textValue("AB");
    const Case cases[] = {
        {"a character field", "", "漢字AB", 8, mixed},
        {"a mixed field", R"(, "mixed": true)", "漢字AB", 8, mixed},
        {"a double-byte field", R"(, "dbcs": true)", "漢字", 4, display1Value(2, kSO + kKanji + kSI)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ApplWriterRun run;
        ApplRunOptions options = on("HXABATCH");
        options.controlFields = kJapanese;
        const std::string field = variableField("A", 1, 2, c.length, c.flags + withText(c.text));
        const Lines storage = lines(run, members(printMap("PM", field)), [](Task_GenMapGroup& task) {
            task.genMspMapGroupControl();
            task.genMspDefaultData();
        }, options, {"PAYGRPP1", MspBatchFile});
        const Lines expected = Lines{at(8, "01  QYZMAP-DEFAULT-PM."), at(12, "05  QYZVALUE-R001-C003."), at(14, "10  A.")} +
                               c.value;
        EXPECT_TRUE(containsBlock(storage, expected)) << printed(storage);
        expectCompiles(storage);
    }
}
