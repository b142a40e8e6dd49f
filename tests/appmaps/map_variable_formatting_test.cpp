// The output formatting block of a map variable: the output-selected test with the internal
// map's subscript, the value test, the move the field's kind and edits choose, the fill of a
// zero or blank value, the default text, and one block for each occurrence.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/environment.h"
#include "services/module.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "tests/appmaps/formatted_variable.h"

using namespace formatted_variable;

namespace {
// The tests below share this operand because they pass "OF V" and "OF OUT" as its qualifiers. The
// message field test passes "OF M" and therefore spells out its own.
const std::string kTarget = receiving("QYZDATA");

// The output-selected test of V; `subscript` follows the internal map.
Lines selectedTest(const std::string& subscript = "") {
    // A subscript is glued to the internal map's name on the second line, so the test takes two
    // lines with or without one. Other tests rely on that: index 2 of a block is the first line
    // after this test.
    return {L(11, "IF QYZHAST-OUTPUT-SELECTED OF V"), L(13, "OF QYZIMAP-PM" + subscript)};
}
// The default piece of a field without a default text, and the block's end.
Lines blankDefault(const std::string& target = kTarget) {
    // The ELSE belongs to the output-selected test, so this piece runs when V is not selected for
    // output. It is three lines long, which is why a test can compare it with the last three lines
    // of a block.
    return {L(11, "ELSE"), L(13, "MOVE ALL SPACES TO " + target), L(11, "END-IF")};
}
// The scan for the last character of V's 10-byte value that is not a blank.
Lines scan() {
    // The count runs down from the field length and stops at 1 even when that byte is blank, so it
    // can serve as a length in V OF S(1:QYZMOVE-COUNT), where 0 would be invalid. For "ABC"
    // followed by seven blanks it goes from 10 to 3.
    return {L(11, "PERFORM WITH TEST BEFORE VARYING QYZMOVE-COUNT"), L(13, "FROM 10 BY -1"),
            L(15, "UNTIL QYZINP-BYTE OF V OF S(QYZMOVE-COUNT) NOT = SPACE"), L(15, "OR QYZMOVE-COUNT = 1"),
            L(15, "CONTINUE"), L(11, "END-PERFORM")};
}
// The plain move of V's value, as the text editing writes it without a fill character.
const Lines kPlainMove = {L(11, "MOVE V OF S"), L(13, "TO " + kTarget)};

// The fill piece inside the value test: from its ELSE to its END-IF.
Lines fillPiece(const Lines& lines) {
    // Matching the whole line, indent included, picks out the ELSE of the value test. The ELSE of
    // the output-selected test stands at 11 and that of a nested asterisk test at 15, so neither
    // matches.
    const auto begin = std::find(lines.begin(), lines.end(), L(13, "ELSE"));
    // The search starts at the ELSE, and the END-IF of a nested asterisk test stands at 15, so it
    // is passed over and the piece keeps its inner IF whole.
    const auto end = std::find(begin, lines.end(), L(13, "END-IF"));
    // A block without a value test has no such ELSE, both searches reach the end, and the result
    // is empty. Callers use an empty result to mean that no fill piece was written.
    return end == lines.end() ? Lines{} : Lines(begin, end + 1);
}

using MapVariableFormatting = FormattedVariable;
}  // namespace

