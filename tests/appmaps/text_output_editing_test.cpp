// The text editing of a map field: the filled output with its scan for the value's last
// character and the move by justification, the blank-padded output, double-byte fields on
// DKWTXMR counted in double-byte characters, and the byte the scan reads.
#include <string>

#include <gtest/gtest.h>

#include "tests/appmaps/formatted_variable.h"

using namespace formatted_variable;

namespace {
// Checks the COBOL lines that genTextFormatLogic writes to move the variable V of the group S into
// QYZDATA. The rows of the two case tables go through edited(), which builds the definition and
// runs the writer, and the result must equal, line for line, a list joined from filled(), scan()
// and the test's own move lines. The order of the pieces counts: the target is filled first, the
// scan then leaves the value's length in QYZMOVE-COUNT, and the move takes its length from there.
const std::string kTarget = receiving("QYZDATA");

Lines filled(const std::string& value) { return {L(11, "MOVE ALL " + value), L(13, "TO " + kTarget)}; }
// Counts down from the field's length to its last nonblank character: with ABC in ten characters
// QYZMOVE-COUNT ends at 3. The second condition stops the loop at 1, so an entirely blank value
// leaves 1 and the count never becomes 0, which is no valid subscript or length.
Lines scan(unsigned characters) {
    return {L(11, "PERFORM WITH TEST BEFORE VARYING QYZMOVE-COUNT"), L(13, "FROM " + std::to_string(characters) + " BY -1"),
            L(15, "UNTIL QYZINP-BYTE OF V OF S(QYZMOVE-COUNT) NOT = SPACE"), L(15, "OR QYZMOVE-COUNT = 1"),
            L(15, "CONTINUE"), L(11, "END-PERFORM")};
}
// An alphanumeric MOVE in COBOL aligns left and pads with blanks by itself, so a blank fill
// without right justification needs neither a fill nor a scan.
const Lines kPlain = {L(11, "MOVE V OF S"), L(13, "TO " + kTarget)};

struct Case {
    const char* situation;
    std::string justification;  // the definition's letter as JSON
    // Zero stands for no fill character. The expected fill then depends on the rest of the case:
    // LOW-VALUES with useNullFill, SPACES when right-justified, and no fill at all when
    // left-justified.
    char fill;                  // the effective fill character handed to the writer
    Options options;
    Lines wanted;
    // Spliced into the field's JSON as text, so a value that is not empty starts with its own
    // comma.
    std::string field = std::string();  // further field members
    unsigned length = 10;
};

class TextOutputEditing : public FormattedVariable {
protected:
    // The lines of the text editing of V with the case's justification and fill.
    Lines edited(const Case& c) {
        // The justification is inserted unchanged, so a letter must bring its own JSON quotes
        // while the 0 for no justification stays a bare number.
        const Variable v{.length = c.length, .field = c.field, .generalEdits = "\"justification\": " + c.justification};
        return written({v}, [&] {
            firstOccurrenceOf("V").genTextFormatLogic("S", "OF V", "OF OUT", "QYZDATA", static_cast<unsigned char>(c.fill));
        }, c.options);
    }
};
}  // namespace

