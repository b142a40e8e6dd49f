// The layout records of a mapping program's print maps. For each print map the record
// QYZLAYOUT-<map> holds the map's print image: one line record per printed row (carriage
// control, the distance to the next record, the length to print and the row's data), skip
// records over gaps of more than three rows, on DKWTXMR the outline records that draw field
// outlines, and the number of records. Rows with mixed variables are written as part groups that
// the print logic joins at run time; variables that run past the map's right edge are described
// whole once more in QYZLAYOUT-<map>-SPLTVARS.
//
// The rows come from the line's layout (printLineCells), the layout the definition reader has
// checked the map against: each piece of a constant's text and of a variable's data stands where
// it puts it. The map's fields are laid out in their order, as a printer plays a format module's
// orders: the positions between fields are skipped (printed as blanks where an outline is in
// force), and a text's blanks at a row's start and end are skipped likewise.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "driver/tasks.h"
#include "formatmodule/map_orders.h"
#include "mapgroup/print_line_cells.h"
#include "mapgroup/print_line_parts.h"
#include "model/map_fields.h"
#include "model/map_group.h"
#include "model/map_variables.h"
#include "model/maps.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/target_conversion.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/task_set.h"

namespace {
Module& module = printLineUnit;

constexpr unsigned char kUnderline = 1;
constexpr unsigned char kRightLine = 2;
constexpr unsigned char kOverline = 4;
constexpr unsigned char kLeftLine = 8;
constexpr unsigned char kOutlineBits = kUnderline | kRightLine | kOverline | kLeftLine;
// Marks of an outline string: a vertical line in the column, a horizontal line over it.
constexpr char kVerticalMark = 0x01;
constexpr char kHorizontalMark = 0x10;
// Gaps of more rows than this are skipped by skip records.
constexpr std::int32_t kMostRowsAdvanced = 3;
// Outline bytes per literal.
constexpr std::size_t kOutlinePiece = 27;

AString quotedCharacter(char c) { return AString("\"") + c + "\""; }

// A binary entry: its usage at the PICTURE tab stop and its value on the next line.
void binaryEntry(unsigned long site, unsigned level, const AString& name, const char* picture, std::int32_t value) {
    lineEntry(site, level, name, AString(picture) + " " + taskSet.strComp);
    codeLine(module, site, col(40), "VALUE +" + AString(value) + ".");
}
// The length fields of a record whose data after the carriage-control byte are n bytes long: the
// distance to the next record and the length to print.
void lengthFields(std::int32_t n) {
    binaryEntry(__LINE__, 10, "FILLER", "PIC S9(4)", n + 7);
    binaryEntry(__LINE__, 10, "FILLER", "PIC S9(9)", n + 3);
}

// A variable that runs past the map's right edge, with the widths of its pieces.
class SplitVariable {
public:
    explicit SplitVariable(const Gex_MapVarOcc& occurrence) : occurrence(occurrence) {}
    void genItem() const;

    const Gex_MapVarOcc& occurrence;
    std::vector<std::uint32_t> widths;
};

// A row with mixed variables, whose parts are written after the layout's records.
struct MixedLine {
    std::uint32_t row;
    LineParts parts;

