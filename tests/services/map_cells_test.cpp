// The one check of a part's layout and the search for a fix every layout takes, over a toy
// layout that puts a field's attribute at its place and its bytes after it on the same row,
// never wrapping: what runs past the row stands right of the map.
#include <gtest/gtest.h>

#include "services/map_cells.h"

namespace {

std::vector<FieldCells> sameRowLayout(const MapShape& map) {
    std::vector<FieldCells> cells;
    for (const FieldShape& field : map.fields) {
        FieldCells c;
        const std::uint32_t column = std::max(field.column, 1u);
        c.runs.push_back({field.row, column, " ", true});
        c.holds = std::string(field.length, 'x');
        if (field.length > 0) c.runs.push_back({field.row, column + 1, c.holds, false});
        cells.push_back(c);
    }
    return cells;
}

// A layout that writes at most 3 bytes of a field: the rest is lost.
std::vector<FieldCells> shortLayout(const MapShape& map) {
    std::vector<FieldCells> cells = sameRowLayout(map);
    for (FieldCells& c : cells)
        if (c.runs.size() > 1 && c.runs[1].bytes.size() > 3) c.runs[1].bytes.resize(3);
    return cells;
}

MapShape mapOf(std::uint32_t rows, std::uint32_t cols, std::vector<FieldShape> fields) {
    MapShape map;
    map.name = "M";
    map.rows = rows;
    map.cols = cols;
    map.fields = std::move(fields);
    return map;
}

FieldShape at(std::uint32_t row, std::uint32_t column, std::uint32_t length) {
    FieldShape f;
    f.row = row;
    f.column = column;
    f.length = length;
    return f;
}

struct FaultCase {
    const char* shows;
    MapShape map;
    std::optional<CellFault::Kind> kind;
    std::size_t field;
};

TEST(MapCellsTest, FirstFaultNamesTheFieldAndWhatIsOutOfPlace) {
    const FaultCase cases[] = {
        {"inside the map", mapOf(2, 10, {at(1, 1, 4), at(1, 6, 4), at(2, 1, 9)}), std::nullopt, 0},
        {"the last byte one column right of the map", mapOf(2, 10, {at(1, 1, 4), at(2, 2, 9)}),
         CellFault::Kind::rightOfMap, 1},
        {"a row below the map", mapOf(2, 10, {at(3, 1, 2)}), CellFault::Kind::belowMap, 0},
        {"the second field's attribute on the first's data", mapOf(2, 10, {at(1, 1, 4), at(1, 5, 2)}),
         CellFault::Kind::overlaps, 1},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.shows);
        const std::optional<CellFault> fault = firstCellFault(c.map, sameRowLayout(c.map));
        ASSERT_EQ(fault.has_value(), c.kind.has_value());
        if (!fault) continue;
        EXPECT_EQ(fault->kind, *c.kind);
        EXPECT_EQ(fault->field, c.field);
    }
}

TEST(MapCellsTest, BytesTheRunsLeaveOutAreLost) {
    const MapShape map = mapOf(2, 10, {at(1, 1, 5)});
    const std::optional<CellFault> fault = firstCellFault(map, shortLayout(map));
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->kind, CellFault::Kind::lost);
    EXPECT_EQ(fault->at.bytes, "xx");
}

TEST(MapCellsTest, TheFixIsTheNearestColumnAndLargestLengthEveryLayoutTakes) {
    // Field 1 at column 5 of 10 with 7 bytes ends at column 12: column 3 (the nearest)
    // and a length of 5 keep it inside; with the short layout too, only lengths of 3 or less.
    const MapShape map = mapOf(2, 10, {at(2, 1, 0), at(1, 5, 7)});
    const CellFix one = cellFixFor(map, 1, {sameRowLayout});
    EXPECT_EQ(one.column, 3u);
    EXPECT_EQ(one.length, 5u);
    const CellFix both = cellFixFor(map, 1, {sameRowLayout, shortLayout});
    EXPECT_FALSE(both.column.has_value());
    EXPECT_EQ(both.length, 3u);
}

}  // namespace