// The order of the moves matters: the output is first filled with asterisks, then only the part of
// the value up to its last nonblank character is laid over it. A value "ABC" in the 10-byte field
// gives "ABC*******", and a blank value takes the ELSE and gives ten asterisks. If V is not
// selected, the text comes from the default record instead.
TEST_F(MapVariableFormatting, ACharacterVariableWithAFillCharacterAndADefaultTextReadsAsTheDocumentsShowIt) {
    // The field's data start on row 5, column 12: its text is read from QYZVALUE-R005-C012.
    const Variable v{.generalEdits = R"("fillChar": "*")", .text = "NONE"};
    // The inner lines are written at their unindented position and moved by shifted(), since they
    // stand inside the value test. The ELSE and END-IF given at 11 thus end up at 13, where
    // fillPiece() looks for them.
    const Lines wanted =
        selectedTest() + Lines{L(13, "IF V OF S NOT = SPACE")} +
        shifted(Lines{L(11, "MOVE ALL \"*\""), L(13, "TO " + kTarget)} + scan() +
                Lines{L(11, "MOVE V OF S(1:QYZMOVE-COUNT)"), L(13, "TO " + kTarget + "(1:QYZMOVE-COUNT)"),
                      L(11, "ELSE"), L(13, "MOVE ALL \"*\""), L(15, "TO " + kTarget), L(11, "END-IF")}) +
        Lines{L(11, "ELSE"), L(13, "MOVE V OF"), L(15, "QYZVALUE-R005-C012 OF QYZMAP-DEFAULT-PM"),
              L(15, "TO " + kTarget), L(11, "END-IF")};
    EXPECT_EQ(block(v), wanted);
}

TEST_F(MapVariableFormatting, EachOccurrenceHasItsBlockAndTheInternalMapIsSubscriptedOnlyForAVariableShownSeveralTimes) {
    struct Case {
        std::vector<unsigned> occurrences;
        // Mode 1 subscripts with the index QYZMAP-INDEX, the same in each block; mode 2 uses the
        // occurrence's own number. With a single occurrence both modes leave the subscript out.
        unsigned char indexMode;
        // The expected text is built from this list, one block per entry, so its size must equal
        // the number of occurrences.
        std::vector<std::string> subscripts;  // of each block, in the order written
    };
    const Case cases[] = {
        {{1}, 1, {""}},
        {{1}, 2, {""}},
        {{1, 2}, 1, {"(QYZMAP-INDEX)", "(QYZMAP-INDEX)"}},
        // Listed out of order on the map, the blocks follow the occurrence numbers.
        {{3, 1, 2}, 2, {"(1)", "(2)", "(3)"}},
    };
    for (const Case& c : cases) {
        // Without edits a variable is left-justified and has no fill character: the text
        // editing moves it plainly, with no value test.
        const Lines lines = written({{.occurrences = c.occurrences}}, [&] {
            // The arguments can be traced in the expected lines: "PM" ends QYZIMAP-PM and
            // QYZMAP-DEFAULT-PM, "S" qualifies the sending V, and "QYZDATA" with "OF V" and "OF
            // OUT" names the receiving field.
            variableNamed("V").genFormatLogic("PM", c.indexMode, "S", "QYZDATA", "OF V", "OF OUT");
        });
        Lines wanted;
        // Each block takes seven lines: two for the test, two for the move and three for the
        // default. The occurrences {3, 1, 2} must therefore give exactly 21 lines, with nothing
        // between the blocks. Only the internal map is subscripted; the receiving field is the
        // same in each block.
        for (const std::string& subscript : c.subscripts) wanted = wanted + selectedTest(subscript) + kPlainMove + blankDefault();
        // Without the cast to int the stream would print the unsigned char as a control character.
        EXPECT_EQ(lines, wanted) << c.occurrences.size() << " occurrences, indexMode " << int(c.indexMode);
    }
}