    void genMixedData() const {
        for (const auto& part : parts)
            if (part->isMixedVariable()) part->genData(10, false);
    }
    void genParts(const Gex_Map& map) const { LinePart::genPartGroups(map, row, parts); }
};

// The whole variable, its data cut into the pieces that lie on the rows; an occurrence of an
// array one level deeper, in a group of its own.
void SplitVariable::genItem() const {
    const bool inArray = occurrence.occurrence != 0;
    const unsigned group = inArray ? 10 : 5;
    const unsigned data = group + 5;
    const AString var = occurrence.variable->genName();
    if (inArray)
        lineEntry(__LINE__, 5, "QYZ-IDXVAR-" + AString(occurrence.row) + "-" + AString(occurrence.column) + ".");
    lineEntry(__LINE__, group, var + ".");
    lineEntry(__LINE__, data, "QYZDATA", "PIC X(" + AString(occurrence.length) + ").");
    genMapVarDataViews(occurrence, data);
    lineEntry(__LINE__, data, "QYZSPLIT-DATA REDEFINES QYZDATA.");
    for (std::size_t i = 0; i < widths.size(); ++i)
        lineEntry(__LINE__, data + 5, "PART-" + AString(static_cast<std::uint32_t>(i + 1)) + "  ",
                  "PIC X(" + AString(widths[i]) + ").");
}

// The builder of one print map's records.
class PrintMapLayout {
public:
    PrintMapLayout(const Gex_MapGroup& group, const Gex_Map& map);
    PrintMapLayout(const PrintMapLayout&) = delete;
    PrintMapLayout& operator=(const PrintMapLayout&) = delete;
    // The last row, the count, the mixed rows' items and the split variables.
    void finish();

private:
    void layFields();
    void layConstant(std::size_t i);
    void layWrappedText(std::size_t i);
    void layPiece(std::size_t i, const PrintTextPiece& piece);
    void layVariableField(std::size_t i);
    void moveTo(std::int32_t toRow, std::int32_t toColumn);
    void skip(std::int32_t n);
    void newLine();
    void toRow(std::int32_t target);
    void attributePosition(unsigned char value);
    void addVariable(const Gex_MapVarOcc& occurrence, const std::vector<PrintPiece>& pieces);
    void addText(const AString& text);
    void addBlanks(std::uint32_t n);
    bool addFiller();
    void addControl(unsigned char value);
    void addPart(std::unique_ptr<LinePart> part, std::int32_t columns, std::int32_t positions);
    void markOutline(unsigned char value);
    void endRow();
    char writeSkips();
    char startLineRecord();
    void writeLine();
    void writeMixedLine();
    char writeOutline(char cc);
    void writeRecordStart(char cc);
    void writeMixedVars();
    void writeSplitVars();
    std::int32_t partsLength() const;
    std::string& outlineString(std::string& outlineRow);
    void markRun(std::string& outlineRow, std::int32_t from, std::int32_t to);
    void markColumn(std::string& outlineRow, std::int32_t position);

