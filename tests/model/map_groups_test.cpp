// Map groups from their member-definition records: device areas, the lookups and the dump.
#include "model/map_group.h"

#include "tests/model/map_fixture.h"

namespace {
class MapGroups : public MapRun {};
}  // namespace

TEST_F(MapGroups, AGroupTakesItsAreasInOrder) {
    // Each row gives rows, columns, start row, start column and device. The first and third areas
    // share device 0, so the lookup has two candidates.
    std::uint32_t definition = mapGroup("GRP", {{10, 40, 5, 3, 0}, {20, 80, 1, 1, 19}, {2, 2, 9, 9, 0}});
    start();
    auto* group = new Gex_MapGroup(definition);
    EXPECT_EQ(group->name(), "GRP");
    EXPECT_EQ(group->myMod.date, "2024-03-01");
    EXPECT_EQ(group->myMod.time, "08.00.00");
    EXPECT_EQ(Gex_MapGroup::find("GRP"), group);
    EXPECT_EQ(Gex_MapGroup::find("OTHER"), nullptr);
    EXPECT_EQ(group->areas.count, 3);
    Gex_MapArea* area = group->findArea(Dev6812_2);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area, at<Gex_MapArea>(group->areas, 1));  // the first of two for one device
    EXPECT_EQ(area->startRow, 5u);
    EXPECT_EQ(area->startCol, 3u);
    EXPECT_EQ(area->rows, 10u);
    EXPECT_EQ(area->cols, 40u);
    // The ends are inclusive: 5 + 10 - 1 = 14 and 3 + 40 - 1 = 42.
    EXPECT_EQ(area->endRow(), 14u);
    EXPECT_EQ(area->endCol(), 42u);
    EXPECT_EQ(group->findArea(DevPrinter)->rows, 20u);
    EXPECT_EQ(group->findArea(Dev6841P), nullptr);
    // Construction leaves the flags off and the list of maps empty; both are filled by
    // analyzeMapGroup, which is not called here.
    EXPECT_FALSE(group->needsNlsEditBlock || group->hasDbcsDevice || group->hasPrintMaps || group->hasTerminalMaps ||
                 group->msgIsMixed || group->lacksQYZMSG || group->hasTableEdit);
    EXPECT_EQ(group->maps.count, 0);
}

TEST_F(MapGroups, AGroupWithoutAreasHasNoneForAnyDevice) {
    std::uint32_t definition = mapGroup("EMPTY", {});
    start();
    auto* group = new Gex_MapGroup(definition);
    // Goes through all device numbers below kDeviceCount, so an empty area list must give nullptr
    // and not a default area.
    for (unsigned device = 0; device < kDeviceCount; ++device)
        EXPECT_EQ(group->findArea(static_cast<Enum_Device>(device)), nullptr) << device;
}

TEST_F(MapGroups, FindMapLooksOnlyAtTheGroupsMaps) {
    MapSpec wanted;
    wanted.name = "MAP";
    wanted.group = "OTHER";
    // Two maps share the name MAP and differ in their group, so a search by name alone could
    // return the wrong one.
    std::uint32_t other = map(wanted);
    wanted.group = "GRP";
    std::uint32_t mine = map(wanted);
    std::uint32_t definition = mapGroup("GRP", {});
    start();
    auto* group = new Gex_MapGroup(definition);
    new Gex_Map(other);
    auto* ours = new Gex_Map(mine);
    // Both maps exist by now, but neither is in the group's list. Building a map does not enter it
    // there; this test adds the node by hand.
    EXPECT_EQ(group->findMap("MAP"), nullptr);
    group->maps.addAsLast(new ObjectNode<Gex_Map>(ours));
    EXPECT_EQ(group->findMap("MAP"), ours);
    EXPECT_EQ(&ours->mapGroup(), group);
}

TEST_F(MapGroups, TheDumpWritesTheModificationDateAndTime) {
    std::uint32_t definition = mapGroup("GRP", {});
    start();
    // The trace has to be on before the next statement, because the constructor writes the dump.
    // The whole list of lines is compared, so an additional line fails as well.
    traceOn();
    new Gex_MapGroup(definition);
    const std::vector<std::string> expected = {"========Gex_MapGroup::dump()========", "myMod.date(2024-03-01)",
                                               "myMod.time(08.00.00)"};
    EXPECT_EQ(traceLines("<MBMGR-A0>"), expected);
}
