// The parts a map is checked against, one row each of partLayouts(): the print line
// (printLineCells, every target but DKWTXMR), the FMW source (fmwFieldCells), the format module in
// the host code page and in DKWTXMR's (formatModuleCells), a group's print maps too where it has a
// terminal map, and variables by their position on each device. checkPartLayouts refuses at
// fields[i].column a field that a part puts right of the map's last column, below its last row,
// over another field, across a double-byte character or nowhere, naming the nearest column of its
// row, the nearest length, both together, or else the nearest row with the column and length it
// needs; and where no place serves, the first bytes of its text that it can keep.
// checkOwnPartLayout refuses first a field past its row's end that a part cannot lay out or its own
// checks refuse.
//
// A map against the layouts of the parts that hold it. Every part lays a map out from the same
// function its writer writes from, so what the reader refuses here is exactly what a part would
// put out of place, and the column or length it names is one with which every part lays the
// field out inside the map.
#include "workbench/checks/map_layout_checks.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "formatmodule/format_module_cells.h"
#include "mapgroup/fmw_page_layout.h"
#include "mapgroup/print_line_cells.h"
#include "model/devices.h"
#include "platform/characters.h"
#include "workbench/reader/enumeration_names.h"
#include "workbench/reader/field_domain.h"
#include "workbench/checks/member_checks.h"

std::uint32_t numberOf(const DefinitionValue& object, const char* key) {
    const std::optional<DefinitionValue> value = object.member(key);
    return value ? value->number() : 0;
}

bool flagOf(const DefinitionValue& object, const char* key) {
    const std::optional<DefinitionValue> value = object.member(key);
    return value && value->flag() != 0;
}

std::vector<Enum_Device> devicesOf(const DefinitionValue& map) {
    std::vector<Enum_Device> devices;
    if (const std::optional<DefinitionValue> list = map.member("devices"))
        for (const DefinitionValue& device : list->elements())
            devices.push_back(static_cast<Enum_Device>(device.enumeration(deviceNames())));
    std::sort(devices.begin(), devices.end());
    devices.erase(std::unique(devices.begin(), devices.end()), devices.end());
    return devices;
}

namespace {

// A part that lays maps out: its name as a refusal gives it, whether the run's parts hold the map
// in it, and its layout.
struct PartLayout {
    const char* part;  // "the print line"
    bool (*holds)(const MapShape& map, const MapPartSet& parts);
    MapLayout layout;
};

// The parts that lay a map out, in the order their faults are reported.
const std::vector<PartLayout>& partLayouts() {
    static const std::vector<PartLayout> layouts = {
        {"the print line", [](const MapShape& map, const MapPartSet& parts) { return map.print && parts.shiftBytes; },
         [](const MapShape& map) { return printLineCells(map, true); }},
        // DKWTXMR's print lines hold a text's own bytes; where a target of the run holds shift
        // bytes, the lines with them hold every field those without them do.
        {"the print line", [](const MapShape& map, const MapPartSet& parts) { return map.print && !parts.shiftBytes; },
         [](const MapShape& map) { return printLineCells(map, false); }},
        {"the FMW source", [](const MapShape&, const MapPartSet& parts) { return parts.fmw; }, fmwFieldCells},
        // The format module of a group with a terminal map holds each of its maps, print maps too,
        // on each device the map names: in the host code page, and DKWTXMR's in the workstation's.
        {"the format module",
         [](const MapShape& map, const MapPartSet& parts) {
             return parts.hostFormatModule && (!map.print || parts.groupFormatModule);
         },
         [](const MapShape& map) { return formatModuleCells(map, ModuleCodePage::host); }},
        {"the format module",
         [](const MapShape& map, const MapPartSet& parts) {
             return parts.workstationFormatModule && (!map.print || parts.groupFormatModule);
         },
         [](const MapShape& map) { return formatModuleCells(map, ModuleCodePage::workstation); }},
    };
    return layouts;
}

std::string shownField(const FieldShape& field) {
    return (field.variable ? "the variable field " + field.name : "the constant field " + quoted(field.text)) +
           " at row " + std::to_string(field.row) + ", column " + std::to_string(field.column);
}

std::string columnsOf(const CellRun& run) {
    const std::uint32_t last = run.column + static_cast<std::uint32_t>(std::max<std::size_t>(run.bytes.size(), 1)) - 1;
    return "row " + std::to_string(run.row) +
           (last == run.column ? ", column " + std::to_string(run.column)
                               : ", columns " + std::to_string(run.column) + " to " + std::to_string(last));
}

// Where a refusal says a part puts a field: the run out of place, but for a variable whose
// attribute stands in the map's last column the columns its data would take there, right of the
// map (the part puts the attribute on the device's row end and the data on the next row, which
// tells the map's user less than where the field would reach).
CellRun placeShown(const MapShape& map, const CellFault& fault) {
    const FieldShape& field = map.fields[fault.field];
    if (!fault.at.attribute || !field.variable || std::max(field.column, 1u) != map.cols || field.length == 0)
        return fault.at;
    return CellRun{std::max(field.row, 1u), map.cols + 1, std::string(field.length, '#'), false};
}

std::string faultText(const MapShape& map, const CellFault& fault, const char* part) {
    const std::string what = std::string(" of map ") + map.name + ": " + part;
    switch (fault.kind) {
        case CellFault::Kind::rightOfMap:
            if (fault.at.column == 0)
                return what + " puts it at row " + std::to_string(fault.at.row) + ", left of the map's first column";
            return what + " puts it at " + columnsOf(placeShown(map, fault)) + ", right of the map's last column " +
                   std::to_string(map.cols);
        case CellFault::Kind::belowMap:
            return what + " puts it at " + columnsOf(fault.at) + ", below the map's last row " +
                   std::to_string(map.rows);
        case CellFault::Kind::overlaps:
            return what + " puts it at " + columnsOf(fault.at) + ", where it holds " +
                   shownField(map.fields[fault.field == fault.other ? fault.field : fault.other]);
        case CellFault::Kind::cutsCharacter:
            return what + " would cut a double-byte character or its run's shift codes at the end of row " +
                   std::to_string(fault.at.row) + ", at column " + std::to_string(map.cols);
        case CellFault::Kind::lost:
            break;
    }
    return what + " leaves " + std::to_string(fault.at.bytes.size()) + " of its bytes out";
}

}  // namespace

