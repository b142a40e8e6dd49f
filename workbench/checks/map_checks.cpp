// Maps as the generator's writers take them, the members they name and the print file their
// print maps go to. A field takes its attribute position (row and column, from 1; 0 counts as 1)
// and its length in the positions after it; a field that runs past the map's last position goes
// on at its first one, so a field takes at most the whole map. The writers lay fields out by
// position on this account (FMW pieces, the format module's orders and field table, the print
// lines), so a field outside its map or over another one would give labels, offsets and lengths
// that name no place of the map; and they place the map on its devices from its start position,
// so a map must stay on one of them.
//
// Refused, with the JSON path of the map or field: a map whose size or start position leaves its
// devices (checkStartRowOnEachDevice where the format module lays variables out against each
// device's rows), a placed map without a start column; fields outside the map or over each other,
// checked before their texts; constant texts longer than their fields (a print map's with the shift
// bytes its line holds), a print map variable's default text longer than its field, double-byte
// variables of odd length; a run of a constant's double-byte characters that leaves its row as a
// part counts it (TextCounting: the workstation's bytes on DKWTXMR, the FMW source's shift bytes on
// a print map) or runs past the map's last position; a variable's fields not numbered 1 up to their
// count, one per occurrence, or of lengths other than its first field's (a change of place named
// for such a field keeps that length); a group, help map or edit routine the map names that is not
// defined; two maps of a group whose first 8 bytes of name are alike (the map directory tells them
// apart by those); a printed map without the file QYZPRINT, or whose LSQF or message-queue QYZPRINT
// has no PCB. At a generation point (checkMapGroupGeneration): the devices (the map's own, and
// those of the Control request that the group's maps name and that useFmwIgnore leaves in, by
// fmwSkipsDevice), the targetNLS and cobolVendor the parts need, the double-byte constants of
// terminal maps under a table of double-byte characters, mixed constants as the FMW source and the
// format module hold them, left-justified numbers that the mapping program's work field holds, and
// numeric fields long enough for their numeric-edited view (hasRoomForEditedView, which the writer
// asks too). Every refusal of a field's text, runs or place names the least change that every part
// takes (MapCheck::fixFor, leastFieldChanges, MapCheck::takes; the mixed flag by mixedFlagAdvice),
// and every number it names lies in its field's domain (kMostHalfword).
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/code_page_service.h"
#include "model/psb_address_list.h"
#include "mapgroup/fmw_device_rule.h"
#include "mapgroup/print_line_cells.h"
#include "model/devices.h"
#include "model/map_variables.h"
#include "platform/characters.h"
#include "services/sosi.h"
#include "services/target_conversion.h"
#include "services/target_profile.h"
#include "workbench/reader/definition_characters.h"
#include "workbench/reader/enumeration_names.h"
#include "workbench/reader/field_domain.h"
#include "workbench/checks/map_layout_checks.h"
#include "workbench/checks/member_checks.h"

namespace {
std::string deviceName(Enum_Device device) { return Gex_Device::nameOf(device).str(); }
}  // namespace

bool isPrintMap(const DefinitionValue& map) {
    const std::vector<Enum_Device> devices = devicesOf(map);
    return !devices.empty() && Gex_Device::isPrinter(devices.front());
}

std::vector<const DefinitionValue*> mapsOfGroup(const DefinedMembers& members, const std::string& group) {
    std::vector<const DefinitionValue*> maps;
    for (const DefinitionValue& map : members.maps)
        if (textOf(map.member("group")) == group) maps.push_back(&map);
    return maps;
}

std::string mapKindOf(const DefinitionValue& map) {
    return (isPrintMap(map) ? "the print map " : "the terminal map ") + textOf(map.member("name"));
}

namespace {

std::string sizeText(std::uint64_t rows, std::uint64_t columns) {
    return std::to_string(rows) + " rows and " + std::to_string(columns) + " columns";
}

struct MapField {
    DefinitionValue value;
    std::uint32_t row, column, length;
    std::uint64_t position;  // of the attribute, from 0
    std::string shown;       // "the variable field V at row 1, column 5"
    std::size_t index = 0;   // in the map's fields
};

MapField mapField(const DefinitionValue& field) {
    MapField result{field, numberOf(field, "row"), numberOf(field, "column"), numberOf(field, "length"), 0, ""};
    const std::optional<DefinitionValue> variable = field.member("variable");
    result.shown = variable ? "the variable field " + textOf(variable->member("name"))
                            : "the constant field " + quoted(textOf(field.member("text")));
    result.shown += " at row " + std::to_string(result.row) + ", column " + std::to_string(result.column);
    return result;
}

// The bytes a print map's line takes for a text of a field, and the text's own bytes: the line
// holds a double-byte field's text between one shift-out and one shift-in byte, and any other
// text with a shift-out and a shift-in around each run of double-byte characters (a text with
// double-byte characters is written as a mixed one whatever the field's flags); on a target
// without shift bytes in its data (DKWTXMR) the text's own bytes.
std::uint64_t printLineBytes(bool dbcs, const std::string& text, bool shiftBytes) {
    if (!shiftBytes || text.empty()) return text.size();
    if (dbcs) return text.size() + 2;
    return platform::lengthWithShiftCodes(text);
}

// A text as it lies in its field: after the blanks of its textPosition.
std::string laidOutText(const FieldShape& field) { return std::string(field.textPosition, ' ') + field.text; }

std::string printLineNote(std::uint64_t onLine, std::uint64_t bytes) {
    if (onLine == bytes) return std::string();
    return ", " + std::to_string(onLine) + " in the print line counting the shift-out and the shift-in around " +
           "each run of double-byte characters";
}

// How a part counts the positions of a constant's text that holds double-byte characters, laid
// out from the field's first position (its textPosition's blanks before it): as the
// workstation's bytes (the mapping program's print lines cut a print map's rows there, and
// DKWTXMR holds no shift codes); with a shift-out and a shift-in around each run of double-byte
// characters, the blanks beside a run kept (the positions of a print line, and an FMW literal's
// room in its field; the FMW source's rows are its layout's); or with those shift codes each in
// the place of a blank beside the run where there is one (a format module in the host code page,
// which converts the text in runs).
struct TextCounting {
    std::uint64_t (*bytes)(const std::string& laidOut);
    std::uint64_t shiftCodes;  // the positions a run's shift codes take
    const char* how;           // how the part counts the text
};

std::uint64_t workstationBytes(const std::string& laidOut) { return laidOut.size(); }
std::uint64_t fmwLiteralBytes(const std::string& laidOut) { return insertSOSI(AString(laidOut)).length(); }
std::uint64_t formatModuleBytes(const std::string& laidOut) { return mixedTargetLength(laidOut); }

constexpr TextCounting kWorkstationCounting{workstationBytes, 0, ""};
constexpr TextCounting kShiftedCounting{fmwLiteralBytes, 2,
                                        ", with a shift-out and a shift-in around each run of double-byte characters"};
constexpr TextCounting kFormatModuleCounting{
    formatModuleBytes, 2,
    ", with a shift-out and a shift-in around each run of double-byte characters, each in the place of a blank "
    "beside the run where there is one"};

// What the parts of the run make of a map's fields, from the targets of its Control requests.
struct MapParts {
    bool shiftBytes = false;        // print lines hold shift bytes around double-byte text
    bool workstationBytes = false;  // a format module holds the workstation's bytes (DKWTXMR)
    bool fmw = false;               // an FMW source
    bool hostFormatModule = false;  // a format module in the host code page
};

MapParts mapPartsOf(const std::vector<DefinitionValue>& controls) {
    MapParts parts;
    for (const DefinitionValue& control : controls) {
        const std::optional<DefinitionValue> target = control.member("targSys");
        const TargetProfile& profile =
            targetProfile(static_cast<Enum_System>(target ? target->enumeration(targetSystemNames()) : 0));
        const bool formatModule = profile.formatModule != FormatModuleForm::none;
        parts.shiftBytes = parts.shiftBytes || profile.shiftBytesInData;
        parts.workstationBytes = parts.workstationBytes || (formatModule && !profile.convertsCodePage);
        parts.fmw = parts.fmw || profile.writesMessageQueueForm(flagOf(control, "genMspFmw"));
        parts.hostFormatModule = parts.hostFormatModule || (formatModule && profile.convertsCodePage);
    }
    return parts;
}

// A run of double-byte characters of a constant's text as a part holds it: its positions of the
// field (from 0, `end` after its last), its shift codes included.
struct DoubleByteRun {
    std::uint64_t start, end;
    std::string characters;
    const TextCounting* counting;
};

// The runs of the laid-out text that begin within the field's length, each as the counting places
// it; a run that the length cuts ends there.
void addRuns(std::vector<DoubleByteRun>& runs, const std::string& laidOut, std::uint64_t length,
             const TextCounting& counting) {
    std::size_t first = 0;
    bool inRun = false;
    for (const platform::Character c : platform::Characters(laidOut)) {
        if (c.isDouble() && !inRun) first = c.at;
        inRun = c.isDouble();
        const std::size_t next = c.at + c.length;
        if (!inRun || (next < laidOut.size() && platform::characterLength(laidOut, next) == 2)) continue;
        const std::uint64_t end = counting.bytes(laidOut.substr(0, next));
        const std::uint64_t start = end - (next - first) - counting.shiftCodes;
        if (start < length) runs.push_back({start, std::min(end, length), laidOut.substr(first, next - first), &counting});
    }
}

// A part on the host that holds a mixed constant's text (and a terminal variable's initial text):
// the FMW source writes it with a shift-out and a shift-in around each run of double-byte
// characters, the blanks beside a run kept; the format module converts it in runs, where a blank
// beside a run gives its place to the run's shift code.
struct HostHolder {
    std::string part;  // "the FMW source of map group CUSTGP"
    const TextCounting& counting;
};

// The bytes in which a part holds a text from its field's first position (its textPosition's
// blanks before it), without the trailing blanks that a part may leave out; 0 for a text without
// double-byte characters, which every part holds in its own bytes.
std::uint64_t hostTextBytes(const FieldShape& field, const TextCounting& counting) {
    if (!platform::holdsDoubleByte(field.text)) return 0;
    return counting.bytes(withoutTrailingSpace(laidOutText(field)));
}

std::uint64_t attributePosition(const FieldShape& field, std::uint32_t cols) {
    return std::uint64_t(std::max(field.row, 1u) - 1) * cols + std::max(field.column, 1u) - 1;
}

class MapCheck {
public:
    // groupFormatModule: the map's group has a terminal map, so a format module, which holds its
    // print maps too.
    // generated: the run generates the map's group, so its parts hold the map's texts.
    MapCheck(const DefinitionValue& map, const MapParts& parts, bool groupFormatModule, bool generated)
        : map_(map), name_(textOf(map.member("name"))), print_(isPrintMap(map)), shiftBytes_(parts.shiftBytes),
          parts_(parts), groupFormatModule_(groupFormatModule), generated_(generated), shape_(mapShapeOf(map)) {
        rows_ = numberOf(map, "rows");
        cols_ = numberOf(map, "cols");
        if (const std::optional<DefinitionValue> list = map.member("fields")) fields_ = list->elements();
        // The programs hold every occurrence of a variable in its first field's length: a field
        // of a variable of several fields is taken at that length only.
        std::map<std::string, std::pair<std::size_t, std::uint32_t>> variables;  // fields, first length
        for (const FieldShape& field : shape_.fields)
            if (field.isNamedVariable()) {
                auto& [count, length] = variables.try_emplace(field.name, 0, field.length).first->second;
                ++count;
            }
        variableLength_.resize(shape_.fields.size());
        for (std::size_t index = 0; index < shape_.fields.size(); ++index)
            if (const FieldShape& field = shape_.fields[index]; field.isNamedVariable())
                if (const auto& [count, length] = variables.at(field.name); count > 1) variableLength_[index] = length;
    }

