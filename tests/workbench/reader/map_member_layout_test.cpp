/*
 * Lays out map members written as JSON and reads every level back through the views: the member's
 * definition, its body, the chain of fields, and for a variable field the reference, the
 * variable's definition and its edit records. Each level holds the address of the next, and
 * address 0 means that there is none, so the tests check a link before they read through it. The
 * Map helper builds the image with the map under test as its first member, followed by the members
 * it may name. Maps that must be refused skip the helper and are judged by the beginning of their
 * error message.
 */
#include "workbench/reader/map_member_layout.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/map_definition.h"
#include "tests/workbench/reader/defined_members.h"

namespace {
// The members the maps below name: their group CUSTGRP, the help map CUSTHELP and the table
// RATES that edits AMOUNT.
constexpr const char* kNamedMembers = R"({"mapGroup": {"name": "CUSTGRP"}}, {"map": {"name": "CUSTHELP", "group": "CUSTGRP"}},)"
                                      R"( {"table": {"name": "RATES"}})";

// One map laid out in an image of its own, with views on its definition and its body ready to
// read. The members of kNamedMembers come along each time, so a test may name CUSTGRP, CUSTHELP or
// RATES without defining them.
struct Map {
    // Takes the inside of the map object, without its braces, and splices it into a member list:
    // the text "group": "CUSTGRP" becomes [{"map": {"group": "CUSTGRP"}}, {"mapGroup": ...}, ...].
    // The map must stay first, because definition(0) is taken as the map's.
    explicit Map(const std::string& fields)
        : run(defineMembers(R"([{"map": {)" + fields + "}}, " + kNamedMembers + "]")),
          definition(run.memory, run.definition(0)),
          body(run.memory, definition.body()) {}

    // The field nodes in list order.
    std::vector<MapFieldNodeView> fields() const {
        std::vector<MapFieldNodeView> nodes;
        // The next address comes from the node just visited, and a first address of 0 ends the
        // loop before any node is read.
        for (std::uint32_t node = body.firstField(); node; node = MapFieldNodeView(run.memory, node).next())
            nodes.push_back(MapFieldNodeView(run.memory, node));
        return nodes;
    }

    // The order of these three matters: members are initialised in the order of their declaration,
    // definition reads from run.memory, and body takes its address from definition. With run
    // further down, the views would be built on an image that does not exist yet.
    DefinedMemberImage run;
    MapDefinitionView definition;
    MapBodyView body;
};
}  // namespace

TEST(MapMemberLayout, HeadAndBody) {
    // No fields are given here, so that head and body are tested alone; the last check of the test
    // expects the field chain to be empty.
    Map map(R"("name": "CUSTMAP", "date": "1998-02-01", "time": "07.08", "group": "CUSTGRP", "headerByte": 1,
        "rows": 24, "cols": 80, "startRow": 2, "startCol": 3, "helpKey": 1, "keys": [3, 0, 12],
        "devices": ["6812-2", "PRINTER", 23], "helpMap": "CUSTHELP", "SOSIhasPos": true, "foldVar": true)");
    EXPECT_EQ(map.run.node(0).type(), MemberDefinitionNodeView::kMap);
    EXPECT_EQ(map.definition.name(), "CUSTMAP");
    EXPECT_EQ(map.definition.date(), "1998-02-01");
    EXPECT_EQ(map.definition.time(), "07.08");
    EXPECT_EQ(map.definition.groupName(), "CUSTGRP");
    EXPECT_EQ(map.definition.headerByte(), 1u);
    EXPECT_EQ(map.body.rows(), 24u);
    EXPECT_EQ(map.body.cols(), 80u);
    EXPECT_EQ(map.body.startRow(), 2u);
    EXPECT_EQ(map.body.startCol(), 3u);
    EXPECT_EQ(map.body.helpKey(), 1u);
    // The list may be shorter than the five slots. A given 0 keeps its place and the slots left
    // over are 0 as well, so [3, 0, 12] reads back as 3, 0, 12, 0, 0.
    const std::uint8_t keys[MapBodyView::kKeyCount] = {3, 0, 12, 0, 0};
    for (unsigned i = 0; i < MapBodyView::kKeyCount; ++i) EXPECT_EQ(map.body.key(i), keys[i]) << i;
    // Names and numbers may be mixed in one list: 6812-2 is device 0, PRINTER is 19 and 23 stands
    // for itself. Going through all device numbers also catches a device that is marked without
    // having been listed.
    for (unsigned device = 0; device < MapBodyView::kDeviceCount; ++device)
        EXPECT_EQ(map.body.isForDevice(device), device == 0 || device == 19 || device == 23) << device;
    EXPECT_EQ(map.body.helpMapName(), "CUSTHELP");
    EXPECT_TRUE(map.body.SOSIhasPos());
    EXPECT_TRUE(map.body.foldVar());
    EXPECT_EQ(map.body.firstField(), 0u);
}