TEST_F(TextOutputEditing, TheTextEditingFillsJustifiesAndMovesTheValue) {
    const Lines asItStands = {L(11, "MOVE V OF S(1:QYZMOVE-COUNT)"), L(13, "TO " + kTarget + "(1:QYZMOVE-COUNT)")};
    // With ABC in ten characters the scan gives 3, the start becomes (10 - 3) + 1 = 8, and the
    // value lands in positions 8 to 10. The two blanks after the minus sign belong to the expected
    // text; the form without leading blanks has one.
    const Lines rightAligned = {L(11, "COMPUTE QYZZERO-COUNT = (10 -  QYZMOVE-COUNT) + 1"),
                                L(11, "MOVE V OF S(1:QYZMOVE-COUNT)"), L(13, "TO " + kTarget),
                                L(13, "(QYZZERO-COUNT:QYZMOVE-COUNT)")};
    // INSPECT TALLYING adds to its counter, so the counter has to be cleared first.
    const Lines leadingBlanks = {L(11, "MOVE ZERO TO QYZZERO-COUNT"), L(11, "INSPECT V OF S"),
                                 L(13, "TALLYING QYZZERO-COUNT FOR LEADING SPACES")};
    // For two blanks and ABC, the scan gives 5 and the tally 2. Subtracting first gives the length
    // 3, and adding 1 then gives the start 3; in the other order the length would be 2 and C would
    // be lost. With a blank fill the scan is dropped and the length is 10 - 2 = 8, trailing blanks
    // included. Right-justified, the same value goes from (3:3) to (8:3).
    const Case cases[] = {
        {"none, a fill character", "0", '*', {}, filled("\"*\"") + scan(10) + asItStands},
        {"none, a blank fill", "0", ' ', {}, kPlain},
        {"right, a blank fill", "\"R\"", ' ', {}, filled("SPACES") + scan(10) + rightAligned},
        {"left, no fill character, null fill", "\"L\"", 0, {.useNullFill = true},
         filled("LOW-VALUES") + scan(10) + asItStands},
        {"right, no fill character", "\"R\"", 0, {}, filled("SPACES") + scan(10) + rightAligned},
        {"left, no fill character", "\"L\"", 0, {}, kPlain},
        {"a quotation mark", "\"L\"", '"', {}, filled("\"\"\"\"") + scan(10) + asItStands},
        {"left without leading blanks, a fill character", "\"L\"", '*', {.leftJustify = true},
         filled("\"*\"") + scan(10) + leadingBlanks +
             Lines{L(11, "SUBTRACT QYZZERO-COUNT FROM QYZMOVE-COUNT"), L(11, "ADD 1 TO QYZZERO-COUNT"),
                   L(11, "MOVE V OF S(QYZZERO-COUNT:QYZMOVE-COUNT)"), L(13, "TO " + kTarget + "(1:QYZMOVE-COUNT)")}},
        {"left without leading blanks, a blank fill", "\"L\"", ' ', {.leftJustify = true},
         leadingBlanks + Lines{L(11, "SUBTRACT QYZZERO-COUNT FROM 10 GIVING"), L(13, "QYZMOVE-COUNT"),
                               L(11, "ADD 1 TO QYZZERO-COUNT"), L(11, "MOVE V OF S(QYZZERO-COUNT:QYZMOVE-COUNT)"),
                               L(13, "TO " + kTarget)}},
        {"right without leading blanks", "\"R\"", '*', {.leftJustify = true},
         filled("\"*\"") + scan(10) +
             Lines{L(11, "MOVE ZERO TO QYZFROM-COUNT"), L(11, "INSPECT V OF S"),
                   L(13, "TALLYING QYZFROM-COUNT FOR LEADING SPACES"),
                   L(11, "COMPUTE QYZMOVE-COUNT = QYZMOVE-COUNT - QYZFROM-COUNT"), L(11, "ADD 1 TO QYZFROM-COUNT"),
                   L(11, "COMPUTE QYZZERO-COUNT = (10 - QYZMOVE-COUNT) + 1"),
                   L(11, "MOVE V OF S (QYZFROM-COUNT:QYZMOVE-COUNT)"), L(13, "TO " + kTarget),
                   L(13, "(QYZZERO-COUNT:QYZMOVE-COUNT)")}},
    };
    for (const Case& c : cases) EXPECT_EQ(edited(c), c.wanted) << c.situation;
}

