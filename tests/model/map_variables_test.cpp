// Map variables: their item core, the edits taken from the first occurrence, the codes of
// justification and sign, and the occurrence lists.
#include "model/map_variables.h"

#include "model/map_fields.h"
#include "tests/model/map_fixture.h"

namespace {
// Builds a map around the variables to be checked, because a Gex_MapVariable is made by its map
// from the field records and not by the test.
class MapVariables : public MapRun {
protected:
    // The length of 7 is what bytes() reports later. With 0x80 in flags2 the variable is numeric;
    // with the default 0 it is a character variable.
    FieldSpec field(std::uint16_t row, std::uint16_t column, const VariableSpec& variable, std::uint8_t flags2 = 0) {
        FieldSpec f;
        f.row = row;
        f.column = column;
        f.length = 7;
        f.flags1 = 0x01;
        f.flags2 = flags2;
        f.withVariable = true;
        f.variable = variable;
        return f;
    }
    // One map with the given fields; the first variable of it.
    Gex_MapVariable* variableOf(const std::vector<FieldSpec>& fields, std::uint8_t mapFlags = 0) {
        MapSpec wanted;
        // Each call gets its own map name, V1, V2 and so on, so that a second call in a test does
        // not repeat the name of a map that still exists.
        wanted.name = "V" + std::to_string(++maps_);
        wanted.flags = mapFlags;
        wanted.fields = fields;
        std::uint32_t definition = map(wanted);
        start();
        map_ = new Gex_Map(definition);
        return at<Gex_MapVariable>(map_->variables, 1);
    }
    // Gives each edit a value that differs from its default, and each message number a different
    // one, so a value that is lost or put in the wrong member shows up.
    static VariableSpec withEdits(const std::string& name) {
        VariableSpec v;
        v.name = name;
        v.editType = 3;
        v.editOrder = 4;
        v.decimals = 2;
        v.description = "Amount due";
        v.withGeneral = true;
        v.general = {11, 12, 13, 14, 3, '*', 'R', "EDRTN", "YY/MM/DD", 0x0F};
        v.withNumeric = true;
        v.numeric = {21, 'T', "-100", "9999", 0x07};
        return v;
    }

    int maps_ = 0;
    Gex_Map* map_ = nullptr;
};
}  // namespace

TEST_F(MapVariables, TheFirstOccurrenceGivesEveryEdit) {
    // 0x80 makes the field numeric, which the numeric edits need to be taken over. Justification
    // 'R' becomes 2, sign 'T' becomes 2, and the flag bytes 0x0F and 0x07 turn on four and three
    // flags.
    Gex_MapVariable* v = variableOf({field(1, 1, withEdits("AMOUNT"), 0x80)});
    EXPECT_EQ(v->gexName(), "AMOUNT");
    EXPECT_EQ(v->symbolType(), SymMapVariable);
    EXPECT_EQ(v->dataType(), TypeNUM);
    EXPECT_EQ(v->bytes(), 7u);
    EXPECT_EQ(v->decimals(), 2u);
    EXPECT_EQ(v->description(), "Amount due");
    EXPECT_EQ(v->editType, 3);
    EXPECT_EQ(v->editOrder, 4);
    EXPECT_EQ(v->msgNum_invalid, 11);
    EXPECT_EQ(v->msgNum_minInput, 12);
    EXPECT_EQ(v->msgNum_req, 13);
    EXPECT_EQ(v->msgNum_edit, 14);
    EXPECT_EQ(v->minInputLen, 3u);
    EXPECT_EQ(v->fillChar, '*');
    EXPECT_EQ(v->justify, 2);
    EXPECT_EQ(v->editRtnName, "EDRTN");
    EXPECT_EQ(v->dateFormat, "YY/MM/DD");
    EXPECT_TRUE(v->reqValidInput && v->useHexEdit && v->foldField && v->useSOSIedit);
    EXPECT_EQ(v->sign, 2);
    EXPECT_EQ(v->msgNum_range, 21);
    EXPECT_EQ(v->minValue, "-100");
    EXPECT_EQ(v->maxValue, "9999");
    EXPECT_TRUE(v->hasCurrSymb && v->hasNumSep && v->useZeroEdit);
    EXPECT_EQ(v->occurs(), 1u);
}

