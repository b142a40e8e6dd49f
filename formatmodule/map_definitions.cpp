/*
 * Lays out one map for one device as attribute sets, order lists, a field table and a closing
 * trailer. The constructor takes the fields in play order: constants join the leading orders until
 * the first named variable, and after that they go to the field table. Equal attribute sets are
 * held once and shared by pointer. Offsets become known only during writing, so the trailer, which
 * stores some of them, is written last.
 */
#include <algorithm>

#include "formatmodule/device_blocks.h"
#include "formatmodule/format_image.h"
#include "formatmodule/format_module_cells.h"
#include "formatmodule/map_orders.h"
#include "model/devices.h"
#include "model/map_fields.h"
#include "model/map_variables.h"
#include "model/maps.h"
#include "services/module.h"
#include "services/run_statics.h"
#include "services/target_conversion.h"

// Each constructor points this at its own definition, and MapOrderField's constructor fetches its
// attributes through it. The field orders of one map must therefore be built before the next
// definition is constructed.
MapDefinition* MapDefinition::pCurrentBmp = nullptr;

namespace {
Module module("ZQNMOBMP", "A6");

RunValue currentDefinitionForRun(MapDefinition::pCurrentBmp, static_cast<MapDefinition*>(nullptr));

constexpr std::uint32_t kTrailerSize = 44;
constexpr std::uint16_t kNone = 0xFFFF;
constexpr unsigned kNameWidth = 8;
constexpr unsigned kKeyCount = 5;

bool showsTextAsConstant(const Gex_MapField& field) {
    return !field.isVariable || !static_cast<const Gex_MapVarOcc&>(field).variable->isNamed();
}

// The map's fields in the order their orders play: by position, where the model places a
// variable's occurrence at its data. A variable without a name whose data begin the map shows its
// text as a constant whose attribute stands in the map's last position does: after every other
// field, its text at the map's first position.
std::vector<const Gex_MapField*> playOrder(const Gex_Map& map) {
    std::vector<const Gex_MapField*> fields;
    const Gex_MapField* endsMap = nullptr;
    for (const Gex_MapField* field : objects<Gex_MapField>(map.fields)) {
        // In a map of 24 rows by 80 columns, textAttributePosition puts this field's attribute at
        // 1920 - 1 = 1919. Orders cannot move the play position back, so if it played first, no
        // later field could be reached.
        if (field->isVariable && showsTextAsConstant(*field) && attributePosition(map, *field) == 0)
            endsMap = field;
        else
            fields.push_back(field);
    }
    if (endsMap) fields.push_back(endsMap);
    return fields;
}
}  // namespace

MapDefinition::MapDefinition(const Gex_Map& map, const Gex_Device& device)
    : fieldTable_(std::make_unique<FieldTable>(*this)), map_(map) {
    pCurrentBmp = this;
    const std::vector<const Gex_MapField*> fields = playOrder(map);
    // Has to run before the loop: it sets leadingOrders_ outright, and addConstant then appends to
    // that list, which keeps the wrapped text in front.
    wrapLastConstant(fields);
    const std::uint32_t columns = device.deviceCols();
    for (const Gex_MapField* field : fields) {
        if (field->isVariable) {
            const auto& occurrence = static_cast<const Gex_MapVarOcc&>(*field);
            // Rows and columns count from 1, positions from 0: with 80 columns, row 3, column 5
            // gives 2 * 80 + 4 = 164. Signed 64-bit arithmetic makes a row of 0 come out negative
            // instead of wrapping to a huge value.
            if (field->hasCursor)
                cursorOffset_ = screenPosition((std::int64_t{field->row} - 1) * columns + field->column - 1);
            // A variable without a name leaves noVariableYet_ as it is, so constants behind it can
            // still join the leading orders.
            if (showsTextAsConstant(*field)) {
                addConstant(map, *field);
                continue;
            }
            fieldTable_->addField(map, occurrence, device);
            noVariableYet_ = false;
            continue;
        }
        if (field->hasCursor) {
            // The cursor goes to the first position of the constant's text.
            std::uint32_t row = field->row;
            std::uint32_t column = field->column + 1;
            // In a map of 24 rows by 80 columns, a constant at row 24, column 80 has its cursor at
            // row 1, column 1. The wrap goes by the map's width, the offset below by the device's.
            if (column > map.sizeCols) {
                column = 1;
                if (++row > map.sizeRows) row = 1;
            }
            cursorOffset_ = screenPosition((std::int64_t{row} - 1) * columns + column - 1);
        }
        addConstant(map, *field);
    }
    // A terminal map without variables still needs one field attribute the cursor can rest on.
    if (!map.isPrintMap && !map.hasVars && leadingOrders_ && !leadingOrders_->hasFieldOrder())
        leadingOrders_->insertDefaultAttribute(defaultAttributes());
}

MapDefinition::~MapDefinition() = default;

