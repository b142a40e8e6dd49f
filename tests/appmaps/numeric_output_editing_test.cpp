// The numeric editing of a map field: the move into the numeric-edited output, the left
// justification through QYZWORK-FORMAT-FIELD with the fill behind the text, the fill of the
// leading blanks of a right-justified number, the leading minus sign, and the refusal of a
// left-justified field longer than the work field.
#include <string>

#include <gtest/gtest.h>

#include "services/code_generator.h"
#include "tests/appmaps/formatted_variable.h"

using namespace formatted_variable;

namespace {
// The numeric-edited output QYZDATA-R and its character view QYZDATA.
const std::string kEdited = receiving("QYZDATA-R");
const std::string kChar = receiving("QYZDATA");

Lines move() { return {L(11, "MOVE SPACES TO " + kChar), L(11, "MOVE V OF S"), L(13, "TO " + kEdited)}; }

// The left justification of a 12-byte field through the work field, filled by `workFill`;
// `sign` adds the minus sign's lines.
Lines leftJustified(const std::string& workFill, bool sign) {
    Lines lines = {L(11, "MOVE ZERO TO QYZZERO-COUNT"), L(11, "INSPECT " + kChar), L(13, "TALLYING QYZZERO-COUNT"),
                   L(13, "FOR LEADING SPACES"), L(11, "IF QYZZERO-COUNT > ZERO AND < 12")};
    if (sign)
        lines = lines + Lines{L(13, "IF V OF S < 0"), L(15, "MOVE \"-\" TO " + kChar), L(17, "(QYZZERO-COUNT:1)"),
                              L(15, "SUBTRACT 1 FROM QYZZERO-COUNT"), L(13, "END-IF")};
    lines = lines + Lines{L(13, "SUBTRACT QYZZERO-COUNT FROM 12 GIVING"),
                          L(15, "QYZMOVE-COUNT"),
                          L(13, "ADD 1 TO QYZZERO-COUNT"),
                          L(13, "MOVE " + workFill + " TO QYZWORK-FORMAT-FIELD"),
                          L(13, "MOVE " + kEdited),
                          L(15, "(QYZZERO-COUNT:QYZMOVE-COUNT)"),
                          L(15, "TO QYZWORK-FORMAT-FIELD(1:QYZMOVE-COUNT)"),
                          L(13, "MOVE QYZWORK-FORMAT-FIELD(1:12)"),
                          L(15, "TO " + kChar)};
    if (sign)
        lines = lines + Lines{L(11, "ELSE"), L(13, "IF V OF S < 0"), L(15, "MOVE \"-\" TO " + kChar + "(1:1)"),
                              L(13, "END-IF")};
    return lines + Lines{L(11, "END-IF")};
}

struct Case {
    const char* situation;
    std::string edits;  // the general edits' justification and the numeric edits' sign
    char fill;
    Options options;
    Lines after;  // the lines after the move
};

class NumericOutputEditing : public FormattedVariable {
protected:
    // What the writer wrote before a severe condition ended its run: the part stays open until
    // the next run, so it is closed here to be read whole.
    Lines linesBeforeTheReport() {
        gen.closeGen();
        return run_.writtenLines();
    }
};
}  // namespace

