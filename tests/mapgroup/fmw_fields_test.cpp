// The DFLD statements of a device page: hidden fields, constants and variables with their ATTR
// and EATTR operands, the blank fields of print pages, and conditions 18, 19 and 20.
#include <gtest/gtest.h>

#include <string>

#include "tests/mapgroup/fmw_source_run.h"

using namespace fmw_run;
using map_group_run::variableField;

namespace {

const std::string kTerminal = device("6812-2", "TYPE=(6812,2)");

Written terminalSource(const std::string& fields, const std::string& eattr = "NO", unsigned startRow = 1,
                       unsigned startCol = 1, const std::string& control = std::string()) {
    // 10 rows of 70 columns: the map stays on its device from row 5, column 10.
    return source(members(map("TERM", R"("6812-2")", fields + ", " + hiddenRoom(4), startRow, startCol, "", 10, 70)),
                  devices(device("6812-2", "TYPE=(6812,2)", eattr)) + control);
}

}  // namespace

TEST(FmwFields, HiddenFieldsFollowTheTerminalPage) {
    const Written written = terminalSource(variableField("AMOUNT", 2, 1, 10), "NO", 5, 10);
    const std::size_t page = find(written.lines, labelled("TERM", "DPAGE FILL=PT,CURSOR=((6,11,CURSOR))"));
    ASSERT_NE(page, std::string::npos) << map_group_run::printed(written.lines);
    EXPECT_EQ(written.lines[page + 1], labelled("AA008011", "DFLD POS=(8,11),ATTR=(NODISP,PROT,NUM,MOD),LTH=8"));
    EXPECT_EQ(written.lines[page + 2], labelled("AA008021", "DFLD POS=(8,21),ATTR=(NODISP,PROT,NUM,MOD),LTH=1"));
    // The variable's first position (2, 2) on a map placed at row 5, column 10.
    EXPECT_EQ(written.lines[page + 3], labelled("AA006011", "DFLD LTH=10,POS=(6,11)"));
}

TEST(FmwFields, AttributesOfConstantsAndVariables) {
    struct Case {
        const char* what;
        std::string field;
        std::string line;
    };
    const Case cases[] = {
        {"a terminal variable without attributes", variableField("V", 2, 1, 10),
         labelled("AA002002", "DFLD LTH=10,POS=(2,2)")},
        {"a protected bright modified variable", variableField("V", 2, 1, 10, R"(, "protected": true, "intensity": "BRIGHT", "modified": true)"),
         labelled("AA002002", "DFLD LTH=10,POS=(2,2),ATTR=(PROT,HI,MOD)")},
        {"a skip variable", variableField("V", 2, 1, 10, R"(, "skip": true)"),
         labelled("AA002002", "DFLD LTH=10,POS=(2,2),ATTR=(NUM,PROT)")},
        {"a numeric unprotected dark detectable variable",
         variableField("V", 2, 1, 10, R"(, "numericAttribute": true, "intensity": "DARK", "detectable": true)"),
         labelled("AA002002", "DFLD LTH=10,POS=(2,2),ATTR=(NUM,NODISP,DET,NOSTRIP)")},
        {"an unprotected constant loses its leading blanks and moves right", constant(3, 1, 5, "  XY "),
         statement("DFLD 'XY',POS=(3,4),ATTR=(PROT)")},
        {"a protected constant keeps its leading blanks, its apostrophe doubled",
         constant(3, 1, 6, " A'B  ", R"(, "protected": true)"), statement("DFLD ' A''B',POS=(3,2),ATTR=(ALPHA,PROT)")},
    };
    for (const Case& c : cases) {
        const Written written = terminalSource(c.field);
        EXPECT_TRUE(has(written.lines, c.line)) << c.what << map_group_run::printed(written.lines);
    }
}

