// The map pass (print and floating maps, the summary of the variables, the default edit order
// and the list by edit order) and the map-group pass (the group's maps and flags).
#include <cstdio>
#include <string>
#include <vector>

#include "model/application_analysis.h"
#include "model/map_fields.h"
#include "model/map_variables.h"
#include "model/table.h"
#include "tests/model/map_fixture.h"
#include "tests/support/class_lists.h"

namespace {
// Runs the map and map-group passes on laid-out members. The order matters: lay out the members,
// call startOn, build the Gex_ objects from the addresses, then analyze them.
class MapAnalysis : public MapRun {
protected:
    // This body runs before the destructors of the base classes, so the groups and tables are
    // deleted while the run is still there.
    ~MapAnalysis() override {
        Gex_MapGroup::deleteAll();
        Gex_Table::deleteAll();
    }
    // A Control record naming the target; the run takes it with the image laid out so far.
    void startOn(Enum_System system) {
        std::uint32_t control = addControl();
        builder().set(control, "targSys", system);
        useControl(control);
    }
    // Describes a field with a variable but no edit records; a test that needs edits sets them on
    // the result. Fields with the same name and different occurrences become one variable in the
    // map.
    static FieldSpec variableField(std::uint16_t row, std::uint16_t column, const std::string& name,
                                   std::int16_t occurrence = 0, std::uint16_t length = 5) {
        FieldSpec field;
        field.row = row;
        field.column = column;
        field.length = length;
        field.flags1 = 0x01;
        field.withVariable = true;
        field.variable.name = name;
        field.variable.occurrence = occurrence;
        return field;
    }
    // Counts message lines by their tag, with the number padded to four digits: 63 is looked up as
    // ZQN0063. A line counts once even if it holds the tag twice.
    int timesReported(int number) {
        char tag[16];
        std::snprintf(tag, sizeof tag, "ZQN%04d", number);
        int times = 0;
        for (const std::string& line : messages().lines())
            if (line.find(tag) != std::string::npos) ++times;
        return times;
    }
    bool reported(int number) { return timesReported(number) > 0; }
    static std::vector<std::string> editOrderNames(const Gex_Map& map) {
        return namesIn<Gex_MapVariable>(map.editOrderVariables, [](const Gex_MapVariable& object) { return object.gexName(); });
    }
};
}  // namespace

TEST_F(MapAnalysis, AMapWithoutStartRowFloatsAtRowOneColumnOne) {
    struct Case {
        Enum_System target;
        std::vector<unsigned> devices;
        bool printMap;
        bool message63;
    };
    // A start position of 0, 0 makes the map float in all four cases. Message 63 appears under
    // SysQDBVS for maps that are not print maps; a printer as first device or the target
    // SysHXATXMR keeps it away.
    const Case cases[] = {
        {SysQDBVS, {0}, false, true},
        {SysQDBVS, {DevPrinter}, true, false},
        {SysHXATXMR, {0}, false, false},
        {SysQDBVS, {0, DevPrinter}, false, true},  // only the first device counts
    };
    for (const Case& c : cases) {
        Gex_Map::deleteAll();  // no maps left from the last case
        MapSpec wanted;
        wanted.startRow = 0;
        wanted.startCol = 0;
        wanted.devices = c.devices;
        std::uint32_t definition = map(wanted);
        startOn(c.target);
        // There is no delete here: Gex_Map::deleteAll removes the map at the start of the next
        // case, and the fixture removes the last one.
        auto* m = new Gex_Map(definition);
        // Lines from earlier cases can still be among the messages, so the check uses the
        // difference and not the total.
        int before = timesReported(63);
        analyzeMap(*m);
        EXPECT_EQ(m->isPrintMap, c.printMap) << c.target;
        EXPECT_TRUE(m->isFloatMap);
        EXPECT_EQ(m->startPosRow, 1u);
        EXPECT_EQ(m->startPosCol, 1u);
        EXPECT_EQ(timesReported(63) - before, c.message63 ? 1 : 0) << c.target;
    }
}