TEST_F(NumericOutputEditing, TheNumericEditingReAlignsTheEditedNumberAndPlacesItsSign) {
    const Lines rightSignAfterFill = {L(13, "IF V OF S < 0"),
                                      L(15, "IF QYZZERO-COUNT > 0"),
                                      L(17, "MOVE \"-\""),
                                      L(19, "TO " + kChar + "(QYZZERO-COUNT:1)"),
                                      L(15, "ELSE"),
                                      L(17, "MOVE \"-\" TO " + kChar + "(1:1)"),
                                      L(15, "END-IF"),
                                      L(13, "END-IF")};
    const Case cases[] = {
        {"left, a blank fill", "L", ' ', {}, leftJustified("ALL \" \"", false)},
        {"left, no fill character", "L", 0, {}, leftJustified("SPACES", false)},
        {"left, no fill character, null fill", "L", 0, {.useNullFill = true}, leftJustified("ALL LOW-VALUES", false)},
        {"left, a fill character, a leading sign", "LL", '*', {}, leftJustified("ALL \"*\"", true)},
        {"left, a trailing sign", "LT", '*', {}, leftJustified("ALL \"*\"", false)},
        {"right, a fill character", "R", '*', {}, {L(11, "INSPECT " + kChar), L(13, "REPLACING LEADING SPACE BY \"*\"")}},
        {"right, a quotation mark", "R", '"', {},
         {L(11, "INSPECT " + kChar), L(13, "REPLACING LEADING SPACE BY \"\"\"\"")}},
        {"right, no fill character, null fill, a leading sign", "RL", 0, {.useNullFill = true},
         Lines{L(11, "MOVE ZERO TO QYZZERO-COUNT"), L(11, "INSPECT " + kChar),
               L(13, "TALLYING QYZZERO-COUNT FOR LEADING SPACE"), L(13, "REPLACING LEADING SPACE BY LOW-VALUES")} +
             rightSignAfterFill},
        {"right, a blank fill", "R", ' ', {}, {}},
        {"right, no fill character, a leading sign", "RL", 0, {},
         {L(13, "IF V OF S < 0"), L(15, "MOVE ZERO TO QYZZERO-COUNT"), L(15, "INSPECT " + kChar),
          L(17, "TALLYING QYZZERO-COUNT"), L(17, "FOR LEADING SPACES"), L(15, "IF QYZZERO-COUNT > ZERO"),
          L(17, "MOVE \"-\" TO " + kChar), L(19, "(QYZZERO-COUNT:1)"), L(15, "ELSE"),
          L(17, "MOVE \"-\" TO " + kChar + "(1:1)"), L(15, "END-IF"), L(13, "END-IF")}},
        {"none, a leading sign", "0L", '*', {}, {}},
    };
    for (const Case& c : cases) {
        const std::string justification = c.edits[0] == '0' ? "0" : "\"" + c.edits.substr(0, 1) + "\"";
        const Variable v{.length = 12,
                         .field = R"(, "numericData": true)",
                         .generalEdits = "\"justification\": " + justification,
                         .numericEdits = c.edits.size() > 1 ? "\"sign\": \"" + c.edits.substr(1) + "\"" : ""};
        const Lines lines = written({v}, [&] {
            firstOccurrenceOf("V").genNumericFormatLogic("S", "OF V", "OF OUT", "QYZDATA-R", "QYZDATA",
                                                         static_cast<unsigned char>(c.fill));
        }, c.options);
        EXPECT_EQ(lines, move() + c.after) << c.situation;
    }
}

TEST_F(NumericOutputEditing, ALeftJustifiedFieldLongerThanTheWorkFieldIsRefusedBeforeAnyLine) {
    const auto variable = [](unsigned length, const char* justification) {
        return Variable{.name = "AMOUNT",
                        .length = length,
                        .field = R"(, "numericData": true)",
                        .generalEdits = std::string("\"justification\": ") + justification};
    };
    // The whole block and the editing alone.
    const std::function<void()> writers[] = {
        [] { variableNamed("AMOUNT").genFormatLogic("PM", 1, "S", "QYZDATA-R", "OF AMOUNT", "OF OUT"); },
        [] { firstOccurrenceOf("AMOUNT").genNumericFormatLogic("S", "OF AMOUNT", "OF OUT", "QYZDATA-R", "QYZDATA", ' '); },
    };
    for (const auto& writer : writers) {
        const std::string messages =
            run_.severeMessages(members({variable(31, "\"L\"")}), [&](Task_GenAppl&) { writer(); }, runOptions({}));
        EXPECT_NE(messages.find("ZQN0062"), std::string::npos) << messages;
        EXPECT_NE(messages.find("ZQNMPEDO"), std::string::npos) << messages;
        EXPECT_NE(messages.find("AMOUNT"), std::string::npos) << messages;
        EXPECT_NE(messages.find("31"), std::string::npos) << messages;
        EXPECT_EQ(linesBeforeTheReport(), Lines{});
    }
    // A variable whose second field is too long writes no block of its first either. The reader
    // gives the fields of one variable one length, so the second is lengthened as a caller that
    // lays the image out itself could give it.
    Variable fits = variable(12, "\"L\"");
    Variable second = fits;
    second.occurrences = {2};
    second.row = 6;
    const std::string messages = run_.severeMessages(
        members({fits, second}),
        [&](Task_GenAppl&) {
            for (Gex_MapVarOcc* field : objects<Gex_MapVarOcc>(variableNamed("AMOUNT").occurrencesByNumber))
                if (field->occurrence == 2) field->length = 31;
            writers[0]();
        },
        runOptions({}));
    EXPECT_NE(messages.find("ZQN0062"), std::string::npos) << messages;
    EXPECT_EQ(linesBeforeTheReport(), Lines{});
    // A field of 30 bytes fits; a right-justified field does not pass through the work field.
    const Lines thirty = written({variable(30, "\"L\"")}, writers[1]);
    EXPECT_TRUE(containsBlock(thirty, {L(13, "MOVE QYZWORK-FORMAT-FIELD(1:30)")}));
    const Lines right = written({variable(31, "\"R\"")}, writers[1]);
    EXPECT_FALSE(right.empty());
}