TEST(MapMemberLayout, AnEmptyMapHasZeroesAndEmptyTexts) {
    Map map(R"("name": "EMPTY", "group": "CUSTGRP")");
    // Without its group the map would name the group "", which no group defines.
    EXPECT_NE(checkedMemberError(R"([{"map": {"name": "EMPTY"}}])")
                  .find("members[0].map: map EMPTY names the map group \"\", which no mapGroup member defines"),
              std::string::npos);
    EXPECT_EQ(map.definition.headerByte(), 0u);
    EXPECT_EQ(map.body.rows(), 0u);
    EXPECT_EQ(map.body.startRow(), 0u);
    // Device 0 is a real device (6812-2), not a sign for none, so a map without a device list must
    // leave it unmarked too.
    for (unsigned device = 0; device < MapBodyView::kDeviceCount; ++device) EXPECT_FALSE(map.body.isForDevice(device));
    EXPECT_EQ(map.body.helpMapName(), "");
    EXPECT_FALSE(map.body.SOSIhasPos());
    EXPECT_FALSE(map.body.foldVar());
    EXPECT_TRUE(map.fields().empty());
}

// The flags are split between the two fields. The first sets the outline, skip, protected,
// modified, numeric attribute and detectable flags, the second the other six, and each is also
// checked for flags that only the other one sets. Two flags laid out on the same bit would thus
// show up as a true where false is expected.
TEST(MapMemberLayout, ConstantFieldsWithAttributesAndFlags) {
    // 25 rows, so that the field in row 24, column 80 does not run on over the first one.
    Map map(R"("group": "CUSTGRP", "rows": 25, "cols": 80, "fields": [
        {"row": 1, "column": 2, "length": 12, "text": "Customer", "textPosition": 2,
         "highlight": "REVERSE", "intensity": "BRIGHT", "colour": "TURQUOISE",
         "outlineLeft": true, "outlineOver": true, "outlineRight": true, "outlineUnder": true, "skip": true,
         "protected": true, "modified": true, "numericAttribute": true, "detectable": true},
        {"row": 24, "column": 80, "length": 2, "dbcs": true, "mixed": true,
         "mandatoryFill": true, "mandatoryEntry": true, "cursor": true, "numericData": true, "colour": 7}])");
    const std::vector<MapFieldNodeView> fields = map.fields();
    // An assertion rather than an expectation, because the lines below index the vector and must
    // not run when a field is missing.
    ASSERT_EQ(fields.size(), 2u);
    const MapFieldNodeView& first = fields[0];
    EXPECT_EQ(first.row(), 1u);
    EXPECT_EQ(first.column(), 2u);
    EXPECT_EQ(first.length(), 12u);
    EXPECT_EQ(first.constantText(), "Customer");
    EXPECT_EQ(first.textPosition(), 2u);
    // Names are laid out as their numbers: REVERSE and BRIGHT are both 2, each in its own
    // enumeration, and TURQUOISE is 5. The second field gives its colour as the number 7 directly.
    EXPECT_EQ(first.highlight(), 2u);
    EXPECT_EQ(first.intensity(), 2u);
    EXPECT_EQ(first.colour(), 5u);
    // A constant field has no variable reference: its link is 0 and the variable flag is off.
    EXPECT_EQ(first.variableReference(), 0u);
    EXPECT_FALSE(first.isVariable());
    EXPECT_FALSE(first.isDbcs());
    EXPECT_FALSE(first.isMixed());
    EXPECT_TRUE(first.outlineLeft());
    EXPECT_TRUE(first.outlineOver());
    EXPECT_TRUE(first.outlineRight());
    EXPECT_TRUE(first.outlineUnder());
    EXPECT_TRUE(first.isSkip());
    EXPECT_TRUE(first.isProtected());
    EXPECT_TRUE(first.isModified());
    EXPECT_TRUE(first.isNumericAttribute());
    EXPECT_TRUE(first.isDetectable());
    EXPECT_FALSE(first.mandatoryFill());
    EXPECT_FALSE(first.mandatoryEntry());
    EXPECT_FALSE(first.hasCursor());
    // numericAttribute and numericData are separate flags: this field sets only the first of them,
    // the second field only the other.
    EXPECT_FALSE(first.isNumericData());

    const MapFieldNodeView& second = fields[1];
    // Keys left out read as an empty text or as 0, which for highlight is the value named DEFAULT.
    EXPECT_EQ(second.constantText(), "");
    EXPECT_EQ(second.highlight(), 0u);
    EXPECT_EQ(second.intensity(), 0u);
    EXPECT_EQ(second.colour(), 7u);
    EXPECT_TRUE(second.isDbcs());
    EXPECT_TRUE(second.isMixed());
    EXPECT_FALSE(second.outlineLeft());
    EXPECT_FALSE(second.isSkip());
    EXPECT_FALSE(second.isProtected());
    EXPECT_TRUE(second.mandatoryFill());
    EXPECT_TRUE(second.mandatoryEntry());
    EXPECT_TRUE(second.hasCursor());
    EXPECT_TRUE(second.isNumericData());
}

