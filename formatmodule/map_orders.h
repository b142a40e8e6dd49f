// The orders that paint constant text and the initial text of variable fields: put a field
// attribute, skip positions, go to the next row, write text, repeat one character. A map
// definition keeps its order lists once each; the run-time plays them from a start position.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/astring.h"
#include "services/enums.h"

class FieldAttributes;
class FormatImage;
class Gex_Map;
class Gex_MapField;

// Constant text is laid out in skip mode: blanks become skips. The initial text of a variable
// field is laid out in repeat mode: its blanks stay text or are repeated, trailing ones as X'00'.
enum class TextMode { skip, repeat };

class MapOrder {
public:
    explicit MapOrder(unsigned char code) : code_(code) {}
    MapOrder(const MapOrder&) = delete;
    MapOrder& operator=(const MapOrder&) = delete;
    virtual ~MapOrder() = default;

    // Bytes taken in the image; an order of size 0 writes nothing.
    virtual std::uint32_t size() const { return 1; }
    // Writes the order at that image offset; returns its size.
    virtual std::uint32_t write(FormatImage& image, std::uint32_t at) const;
    virtual bool isEqual(const MapOrder& other) const { return code_ == other.code_; }

    unsigned char code() const { return code_; }

private:
    unsigned char code_;
};

// 01: the field attribute of the following text, by its attribute set.
class MapOrderField : public MapOrder {
public:
    // The set of the field in the map definition under construction.
    explicit MapOrderField(const Gex_MapField& field);
    explicit MapOrderField(const FieldAttributes* attributes) : MapOrder(1), attributes_(attributes) {}

    std::uint32_t size() const override { return attributes_ ? 3 : 0; }
    std::uint32_t write(FormatImage& image, std::uint32_t at) const override;
    bool isEqual(const MapOrder& other) const override;
    const FieldAttributes* attributes() const { return attributes_; }

private:
    const FieldAttributes* attributes_;
};

class MapOrderList;

// 02: the orders of a variable field's initial text, played as one group.
class MapOrderGroup : public MapOrder {
public:
    MapOrderGroup(const Gex_Map& map, const Gex_MapField& field);
    ~MapOrderGroup() override;

    std::uint32_t size() const override;
    std::uint32_t write(FormatImage& image, std::uint32_t at) const override;
    bool isEqual(const MapOrder& other) const override;

private:
    std::unique_ptr<MapOrderList> nested_;
};

// 03: skip n positions.
class MapOrderSkip : public MapOrder {
public:
    explicit MapOrderSkip(std::uint32_t count) : MapOrder(3), count(count) {}

    std::uint32_t size() const override { return count ? 2 : 0; }
    std::uint32_t write(FormatImage& image, std::uint32_t at) const override;
    bool isEqual(const MapOrder& other) const override;

    std::uint32_t count;
};

// 04: go to column 1 of the next row.
class MapOrderNewLine : public MapOrder {
public:
    MapOrderNewLine() : MapOrder(4) {}
};

// 05: text, already in the target's code page.
class MapOrderText : public MapOrder {
public:
    explicit MapOrderText(const AString& text) : MapOrder(5), text(text) {}

    std::uint32_t size() const override { return text.empty() ? 0 : text.length() + 2; }
    std::uint32_t write(FormatImage& image, std::uint32_t at) const override;
    bool isEqual(const MapOrder& other) const override;

    AString text;
};

// 07: one character n times.
class MapOrderRepeat : public MapOrder {
public:
    MapOrderRepeat(char character, std::uint32_t count) : MapOrder(7), character(character), count(count) {}

    std::uint32_t size() const override { return count ? 3 : 0; }
    std::uint32_t write(FormatImage& image, std::uint32_t at) const override;
    bool isEqual(const MapOrder& other) const override;

    char character;
    std::uint32_t count;
};

// Where a list's orders stand while they play: a row of the map and a column, which is one past
// the row's last column where an order ends at the row's end (a new line then goes on to column 1
// of the next row).
struct PlayPosition {
    std::uint32_t row = 1;
    std::uint32_t column = 1;
};

// The position right after a variable field's data, where its descriptor's orders begin to play.
PlayPosition afterVariableData(const Gex_Map& map, const Gex_MapField& field);