TEST_F(TextOutputEditing, ADoubleByteFieldOnDkwtxmrIsCountedAndMovedInDoubleByteCharacters) {
    // The move fits on one line here, while the right-justified case breaks the same text before
    // S, so the break follows the branch and not the width.
    const Lines asItStands = {L(11, "MOVE QYZINP-DATA OF V OF S(1:QYZMOVE-COUNT)"),
                              L(13, "TO " + kTarget + "(1:QYZMOVE-COUNT)")};
    const Lines leadingBlanks = {L(11, "MOVE ZERO TO QYZZERO-COUNT"), L(11, "INSPECT QYZINP-DATA OF V OF S"),
                                 L(13, "TALLYING QYZZERO-COUNT FOR LEADING SPACES")};
    const std::string dbcs = R"(, "dbcs": true)";
    const Options dkw{.target = "DKWTXMR"};
    const Options dkwLeft{.target = "DKWTXMR", .leftJustify = true};
    // A length of 20 bytes makes 10 double-byte characters, hence scan(10) and the 10 in the
    // arithmetic. The plain move still names V itself, without QYZINP-DATA.
    const Case cases[] = {
        {"none, a fill character", "0", '*', dkw, filled("\"*\"") + scan(10) + asItStands, dbcs, 20},
        {"none, a blank fill", "0", ' ', dkw, kPlain, dbcs, 20},
        {"left without leading blanks, a fill character", "\"L\"", '*', dkwLeft,
         filled("\"*\"") + scan(10) + leadingBlanks +
             Lines{L(11, "SUBTRACT QYZZERO-COUNT FROM QYZMOVE-COUNT"), L(11, "ADD 1 TO QYZZERO-COUNT"),
                   L(11, "MOVE QYZINP-DATA OF V OF"), L(13, "S(QYZZERO-COUNT:QYZMOVE-COUNT)"),
                   L(13, "TO " + kTarget + "(1:QYZMOVE-COUNT)")},
         dbcs, 20},
        {"left without leading blanks, a blank fill", "\"L\"", ' ', dkwLeft,
         leadingBlanks + Lines{L(11, "SUBTRACT QYZZERO-COUNT FROM 10 GIVING"), L(13, "QYZMOVE-COUNT"),
                               L(11, "ADD 1 TO QYZZERO-COUNT"), L(11, "MOVE QYZINP-DATA OF V OF"),
                               L(13, "S(QYZZERO-COUNT:QYZMOVE-COUNT)"), L(13, "TO " + kTarget)},
         dbcs, 20},
        {"right without leading blanks", "\"R\"", '*', dkwLeft,
         filled("\"*\"") + scan(10) +
             Lines{L(11, "MOVE ZERO TO QYZFROM-COUNT"), L(11, "INSPECT QYZINP-DATA OF V OF S"),
                   L(13, "TALLYING QYZFROM-COUNT FOR LEADING SPACES"),
                   L(11, "COMPUTE QYZMOVE-COUNT = QYZMOVE-COUNT - QYZFROM-COUNT"), L(11, "ADD 1 TO QYZFROM-COUNT"),
                   L(11, "COMPUTE QYZZERO-COUNT = (10 - QYZMOVE-COUNT) + 1"), L(11, "MOVE QYZINP-DATA OF V OF"),
                   L(13, "S (QYZFROM-COUNT:QYZMOVE-COUNT)"), L(13, "TO " + kTarget),
                   L(13, "(QYZZERO-COUNT:QYZMOVE-COUNT)")},
         dbcs, 20},
        {"right", "\"R\"", ' ', dkw,
         filled("SPACES") + scan(10) +
             Lines{L(11, "COMPUTE QYZZERO-COUNT = (10 -  QYZMOVE-COUNT) + 1"), L(11, "MOVE QYZINP-DATA OF V OF"),
                   L(13, "S(1:QYZMOVE-COUNT)"), L(13, "TO " + kTarget), L(13, "(QYZZERO-COUNT:QYZMOVE-COUNT)")},
         dbcs, 20},
        // Off DKWTXMR a double-byte field is counted in bytes and moved by its name.
        {"elsewhere", "0", '*', {},
         filled("\"*\"") + scan(20) +
             Lines{L(11, "MOVE V OF S(1:QYZMOVE-COUNT)"), L(13, "TO " + kTarget + "(1:QYZMOVE-COUNT)")},
         dbcs, 20},
    };
    for (const Case& c : cases) EXPECT_EQ(edited(c), c.wanted) << c.situation;
}

TEST_F(TextOutputEditing, TheScanReadsTheByteWithQyzMoveCountAsTheDataGroupsLastSubscript) {
    struct Scan {
        std::string group;
        std::string byte;
    };
    // A group that already has a subscript takes QYZMOVE-COUNT inside its parentheses after a
    // comma; one without gets parentheses of its own.
    const Scan scans[] = {
        {"QYZMAP-DATA-M1-R(QYZMAP-INDEX)", "QYZINP-BYTE OF V OF QYZMAP-DATA-M1-R(QYZMAP-INDEX, QYZMOVE-COUNT) NOT = SPACE"},
        {"QYZMAP-DATA-M1-3", "QYZINP-BYTE OF V OF QYZMAP-DATA-M1-3(QYZMOVE-COUNT) NOT = SPACE"},
    };
    for (const Scan& s : scans) {
        const Lines lines = written({{.generalEdits = R"("justification": "L")"}}, [&] {
            // The asterisk is needed: left-justified with a blank fill, no scan would be written.
            firstOccurrenceOf("V").genTextFormatLogic(AString(s.group), "OF V", "OF OUT", "QYZDATA", '*');
        });
        EXPECT_NE(joined(lines).find("UNTIL " + s.byte), std::string::npos) << joined(lines);
    }
}