// A blank value moved to a field filled with blanks already looks right, so a blank fill alone
// needs no test. A test appears once the fill can differ from that, or when leading blanks are
// dropped. Numeric fields compare with ZERO, the others with SPACE. A numeric field that shows its
// zeros has no test, even with a fill character and both options set.
TEST_F(MapVariableFormatting, TheValueIsTestedFirstWhenAZeroOrBlankValueGetsAFill) {
    struct Case {
        const char* situation;
        Variable variable;
        Options options;
        std::string valueTest;  // empty: none
    };
    // The expected condition is compared character by character, so the two blanks between OF and
    // V in the double-byte row for DKWTXMR are significant.
    const Case cases[] = {
        {"character field without a fill character", {}, {}, ""},
        {"character field, null fill", {}, {.useNullFill = true}, "IF V OF S NOT = SPACE"},
        {"no fill character on DKWTXMR is a blank", {}, {.target = "DKWTXMR", .useNullFill = true}, ""},
        {"blank fill", {.generalEdits = R"("fillChar": " ")"}, {}, ""},
        {"blank fill, asterisk fill asked", {.generalEdits = R"("fillChar": " ")"}, {.useSetFull = true},
         "IF V OF S NOT = SPACE"},
        {"blank fill, leading blanks dropped", {.generalEdits = R"("fillChar": " ")"}, {.leftJustify = true},
         "IF V OF S NOT = SPACE"},
        {"the digit zero", {.generalEdits = R"("fillChar": "0")"}, {}, "IF V OF S NOT = SPACE"},
        {"numeric field", {.length = 8, .field = R"(, "numericData": true)"}, {}, "IF V OF S NOT = ZERO"},
        {"numeric field showing zeros",
         {.length = 8, .field = R"(, "numericData": true)", .generalEdits = R"("fillChar": "*")",
          .numericEdits = R"("zeroEdit": true)"},
         {.useSetFull = true, .leftJustify = true},
         ""},
        {"double-byte field on DKWTXMR", {.field = R"(, "dbcs": true)", .generalEdits = R"("fillChar": "*")"},
         {.target = "DKWTXMR"}, "IF QYZINP-DATA OF  V OF S NOT = SPACE"},
        {"double-byte field elsewhere", {.field = R"(, "dbcs": true)", .generalEdits = R"("fillChar": "*")"}, {},
         "IF V OF S NOT = SPACE"},
        {"mixed field", {.field = R"(, "mixed": true)", .generalEdits = R"("fillChar": "*")"}, {},
         "IF V OF S NOT = SPACE"},
    };
    for (const Case& c : cases) {
        const Lines lines = block(c.variable, c.options);
        // Indexes 2 and 3 are read below. A block that is too short ends the whole test here, so
        // the remaining cases are not run.
        ASSERT_GT(lines.size(), 3u) << c.situation;
        if (c.valueTest.empty()) {
            EXPECT_EQ(lines[2].find("IF "), std::string::npos) << c.situation << ": " << lines[2];
            EXPECT_EQ(fillPiece(lines), Lines{}) << c.situation;
        } else {
            EXPECT_EQ(lines[2], L(13, c.valueTest)) << c.situation;
            // The lines inside the test stand two columns further right, the fill piece last.
            EXPECT_EQ(lines[3].find_first_not_of(' '), 13u) << c.situation << ": " << lines[3];
            EXPECT_NE(fillPiece(lines), Lines{}) << c.situation;
        }
    }
}

// A zero counts as data to show here, so there is neither a value test nor a fill piece. The
// statements therefore keep the indent of the IF, 11, because only a value test moves them to the
// right. The blanks go to the character view QYZDATA, the value to QYZDATA-R.
TEST_F(MapVariableFormatting, ANumericFieldShowingZerosHasTheSelectedTestTheEditedMoveAndTheDefaultOnly) {
    const Variable v{.length = 12,
                     .field = R"(, "numericData": true)",
                     .generalEdits = R"("justification": 0)",
                     .numericEdits = R"("zeroEdit": true)"};
    // The numeric-edited output QYZDATA-R has the character view QYZDATA.
    const Lines wanted = selectedTest() +
                         Lines{L(11, "MOVE SPACES TO " + kTarget), L(11, "MOVE V OF S"),
                               L(13, "TO " + receiving("QYZDATA-R"))} +
                         blankDefault();
    EXPECT_EQ(block(v, {}, "QYZDATA-R"), wanted);
}

