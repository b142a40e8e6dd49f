// The shift codes a text of the definition brings of its own (X'0E' shift-out, X'0F' shift-in):
// map texts, the texts programs copy into comment lines, literals of statements and SQL clauses,
// and the values of tables. The parts bracket each run of double-byte characters (leadByteRanges)
// themselves, so a text needs none; given ones stand only around such a run, a shift-out before
// its first character and a shift-in after its last (or the text's end), and the parts take such
// a pair as the run's brackets. A shift code anywhere else (a shift-out or a shift-in inside a run,
// which would cut it in two; a run that single-byte text follows without its shift-in) would open
// a double-byte run of single-byte text or of none, split a run, or stand in a part as a byte of
// its own that the host reads as a shift.
//
// The one rule (shiftCodeFault) is applied by the line domain of field_domain.h, text_checks.cpp,
// literal_checks.cpp, sql_clause_checks.cpp and table_value_checks.cpp, and by the reader before
// the layout: map texts are checked by it and then held without their given shift codes, so every
// writer brackets runs as its target needs and none doubles them; and the names of members, items
// and columns (and the fields naming them) are held without a well-formed pair
// (takeGivenShiftCodesOfNames), so that R<SO>X<SI> is the name RX.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

class DefinitionValue;

// How shiftCodeFault reads a text beyond the rule itself.
struct ShiftCodeReading {
    // How a fault names the place of the character that starts at the byte `at` of the text
    // (" at byte 3"); empty: by its byte.
    std::function<std::string(std::size_t at)> place;
    // Whether the text's end closes a run that a shift-out opened: it does where the part that
    // holds the text closes it; a text that a part goes on after (a folder's path) needs its
    // shift-in.
    bool endClosesRun = true;
};

// What is wrong with the shift codes of a text, read by the lead bytes in force ("whose
// shift-out at byte 3 opens no double-byte characters"); empty when nothing is. Names, texts of
// lines, literals, map texts and the output folder's path are all held to this one rule.
std::string shiftCodeFault(const std::string& text, const ShiftCodeReading& reading = {});

// Refuses the value unless the shift codes of `text` stand only around runs of double-byte
// characters: `said` names the text ("the text \"...\""), `writer` what brackets the runs itself
// ("the table program").
void requireShiftCodesAroundRuns(const DefinitionValue& value, const std::string& said, const std::string& text,
                                 const std::string& writer);

// The text without its shift codes, for a text whose shift codes bracket runs (shiftCodeFault
// empty): the double-byte characters tell themselves by their lead bytes.
std::string withoutShiftCodes(const std::string& text);

// Whether a text that is to hold double-byte characters only holds single-byte text: a character
// other than the shift codes that is no double-byte character. Without lead bytes (no
// leadByteRanges) a text tells no double-byte character from its bytes, which then pair up as
// they stand: only letters are single-byte text.
bool holdsSingleByteText(const std::string& text);
// Where the first single-byte character of such a text stands; npos for none.
std::size_t singleByteCharacterAt(const std::string& text);

// The map texts of the definition (a field's text, a map's helpMap, a variable's editRoutine and
// dateFormat): refuses one whose shift codes stand elsewhere than around runs of double-byte
// characters, then takes the given shift codes out of every map text, so that each part brackets the runs as its target needs
// them (and a part that holds the workstation's bytes holds none). Runs under the lead bytes of
// the definition's character sets, before the definition is laid out.
void takeGivenShiftCodesOfMaps(const DefinitionValue& root);

// The names of the definition's members (a member's, an item's, a map variable's, a column's name,
// and the fields that refer to a member or an item by its name): takes out the shift codes a
// name brings around its runs, so that "R\u000e表\u000f" is the name "R表", each part bracketing
// the runs as it brackets any name's. Runs, as takeGivenShiftCodesOfMaps does, before the
// definition is laid out.
void takeGivenShiftCodesOfNames(const DefinitionValue& root);