    const Gex_Map& map;
    const AString mapName;
    // The map's fields in their order, as the line's layout reads them, and their cells.
    std::vector<const Gex_MapField*> fields;
    MapShape shape;
    std::vector<FieldCells> cells;
    // Where the next field's positions are counted from, as a printer plays the map: the row and
    // column (from 1; one past the map's last column after a variable that ends the row).
    std::int32_t playRow = 1, playColumn = 1;
    bool firstLine = true;
    unsigned char outline = 0;
    unsigned char textKind = 0;
    std::string rowOutline, nextRowOutline;
    std::int32_t overlineStart = 0, underlineStart = 0;
    std::int32_t row = 0;
    std::int32_t lastRow = 0;
    std::int32_t col = 0;
    std::int32_t lastEnd = 0;
    std::int32_t firstCol = 0;
    std::int32_t count = 0;
    // A field's attribute position has just been taken: its next part begins the field.
    bool fieldBegins = false;
    LineParts parts;
    std::vector<std::unique_ptr<SplitVariable>> splitVariables;
    std::vector<MixedLine> mixedLines;
};

bool isCarriedOutline(const LinePart& part) {
    return part.kind == LinePart::kControl && static_cast<const LinePartControl&>(part).carried;
}

// The left margin of a floating map: the first column of the group's first print-device area.
std::int32_t floatingMargin(const Gex_MapGroup& group) {
    for (const Gex_MapArea* area : objects<Gex_MapArea>(group.areas))
        // An area from column 0 begins in the device's first column, as a map's field does.
        if (Gex_Device(area->device).isPrintDevice()) return static_cast<std::int32_t>(std::max(area->startCol, 1u)) - 1;
    return 0;
}

// The field's text as the map holds it, in the generator's own code page: padded to the field's
// length (a double-byte field's with double-byte blanks, by the model).
std::string heldText(const Gex_MapField& field) {
    disableTargetConversion();
    std::string text;
    try {
        text = targetFieldText(field.text, field.length, field.dataType);
    } catch (...) {
        enableTargetConversion();
        throw;
    }
    enableTargetConversion();
    return text;
}

// The map's fields as the line's layout reads them, in the map's order. The model places a
// variable's occurrence at its data: its attribute stands one position before, the map's last
// for data that begin the map. A variable without a name prints its text as a constant there.
MapShape printShapeOf(const Gex_Map& map, std::vector<const Gex_MapField*>& fields) {
    MapShape shape;
    shape.name = map.gexName().str();
    shape.rows = map.sizeRows;
    shape.cols = map.sizeCols;
    shape.print = true;
    for (const Gex_MapField* field : objects<Gex_MapField>(map.fields)) {
        FieldShape f;
        f.row = field->row;
        f.column = field->column;
        if (field->isVariable) {
            const std::uint32_t dataRow = std::max(field->row, 1u), dataColumn = std::max(field->column, 1u);
            f.row = dataColumn > 1 ? dataRow : dataRow > 1 ? dataRow - 1 : shape.rows;
            f.column = dataColumn > 1 ? dataColumn - 1 : shape.cols;
        }
        f.length = field->length;
        f.variable = field->isVariable;
        if (f.variable) f.name = static_cast<const Gex_MapVarOcc&>(*field).variable->gexName().str();
        f.dbcs = field->dataType == TypeDBCS;
        f.mixed = field->dataType == TypeMIX;
        if (!f.isNamedVariable()) f.text = heldText(*field);
        f.outlineLeft = (field->outline & kLeftLine) != 0;
        f.outlineOver = (field->outline & kOverline) != 0;
        f.outlineRight = (field->outline & kRightLine) != 0;
        f.outlineUnder = (field->outline & kUnderline) != 0;
        shape.fields.push_back(std::move(f));
        fields.push_back(field);
    }
    return shape;
}

PrintMapLayout::PrintMapLayout(const Gex_MapGroup& group, const Gex_Map& map) : map(map), mapName(map.genName()) {
    shape = printShapeOf(map, fields);
    cells = printLineCells(shape, runTarget().shiftBytesInData);
    firstCol = map.isFloatMap ? floatingMargin(group) : static_cast<std::int32_t>(map.startPosCol) - 1;
    col = firstCol;
    emptyLine(module, __LINE__);
    codeLine(module, __LINE__, ::col(8), "01  QYZLAYOUT-" + mapName + ".");
    layFields();
}

// The fields in the map's order, where the model places a variable's occurrence at its data: a
// variable without a name whose attribute stands in the map's last position (its data begin the
// map) prints its text as a constant there does, so it comes after every other field. First the
// text of the last constant that goes on past the map's last position, which stands from its first.
void PrintMapLayout::layFields() {
    std::vector<std::size_t> order(fields.size());
    std::iota(order.begin(), order.end(), 0);
    const std::uint64_t lastPosition = std::uint64_t(shape.rows) * shape.cols - 1;
    std::stable_partition(order.begin(), order.end(), [this, lastPosition](std::size_t i) {
        const FieldShape& field = shape.fields[i];
        return !field.variable || field.isNamedVariable() ||
               (std::uint64_t(field.row) - 1) * shape.cols + field.column - 1 != lastPosition;
    });
    if (!order.empty() && !shape.fields[order.back()].isNamedVariable()) layWrappedText(order.back());
    for (const std::size_t i : order) {
        if (shape.fields[i].isNamedVariable())
            layVariableField(i);
        else
            layConstant(i);
    }
}

void PrintMapLayout::layWrappedText(std::size_t i) {
    const FieldShape& field = shape.fields[i];
    textKind = field.dbcs ? 1 : field.mixed ? 2 : 0;
    for (const PrintTextPiece& piece : printConstantPieces(shape, field, cells[i]))
        if (piece.wrapped) layPiece(i, piece);
}

// A constant: the positions up to its attribute, the attribute, then each piece of its text where
// the layout puts it.
void PrintMapLayout::layConstant(std::size_t i) {
    const FieldShape& field = shape.fields[i];
    const auto w = static_cast<std::int32_t>(map.sizeCols);
    moveTo(static_cast<std::int32_t>(std::max(field.row, 1u)), static_cast<std::int32_t>(std::max(field.column, 1u)));
    textKind = field.dbcs ? 1 : field.mixed ? 2 : 0;
    attributePosition(printOutlineValue(field));
    // An attribute in the row's last column: the text begins the next row.
    if (++playColumn > w) newLine();
    for (const PrintTextPiece& piece : printConstantPieces(shape, field, cells[i]))
        if (!piece.wrapped) layPiece(i, piece);
}

// A piece of a constant's text within its row: its blanks at either end are skipped, the rest is
// text; a piece that reaches the row's end ends the row.
void PrintMapLayout::layPiece(std::size_t i, const PrintTextPiece& piece) {
    const FieldShape& field = shape.fields[i];
    const auto w = static_cast<std::int32_t>(map.sizeCols);
    const auto width = static_cast<std::int32_t>(piece.width);
    if (width == 0) return;
    if (static_cast<std::int32_t>(piece.column) + width - 1 > w)
        internalError(module, __LINE__, "The print map " + map.gexName() + " would print a text of row " +
                                            AString(piece.row) + " right of the map");
    moveTo(static_cast<std::int32_t>(piece.row), static_cast<std::int32_t>(piece.column));
    const std::string text = field.text.substr(piece.offset, piece.width);
    const std::size_t lead = std::min(text.find_first_not_of(' '), text.size());
    const std::size_t end = lead == text.size() ? lead : text.find_last_not_of(' ') + 1;
    skip(static_cast<std::int32_t>(lead));
    addText(AString(text.substr(lead, end - lead)));
    playColumn += static_cast<std::int32_t>(end - lead);
    skip(static_cast<std::int32_t>(text.size() - end));
    if (playColumn > w) newLine();
}

// Positions passed over: printed as blanks where an outline is in force, outside a double-byte
// field's shift bytes. The shift codes of a text before them took positions of their own: the
// blanks fill only the rest, so that the next field keeps its column.
void PrintMapLayout::skip(std::int32_t n) {
    if (n <= 0) return;
    playColumn += n;
    if (outline == 0) {
        col += n;
        return;
    }
    const std::int32_t taken = std::clamp(lastEnd - col, 0, n);
    addBlanks(static_cast<std::uint32_t>(n - taken));
    col += taken;
}

void PrintMapLayout::newLine() {
    endRow();
    ++playRow;
    playColumn = 1;
}

// From where the last field ended to the given position: to the end of each row and on at the
// next, then to the column. A position at or behind the last field's end on its row needs nothing.
void PrintMapLayout::moveTo(std::int32_t toRow, std::int32_t toColumn) {
    const auto w = static_cast<std::int32_t>(map.sizeCols);
    if (toRow <= playRow) {
        if (toRow == playRow) skip(toColumn - playColumn);
        return;
    }
    while (playRow < toRow) {
        skip(w + 1 - playColumn);
        newLine();
    }
    skip(toColumn - 1);
}

// A named variable: its attribute, where the line is not past it yet, and each piece of its data.
// What follows it is counted from the position after its last byte.
void PrintMapLayout::layVariableField(std::size_t i) {
    const auto& occurrence = static_cast<const Gex_MapVarOcc&>(*fields[i]);
    const auto w = static_cast<std::int32_t>(map.sizeCols);
    const auto r = static_cast<std::int32_t>(std::max(occurrence.row, 1u));
    const auto c = static_cast<std::int32_t>(std::max(occurrence.column, 1u));
    // The field's attribute byte stands one column left of its data; in column 1 at the end of
    // the row before (on the first row left of the map). The rows and columns up to the
    // attribute print blank.
    const std::int32_t attributeRow = c == 1 && r > 1 ? r - 1 : r;
    const std::int32_t attributeColumn = c > 1 ? c - 1 : r > 1 ? w : 0;
    if (row + 1 <= attributeRow) {
        toRow(attributeRow);
        // Left of the map's first column where the data begin there on its first row.
        col = attributeColumn == 0 ? firstCol - 1 : std::max(col, firstCol + attributeColumn - 1);
        attributePosition(occurrence.outline & kOutlineBits);
        addFiller();
    }
    toRow(r);
    addVariable(occurrence, printVariablePieces(cells[i]));
    if (occurrence.length == 0) {
        playRow = r;
        playColumn = c;
        return;
    }
    const std::int32_t last = (r - 1) * w + (c - 1) + static_cast<std::int32_t>(occurrence.length) - 1;
    playRow = last / w + 1;
    playColumn = last % w + 2;
}

// Ends the row being built and those after it up to the given one, which is then being built.
void PrintMapLayout::toRow(std::int32_t target) {
    if (row + 1 >= target) return;
    endRow();
    row = std::max(row, target - 1);
}

// The attribute position of a field: a control part where an outline begins or ends (on
// DKWTXMR a mark of the outline strings), else a column left to the next filler.
void PrintMapLayout::attributePosition(unsigned char value) {
    fieldBegins = true;
    if (outline == 0 && value == 0) {
        ++col;
        return;
    }
    if (runTarget().workstation) {
        markOutline(value);
        ++col;
        return;
    }
    // The field's own control takes over an outline carried into the row right before it.
    if (!parts.empty() && isCarriedOutline(*parts.back()) && col <= lastEnd) parts.pop_back();
    addFiller();
    addControl(value);
    // The control takes the attribute's one position of the line.
    lastEnd = std::max(lastEnd, col) + 1;
    ++col;
    fieldBegins = true;
}

// Blanks from where the row's parts end up to col. The parts may already reach past col: the
// shift bytes of double-byte text take positions of the line that the orders, counting the
// text's own bytes, leave to the blanks after it.
bool PrintMapLayout::addFiller() {
    const std::int32_t blanks = col - lastEnd;
    // Only a field whose attribute byte lies left of the map's first column can get here.
    if (col < firstCol)
        internalError(module, __LINE__, "The print map " + map.gexName() + " places a field left of its margin on row " +
                                            AString(row + 1));
    // A field begins in its own column (printLineCells): where the parts before it already reach
    // past that column, the definition reader has refused the map.
    if (fieldBegins && blanks < 0)
        internalError(module, __LINE__, "The print map " + map.gexName() + " prints a field of row " + AString(row + 1) +
                                            " right of its column, after the shift bytes before it");
    fieldBegins = false;
    if (blanks <= 0) return false;
    parts.push_back(std::make_unique<LinePartFiller>(static_cast<std::uint32_t>(blanks)));
    lastEnd = col;
    return true;
}

// A part of `columns` map columns that takes `positions` positions of the line.
void PrintMapLayout::addPart(std::unique_ptr<LinePart> part, std::int32_t columns, std::int32_t positions) {
    parts.push_back(std::move(part));
    lastEnd = std::max(lastEnd, col) + positions;
    col += columns;
}

void PrintMapLayout::addText(const AString& text) {
    if (text.empty()) return;
    const bool filled = addFiller();
    auto* last = parts.empty() ? nullptr : dynamic_cast<LinePartText*>(parts.back().get());
    const auto columns = static_cast<std::int32_t>(text.length());
    if (!filled && last != nullptr && last->textKind == textKind) {
        const auto before = static_cast<std::int32_t>(last->length());
        last->append(text);
        col += columns;
        lastEnd += static_cast<std::int32_t>(last->length()) - before;
        return;
    }
    std::unique_ptr<LinePart> part;
    switch (textKind) {
        case 1: part = std::make_unique<LinePartDbcsText>(text, true); break;
        case 2: part = std::make_unique<LinePartMixedText>(text); break;
        default: part = std::make_unique<LinePartText>(text, 0); break;
    }
    const auto positions = static_cast<std::int32_t>(part->length());
    addPart(std::move(part), columns, positions);
}

void PrintMapLayout::addBlanks(std::uint32_t n) {
    const unsigned char kind = textKind;
    if (textKind == 1) textKind = 0;
    addText(AString(std::string(n, ' ')));
    textKind = kind;
}

void PrintMapLayout::addControl(unsigned char value) {
    parts.push_back(std::make_unique<LinePartControl>(value));
    outline = value;
}

// Each piece of the variable's data where the line's layout puts it: the first in the field's row,
// each after it at the start of the next.
void PrintMapLayout::addVariable(const Gex_MapVarOcc& occurrence, const std::vector<PrintPiece>& pieces) {
    const auto w = static_cast<std::int32_t>(map.sizeCols);
    if (occurrence.length == 0) return;
    if (occurrence.column > map.sizeCols)
        internalError(module, __LINE__, "The variable " + occurrence.variable->gexName() + " of the print map " +
                                            map.gexName() + " begins right of the map");
    std::int32_t offset = 0;
    SplitVariable* split = nullptr;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const auto width = static_cast<std::int32_t>(pieces[k].width);
        if (k > 0) endRow();
        if (static_cast<std::int32_t>(pieces[k].row) != row + 1 || static_cast<std::int32_t>(pieces[k].column) > w)
            internalError(module, __LINE__, "The variable " + occurrence.variable->gexName() + " of the print map " +
                                                map.gexName() + " would be printed out of its row");
        col = firstCol + static_cast<std::int32_t>(pieces[k].column) - 1;
        addFiller();
        auto part = std::make_unique<LinePartVariable>(map, occurrence, static_cast<std::uint32_t>(width),
                                                       static_cast<std::uint32_t>(offset));
        // A double-byte variable's shift bytes take positions of the line, as a text's do; a mixed
        // variable's row is joined at run time to the length its data take.
        const std::int32_t positions = part->isMixedVariable() ? width : part->length();
        addPart(std::move(part), width, positions);
        if (width != static_cast<std::int32_t>(occurrence.length)) {
            if (split == nullptr) {
                splitVariables.push_back(std::make_unique<SplitVariable>(occurrence));
                split = splitVariables.back().get();
            }
            split->widths.push_back(static_cast<std::uint32_t>(width));
        }
        offset += width;
    }
}

