// A Control request that leaves the generator version, the target language and the arithmetic
// out, and a file without a system name: where the program would get an empty literal or one
// longer than its field it gets SPACES, and a run without a generator version takes zqngen's.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/code_columns.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"

namespace {
class UnsetOptions : public ZqngenTest {
protected:
    // The program of the definition, with the Control record's fields changed as given.
    Lines program(const nlohmann::json& controlFields = nlohmann::json::object()) {
        nlohmann::json definition = e2eDefinitionJson("unset_options.json");
        definition["tasks"][0]["control"].update(controlFields);
        const ZqngenResult result = runZqngenOn(dir, definition);
        EXPECT_EQ(result.status, 0) << result.err;
        return partLines(dir / "out/UNSET.CBL", LineTags::Cut);
    }
};

// A profile field and its VALUE clause on the line below.
Lines profileField(const std::string& name, const std::string& picture, const std::string& value) {
    return pic(12, "05  " + name, picture) + Lines{at(40, value)};
}

// No COBOL literal is empty.
void expectNoEmptyLiteral(const Lines& lines) {
    for (const std::string& line : lines) {
        if (line.size() >= 7 && line[6] == '*') continue;
        EXPECT_EQ(line.find("\"\""), std::string::npos) << line;
    }
}
}  // namespace

TEST_F(UnsetOptions, WithoutAGeneratorVersionTheProgramCarriesZqngensOwn) {
    const ZqngenResult version = runZqngen(dir, "--version");
    ASSERT_EQ(version.status, 0);
    ASSERT_EQ(version.out.rfind("zqngen ", 0), 0u) << version.out;
    const std::string own = version.out.substr(7, version.out.size() - 8);

    const Lines lines = program();
    EXPECT_TRUE(containsBlock(lines, profileField("QYZAPP-GEN-VERSION", "PIC X(16)", "VALUE \"" + own + "\".")));
    EXPECT_TRUE(containsBlock(program({{"genVersion", "V4R2"}}),
                              profileField("QYZAPP-GEN-VERSION", "PIC X(16)", "VALUE \"V4R2\".")));
}

TEST_F(UnsetOptions, AnEmptyGeneratorVersionIsWrittenAsSpaces) {
    const Lines lines = program({{"genVersion", ""}});
    EXPECT_TRUE(containsBlock(lines, profileField("QYZAPP-GEN-VERSION", "PIC X(16)", "VALUE SPACES.")));
    expectNoEmptyLiteral(lines);
}

TEST_F(UnsetOptions, AnUnsetLanguageOrArithmeticIsWrittenAsSpaces) {
    struct Case {
        nlohmann::json fields;
        const char* nls;
        const char* math;
    };
    const Case cases[] = {
        {nlohmann::json::object(), "VALUE SPACES.", "VALUE SPACES."},
        {{{"targetNLS", "DEU"}, {"math", "GEX"}}, "VALUE \"DEU\".", "VALUE \"GEX\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields.dump());
        const Lines lines = program(c.fields);
        EXPECT_TRUE(containsBlock(lines, profileField("QYZAPP-NLS-CODE", "PIC X(3)", c.nls)));
        EXPECT_TRUE(containsBlock(lines, profileField("QYZAPP-MATH", "PIC X(5)", c.math)));
    }
}

// The destination fields of the file's control block start as its system name, and so do the
// start-up moves into them.
TEST_F(UnsetOptions, AFileWithoutSystemNameGetsSpacesForItsDestination) {
    struct Case {
        nlohmann::json file;
        std::string value;
    };
    const Case cases[] = {
        {{{"name", "PAYFILE"}, {"fileType", "BSEQ"}}, "SPACES"},
        {{{"name", "PAYFILE"}, {"fileType", "BSEQ"}, {"systemName", "PAY.DATA"}}, "\"PAY.DATA\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const Lines lines = program({{"files", {c.file}}});
        const Lines destination = pic(16, "10  QYZFILE-PAYFILE-QYZDEST-FLD  ", "PIC X(65)") +
                                  Lines{at(40, "VALUE"), at(36, c.value + ".")} +
                                  pic(18, "88  QYZFILE-PAYFILE-GENDEST ", "VALUE") + Lines{at(36, c.value + ".")};
        EXPECT_TRUE(containsBlock(lines, destination));
        EXPECT_TRUE(containsBlock(lines, pic(14, "05  QYZFILE-PAYFILE-QYZDEST  ", "PIC X(65)") +
                                             Lines{at(40, "VALUE"), at(36, c.value + ".")}));
        EXPECT_TRUE(containsBlock(lines, {verb("MOVE " + c.value + " TO"), at(17, "QYZFILE-PAYFILE-QYZDEST"),
                                          verb("MOVE " + c.value + " TO"), at(17, "QYZFILE-PAYFILE-QYZDEST-FLD")}));
        expectNoEmptyLiteral(lines);
    }
}

// The decimal point left out is the period (a program whose decimal symbol is a blank would read
// no number right); the thousands mark left out is byte 0, which no literal may hold.
TEST_F(UnsetOptions, AnUnsetDecimalPointIsThePeriodAndAnUnsetThousandsMarkIsWrittenAsSpaces) {
    nlohmann::json definition = e2eDefinitionJson("unset_options.json");
    definition["tasks"][0]["control"].erase("decimalPoint");
    definition["tasks"][0]["control"].erase("thousandMark");
    const ZqngenResult result = runZqngenOn(dir, definition);
    ASSERT_EQ(result.status, 0) << result.err;
    const Lines lines = partLines(dir / "out/UNSET.CBL", LineTags::Cut);
    EXPECT_TRUE(containsBlock(lines, profileField("QYZAPP-DECIMAL-SYMBOL", "PIC X(1)", "VALUE \".\".")));
    EXPECT_TRUE(containsBlock(lines, profileField("QYZAPP-NUM-SEP-SYMBOL", "PIC X(1)", "VALUE SPACES.")));
    for (const std::string& line : lines) EXPECT_EQ(line.find('\0'), std::string::npos) << line;
    EXPECT_EQ(cobolDiagnosticsText(dir / "out/UNSET.CBL"), "");
}
