// Maps from their member-definition records: attribute mappings of the fields, occurrences
// placed by rows and columns, variables found by name, devices, the class list, the name
// conflict and the trace dump.
#include "model/maps.h"

#include "model/map_fields.h"
#include "model/map_variables.h"
#include "tests/model/map_fixture.h"

namespace {
// Fixture with small builders for field descriptions. The tests keep one order: map() lays out the
// definition, start() begins the run, and only then is Gex_Map constructed from the number that
// map() returned. A test that needs several definitions for one run lays them all out before its
// single start().
class Maps : public MapRun {
protected:
    // The length follows the text, so the field is exactly as long as its constant. Tests of
    // padding or overrun overwrite length afterwards.
    FieldSpec constant(std::uint16_t row, std::uint16_t column, const std::string& text) {
        FieldSpec field;
        field.row = row;
        field.column = column;
        field.length = static_cast<std::uint16_t>(text.size());
        field.text = text;
        return field;
    }
    // Sets both things a variable field needs: the 0x01 bit in flags1 and the variable reference
    // itself. With the bit alone the map makes a constant. The occurrence number stays 0 unless a
    // test places numbered occurrences of one name.
    FieldSpec variableField(std::uint16_t row, std::uint16_t column, const std::string& name, std::int16_t occurrence = 0) {
        FieldSpec field;
        field.row = row;
        field.column = column;
        field.length = 5;
        field.flags1 = 0x01;
        field.withVariable = true;
        field.variable.name = name;
        field.variable.occurrence = occurrence;
        return field;
    }
    // Positions count from 1, as with at(), so fieldAt(map, 1) is the first field in sorted order.
    static Gex_MapField* fieldAt(const Gex_Map& map, int position) { return at<Gex_MapField>(map.fields, position); }
};
}  // namespace

TEST_F(Maps, AMapTakesItsHeaderAndBody) {
    MapSpec wanted;
    wanted.headerByte = 7;
    wanted.rows = 12;
    wanted.cols = 40;
    wanted.startRow = 3;
    wanted.startCol = 5;
    wanted.helpKey = 1;
    // Zero entries are unused slots: of these five values only 3, 12 and 24 become keys, which
    // gives the count of 3 below.
    wanted.keys = {3, 0, 12, 0, 24};
    wanted.devices = {19, 0, 7};
    wanted.helpMap = "HELPMAP";
    // The two low bits together turn on SOSIhasPos and foldVar, both checked below.
    wanted.flags = 0x03;
    std::uint32_t definition = map(wanted);
    start();

    auto* m = new Gex_Map(definition);
    EXPECT_EQ(m->name(), "MAP1");
    EXPECT_EQ(m->symbolType(), SymMap);
    EXPECT_EQ(m->grpName, "GROUP1");
    EXPECT_EQ(m->headerByte, 7);
    EXPECT_TRUE(m->hasHeaderByte());
    EXPECT_EQ(m->helpKey, 1);
    EXPECT_EQ(m->helpMapName, "HELPMAP");
    EXPECT_TRUE(m->SOSIhasPos);
    EXPECT_TRUE(m->foldVar);
    EXPECT_EQ(m->sizeRows, 12u);
    EXPECT_EQ(m->sizeCols, 40u);
    EXPECT_EQ(m->startPosRow, 3u);
    EXPECT_EQ(m->startPosCol, 5u);
    EXPECT_EQ(m->myMod.date, "2024-02-29");
    EXPECT_EQ(m->myMod.time, "10.11.12");
    ASSERT_EQ(m->keys.count, 3);
    // A key is kept as a string of one character whose code is the key number, so key 3 is char(3)
    // and not the digit "3".
    EXPECT_EQ(static_cast<StringNode*>(m->keys.first)->value, AString(char(3)));
    EXPECT_EQ(static_cast<StringNode*>(m->keys.last)->value, AString(char(24)));
    ASSERT_EQ(m->devices.count, 3);
    EXPECT_EQ(at<Gex_Device>(m->devices, 1)->device(), Dev6812_2);
    EXPECT_EQ(at<Gex_Device>(m->devices, 2)->device(), Dev6812_5);
    EXPECT_EQ(at<Gex_Device>(m->devices, 3)->device(), DevPrinter);
    // Each device also enters the list of its class, so the count equals that of this map alone:
    // no other device is alive in this run.
    EXPECT_EQ(Gex_Device::class_list.count, 3);
    // The default order holds as long as no variable brings an edit order of its own; a map
    // without fields therefore keeps it.
    EXPECT_TRUE(m->defaultEditOrder);
    EXPECT_EQ(m->fields.count, 0);
    EXPECT_EQ(m->constants.count, 0);
    EXPECT_EQ(m->variables.count, 0);
    EXPECT_EQ(m->varOccurrences.count, 0);
    // These flags and the byte count depend on more than the header, so a map without fields must
    // leave every one of them off and its size at zero.
    EXPECT_FALSE(m->hasVars || m->isConversed || m->isFloatMap || m->isPrintMap || m->needsQyzconv ||
                 m->usedAsOutputParm || m->hasTableEdit || m->hasDateEdit || m->hasQYZMSG || m->hasGroupEdit);
    EXPECT_EQ(m->bytes(), 0u);
}

