#include "formatmodule/format_module_cells.h"

#include <algorithm>
#include <utility>

#include "platform/characters.h"
#include "services/sosi.h"
#include "services/target_conversion.h"

namespace {

constexpr char kBlank = ' ';
constexpr char kAttribute = '@';
constexpr char kData = '#';
// A double-byte blank as the module holds it: the host's is two single-byte blanks, which the
// orders skip like any blank; the workstation's is a character of its own, which they write.
constexpr const char* kHostDoubleByteBlank = "  ";
constexpr const char* kWorkstationDoubleByteBlank = "\xA1\xA1";

std::uint32_t atLeastOne(std::uint32_t value) { return std::max(value, 1u); }

// Appends text to the laid-out bytes, joining the second byte of each double-byte character to
// its first.
void appendCharacters(ModuleText& laid, const std::string& text) {
    for (const platform::Character c : platform::Characters(text)) {
        laid.bytes += text.substr(c.at, c.length);
        laid.joined.push_back(false);
        if (c.length == 2) laid.joined.push_back(true);
    }
}

// The field's text as the model holds it: `length` blanks with the text written over them from
// its textPosition, kept whole where it runs past the field's end.
std::string fieldText(const FieldShape& field) {
    std::string text(field.length, kBlank);
    if (field.textPosition + field.text.size() > text.size()) text.resize(field.textPosition + field.text.size(), kBlank);
    text.replace(field.textPosition, field.text.size(), field.text);
    return text;
}

// A double-byte field: double-byte blanks up to the text's position (a single-byte blank where it
// is odd), the text, double-byte blanks to the field's end; a byte past the last whole character
// the field holds is a blank.
ModuleText doubleByteText(const FieldShape& field, ModuleCodePage codePage) {
    const std::string blank = codePage == ModuleCodePage::host ? kHostDoubleByteBlank : kWorkstationDoubleByteBlank;
    ModuleText laid;
    const auto fillTo = [&](std::size_t end) {
        while (laid.bytes.size() + 2 <= end) {
            laid.bytes += blank;
            laid.joined.insert(laid.joined.end(), {false, true});
        }
        if (laid.bytes.size() < end) {
            laid.bytes += kBlank;
            laid.joined.push_back(false);
        }
    };
    if (!field.text.empty()) {
        fillTo(field.textPosition);
        appendCharacters(laid, field.text);
    }
    fillTo(field.length);
    if (field.textPosition + field.text.size() > field.length)
        laid.left = laid.bytes.substr(field.length, field.textPosition + field.text.size() - field.length);
    // A character the field's end cuts in two is not held: its first byte stands as a blank.
    if (laid.joined.size() > field.length && field.length > 0 && laid.joined[field.length]) {
        laid.bytes[field.length - 1] = kBlank;
        laid.joined[field.length - 1] = false;
    }
    laid.bytes.resize(field.length);
    laid.joined.resize(field.length);
    return laid;
}

// A mixed text on the host: each double-byte run between a shift-out and a shift-in, the bytes
// between them joined.
ModuleText mixedHostText(const FieldShape& field) {
    const std::string text = fieldText(field);
    ModuleText laid;
    laid.bytes = mixedTargetShape(text, field.length);
    std::string whole = mixedTargetShape(text, static_cast<unsigned>(2 * text.size() + 2));
    whole.erase(whole.find_last_not_of(kBlank) + 1);
    if (whole.size() > field.length) {
        std::size_t same = 0;
        while (same < laid.bytes.size() && laid.bytes[same] == whole[same]) ++same;
        laid.left = whole.substr(same);
    }
    laid.bytes.resize(field.length, kBlank);
    bool inRun = false;
    for (const char byte : laid.bytes) {
        laid.joined.push_back(inRun);
        if (byte == kShiftOut) inRun = true;
        if (byte == kShiftIn) inRun = false;
    }
    return laid;
}

// Where a row's end may not fall in the bytes (from 0): before a joined byte.
bool cutsAt(const ModuleText& text, std::size_t at) { return at > 0 && at < text.joined.size() && text.joined[at]; }

// The runs of bytes laid out from the 0-based map position `from`, row by row; blanks at the
// start and end of a row's piece are skipped, not written. Notes a row's end that cuts a
// character or a double-byte run.
void layOut(FieldCells& cells, const MapShape& map, const ModuleText& text, std::size_t first, std::size_t end,
            std::uint64_t from) {
    std::size_t done = first;
    std::uint64_t at = from;
    while (done < end) {
        const std::uint32_t column = static_cast<std::uint32_t>(at % map.cols) + 1;
        const std::size_t n = std::min<std::size_t>(end - done, map.cols - column + 1);
        const std::string piece = text.bytes.substr(done, n);
        const std::size_t lead = piece.find_first_not_of(kBlank);
        CellRun run{static_cast<std::uint32_t>(at / map.cols) + 1, column, std::string(), false};
        if (lead != std::string::npos) {
            const std::size_t last = piece.find_last_not_of(kBlank);
            run.column += static_cast<std::uint32_t>(lead);
            run.bytes = piece.substr(lead, last - lead + 1);
            cells.runs.push_back(run);
        }
        done += n;
        at += n;
        if (done < end && cutsAt(text, done) && !cells.cutsCharacter) {
            cells.cutsCharacter = true;
            cells.cutAt = CellRun{run.row, column, piece, false};
        }
    }
}

FieldCells constantCells(const MapShape& map, const FieldShape& field, ModuleCodePage codePage) {
    FieldCells cells;
    const ModuleText text = moduleTextOf(field, codePage);
    // Row and column 0 count as 1, as the model counts them.
    const std::uint64_t attribute = attributeOnMap(field.row, field.column, map.cols);
    cells.runs.push_back(CellRun{atLeastOne(field.row), atLeastOne(field.column), {kAttribute}, true});
    const std::uint64_t positions = std::uint64_t(map.rows) * map.cols;
    const std::optional<std::uint32_t> split = wrapSplitOf(attribute, field.length, positions);
    const std::uint64_t from = attribute + 1;
    if (split) {
        layOut(cells, map, text, 0, *split, from);
        if (cutsAt(text, *split) && !cells.cutsCharacter) {
            cells.cutsCharacter = true;
            cells.cutAt = CellRun{map.rows, map.cols, text.bytes.substr(0, *split), false};
        }
        layOut(cells, map, text, *split, text.bytes.size(), 0);
    } else {
        layOut(cells, map, text, 0, text.bytes.size(), from);
    }
    for (const CellRun& run : cells.runs)
        if (!run.attribute) cells.holds += run.bytes;
    // The text's bytes the field has no room for, which the module leaves out (the reader refuses
    // a field too short for its text by the length it needs; a shorter field is no fix). A
    // variable's initial text is the variable's to fit, whatever shows it.
    if (!field.variable) cells.holds += text.left;
    return cells;
}

// A variable's attribute and data where the field table places them on the device, each
// position counted on the device and named in the map's rows and columns: a column past the
// map's last or a row past its last stands outside it. Past the device's last position the
// screen goes on at its first, which is the map's first only where the map stands from the
// device's first row (a floating map may stand lower).
FieldCells variableCells(const MapShape& map, const FieldShape& field, const DeviceShape& device) {
    FieldCells cells;
    const std::uint32_t deviceCols = device.cols;
    const GridPlace data = variableDataStart(field.row, field.column, map.rows, map.cols);
    const std::int64_t attribute = variableAttributeOnDevice(data, deviceCols);
    const std::uint64_t rowsAbove = map.startRow > 0 ? map.startRow - 1 : 0;
    const auto placeOf = [&](std::uint64_t at) {
        std::uint64_t row = at / deviceCols + 1;
        if (map.startRow > 0 && device.rows > 0 && rowsAbove + row > device.rows) {
            const std::uint64_t onDevice = (rowsAbove + row - 1) % device.rows + 1;
            row = onDevice > rowsAbove ? onDevice - rowsAbove : 0;  // 0: above the map
        }
        return GridPlace{static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(at % deviceCols) + 1};
    };
    if (attribute >= 0) {
        const GridPlace at = placeOf(static_cast<std::uint64_t>(attribute));
        cells.runs.push_back(CellRun{at.row, at.column, {kAttribute}, true});
    } else {
        // Data from the map's first position have their attribute in the position before it: the
        // device's last where the map stands from the device's first row (the map's own last
        // position only where the map fills the device), else the end of the row above the map.
        const std::uint32_t row = rowsAbove == 0 ? device.rows : 0;
        cells.runs.push_back(CellRun{row, deviceCols, {kAttribute}, true});
    }
    cells.holds.assign(field.length, kData);
    for (std::uint32_t k = 0; k < field.length; ++k) {
        const GridPlace at = placeOf(static_cast<std::uint64_t>(attribute + 1 + k));
        CellRun* last = cells.runs.empty() || cells.runs.back().attribute ? nullptr : &cells.runs.back();
        // A new run at each row and where the data cross the map's last column.
        if (last && last->row == at.row && last->column + last->bytes.size() == at.column &&
            (at.column <= map.cols) == (last->column <= map.cols))
            last->bytes += kData;
        else
            cells.runs.push_back(CellRun{at.row, at.column, {kData}, false});
    }
    return cells;
}

}  // namespace

