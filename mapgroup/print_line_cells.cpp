// The cells of a print map's fields on the mapping program's print lines, with shift bytes around
// double-byte text or (DKWTXMR's) without them. The line writer (print_map_lines.cpp) prints each
// piece of a variable's data and of a constant's text where these cells put it
// (printVariablePieces, printConstantPieces), counts its parts' positions with printTextPositions
// and printDoubleBytePositions, and stops with an internal error where the parts before a field
// reach past its column; the definition reader refuses such a map from these cells first
// (workbench/checks/map_layout_checks.cpp).
#include "mapgroup/print_line_cells.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <string>

#include "platform/characters.h"
#include "services/sosi.h"

namespace {

// The data of a variable, which the print logic fills in at run time.
constexpr char kData = '#';

constexpr unsigned char kUnderline = 1;
constexpr unsigned char kRightLine = 2;
constexpr unsigned char kOverline = 4;
constexpr unsigned char kLeftLine = 8;

// The map's positions from 0, row by row.
struct Grid {
    std::uint32_t cols;
    std::uint64_t area;
    // The run of bytes from a position, its row and column from 1. A constant's text goes on past
    // the map's last position at its first, as the map's positions wrap (`wraps`); the line prints
    // the rest of a variable on the rows after its piece, so past the map's last row.
    CellRun runAt(std::uint64_t position, std::string bytes, bool wraps = true) const {
        if (wraps) position %= area;
        return CellRun{static_cast<std::uint32_t>(position / cols + 1), static_cast<std::uint32_t>(position % cols + 1),
                       std::move(bytes), false};
    }
};

// The pieces of a variable's data, cut at the map's right edge; a double-byte variable's piece
// between its shift codes.
void layVariable(const FieldShape& field, std::uint64_t first, const Grid& grid, bool shiftBytes, FieldCells& cells) {
    std::uint64_t position = first;
    std::uint32_t remaining = field.length;
    const bool dbcs = field.dbcs && !field.mixed;
    while (remaining > 0) {
        const auto width = std::min<std::uint32_t>(remaining, grid.cols - static_cast<std::uint32_t>(position % grid.cols));
        std::string bytes(width, kData);
        if (dbcs && shiftBytes) bytes = kShiftOut + bytes + kShiftIn;
        cells.runs.push_back(grid.runAt(position, bytes, false));
        // A double-byte variable holds characters of two bytes: an odd piece holds half of one.
        if (dbcs && width % 2 != 0 && !cells.cutsCharacter) {
            cells.cutsCharacter = true;
            cells.cutAt = cells.runs.back();
        }
        position += width;
        remaining -= width;
    }
}

// A double-byte constant: its shift-out, its text padded with blanks and its shift-in fill the
// field (a field of odd length keeps a single blank after the shift-in); without shift bytes its
// text padded with blanks fills it.
void layDoubleByteConstant(const FieldShape& field, std::uint64_t first, const Grid& grid, bool shiftBytes,
                           FieldCells& cells) {
    if (field.length == 0) return;
    const std::uint32_t even = field.length - field.length % 2;
    const std::uint32_t shifts = shiftBytes ? 2 : 0;
    std::string body = std::string(field.textPosition, ' ') + field.text;
    body.resize(even >= shifts ? even - shifts : 0, ' ');
    std::string bytes = !shiftBytes ? body : even >= 2 ? kShiftOut + body + kShiftIn : std::string();
    bytes.resize(field.length, ' ');
    cells.runs.push_back(grid.runAt(first, bytes));
    // The run does not go on in the next row.
    if (first % grid.cols + bytes.size() > grid.cols) {
        cells.cutsCharacter = true;
        cells.cutAt = cells.runs.back();
    }
}

// Whether a run of double-byte characters of the text goes on across its byte `at`.
bool runCrosses(std::string_view text, std::size_t at) {
    bool doubleBefore = false;
    for (const platform::Character c : platform::Characters(text)) {
        if (c.at >= at) return c.at == at && doubleBefore && c.isDouble();
        doubleBefore = c.isDouble();
    }
    return false;
}

// A constant's text from its field's first position, cut at each row's end by its bytes; each
// row's piece gets the shift codes of its own runs where the line holds them. The blanks of its
// textPosition print nothing of the text.
void layConstant(const FieldShape& field, std::uint64_t first, const Grid& grid, bool shiftBytes, FieldCells& cells) {
    const std::string laidOut = std::string(field.textPosition, ' ') + field.text;
    std::size_t at = 0;
    std::uint64_t position = first;
    while (at < laidOut.size()) {
        const std::size_t room = grid.cols - static_cast<std::size_t>(position % grid.cols);
        const std::string piece = laidOut.substr(at, room);
        const std::size_t whole = platform::wholeCharactersWithin(std::string_view(laidOut).substr(at), piece.size());
        std::string bytes = (shiftBytes ? insertSOSI(AString(piece.substr(0, whole))).str() : piece.substr(0, whole)) +
                            piece.substr(whole);
        // The blanks before the text.
        std::size_t lead = 0;
        while (at + lead < field.textPosition && lead < bytes.size()) ++lead;
        if (lead < bytes.size()) cells.runs.push_back(grid.runAt(position + lead, bytes.substr(lead)));
        // Lines without shift bytes keep each run of double-byte characters on one row, by the
        // text's own bytes: a run that would go on in the next row is cut at the row's end.
        const bool cut = whole < piece.size() || (!shiftBytes && runCrosses(laidOut, at + piece.size()));
        if (cut && !cells.cutsCharacter) {
            cells.cutsCharacter = true;
            cells.cutAt = grid.runAt(position, bytes);
        }
        at += piece.size();
        position += piece.size();
    }
}

}  // namespace