TEST(FmwFields, ExtendedAttributesByModeHighlightOutlineAndColour) {
    struct Case {
        const char* what;
        const char* eattr;
        std::string more;
        std::string operands;
    };
    const Case cases[] = {
        {"mode NCD leaves the default colour out", "NCD", "", ",EATTR=(HD)"},
        {"mode YES writes the default colour", "YES", "", ",EATTR=(HD,CD)"},
        {"outline left and over have no keyword", "YES", R"(, "outlineLeft": true, "outlineOver": true)",
         ",EATTR=(HD,CD)"},
        {"a box", "YES", R"(, "outlineLeft": true, "outlineOver": true, "outlineRight": true, "outlineUnder": true)",
         ",EATTR=(HD,BOX,CD)"},
        {"underscore and red", "YES", R"(, "highlight": "UNDERSCORE", "colour": "RED")", ",EATTR=(HUL,RED)"},
        {"reverse, under and turquoise", "YES", R"(, "highlight": "REVERSE", "outlineUnder": true, "colour": "TURQUOISE")",
         ",EATTR=(HREV,UNDER,TURQ)"},
        {"mode NO without a double-byte device writes none", "NO", R"(, "highlight": "BLINK")", ""},
    };
    for (const Case& c : cases) {
        const Written written = terminalSource(variableField("V", 2, 1, 10, c.more), c.eattr);
        EXPECT_TRUE(has(written.lines, labelled("AA002002", "DFLD LTH=10,POS=(2,2)" + c.operands)))
            << c.what << map_group_run::printed(written.lines);
    }
}

TEST(FmwFields, ConditionNineteenOncePerDeviceKindAndMap) {
    const std::string blinking = R"(, "highlight": "BLINK")";
    // A variable's extended attributes count when the Control record's setting is NO.
    const std::string off = R"(, "FmwEattr": "NO")";
    const Written twice = terminalSource(
        variableField("V1", 2, 1, 10, blinking) + ", " + variableField("V2", 3, 1, 10, blinking), "NO", 1, 1, off);
    EXPECT_EQ(reported(twice.messages, 19, {}), 1u) << twice.messages;
    EXPECT_EQ(reported(twice.messages, 19, {"6812-2", "TERM", "PAYGRP"}), 1u) << twice.messages;
    const Written plain = terminalSource(variableField("V1", 2, 1, 10), "NO", 1, 1, off);
    EXPECT_EQ(reported(plain.messages, 19, {}), 0u) << plain.messages;
    // A constant's count when the map's mode is NO, whatever the Control record says.
    const Written constant19 = terminalSource(constant(3, 1, 5, "TITLE", R"(, "colour": "RED")"));
    EXPECT_EQ(reported(constant19.messages, 19, {"6812-2", "TERM", "PAYGRP"}), 1u) << constant19.messages;
}

TEST(FmwFields, ConditionTwentyWhenTheEntrysDevicesDisagree) {
    // Two device kinds share one options string: their settings differ, the Control record's
    // setting decides, and the device that differs from it is named.
    const std::string maps = map("TERM", R"("6812-2", "6821-2")", variableField("V", 2, 1, 10) + ", " + hiddenRoom());
    const Written written = source(members(maps), devices(device("6812-2", "TYPE=(6812,2)", "YES") + ", " +
                                                          device("6821-2", "TYPE=(6812,2)", "NO")) +
                                                      R"(, "FmwEattr": "NCD")");
    EXPECT_EQ(reported(written.messages, 20, {"YES", "NCD", "6812-2", "TERM", "PAYGRP"}), 1u) << written.messages;
    EXPECT_EQ(reported(written.messages, 20, {"NO", "NCD", "6821-2", "TERM", "PAYGRP"}), 1u) << written.messages;
    EXPECT_TRUE(has(written.lines, labelled("AA002002", "DFLD LTH=10,POS=(2,2),EATTR=(HD)")))
        << map_group_run::printed(written.lines);
}

TEST(FmwFields, PrintPageWithoutTextGetsItsCornerAndDepth) {
    const std::string print = map("PRT", R"("PRINTER")", variableField("LINE", 2, 1, 10), 1, 5);
    const Written written = source(members(print), devices(device("PRINTER", "TYPE=(6811,1)")));
    const std::size_t page = find(written.lines, labelled("PRT", "DPAGE FILL=C' '"));
    ASSERT_NE(page, std::string::npos) << map_group_run::printed(written.lines);
    EXPECT_EQ(written.lines[page + 1], statement("DFLD ' ',POS=(1,5),ATTR=(NO)"));
    EXPECT_EQ(written.lines[page + 2], labelled("AA002006", "DFLD LTH=10,POS=(2,6),ATTR=(NO)"));
    EXPECT_EQ(written.lines[page + 3], statement("DFLD ' ',POS=(24,5),ATTR=(NO)"));
}