    // Each refusal of a field's text, runs or place names the least change of the field (a
    // column, a length, or both) with which every check below takes it: `takes`.
    void checkFields() const {
        std::vector<MapField> fields;
        for (const DefinitionValue& field : fields_) {
            MapField shown = mapField(field);
            shown.index = fields.size();
            fields.push_back(placed(shown));
        }
        // A field that runs past its row's end, where a part cannot lay it out or its checks refuse
        // it, comes before the fields it runs onto or that run onto it: moved, it may meet none.
        // One with no place of its own that serves is left to the overlap, which names a fix.
        for (const MapField& field : fields)
            if (cols_ > 0 && (field.position % cols_) + field.length >= cols_ && !takes(shape_, field.index) &&
                !fixFor(field.index).empty()) {
                checkOwn(field);
                checkOwnPartLayout(map_, partSet(), field.index, [this](std::size_t index) { return fixFor(index); });
            }
        // The fields' places before their texts: a field that another runs onto could not be
        // given a text or place that every check takes.
        std::vector<MapField> byPosition = fields;
        std::stable_sort(byPosition.begin(), byPosition.end(),
                         [](const MapField& a, const MapField& b) { return a.position < b.position; });
        const std::uint64_t area = std::uint64_t(rows_) * cols_;
        for (std::size_t i = 1; i < byPosition.size(); ++i) {
            if (byPosition[i - 1].position + byPosition[i - 1].length >= byPosition[i].position)
                overlap(byPosition[i], byPosition[i - 1]);
        }
        // The last field may run on at the map's first position, up to the first field: the field
        // that runs on is refused.
        if (byPosition.size() > 1 &&
            byPosition.back().position + byPosition.back().length >= area + byPosition.front().position)
            runsOnto(byPosition.back(), byPosition.front());
        for (const MapField& field : fields) checkOwn(field);
        // Then every field as the parts lay it out, from the layout functions their writers write from.
        checkPartLayouts(map_, partSet(), [this](std::size_t index) { return fixFor(index); });
    }

    // The checks of a field's own text, length and runs.
    void checkOwn(const MapField& field) const {
        checkTextOnHost(field);
        checkConstantText(field);
        checkVariableText(field);
        checkDoubleByteLength(field);
        checkDoubleByteRows(field);
    }

    // The map stands on its device from its start row and column (a floating map, start row 0,
    // from row 1, column 1), and the writers place every field there: the FMW source's field
    // positions, the format module's screen offsets, the print lines. A map that runs past each of
    // its devices would put fields at positions the device does not have.
    void checkDeviceFit() const {
        const std::vector<Enum_Device> devices = devicesOf(map_);
        if (devices.empty()) return;
        const std::uint32_t startRow = numberOf(map_, "startRow");
        const bool floating = startRow == 0;
        const std::uint64_t firstRow = floating ? 1 : startRow;
        // The writers take the start column as it stands: column 0 would place the map's first
        // column before the device's.
        const std::uint32_t startCol = numberOf(map_, "startCol");
        if (!floating && startCol == 0) {
            const std::optional<DefinitionValue> at = map_.member("startCol");
            (at ? *at : map_).refuse("map " + name_ + " stands from row " + std::to_string(startRow) +
                                     " of its devices, and its startCol is 0: the columns of a device are "
                                     "numbered from 1; give the map its startCol, or startRow 0 to let it float");
        }
        const std::uint64_t firstColumn = floating ? 1 : startCol;
        const std::uint64_t lastRow = firstRow + rows_ - 1, lastColumn = firstColumn + cols_ - 1;
        for (const Enum_Device device : devices)
            if (lastRow <= Gex_Device::rowsOf(device) && lastColumn <= Gex_Device::colsOf(device)) {
                checkStartRowOnEachDevice(devices);
                return;
            }
        // The message names a device the map's size fits, where there is one: moving the map
        // is then the smaller change.
        const auto sizeFits = [&](Enum_Device d) { return rows_ <= Gex_Device::rowsOf(d) && cols_ <= Gex_Device::colsOf(d); };
        const auto fitting = std::find_if(devices.begin(), devices.end(), sizeFits);
        const Enum_Device device = fitting == devices.end() ? devices.front() : *fitting;
        const std::uint32_t deviceRows = Gex_Device::rowsOf(device), deviceCols = Gex_Device::colsOf(device);
        const std::string placed = "map " + name_ + " of " + sizeText(rows_, cols_) + " from row " +
                                   std::to_string(firstRow) + ", column " + std::to_string(firstColumn) +
                                   (floating ? " (it floats)" : "") + " ends at row " + std::to_string(lastRow) +
                                   ", column " + std::to_string(lastColumn) + ", past " +
                                   (devices.size() == 1 ? "its device " : "each of its devices, such as ") +
                                   deviceName(device) + " of " + sizeText(deviceRows, deviceCols);
        const bool rowsPast = lastRow > deviceRows;
        const char* key = rowsPast ? "rows" : "cols";
        std::string fix = ": give it " + alternatives({"at most " + sizeText(deviceRows, deviceCols), "devices that large"});
        if (rows_ <= deviceRows && cols_ <= deviceCols) {
            const std::string startRowFix = "a startRow of at most " + std::to_string(deviceRows - rows_ + 1);
            const std::string startColFix = "a startCol of at most " + std::to_string(deviceCols - cols_ + 1);
            key = rowsPast ? "startRow" : "startCol";
            fix = ": give it " + (!rowsPast               ? startColFix
                                  : lastColumn > deviceCols ? startRowFix + " and " + startColFix
                                                            : startRowFix);
        }
        const std::optional<DefinitionValue> at = map_.member(key);
        (at ? *at : map_).refuse(placed + fix);
    }

    // The format module lays a fixed map's variables out on each of its devices from the start
    // row: on a device the map's rows fit but whose rows the start row passes, the screen would
    // go on at the device's first row, above the map, and no row of a field serves. The start
    // row is refused where it stands, naming the largest one every such device takes.
    void checkStartRowOnEachDevice(const std::vector<Enum_Device>& devices) const {
        const std::uint32_t startRow = numberOf(map_, "startRow");
        if (startRow == 0 || !(parts_.hostFormatModule || parts_.workstationBytes) || !formatModuleHolds()) return;
        if (std::none_of(shape_.fields.begin(), shape_.fields.end(),
                         [](const FieldShape& field) { return field.isNamedVariable(); }))
            return;
        const std::uint64_t lastRow = std::uint64_t(startRow) + rows_ - 1;
        std::optional<Enum_Device> passed;
        for (const Enum_Device device : devices) {
            const std::uint32_t deviceRows = Gex_Device::rowsOf(device);
            if (rows_ > deviceRows || lastRow <= deviceRows) continue;
            if (!passed || deviceRows < Gex_Device::rowsOf(*passed)) passed = device;
        }
        if (!passed) return;
        const std::uint32_t deviceRows = Gex_Device::rowsOf(*passed);
        map_.member("startRow")->refuse("map " + name_ + " of " + sizeText(rows_, cols_) + " from row " +
                                        std::to_string(startRow) + " ends at row " + std::to_string(lastRow) +
                                        ", past its device " + deviceName(*passed) + " of " +
                                        sizeText(deviceRows, Gex_Device::colsOf(*passed)) +
                                        ", on which the format module lays its variables out: give it a startRow "
                                        "of at most " + std::to_string(deviceRows - rows_ + 1));
    }