std::uint32_t printTextPositions(std::string_view text, bool shiftBytes) {
    return static_cast<std::uint32_t>(shiftBytes ? platform::lengthWithShiftCodes(text) : text.size());
}

std::uint32_t printDoubleBytePositions(std::uint32_t bytes, bool shiftBytes) {
    return bytes + (shiftBytes ? 2 : 0);
}

unsigned char printOutlineValue(const FieldShape& field) {
    return static_cast<unsigned char>((field.outlineUnder ? kUnderline : 0) | (field.outlineRight ? kRightLine : 0) |
                                      (field.outlineOver ? kOverline : 0) | (field.outlineLeft ? kLeftLine : 0));
}

std::vector<FieldCells> printLineCells(const MapShape& map, bool shiftBytes) {
    std::vector<FieldCells> cells(map.fields.size());
    if (!map.print || map.cols == 0) return cells;
    const std::uint32_t cols = map.cols;
    const Grid grid{cols, std::max<std::uint64_t>(std::uint64_t(map.rows) * cols, 1)};
    const auto positionOf = [cols](const FieldShape& field) {
        return std::uint64_t(std::max(field.row, 1u) - 1) * cols + std::max(field.column, 1u) - 1;
    };
    // A field's data begin after its attribute; a field whose attribute stands in the map's last
    // position begins at its first.
    const auto dataOf = [&](const FieldShape& field) { return (positionOf(field) + 1) % grid.area; };
    // The line is built in the order of the fields' data.
    std::vector<std::size_t> order(map.fields.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return dataOf(map.fields[a]) < dataOf(map.fields[b]); });
    unsigned char outline = 0;  // in force from the field before
    // A field whose attribute stands in the map's last position ends there the outline of the
    // field before it, the last of the line: its control takes that position too.
    const unsigned char outlineAtEnd =
        order.size() > 1 && dataOf(map.fields[order.front()]) == 0 ? printOutlineValue(map.fields[order.back()]) : 0;
    for (const std::size_t i : order) {
        const FieldShape& field = map.fields[i];
        FieldCells& own = cells[i];
        const std::uint64_t data = dataOf(field);
        // Where an outline begins, ends or goes on, a control part takes the attribute position;
        // a field that begins the map has it left of the map's first column, which the line
        // cannot print. Lines without shift bytes (DKWTXMR's) draw outlines in records of their
        // own.
        const unsigned char value = printOutlineValue(field);
        if (shiftBytes && (outline != 0 || value != 0)) {
            own.runs.push_back(data == 0 ? CellRun{1, 0, " ", true} : grid.runAt(data - 1, " "));
            own.runs.back().attribute = true;
        }
        if (shiftBytes && data == 0 && outlineAtEnd != 0 && value == 0) {
            own.runs.push_back(grid.runAt(grid.area - 1, " "));
            own.runs.back().attribute = true;
        }
        outline = value;
        if (field.isNamedVariable())
            layVariable(field, data, grid, shiftBytes, own);
        else if (field.dbcs)
            layDoubleByteConstant(field, data, grid, shiftBytes, own);
        else
            layConstant(field, data, grid, shiftBytes, own);
        for (const CellRun& run : own.runs)
            if (!run.attribute) own.holds += run.bytes;
    }
    return cells;
}

std::vector<PrintTextPiece> printConstantPieces(const MapShape& map, const FieldShape& field, const FieldCells& cells) {
    std::vector<PrintTextPiece> pieces;
    if (map.cols == 0) return pieces;
    const std::uint64_t area = std::uint64_t(map.rows) * map.cols;
    const std::uint64_t data = std::uint64_t(std::max(field.row, 1u) - 1) * map.cols + std::max(field.column, 1u);
    const auto total = static_cast<std::uint32_t>(field.textPosition + field.text.size());
    for (const CellRun& run : cells.runs) {
        if (run.attribute) continue;
        const std::uint64_t position = std::uint64_t(run.row - 1) * map.cols + run.column - 1;
        // The text runs on from the field's data, at the map's first position past its last: a
        // run that stands before the data has gone on past the map's last position.
        const std::uint64_t unwrapped = position >= data ? position : position + area;
        const auto offset = static_cast<std::uint32_t>(unwrapped - data);
        if (!pieces.empty()) pieces.back().width = offset - pieces.back().offset;
        pieces.push_back({run.row, run.column, offset, total - offset, unwrapped >= area});
    }
    return pieces;
}

std::vector<PrintPiece> printVariablePieces(const FieldCells& cells) {
    std::vector<PrintPiece> pieces;
    for (const CellRun& run : cells.runs)
        if (!run.attribute)
            pieces.push_back({run.row, run.column,
                              static_cast<std::uint32_t>(std::count(run.bytes.begin(), run.bytes.end(), kData))});
    return pieces;
}
