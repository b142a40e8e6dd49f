// The parts of a printed row: the entries of fillers, single-byte, double-byte and mixed text
// (pieces of 56 characters or 54 bytes, the shift fillers; a double-byte constant's shift bytes
// in its field), outline controls (the order alone where an outline is carried into a row) and
// the pieces of map variables; their lengths in the row image; the part groups of a row with
// mixed variables.
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "mapgroup/print_line_parts.h"
#include "model/maps.h"
#include "tests/appmaps/formatted_variable.h"

using namespace formatted_variable;

namespace {
// The shift codes as they stand inside a G literal, where they delimit the double-byte text in the
// source and add nothing to its value. The codes that become bytes of the row are written by
// shiftOut and shiftIn as fillers of their own.
const std::string kSO = "\x0E";
const std::string kSI = "\x0F";
// A double-byte character of the workstation kDoubleByteWorkstation (lead bytes 129 to 159).
const std::string kKanji = "\x81\x41";

// Repeats a whole string, because the string constructor with a count repeats a single byte and
// would break up a double-byte character.
std::string repeated(const std::string& text, unsigned times) {
    std::string out;
    for (unsigned i = 0; i < times; ++i) out += text;
    return out;
}

// "<level>  FILLER" and its clause, level 10 in column 14.
Lines filler(const std::string& clause) { return pic(14, "10  FILLER ", clause); }
Lines shiftOut() { return filler("PIC X(1)  VALUE X\"0E\"."); }
Lines shiftIn() { return filler("PIC X(1)  VALUE X\"0F\"."); }
// The picture counts characters of data, the body those of the literal. They differ when a
// quotation mark is doubled: AB"C has picture 4 and a body of 5.
Lines textPiece(unsigned pictureLength, const std::string& literalBody) {
    return filler("PIC X(" + std::to_string(pictureLength) + ") VALUE") + Lines{at(13, "\"" + literalBody + "\".")};
}
// The picture counts double-byte characters, not bytes: a full piece of 54 bytes has G(27).
Lines dbcsPiece(unsigned characters, const std::string& literalBody) {
    return filler("PIC G(" + std::to_string(characters) + ") VALUE") +
           Lines{at(12, "G\"" + literalBody + "\""), at(40, "USAGE DISPLAY-1.")};
}
// The byte that closes a part group in a row with mixed variables.
Lines highValues() { return filler("PIC X(1)  VALUE HIGH-VALUES."); }
std::string partHeader(unsigned k) { return at(12, "05  QYZ-PM-6-PART-" + std::to_string(k) + "."); }

class PrintLineParts : public FormattedVariable {
protected:
    Lines writtenOn(const std::string& target, const std::vector<Variable>& variables, const std::function<void()>& writer,
                    const std::string& characterSet = std::string()) {
        // This flag is static and shared by the parts, so it is set before each run; otherwise a
        // case could depend on what the one before it left there.
        LinePart::lp_needHeader = true;
        return written(variables, writer, {.target = target, .characterSet = characterSet});
    }
    // The part is made inside the callback, while the run's target is in force, because its length
    // and its lines depend on the target.
    Lines dataOf(const std::string& target, const std::function<std::unique_ptr<LinePart>()>& make,
                 ABoolean noShiftBytes = false, unsigned level = 10) {
        return writtenOn(target, {}, [&] { make()->genData(level, noShiftBytes); });
    }
    // Looks the map up at each call and dereferences the result untested, so it may be called only
    // inside a writer callback, when the run's map exists.
    static const Gex_Map& map() { return *Gex_Map::find("PM", "PAYGRP"); }
};

// A mixed variable on row 6 of the map, at column 20.
Variable mixedVariable(unsigned length) {
    // The row and column return in the generated names: QYZ-PM-6 for the row and MVC-20 for the
    // variable's character table.
    return {.name = "MIXV", .length = length, .field = R"(, "mixed": true)", .row = 6, .column = 20};
}
}  // namespace