TEST_F(Maps, FieldAttributesAreMappedFromTheirCodes) {
    // The first five members are the codes as they stand in the record, the others the values the
    // field must hold after mapping.
    struct Case {
        std::uint8_t colour, highlight, intensity, flags1, flags2;
        unsigned char wantColour, wantHighlight, wantIntensity, wantOutline, wantProtection;
        Enum_DataType wantType;
    };
    // The codes are translated, not copied: colour 0 becomes 8, 1 becomes 3, 8 becomes 9.
    // Intensity 0 to 3 becomes 1 to 4, and the unlisted code 9 also ends at 4. Outline adds up its
    // bits, 0x40 as 1, 0x20 as 2, 0x10 as 4 and 0x08 as 8, so 0x78 gives 15. Bit 0x80 of flags2
    // gives TypeNUM, unless 0x02 or 0x04 of flags1 makes it TypeDBCS or TypeMIX.
    const Case cases[] = {
        {0, 0, 0, 0x00, 0x00, 8, 4, 1, 0, 2, TypeCHA},
        {1, 1, 1, 0x00, 0x01, 3, 1, 2, 0, 1, TypeCHA},
        {2, 2, 2, 0x80, 0x01, 1, 2, 3, 0, 3, TypeCHA},
        {3, 3, 3, 0x10, 0x80, 2, 3, 4, 4, 2, TypeNUM},
        {4, 4, 9, 0x40, 0x00, 4, 5, 4, 1, 2, TypeCHA},
        {5, 0, 0, 0x20, 0x00, 5, 4, 1, 2, 2, TypeCHA},
        {6, 0, 0, 0x08, 0x00, 6, 4, 1, 8, 2, TypeCHA},
        {7, 0, 0, 0x78, 0x00, 7, 4, 1, 15, 2, TypeCHA},
        {8, 0, 0, 0x02, 0x80, 9, 4, 1, 0, 2, TypeDBCS},
        {0, 0, 0, 0x04, 0x80, 8, 4, 1, 0, 2, TypeMIX},
    };
    MapSpec wanted;
    std::uint16_t column = 1;
    for (const Case& c : cases) {
        // Rising columns in one row keep the sorted constants in table order, so case i is found
        // at position i + 1.
        FieldSpec field = constant(1, column++, "X");
        field.colour = c.colour;
        field.highlight = c.highlight;
        field.intensity = c.intensity;
        field.flags1 = c.flags1;
        field.flags2 = c.flags2;
        wanted.fields.push_back(field);
    }
    std::uint32_t definition = map(wanted);
    start();
    auto* m = new Gex_Map(definition);
    ASSERT_EQ(m->constants.count, static_cast<int>(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const Gex_MapField* field = at<Gex_MapField>(m->constants, static_cast<int>(i) + 1);
        EXPECT_EQ(field->colour, c.wantColour) << i;
        EXPECT_EQ(field->highlight, c.wantHighlight) << i;
        EXPECT_EQ(field->intensity, c.wantIntensity) << i;
        EXPECT_EQ(field->outline, c.wantOutline) << i;
        EXPECT_EQ(field->protection, c.wantProtection) << i;
        EXPECT_EQ(field->dataType, c.wantType) << i;
        EXPECT_FALSE(field->isVariable) << i;
    }
}

TEST_F(Maps, FieldFlagsAndTextAreTaken) {
    MapSpec wanted;
    FieldSpec field = constant(2, 3, "AB");
    field.length = 6;
    field.textPosition = 2;
    // Six bits for the six switches checked below. Bits 0x01 and 0x80 are left out because they
    // decide protection and data type, which the table test above covers.
    field.flags2 = 0x04 | 0x08 | 0x10 | 0x20 | 0x02 | 0x40;
    wanted.fields = {field};
    std::uint32_t definition = map(wanted);
    start();
    auto* m = new Gex_Map(definition);
    const Gex_MapField* f = at<Gex_MapField>(m->constants, 1);
    // Text position 2 puts two blanks before "AB", and the field length of 6 adds two after it.
    EXPECT_EQ(f->text, "  AB  ");
    EXPECT_EQ(f->length, 6u);
    EXPECT_EQ(f->row, 2u);
    EXPECT_EQ(f->column, 3u);
    EXPECT_TRUE(f->isNumeric);
    EXPECT_TRUE(f->isDetectable);
    EXPECT_TRUE(f->mandatoryFill);
    EXPECT_TRUE(f->mandatoryEntry);
    EXPECT_TRUE(f->isModified);
    EXPECT_TRUE(f->hasCursor);
}

TEST_F(Maps, AConstantTextIsWrittenOverItsFieldAndNotCut) {
    // The resulting text is as long as the larger of the field length and position plus text size.
    // For length 4, position 2 and "ABCD" that is 2 + 4 = 6 characters; for length 3, position 5
    // and "AB" it is 7.
    struct Case { std::uint16_t length, position; const char* text; const char* expected; };
    const Case cases[] = {
        {6, 0, "AB", "AB    "},
        {6, 4, "AB", "    AB"},
        {4, 2, "ABCD", "  ABCD"},  // runs past the field's end: kept whole
        {2, 0, "ABCDE", "ABCDE"},
        {3, 5, "AB", "     AB"},   // starts beyond the field: blanks up to it
    };
    for (const Case& c : cases) {
        MapSpec wanted;
        // Gives each case a map name of its own, such as MAB0 or MABCD2, which also labels a
        // failure.
        wanted.name = std::string("M") + c.text + std::to_string(c.position);
        FieldSpec field = constant(1, 1, c.text);
        field.length = c.length;
        field.textPosition = c.position;
        wanted.fields = {field};
        std::uint32_t definition = map(wanted);
        start();
        auto* m = new Gex_Map(definition);
        EXPECT_EQ(at<Gex_MapField>(m->constants, 1)->text, c.expected) << wanted.name;
        // Only the text grows past the field; the length keeps the value from the record, so the
        // two may differ.
        EXPECT_EQ(at<Gex_MapField>(m->constants, 1)->length, c.length);
    }
}

TEST_F(Maps, AFieldNamesTheVariableOfItsOwnNameOnly) {
    MapSpec wanted;
    wanted.fields = {
        variableField(1, 1, "CUSTNO"),
        variableField(2, 1, "CUST"),    // a prefix of CUSTNO: a variable of its own
        variableField(3, 1, "CUSTNOX"), // CUSTNO is a prefix of it: a variable of its own
        variableField(4, 1, "CUSTNO"),
    };
    std::uint32_t definition = map(wanted);
    start();
    auto* m = new Gex_Map(definition);
    // Four fields give three variables: the first and fourth share CUSTNO, which then counts two
    // occurrences. The list follows the first field of each name.
    ASSERT_EQ(m->variables.count, 3);
    EXPECT_EQ(at<Gex_MapVariable>(m->variables, 1)->gexName(), "CUSTNO");
    EXPECT_EQ(at<Gex_MapVariable>(m->variables, 1)->occurs(), 2u);
    EXPECT_EQ(at<Gex_MapVariable>(m->variables, 2)->gexName(), "CUST");
    EXPECT_EQ(at<Gex_MapVariable>(m->variables, 2)->occurs(), 1u);
    EXPECT_EQ(at<Gex_MapVariable>(m->variables, 3)->gexName(), "CUSTNOX");
    EXPECT_EQ(at<Gex_MapVariable>(m->variables, 3)->occurs(), 1u);
}

TEST_F(Maps, OccurrencesStartOnePositionAfterTheAttribute) {
    // The attribute takes the field's own position and the data starts one column later. On the 24
    // by 80 map, column 80 leads to 81, which wraps to column 1 of the next row; from row 24 that
    // would be row 25, which wraps to row 1.
    struct Case { std::uint16_t row, column; std::uint32_t wantRow, wantColumn; };
    const Case cases[] = {
        {1, 1, 1, 2},
        {3, 79, 3, 80},
        {3, 80, 4, 1},   // last column: first column of the next row
        {24, 80, 1, 1},  // last column of the last row: row 1
    };
    for (const Case& c : cases) {
        MapSpec wanted;
        wanted.name = "M" + std::to_string(c.row) + "X" + std::to_string(c.column);
        wanted.fields = {variableField(c.row, c.column, "FLD")};
        std::uint32_t definition = map(wanted);
        start();
        auto* m = new Gex_Map(definition);
        const Gex_MapVarOcc* occurrence = at<Gex_MapVarOcc>(m->varOccurrences, 1);
        EXPECT_EQ(occurrence->row, c.wantRow) << c.row << "," << c.column;
        EXPECT_EQ(occurrence->column, c.wantColumn) << c.row << "," << c.column;
        EXPECT_TRUE(occurrence->isVariable);
    }
}

TEST_F(Maps, FieldsAreSortedByRowThenColumnAndVariablesByFirstField) {
    MapSpec wanted;
    // The fields are given out of order on purpose, with two constants at the same position and
    // the two occurrences of B on either side of C.
    wanted.fields = {
        constant(5, 1, "E"),
        variableField(2, 10, "B", 1),
        constant(1, 20, "A"),
        variableField(2, 1, "C"),
        variableField(7, 1, "B", 2),
        constant(1, 20, "A2"),
    };
    std::uint32_t definition = map(wanted);
    start();
    auto* m = new Gex_Map(definition);
    ASSERT_EQ(m->fields.count, 6);
    EXPECT_EQ(fieldAt(*m, 1)->text, "A");
    EXPECT_EQ(fieldAt(*m, 2)->text, "A2");  // same position: order of definition
    EXPECT_EQ(fieldAt(*m, 3)->row, 2u);
    // A variable field reports the position of its data, so the field defined at column 1 stands
    // at 2 and the one defined at column 10 at 11. Constants keep the column of their definition.
    EXPECT_EQ(fieldAt(*m, 3)->column, 2u);
    EXPECT_EQ(fieldAt(*m, 4)->column, 11u);
    EXPECT_EQ(fieldAt(*m, 5)->text, "E");
    EXPECT_EQ(fieldAt(*m, 6)->row, 7u);
    EXPECT_EQ(m->constants.count, 3);
    ASSERT_EQ(m->variables.count, 2);
    // B comes before C although C sorts first on the screen (column 1 against column 10 of row 2):
    // variables are listed by their first field in definition order, not in sorted order.
    EXPECT_EQ(at<Gex_MapVariable>(m->variables, 1)->gexName(), "B");
    EXPECT_EQ(at<Gex_MapVariable>(m->variables, 2)->gexName(), "C");
    // Two occurrences of B and one of C; the constants add none.
    EXPECT_EQ(m->varOccurrences.count, 3);
    Gex_MapVariable* b = m->findMapVariable("B");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->occurs(), 2u);
    EXPECT_EQ(b->totalOccurs(), 2u);
    EXPECT_EQ(b->owner(), m);
    EXPECT_EQ(m->variableInScope("C"), m->findMapVariable("C"));
    EXPECT_EQ(m->findMapVariable("D"), nullptr);
}