void PrintMapLayout::endRow() {
    col = firstCol;
    ++row;
    lastEnd = 0;
    // A row that holds nothing but the outline carried into it prints nothing.
    if (std::any_of(parts.begin(), parts.end(), [](const auto& part) { return isCarriedOutline(*part); }) &&
        std::all_of(parts.begin(), parts.end(),
                    [](const auto& part) { return part->kind == LinePart::kFiller || isCarriedOutline(*part); }))
        parts.clear();
    if (parts.empty()) {
        // The outline record of a row without fields prints on that row: the rows skipped before
        // it are skipped first, and the next record counts its rows from it.
        if (!rowOutline.empty()) {
            writeOutline(writeSkips());
            lastRow = row;
        }
        return;
    }
    const bool endsInText = parts.back()->kind == LinePart::kText;
    const bool mixed = std::any_of(parts.begin(), parts.end(), [](const auto& part) { return part->isMixedVariable(); });
    if (mixed) {
        writeMixedLine();
    } else {
        writeLine();
        for (const auto& part : parts) part->genData(10, false);
        parts.clear();
    }
    lastRow = row;
    // An outline still open at the end of a text row goes on in the next row: its set-attribute
    // order alone, after the margin. The order takes no position of the line, so every field of
    // the row keeps its column, whatever stands in the map's first column.
    if (outline != 0 && endsInText && !runTarget().workstation) {
        addFiller();
        parts.push_back(std::make_unique<LinePartControl>(outline, true));
    }
}