    // Where the field flagged mixed needs more changes to be taken: "flag the field mixed, and
    // give it a length of 8"; `flagOnly` where the flag alone serves, or no change with it does.
    std::string mixedFlagAdvice(std::size_t index, const std::string& flagOnly) const {
        if (index >= shape_.fields.size()) return flagOnly;
        MapShape flagged = shape_;
        flagged.fields[index].mixed = true;
        if (takes(flagged, index)) return flagOnly;
        const FieldFix fix = fixOf(flagged, index, true);
        return fix.changes.empty() && !fix.textBytes ? flagOnly : fixText(fix);
    }

    // The changes the field needs besides those another refusal names: ", and give the field
    // column 38", or nothing where the field is taken where it stands.
    std::string placeAdvice(std::size_t index) const {
        if (index >= shape_.fields.size() || (takes(shape_, index) && !needsMixedFlag(shape_.fields[index])))
            return std::string();
        const FieldFix fix = fixFor(index);
        return fix.empty() ? std::string() : ", and " + fixText(fix);
    }

    // The same for the field given the length a refusal names: the place that length needs.
    std::string placeAdviceAtLength(std::size_t index, std::uint32_t length) const {
        if (index >= shape_.fields.size()) return std::string();
        MapShape lengthened = shape_;
        lengthened.fields[index].length = length;
        const bool mixed = needsMixedFlag(lengthened.fields[index]);
        if (mixed) lengthened.fields[index].mixed = true;
        if (takes(lengthened, index)) return mixed ? ", and flag the field mixed" : std::string();
        const FieldFix fix = fixOf(lengthened, index, mixed);
        return fix.empty() ? std::string() : ", and " + fixText(fix);
    }

private:
    // The field with its position; a field outside the map, or longer than the map, is refused.
    // A row or column 0 counts as 1, as the writers place it.
    MapField placed(MapField field) const {
        if (field.row > rows_ || field.column > cols_)
            field.value.refuse(field.shown + " lies outside map " + name_ + " of " + std::to_string(rows_) + " rows and " +
                               std::to_string(cols_) + " columns; " + advice(field.index, "move it into the map"));
        const std::uint64_t area = std::uint64_t(rows_) * cols_;
        const std::optional<DefinitionValue> length = field.value.member("length");
        if (field.length >= area)
            (length ? *length : field.value).refuse(field.shown + " of map " + name_ + " takes its attribute position and " +
                                                 std::to_string(field.length) + " more, " +
                                                 std::to_string(field.length + 1) + " in all; the map has " +
                                                 std::to_string(area) + " positions");
        field.position = std::uint64_t(std::max(field.row, 1u) - 1) * cols_ + std::max(field.column, 1u) - 1;
        return field;
    }

    // Whether the map's format module holds the field's text: a terminal map's, and a print map's
    // of a group with a terminal map.
    bool formatModuleHolds() const { return !print_ || groupFormatModule_; }

    // The least length with which a field's text fits in it, in every part that holds the text: a
    // constant's text from its textPosition as the print line or the map's own bytes count it and,
    // for a mixed one, as the parts on the host hold it (the FMW source, the format module); a
    // print variable's default text as the mapping program moves it; a terminal variable's
    // initial text as the format module holds it.
    std::uint64_t lengthTextNeeds(const FieldShape& field) const {
        if (field.text.empty()) return 0;
        const bool host = generated_ && field.mixed && platform::hasLeadBytes();
        if (field.variable) {
            if (print_) return defaultTextPositions(field.text, field.dbcs, shiftBytes_);
            if (!parts_.hostFormatModule && !parts_.workstationBytes) return 0;
            std::uint64_t needs = field.textPosition + withoutTrailingSpace(field.text).size();
            if (host && parts_.hostFormatModule) needs = std::max(needs, hostTextBytes(field, kFormatModuleCounting));
            return needs;
        }
        std::uint64_t needs =
            field.textPosition + (print_ ? printLineBytes(field.dbcs, field.text, shiftBytes_) : field.text.size());
        if (host && parts_.fmw) needs = std::max(needs, hostTextBytes(field, kShiftedCounting));
        if (host && parts_.hostFormatModule && formatModuleHolds())
            needs = std::max(needs, hostTextBytes(field, kFormatModuleCounting));
        return needs;
    }

    // Whether every check of a field's text, runs and place takes field `index` of the map: it
    // lies in the map clear of the other fields, its text fits its length, a double-byte
    // variable's length is even, its double-byte runs stay on their rows, and every part that
    // holds the map lays it out in place.
    bool takes(const MapShape& shape, std::size_t index) const {
        const FieldShape& field = shape.fields[index];
        if (index < variableLength_.size() && variableLength_[index] && field.length != *variableLength_[index])
            return false;
        if (!fieldPlacedClear(shape, index) || lengthTextNeeds(field) > field.length) return false;
        if (field.variable && field.dbcs && field.length % 2 != 0) return false;
        if (!runsStayOnTheirRows(doubleByteRuns(field), attributePosition(field, cols_))) return false;
        return partLayoutsTake(shape, partSet(), index);
    }

    // Whether the field needs the mixed flag before any change of its place serves: the format
    // module on the host holds the text of a field that is neither mixed nor double-byte as
    // single-byte characters, which its double-byte characters are not (the host text check
    // refuses them there).
    bool needsMixedFlag(const FieldShape& field) const {
        return generated_ && parts_.hostFormatModule && formatModuleHolds() && !field.mixed && !field.dbcs &&
               platform::hasLeadBytes() && platform::holdsDoubleByte(field.text);
    }

    // The least changes of the field with which every check takes it (leastFieldChanges): lengths
    // are tried up to a row's worth past what its text needs, which is as far as shift codes reach.
    std::vector<FieldChange> changesFor(const MapShape& shape, std::size_t index) const {
        if (index >= shape.fields.size()) return {};
        const FieldShape& field = shape.fields[index];
        const std::uint64_t longest = std::max<std::uint64_t>(field.length, lengthTextNeeds(field)) + cols_;
        return leastFieldChanges(shape, index, longest, [&](const MapShape& tried) { return takes(tried, index); });
    }

    // The field's fix: the mixed flag where it needs it, and the least changes with which every
    // check takes the field (flagged mixed where it needs the flag), so that one message names
    // every change.
    FieldFix fixFor(std::size_t index) const {
        if (index >= shape_.fields.size()) return {};
        if (!needsMixedFlag(shape_.fields[index])) return fixOf(shape_, index, false);
        MapShape flagged = shape_;
        flagged.fields[index].mixed = true;
        if (takes(flagged, index)) return {true, {}, std::nullopt, std::nullopt};
        return fixOf(flagged, index, true);
    }

    // The changes of the field's place with which every check takes it; where none serves, the
    // longest first part of its text (whole characters) that it can hold where it stands, as it
    // stands or with the length that text then needs. A text that brings its own shift codes is
    // left to its owner, whose bytes those codes are.
    FieldFix fixOf(const MapShape& shape, std::size_t index, bool flagMixed) const {
        FieldFix fix{flagMixed, changesFor(shape, index), std::nullopt, std::nullopt};
        if (!fix.changes.empty() || index >= fields_.size()) return fix;
        const std::string given = textOf(fields_[index].member("text"));
        if (given.find('\x0e') != std::string::npos || given.find('\x0f') != std::string::npos) return fix;
        const std::string text = shape.fields[index].text;
        std::vector<std::size_t> ends;
        for (const platform::Character c : platform::Characters(text))
            if (c.at > 0) ends.push_back(c.at);
        MapShape tried = shape;
        FieldShape& own = tried.fields[index];
        for (auto end = ends.rbegin(); end != ends.rend(); ++end) {
            own.text = text.substr(0, *end);
            own.length = shape.fields[index].length;
            if (takes(tried, index)) {
                fix.textBytes = *end;
                return fix;
            }
            const std::uint64_t needs = lengthTextNeeds(own);
            if (needs == 0 || needs == own.length || needs > kMostHalfword) continue;
            own.length = static_cast<std::uint32_t>(needs);
            if (takes(tried, index)) {
                fix.textBytes = *end;
                fix.textLength = own.length;
                return fix;
            }
        }
        return fix;
    }

    // "give the field column 20 or a length of 10", or `otherwise` where no change of the field serves.
    std::string advice(std::size_t index, const std::string& otherwise) const {
        const FieldFix fix = fixFor(index);
        return fix.empty() ? otherwise : fixText(fix);
    }

    // A text fix: the changes of the field, or a shorter text.
    std::string textAdvice(std::size_t index) const {
        const FieldFix fix = fixFor(index);
        if (fix.empty()) return "shorten the text";
        return fix.textBytes ? fixText(fix) : alternatives({fixText(fix), "shorten the text"});
    }

    // A constant's text stands in its field from textPosition on; the map sources hold the
    // field's length only, so a longer text would be cut there without a word. The text is
    // counted in the workstation code page's bytes, a position each (a double-byte character
    // takes two); a print map's line holds the shift bytes of its double-byte text as well, each
    // in a position of its own.
    void checkConstantText(const MapField& field) const {
        if (field.value.member("variable")) return;
        const std::optional<DefinitionValue> text = field.value.member("text");
        if (!text) return;
        const FieldShape& shape = shape_.fields[field.index];
        const std::uint64_t characters = text->text().size();
        const std::uint64_t onLine = print_ ? printLineBytes(shape.dbcs, text->text(), shiftBytes_) : characters;
        const std::uint64_t start = shape.textPosition;
        const std::uint64_t end = start + onLine;
        if (end <= field.length) return;
        // A text with double-byte characters is counted in bytes, as its field is.
        const char* unit = platform::holdsDoubleByte(text->text()) ? " bytes" : " characters";
        text->refuse(field.shown + " of map " + name_ + " has a text of " + std::to_string(characters) + unit +
                     printLineNote(onLine, characters) +
                     (start > 0 ? " from its position " + std::to_string(start) : std::string()) +
                     ", which needs a field of " + std::to_string(end) + " positions, and the field's length is " +
                     std::to_string(field.length) + ": " + textAdvice(field.index));
    }

