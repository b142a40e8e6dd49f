// The numeric-edited view of a map variable's data: the picture from the variable's decimals,
// currency sign, separators, sign, zero editing and fill character, cut to 18 digits; one
// redefinition when the picture fills the field, a right-aligned one behind a filler when it is
// shorter; a field too short for its edits refused.
#include <string>

#include <gtest/gtest.h>

#include "mapgroup/print_line_parts.h"
#include "tests/appmaps/formatted_variable.h"

using namespace formatted_variable;

namespace {
struct Case {
    const char* situation;
    unsigned length;
    unsigned decimals;
    std::string numericEdits;
    std::string generalEdits;
    char decimalPoint;
    Lines expected;
};

// The one redefinition at level 15 of a picture that fills the field.
Lines whole(const std::string& picture) {
    return pic(16, "15  QYZDATA-R REDEFINES QYZDATA ", "PIC " + picture + ".");
}

class MapVariableItems : public FormattedVariable {
protected:
    static Variable numeric(unsigned length, unsigned decimals, const std::string& numericEdits,
                            const std::string& generalEdits) {
        return {.name = "AMOUNT",
                .length = length,
                .field = R"(, "numericData": true)",
                .generalEdits = generalEdits,
                .numericEdits = numericEdits,
                .decimals = decimals};
    }
    static ApplRunOptions options(char decimalPoint) {
        ApplRunOptions options;
        options.commentLevel = "MINIMUM";
        options.controlFields = std::string(R"(, "decimalPoint": ")") + decimalPoint + R"(", "currencySign": "$")";
        return options;
    }
    Lines ioItem(const Case& c) {
        return run_.lines(members({numeric(c.length, c.decimals, c.numericEdits, c.generalEdits)}),
                          [](Task_GenAppl&) { genMapVarIoItem(variableNamed("AMOUNT")); }, options(c.decimalPoint));
    }
};
}  // namespace

TEST_F(MapVariableItems, ThePictureCarriesTheVariablesEditing) {
    const std::string blankFill = R"("fillChar": " ")";
    const std::string zeroFill = R"("fillChar": "0")";
    const Case cases[] = {
        {"decimals, zero edit", 7, 2, R"("zeroEdit": true)", blankFill, '.', whole("ZZZ9.99")},
        {"decimals, no zero edit", 7, 2, "", blankFill, '.', whole("ZZZZ.ZZ")},
        {"separators", 10, 0, R"("zeroEdit": true, "numericSeparators": true)", blankFill, '.', whole("ZZ,ZZZ,ZZ9")},
        {"separators, comma point", 10, 0, R"("zeroEdit": true, "numericSeparators": true)", blankFill, ',',
         whole("ZZ.ZZZ.ZZ9")},
        {"currency sign", 8, 2, R"("zeroEdit": true, "currencySymbol": true)", blankFill, '.', whole("$$$$9.99")},
        {"currency sign, zero fill", 8, 2, R"("zeroEdit": true, "currencySymbol": true)", zeroFill, '.',
         whole("$9999.99")},
        {"trailing sign", 8, 2, R"("zeroEdit": true, "sign": "T")", blankFill, '.', whole("ZZZ9.99+")},
        {"comma point", 7, 2, R"("zeroEdit": true)", blankFill, ',', whole("ZZZ9,99")},
        {"18 digits, zero fill", 25, 2, "", zeroFill, '.',
         Lines{at(16, "15  QYZDATA-Q REDEFINES QYZDATA.")} + pic(18, "20  FILLER", "PIC X(6).") +
             pic(18, "20  QYZDATA-R ", "PIC " + std::string(16, '9') + ".99.")},
        {"18 digits, blank fill", 25, 2, "", blankFill, '.',
         Lines{at(16, "15  QYZDATA-Q REDEFINES QYZDATA.")} + pic(18, "20  FILLER", "PIC X(6).") +
             pic(18, "20  QYZDATA-R ", "PIC " + std::string(16, 'Z') + ".ZZ.")},
    };
    for (const Case& c : cases) EXPECT_EQ(ioItem(c), c.expected) << c.situation;
}

TEST_F(MapVariableItems, AFieldTooShortForItsEditsIsAnInternalErrorNamingMapAndVariable) {
    // Too short for the decimals and the sign; and room for the currency sign but for no digit,
    // which would make a picture of the currency sign alone.
    const Variable variables[] = {numeric(3, 2, R"("sign": "T")", ""), numeric(1, 0, R"("currencySymbol": true)", "")};
    for (const Variable& variable : variables) {
        const std::string messages = run_.severeMessages(
            members({variable}), [](Task_GenAppl&) { genMapVarIoItem(variableNamed("AMOUNT")); }, options('.'));
        EXPECT_NE(messages.find("ZQN0062"), std::string::npos) << messages;
        EXPECT_NE(messages.find("AMOUNT"), std::string::npos) << messages;
        EXPECT_NE(messages.find("PM"), std::string::npos) << messages;
    }
}