std::uint64_t attributeOnMap(std::uint32_t row, std::uint32_t column, std::uint32_t mapCols) {
    return std::uint64_t(atLeastOne(row) - 1) * mapCols + atLeastOne(column) - 1;
}

GridPlace variableDataStart(std::uint32_t row, std::uint32_t column, std::uint32_t mapRows, std::uint32_t mapCols) {
    GridPlace data{atLeastOne(row), atLeastOne(column) + 1};
    if (data.column > mapCols) {
        data.column = 1;
        if (++data.row > mapRows) data.row = 1;
    }
    return data;
}

std::int64_t variableAttributeOnDevice(const GridPlace& data, std::uint32_t deviceCols) {
    return (std::int64_t{data.row} - 1) * deviceCols + data.column - 2;
}

std::optional<std::uint32_t> wrapSplitOf(std::uint64_t attribute, std::uint32_t length, std::uint64_t mapPositions) {
    if (attribute == 0 || attribute >= mapPositions || attribute + length < mapPositions) return std::nullopt;
    return static_cast<std::uint32_t>(mapPositions - attribute - 1);
}

ModuleText moduleTextOf(const FieldShape& field, ModuleCodePage codePage) {
    if (field.dbcs) return doubleByteText(field, codePage);
    if (field.mixed && codePage == ModuleCodePage::host) return mixedHostText(field);
    const std::string text = fieldText(field);
    ModuleText laid;
    appendCharacters(laid, text);
    const std::size_t end = text.find_last_not_of(kBlank) + 1;
    if (end > field.length) laid.left = text.substr(field.length, end - field.length);
    laid.bytes.resize(field.length);
    laid.joined.resize(field.length);
    return laid;
}