TEST_F(MapVariables, WithoutEditRecordsTheDefaultsStay) {
    VariableSpec plain;
    plain.name = "PLAIN";
    // The edit type 9 is stored as 5. The map flag 0x02 supplies the folding, as there is no
    // general edits record to decide it.
    plain.editType = 9;
    Gex_MapVariable* v = variableOf({field(1, 1, plain)}, 0x02);
    EXPECT_EQ(v->editType, 5);
    EXPECT_EQ(v->editOrder, 0);
    EXPECT_EQ(v->sign, 3);
    EXPECT_EQ(v->justify, 1);
    EXPECT_TRUE(v->foldField);  // the map's foldVar
    EXPECT_FALSE(v->reqValidInput || v->useHexEdit || v->useSOSIedit || v->hasCurrSymb);
    EXPECT_TRUE(v->editRtnName.empty());
    EXPECT_EQ(v->fillChar, 0);
}

TEST_F(MapVariables, FoldFollowsTheGeneralEditsWhenThereAreAny) {
    VariableSpec v = withEdits("F");
    // The record is present with its flags off, and that overrules the map's 0x02. The presence of
    // the record decides, not its content.
    v.general.flags = 0;
    EXPECT_FALSE(variableOf({field(1, 1, v)}, 0x02)->foldField);
}

TEST_F(MapVariables, ACharacterFieldIgnoresNumericEdits) {
    // The same edits as in the first test, but without 0x80 in flags2. The numeric record is laid
    // out and still not used, so sign stays 3 and not the 2 for 'T'.
    Gex_MapVariable* v = variableOf({field(1, 1, withEdits("TEXT"))});
    EXPECT_EQ(v->dataType(), TypeCHA);
    EXPECT_EQ(v->sign, 3);
    EXPECT_EQ(v->msgNum_range, 0);
    EXPECT_TRUE(v->minValue.empty());
    EXPECT_FALSE(v->hasCurrSymb);
    EXPECT_EQ(v->msgNum_invalid, 11);  // general edits still apply
}

