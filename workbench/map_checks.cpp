// Maps as the generator's writers take them. A field takes its attribute position (row and
// column, from 1; 0 counts as 1) and its length in the positions after it; a field that runs past the map's
// last position goes on at its first one, so a field takes at most the whole map. The writers
// lay fields out by position on this account (FMW pieces, the format module's orders and field
// table, the print lines), so a field outside its map or over another one, or a map of no rows
// or columns, would give labels, offsets and lengths that name no place of the map. A map names
// its map group and its help map, and a variable its edit routine; each must be defined. A map
// group that is generated needs a map.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "workbench/member_checks.h"

namespace {
constexpr std::uint32_t kEditByTable = 3;
constexpr std::uint32_t kEditByStatementGroup = 4;
// The edit routines the run-time services hold themselves.
const char* const kBuiltInRoutines[] = {"QYZC10", "QYZC11"};

std::uint32_t numberOf(const DefinitionValue& object, const char* key) {
    const std::optional<DefinitionValue> value = object.member(key);
    return value ? value->number() : 0;
}

struct MapField {
    DefinitionValue value;
    std::uint32_t row, column, length;
    std::uint64_t position;  // of the attribute, from 0
    std::string shown;       // "the variable field V at row 1, column 5"
};

MapField mapField(const DefinitionValue& field) {
    MapField result{field, numberOf(field, "row"), numberOf(field, "column"), numberOf(field, "length"), 0, ""};
    const std::optional<DefinitionValue> variable = field.member("variable");
    result.shown = variable ? "the variable field " + textOf(variable->member("name"))
                            : "the constant field " + quoted(textOf(field.member("text")));
    result.shown += " at row " + std::to_string(result.row) + ", column " + std::to_string(result.column);
    return result;
}

class MapCheck {
public:
    MapCheck(const DefinitionValue& map) : map_(map), name_(textOf(map.member("name"))) {
        rows_ = numberOf(map, "rows");
        cols_ = numberOf(map, "cols");
    }

    void checkSize() const {
        for (const char* key : {"rows", "cols"}) {
            if (numberOf(map_, key) != 0) continue;
            const std::optional<DefinitionValue> value = map_.member(key);
            (value ? *value : map_).refuse("map " + name_ + " has no " + (std::string(key) == "rows" ? "rows" : "columns") +
                                           ": a map has at least one row and one column");
        }
    }

    void checkFields() const {
        std::vector<MapField> fields;
        if (const std::optional<DefinitionValue> list = map_.member("fields"))
            for (const DefinitionValue& field : list->elements()) fields.push_back(placed(mapField(field)));
        std::stable_sort(fields.begin(), fields.end(),
                         [](const MapField& a, const MapField& b) { return a.position < b.position; });
        const std::uint64_t area = std::uint64_t(rows_) * cols_;
        for (std::size_t i = 1; i < fields.size(); ++i)
            if (fields[i - 1].position + fields[i - 1].length >= fields[i].position) overlap(fields[i], fields[i - 1]);
        // The last field may run on at the map's first position, up to the first field.
        if (fields.size() > 1 && fields.back().position + fields.back().length >= area + fields.front().position)
            overlap(fields.front(), fields.back());
    }

    void checkVariables(const DefinedMembers& members) const {
        const std::optional<DefinitionValue> list = map_.member("fields");
        if (!list) return;
        for (const DefinitionValue& field : list->elements())
            if (const std::optional<DefinitionValue> variable = field.member("variable")) checkEditRoutine(*variable, members);
    }

    void checkNamed(const DefinedMembers& members) const {
        const std::optional<DefinitionValue> group = map_.member("group");
        const std::string groupName = textOf(group);
        if (!members.defines("mapGroup", groupName))
            (group ? *group : map_).refuse("map " + name_ + " names the map group " + quoted(groupName) +
                                           ", which no mapGroup member defines");
        const std::optional<DefinitionValue> help = map_.member("helpMap");
        if (help && !help->text().empty() && !members.defines("map", help->text()))
            help->refuse("map " + name_ + " names the help map " + help->text() + ", which no map member defines");
    }

private:
    // The field with its position; a field outside the map, or longer than the map, is refused.
    // A row or column 0 counts as 1, as the writers place it.
    MapField placed(MapField field) const {
        if (field.row > rows_ || field.column > cols_)
            field.value.refuse(field.shown + " lies outside map " + name_ + " of " + std::to_string(rows_) + " rows and " +
                               std::to_string(cols_) + " columns");
        const std::uint64_t area = std::uint64_t(rows_) * cols_;
        if (field.length >= area)
            field.value.member("length")->refuse(field.shown + " of map " + name_ + " takes its attribute position and " +
                                                 std::to_string(field.length) + " more, " +
                                                 std::to_string(field.length + 1) + " in all; the map has " +
                                                 std::to_string(area) + " positions");
        field.position = std::uint64_t(std::max(field.row, 1u) - 1) * cols_ + std::max(field.column, 1u) - 1;
        return field;
    }

    void overlap(const MapField& field, const MapField& other) const {
        field.value.refuse(field.shown + " overlaps " + other.shown + " of map " + name_ +
                           ", which takes its attribute position and the " + std::to_string(other.length) +
                           " positions after it");
    }

    void checkEditRoutine(const DefinitionValue& variable, const DefinedMembers& members) const {
        const std::uint32_t type = numberOf(variable, "editType");
        const std::optional<DefinitionValue> edits = variable.member("generalEdits");
        const std::optional<DefinitionValue> routine = edits ? edits->member("editRoutine") : std::nullopt;
        const std::string name = textOf(routine);
        const std::string owner = "variable " + textOf(variable.member("name")) + " of map " + name_;
        const DefinitionValue& place = routine ? *routine : variable;
        if (type == kEditByTable || type == kEditByStatementGroup) {
            const bool byTable = type == kEditByTable;
            if (!members.defines(byTable ? "table" : "stmtGroup", name))
                place.refuse("the edit routine " + quoted(name) + " of " + owner + " names no " +
                             (byTable ? "table member (editType 3)" : "stmtGroup member (editType 4)"));
            return;
        }
        if (name.empty() || std::any_of(std::begin(kBuiltInRoutines), std::end(kBuiltInRoutines),
                                        [&name](const char* builtIn) { return name == builtIn; }))
            return;
        place.refuse("the edit routine " + quoted(name) + " of " + owner +
                     " names nothing: give editType 3 for a table or 4 for a statement group, or name the "
                     "built-in routine QYZC10 or QYZC11");
    }

    const DefinitionValue& map_;
    std::string name_;
    std::uint32_t rows_, cols_;
};
}  // namespace

void checkMaps(const DefinedMembers& members) {
    std::set<std::string> groupsWithMaps;
    for (const DefinitionValue& map : members.maps) {
        const MapCheck check(map);
        check.checkSize();
        check.checkFields();
        check.checkNamed(members);
        check.checkVariables(members);
        groupsWithMaps.insert(textOf(map.member("group")));
    }
    // A group without maps has nothing to generate.
    for (const DefinitionValue& request : members.generatedGroups) {
        const std::string name = request.text();
        if (members.defines("mapGroup", name) && groupsWithMaps.count(name) == 0)
            request.refuse("map group " + name + " has no maps to generate: no map member names it as its group");
    }
}