// The one variable object of the JSON is laid out as up to four records: a reference, a
// definition, and one record for each kind of edits. The numbers include negative ones and 32767,
// the largest a signed halfword holds, so a field read as unsigned or cut short would fail.
TEST(MapMemberLayout, VariableFieldWithReferenceDefinitionAndEdits) {
    Map map(R"("group": "CUSTGRP", "rows": 24, "cols": 80, "fields": [{"row": 3, "column": 10, "length": 7, "numericData": true,
        "variable": {"name": "AMOUNT", "editType": 3, "editOrder": -2, "occurrence": 1, "decimals": 2,
            "description": "Amount due",
            "generalEdits": {"msgInvalid": 101, "msgMinInput": -1, "msgRequired": 32767, "msgEdit": 104,
                "minInputLength": 3, "fillChar": "*", "justification": "R", "editRoutine": "RATES",
                "dateFormat": "YYYY-MM-DD", "required": true, "hexEdit": true, "foldUpper": true, "sosiEdit": true},
            "numericEdits": {"msgRange": 105, "sign": "T", "minValue": "-100.00", "maxValue": "99999.99",
                "currencySymbol": true, "numericSeparators": true, "zeroEdit": true}}}])");
    const std::vector<MapFieldNodeView> fields = map.fields();
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_TRUE(fields[0].isVariable());
    EXPECT_TRUE(fields[0].isNumericData());
    // Stops the test when the link is 0, since the views below would otherwise read whatever lies
    // at address 0.
    ASSERT_NE(fields[0].variableReference(), 0u);
    MapVariableReferenceView reference(map.run.memory, fields[0].variableReference());
    // Of the keys of the variable object, editType is read from the reference; the others checked
    // here are read from the definition or its edit records.
    EXPECT_EQ(reference.editType(), 3u);
    MapVariableDefinitionView definition(map.run.memory, reference.definition());
    EXPECT_EQ(definition.name(), "AMOUNT");
    EXPECT_EQ(definition.editOrder(), -2);
    EXPECT_EQ(definition.occurrence(), 1);
    EXPECT_EQ(definition.decimals(), 2u);
    EXPECT_EQ(definition.description(), "Amount due");

    MapGeneralEditsView general(map.run.memory, definition.generalEdits());
    EXPECT_EQ(general.msgInvalid(), 101);
    EXPECT_EQ(general.msgMinInput(), -1);
    EXPECT_EQ(general.msgRequired(), 32767);
    EXPECT_EQ(general.msgEdit(), 104);
    EXPECT_EQ(general.minInputLength(), 3u);
    EXPECT_EQ(general.fillChar(), '*');
    EXPECT_EQ(general.justification(), 'R');
    EXPECT_EQ(general.editRoutine(), "RATES");
    EXPECT_EQ(general.dateFormat(), "YYYY-MM-DD");
    EXPECT_TRUE(general.required());
    EXPECT_TRUE(general.hexEdit());
    EXPECT_TRUE(general.foldUpper());
    EXPECT_TRUE(general.sosiEdit());

    MapNumericEditsView numeric(map.run.memory, definition.numericEdits());
    EXPECT_EQ(numeric.msgRange(), 105);
    EXPECT_EQ(numeric.sign(), 'T');
    // The bounds stay texts as written, with their sign and trailing zeros; no number is made of
    // them here.
    EXPECT_EQ(numeric.minValue(), "-100.00");
    EXPECT_EQ(numeric.maxValue(), "99999.99");
    EXPECT_TRUE(numeric.currencySymbol());
    EXPECT_TRUE(numeric.numericSeparators());
    EXPECT_TRUE(numeric.zeroEdit());
}