TEST_F(Maps, AVariableFlagWithoutReferenceMakesAConstant) {
    MapSpec wanted;
    FieldSpec field = constant(1, 1, "X");
    // The bit says variable, but no reference is laid out with the field, so there is no name to
    // make a variable from.
    field.flags1 = 0x01;
    wanted.fields = {field};
    std::uint32_t definition = map(wanted);
    start();
    auto* m = new Gex_Map(definition);
    EXPECT_EQ(m->constants.count, 1);
    EXPECT_EQ(m->variables.count, 0);
}

TEST_F(Maps, AnEditOrderOfItsOwnTurnsOffTheDefaultOrder) {
    MapSpec wanted;
    wanted.fields = {variableField(1, 1, "A"), variableField(2, 1, "B")};
    // One variable with its own order is enough to turn the default off for the whole map; A keeps
    // none.
    wanted.fields[1].variable.editOrder = 3;
    std::uint32_t definition = map(wanted);
    start();
    auto* m = new Gex_Map(definition);
    EXPECT_FALSE(m->defaultEditOrder);
}

TEST_F(Maps, TheClassListIsSortedByNameAndFindTellsGroupsApart) {
    MapSpec wanted;
    // The names are created out of order and MB occurs in two groups, so both the sorting and the
    // lookup by group have something to decide.
    const char* names[][2] = {{"MB", "G1"}, {"MA", "G1"}, {"MB", "G2"}, {"MC", "G1"}};
    std::vector<std::uint32_t> definitions;
    for (auto& n : names) {
        wanted.name = n[0];
        wanted.group = n[1];
        definitions.push_back(map(wanted));
    }
    start();
    // Kept in order of creation, so maps[0] is MB of G1 and maps[1] is MA, while the class list
    // must start with MA.
    std::vector<Gex_Map*> maps;
    for (std::uint32_t d : definitions) maps.push_back(new Gex_Map(d));
    ASSERT_EQ(Gex_Map::class_list.count, 4);
    EXPECT_EQ(at<Gex_Map>(Gex_Map::class_list, 1), maps[1]);
    EXPECT_EQ(at<Gex_Map>(Gex_Map::class_list, 2), maps[0]);
    EXPECT_EQ(at<Gex_Map>(Gex_Map::class_list, 3), maps[2]);  // equal name after the first
    EXPECT_EQ(at<Gex_Map>(Gex_Map::class_list, 4), maps[3]);
    // The name alone would stop at the first MB; the group must match too, and a group without
    // such a map gives null.
    EXPECT_EQ(Gex_Map::find("MB", "G1"), maps[0]);
    EXPECT_EQ(Gex_Map::find("MB", "G2"), maps[2]);
    EXPECT_EQ(Gex_Map::find("MB", "G3"), nullptr);
}