MapShape mapShapeOf(const DefinitionValue& map) {
    MapShape shape;
    shape.name = textOf(map.member("name"));
    shape.rows = numberOf(map, "rows");
    shape.cols = numberOf(map, "cols");
    shape.startRow = numberOf(map, "startRow");
    shape.startCol = numberOf(map, "startCol");
    const std::vector<Enum_Device> devices = devicesOf(map);
    for (const Enum_Device device : devices)
        shape.devices.push_back({Gex_Device::rowsOf(device), Gex_Device::colsOf(device), Gex_Device::isPrinter(device) != 0});
    shape.print = !shape.devices.empty() && shape.devices.front().printer;
    if (const std::optional<DefinitionValue> list = map.member("fields"))
        for (const DefinitionValue& field : list->elements()) {
            FieldShape f;
            f.row = numberOf(field, "row");
            f.column = numberOf(field, "column");
            f.length = numberOf(field, "length");
            f.dbcs = flagOf(field, "dbcs");
            f.mixed = flagOf(field, "mixed");
            f.text = textOf(field.member("text"));
            f.textPosition = numberOf(field, "textPosition");
            f.outlineLeft = flagOf(field, "outlineLeft");
            f.outlineOver = flagOf(field, "outlineOver");
            f.outlineRight = flagOf(field, "outlineRight");
            f.outlineUnder = flagOf(field, "outlineUnder");
            const std::optional<DefinitionValue> highlight = field.member("highlight");
            f.highlighted = highlight && highlight->enumeration(mapHighlightNames()) != 0;
            if (const std::optional<DefinitionValue> variable = field.member("variable")) {
                f.variable = true;
                f.name = textOf(variable->member("name"));
                const std::optional<DefinitionValue> occurrence = variable->member("occurrence");
                f.occurrence = occurrence && occurrence->json().is_number_integer()
                                   ? static_cast<std::int32_t>(occurrence->json().get<std::int64_t>())
                                   : 0;
            }
            shape.fields.push_back(std::move(f));
        }
    return shape;
}