// Both fields show a variable named QYZMSG, yet each has a reference and definition of its own:
// the first reads occurrence 0, the second 2.
TEST(MapMemberLayout, AVariableWithoutEditsHasNoEditRecords) {
    Map map(R"("group": "CUSTGRP", "rows": 24, "cols": 80, "fields": [{"length": 10, "variable": {"name": "QYZMSG"}}, {"row": 2, "length": 10, "variable": {"name": "QYZMSG", "occurrence": 2,
        "generalEdits": {}}}])");
    const std::vector<MapFieldNodeView> fields = map.fields();
    ASSERT_EQ(fields.size(), 2u);
    MapVariableReferenceView first(map.run.memory, fields[0].variableReference());
    EXPECT_EQ(first.editType(), 0u);
    MapVariableDefinitionView definition(map.run.memory, first.definition());
    EXPECT_EQ(definition.name(), "QYZMSG");
    // Edits that were not given leave the link 0, so no view may be built on it. This is how a
    // reader tells a variable without edits from one whose edits are all zero.
    EXPECT_EQ(definition.generalEdits(), 0u);
    EXPECT_EQ(definition.numericEdits(), 0u);
    EXPECT_EQ(definition.editOrder(), 0);
    EXPECT_EQ(definition.occurrence(), 0);
    EXPECT_EQ(definition.description(), "");

    // An empty edits object still gives an edits record, all zero.
    MapVariableDefinitionView second(map.run.memory, MapVariableReferenceView(map.run.memory, fields[1].variableReference()).definition());
    EXPECT_EQ(second.occurrence(), 2);
    ASSERT_NE(second.generalEdits(), 0u);
    MapGeneralEditsView general(map.run.memory, second.generalEdits());
    // An unset character reads as the byte 0, not as a blank.
    EXPECT_EQ(general.justification(), 0u);
    EXPECT_EQ(general.editRoutine(), "");
    EXPECT_FALSE(general.required());
}