TEST_F(MapVariables, JustificationAndSignCodes) {
    struct Case { std::uint8_t code; unsigned char justify, sign; };
    // Code 0 gives 3 and an unknown code 4, for both functions. 'R' is no sign and 'T' no
    // justification, so each gives 4 in the other function. A variable without general edits keeps
    // justify 1 and does not get the 3 for code 0.
    const Case cases[] = {{'L', 1, 1}, {'R', 2, 4}, {'T', 4, 2}, {0, 3, 3}, {'X', 4, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(Gex_MapVariable::justifyOf(c.code), c.justify) << int(c.code);
        EXPECT_EQ(Gex_MapVariable::signOf(c.code), c.sign) << int(c.code);
    }
}

TEST_F(MapVariables, QYZMSGIsAlwaysJustifiedAsNone) {
    VariableSpec v = withEdits("QYZMSG");
    // 'L' would give 1 for another name; for this one the code is overruled.
    v.general.justification = 'L';
    EXPECT_EQ(variableOf({field(1, 1, v)})->justify, 3);
}

TEST_F(MapVariables, EditsComeFromOccurrenceZeroOrOneOnly) {
    VariableSpec second = withEdits("ARR");
    second.occurrence = 2;
    second.general.msgInvalid = 99;
    VariableSpec first = withEdits("ARR");
    first.occurrence = 1;
    VariableSpec third = withEdits("ARR");
    third.occurrence = 3;
    third.general.msgInvalid = 77;
    // Occurrence 2 comes first in the list, so its 99 would win if the first node gave the edits;
    // the 11 comes from occurrence 1. By position the order is row 2, then row 5 column 1, then
    // row 5 column 20, that is occurrences 3, 2, 1.
    Gex_MapVariable* v = variableOf({field(5, 1, second), field(5, 20, first), field(2, 1, third)});
    EXPECT_EQ(v->msgNum_invalid, 11);
    EXPECT_EQ(v->occurs(), 3u);
    EXPECT_EQ(at<Gex_MapVarOcc>(v->occurrencesByNumber, 1)->occurrence, 1u);
    EXPECT_EQ(at<Gex_MapVarOcc>(v->occurrencesByNumber, 2)->occurrence, 2u);
    EXPECT_EQ(at<Gex_MapVarOcc>(v->occurrencesByNumber, 3)->occurrence, 3u);
    EXPECT_EQ(at<Gex_MapVarOcc>(v->occurrencesByPosition, 1)->occurrence, 3u);
    EXPECT_EQ(at<Gex_MapVarOcc>(v->occurrencesByPosition, 2)->occurrence, 2u);
    EXPECT_EQ(at<Gex_MapVarOcc>(v->occurrencesByPosition, 3)->occurrence, 1u);
    EXPECT_EQ(at<Gex_MapVarOcc>(v->occurrencesByPosition, 1)->variable, v);
}

TEST_F(MapVariables, AFirstNodeNumberedTwoGivesNoEdits) {
    VariableSpec second = withEdits("ARR");
    second.occurrence = 2;
    // Being the sole occurrence does not help: number 2 is neither 0 nor 1, so the message number
    // 11 and the edit order 4 are not taken.
    Gex_MapVariable* v = variableOf({field(1, 1, second)});
    EXPECT_EQ(v->msgNum_invalid, 0);
    EXPECT_EQ(v->editOrder, 0);
}

TEST_F(MapVariables, OccurrencesAtOnePositionKeepTheirOrder) {
    VariableSpec a = withEdits("SAME");
    a.occurrence = 2;
    VariableSpec b = withEdits("SAME");
    b.occurrence = 1;
    // Row and column are equal, so the order of the fields decides and not the occurrence number:
    // 2 stays before 1.
    Gex_MapVariable* v = variableOf({field(3, 3, a), field(3, 3, b)});
    EXPECT_EQ(at<Gex_MapVarOcc>(v->occurrencesByPosition, 1)->occurrence, 2u);
    EXPECT_EQ(at<Gex_MapVarOcc>(v->occurrencesByPosition, 2)->occurrence, 1u);
}

TEST_F(MapVariables, TheDumpWritesEveryLabel) {
    VariableSpec v;
    // Just the name is given. The dump therefore shows the defaults, among them edit type 5
    // although the record holds 0.
    v.name = "X";
    std::vector<FieldSpec> fields = {field(1, 1, v)};
    MapSpec wanted;
    wanted.fields = fields;
    std::uint32_t definition = map(wanted);
    start();
    traceOn();
    new Gex_Map(definition);
    const std::vector<std::string> expected = {
        "========Gex_MapVariable::dump()========",
        "dataType(1)", "occurs(1)", "editType(5)", "editOrder(0)", "msgNum_range(0)", "sign(3)", "minValue()",
        "maxValue()", "hasCurrSymb(0)", "hasNumSep(0)", "useZeroEdit(0)", "msgNum_minInput(0)", "msgNum_invalid(0)",
        "msgNum_req(0)", "msgNum_edit(0)", "fillChar(0)", "justify(1)", "editRtnName()", "dateFormat()",
        "reqValidInput(0)", "useHexEdit(0)", "foldField(0)", "useSOSIedit(0)", "minInputLen(0)",
    };
    EXPECT_EQ(traceLines("<MBMVR-A0>"), expected);
}

// The numeric-edited view's room: the decimal point and decimals, a trailing sign (2), the
// currency sign, and a digit where there is no decimal; at most 18 digits.
TEST(EditedView, HoldsItsEditsAndADigitOrADecimal) {
    // The cases follow one sum: from the length take the decimals and their point, 1 for a
    // trailing sign and 1 for the currency sign. What remains is left for integer digits. It must
    // not be negative, and without decimals it must be at least 1. For .99+ that is 4 - 3 - 1 = 0,
    // enough because there are decimals; for a lone currency sign it is 0 without decimals, so
    // there is no room.
    struct Case {
        std::int32_t length, decimals;
        unsigned char sign;
        bool currency, separators, room;
    };
    const Case cases[] = {
        {1, 0, 3, false, false, true},   // 9
        {1, 0, 2, false, false, false},  // a trailing sign alone
        {2, 0, 2, false, false, true},   // 9+
        {1, 0, 1, false, false, true},   // a leading sign takes no position of its own
        {1, 0, 3, true, false, false},   // a currency sign alone
        {2, 0, 3, true, false, true},    // $9
        {3, 2, 3, false, false, true},   // .99
        {2, 2, 3, false, false, false},  // no room for the point
        {3, 5, 3, false, false, false},
        {4, 2, 2, false, false, true},   // .99+
        {30, 18, 3, false, true, true},  // cut to 18 decimals
        {25, 19, 3, false, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hasRoomForEditedView(c.length, c.decimals, c.sign, c.currency, c.separators), c.room)
            << c.length << " bytes, " << c.decimals << " decimals, sign " << int(c.sign);
    // 25 - 3 leaves 22 places, but 2 of the 18 digits are decimals, so 16 remain.
    EXPECT_EQ(editedIntegerDigits(25, 2, 3, false, false), 16);  // cut to 18 digits
    // 8 - 3 for .99 and - 1 for the currency sign leave 4, below the limit.
    EXPECT_EQ(editedIntegerDigits(8, 2, 3, true, false), 4);     // $9999.99
}