std::vector<FieldCells> formatModuleCells(const MapShape& map, const DeviceShape& device, ModuleCodePage codePage) {
    std::vector<FieldCells> cells(map.fields.size());
    if (map.cols == 0 || map.rows == 0 || device.cols == 0) return cells;
    for (std::size_t i = 0; i < map.fields.size(); ++i) {
        const FieldShape& field = map.fields[i];
        cells[i] = field.isNamedVariable() ? variableCells(map, field, device) : constantCells(map, field, codePage);
    }
    return cells;
}

std::vector<FieldCells> formatModuleCells(const MapShape& map, ModuleCodePage codePage) {
    // The module holds one definition per width, but the screen goes on at its first position
    // after its own last, so devices of one width and other rows lay variables out apart.
    std::vector<std::vector<FieldCells>> perDevice;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> sizes;
    for (const DeviceShape& device : map.devices) {
        const std::pair<std::uint32_t, std::uint32_t> size{device.rows, device.cols};
        if (std::find(sizes.begin(), sizes.end(), size) != sizes.end()) continue;
        sizes.push_back(size);
        perDevice.push_back(formatModuleCells(map, device, codePage));
    }
    if (perDevice.empty()) return std::vector<FieldCells>(map.fields.size());
    if (perDevice.size() == 1) return perDevice.front();
    std::vector<FieldCells> cells = perDevice.front();
    for (std::size_t i = 0; i < cells.size(); ++i)
        for (const std::vector<FieldCells>& laid : perDevice)
            if (cellFaultOf(map, laid, i)) {
                cells[i] = laid[i];
                break;
            }
    return cells;
}