// Orders in play order; the image is the orders followed by X'00'.
class MapOrderList {
public:
    // The orders play from `start`: the leading orders from row 1, column 1, a field
    // descriptor's after its variable field's data.
    explicit MapOrderList(PlayPosition start = {}) : start_(start) {}
    MapOrderList(const MapOrderList&) = delete;
    MapOrderList& operator=(const MapOrderList&) = delete;

    // The list of a constant field, playing from `start` (appendConstant).
    static std::unique_ptr<MapOrderList> forConstant(const Gex_Map& map, const Gex_MapField& field,
                                                     PlayPosition start);
    // The list of a variable field's initial text: one group order, after which the list plays
    // from the end of the field's data.
    static std::unique_ptr<MapOrderList> forInitialText(const Gex_Map& map, const Gex_MapField& field);

    void append(std::unique_ptr<MapOrder> order) { orders_.push_back(std::move(order)); }
    // The orders of one more constant field (or variable without a name, which shows its text as
    // a constant does): skips and new lines from where the list's orders end up to the field's
    // attribute position (textAttributePosition), its field attribute and its text up to the
    // map's last position (the map definition lays out the rest at the map's first).
    void appendConstant(const Gex_Map& map, const Gex_MapField& field);
    // Where the orders end when they play from the list's start. A group order is the data of
    // the variable field it belongs to and moves nothing.
    PlayPosition playEnd() const;
    // The orders of a variable field's initial text at its data.
    void addFieldText(const Gex_Map& map, const Gex_MapField& field, TextMode mode);
    // Makes one position of the list the field attribute of the given set, so that a map
    // without variables still has one (the first skip, else the first repeated blank, else the
    // first blank of a text).
    void insertDefaultAttribute(const FieldAttributes* attributes);

    bool hasFieldOrder() const;
    bool isEqual(const MapOrderList& other) const;
    // The orders' sizes and the X'00', or 0 when the orders write nothing.
    std::uint32_t size() const;
    // Records `offset` (in the device block), writes the orders and the X'00' at the image
    // offset `at`; returns the bytes written (1 for a list whose orders write nothing).
    std::uint32_t write(FormatImage& image, std::uint32_t at, std::uint32_t offset);

    std::uint32_t offset() const { return offset_; }
    const std::vector<std::unique_ptr<MapOrder>>& orders() const { return orders_; }

private:
    std::vector<std::unique_ptr<MapOrder>> orders_;
    std::uint32_t offset_ = 0;
    PlayPosition start_;
};

// Cuts L characters of text, laid out from (row, column) of the map, into orders: per row a
// segment, blanks at its start and end skipped or repeated as the mode says, runs of at least
// seven equal characters repeated, and a new line where the segment reaches the next row.
void buildTextOrders(MapOrderList& list, const Gex_Map& map, const AString& text, std::uint32_t row,
                     std::uint32_t column, std::uint32_t length, Enum_DataType dataType, TextMode mode);

// A field's text of `length` bytes in the target's code page: cut or padded with blanks, a mixed
// text with its shift codes, a double-byte one in whole characters.
std::string targetFieldText(const AString& text, std::uint32_t length, Enum_DataType dataType);
// Cuts text already in the target's code page, laid out from (row, column) of the map, into
// orders as buildTextOrders does.
void buildConvertedOrders(MapOrderList& list, const Gex_Map& map, const std::string& converted, std::uint32_t row,
                          std::uint32_t column, TextMode mode);

// Moves (row, column) n positions on, rows of the map's width following one another.
void advanceRowCol(std::uint32_t& row, std::uint32_t& column, std::uint32_t n, const Gex_Map& map);

// The 0-based position of a field's attribute byte on its map; a row or column of 0 is taken as
// 1. The format module and the FMW source place fields by this one position (a variable's
// occurrence by its data, where the model places it).
std::uint32_t attributePosition(const Gex_Map& map, const Gex_MapField& field);

// The 0-based position on its map of the attribute of a field whose text the orders lay out as
// a constant's: a constant's at its place; a variable's without a name the position before its
// data, which is the map's last where its data begin the map.
std::uint32_t textAttributePosition(const Gex_Map& map, const Gex_MapField& field);

// The text of a field, as the message of a text the target code page cannot take names it: the
// constant by its place or the variable by its name, with the map and its group.
AString fieldTextSubject(const Gex_Map& map, const Gex_MapField& field);