    MapPartSet partSet() const {
        return MapPartSet{shiftBytes_, parts_.fmw, parts_.hostFormatModule, parts_.workstationBytes, groupFormatModule_};
    }

    // A variable's text. The mapping program moves a print map variable's default text into the
    // variable's field of the print line, which holds the field's length: a longer text would be
    // cut there, double-byte text perhaps inside a character or before its shift-in. The text's
    // trailing blanks are written as a blank filler, which the move may leave out; a double-byte
    // field's default is written without its shift bytes, which the line gives the field. The
    // format module holds a terminal variable's initial text in the field's length from its
    // textPosition, and would cut a longer one there.
    void checkVariableText(const MapField& field) const {
        if (!field.value.member("variable")) return;
        const std::optional<DefinitionValue> text = field.value.member("text");
        if (!text) return;
        const FieldShape& shape = shape_.fields[field.index];
        const std::uint64_t needs = lengthTextNeeds(shape);
        if (needs <= field.length) return;
        const std::uint64_t bytes = withoutTrailingSpace(text->text()).size();
        if (print_) {
            text->refuse(field.shown + " of print map " + name_ + " has a default text of " + std::to_string(bytes) +
                         " bytes" + printLineNote(needs, bytes) + ", which the mapping program moves into the field's " +
                         std::to_string(field.length) + ": " + textAdvice(field.index));
        }
        const bool counted = needs != shape.textPosition + bytes;
        text->refuse(field.shown + " of map " + name_ + " has an initial text of " + std::to_string(bytes) + " bytes" +
                     (shape.textPosition > 0 ? " from its position " + std::to_string(shape.textPosition) : std::string()) +
                     ", which the format module of map group " + textOf(map_.member("group")) + " holds in " +
                     std::to_string(needs) + " positions" + (counted ? kFormatModuleCounting.how : "") +
                     ", and the field's length is " + std::to_string(field.length) + ": " + textAdvice(field.index));
    }

    // A mixed constant's text in the parts on the host that hold it (the FMW source of its group,
    // and the format module of a group with a terminal map), before the parts lay it out: a text
    // that a part cannot hold in the field is refused by the length it needs.
    void checkTextOnHost(const MapField& field) const {
        if (!generated_ || field.value.member("variable") || !flagOf(field.value, "mixed") || !platform::hasLeadBytes())
            return;
        const std::string group = textOf(map_.member("group"));
        if (parts_.fmw) checkConstantOnHost(field, HostHolder{"the FMW source of map group " + group, kShiftedCounting});
        if (parts_.hostFormatModule && formatModuleHolds())
            checkConstantOnHost(field, HostHolder{"the format module of map group " + group, kFormatModuleCounting});
    }

    // Refuses a constant's text that a part of its group cannot hold in the field's length: the part
    // would cut it there, inside a double-byte character or before a run's shift-in, or drop what
    // does not fit.
    void checkConstantOnHost(const MapField& field, const HostHolder& holder) const {
        const FieldShape& shape = shape_.fields[field.index];
        const std::uint64_t needed = hostTextBytes(shape, holder.counting);
        if (needed <= shape.length) return;
        field.value.member("text")->refuse(
            field.shown + " of map " + name_ + " has a text of " + std::to_string(shape.text.size()) + " bytes" +
            (shape.textPosition > 0 ? " from its position " + std::to_string(shape.textPosition) : std::string()) +
            ", which " + holder.part + " holds in " + std::to_string(needed) + " bytes" + holder.counting.how +
            ", and the field's length is " + std::to_string(shape.length) + ": " + textAdvice(field.index));
    }

    // A double-byte variable holds whole characters of two bytes: the programs declare it as
    // PIC G(length / 2), which an odd length would leave a byte short of the field (and a field
    // of one byte without any character).
    void checkDoubleByteLength(const MapField& field) const {
        const std::optional<DefinitionValue> variable = field.value.member("variable");
        const std::optional<DefinitionValue> dbcs = field.value.member("dbcs");
        if (!variable || !dbcs || dbcs->flag() == 0 || field.length % 2 == 0) return;
        const std::optional<DefinitionValue> length = field.value.member("length");
        (length ? *length : field.value)
            .refuse(field.shown + " of map " + name_ + " is a double-byte field of " + std::to_string(field.length) +
                    " bytes, and its characters take two bytes each: " +
                    advice(field.index, "give it an even length"));
    }

    // The countings of the parts that hold a constant's text with double-byte characters (none
    // for a double-byte constant, whose whole field is double-byte): a print map's lines on
    // DKWTXMR (by the text's bytes) and its FMW source; a terminal map's format module in the
    // workstation's bytes (DKWTXMR). The print lines with shift bytes, a terminal map's FMW pieces
    // and the host format module are checked by their own layouts (checkPartLayouts).
    std::vector<const TextCounting*> countingsOf() const {
        std::vector<const TextCounting*> countings;
        if (print_) {
            if (!shiftBytes_) countings.push_back(&kWorkstationCounting);
            if (parts_.fmw) countings.push_back(&kShiftedCounting);
        } else if (parts_.workstationBytes) {
            countings.push_back(&kWorkstationCounting);
        }
        return countings;
    }

    // The runs of a constant's double-byte characters, laid out in its field as each part that
    // holds it counts them; a double-byte constant's field is one run, its text padded with
    // double-byte blanks.
    std::vector<DoubleByteRun> doubleByteRuns(const FieldShape& field) const {
        std::vector<DoubleByteRun> runs;
        if (field.variable || field.length == 0) return runs;
        if (field.dbcs) {
            runs.push_back({0, field.length, field.text, nullptr});
            return runs;
        }
        if (!platform::holdsDoubleByte(field.text)) return runs;
        const std::string laidOut = laidOutText(field);
        for (const TextCounting* counting : countingsOf()) addRuns(runs, laidOut, field.length, *counting);
        return runs;
    }

    // Whether each run stays on one row of the map with the field's attribute at that position.
    // A run past the map's last position would go on at its first one, where the print lines and
    // the format module would not write it as a run: it stays within the map's positions too.
    bool runsStayOnTheirRows(const std::vector<DoubleByteRun>& runs, std::uint64_t attribute) const {
        const std::uint64_t area = std::uint64_t(rows_) * cols_;
        return std::all_of(runs.begin(), runs.end(), [&](const DoubleByteRun& run) {
            return (attribute + 1 + run.start) / cols_ == (attribute + run.end) / cols_ && attribute + run.end < area;
        });
    }

    // The parts lay a constant's text out row by row, each row's piece on its own: a double-byte
    // character or a run's shift code on two rows would leave half a character on each, and a
    // run cut at a row's end would lose its shift-in. So each run of a constant's double-byte
    // characters, with its shift codes, stays on one row, the map's last included.
    void checkDoubleByteRows(const MapField& field) const {
        const std::vector<DoubleByteRun> runs = doubleByteRuns(shape_.fields[field.index]);
        const auto crossing = std::find_if(runs.begin(), runs.end(), [&](const DoubleByteRun& run) {
            return !runsStayOnTheirRows({run}, field.position);
        });
        if (crossing == runs.end()) return;
        // A run that begins past the map's last position crosses it as a run across the last row's end.
        const std::uint64_t firstRow = std::min<std::uint64_t>((field.position + 1 + crossing->start) / cols_, rows_ - 1);
        const std::string rowEnd = " would run past the end of row " + std::to_string(firstRow % rows_ + 1) +
                                   " at column " + std::to_string(cols_) +
                                   ((firstRow + 1) % rows_ == 0 ? ", the map's last position" : "") +
                                   ": the parts lay a map out row by row, and a run of double-byte characters does "
                                   "not go on in the next row";
        const std::string what =
            crossing->counting == nullptr
                ? " is a double-byte field of " + std::to_string(field.length) +
                      " positions, and its double-byte characters" + rowEnd
                : " has the double-byte characters " + quoted(crossing->characters) + " at positions " +
                      std::to_string(crossing->start + 1) + " to " + std::to_string(crossing->end) + " of its field" +
                      crossing->counting->how + ", and they" + rowEnd;
        const std::optional<DefinitionValue> at = field.value.member("column");
        (at ? *at : field.value)
            .refuse(field.shown + " of map " + name_ + what + "; " +
                    advice(field.index, "split its text into fields of one row each"));
    }

    // A field whose positions reach the attribute of the next one: the field that runs on is
    // refused where a shorter length ends it before the next one, or where no change of the next
    // one serves; else the next one, which a field at the position of another is too.
    void overlap(const MapField& field, const MapField& other) const {
        const FieldFix runsOn = other.position < field.position ? fixFor(other.index) : FieldFix();
        const bool shortened = std::any_of(runsOn.changes.begin(), runsOn.changes.end(),
                                           [](const FieldChange& c) { return c.length && !c.column; });
        const FieldFix moved = shortened ? FieldFix() : fixFor(field.index);
        if (!runsOn.empty() && (shortened || moved.empty()))
            other.value.refuse(other.shown + " of map " + name_ + " takes its attribute position and the " +
                               std::to_string(other.length) + " positions after it, over " + field.shown + "; " +
                               fixText(runsOn));
        field.value.refuse(field.shown + " overlaps " + other.shown + " of map " + name_ +
                           ", which takes its attribute position and the " + std::to_string(other.length) +
                           " positions after it; " + (moved.empty() ? std::string("move it to another row") : fixText(moved)));
    }

    // The last field of the map runs on past its last position at its first, onto the first field.
    void runsOnto(const MapField& field, const MapField& first) const {
        field.value.refuse(field.shown + " of map " + name_ + " takes its attribute position and the " +
                           std::to_string(field.length) + " positions after it, which go on past the map's last " +
                           "position at its first, over " + first.shown + "; " +
                           advice(field.index, "move it to another row"));
    }