TEST_F(MapVariableFormatting, TheFillPieceAndTheDefaultMoveIntoTheCharacterViewOfTheOutputField) {
    struct Case {
        std::string target;
        std::string charTarget;
    };
    // The character view is found by dropping the "-R" from the name and keeping a subscript:
    // QYZDATA-R(QYZMAP-INDEX) becomes QYZDATA(QYZMAP-INDEX). A name with another ending, such as
    // QYZDATA-DBCS, stays as it is.
    const Case cases[] = {
        {"QYZDATA-R", "QYZDATA"},
        {"QYZDATA-R(QYZMAP-INDEX)", "QYZDATA(QYZMAP-INDEX)"},
        {"QYZDATA", "QYZDATA"},
        {"QYZDATA-DBCS", "QYZDATA-DBCS"},
    };
    for (const Case& c : cases) {
        // With an asterisk as fill character, index 2 is the value test, index 3 the MOVE ALL and
        // index 4 its receiving field, which is what the first check reads.
        const Lines lines = block({.generalEdits = R"("fillChar": "*")"}, {}, c.target);
        // The text editing fills the output field itself; the fill piece and the default move
        // into its character view.
        EXPECT_EQ(lines[4], L(15, "TO " + receiving(c.target))) << c.target;
        EXPECT_EQ(fillPiece(lines), shifted({L(11, "ELSE"), L(13, "MOVE ALL \"*\""),
                                             L(15, "TO " + receiving(c.charTarget)), L(11, "END-IF")}))
            << c.target;
        EXPECT_EQ(Lines(lines.end() - 3, lines.end()), blankDefault(receiving(c.charTarget))) << c.target;
    }
}

// A nonblank fill character is moved as a literal and wins over the asterisk option, as the "-"
// row shows. Without one, the fill is SPACES, or LOW-VALUES for null fill or a date mask. When
// asterisks are asked and the fill is blank or missing, the generated program decides at run time
// through QYZHAST-ASTERISK-FILL, with the ordinary fill in the ELSE.
TEST_F(MapVariableFormatting, TheFillPieceFollowsTheFillCharacterAndTheRunsOptions) {
    struct Case {
        const char* situation;
        Variable variable;
        Options options;
        Lines fill;  // as the documents give it, before the value test's indent
    };
    const Variable numeric{.length = 8, .field = R"(, "numericData": true)", .generalEdits = R"("justification": 0)"};
    const Lines asteriskTest = {L(13, "IF QYZHAST-ASTERISK-FILL OF V OF QYZIMAP-PM")};
    const Case cases[] = {
        {"a fill character", {.generalEdits = R"("fillChar": "*")"}, {},
         {L(11, "ELSE"), L(13, "MOVE ALL \"*\""), L(15, "TO " + kTarget), L(11, "END-IF")}},
        {"a quotation mark is doubled in its literal", {.generalEdits = R"("fillChar": "\"")"}, {},
         {L(11, "ELSE"), L(13, "MOVE ALL \"\"\"\""), L(15, "TO " + kTarget), L(11, "END-IF")}},
        {"the digit zero", {.generalEdits = R"("fillChar": "0")"}, {},
         {L(11, "ELSE"), L(13, "MOVE ALL \"0\""), L(15, "TO " + kTarget), L(11, "END-IF")}},
        {"no fill character, null fill", {}, {.useNullFill = true},
         {L(11, "ELSE"), L(15, "MOVE ALL LOW-VALUES"), L(15, "TO " + kTarget), L(11, "END-IF")}},
        {"no fill character", {}, {.leftJustify = true},
         {L(11, "ELSE"), L(15, "MOVE ALL SPACES"), L(15, "TO " + kTarget), L(11, "END-IF")}},
        {"no fill character, a date mask", {.generalEdits = R"("dateFormat": "MM/DD/YY")"}, {.leftJustify = true},
         {L(11, "ELSE"), L(15, "MOVE ALL LOW-VALUES"), L(15, "TO " + kTarget), L(11, "END-IF")}},
        {"a numeric field without a fill character", numeric, {},
         {L(11, "ELSE"), L(15, "MOVE ALL SPACES"), L(15, "TO " + kTarget), L(11, "END-IF")}},
        {"a blank fill", {.generalEdits = R"("fillChar": " ")"}, {.leftJustify = true},
         {L(11, "ELSE"), L(13, "MOVE ALL SPACES"), L(15, "TO " + kTarget), L(11, "END-IF")}},
        {"asterisks asked, a blank fill", {.generalEdits = R"("fillChar": " ")"}, {.useSetFull = true},
         Lines{L(11, "ELSE")} + asteriskTest +
             Lines{L(15, "MOVE ALL \"*\""), L(15, "TO " + kTarget), L(13, "ELSE"), L(15, "MOVE ALL SPACES"),
                   L(17, "TO " + kTarget), L(13, "END-IF"), L(11, "END-IF")}},
        {"asterisks asked, no fill character", {}, {.useSetFull = true},
         Lines{L(11, "ELSE")} + asteriskTest +
             Lines{L(15, "MOVE ALL \"*\""), L(15, "TO " + kTarget), L(13, "ELSE"), L(15, "MOVE ALL SPACES"),
                   L(17, "TO " + kTarget), L(13, "END-IF"), L(11, "END-IF")}},
        {"asterisks asked, no fill character, null fill", {}, {.useNullFill = true, .useSetFull = true},
         Lines{L(11, "ELSE")} + asteriskTest +
             Lines{L(15, "MOVE ALL \"*\""), L(15, "TO " + kTarget), L(13, "ELSE"), L(15, "MOVE ALL LOW-VALUES"),
                   L(17, "TO " + kTarget), L(13, "END-IF"), L(11, "END-IF")}},
        {"asterisks asked, a double-byte field off DKWTXMR", {.field = R"(, "dbcs": true)"}, {.useSetFull = true},
         Lines{L(11, "ELSE")} + asteriskTest +
             Lines{L(15, "MOVE ALL X\"425C\""), L(15, "TO " + kTarget), L(13, "ELSE"), L(15, "MOVE ALL SPACES"),
                   L(17, "TO " + kTarget), L(13, "END-IF"), L(11, "END-IF")}},
        {"asterisks asked, but a fill character", {.generalEdits = R"("fillChar": "-")"}, {.useSetFull = true},
         {L(11, "ELSE"), L(13, "MOVE ALL \"-\""), L(15, "TO " + kTarget), L(11, "END-IF")}},
    };
    for (const Case& c : cases) EXPECT_EQ(fillPiece(block(c.variable, c.options)), shifted(c.fill)) << c.situation;
}