TEST_F(PrintLineParts, TextIsWrittenInPiecesWithItsQuotationMarksDoubled) {
    struct Case {
        const char* situation;
        std::string text;
        Lines expected;
    };
    // With 55 letters before it, a doubled mark would take places 56 and 57 of the literal and be
    // cut in half. The first piece therefore ends at 55, and the mark opens the next one, whose
    // picture is 3 for the mark, B and C.
    const std::string a55(55, 'A');
    const Case cases[] = {
        {"a quotation mark", "AB\"C", textPiece(4, "AB\"\"C")},
        {"60 characters", std::string(60, 'A'), textPiece(56, std::string(56, 'A')) + textPiece(4, "AAAA")},
        {"a doubled mark at the 56th character", a55 + "\"BC",
         textPiece(55, a55) + textPiece(3, "\"\"BC")},
        {"trailing blanks", "AB   ", textPiece(2, "AB") + filler("PIC X(3) VALUE SPACES.")},
        {"blanks only", "    ", filler("PIC X(4) VALUE SPACES.")},
        {"empty", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dataOf("HXABATCH", [&] { return std::make_unique<LinePartText>(AString(c.text), 0); }), c.expected)
            << c.situation;
}

TEST_F(PrintLineParts, DoubleByteTextStandsBetweenShiftFillersButOnDkwtxmrOrWithoutShiftBytes) {
    // 30 characters are 60 bytes, which is over the 54 of one piece, so they are cut into 27 and
    // 3.
    const std::string text = repeated(kKanji, 30);
    const std::string first = repeated(kKanji, 27);
    const std::string rest = repeated(kKanji, 3);
    const auto part = [&] { return std::make_unique<LinePartDbcsText>(AString(text)); };
    // One pair of shift fillers encloses both pieces, while each literal has its own pair of
    // codes, since each must be complete in the source.
    EXPECT_EQ(dataOf("HXABATCH", part),
              shiftOut() + dbcsPiece(27, kSO + first + kSI) + dbcsPiece(3, kSO + rest + kSI) + shiftIn());
    // Without shift bytes in the data the fillers go, but the literals keep their codes: those
    // belong to the source, not to the row.
    EXPECT_EQ(dataOf("HXABATCH", part, true), dbcsPiece(27, kSO + first + kSI) + dbcsPiece(3, kSO + rest + kSI));
    // DKWTXMR writes its lines without shift bytes.
    EXPECT_EQ(dataOf("DKWTXMR", part), dbcsPiece(27, first) + dbcsPiece(3, rest));
    // Here it is the other way round: the row has its shift fillers and the literals are written
    // without codes.
    EXPECT_EQ(dataOf("RXMDS", part), shiftOut() + dbcsPiece(27, first) + dbcsPiece(3, rest) + shiftIn());
}

// A double-byte constant's text padded to its field with double-byte blanks (X'8140'): its shift
// bytes take the last blank's two positions, so that the part's length is the field's. A text
// without a blank at its end keeps it whole; DKWTXMR, without shift bytes, writes it whole.
TEST_F(PrintLineParts, ADoubleByteConstantsShiftBytesTakeThePlaceOfItsLastBlank) {
    const std::string blank = "\x81\x40";
    struct Case {
        const char* situation;
        const char* target;
        std::string text;
        Lines expected;
        std::int32_t length;
    };
    // Two blanks after the text make 6 bytes; dropping the last blank leaves 4, and the two shift
    // bytes bring the part back to 6. A blank alone leaves no text, so nothing is written and the
    // length is 0. With no blank to give up, 4 bytes grow to 6; a blank at the front does not
    // count.
    const Case cases[] = {
        {"two blanks after the text", "HXABATCH", kKanji + blank + blank,
         shiftOut() + dbcsPiece(2, kSO + kKanji + blank + kSI) + shiftIn(), 6},
        {"on RXMDS", "RXMDS", kKanji + blank + blank, shiftOut() + dbcsPiece(2, kKanji + blank) + shiftIn(), 6},
        {"one blank", "HXABATCH", kKanji + blank, shiftOut() + dbcsPiece(1, kSO + kKanji + kSI) + shiftIn(), 4},
        {"blanks only", "HXABATCH", blank + blank, shiftOut() + dbcsPiece(1, kSO + blank + kSI) + shiftIn(), 4},
        {"one blank only", "HXABATCH", blank, {}, 0},
        {"no blank at the end", "HXABATCH", blank + kKanji, shiftOut() + dbcsPiece(2, kSO + blank + kKanji + kSI) + shiftIn(), 6},
        {"on DKWTXMR", "DKWTXMR", kKanji + blank, dbcsPiece(2, kKanji + blank), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        const Lines lines = writtenOn(c.target, {}, [&] {
            // The second argument makes the text a constant that gives up its last blank; the
            // parts made without it keep their whole text.
            LinePartDbcsText part(AString(c.text), true);
            EXPECT_EQ(part.length(), c.length);
            part.genData(10, false);
            // The row's layout relies on the length, so writing must not change it, as it would if
            // the blank were taken a second time.
            EXPECT_EQ(part.length(), c.length) << "after it is written";
        }, kDoubleByteWorkstation);
        EXPECT_EQ(lines, c.expected);
    }
}

TEST_F(PrintLineParts, MixedTextWritesEachDoubleByteRunBetweenItsOwnShiftFillers) {
    const std::string text = "ab" + kKanji + "cd";
    Lines lines = writtenOn("HXABATCH", {}, [&] {
        LinePartMixedText part{AString(text)};
        // Two letters, a shift-out, two bytes, a shift-in and two letters make 8.
        EXPECT_EQ(part.length(), 8);
        part.genData(10, false);
    }, kDoubleByteWorkstation);
    EXPECT_EQ(lines, textPiece(2, "ab") + shiftOut() + dbcsPiece(1, kSO + kKanji + kSI) + shiftIn() + textPiece(2, "cd"));
    // Without the two shift bytes the length is 6. The written lines are dropped because the run
    // serves only to put the target in force.
    writtenOn("DKWTXMR", {}, [&] { EXPECT_EQ(LinePartMixedText(AString(text)).length(), 6); }, kDoubleByteWorkstation);
}

// Text of a field flagged neither double-byte nor mixed that holds double-byte characters is
// written as mixed text: each run between shift fillers and cut between characters, as the
// row's length counts it. kKanji's trail byte is that of "A".
TEST_F(PrintLineParts, SingleByteTextHoldingDoubleByteCharactersIsWrittenAsMixedText) {
    struct Case {
        const char* situation;
        std::string text;
        Lines expected;
        std::int32_t length;
    };
    const std::string a55(55, 'A');
    // The lengths include one pair of shift bytes for the run: 55 letters and a character give 55
    // + 2 + 2 = 59, and 30 characters give 60 + 2 = 62. In the second case a cut at 56 bytes would
    // split the character, so the letters end their piece at 55. In the last case the run takes 4,
    // A and the mark 2 and the blanks 2, which makes 8.
    const Case cases[] = {
        {"a run between letters", "ab" + kKanji + "cd",
         textPiece(2, "ab") + shiftOut() + dbcsPiece(1, kSO + kKanji + kSI) + shiftIn() + textPiece(2, "cd"), 8},
        {"a character from the 56th byte on", a55 + kKanji,
         textPiece(55, a55) + shiftOut() + dbcsPiece(1, kSO + kKanji + kSI) + shiftIn(), 59},
        {"30 characters", repeated(kKanji, 30),
         shiftOut() + dbcsPiece(27, kSO + repeated(kKanji, 27) + kSI) + dbcsPiece(3, kSO + repeated(kKanji, 3) + kSI) +
             shiftIn(),
         62},
        {"trailing blanks", kKanji + "A\"  ",
         shiftOut() + dbcsPiece(1, kSO + kKanji + kSI) + shiftIn() + textPiece(2, "A\"\"") +
             filler("PIC X(2) VALUE SPACES."),
         8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        const Lines lines = writtenOn("HXABATCH", {}, [&] {
            // The part is told nothing of double-byte text; it can recognise the run only by the
            // lead bytes of the workstation's character set, which is why the run is given one.
            LinePartText part(AString(c.text), 0);
            EXPECT_EQ(part.length(), c.length);
            part.genData(10, false);
        }, kDoubleByteWorkstation);
        EXPECT_EQ(lines, c.expected);
    }
}

TEST_F(PrintLineParts, FillersAndOutlineControls) {
    // An empty gap must write no line at all, because COBOL has no picture of length zero.
    EXPECT_EQ(dataOf("HXABATCH", [] { return std::make_unique<LinePartFiller>(0); }), Lines{});
    // The filler is expected at level 10 although genData is given 15.
    EXPECT_EQ(dataOf("HXABATCH", [] { return std::make_unique<LinePartFiller>(7); }, false, 15),
              filler("PIC X(7) VALUE SPACES."));
    // The outline value is the third byte of the literal: 15 gives 0F, and 9 below gives 09. The
    // short form leaves out the closing 40, so its length is 3 instead of 4.
    EXPECT_EQ(dataOf("HXABATCH", [] { return std::make_unique<LinePartControl>(15); }),
              filler("PIC X(4) VALUE") + Lines{at(12, "X\"28C20F40\".")});
    EXPECT_EQ(LinePartControl(1).length(), 4);
    // The control that carries an outline into the next row: the set-attribute order alone.
    EXPECT_EQ(dataOf("HXABATCH", [] { return std::make_unique<LinePartControl>(9, true); }),
              filler("PIC X(3) VALUE") + Lines{at(12, "X\"28C209\".")});
    EXPECT_EQ(LinePartControl(9, true).length(), 3);
}

TEST_F(PrintLineParts, AMixedVariableIsAPartGroupWithItsCharacterTable) {
    Lines lines = writtenOn("HXABATCH", {mixedVariable(5)}, [&] {
        const Gex_MapVarOcc& occurrence = firstOccurrenceOf("MIXV");
        LineParts parts;
        parts.push_back(std::make_unique<LinePartVariable>(map(), occurrence, 5, 0));
        // The length is 10 for a variable of length 5, while the group's picture and its table
        // both have 11 bytes, one more than the length.
        EXPECT_EQ(parts[0]->length(), 10);
        // genPart takes the next number from this variable and advances it, so one variable must
        // serve all the parts of a row.
        std::uint32_t partNumber = 1;
        // A part gets the whole list and its own index because the group lines around it depend on
        // its neighbours. Here nothing follows, yet PART-2 is still opened to hold the closing
        // byte.
        parts[0]->genPart(map(), 6, partNumber, parts, 0);
    });
    // The variable ends the row: a group of the HIGH-VALUES byte alone follows.
    const Lines expected = pic(12, "05  QYZ-PM-6-PART-1 ", "PIC X(11).") +
                           Lines{at(12, "05  QYZ-PM-6-MVC-20 REDEFINES"), at(16, "QYZ-PM-6-PART-1"),
                                 at(40, "PIC X(1) OCCURS 11 TIMES."), partHeader(2)} +
                           highValues();
    EXPECT_EQ(lines, expected);
}

TEST_F(PrintLineParts, ARowWithAMixedVariableIsWrittenInPartGroupsClosedByHighValues) {
    Lines lines = writtenOn("HXABATCH", {mixedVariable(5)}, [&] {
        LineParts parts;
        parts.push_back(std::make_unique<LinePartText>(AString("AB"), 0));
        parts.push_back(std::make_unique<LinePartVariable>(map(), firstOccurrenceOf("MIXV"), 5, 0));
        parts.push_back(std::make_unique<LinePartText>(AString("CD"), 0));
        std::uint32_t partNumber = 1;
        // The parts must be written in the order of the row, since they share the part number. AB
        // is closed by HIGH-VALUES before the variable begins, the variable is PART-2 by itself,
        // and CD goes into PART-3, closed in its turn at the end of the row.
        for (std::size_t at = 0; at < parts.size(); ++at) parts[at]->genPart(map(), 6, partNumber, parts, at);
    });
    const Lines expected = Lines{partHeader(1)} + textPiece(2, "AB") + highValues() +
                           pic(12, "05  QYZ-PM-6-PART-2 ", "PIC X(11).") +
                           Lines{at(12, "05  QYZ-PM-6-MVC-20 REDEFINES"), at(16, "QYZ-PM-6-PART-2"),
                                 at(40, "PIC X(1) OCCURS 11 TIMES."), partHeader(3)} +
                           textPiece(2, "CD") + highValues();
    EXPECT_EQ(lines, expected);
}

TEST_F(PrintLineParts, AVariableIsWrittenAsAPieceOfASplitVariableAsAnArrayOccurrenceOrWhole) {
    // Occurrence 0: a variable shown once.
    const Variable name{.name = "NAME", .length = 10, .occurrences = {0}, .row = 5, .column = 12};
    // Column 120 plus 13 bytes reaches 133, one past the edge, so the second piece is named for
    // row 6, column 1.
    const Variable split{.name = "SPLT", .length = 20, .occurrences = {0}, .row = 5, .column = 120};
    // Occurrences numbered from 1 make the variable an array. Its group is then named by row and
    // column, and its own name moves down to level 15.
    const Variable array{.name = "ARR", .length = 4, .occurrences = {1, 2}, .row = 7, .column = 3};
    // Seven positions with two decimals and zero editing give ZZZ9.99, also 7 characters, so the
    // edited picture can redefine the data bytes exactly.
    const Variable amount{.name = "AMT", .length = 7, .field = R"(, "numericData": true)",
                          .numericEdits = R"("zeroEdit": true)", .occurrences = {0}, .row = 9, .column = 5, .decimals = 2};
    const Variable dbcs{.name = "DBV", .length = 6, .field = R"(, "dbcs": true)", .occurrences = {0}, .row = 10, .column = 5};
    // Width and offset choose the piece of the variable's data; length is what the piece takes in
    // the row, which can be more than its width.
    const auto dataOfVariable = [&](const std::string& variable, std::uint32_t width, std::uint32_t offset,
                                    std::int32_t length) {
        LinePartVariable part(map(), firstOccurrenceOf(variable), width, offset);
        EXPECT_EQ(part.length(), length) << variable;
        part.genData(10, false);
    };
    Lines lines = writtenOn("HXABATCH", {name, split, array, amount, dbcs}, [&] {
        dataOfVariable("NAME", 10, 0, 10);
        // 13 bytes to the map's right edge (132 columns), 7 on the next row.
        dataOfVariable("SPLT", 13, 0, 13);
        // The offset is the width of the first piece: 13 + 7 covers all 20 bytes of the variable.
        dataOfVariable("SPLT", 7, 13, 7);
        dataOfVariable("ARR", 4, 0, 4);
        dataOfVariable("AMT", 7, 0, 7);
        // The 6 bytes of data and their two shift bytes take 8 positions. The shift fillers stand
        // outside the DBV group, so the variable's own field holds nothing but data.
        dataOfVariable("DBV", 6, 0, 8);
    });
    const Lines expected = Lines{at(14, "10  NAME.")} + pic(16, "15  QYZDATA", "PIC X(10).") +
                           Lines{at(14, "10  QYZ-SPLTVAR-PM-5-120.")} + pic(16, "15  SPLT ", "PIC X(13).") +
                           Lines{at(14, "10  QYZ-SPLTVAR-PM-6-1.")} + pic(16, "15  SPLT ", "PIC X(7).") +
                           Lines{at(14, "10  QYZ-IDXVAR-7-3."), at(16, "15  ARR.")} +
                           pic(18, "20  QYZDATA", "PIC X(4).") + Lines{at(14, "10  AMT.")} +
                           pic(16, "15  QYZDATA", "PIC X(7).") +
                           pic(16, "15  QYZDATA-R REDEFINES QYZDATA ", "PIC ZZZ9.99.") + shiftOut() +
                           Lines{at(14, "10  DBV.")} + pic(16, "15  QYZDATA", "PIC X(6).") + shiftIn();
    EXPECT_EQ(lines, expected);
}