    const DefinitionValue& map_;
    std::string name_;
    bool print_, shiftBytes_;
    MapParts parts_;
    bool groupFormatModule_;
    bool generated_;
    MapShape shape_;
    std::vector<DefinitionValue> fields_;
    std::vector<std::optional<std::uint32_t>> variableLength_;  // by field: its variable's length, where it has several fields
    std::uint32_t rows_, cols_;
};

// The members a map names: its group, its help map and its variables' edit routines. The
// generator finds each by name; a group that is not there leaves the map out of every part, a
// help map or an edit routine that is not there is written as a name that calls nothing.
constexpr MemberKind kMapGroup{"mapGroup", "map group"};
constexpr MemberKind kMap{"map", "map"};
constexpr MemberKind kTable{"table", "table"};
constexpr MemberKind kStatementGroup{"stmtGroup", "statement group"};

// Edit types whose edit routine is a member: 3 a table, 4 a statement group.
constexpr std::uint32_t kTableEdit = 3;
constexpr std::uint32_t kStatementGroupEdit = 4;

void checkMapReferences(const DefinitionValue& map, const DefinedMembers& members) {
    const std::string name = textOf(map.member("name"));
    requireMember(members, map, map.member("group"), kMapGroup, "map " + name);
    const std::optional<DefinitionValue> helpMap = map.member("helpMap");
    if (!textOf(helpMap).empty()) requireMember(members, map, helpMap, kMap, "the help map of map " + name);
    const std::optional<DefinitionValue> fields = map.member("fields");
    if (!fields) return;
    for (const DefinitionValue& field : fields->elements()) {
        const std::optional<DefinitionValue> variable = field.member("variable");
        if (!variable) continue;
        const std::uint32_t editType = numberOf(*variable, "editType");
        if (editType != kTableEdit && editType != kStatementGroupEdit) continue;
        const std::optional<DefinitionValue> edits = variable->member("generalEdits");
        requireMember(members, *variable, edits ? edits->member("editRoutine") : std::nullopt,
                      editType == kTableEdit ? kTable : kStatementGroup,
                      "the edit routine of variable " + textOf(variable->member("name")) + " of map " + name);
    }
}

// The fields of one variable are its occurrences, numbered from 1 (a variable of one field may
// leave its number out, or give 0). The first occurrence holds the variable's edits, and the
// parts give each occurrence the place its number names in the variable's data, which holds as
// many as the variable has fields (the field table's I/O offsets, the edit table's and the
// copybooks' counts, the programs' subscripts). So a variable needs a field of number 1 (or 0),
// no two of its fields share a number, and none is below 0 or above the number of its fields.
// `placeAdvice(i)`: the changes field i needs besides its occurrence (", and give the field column
// 38"), so that one message names every change the field needs.
void checkOccurrences(const DefinitionValue& map, const std::function<std::string(std::size_t)>& placeAdvice) {
    const std::optional<DefinitionValue> fields = map.member("fields");
    if (!fields) return;
    struct Occurrences {
        std::optional<DefinitionValue> firstField;
        std::size_t firstIndex = 0;
        std::size_t count = 0;
        std::map<std::int64_t, MapField> numbered;  // the field of each number, 0 counted as 1
    };
    std::map<std::string, Occurrences> variables;
    std::vector<std::string> order;
    const std::string mapName = textOf(map.member("name"));
    const std::vector<DefinitionValue> elements = fields->elements();
    for (std::size_t index = 0; index < elements.size(); ++index) {
        const DefinitionValue& field = elements[index];
        const std::optional<DefinitionValue> variable = field.member("variable");
        if (!variable) continue;
        const std::string name = textOf(variable->member("name"));
        const std::optional<DefinitionValue> number = variable->member("occurrence");
        const std::int64_t occurrence = number && number->json().is_number_integer() ? number->json().get<std::int64_t>() : 0;
        if (occurrence < 0)
            number->refuse("the variable field " + name + " of map " + mapName + " gives the occurrence " +
                           std::to_string(occurrence) + ": occurrences are numbered from 1");
        Occurrences& seen = variables[name];
        if (seen.count++ == 0) {
            seen.firstField = field;
            seen.firstIndex = index;
            order.push_back(name);
        }
        MapField shown = mapField(field);
        shown.index = index;
        const auto [other, added] = seen.numbered.emplace(std::max<std::int64_t>(occurrence, 1), shown);
        if (added) continue;
        const std::string claim = number ? " gives the occurrence " + std::to_string(occurrence)
                                         : " gives no occurrence, which makes it the variable's first";
        (number ? *number : field)
            .refuse(shown.shown + " of map " + mapName + claim + ", and " + other->second.shown +
                    " is that occurrence already (0 and 1 both name the first): give each field of the variable its "
                    "own occurrence, numbered from 1" + placeAdvice(index));
    }
    for (const std::string& name : order) {
        const Occurrences& seen = variables[name];
        const std::string fieldCount = std::to_string(seen.count) + (seen.count == 1 ? " field" : " fields");
        if (seen.numbered.count(1) == 0)
            seen.firstField->refuse("the variable " + name + " of map " + mapName + " has " + fieldCount +
                                    " and none is its occurrence 1, which holds the variable's edits: number its "
                                    "occurrences from 1" + placeAdvice(seen.firstIndex));
        const auto& [number, last] = *seen.numbered.rbegin();
        if (number > std::int64_t(seen.count))
            last.value.member("variable")
                ->member("occurrence")
                ->refuse(last.shown + " of map " + mapName + " gives the occurrence " + std::to_string(number) +
                         ", and its variable has " + fieldCount + ", so " + std::to_string(seen.count) +
                         (seen.count == 1 ? " occurrence" : " occurrences") + ": number them 1 to " +
                         std::to_string(seen.count) + placeAdvice(last.index));
    }
}

// The programs hold every occurrence of a variable in the length of its first field, and the
// format module moves each by its own field's length: the fields of one variable share a length.
// Run after the occurrences and edit orders, whose refusals name a length the field needs among
// its changes. `placeAdviceAtLength(i, n)`: the changes field i needs besides the length n.
void checkOccurrenceLengths(const DefinitionValue& map,
                            const std::function<std::string(std::size_t, std::uint32_t)>& placeAdviceAtLength) {
    const std::optional<DefinitionValue> fields = map.member("fields");
    if (!fields) return;
    const std::string mapName = textOf(map.member("name"));
    std::map<std::string, MapField> firsts;
    const std::vector<DefinitionValue> elements = fields->elements();
    for (std::size_t index = 0; index < elements.size(); ++index) {
        const DefinitionValue& field = elements[index];
        const std::optional<DefinitionValue> variable = field.member("variable");
        if (!variable) continue;
        const MapField shown = mapField(field);
        const auto [first, added] = firsts.emplace(textOf(variable->member("name")), shown);
        if (added || shown.length == first->second.length) continue;
        const std::optional<DefinitionValue> length = field.member("length");
        (length ? *length : field)
            .refuse(shown.shown + " of map " + mapName + " has the length " + std::to_string(shown.length) + ", and " +
                    first->second.shown + ", the variable's first field, the length " +
                    std::to_string(first->second.length) +
                    ": the programs hold every occurrence of a variable in its first field's length; give this "
                    "field the length " + std::to_string(first->second.length) +
                    placeAdviceAtLength(index, first->second.length));
    }
}

std::int64_t signedNumberOf(const std::optional<DefinitionValue>& value) {
    return value && value->json().is_number_integer() ? value->json().get<std::int64_t>() : 0;
}

// A variable's edit order numbers its data in the programs' internal map (QYZMAP-DATA-<map>-<n>)
// and its entry in the format module's edit table, which the field table finds by the number
// alone. So a map gives no edit order at all (the map then numbers its variables by position),
// or gives each of its named variables its own, numbered 1 to the number of them. The variable's
// number is its occurrence 1's; a later occurrence gives that number or none. Run after
// checkOccurrences, which leaves each variable one occurrence 1. `placeAdvice(i)` as there: the
// changes field i needs besides its edit order, so that one message names every change it needs.
void checkEditOrders(const DefinitionValue& map, const std::function<std::string(std::size_t)>& placeAdvice) {
    const std::optional<DefinitionValue> fields = map.member("fields");
    if (!fields) return;
    const std::string mapName = textOf(map.member("name"));
    struct Numbered {
        std::string name;
        std::optional<DefinitionValue> variable;  // of the occurrence 1
        std::size_t index = 0;                    // of the occurrence 1's field
        std::int64_t editOrder = 0;
    };
    std::vector<Numbered> variables;  // the named ones, in the order of their occurrence 1
    std::optional<MapField> givingField;  // the first field that gives an edit order
    const std::vector<DefinitionValue> elements = fields->elements();
    for (std::size_t index = 0; index < elements.size(); ++index) {
        const std::optional<DefinitionValue> variable = elements[index].member("variable");
        if (!variable) continue;
        if (!givingField && signedNumberOf(variable->member("editOrder")) != 0) givingField = mapField(elements[index]);
        const std::string name = textOf(variable->member("name"));
        if (!name.empty() && signedNumberOf(variable->member("occurrence")) <= 1)
            variables.push_back({name, variable, index, signedNumberOf(variable->member("editOrder"))});
    }
    if (!givingField) return;
    const auto numberOfVariable = [&](const std::string& name) {
        return std::find_if(variables.begin(), variables.end(), [&](const Numbered& each) { return each.name == name; })
            ->editOrder;
    };
    for (std::size_t index = 0; index < elements.size(); ++index) {
        const DefinitionValue& field = elements[index];
        const std::optional<DefinitionValue> variable = field.member("variable");
        if (!variable || textOf(variable->member("name")).empty() || signedNumberOf(variable->member("occurrence")) <= 1)
            continue;
        const std::int64_t given = signedNumberOf(variable->member("editOrder"));
        const std::int64_t first = numberOfVariable(textOf(variable->member("name")));
        if (given == 0 || given == first) continue;
        // Where the field needs changes of its place too, one edit order joined with them keeps
        // the alternatives apart.
        const std::string place = placeAdvice(index);
        variable->member("editOrder")
            ->refuse(mapField(field).shown + " of map " + mapName + " gives the edit order " + std::to_string(given) +
                     ", and its occurrence 1 gives " + (first == 0 ? std::string("none") : std::to_string(first)) +
                     ": the edit order is the variable's, given on its occurrence 1: give this field " +
                     (first == 0 || !place.empty() ? std::string("no edit order")
                                                   : "the edit order " + std::to_string(first) + " or no edit order") +
                     place);
    }
    const std::int64_t count = static_cast<std::int64_t>(variables.size());
    // The least number from 1 to the count that no other variable gives: there is always one.
    const auto freeNumber = [&](std::size_t self) {
        std::set<std::int64_t> taken;
        for (std::size_t other = 0; other < variables.size(); ++other)
            if (other != self) taken.insert(variables[other].editOrder);
        std::int64_t number = 1;
        while (taken.count(number) != 0) ++number;
        return number;
    };
    const std::string numbering =
        count == 1 ? std::string("the map's one named variable takes the edit order 1")
                   : "the map's " + std::to_string(count) + " named variables take the edit orders 1 to " +
                         std::to_string(count) + ", one each";
    std::map<std::int64_t, std::string> numbered;  // the variable of each number given so far
    for (std::size_t index = 0; index < variables.size(); ++index) {
        const Numbered& variable = variables[index];
        // Found only for a refusal: each search walks every variable.
        const auto numberToGive = [&] { return std::to_string(freeNumber(index)); };
        if (variable.editOrder == 0) {
            const std::string place = placeAdvice(variable.index);
            variable.variable->refuse(
                "the variable " + variable.name + " of map " + mapName + " gives no edit order, and " +
                givingField->shown + " gives one: a map numbers its variables by position only when no field "
                "gives one, else " + numbering + ": give " + variable.name + " the edit order " + numberToGive() +
                (place.empty() ? "; or give no variable of map " + mapName + " an edit order" : place));
        }
        if (variable.editOrder < 1 || variable.editOrder > count)
            variable.variable->member("editOrder")
                ->refuse("the variable " + variable.name + " of map " + mapName + " gives the edit order " +
                         std::to_string(variable.editOrder) + ", and " + numbering + ": give it the edit order " +
                         numberToGive() + placeAdvice(variable.index));
        const auto [other, added] = numbered.emplace(variable.editOrder, variable.name);
        if (!added)
            variable.variable->member("editOrder")
                ->refuse("the variables " + other->second + " and " + variable.name + " of map " + mapName +
                         " both give the edit order " + std::to_string(variable.editOrder) + ", and " + numbering +
                         ": give " + variable.name + " the edit order " + numberToGive() + placeAdvice(variable.index));
    }
}

// The map directory of a group's format module, and the map name a program hands the run-time,
// hold the first 8 bytes of a map's name: two maps of a group that share them could not be told
// apart at run time.
constexpr std::size_t kDirectoryNameLength = 8;

void checkDirectoryNames(const DefinedMembers& members) {
    std::map<std::pair<std::string, std::string>, std::string> first;
    for (const DefinitionValue& map : members.maps) {
        const std::optional<DefinitionValue> nameValue = map.member("name");
        const std::string name = textOf(nameValue);
        const std::string group = textOf(map.member("group"));
        const std::string directoryName = name.substr(0, kDirectoryNameLength);
        const auto [found, added] = first.emplace(std::make_pair(group, directoryName), name);
        if (added || found->second == name) continue;
        (nameValue ? *nameValue : map).refuse("maps " + found->second + " and " + name + " of map group " + group +
                                   " both have the name " + directoryName +
                                   " in the group's map directory, which holds the first 8 characters of a map's name");
    }
}

bool isTerminalMap(const DefinitionValue& map) { return !isPrintMap(map); }

std::uint32_t enumerationOf(const DefinitionValue& control, const char* key, const EnumerationNames& names) {
    const std::optional<DefinitionValue> value = control.member(key);
    return value ? value->enumeration(names) : 0;
}

// The options under which a process on a print map hands it to the mapping services program,
// which prints it (or closes its output) at the destination the print file gives.
constexpr const char* kPrintOptions[] = {"CLOSE", "CONVERSE", "DISPLAY"};
constexpr std::uint32_t kLsqfFile = 11;
constexpr std::uint32_t kSingleQueueFile = 8, kMultiQueueFile = 9;

// A process of a generated application that prints a print map of the application's group:
// its name and option, and the map's.
struct PrintUse {
    std::string application;
    std::string psb;
    std::string process;
    std::string option;
    std::string map;
};

std::optional<PrintUse> firstPrintUse(const DefinedMembers& members) {
    for (const std::string& generated : members.generatedApplications)
        for (const DefinitionValue& application : members.applications) {
            if (textOf(application.member("name")) != generated) continue;
            const std::string group = textOf(application.member("mapGroupName"));
            if (group.empty()) continue;
            std::set<std::string> printMaps;
            for (const DefinitionValue& map : members.maps)
                if (textOf(map.member("group")) == group && !isTerminalMap(map)) printMaps.insert(textOf(map.member("name")));
            for (const DefinitionValue& process : members.processes) {
                const std::string option = procOptionOf(process);
                const std::string object = textOf(process.member("procObjectName"));
                if (printMaps.count(object) == 0 ||
                    std::none_of(std::begin(kPrintOptions), std::end(kPrintOptions),
                                 [&](const char* o) { return option == o; }))
                    continue;
                return PrintUse{generated, textOf(application.member("psbName")), textOf(process.member("name")), option,
                                object};
            }
        }
    return std::nullopt;
}

// The print file: every Control request's files may list QYZPRINT, a later entry's fields
// replacing an earlier one's.
struct PrintFile {
    std::optional<DefinitionValue> entry;
    std::optional<DefinitionValue> fileType;
    std::optional<DefinitionValue> pcbNumber;
};

PrintFile printFileOf(const DefinedMembers& members) {
    PrintFile file;
    for (const DefinitionValue& entry : members.files) {
        if (textOf(entry.member("name")) != "QYZPRINT") continue;
        file.entry = entry;
        if (entry.member("fileType")) file.fileType = entry.member("fileType");
        if (entry.member("pcbNumber")) file.pcbNumber = entry.member("pcbNumber");
    }
    return file;
}

// The targets whose PSB linkage declares masks of database PCBs only, never the I/O PCB's, a TP
// PCB's or an LSQF PCB's: a program there cannot name the mask of a print file's PCB. Their
// mapping programs print at destinations that need no PCB, of these kinds.
void refuseUnmaskedPrintFile(const std::string& printing, const char* kind, const PrintFile& file,
                             std::uint32_t number, Enum_System target) {
    struct Served {
        Enum_System target;
        const char* name;
        const char* fileTypes;
    };
    constexpr Served kServed[] = {{SysHXATXMR, "HXATXMR", "TDQUEUE or SPOOL"},
                                  {SysHXBTXMR, "HXBTXMR", "TDQUEUE or SPOOL"},
                                  {SysDKWTXMR, "DKWTXMR", "BSEQ or KIDX-DYNAMIC"},
                                  {SysHXBBATCH, "HXBBATCH", "BSEQ, KIDX-DYNAMIC or SERIAL-RTS"}};
    for (const Served& served : kServed)
        if (served.target == target)
            file.fileType->refuse(printing + " through the " + kind + " QYZPRINT on PCB " + std::to_string(number) +
                                  ", whose mask the program hands the mapping services, and the PSB linkage of " +
                                  served.name + " declares masks of DB PCBs only: give QYZPRINT the fileType " +
                                  served.fileTypes);
}

// A print map printed through a message queue is handed to the mapping services with the address
// of the mask of the queue's PCB: the I/O PCB (pcbNumber 0) or a TP PCB of the application's PSB,
// which the program declares with its PSB's linkage where the target lists the I/O PCB.
void checkPrintQueuePcb(const DefinedMembers& members, const PrintUse& use, const std::string& printing,
                        const PrintFile& file, std::uint32_t number, const DefinitionValue* psb) {
    const std::optional<DefinitionValue> targSys = members.controls.front().member("targSys");
    if (!targSys) return;
    const auto target = static_cast<Enum_System>(targSys->enumeration(targetSystemNames()));
    if (!HdbTargets::withIoPcb.has(target)) {
        // A multi-segment queue names no mask in the print request.
        if (file.fileType->enumeration(fileKindNames()) != kSingleQueueFile) return;
        refuseUnmaskedPrintFile(printing, "message queue", file, number, target);
        return;
    }
    if (psb != nullptr && (number == 0 || (number <= pcbCount(*psb) && pcbTypeAt(*psb, number) == PsbEntryView::kTerminalPcb)))
        return;
    const std::string why = use.psb.empty() ? ", but application " + use.application + " names no PSB"
                            : psb == nullptr ? ", but no psb member defines the PSB " + use.psb + " of application " +
                                                   use.application
                                             : ", which is no TP PCB of the PSB " + use.psb + " of application " +
                                                   use.application;
    (psb == nullptr && !use.psb.empty() ? *file.entry : file.pcbNumber ? *file.pcbNumber : *file.entry)
        .refuse(printing + " through the message queue QYZPRINT on PCB " + std::to_string(number) + why +
                ", and the program hands the mapping services the address of that PCB's mask, which it declares "
                "with its PSB's linkage: give application " + use.application +
                " the psbName of a psb member, and pcbNumber 0 (the I/O PCB) or the position of a TP PCB in it");
}

// A print map is printed at the destination that the kind of the print file QYZPRINT gives, and
// an LSQF print file through the PCB of the application's PSB at its pcbNumber: a generated
// application that prints a map needs the file, and an LSQF print file that PCB.
void checkPrintFile(const DefinedMembers& members) {
    const std::optional<PrintUse> use = firstPrintUse(members);
    if (!use || members.controls.empty()) return;
    const std::string printing = "the " + use->option + " process " + use->process + " of application " +
                                 use->application + " prints the print map " + use->map;
    const PrintFile file = printFileOf(members);
    if (!file.entry) {
        const DefinitionValue& control = members.controls.front();
        const std::optional<DefinitionValue> files = control.member("files");
        (files ? *files : control)
            .refuse(printing + " through the print file QYZPRINT, which no Control request's files list: add the "
                    "file QYZPRINT to files, its fileType giving where the print output goes");
    }
    if (!file.fileType) return;
    const std::uint32_t kind = file.fileType->enumeration(fileKindNames());
    const std::uint32_t number = file.pcbNumber ? file.pcbNumber->number() : 0;
    const DefinitionValue* psb = nullptr;
    for (const DefinitionValue& member : members.psbs)
        if (textOf(member.member("name")) == use->psb) psb = &member;
    if (kind == kSingleQueueFile || kind == kMultiQueueFile) {
        checkPrintQueuePcb(members, *use, printing, file, number, psb);
        return;
    }
    if (kind != kLsqfFile) return;
    if (number != 0 && psb != nullptr && number <= pcbCount(*psb)) {
        const std::optional<DefinitionValue> targSys = members.controls.front().member("targSys");
        if (!targSys) return;
        const auto target = static_cast<Enum_System>(targSys->enumeration(targetSystemNames()));
        if (!hasPcbMask(pcbTypeAt(*psb, number), HdbTargets::withIoPcb.has(target)))
            refuseUnmaskedPrintFile(printing, "LSQF print file", file, number, target);
        return;
    }
    const std::string why = use->psb.empty() ? ", but application " + use->application + " names no PSB: name one"
                            : psb == nullptr ? ", but no PSB member defines the PSB " + use->psb + " of application " +
                                                   use->application + ": define it"
                                             : ", which the PSB " + use->psb + " of application " + use->application +
                                                   " does not have";
    (file.pcbNumber ? *file.pcbNumber : *file.entry)
        .refuse(printing + " through the LSQF print file QYZPRINT and its PCB " + std::to_string(number) + why +
                "; give pcbNumber the position (from 1) of the file's PCB in the PSB");
}
}  // namespace

