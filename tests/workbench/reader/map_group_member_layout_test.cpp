/*
 * Lays out map group members written as JSON and reads them back through the memory views, so that
 * a key laid out in the wrong place shows as a wrong value. defineMembers turns a member list into
 * an image, and node and definition then pick a member by its position in that list. The areas
 * hang off the group's definition as a chain of nodes. Groups that must be refused go through
 * memberError, whose message is compared from its start.
 */
#include "workbench/reader/map_group_member_layout.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/map_definition.h"
#include "tests/workbench/reader/defined_members.h"

namespace {
// Follows the chain from the group's first area. Address 0 ends it, so a group without areas gives
// an empty vector.
std::vector<MapAreaNodeView> areas(const DefinedMemberImage& run, const MapGroupDefinitionView& group) {
    std::vector<MapAreaNodeView> nodes;
    for (std::uint32_t node = group.firstArea(); node; node = MapAreaNodeView(run.memory, node).next())
        nodes.push_back(MapAreaNodeView(run.memory, node));
    return nodes;
}
}  // namespace

TEST(MapGroupMemberLayout, HeadAndAreasInOrder) {
    // The group stands first in the list, so index 0 is its own; the map after it does not shift
    // it.
    DefinedMemberImage run = defineMembers(R"([{"mapGroup": {"name": "CUSTGRP", "date": "1998-02-01", "time": "07.08",
        "areas": [{"rows": 10, "cols": 40, "startRow": 5, "startCol": 2, "device": "6812-3"},
                  {"rows": 60, "cols": 132, "startRow": 1, "startCol": 1, "device": 19}]}},
        {"map": {"name": "CUSTMAP", "group": "CUSTGRP"}}])");
    EXPECT_EQ(run.node(0).type(), MemberDefinitionNodeView::kMapGroup);
    MapGroupDefinitionView group(run.memory, run.definition(0));
    EXPECT_EQ(group.name(), "CUSTGRP");
    EXPECT_EQ(group.date(), "1998-02-01");
    EXPECT_EQ(group.time(), "07.08");
    const std::vector<MapAreaNodeView> nodes = areas(run, group);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].rows(), 10u);
    EXPECT_EQ(nodes[0].cols(), 40u);
    EXPECT_EQ(nodes[0].startRow(), 5u);
    EXPECT_EQ(nodes[0].startCol(), 2u);
    // A device may be given by name or by number: 6812-3 is laid out as 5, the second area's 19 as
    // it stands.
    EXPECT_EQ(nodes[0].device(), 5u);
    EXPECT_EQ(nodes[1].rows(), 60u);
    EXPECT_EQ(nodes[1].cols(), 132u);
    EXPECT_EQ(nodes[1].device(), 19u);
}

TEST(MapGroupMemberLayout, AGroupWithoutAreasHasNoAreaNodes) {
    DefinedMemberImage run = defineMembers(R"([{"mapGroup": {"name": "EMPTY"}}, {"map": {"name": "MAP", "group": "EMPTY"}}])");
    MapGroupDefinitionView group(run.memory, run.definition(0));
    EXPECT_EQ(group.firstArea(), 0u);
    EXPECT_EQ(group.date(), "");
}

TEST(MapGroupMemberLayout, BadGroupsAreRefusedWithTheirPath) {
    struct Case { const char* members; const char* start; };
    // In the last case the first area is accepted, so the path must name areas[1].
    const Case cases[] = {
        {R"([{"mapGroup": {"maps": []}}])", "run.json: tasks[0].define.members[0].mapGroup.maps: unknown field of the map group member"},
        {R"([{"mapGroup": {"areas": [{"device": "3279"}]}}])",
         "run.json: tasks[0].define.members[0].mapGroup.areas[0].device: expected device name or number: one of 6812-2 (0)"},
        {R"([{"mapGroup": {"areas": [{"rows": "10"}]}}])",
         "run.json: tasks[0].define.members[0].mapGroup.areas[0].rows: expected a whole number 0 to 65535"},
        {R"([{"mapGroup": {"areas": [{"width": 10}]}}])",
         "run.json: tasks[0].define.members[0].mapGroup.areas[0].width: unknown field of the device area"},
        {R"([{"mapGroup": {"name": ["G"]}}])", "run.json: tasks[0].define.members[0].mapGroup.name: expected a text (a string)"},
        {R"([{"mapGroup": {"name": "G", "areas": [{"startRow": 2, "rows": 2, "cols": 1}, {"startCol": 0, "cols": 0, "startRow": 1}]}}])",
         "run.json: tasks[0].define.members[0].mapGroup.areas[1]: the area of map group G has no columns from column 0 "
         "(startCol 0, cols 0)"},
    };
    for (const Case& c : cases) {
        const std::string error = memberError(c.members);
        // Searching at position 0 only makes this a test of the message's beginning; the rest is
        // left open.
        EXPECT_EQ(error.rfind(c.start, 0), 0u) << c.members << "\n  gave: " << error;
    }
}