namespace {
// The layouts of the parts that hold the map, with the parts, in the table's order.
std::vector<const PartLayout*> holdingParts(const MapShape& shape, const MapPartSet& parts) {
    std::vector<const PartLayout*> holding;
    for (const PartLayout& part : partLayouts())
        if (part.holds(shape, parts)) holding.push_back(&part);
    return holding;
}

// Whether every part lays the field out without a fault.
bool takenByAll(const std::vector<const PartLayout*>& holding, const MapShape& shape, std::size_t field) {
    return std::all_of(holding.begin(), holding.end(), [&](const PartLayout* part) {
        return !cellFaultOf(shape, part->layout(shape), field);
    });
}

bool columnAlone(const FieldFix& fix) {
    return !fix.flagMixed && std::any_of(fix.changes.begin(), fix.changes.end(),
                                         [](const FieldChange& c) { return c.column && !c.length; });
}

// A constant whose text a part cannot hold where it stands: where a column alone holds it, the
// refusal at its column names that column; else it is refused at the text, as a text longer than
// its field is, naming the length (and the column) with which every part holds it.
void refuseLostText(const DefinitionValue& map, const MapShape& shape, const CellFault& fault, const char* part,
                    const FieldFix& fix) {
    const DefinitionValue field = map.member("fields")->elements()[fault.field];
    const std::optional<DefinitionValue> text = field.member("text");
    if (!text || fix.empty() || columnAlone(fix)) return;
    text->refuse(shownField(shape.fields[fault.field]) + faultText(shape, fault, part) + "; " +
                 (fix.textBytes ? fixText(fix) : alternatives({fixText(fix), "shorten the text"})));
}
}  // namespace

std::string withoutTrailingSpace(const std::string& text) {
    std::size_t end = 0;
    for (const platform::Character c : platform::Characters(text))
        if (c.isDouble() || std::isspace(static_cast<unsigned char>(text[c.at])) == 0) end = c.at + c.length;
    return text.substr(0, end);
}

std::uint64_t defaultTextPositions(const std::string& text, bool dbcs, bool shiftBytes) {
    const std::string written = withoutTrailingSpace(text);
    return dbcs ? written.size() : printTextPositions(written, shiftBytes);
}

bool partLayoutsTake(const MapShape& shape, const MapPartSet& parts, std::size_t field) {
    return takenByAll(holdingParts(shape, parts), shape, field);
}

std::vector<FieldChange> leastFieldChanges(const MapShape& shape, std::size_t field, std::uint64_t longest,
                                           const std::function<bool(const MapShape&)>& takes) {
    std::vector<FieldChange> changes;
    if (field >= shape.fields.size() || shape.cols == 0 || shape.rows == 0) return changes;
    MapShape tried = shape;
    FieldShape& own = tried.fields[field];
    const FieldShape given = shape.fields[field];
    const auto nearestColumn = [&]() -> std::optional<std::uint32_t> {
        const std::int64_t at = std::max<std::uint32_t>(given.column, 1);
        for (std::int64_t distance = 1; distance < shape.cols; ++distance)
            for (const std::int64_t candidate : {at - distance, at + distance}) {
                if (candidate < 1 || candidate > shape.cols) continue;
                own.column = static_cast<std::uint32_t>(candidate);
                if (takes(tried)) {
                    own.column = given.column;
                    return static_cast<std::uint32_t>(candidate);
                }
            }
        own.column = given.column;
        return std::nullopt;
    };
    // The lengths in the order they are tried: nearest to the field's own first, the shorter of
    // two as near; a field keeps a position at least, and the map's area less its attribute at most,
    // and no more than a field's length takes.
    const std::uint64_t area = std::uint64_t(shape.rows) * shape.cols;
    const std::int64_t most =
        static_cast<std::int64_t>(std::min<std::uint64_t>({longest, area - 1, kMostHalfword}));
    std::vector<std::uint32_t> lengths;
    for (std::int64_t distance = 1;; ++distance) {
        const std::int64_t shorter = std::int64_t(given.length) - distance, longer = std::int64_t(given.length) + distance;
        if (shorter < 1 && longer > most) break;
        if (shorter >= 1) lengths.push_back(static_cast<std::uint32_t>(shorter));
        if (longer <= most) lengths.push_back(static_cast<std::uint32_t>(longer));
    }
    if (const std::optional<std::uint32_t> column = nearestColumn()) changes.push_back({column, std::nullopt, std::nullopt});
    for (const std::uint32_t length : lengths) {
        own.length = length;
        if (!takes(tried)) continue;
        changes.push_back({std::nullopt, length, std::nullopt});
        break;
    }
    own.length = given.length;
    if (!changes.empty()) return changes;
    for (const std::uint32_t length : lengths) {
        own.length = length;
        if (const std::optional<std::uint32_t> column = nearestColumn()) return {{column, length, std::nullopt}};
    }
    own.length = given.length;
    // Nothing on its row serves: another row, nearest to its own, at the field's own column or
    // the nearest that serves, with its own length and then with the lengths in their order. The
    // tries are bounded, as a map full to its last row may leave no place at all.
    std::vector<std::uint32_t> rows;
    const std::int64_t ownRow = std::max<std::uint32_t>(given.row, 1);
    for (std::int64_t distance = 1; distance < shape.rows + std::max<std::int64_t>(ownRow - shape.rows, 0); ++distance)
        for (const std::int64_t candidate : {ownRow - distance, ownRow + distance})
            if (candidate >= 1 && candidate <= shape.rows) rows.push_back(static_cast<std::uint32_t>(candidate));
    std::size_t tries = 0;
    constexpr std::size_t kMostTries = 20000;
    const auto onRow = [&](std::uint32_t row) -> std::optional<FieldChange> {
        own.row = row;
        const std::optional<std::uint32_t> length =
            own.length == given.length ? std::nullopt : std::optional<std::uint32_t>(own.length);
        ++tries;
        if (own.column >= 1 && own.column <= shape.cols && takes(tried)) return FieldChange{std::nullopt, length, row};
        tries += shape.cols;
        if (const std::optional<std::uint32_t> column = nearestColumn()) return FieldChange{column, length, row};
        return std::nullopt;
    };
    for (const std::uint32_t row : rows)
        if (const std::optional<FieldChange> change = onRow(row)) return {*change};
    for (const std::uint32_t length : lengths) {
        own.length = length;
        for (const std::uint32_t row : rows) {
            if (tries > kMostTries) return changes;
            if (const std::optional<FieldChange> change = onRow(row)) return {*change};
        }
    }
    return changes;
}