namespace {
// The mapping program moves a left-justified number of a print map through its work field
// QYZWORK-FORMAT-FIELD, of this many bytes.
constexpr std::uint32_t kFormatWorkFieldBytes = 30;

// A field of numeric data: the generator edits its value as a number.
bool isNumericField(const DefinitionValue& field) {
    return flagOf(field, "numericData") && !flagOf(field, "dbcs") && !flagOf(field, "mixed");
}

// The edits the generator gives a variable of a map. Its first field gives its length, data
// type and decimals; each of its fields numbered 0 or 1, in order, gives the edits it has: its
// general edits (justification, date format), and on a numericData field its numeric edits
// (sign, currency sign, separators and decimals). A variable without general edits is justified
// left; the message variable QYZMSG never is.
struct VariableEdits {
    std::size_t firstField;  // the index of its first field
    std::uint8_t justification = 'L';
    std::optional<DefinitionValue> justificationValue;  // where the justification was given
    std::string dateFormat;
    std::int32_t decimals = 0;
    std::uint8_t sign = 0;
    bool currency = false;
    bool separators = false;
};

std::int64_t occurrenceOf(const DefinitionValue& variable) {
    const std::optional<DefinitionValue> number = variable.member("occurrence");
    return number && number->json().is_number_integer() ? number->json().get<std::int64_t>() : 0;
}

std::map<std::string, VariableEdits> variableEditsOf(const std::vector<DefinitionValue>& fields) {
    std::map<std::string, VariableEdits> variables;
    for (std::size_t index = 0; index < fields.size(); ++index) {
        const DefinitionValue& field = fields[index];
        const std::optional<DefinitionValue> variable = field.member("variable");
        if (!variable) continue;
        const std::string name = textOf(variable->member("name"));
        auto found = variables.find(name);
        if (found == variables.end())
            found = variables
                        .emplace(name, VariableEdits{index, 'L', std::nullopt, "",
                                                     static_cast<std::int32_t>(numberOf(*variable, "decimals"))})
                        .first;
        if (occurrenceOf(*variable) > 1) continue;
        VariableEdits& edits = found->second;
        if (const std::optional<DefinitionValue> general = variable->member("generalEdits")) {
            edits.justificationValue = general->member("justification");
            edits.justification = edits.justificationValue ? edits.justificationValue->character() : 0;
            edits.dateFormat = textOf(general->member("dateFormat"));
        }
        const std::optional<DefinitionValue> numeric = variable->member("numericEdits");
        if (!numeric || !flagOf(field, "numericData")) continue;
        const std::optional<DefinitionValue> sign = numeric->member("sign");
        edits.sign = sign ? sign->character() : 0;
        edits.currency = flagOf(*numeric, "currencySymbol");
        edits.separators = flagOf(*numeric, "numericSeparators");
        edits.decimals = static_cast<std::int32_t>(numberOf(*variable, "decimals"));
    }
    return variables;
}

// The mapping program justifies a left-justified number through its work field.
void checkWorkField(const DefinitionValue& map, const DefinitionValue& field, const std::string& name,
                    const VariableEdits& edits, const std::string& group) {
    const std::uint32_t length = numberOf(field, "length");
    if (length <= kFormatWorkFieldBytes || name == "QYZMSG" || edits.justification != 'L') return;
    const std::string justified = edits.justificationValue ? " is justified left"
                                                           : " is justified left, as a variable without general edits is,";
    // Where the field's own edits justify the variable, the justification is at fault, else the
    // field's length.
    const std::optional<DefinitionValue> variable = field.member("variable");
    const std::optional<DefinitionValue> general = variable->member("generalEdits");
    std::optional<DefinitionValue> at =
        general && occurrenceOf(*variable) <= 1 ? general->member("justification") : std::nullopt;
    if (!at) at = field.member("length");
    (at ? *at : field)
        .refuse("the numeric variable " + name + " of " + mapKindOf(map) + justified + " in a field of " +
                std::to_string(length) + " bytes, and the mapping program of map group " + group +
                " justifies a number through a work field of " + std::to_string(kFormatWorkFieldBytes) +
                " bytes: give the field at most 30 bytes, or justify the variable right");
}

// The numeric-edited view of the field's data (the picture a mapping program moves the number
// into) holds its decimal point and decimals, a trailing sign, the currency sign and a digit
// where no decimal is; the picture holds at most 18 digits.
void checkEditedView(const DefinitionValue& map, const DefinitionValue& field, const std::string& name,
                     const VariableEdits& edits) {
    const std::uint32_t length = numberOf(field, "length");
    const unsigned char sign = Gex_MapVariable::signOf(edits.sign);
    const auto room = [&](std::uint32_t bytes) {
        return hasRoomForEditedView(static_cast<std::int32_t>(bytes), edits.decimals, sign, edits.currency,
                                    edits.separators);
    };
    if (room(length)) return;
    const std::string variable = "the numeric variable " + name + " of " + mapKindOf(map);
    const std::string part = isPrintMap(map) ? "the mapping program" : "the map I/O copybook";
    constexpr std::int32_t kMostDecimals = 18;
    if (edits.decimals > kMostDecimals) {
        const std::optional<DefinitionValue> decimals = field.member("variable")->member("decimals");
        (decimals ? *decimals : field)
            .refuse(variable + " has " + std::to_string(edits.decimals) +
                    " decimals, and its edited view in " + part + " is a numeric-edited picture, which holds "
                    "at most 18 digits: give it at most 18 decimals");
    }
    std::uint32_t needed = length + 1;
    while (!room(needed)) ++needed;
    std::string parts;
    const auto add = [&parts](const std::string& part) { parts += (parts.empty() ? "" : ", ") + part; };
    if (edits.decimals > 0) add("the decimal point and " + std::to_string(edits.decimals) + " decimals");
    if (sign == 2) add("a trailing sign");
    if (edits.currency) add("the currency sign");
    if (edits.decimals == 0) add("a digit");
    const std::optional<DefinitionValue> lengthValue = field.member("length");
    (lengthValue ? *lengthValue : field)
        .refuse(variable + " has a field of " + std::to_string(length) + (length == 1 ? " byte" : " bytes") +
                ", and its edited view in " + part + " needs " + std::to_string(needed) + " (" + parts +
                "): " + (needed <= kMostHalfword ? "give the field at least " + std::to_string(needed) + " bytes, or fewer edits"
                                                 : std::string("give the variable fewer edits")));
}

// The maps of the generated groups whose numbers the group's parts edit: each numeric field of
// a print map in its mapping program, and, where the group gets a map I/O copybook (the FMW
// targets), the first field of each numeric variable of a terminal map.
void checkEditedNumbers(const DefinedMembers& members, bool writesFmw) {
    const std::set<std::string> generated(members.generatedMapGroups.begin(), members.generatedMapGroups.end());
    for (const DefinitionValue& map : members.maps) {
        const std::string group = textOf(map.member("group"));
        if (generated.count(group) == 0) continue;
        const std::optional<DefinitionValue> list = map.member("fields");
        if (!list) continue;
        const std::vector<DefinitionValue> fields = list->elements();
        const std::map<std::string, VariableEdits> variables = variableEditsOf(fields);
        const bool printMap = isPrintMap(map);
        if (!printMap && !writesFmw) continue;
        for (std::size_t index = 0; index < fields.size(); ++index) {
            const DefinitionValue& field = fields[index];
            const std::optional<DefinitionValue> variable = field.member("variable");
            if (!variable || !isNumericField(field)) continue;
            const std::string name = textOf(variable->member("name"));
            const VariableEdits& edits = variables.at(name);
            if (!edits.dateFormat.empty()) continue;
            if (printMap) {
                if (numberOf(field, "length") != 1) checkWorkField(map, field, name, edits, group);
                checkEditedView(map, field, name, edits);
            } else if (index == edits.firstField) {
                checkEditedView(map, field, name, edits);
            }
        }
    }
}
// The FMW source of a group has a format for each device entry of the Control request that one
// of the group's maps names and that useFmwIgnore leaves in (fmwSkipsDevice, which the source asks
// too); a group with no such entry has no format to write.
void checkFmwDevices(const DefinitionValue& control, const std::vector<const DefinitionValue*>& maps,
                     const std::string& group, const std::string& target) {
    const std::optional<DefinitionValue> ignore = control.member("useFmwIgnore");
    const bool useIgnore = ignore && ignore->flag() != 0;
    std::set<Enum_Device> named;
    for (const DefinitionValue* map : maps)
        for (const Enum_Device device : devicesOf(*map)) named.insert(device);
    std::string names;
    for (const Enum_Device device : named) names += (names.empty() ? "" : ", ") + Gex_Device::nameOf(device).str();
    const std::optional<DefinitionValue> entries = control.member("devices");
    // The first entry of a named device that useFmwIgnore leaves out.
    std::optional<DefinitionValue> skipped;
    if (entries)
        for (const DefinitionValue& entry : entries->elements()) {
            const std::optional<DefinitionValue> device = entry.member("device");
            if (named.count(static_cast<Enum_Device>(device ? device->enumeration(deviceNames()) : 0)) == 0) continue;
            const std::optional<DefinitionValue> options = entry.member("options");
            if (!fmwSkipsDevice(useIgnore, textOf(options))) return;
            if (!skipped) skipped = options ? *options : entry;
        }
    if (skipped)
        skipped->refuse("the FMW source of map group " + group + " on " + target +
                        " has a format for each device of the Control request's devices that its maps name (" + names +
                        "), and under useFmwIgnore it leaves out a device whose options name TYPE=6810, TYPE=(6810 or "
                        "FEAT= without IGNORE (condition 21), which leaves the group no format: add IGNORE to these "
                        "options, or give useFmwIgnore false");
    (entries ? *entries : control)
        .refuse("the FMW source of map group " + group + " on " + target +
                " has a format for each device of the Control request's devices that its maps name, and its maps "
                "name " + names + ", none of which the devices give: give a device entry for one of them");
}

// The format module holds the texts of a group's terminal maps in the host code page, and a
// double-byte constant's text converts as double-byte characters: the run's conversion table
// must have them.
void checkDoubleByteTexts(const DefinedMembers& members, const DefinitionValue& control) {
    const std::string tableName = textOf(control.member("convTableName"));
    const ConversionTable* table = findConversionTable(AString(tableName));
    if (table == nullptr || table->doubleByte) return;
    const std::set<std::string> generated(members.generatedMapGroups.begin(), members.generatedMapGroups.end());
    for (const DefinitionValue& map : members.maps) {
        if (!isTerminalMap(map) || generated.count(textOf(map.member("group"))) == 0) continue;
        const std::optional<DefinitionValue> fields = map.member("fields");
        if (!fields) continue;
        for (const DefinitionValue& field : fields->elements()) {
            const std::optional<DefinitionValue> text = field.member("text");
            if (field.member("variable") || !flagOf(field, "dbcs") || !text || text->text().empty()) continue;
            const MapField shown = mapField(field);
            text->refuse(shown.shown + " of map " + textOf(map.member("name")) +
                         " is a double-byte field, and the format module holds its text as double-byte characters "
                         "of the host code page, which the run's conversion table (" +
                         (tableName.empty() ? std::string("none named: the default, ") + table->workstation + " to " +
                                                  table->host
                                            : tableName) +
                         ") does not have: name a table of double-byte characters in convTableName (the docs' "
                         "\"Code pages\"), or make the field single-byte");
        }
    }
}
}  // namespace