// Only occurrence 2 is written, so mode 2 has to give its number, "(2)", while mode 1 gives the
// index. Unlike in the output-selected test, the subscript stands on a line of its own.
TEST_F(MapVariableFormatting, TheAsteriskTestIsSubscriptedForAVariableShownSeveralTimes) {
    struct Case {
        unsigned char indexMode;
        std::string subscript;
    };
    for (const Case& c : {Case{1, "(QYZMAP-INDEX)"}, Case{2, "(2)"}}) {
        const Lines lines = written({{.generalEdits = R"("fillChar": " ")", .occurrences = {1, 2}}}, [&] {
            const Gex_MapVariable& v = variableNamed("V");
            for (const Gex_MapVarOcc* occurrence : objects<Gex_MapVarOcc>(v.occurrencesByNumber))
                if (occurrence->occurrence == 2) occurrence->genFormatLogic("PM", c.indexMode, "S", "QYZDATA", "OF V", "OF OUT");
        }, {.useSetFull = true});
        EXPECT_TRUE(containsBlock(lines, shifted({L(13, "IF QYZHAST-ASTERISK-FILL OF V OF QYZIMAP-PM"),
                                                  L(15, c.subscript), L(15, "MOVE ALL \"*\"")})))
            << c.subscript;
    }
}

TEST_F(MapVariableFormatting, TheAsteriskOfADoubleByteFieldOnDkwtxmrIsTheRunsDoubleByteAsterisk) {
    std::string asterisk;  // the run's, taken while it stands
    const Lines lines = written({{.field = R"(, "dbcs": true)"}}, [&] {
        asterisk = Environment::asBytes(env.DbcsAsterik()).str();
        variableNamed("V").genFormatLogic("PM", 1, "S", "QYZDATA", "OF V", "OF OUT");
    }, {.target = "DKWTXMR", .useSetFull = true, .characterSet = kDoubleByteWorkstation});
    // Fixing the two bytes first keeps the search below from merely repeating whatever the run
    // supplied, an empty value included.
    ASSERT_EQ(asterisk, "\x81\x96");
    // Inside the value test, two columns further right than the documents give it.
    EXPECT_NE(std::find(lines.begin(), lines.end(), L(17, "MOVE ALL G\"" + asterisk + "\"")), lines.end()) << joined(lines);
}