TEST(FmwFields, PrintPageWhoseTextReachesItsLastRowNeedsNoDepth) {
    const std::string fields = constant(1, 1, 5, "TITLE") + ", " + constant(24, 1, 4, "END.");
    const Written reaching = source(members(map("PRT", R"("PRINTER")", fields)), devices(device("PRINTER", "TYPE=(6811,1)")));
    EXPECT_TRUE(has(reaching.lines, statement("DFLD 'TITLE',POS=(1,2),ATTR=(NO)"))) << map_group_run::printed(reaching.lines);
    EXPECT_FALSE(has(reaching.lines, statement("DFLD ' ',POS=(24,1),ATTR=(NO)"))) << map_group_run::printed(reaching.lines);
    const Written short_ = source(members(map("PRT", R"("PRINTER")", constant(1, 1, 5, "TITLE"))),
                                  devices(device("PRINTER", "TYPE=(6811,1)")));
    EXPECT_TRUE(has(short_.lines, statement("DFLD ' ',POS=(24,1),ATTR=(NO)"))) << map_group_run::printed(short_.lines);
}

// A page without text whose variable reaches its last row needs no depth either: the blank would
// stand on the variable's data (here from the last row's first column, its attribute at the end
// of the row before).
TEST(FmwFields, PrintPageWithoutTextWhoseVariableReachesItsLastRowNeedsNoDepth) {
    const std::string print = map("PRT", R"("PRINTER")", variableField("LINE", 23, 80, 10), 1, 5);
    const Written written = source(members(print), devices(device("PRINTER", "TYPE=(6811,1)")));
    EXPECT_TRUE(has(written.lines, labelled("AA024005", "DFLD LTH=10,POS=(24,5),ATTR=(NO)")))
        << map_group_run::printed(written.lines);
    EXPECT_FALSE(has(written.lines, statement("DFLD ' ',POS=(24,5),ATTR=(NO)"))) << map_group_run::printed(written.lines);
}

// Nor the corner blank where a variable's data begin the page (its attribute in the map's last
// position): the variable's field stands there.
TEST(FmwFields, PrintPageWithoutTextWhoseVariableBeginsItGetsNoCornerBlank) {
    const std::string print = map("PRT", R"("PRINTER")", variableField("LINE", 24, 80, 10), 1, 5);
    const Written written = source(members(print), devices(device("PRINTER", "TYPE=(6811,1)")));
    EXPECT_TRUE(has(written.lines, labelled("AA001005", "DFLD LTH=10,POS=(1,5),ATTR=(NO)")))
        << map_group_run::printed(written.lines);
    EXPECT_FALSE(has(written.lines, statement("DFLD ' ',POS=(1,5),ATTR=(NO)"))) << map_group_run::printed(written.lines);
    EXPECT_TRUE(has(written.lines, statement("DFLD ' ',POS=(24,5),ATTR=(NO)"))) << map_group_run::printed(written.lines);
}

namespace {
// The literals of the DFLD statements that begin with `open`, as the part holds them (host code
// page, between the apostrophes).
std::vector<std::string> literalsAfter(const std::string& raw, const std::string& open) {
    std::vector<std::string> literals;
    for (std::size_t at = raw.find(open); at != std::string::npos; at = raw.find(open, at + 1)) {
        const std::size_t start = at + open.size();
        literals.push_back(raw.substr(start, raw.find('\x7D', start) - start));
    }
    return literals;
}
std::vector<std::string> doubleByteLiterals(const std::string& raw) {
    return literalsAfter(raw, "\xC4\xC6\xD3\xC4\x40\xC7\x7D");  // DFLD G'
}
std::vector<std::string> plainLiterals(const std::string& raw) {
    return literalsAfter(raw, "\xC4\xC6\xD3\xC4\x40\x7D");  // DFLD '
}
std::string hostText(const std::string& utf8, const char* hostCodePage) {
    std::string bytes;
    EXPECT_TRUE(platform::convertCodePage("UTF-8", hostCodePage, utf8.data(), utf8.size(), bytes)) << utf8;
    return bytes;
}
std::string ibm933(const std::string& utf8) { return hostText(utf8, "IBM933"); }
}  // namespace

// A printer prints the shift-out and shift-in of a double-byte literal in positions of their own:
// with them the text and its padding of double-byte blanks fill the field (10 positions for
// 한글상수 in a field of 10, one left blank in a field of 11), and the constants after them stand
// at their own positions.
TEST(FmwFields, APrintPagesDoubleByteConstantFillsItsFieldWithItsShiftCodes) {
    const std::string dbcs = R"(, "dbcs": true)";
    const std::string fields = constant(1, 1, 10, "한글상수", dbcs) + ", " + constant(1, 12, 3, "ABC") + ", " +
                               constant(2, 1, 11, "한글", dbcs) + ", " + constant(2, 13, 3, "DEF");
    const Written written = source(members(map("PRT", R"("PRINTER")", fields, 1, 1, "", 2, 40)),
                                   devices(device("PRINTER", "TYPE=(6811,1)")) + R"(, "convTableName": "ZQNCVKOR")");
    EXPECT_EQ(doubleByteLiterals(written.raw), (std::vector<std::string>{ibm933("한글상수"), ibm933("한글　　")}))
        << written.messages;
    EXPECT_TRUE(has(written.lines, statement("DFLD 'ABC',POS=(1,13),ATTR=(NO)"))) << map_group_run::printed(written.lines);
    EXPECT_TRUE(has(written.lines, statement("DFLD 'DEF',POS=(2,14),ATTR=(NO)"))) << map_group_run::printed(written.lines);
}