char PrintMapLayout::writeSkips() {
    while (row - lastRow > kMostRowsAdvanced) {
        ++count;
        lineEntry(__LINE__, 5, "QYZLINE-" + mapName + "-" + AString(lastRow + 3) + ".");
        lengthFields(0);
        writeRecordStart('-');
        lastRow += kMostRowsAdvanced;
    }
    switch (row - lastRow) {
        case 2: return '0';
        case 3: return '-';
        default: return ' ';
    }
}

// The carriage-control byte of a record, and on the map's first record the condition that
// restores it.
void PrintMapLayout::writeRecordStart(char cc) {
    lineEntry(__LINE__, 10, "FILLER", "PIC X(1)  VALUE " + quotedCharacter(cc) + ".");
    if (!firstLine) return;
    codeLine(module, __LINE__, ::col(16), "88  QYZLAYOUT-" + mapName + "-1ST-CC-INIT ",
             "VALUE " + quotedCharacter(cc) + ".");
    firstLine = false;
}

std::int32_t PrintMapLayout::partsLength() const {
    std::int32_t n = 0;
    for (const auto& part : parts) n += part->length();
    return n;
}

// The skip records before the row's record, on DKWTXMR its outline record, and the record's name;
// returns the record's carriage control.
char PrintMapLayout::startLineRecord() {
    char cc = writeSkips();
    if (runTarget().workstation) cc = writeOutline(cc);
    ++count;
    lineEntry(__LINE__, 5, "QYZLINE-" + mapName + "-" + AString(row) + ".");
    return cc;
}