TEST_F(MapAnalysis, APlacedMapNeitherFloatsNorWarns) {
    MapSpec wanted;
    wanted.startRow = 4;
    wanted.startCol = 9;
    std::uint32_t definition = map(wanted);
    // This target did report floating maps in the cases above, so the missing message 63 shows the
    // effect of a given start position.
    startOn(SysQDBVS);
    auto* m = new Gex_Map(definition);
    analyzeMap(*m);
    EXPECT_FALSE(m->isFloatMap);
    EXPECT_EQ(m->startPosRow, 4u);
    EXPECT_EQ(m->startPosCol, 9u);
    EXPECT_FALSE(reported(63));
}

TEST_F(MapAnalysis, VariablesAreSummarisedAndNumberedOnceByPosition) {
    MapSpec wanted;
    // SECOND fills two fields but is one variable with two occurrences. It is numbered at its
    // first position, row 2, so THIRD gets 3 and the field in row 4 takes no number of its own.
    wanted.fields = {variableField(1, 1, "FIRST", 0, 4), variableField(2, 1, "SECOND", 1, 3),
                     variableField(3, 1, "THIRD", 0, 6), variableField(4, 1, "SECOND", 2, 3)};
    std::uint32_t definition = map(wanted);
    startOn(SysHXABATCH);
    auto* m = new Gex_Map(definition);
    analyzeMap(*m);
    EXPECT_TRUE(m->hasVars);
    EXPECT_FALSE(m->hasQYZMSG);
    // Each occurrence adds its length and 8.
    EXPECT_EQ(m->sizeOfVars, (4u + 8) + (3 + 8) + (6 + 8) + (3 + 8));
    EXPECT_EQ(m->findMapVariable("FIRST")->editOrder, 1);
    EXPECT_EQ(m->findMapVariable("SECOND")->editOrder, 2);
    EXPECT_EQ(m->findMapVariable("THIRD")->editOrder, 3);
    EXPECT_EQ(editOrderNames(*m), (std::vector<std::string>{"FIRST", "SECOND", "THIRD"}));
}

TEST_F(MapAnalysis, GivenEditOrdersSortTheList) {
    MapSpec wanted;
    wanted.flags = 0;
    FieldSpec a = variableField(1, 1, "A"), b = variableField(2, 1, "B"), c = variableField(3, 1, "C");
    a.variable.editOrder = 3;
    b.variable.editOrder = 1;
    c.variable.editOrder = 3;
    wanted.fields = {a, b, c};
    std::uint32_t definition = map(wanted);
    startOn(SysHXABATCH);
    auto* m = new Gex_Map(definition);
    // Cleared after construction and before the pass, so that the orders 3, 1 and 3 from the
    // records decide the list and not a numbering by position.
    m->defaultEditOrder = false;
    analyzeMap(*m);
    // Equal edit orders keep the order of the variables.
    EXPECT_EQ(editOrderNames(*m), (std::vector<std::string>{"B", "A", "C"}));
}