std::string changesText(const std::vector<FieldChange>& changes) {
    std::vector<std::string> texts;
    for (const FieldChange& change : changes) {
        std::vector<std::string> parts;
        if (change.length) parts.push_back("a length of " + std::to_string(*change.length));
        if (change.row) parts.push_back("row " + std::to_string(*change.row));
        if (change.column) parts.push_back("column " + std::to_string(*change.column));
        std::string text;
        for (std::size_t i = 0; i < parts.size(); ++i)
            text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
        if (!text.empty()) texts.push_back(text);
    }
    return alternatives(texts);
}

std::string fixText(const FieldFix& fix) {
    const std::string flag = fix.flagMixed ? "flag the field mixed, and " : "";
    if (fix.textBytes)
        return flag + "shorten the text to its first " + std::to_string(*fix.textBytes) + " bytes" +
               (fix.textLength ? " and give the field a length of " + std::to_string(*fix.textLength) : std::string());
    if (!fix.flagMixed) return fix.changes.empty() ? std::string() : "give the field " + changesText(fix.changes);
    return fix.changes.empty() ? "flag the field mixed" : "flag the field mixed, and give it " + changesText(fix.changes);
}

namespace {
void refuseFault(const DefinitionValue& map, const MapShape& shape, const CellFault& fault, const char* part,
                 const FieldFix& fix) {
    if (fault.kind == CellFault::Kind::lost && !shape.fields[fault.field].variable)
        refuseLostText(map, shape, fault, part, fix);
    const DefinitionValue field = map.member("fields")->elements()[fault.field];
    const std::optional<DefinitionValue> at = field.member("column");
    (at ? *at : field)
        .refuse(shownField(shape.fields[fault.field]) + faultText(shape, fault, part) + "; " +
                (fix.empty() ? std::string("move it to another row, or split it into fields of one row each")
                             : fixText(fix)));
}
}  // namespace

void checkPartLayouts(const DefinitionValue& map, const MapPartSet& parts,
                      const std::function<FieldFix(std::size_t)>& fixOf) {
    const MapShape shape = mapShapeOf(map);
    for (const PartLayout* part : holdingParts(shape, parts))
        if (const std::optional<CellFault> fault = firstCellFault(shape, part->layout(shape)))
            refuseFault(map, shape, *fault, part->part, fixOf(fault->field));
}

void checkOwnPartLayout(const DefinitionValue& map, const MapPartSet& parts, std::size_t field,
                        const std::function<FieldFix(std::size_t)>& fixOf) {
    const MapShape shape = mapShapeOf(map);
    for (const PartLayout* part : holdingParts(shape, parts)) {
        const std::optional<CellFault> fault = cellFaultOf(shape, part->layout(shape), field);
        if (fault && fault->kind != CellFault::Kind::overlaps && fault->field == field)
            refuseFault(map, shape, *fault, part->part, fixOf(field));
    }
}