// A mixed label whose single-byte part fills its row and whose double-byte run begins the next
// row keeps the run whole in its second piece, its shift codes around it; the window stands at
// column 20 of its device.
TEST(FmwFields, AMixedLabelsRunOnTheNextRowStaysWhole) {
    struct Case {
        const char* table;
        const char* hostCodePage;
        const char* run;
    };
    const Case cases[] = {{"ZQNCVKOR", "IBM933", "고객"}, {"ZQNCVJPN", "IBM939", "顧客名"}};
    for (const Case& c : cases) {
        const std::string label = constant(5, 35, 5 + static_cast<unsigned>(hostText(c.run, c.hostCodePage).size()),
                                           std::string("ABCDE") + c.run, R"(, "mixed": true)");
        const Written written =
            source(members(map("WIN", R"("6812-2")", label + ", " + hiddenRoom(8), 1, 20, "", 8, 40)),
                   devices(kTerminal) + R"(, "convTableName": ")" + c.table + "\"");
        EXPECT_TRUE(has(written.lines, statement("DFLD 'ABCDE',POS=(5,55),ATTR=(PROT)")))
            << c.table << map_group_run::printed(written.lines);
        const std::string run = hostText(c.run, c.hostCodePage);  // the host's shift codes around the characters
        ASSERT_EQ(run.front(), '\x0E') << c.table;
        EXPECT_EQ(plainLiterals(written.raw), (std::vector<std::string>{"\xC1\xC2\xC3\xC4\xC5", run})) << c.table;
        EXPECT_NE(written.raw.find(run + "\x7D\x6B\xD7\xD6\xE2\x7E\x4D\xF6\x6B\xF2\xF0\x5D"), std::string::npos)
            << c.table << ": the run at POS=(6,20)";
    }
}

// With an outline on the page, a print constant keeps its trailing blanks; with the shift codes
// the host gives its double-byte run, its literal still takes its field's length, so the next
// constant stands clear of it.
TEST(FmwFields, APlainPrintConstantsLiteralTakesItsFieldsLengthUnderAnOutline) {
    const std::string box = R"(, "outlineLeft": true, "outlineOver": true, "outlineRight": true, "outlineUnder": true)";
    const std::string fields = constant(1, 4, 10, "고객AB") + ", " + constant(1, 15, 3, "XYZ") + ", " +
                               constant(3, 1, 3, "OUT", box);
    const Written written = source(members(map("PRT", R"("PRINTER")", fields, 1, 1, "", 4, 40)),
                                   devices(device("PRINTER", "TYPE=(6811,1)")) + R"(, "convTableName": "ZQNCVKOR")");
    const std::vector<std::string> literals = plainLiterals(written.raw);
    ASSERT_FALSE(literals.empty()) << map_group_run::printed(written.lines);
    EXPECT_EQ(literals.front(), hostText("고객", "IBM933") + "\xC1\xC2\x40\x40");
    EXPECT_EQ(literals.front().size(), 10u);
    EXPECT_NE(written.raw.find("\x7D\x6B\xD7\xD6\xE2\x7E\x4D\xF1\x6B\xF5\x5D"), std::string::npos) << "POS=(1,5)";
    EXPECT_TRUE(has(written.lines, statement("DFLD 'XYZ',POS=(1,16),ATTR=(NO)"))) << map_group_run::printed(written.lines);
}

// A double-byte literal holds double-byte characters only: the byte an odd length leaves stands
// outside it.
TEST(FmwFields, AnOddLengthDoubleByteTerminalConstantsLiteralHoldsItsCharactersOnly) {
    const Written written = terminalSource(constant(2, 1, 5, "고객", R"(, "dbcs": true)"), "NO", 1, 1,
                                           R"(, "convTableName": "ZQNCVKOR")");
    EXPECT_EQ(doubleByteLiterals(written.raw), (std::vector<std::string>{ibm933("고객")})) << written.messages;
}