TEST_F(MapAnalysis, EditsMarkTheMapAndTheTableOnce) {
    MapSpec wanted;
    FieldSpec dated = variableField(1, 1, "DAY");
    dated.variable.withGeneral = true;
    dated.variable.general.dateFormat = "YY/MM/DD";
    FieldSpec grouped = variableField(2, 1, "GRP");
    grouped.variable.editType = 4;
    wanted.fields = {dated, grouped};
    // Three occurrences of one variable name the same table. They go to rows 4 to 6, clear of the
    // other fields.
    for (std::int16_t occurrence = 1; occurrence <= 3; ++occurrence) {
        FieldSpec tabled = variableField(static_cast<std::uint16_t>(3 + occurrence), 1, "TAB", occurrence);
        tabled.variable.editType = 3;
        tabled.variable.withGeneral = true;
        tabled.variable.general.editRoutine = "CODES";
        wanted.fields.push_back(tabled);
    }
    // Names a table that does not exist, so both analyzeMap and markEditTables have to get past a
    // name without a match.
    FieldSpec orphan = variableField(8, 1, "LOST");
    orphan.variable.editType = 3;
    orphan.variable.withGeneral = true;
    orphan.variable.general.editRoutine = "NOSUCH";
    wanted.fields.push_back(orphan);
    std::uint32_t definition = map(wanted);
    startOn(SysHXABATCH);
    // The table must exist before markEditTables, which finds it by the edit routine name of the
    // variable TAB. The fixture's destructor deletes it.
    auto* codes = new Gex_Table(AString("CODES"));
    auto* m = new Gex_Map(definition);
    analyzeMap(*m);
    EXPECT_TRUE(m->hasDateEdit);
    EXPECT_TRUE(m->hasGroupEdit);
    EXPECT_TRUE(m->hasTableEdit);
    EXPECT_FALSE(codes->usedAsEditRoutine);  // the tables are marked by a step of their own
    markEditTables(*m);
    EXPECT_TRUE(codes->usedAsEditRoutine);
}

TEST_F(MapAnalysis, AVariableWithoutNameIsReported) {
    MapSpec wanted;
    // The variable record is laid out even though its name is empty, so the map does get a
    // variable to report.
    wanted.fields = {variableField(1, 1, "")};
    std::uint32_t definition = map(wanted);
    startOn(SysHXABATCH);
    auto* m = new Gex_Map(definition);
    analyzeMap(*m);
    EXPECT_TRUE(reported(14));
}

TEST_F(MapAnalysis, TheGroupGathersItsMapsAndTheirFlags) {
    // MAPB is made before MAPA, yet the group must list MAPA first, so the order cannot come from
    // creation. MAPC belongs to another group and must stay out of the list.
    MapSpec terminal;
    terminal.name = "MAPB";
    terminal.devices = {0};
    MapSpec printer;
    printer.name = "MAPA";
    printer.devices = {DevPrinter};
    MapSpec other;
    other.name = "MAPC";
    other.group = "OTHER";
    std::uint32_t t = map(terminal), p = map(printer), o = map(other);
    std::uint32_t g = mapGroup("GROUP1", {}), empty = mapGroup("EMPTY", {});
    startOn(SysHXABATCH);
    // The maps are analyzed before the group because the map pass sets isPrintMap, which tells the
    // printer map from the terminal map.
    for (std::uint32_t definition : {t, p, o}) analyzeMap(*new Gex_Map(definition));
    auto* group = new Gex_MapGroup(g);
    auto* none = new Gex_MapGroup(empty);
    analyzeMapGroup(*group);
    analyzeMapGroup(*group);  // a later common analysis lists the maps again, not twice
    analyzeMapGroup(*none);

    ASSERT_EQ(group->maps.count, 2);
    EXPECT_EQ(at<Gex_Map>(group->maps, 1)->name(), "MAPA");
    EXPECT_EQ(at<Gex_Map>(group->maps, 2)->name(), "MAPB");
    // MAPA with its printer accounts for the first flag and MAPB for the second. Neither map has
    // fields, so no QYZMSG variable is found.
    EXPECT_TRUE(group->hasPrintMaps);
    EXPECT_TRUE(group->hasTerminalMaps);
    EXPECT_TRUE(group->lacksQYZMSG);
    EXPECT_FALSE(group->hasTableEdit);
    EXPECT_FALSE(group->needsNlsEditBlock);

    EXPECT_EQ(none->maps.count, 0);
    // lacksQYZMSG is false here too: it takes a map without that variable to set it, and an empty
    // group has no map.
    EXPECT_FALSE(none->hasPrintMaps || none->hasTerminalMaps || none->lacksQYZMSG || none->msgIsMixed ||
                 none->hasTableEdit || none->needsNlsEditBlock || none->hasDbcsDevice);
}