TEST_F(Maps, MapsOfOneNameConflictUntilAllButOneAreAliased) {
    MapSpec wanted;
    wanted.name = "SAME";
    wanted.group = "G1";
    std::uint32_t first = map(wanted);
    wanted.group = "G2";
    std::uint32_t second = map(wanted);
    start();
    auto* a = new Gex_Map(first);
    auto* b = new Gex_Map(second);
    // No naming pass runs here, so the generated names are set by hand.
    a->genName_ = "SAME";
    b->genName_ = "SAME";
    EXPECT_TRUE(a->hasNameConflict());
    EXPECT_TRUE(b->hasNameConflict());
    // The test compares generated names: both maps are still called SAME, yet giving one of them
    // an alias also frees the other.
    a->genName_ = "QYZM-1";
    EXPECT_FALSE(b->hasNameConflict());
    EXPECT_EQ(a->aliasPrefix(), "QYZM");
    EXPECT_EQ(a->maxNameLength(), 8u);
    // Maps share one series of alias numbers, so a takes 1 and b takes 2.
    EXPECT_EQ(a->nextAliasNumber(), 1u);
    EXPECT_EQ(b->nextAliasNumber(), 2u);
}

TEST_F(Maps, AMissingMapGroupIsReportedWhenFirstAsked) {
    std::uint32_t definition = map(MapSpec());
    start();
    auto* m = new Gex_Map(definition);
    // Construction succeeds without the group; it is looked up only here, and a missing one ends
    // in a severe error whose message names both map and group.
    EXPECT_THROW(m->mapGroup(), CndSevereError);
    EXPECT_NE(messages().raw().find("62, ZQNMBMAP Map MAP1 names map group GROUP1, which is not defined"),
              std::string::npos)
        << messages().raw();
}