TEST(MapMemberLayout, BadMapsAreRefusedWithTheirPath) {
    struct Case { const char* members; const char* start; };
    // Several cases stand just past a limit: device 24 where 23 is accepted, key 256 in a byte, a
    // help map of 42 bytes for 41, editOrder 32768, a bound of 20 digits for 19, and a group name
    // of 9 bytes for 8. Others give the wrong JSON type, such as occurrence "1" or maxValue 99. No
    // case defines a map group, yet each must report the fault of its own key.
    const Case cases[] = {
        {R"([{"map": {"title": "X"}}])", "run.json: tasks[0].define.members[0].map.title: unknown field of the map member"},
        {R"([{"map": {"devices": ["3270"]}}])", "run.json: tasks[0].define.members[0].map.devices[0]: expected device name or number: one of 6812-2 (0)"},
        {R"([{"map": {"devices": [24]}}])", "run.json: tasks[0].define.members[0].map.devices[0]: expected device name or number"},
        {R"([{"map": {"devices": "PRINTER"}}])", "run.json: tasks[0].define.members[0].map.devices: expected a list"},
        {R"([{"map": {"keys": [1, 2, 3, 4, 5, 6]}}])", "run.json: tasks[0].define.members[0].map.keys: expected at most five keys"},
        {R"([{"map": {"keys": [256]}}])", "run.json: tasks[0].define.members[0].map.keys[0]: expected a whole number 0 to 255"},
        {R"([{"map": {"group": 7}}])", "run.json: tasks[0].define.members[0].map.group: expected a text (a string)"},
        {R"([{"map": {"foldVar": "yes"}}])", "run.json: tasks[0].define.members[0].map.foldVar: expected true, false or a whole number"},
        {R"([{"map": {"helpMap": "123456789012345678901234567890123456789012"}}])",
         "run.json: tasks[0].define.members[0].map.helpMap: expected a text of at most 41 bytes"},
        {R"([{"map": {"fields": [{"row": 1, "label": "X"}]}}])",
         "run.json: tasks[0].define.members[0].map.fields[0].label: unknown field of the map field"},
        {R"([{"map": {"fields": [{"highlight": "BOLD"}]}}])",
         "run.json: tasks[0].define.members[0].map.fields[0].highlight: expected highlight name or number: one of DEFAULT (0)"},
        {R"([{"map": {"fields": [{"intensity": 3}]}}])",
         "run.json: tasks[0].define.members[0].map.fields[0].intensity: expected intensity name or number"},
        {R"([{"map": {"fields": [{"text": ["A", "B"]}]}}])",
         "run.json: tasks[0].define.members[0].map.fields[0].text: expected a text (a string)"},
        {R"([{"map": {"fields": [{"variable": "AMOUNT"}]}}])",
         "run.json: tasks[0].define.members[0].map.fields[0].variable: expected an object (map variable)"},
        {R"([{"map": {"fields": [{"variable": {"name": "A", "length": 3}}]}}])",
         "run.json: tasks[0].define.members[0].map.fields[0].variable.length: unknown field of the map variable"},
        {R"([{"map": {"fields": [{"variable": {"name": "A", "editOrder": 32768}}]}}])",
         "run.json: tasks[0].define.members[0].map.fields[0].variable.editOrder: expected a whole number -32768 to 32767"},
        {R"([{"map": {"fields": [{"variable": {"name": "A", "occurrence": "1"}}]}}])",
         "run.json: tasks[0].define.members[0].map.fields[0].variable.occurrence: expected a whole number -32768 to 32767"},
        {R"([{"map": {"fields": [{"variable": {"name": "A", "generalEdits": {"justify": "L"}}}]}}])",
         "run.json: tasks[0].define.members[0].map.fields[0].variable.generalEdits.justify: unknown field of the general edits"},
        {R"([{"map": {"fields": [{"variable": {"name": "A", "generalEdits": {"justification": "LEFT"}}}]}}])",
         "run.json: tasks[0].define.members[0].map.fields[0].variable.generalEdits.justification: expected a one-byte string"},
        {R"([{"map": {"fields": [{"variable": {"name": "A", "numericEdits": {"maxValue": 99}}}]}}])",
         "run.json: tasks[0].define.members[0].map.fields[0].variable.numericEdits.maxValue: expected a text (a string)"},
        // the bounds of a numeric edit are packed numbers of 10 bytes: 19 digits
        {R"([{"map": {"fields": [{"variable": {"name": "A", "numericEdits": {"maxValue": "12A"}}}]}}])",
         "run.json: tasks[0].define.members[0].map.fields[0].variable.numericEdits.maxValue: expected a number of at "
         "most 20 bytes: a sign before or after the digits or none, at most 19 digits and one decimal point or comma at "
         "most (a packed number of 10 bytes in the edit table), found \"12A\""},
        {R"([{"map": {"fields": [{"variable": {"name": "A", "numericEdits": {"minValue": "-1.2.3"}}}]}}])",
         "run.json: tasks[0].define.members[0].map.fields[0].variable.numericEdits.minValue: expected a number"},
        {R"([{"map": {"fields": [{"variable": {"name": "A", "numericEdits": {"minValue": "12345678901234567890"}}}]}}])",
         "run.json: tasks[0].define.members[0].map.fields[0].variable.numericEdits.minValue: expected a number"},
        {R"([{"map": {"group": "GROUPNAM9"}}])",
         "run.json: tasks[0].define.members[0].map.group: expected 1 to 8 bytes of a file name"},
    };
    for (const Case& c : cases) {
        const std::string error = memberError(c.members);
        // Only the beginning is compared, so an expected text may stop early, as after the first
        // name of an enumeration. On a mismatch the input and the whole message are printed.
        EXPECT_EQ(error.rfind(c.start, 0), 0u) << c.members << "\n  gave: " << error;
    }
}