// A constant (or variable without a name) that ends the map and whose text runs past its last
// position: the part that does not fit continues at row 1, column 1, ahead of everything else.
void MapDefinition::wrapLastConstant(const std::vector<const Gex_MapField*>& fields) {
    const Gex_MapField* last = fields.empty() ? nullptr : fields.back();
    if (last == nullptr || !showsTextAsConstant(*last)) return;
    const std::uint32_t size = map_.sizeRows * map_.sizeCols;
    const std::uint32_t p = textAttributePosition(map_, *last);
    const std::optional<std::uint32_t> split = wrapSplitOf(p, last->length, size);
    if (!split) return;
    // The text converted whole, shift codes and all: its bytes from the map's end on.
    const ConversionSubject subject(fieldTextSubject(map_, *last));
    auto list = std::make_unique<MapOrderList>();
    buildConvertedOrders(*list, map_, targetFieldText(last->text, last->length, last->dataType).substr(*split), 1, 1,
                         TextMode::skip);
    // The raw pointer survives the move and any growth of the vector, because only the unique_ptr
    // changes place, not the list.
    leadingOrders_ = list.get();
    orderLists_.push_back(std::move(list));
}

void MapDefinition::addConstant(const Gex_Map& map, const Gex_MapField& field) {
    // The first named variable closes the leading orders; a constant behind it in play order is
    // left to the field table.
    if (!noVariableYet_) {
        fieldTable_->addConstant(map, field);
        return;
    }
    if (leadingOrders_) {
        leadingOrders_->appendConstant(map, field);
        return;
    }
    auto list = MapOrderList::forConstant(map, field, PlayPosition{});
    leadingOrders_ = list.get();
    orderLists_.push_back(std::move(list));
}

const FieldAttributes* MapDefinition::shareAttributes(std::unique_ptr<FieldAttributes> attributes) {
    // MapOrderField::isEqual compares attribute pointers, not contents, so two order lists can
    // match only if equal sets are one object. A set that duplicates a held one is destroyed on
    // return.
    for (const auto& held : attributeSets_)
        if (held->isEqual(*attributes)) return held.get();
    attributeSets_.push_back(std::move(attributes));
    return attributeSets_.back().get();
}

const FieldAttributes* MapDefinition::attributesFor(const Gex_MapField& field) {
    return shareAttributes(std::make_unique<FieldAttributes>(field));
}

const FieldAttributes* MapDefinition::defaultAttributes() { return shareAttributes(std::make_unique<FieldAttributes>()); }

const MapOrderList* MapDefinition::shareOrderList(std::unique_ptr<MapOrderList> list) {
    // Equality covers the orders but not the start position. The list returned may already be in
    // use elsewhere, so it must not be changed afterwards.
    for (const auto& held : orderLists_)
        if (held->isEqual(*list)) return held.get();
    orderLists_.push_back(std::move(list));
    return orderLists_.back().get();
}

std::uint32_t MapDefinition::size() const {
    std::uint32_t x = kTrailerSize + (leadingOrders_ ? leadingOrders_->size() : 0);
    for (const auto& attributes : attributeSets_) x += attributes->size();
    return nextBlockOffset(nextBlockOffset(x) + fieldTable_->size());
}

// The image position and the block offset advance in step: the first says where bytes go, the
// second is the value that stored offsets are based on. Attribute sets go first because field
// orders store their offsets, and the order lists precede the trailer because it reads the leading
// list's offset.
std::uint32_t MapDefinition::write(FormatImage& image, std::uint32_t at, std::uint32_t blockOffset) {
    const FormatImage::Place place(image, "map " + map_.gexName());
    fieldTable_->shareOrderLists();
    std::uint32_t x = 0;
    for (const auto& attributes : attributeSets_) x += attributes->write(image, at + x, blockOffset + x);
    x = nextBlockOffset(x);
    for (const auto& list : orderLists_) x += list->write(image, at + x, blockOffset + x);
    const std::uint32_t y = nextBlockOffset(x);
    const std::uint32_t z = nextBlockOffset(y + fieldTable_->write(image, at + y, blockOffset + y));
    // This is a position in the image, not within the block. The map directory stores it, so the
    // directory has to be written after the definition.
    trailerOffset_ = at + z;
    writeTrailer(image, at + z, blockOffset + y);
    return z + kTrailerSize;
}

void MapDefinition::writeTrailer(FormatImage& image, std::uint32_t at, std::uint32_t fieldTableOffset) const {
    image.putU16(at, 0, "map trailer header");
    image.putU16(at + 2, map_.isFloatMap ? 0 : map_.startPosRow, "start row of the map");
    image.putU16(at + 4, map_.isFloatMap ? kNone : map_.startPosCol, "start column of the map");
    image.putU16(at + 6, map_.sizeRows, "rows of the map");
    image.putU16(at + 8, map_.sizeCols, "columns of the map");
    image.putU16(at + 10, fieldTableOffset, "field table offset");
    image.putU16(at + 12, cursorOffset_ ? cursorOffset_ : kNone, "cursor offset");
    image.putByte(at + 14, 0);
    const char trailerCode = targetCodeTable()[kCodeMapTrailer];
    for (unsigned i = 0; i < 3; ++i) image.putByte(at + 15 + i, static_cast<unsigned char>(trailerCode));
    image.putU16(at + 18, 0, "map trailer");
    if (!map_.helpMapName.empty()) image.putText(at + 28, map_.helpMapName, kNameWidth);
    image.putByte(at + 36, map_.helpKey);
    unsigned key = 0;
    for (const seqnode* node : nodes(map_.keys)) {
        // The keys fill bytes 37 to 41, and a sixth would run into the leading orders offset at
        // 42.
        if (key == kKeyCount) break;
        image.putBytes(at + 37 + key++, static_cast<const StringNode*>(node)->value.c_str(), 1);
    }
    image.putU16(at + 42, leadingOrders_ ? leadingOrders_->offset() : 0, "leading orders offset");
}
