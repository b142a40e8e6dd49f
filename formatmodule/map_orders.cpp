#include "formatmodule/map_orders.h"

#include <algorithm>
#include <string>

#include "formatmodule/device_blocks.h"
#include "formatmodule/field_table.h"
#include "formatmodule/format_image.h"
#include "formatmodule/format_module_cells.h"
#include "model/map_fields.h"
#include "model/map_group.h"
#include "model/map_variables.h"
#include "model/maps.h"
#include "platform/characters.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/target_conversion.h"

namespace {
Module module("ZQNMOBLP", "A6");

// Counts and text lengths are single bytes, and so is the width of a row of orders.
constexpr std::uint32_t kMaxRowWidth = 255;
// Runs this long become repeat orders; leading blanks of an initial text too.
constexpr std::uint32_t kMinRepeat = 7;
// Trailing blanks of an initial text up to this many stay text.
constexpr std::uint32_t kMaxTrailingText = 5;

char targetBlank() { return targetCodeTable()[kCodeBlank]; }

// The width in which the orders of the map count their rows; a map whose rows cannot be
// counted in single bytes is reported, not laid out.
std::uint32_t rowWidth(const Gex_Map& map) {
    if (map.sizeCols == 0 || map.sizeCols > kMaxRowWidth)
        internalError(module, __LINE__,
                      "Map " + map.gexName() + " has " + AString(map.sizeCols) + " columns, no order can lay it out");
    return map.sizeCols;
}

std::uint32_t mapSize(const Gex_Map& map) { return map.sizeRows * map.sizeCols; }

// A field that starts beyond the map's last position has no text the map could show.
void checkInsideMap(const Gex_Map& map, const Gex_MapField& field) {
    if (attributePosition(map, field) >= mapSize(map))
        internalError(module, __LINE__,
                      "Field at row " + AString(field.row) + ", column " + AString(field.column) + " lies outside map " +
                          map.gexName());
}


// A double-byte field's text of `length` bytes in the target code page. Its double-byte
// characters are converted as such; a single-byte blank (where the field's length or the text's
// position is odd) and a byte past the last whole character (a text cut at the map's end) become
// the target's blank. Any other byte goes to the double-byte conversion as it stands, which
// refuses it.
std::string doubleByteTarget(const AString& text, std::uint32_t length) {
    const std::string_view bytes(text.str());
    const std::size_t whole = platform::wholeCharactersWithin(bytes, length);
    std::string converted(length, targetBlank());
    std::size_t start = 0;
    const auto convertTo = [&](std::size_t end) {
        if (end > start)
            targetcpy(converted.data() + start, AString(std::string(bytes.substr(start, end - start))),
                      static_cast<unsigned short>(end - start), TypeDBCS);
    };
    for (platform::Character c : platform::Characters(bytes.substr(0, whole))) {
        if (c.isDouble() || bytes[c.at] != ' ') continue;
        convertTo(c.at);
        start = c.at + 1;
    }
    convertTo(whole);
    return converted;
}

// The segment [from, to) of the converted text as one text order.
std::unique_ptr<MapOrder> textOrder(const std::string& segment, std::uint32_t from, std::uint32_t to) {
    return std::make_unique<MapOrderText>(AString(segment.substr(from, to - from)));
}

// The orders of one segment of text that lies within one row.
void addSegment(MapOrderList& list, const std::string& segment, TextMode mode) {
    const char blank = targetBlank();
    const auto n = static_cast<std::uint32_t>(segment.size());
    std::uint32_t k = 0;
    while (k < n && segment[k] == blank) ++k;
    if (mode == TextMode::skip) {
        if (k > 0) list.append(std::make_unique<MapOrderSkip>(k));
    } else if (k >= kMinRepeat) {
        list.append(std::make_unique<MapOrderRepeat>(blank, k));
    } else {
        k = 0;
    }

    std::uint32_t e = n;
    while (e > 0 && segment[e - 1] == blank) --e;
    e = std::min(n, std::max(e, k + 1));
    std::uint32_t m = n - e;
    if (mode == TextMode::repeat && m >= 1 && m <= kMaxTrailingText) {
        e = n;
        m = 0;
    }

    if (e > k) {
        std::uint32_t s = k;
        std::uint32_t r = k;
        for (std::uint32_t j = k + 1; j < e; ++j) {
            if (segment[j] == segment[r]) continue;
            if (j - r >= kMinRepeat) {
                if (r > s) list.append(textOrder(segment, s, r));
                list.append(std::make_unique<MapOrderRepeat>(segment[r], j - r));
                s = j;
            }
            r = j;
        }
        if (e - r >= kMinRepeat) {
            if (r > s) list.append(textOrder(segment, s, r));
            list.append(std::make_unique<MapOrderRepeat>(segment[r], e - r));
        } else {
            list.append(textOrder(segment, s, e));
        }
    }

    if (m > 0) {
        if (mode == TextMode::skip)
            list.append(std::make_unique<MapOrderSkip>(m));
        else
            list.append(std::make_unique<MapOrderRepeat>('\0', m));
    }
}

// The orders that move the play position from `from` to `to` over blank positions, as the run-time
// plays them: skips to the end of the row and a new line, a skip of the whole row and a new line
// for each row between, then a skip to the column. A position at or behind `from` on its row
// needs nothing.
void appendMoves(MapOrderList& list, std::uint32_t width, PlayPosition from, const PlayPosition& to) {
    if (to.row <= from.row) {
        if (to.row == from.row && to.column > from.column)
            list.append(std::make_unique<MapOrderSkip>(to.column - from.column));
        return;
    }
    while (from.row < to.row) {
        if (from.column <= width) list.append(std::make_unique<MapOrderSkip>(width + 1 - from.column));
        list.append(std::make_unique<MapOrderNewLine>());
        from = PlayPosition{from.row + 1, 1};
    }
    if (to.column > 1) list.append(std::make_unique<MapOrderSkip>(to.column - 1));
}

// One position on from (row, column), with a new line when that reaches the next row.
void stepPastAttribute(MapOrderList& list, const Gex_Map& map, std::uint32_t& row, std::uint32_t& column) {
    const std::uint32_t before = row;
    advanceRowCol(row, column, 1, map);
    if (row != before) list.append(std::make_unique<MapOrderNewLine>());
}
}  // namespace