TEST_F(Maps, TheDumpWritesEveryLabel) {
    MapSpec wanted;
    wanted.helpKey = 2;
    wanted.fields = {variableField(1, 1, "A")};
    std::uint32_t definition = map(wanted);
    start();
    // Tracing must be on before the map is constructed, because the constructor writes the dump.
    traceOn();
    new Gex_Map(definition);
    const std::vector<std::string> lines = traceLines("<MBMAP-A0>");
    // The whole list is compared, so order, spelling and number of the labels all count. Values
    // not set above are defaults of the record, such as start position 1,1 and size 24 by 80.
    const std::vector<std::string> expected = {
        "========Gex_Map::dump()========",
        "grpName(GROUP1)", "helpMapName()", "helpKey(2)", "startPosRow(1)", "startPosCol(1)", "sizeRows(24)",
        "sizeCols(80)", "SOSIhasPos(0)", "foldVar(0)", "myMod.date(2024-02-29)", "myMod.time(10.11.12)",
        "hasVars(0)", "hasGroupEdit(0)", "hasQYZMSG(0)", "needsQyzconv(0)", "isFloatMap(0)", "isConversed(0)",
        "isPrintMap(0)", "usedAsOutputParm(0)", "sizeOfVars(0)",
    };
    EXPECT_EQ(lines, expected);
    // Variables are traced under a tag of their own, so their lines do not mix with those of the
    // map.
    const std::vector<std::string> variableLines = traceLines("<MBMVR-A0>");
    ASSERT_FALSE(variableLines.empty());
    EXPECT_EQ(variableLines.front(), "========Gex_MapVariable::dump()========");
}