void checkMapGroupGeneration(const DefinedMembers& members) {
    if (members.generatedMapGroups.empty() || members.controls.empty()) return;
    const DefinitionValue& control = members.controls.front();
    const std::uint32_t target = enumerationOf(control, "targSys", targetSystemNames());
    const std::optional<DefinitionValue> fmwFlag = control.member("genMspFmw");
    // The FMW source goes with the mapping program that prints through the message queues.
    // The targets whose map group parts need more than the maps: where the FMW source is written,
    // it lays each terminal map out for its devices and takes the texts of its device pages from
    // the FMW message file of the targetNLS; a PC object module takes the form cobolVendor selects.
    const TargetProfile& profile = targetProfile(static_cast<Enum_System>(target));
    const bool writesFmw = profile.writesMessageQueueForm(fmwFlag && fmwFlag->flag() != 0);
    checkEditedNumbers(members, writesFmw);
    const std::string targetName = targetNameOf(control);
    // The first map of a generated group (of a terminal map, the first terminal map): a group
    // without maps gets no part.
    const DefinitionValue* firstMap = nullptr;
    const DefinitionValue* firstTerminalMap = nullptr;
    for (const std::string& generated : members.generatedMapGroups)
        for (const DefinitionValue& map : members.maps) {
            if (textOf(map.member("group")) != generated) continue;
            if (firstMap == nullptr) firstMap = &map;
            if (firstTerminalMap == nullptr && isTerminalMap(map)) firstTerminalMap = &map;
            if (!writesFmw) continue;
            const std::optional<DefinitionValue> devices = map.member("devices");
            if (devices && !devices->elements().empty()) continue;
            (devices ? *devices : map)
                .refuse("map " + textOf(map.member("name")) + " of map group " + generated +
                        " names no devices: the FMW source of the group on " + targetName +
                        " lays each map out for the devices it names; give the map its devices");
        }
    if (writesFmw)
        for (const std::string& generated : members.generatedMapGroups) {
            const std::vector<const DefinitionValue*> maps = mapsOfGroup(members, generated);
            if (!maps.empty()) checkFmwDevices(control, maps, generated, targetName);
        }
    if (writesFmw && firstMap != nullptr && enumerationOf(control, "targetNLS", nationalLanguageNames()) == 0)
        control.refuse("give targetNLS: the FMW source of map group " + textOf(firstMap->member("group")) + " on " +
                       targetName +
                       " takes the texts of its device pages from the FMW message file of that national language");
    if (profile.convertsCodePage) checkDoubleByteTexts(members, control);
    // Only a group with a terminal map has a format module.
    if (profile.formatModule == FormatModuleForm::pcObjectModule && firstTerminalMap != nullptr &&
        enumerationOf(control, "cobolVendor", cobolVendorNames()) == 0)
        control.refuse("give cobolVendor (VND or MF): the format module of map group " +
                       textOf(firstTerminalMap->member("group")) + " on " + targetName +
                       " is a PC object module of the form that option selects");
}

