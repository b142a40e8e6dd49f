// The maps of a group as the FMW source writes them: each map's two-letter code, its place on
// the device, its cursor, and its constant fields cut into pieces that each fit one DFLD
// literal, with two pieces of blank text set aside for the hidden fields that carry the map's
// identity from the output message to the input message.
#include <algorithm>
#include <cctype>

#include "formatmodule/map_orders.h"
#include "mapgroup/fmw_hidden_fields.h"
#include "mapgroup/fmw_page_layout.h"
#include "mapgroup/fmw_source.h"
#include "model/devices.h"
#include "model/map_fields.h"
#include "model/map_group.h"
#include "model/map_variables.h"
#include "model/maps.h"
#include "services/condition.h"
#include "services/module.h"

namespace {
constexpr int kNoRoomForHiddenFields = 15;
constexpr unsigned char kHighlightDefault = 4;
constexpr unsigned char kProtected = 1;
constexpr unsigned char kUnprotected = 2;
constexpr unsigned char kDark = 2;
constexpr const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::uint32_t kLetterCount = 26;

// The map as the FMW page layout reads it: size, start position, devices, and the constants in
// order, each with its text padded out to its field; `constants` gets the constant fields in the
// order of the shape's fields.
MapShape pageShapeOf(const Gex_Map& map, std::vector<const Gex_MapField*>& constants) {
    const std::uint32_t area = map.sizeCols * map.sizeRows;
    for (const Gex_MapField* field : objects<Gex_MapField>(map.constants))
        if (field->length != 0 && attributePosition(map, *field) >= area)
            internalError(fmwUnit, __LINE__, "Constant at row " + AString(field->row) + ", column " +
                                                 AString(field->column) + " lies outside map " + map.gexName());
    MapShape shape;
    shape.rows = map.sizeRows;
    shape.cols = map.sizeCols;
    shape.startRow = map.isFloatMap ? 0 : map.startPosRow;
    shape.startCol = map.isFloatMap ? 0 : map.startPosCol;
    shape.print = map.isPrintMap;
    for (const Gex_Device* device : objects<Gex_Device>(map.devices))
        shape.devices.push_back(
            {Gex_Device::rowsOf(device->device()), device->deviceCols(), Gex_Device::isPrinter(device->device()) != 0});
    for (const Gex_MapField* field : objects<Gex_MapField>(map.constants)) {
        FieldShape f;
        f.row = field->row;
        f.column = field->column;
        f.length = field->length;
        f.dbcs = field->dataType == TypeDBCS;
        f.mixed = field->dataType == TypeMIX;
        f.text = field->text.str();
        f.outlineLeft = (field->outline & kOutlineLeft) != 0;
        f.outlineOver = (field->outline & kOutlineOver) != 0;
        f.outlineRight = (field->outline & kOutlineRight) != 0;
        f.outlineUnder = (field->outline & kOutlineUnder) != 0;
        f.highlighted = field->highlight != kHighlightDefault;
        shape.fields.push_back(std::move(f));
        constants.push_back(field);
    }
    return shape;
}

const Gex_MapField* cursorField(const Gex_Map& map) {
    for (const Gex_MapField* field : objects<Gex_MapField>(map.fields))
        if (field->hasCursor) return field;
    for (const Gex_MapVarOcc* occurrence : objects<Gex_MapVarOcc>(map.varOccurrences))
        if (occurrence->protection == kUnprotected) return occurrence;
    for (const Gex_MapVarOcc* occurrence : objects<Gex_MapVarOcc>(map.varOccurrences))
        if (occurrence->variable->isNamed()) return occurrence;
    return nullptr;
}

AString threeDigits(std::uint32_t n) { return AString(n).rightJustify(3, '0'); }
}  // namespace

bool isAdornedField(const Gex_MapField& field) { return field.outline != 0 || field.highlight != kHighlightDefault; }

FmwMap::FmwMap(const Gex_Map& map, const Gex_MapGroup& group, const AString& code) : map(map), code(code) {
    if (!map.isPrintMap && map.devices.count == 0)
        internalError(fmwUnit, __LINE__, "Terminal map " + map.gexName() + " of map group " + group.name() +
                                             " has no device");
    std::vector<const Gex_MapField*> constants;
    const MapShape shape = pageShapeOf(map, constants);
    std::vector<FmwLaidPiece> laid = layFmwPage(shape).pieces;
    if (!map.isFloatMap) {
        column = map.startPosCol;
        row = map.isPrintMap ? 1 : map.startPosRow;
    }
    FmwHiddenFields hidden;
    if (!map.isPrintMap) {
        if (const Gex_MapField* field = cursorField(map)) {
            cursorRow = field->row;
            cursorColumn = field->column;
        }
        cursorRow += row - 1;
        cursorColumn += column - 1;
        hidden = placeFmwHiddenFields(shape, laid, [&constants](std::size_t field) {
            return constants[field]->protection == kProtected && constants[field]->intensity == kDark;
        });
    }
    for (std::size_t k = 0; k < laid.size(); ++k) {
        const FmwLaidPiece& piece = laid[k];
        pieces.push_back(
            FmwPiece{constants[piece.field], piece.text, piece.row, piece.column, piece.length, piece.outline});
        if (hidden.name == k) namePiece = &pieces.back();
        if (hidden.oneChar == k) oneCharPiece = &pieces.back();
    }
    // A map without fields has no blank text to hold them either; its device page and its
    // messages would still name both hidden fields, so it is refused as a map without room is.
    if (!map.isPrintMap && !hidden.placed())
        reportSevere(fmwUnit, __LINE__, kNoRoomForHiddenFields,
                     {map.gexName(), group.name(), objectOf<Gex_Device>(map.devices.first)->deviceName()});
    for (const FmwPiece& piece : pieces) {
        if (piece.outline != 0) hasOutlinedPiece = true;
        if (!AString(piece.text).strip().empty()) hasText = true;
    }
}

AString FmwMap::label(std::uint32_t relativeRow, std::uint32_t relativeColumn) const {
    return code + threeDigits(relativeRow + row - 1) + threeDigits(relativeColumn + column - 1);
}

std::vector<std::unique_ptr<FmwMap>> collectFmwMaps(const Gex_MapGroup& group) {
    std::vector<std::unique_ptr<FmwMap>> list;
    std::uint32_t index = 0;
    for (const Gex_Map* map : objects<Gex_Map>(group.maps)) {
        if (index == kLetterCount * kLetterCount)
            internalError(fmwUnit, __LINE__, "Map group " + group.name() + " has more than 676 maps");
        const AString code = AString(kLetters[index / kLetterCount]) + kLetters[index % kLetterCount];
        ++index;
        auto wrapper = std::make_unique<FmwMap>(*map, group, code);
        const AString& name = map->gexName();
        auto before = std::find_if(list.begin(), list.end(), [&name](const std::unique_ptr<FmwMap>& m) {
            const AString& other = m->map.gexName();
            return other.length() < name.length() && name.plainSubString(1, other.length()) == other;
        });
        list.insert(before, std::move(wrapper));
    }
    return list;
}