AString fieldTextSubject(const Gex_Map& map, const Gex_MapField& field) {
    AString what = AString("The text of ");
    if (field.isVariable && static_cast<const Gex_MapVarOcc&>(field).variable != nullptr)
        what += AString("variable ") + static_cast<const Gex_MapVarOcc&>(field).variable->gexName();
    else
        what += AString("the constant at row ") + AString(field.row) + ", column " + AString(field.column);
    return what + " of map " + map.name() + " in map group " + map.mapGroup().name();
}

std::uint32_t MapOrder::write(FormatImage& image, std::uint32_t at) const {
    image.putByte(at, code_);
    return 1;
}

MapOrderField::MapOrderField(const Gex_MapField& field)
    : MapOrder(1), attributes_(MapDefinition::pCurrentBmp->attributesFor(field)) {}

std::uint32_t MapOrderField::write(FormatImage& image, std::uint32_t at) const {
    if (!attributes_) return 0;
    image.putByte(at, code());
    image.putU16(at + 1, attributes_->offset(), "attribute set offset of a field order");
    return 3;
}

bool MapOrderField::isEqual(const MapOrder& other) const {
    return other.code() == code() && static_cast<const MapOrderField&>(other).attributes_ == attributes_;
}

MapOrderGroup::MapOrderGroup(const Gex_Map& map, const Gex_MapField& field)
    : MapOrder(2), nested_(std::make_unique<MapOrderList>()) {
    nested_->addFieldText(map, field, TextMode::repeat);
}

MapOrderGroup::~MapOrderGroup() = default;

std::uint32_t MapOrderGroup::size() const {
    const std::uint32_t nested = nested_->size();
    return nested ? nested + 3 : 0;
}

std::uint32_t MapOrderGroup::write(FormatImage& image, std::uint32_t at) const {
    const std::uint32_t whole = size();
    if (whole == 0) return 0;
    image.putByte(at, code());
    image.putU16(at + 1, whole, "length of a group order");
    nested_->write(image, at + 3, 0);
    return whole;
}

bool MapOrderGroup::isEqual(const MapOrder& other) const {
    return other.code() == code() && nested_->isEqual(*static_cast<const MapOrderGroup&>(other).nested_);
}

std::uint32_t MapOrderSkip::write(FormatImage& image, std::uint32_t at) const {
    if (count == 0) return 0;
    image.putByte(at, code());
    image.putU8(at + 1, count, "count of a skip order");
    return 2;
}

bool MapOrderSkip::isEqual(const MapOrder& other) const {
    return other.code() == code() && static_cast<const MapOrderSkip&>(other).count == count;
}