namespace {
// A group with a terminal map has a format module, which holds its print maps too.
bool groupHasTerminalMap(const DefinedMembers& members, const std::string& group) {
    return std::any_of(members.maps.begin(), members.maps.end(), [&](const DefinitionValue& map) {
        return isTerminalMap(map) && textOf(map.member("group")) == group;
    });
}
}  // namespace

std::string mixedFlagAdvice(const DefinedMembers& members, const DefinitionValue& map, std::size_t field,
                            const std::string& flagOnly) {
    const std::optional<DefinitionValue> fields = map.member("fields");
    if (!fields || field >= fields->elements().size() ||
        !platform::holdsDoubleByte(textOf(fields->elements()[field].member("text"))))
        return flagOnly;
    const std::string group = textOf(map.member("group"));
    const bool generated = std::find(members.generatedMapGroups.begin(), members.generatedMapGroups.end(), group) !=
                           members.generatedMapGroups.end();
    const MapCheck check(map, mapPartsOf(members.controls), groupHasTerminalMap(members, group), generated);
    return check.mixedFlagAdvice(field, flagOnly);
}

void checkMaps(const DefinedMembers& members) {
    // The texts are walked by the characters the run's lead bytes make; a print line holds shift
    // bytes where a target of the run holds them in its data.
    const DefinitionLeadBytes leadBytes(members.controls);
    const MapParts parts = mapPartsOf(members.controls);
    // A group with a terminal map has a format module, which holds its print maps too.
    std::set<std::string> formatModuleGroups;
    for (const DefinitionValue& map : members.maps)
        if (isTerminalMap(map)) formatModuleGroups.insert(textOf(map.member("group")));
    const std::set<std::string> generated(members.generatedMapGroups.begin(), members.generatedMapGroups.end());
    for (const DefinitionValue& map : members.checked(members.maps)) {
        const std::string group = textOf(map.member("group"));
        const MapCheck check(map, parts, formatModuleGroups.count(group) != 0, generated.count(group) != 0);
        // The map's size and place come first: a map past every device moves its fields' places.
        check.checkDeviceFit();
        // A field's occurrence and edit order before its place, so that the refusal names both changes.
        checkOccurrences(map, [&check](std::size_t index) { return check.placeAdvice(index); });
        checkEditOrders(map, [&check](std::size_t index) { return check.placeAdvice(index); });
        checkOccurrenceLengths(map, [&check](std::size_t index, std::uint32_t length) {
            return check.placeAdviceAtLength(index, length);
        });
        check.checkFields();
        checkMapReferences(map, members);
    }
    checkDirectoryNames(members);
    checkPrintFile(members);
}