void PrintMapLayout::writeLine() {
    const char cc = startLineRecord();
    lengthFields(partsLength());
    writeRecordStart(cc);
}

// The record of a row with mixed variables names its length fields and the rest of the row, which
// the print logic fills from the row's part groups.
void PrintMapLayout::writeMixedLine() {
    const std::int32_t n = partsLength();
    const AString name = "QYZ-" + mapName + "-" + AString(row);
    const char cc = startLineRecord();
    binaryEntry(__LINE__, 10, name + "-INCR ", "PIC S9(4)", n + 7);
    binaryEntry(__LINE__, 10, name + "-LL   ", "PIC S9(9)", n + 3);
    writeRecordStart(cc);
    lineEntry(__LINE__, 10, name + "-REST ", "PIC X(" + AString(n) + ").");
    mixedLines.push_back(MixedLine{static_cast<std::uint32_t>(row), std::move(parts)});
    parts.clear();
}

std::string& PrintMapLayout::outlineString(std::string& outlineRow) {
    if (outlineRow.empty()) outlineRow.assign(static_cast<std::size_t>(firstCol) + map.sizeCols, '\0');
    return outlineRow;
}

// Page columns are 1-based positions of an outline string; column 0 lies left of the page.
void PrintMapLayout::markColumn(std::string& outlineRow, std::int32_t position) {
    std::string& marks = outlineString(outlineRow);
    if (position >= 1 && position <= static_cast<std::int32_t>(marks.size()))
        marks[static_cast<std::size_t>(position - 1)] |= kVerticalMark;
}