std::uint32_t MapOrderText::write(FormatImage& image, std::uint32_t at) const {
    if (text.empty()) return 0;
    image.putByte(at, code());
    image.putU8(at + 1, text.length(), "length of a text order");
    image.putBytes(at + 2, text.c_str(), text.length());
    return text.length() + 2;
}

bool MapOrderText::isEqual(const MapOrder& other) const {
    return other.code() == code() && static_cast<const MapOrderText&>(other).text == text;
}

std::uint32_t MapOrderRepeat::write(FormatImage& image, std::uint32_t at) const {
    if (count == 0) return 0;
    image.putByte(at, code());
    image.putU8(at + 1, count, "count of a repeat order");
    image.putByte(at + 2, static_cast<unsigned char>(character));
    return 3;
}

bool MapOrderRepeat::isEqual(const MapOrder& other) const {
    const auto& repeat = static_cast<const MapOrderRepeat&>(other);
    return other.code() == code() && repeat.character == character && repeat.count == count;
}

std::unique_ptr<MapOrderList> MapOrderList::forConstant(const Gex_Map& map, const Gex_MapField& field,
                                                       PlayPosition start) {
    auto list = std::make_unique<MapOrderList>(start);
    list->appendConstant(map, field);
    return list;
}

std::unique_ptr<MapOrderList> MapOrderList::forInitialText(const Gex_Map& map, const Gex_MapField& field) {
    // The group is the field's data; what follows plays after it.
    auto list = std::make_unique<MapOrderList>(afterVariableData(map, field));
    list->append(std::make_unique<MapOrderGroup>(map, field));
    return list;
}

void MapOrderList::appendConstant(const Gex_Map& map, const Gex_MapField& field) {
    checkInsideMap(map, field);
    const std::uint32_t width = rowWidth(map);
    const std::uint32_t p = textAttributePosition(map, field);
    appendMoves(*this, width, playEnd(), PlayPosition{p / width + 1, p % width + 1});
    append(std::make_unique<MapOrderField>(field));
    const ConversionSubject subject(fieldTextSubject(map, field));
    // The text begins after the attribute, on the next row where the attribute ends one.
    std::uint32_t row = p / width + 1, column = p % width + 1;
    stepPastAttribute(*this, map, row, column);
    const std::optional<std::uint32_t> split = wrapSplitOf(p, field.length, mapSize(map));
    if (!split) {
        buildTextOrders(*this, map, field.text, row, column, field.length, field.dataType, TextMode::skip);
        return;
    }
    // The text is converted whole, shift codes and all, and its bytes past the map's last position
    // wrap to the top of the map, where the map definition lays them out.
    buildConvertedOrders(*this, map, targetFieldText(field.text, field.length, field.dataType).substr(0, *split), row,
                         column, TextMode::skip);
}

PlayPosition MapOrderList::playEnd() const {
    PlayPosition at = start_;
    for (const auto& order : orders_) {
        switch (order->code()) {
            case 1: at.column += order->size() ? 1 : 0; break;
            case 3: at.column += static_cast<const MapOrderSkip&>(*order).count; break;
            case 4: at = PlayPosition{at.row + 1, 1}; break;
            case 5: at.column += static_cast<const MapOrderText&>(*order).text.length(); break;
            case 7: at.column += static_cast<const MapOrderRepeat&>(*order).count; break;
            default: break;
        }
    }
    return at;
}

PlayPosition afterVariableData(const Gex_Map& map, const Gex_MapField& field) {
    const std::uint32_t width = rowWidth(map);
    const std::uint32_t first = attributePosition(map, field);
    if (field.length == 0) return PlayPosition{first / width + 1, first % width + 1};
    // The column after the last byte of data, on that byte's row.
    const std::uint32_t last = first + field.length - 1;
    return PlayPosition{last / width + 1, last % width + 2};
}

void MapOrderList::addFieldText(const Gex_Map& map, const Gex_MapField& field, TextMode mode) {
    const ConversionSubject subject(fieldTextSubject(map, field));
    checkInsideMap(map, field);
    buildTextOrders(*this, map, field.text, std::max(field.row, 1u), std::max(field.column, 1u), field.length,
                    field.dataType, mode);
}

