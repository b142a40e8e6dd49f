// The one check of a part's layout of a map, and the search for a column or a length with which
// every part lays a field out in place.
#include "services/map_cells.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

namespace {

using Place = std::pair<std::uint32_t, std::uint32_t>;  // row, column

// The fault of one field's own runs: outside the map, a cut character, bytes left out.
std::optional<CellFault> ownFault(const MapShape& map, const FieldCells& cells, std::size_t field) {
    for (const CellRun& run : cells.runs) {
        if (run.bytes.empty()) continue;
        if (run.row > map.rows || run.row == 0) return CellFault{CellFault::Kind::belowMap, field, field, run};
        if (run.column == 0 || run.column + run.bytes.size() - 1 > map.cols)
            return CellFault{CellFault::Kind::rightOfMap, field, field, run};
    }
    if (cells.cutsCharacter) return CellFault{CellFault::Kind::cutsCharacter, field, field, cells.cutAt};
    std::string written;
    for (const CellRun& run : cells.runs)
        if (!run.attribute) written += run.bytes;
    if (written != cells.holds) {
        // The bytes the runs leave out: those between what they write alike at the start and at
        // the end (a part that gives up a byte and writes the rest names that byte alone).
        std::size_t same = 0;
        while (same < written.size() && same < cells.holds.size() && written[same] == cells.holds[same]) ++same;
        std::size_t sameEnd = 0;
        while (same + sameEnd < written.size() && same + sameEnd < cells.holds.size() &&
               written[written.size() - 1 - sameEnd] == cells.holds[cells.holds.size() - 1 - sameEnd])
            ++sameEnd;
        CellRun lost;
        const std::string& longer = same < cells.holds.size() ? cells.holds : written;
        lost.bytes = longer.substr(same, longer.size() - same - sameEnd);
        return CellFault{CellFault::Kind::lost, field, field, lost};
    }
    return std::nullopt;
}

// Every field's faults, in the map's order; `only` limits them to faults that concern one field.
std::optional<CellFault> faultOf(const MapShape& map, const std::vector<FieldCells>& cells,
                                 std::optional<std::size_t> only) {
    std::map<Place, std::size_t> taken;  // the field that holds each cell
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (const std::optional<CellFault> fault = ownFault(map, cells[i], i); fault && (!only || *only == i))
            return fault;
        for (const CellRun& run : cells[i].runs)
            for (std::uint32_t k = 0; k < run.bytes.size(); ++k) {
                const auto [at, added] = taken.emplace(Place{run.row, run.column + k}, i);
                if (added || at->second == i) continue;
                if (only && *only != i && *only != at->second) continue;
                CellRun where{run.row, run.column + k, run.bytes.substr(k, 1), run.attribute};
                return CellFault{CellFault::Kind::overlaps, i, at->second, where};
            }
    }
    return std::nullopt;
}

}  // namespace

bool fieldPlacedClear(const MapShape& map, std::size_t field) {
    const std::uint64_t area = std::uint64_t(map.rows) * map.cols;
    const FieldShape& own = map.fields[field];
    if (own.row > map.rows || own.column > map.cols || own.length >= area) return false;
    const auto start = [&](const FieldShape& f) {
        return std::uint64_t(std::max(f.row, 1u) - 1) * map.cols + std::max(f.column, 1u) - 1;
    };
    // Whether position p of the map lies in the span of f (its attribute and data, wrapped).
    const auto within = [&](const FieldShape& f, std::uint64_t p) { return (p + area - start(f)) % area <= f.length; };
    for (std::size_t i = 0; i < map.fields.size(); ++i) {
        if (i == field) continue;
        const FieldShape& other = map.fields[i];
        if (other.row > map.rows || other.column > map.cols || other.length >= area) continue;
        if (within(own, start(other)) || within(other, start(own))) return false;
    }
    return true;
}

namespace {

bool servesAll(const MapShape& map, std::size_t field, const std::vector<MapLayout>& layouts,
               const std::function<bool(const MapShape&)>& also) {
    if (!fieldPlacedClear(map, field) || (also && !also(map))) return false;
    for (const MapLayout& layout : layouts)
        if (cellFaultOf(map, layout(map), field)) return false;
    return true;
}

}  // namespace

std::optional<CellFault> firstCellFault(const MapShape& map, const std::vector<FieldCells>& cells) {
    return faultOf(map, cells, std::nullopt);
}

std::optional<CellFault> cellFaultOf(const MapShape& map, const std::vector<FieldCells>& cells, std::size_t field) {
    return faultOf(map, cells, field);
}

CellFix cellFixFor(const MapShape& map, std::size_t field, const std::vector<MapLayout>& layouts,
                   const std::function<bool(const MapShape&)>& also) {
    CellFix fix;
    if (field >= map.fields.size() || map.cols == 0) return fix;
    MapShape tried = map;
    FieldShape& shape = tried.fields[field];
    const std::int64_t own = std::max<std::uint32_t>(map.fields[field].column, 1);
    // The column nearest to the field's own, the nearer left one first where two are as near.
    for (std::int64_t distance = 1; distance < map.cols && !fix.column; ++distance)
        for (const std::int64_t candidate : {own - distance, own + distance}) {
            if (fix.column || candidate < 1 || candidate > map.cols) continue;
            shape.column = static_cast<std::uint32_t>(candidate);
            if (servesAll(tried, field, layouts, also)) fix.column = shape.column;
        }
    shape.column = map.fields[field].column;
    // A field keeps a position at least: a field of no length is no field.
    for (std::uint32_t length = map.fields[field].length; length-- > 1 && !fix.length;) {
        shape.length = length;
        if (servesAll(tried, field, layouts, also)) fix.length = length;
    }
    return fix;
}