void PrintMapLayout::markRun(std::string& outlineRow, std::int32_t from, std::int32_t to) {
    std::string& marks = outlineString(outlineRow);
    for (std::int32_t position = std::max(from, 1); position <= to && position <= static_cast<std::int32_t>(marks.size());
         ++position)
        marks[static_cast<std::size_t>(position - 1)] |= kHorizontalMark;
}

void PrintMapLayout::markOutline(unsigned char value) {
    const std::int32_t p = col + 1;
    if ((outline & kRightLine) != 0) markColumn(rowOutline, p);
    if ((outline & kOverline) != 0) markRun(rowOutline, overlineStart, p - 1);
    if ((outline & kUnderline) != 0) markRun(nextRowOutline, underlineStart, p - 1);
    if ((value & kOverline) != 0) overlineStart = p;
    if ((value & kLeftLine) != 0) markColumn(rowOutline, p);
    if ((value & kUnderline) != 0) underlineStart = p;
    outline = value;
}

char PrintMapLayout::writeOutline(char cc) {
    if (outline != 0) {
        const std::int32_t rightEdge = firstCol + static_cast<std::int32_t>(map.sizeCols);
        if ((outline & kOverline) != 0) markRun(rowOutline, overlineStart, rightEdge);
        if ((outline & kUnderline) != 0) markRun(nextRowOutline, underlineStart, rightEdge);
        overlineStart = underlineStart = firstCol;
    }
    if (!rowOutline.empty()) {
        std::string marks = rowOutline;
        marks.erase(marks.find_last_not_of('\0') + 1);
        const auto n = static_cast<std::int32_t>(marks.size());
        ++count;
        lineEntry(__LINE__, 5, "QYZOUTL-" + mapName + "-" + AString(row) + ".");
        lengthFields(n + 6);
        lineEntry(__LINE__, 10, "FILLER ", "PIC X(1) VALUE " + quotedCharacter(cc) + ".");
        lineEntry(__LINE__, 10, "FILLER ", "PIC X(3) VALUE X\"1B7E16\".");
        binaryEntry(__LINE__, 10, "FILLER ", "PIC S9(4)", n + 1);
        lineEntry(__LINE__, 10, "FILLER ", "PIC X(1)  VALUE X\"01\".");
        for (std::size_t start = 0; start < marks.size(); start += kOutlinePiece) {
            const std::string piece = marks.substr(start, kOutlinePiece);
            lineEntry(__LINE__, 10, "FILLER ", "PIC X(" + AString(static_cast<std::uint32_t>(piece.size())) + ") VALUE");
            codeLine(module, __LINE__, ::col(14), AString("X\"" + hexDigits(piece) + "\"."));
        }
        rowOutline.clear();
        // The line record that follows prints over the outline.
        cc = '+';
    }
    rowOutline = std::move(nextRowOutline);
    nextRowOutline.clear();
    overlineStart = underlineStart;
    return cc;
}