void MapOrderList::insertDefaultAttribute(const FieldAttributes* attributes) {
    const auto insertAfter = [&](std::size_t index) {
        orders_.insert(orders_.begin() + static_cast<std::ptrdiff_t>(index) + 1,
                       std::make_unique<MapOrderField>(attributes));
    };
    for (std::size_t i = 0; i < orders_.size(); ++i) {
        if (orders_[i]->code() != 3) continue;
        auto& skip = static_cast<MapOrderSkip&>(*orders_[i]);
        if (skip.count < 1) continue;
        --skip.count;
        insertAfter(i);
        return;
    }
    const char blank = targetBlank();
    for (std::size_t i = 0; i < orders_.size(); ++i) {
        if (orders_[i]->code() != 7) continue;
        auto& repeat = static_cast<MapOrderRepeat&>(*orders_[i]);
        if (repeat.character != blank || repeat.count < 1) continue;
        --repeat.count;
        insertAfter(i);
        return;
    }
    for (std::size_t i = 0; i < orders_.size(); ++i) {
        if (orders_[i]->code() != 5) continue;
        auto& text = static_cast<MapOrderText&>(*orders_[i]);
        const unsigned at = text.text.indexOf(blank);
        if (at == 0) continue;
        const AString after = text.text.subString(at + 1);
        text.text = text.text.plainSubString(1, at - 1);
        insertAfter(i);
        orders_.insert(orders_.begin() + static_cast<std::ptrdiff_t>(i) + 2, std::make_unique<MapOrderText>(after));
        return;
    }
}

bool MapOrderList::hasFieldOrder() const {
    return std::any_of(orders_.begin(), orders_.end(), [](const auto& order) { return order->code() == 1; });
}

bool MapOrderList::isEqual(const MapOrderList& other) const {
    if (orders_.size() != other.orders_.size()) return false;
    for (std::size_t i = 0; i < orders_.size(); ++i)
        if (!orders_[i]->isEqual(*other.orders_[i])) return false;
    return true;
}

std::uint32_t MapOrderList::size() const {
    std::uint32_t sum = 0;
    for (const auto& order : orders_) sum += order->size();
    return sum ? sum + 1 : 0;
}

std::uint32_t MapOrderList::write(FormatImage& image, std::uint32_t at, std::uint32_t offset) {
    offset_ = offset;
    std::uint32_t written = 0;
    for (const auto& order : orders_) written += order->write(image, at + written);
    image.putByte(at + written, 0);
    return written + 1;
}

std::string targetFieldText(const AString& text, std::uint32_t length, Enum_DataType dataType) {
    std::string converted(length, '\0');
    if (dataType == TypeDBCS)
        converted = doubleByteTarget(text, length);
    else if (length > 0)
        targetcpy(converted.data(), text.subString(1, length, ' '), static_cast<unsigned short>(length), dataType);
    return converted;
}

void buildTextOrders(MapOrderList& list, const Gex_Map& map, const AString& text, std::uint32_t row,
                     std::uint32_t column, std::uint32_t length, Enum_DataType dataType, TextMode mode) {
    if (length == 0) return;
    buildConvertedOrders(list, map, targetFieldText(text, length, dataType), row, column, mode);
}

void buildConvertedOrders(MapOrderList& list, const Gex_Map& map, const std::string& converted, std::uint32_t row,
                          std::uint32_t column, TextMode mode) {
    const auto length = static_cast<std::uint32_t>(converted.size());
    if (length == 0) return;
    const std::uint32_t width = rowWidth(map);
    if (column == 0 || column > width)
        internalError(module, __LINE__, "Text at column " + AString(column) + " lies outside map " + map.gexName());
    std::uint32_t done = 0;
    while (done < length) {
        const std::uint32_t n = std::min(length - done, width - column + 1);
        addSegment(list, converted.substr(done, n), mode);
        const std::uint32_t before = row;
        advanceRowCol(row, column, n, map);
        if (row != before) list.append(std::make_unique<MapOrderNewLine>());
        done += n;
    }
}

void advanceRowCol(std::uint32_t& row, std::uint32_t& column, std::uint32_t n, const Gex_Map& map) {
    if (map.sizeCols == 0) internalError(module, __LINE__, "Map " + map.gexName() + " has no columns");
    const std::uint32_t f = (row - 1) * map.sizeCols + (column - 1) + n;
    row = f / map.sizeCols + 1;
    column = f % map.sizeCols + 1;
}

std::uint32_t attributePosition(const Gex_Map& map, const Gex_MapField& field) {
    return static_cast<std::uint32_t>(attributeOnMap(field.row, field.column, map.sizeCols));
}

std::uint32_t textAttributePosition(const Gex_Map& map, const Gex_MapField& field) {
    const std::uint32_t p = attributePosition(map, field);
    if (!field.isVariable) return p;
    return (p == 0 ? mapSize(map) : p) - 1;
}