// The name in the default record is built from row and column, each padded to three digits: row
// 12, column 100 gives QYZVALUE-R012-C100. A text of blanks, or none, leads to the plain move of
// spaces.
TEST_F(MapVariableFormatting, TheDefaultPieceGivesTheFieldItsTextFromTheDefaultRecord) {
    struct Case {
        const char* situation;
        Variable variable;
        Lines defaultPiece;  // the block's last lines from the ELSE of the output-selected test on
        // The default lets a row leave the options out, which works only while this member stays
        // last.
        Options options = {};
    };
    const Case cases[] = {
        {"a field on row 12, column 100", {.text = "N/A", .row = 12, .column = 100},
         {L(11, "ELSE"), L(13, "MOVE V OF"), L(15, "QYZVALUE-R012-C100 OF QYZMAP-DEFAULT-PM"), L(15, "TO " + kTarget),
          L(11, "END-IF")}},
        {"a text of blanks is none", {.text = "   "}, blankDefault()},
        {"no text", {}, blankDefault()},
        // The model fills a double-byte field without a text with double-byte blanks.
        {"a double-byte field without a text", {.field = R"(, "dbcs": true)"}, blankDefault(),
         {.characterSet = kDoubleByteWorkstation}},
        {"a double-byte field without a text on DKWTXMR", {.field = R"(, "dbcs": true)"}, blankDefault(),
         {.target = "DKWTXMR", .characterSet = kDoubleByteWorkstation}},
    };
    for (const Case& c : cases) {
        const Lines lines = block(c.variable, c.options);
        // Stepping back from the end by more lines than the block has would be undefined
        // behaviour, so the size is checked first.
        ASSERT_GE(lines.size(), c.defaultPiece.size()) << c.situation;
        EXPECT_EQ(Lines(lines.end() - static_cast<long>(c.defaultPiece.size()), lines.end()), c.defaultPiece)
            << c.situation;
    }
}

// The default branch holds a second test that other variables do not get: the text is moved only
// if QYZHEB-SET-CLEARED is true, and otherwise the field is blanked.
TEST_F(MapVariableFormatting, TheMessageFieldShowsItsDefaultTextOnlyAfterTheMapWasCleared) {
    const Lines lines = written({{.name = "QYZMSG", .length = 20, .text = "ENTER DATA"}}, [] {
        variableNamed("QYZMSG").genFormatLogic("PM", 1, "S", "QYZDATA", "OF M", "OF OUT");
    });
    const std::string target = "QYZDATA OF M OF OUT";
    const Lines wanted = {L(11, "ELSE"),
                          L(13, "IF QYZHEB-SET-CLEARED"),
                          L(13, "MOVE QYZMSG OF"),
                          L(15, "QYZVALUE-R005-C012 OF QYZMAP-DEFAULT-PM"),
                          L(15, "TO " + target),
                          L(13, "ELSE"),
                          L(15, "MOVE ALL SPACES TO " + target),
                          L(13, "END-IF"),
                          L(11, "END-IF")};
    ASSERT_GE(lines.size(), wanted.size());
    EXPECT_EQ(Lines(lines.end() - static_cast<long>(wanted.size()), lines.end()), wanted);
}

// The date mask, the justification, the sign and the asterisk would each bring in more editing on
// a longer field. Here the value test remains at index 2, and indexes 3 and 4 must be the bare
// move.
TEST_F(MapVariableFormatting, AOneByteFieldIsMovedPlainlyWhateverItsEdits) {
    const Variable cases[] = {
        {.length = 1, .field = R"(, "numericData": true)", .generalEdits = R"("dateFormat": "MM/DD/YY")"},
        {.length = 1, .field = R"(, "numericData": true)", .generalEdits = R"("justification": "L", "fillChar": "*")",
         .numericEdits = R"("sign": "L")"},
        {.length = 1, .generalEdits = R"("justification": "R", "fillChar": "*")"},
    };
    for (const Variable& v : cases) {
        const Lines lines = block(v);
        ASSERT_GT(lines.size(), 5u);
        EXPECT_EQ(Lines(lines.begin() + 3, lines.begin() + 5), shifted({L(13, "MOVE V OF S"), L(15, "TO " + kTarget)}))
            << v.generalEdits;
    }
}