void PrintMapLayout::finish() {
    const auto lastMapRow = static_cast<std::int32_t>(map.sizeRows);
    if (!parts.empty() || lastRow >= lastMapRow) endRow();
    // An outline carried past the row just written has nothing left to print.
    parts.clear();
    if (lastRow < lastMapRow) {
        // The record of the map's last row, so that printing reaches the map's depth whatever
        // the map's last field.
        row = lastMapRow;
        writeLine();
        lastRow = row;
    }
    binaryEntry(__LINE__, 5, "QYZLINE-" + mapName + "-COUNT ", "PIC S9(4)", count);
    writeMixedVars();
    writeSplitVars();
}

void PrintMapLayout::writeMixedVars() {
    if (mixedLines.empty()) return;
    lineEntry(__LINE__, 5, "QYZLINE-" + mapName + "-MIXVARS.");
    for (const MixedLine& line : mixedLines) line.genMixedData();
    for (const MixedLine& line : mixedLines) line.genParts(map);
    mixedLines.clear();
}

void PrintMapLayout::writeSplitVars() {
    if (splitVariables.empty()) return;
    emptyLine(module, __LINE__);
    // "01" in column 8, the name in column 14.
    codeLine(module, __LINE__, ::col(8), "01    QYZLAYOUT-" + mapName + "-SPLTVARS.");
    for (const auto& split : splitVariables) split->genItem();
    splitVariables.clear();
}
}  // namespace

void Task_GenMapGroup::genMspPrintMapLines() const {
    ZQN_TRACE(module, 1) << "Task_GenMapGroup::genMspPrintMapLines()" << std::endl;
    if (pMapGroup == nullptr)
        internalError(module, __LINE__, "No map group for the print map lines of " + memberName);
    for (const Gex_Map* map : objects<Gex_Map>(pMapGroup->maps)) {
        if (!map->isPrintMap) continue;
        PrintMapLayout layout(*pMapGroup, *map);
        layout.finish();
    }
}