// The first row has both numeric data and a date mask and shows which wins: the date editing is
// chosen before the numeric one. Index 3 is the first line inside the value test and is compared
// without its indent.
TEST_F(MapVariableFormatting, TheVariablesEditsChooseTheEditing) {
    struct Case {
        const char* situation;
        Variable variable;
        std::string firstLine;  // of the editing, after the value test
    };
    const Case cases[] = {
        {"a numeric variable with a date mask is date-edited",
         {.length = 8, .field = R"(, "numericData": true)", .generalEdits = R"("dateFormat": "MM/DD/YY")"},
         "MOVE SPACE TO QYZDTW-WORK-MASK"},
        {"a character variable with a date mask",
         {.length = 8, .generalEdits = R"("dateFormat": "SYSGREGRN", "fillChar": "*")"},
         "IF QYZIOE-SYSGREGRS-YY-OFF > 1"},
        {"a numeric variable", {.length = 8, .field = R"(, "numericData": true)"}, "MOVE SPACES TO " + kTarget},
        {"a character variable", {.generalEdits = R"("fillChar": "*")"}, "MOVE ALL \"*\""},
    };
    for (const Case& c : cases) {
        const Lines lines = block(c.variable);
        ASSERT_GT(lines.size(), 3u) << c.situation;
        EXPECT_EQ(lines[3].substr(lines[3].find_first_not_of(' ')), c.firstLine) << c.situation;
    }
}

TEST_F(MapVariableFormatting, AFieldWhoseEditingMovesNoValueStillGivesItsTestsAStatement) {
    // A justification letter other than L and R moves no value without a fill character, and a
    // date mask gives a mixed field none: the IF that would be left empty holds CONTINUE.
    struct Case {
        const char* situation;
        Variable variable;
        Options options;
        Lines wanted;
    };
    const Case cases[] = {
        {"a date mask on a mixed field", {.field = R"(, "mixed": true)", .generalEdits = R"("dateFormat": "MM/DD/YY")"},
         {},
         selectedTest() + Lines{L(13, "CONTINUE")} + blankDefault()},
    };
    // The whole block is compared, six lines in all, so this also shows that no value test and no
    // fill piece are written.
    for (const Case& c : cases) EXPECT_EQ(block(c.variable, c.options), c.wanted) << c.situation;
}

TEST_F(MapVariableFormatting, TheWritersTraceTheirEntryAndTheirEndFromTraceLevelTwoOn) {
    // The order shows the nesting: the variable's writer encloses the occurrence's, which writes
    // the fill piece before the default piece. An asterisk as fill character gives V a value test,
    // and with it a fill piece to trace.
    const Lines writers = {"Entering Gex_MapVariable::genFormatLogic()", "Entering Gex_MapVarOcc::genFormatLogic()",
                           "Entering Gex_MapVarOcc::genFillData()",     "Leaving Gex_MapVarOcc::genFillData()",
                           "Entering Gex_MapVarOcc::genDefaultData()",  "Leaving Gex_MapVarOcc::genDefaultData()",
                           "Leaving Gex_MapVarOcc::genFormatLogic()",   "Leaving Gex_MapVariable::genFormatLogic()"};
    for (const unsigned level : {1u, 2u}) {
        // A new directory for each level keeps the trace of one run out of the next.
        const TempDir out;
        const std::string trace = out / "run.trc";
        written({{.generalEdits = R"("fillChar": "*")"}}, [&] {
            // The trace has to be started inside the run and before the writer is called, or the
            // first "Entering" line would be missing.
            Module("ZQNTSFMT", "T1", kOtherUnits).start(AString(trace), level);
            variableNamed("V").genFormatLogic("PM", 1, "S", "QYZDATA", "OF V", "OF OUT");
        });
        EXPECT_EQ(traceLines(trace, "<MPEDO-E0>"), level < 2 ? Lines{} : writers) << "level " << level;
    }
}
