// The two structures of a map definition that describe its fields: the attribute sets (the
// basic field attribute byte and the extended attributes, each distinct combination stored once)
// and the field table, one 14-byte entry per occurrence of a named map variable.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class FormatImage;
class Gex_Device;
class Gex_Map;
class Gex_MapField;
class Gex_MapVarOcc;
class Gex_MapVariable;
class MapDefinition;
class MapOrderList;

class FieldAttributes {
public:
    // The default set: the basic attribute X'30' alone.
    FieldAttributes();
    // The set of a map field.
    explicit FieldAttributes(const Gex_MapField& field);

    bool isEqual(const FieldAttributes& other) const;
    // n + 4 bytes for the values of types 1 to n, then the rule x + (x mod 4); 0 without values.
    std::uint32_t size() const;
    // Records `offset` (in the device block) and writes the set at the image offset `at`; the
    // gap bytes after the values are left as they are. Returns the size.
    std::uint32_t write(FormatImage& image, std::uint32_t at, std::uint32_t offset);

    std::uint32_t offset() const { return offset_; }
    unsigned char flags() const { return flags_; }
    unsigned char count() const { return count_; }
    unsigned char value(unsigned type) const { return values_[type - 1]; }

private:
    // Type 1 to 8 is present with that value; the count rises to the highest type present.
    void set(unsigned type, unsigned char value);

    unsigned char flags_ = 0;
    unsigned char count_ = 0;
    std::array<unsigned char, 8> values_{};
    std::uint32_t offset_ = 0;
};

// The outline value as stored: X'0F' (a box) stays, otherwise the left, over, right and under
// bits that are set.
unsigned char outlineBits(unsigned char outline);

// Where a named map variable stands among the map's named variables in edit order: its place
// from 1, which selects its edit-table entry, and where its data start in the map's I/O area.
struct VariablePlace {
    std::uint32_t place;
    std::uint64_t ioStart;
};

// One occurrence of a named map variable. The offsets are kept as computed; the image refuses
// one that its 16-bit field cannot hold.
class FieldDescriptor {
public:
    // `place` is the variable's place among the map's named variables (FieldTable::placeOf).
    FieldDescriptor(MapDefinition& definition, const Gex_Map& map, const Gex_MapVarOcc& field,
                    const Gex_Device& device, const VariablePlace& place);
    ~FieldDescriptor();

    // The orders of a constant that follows the field on the map.
    void addConstant(const Gex_Map& map, const Gex_MapField& field);
    // Hands the order list to the map definition, which keeps one of equal lists.
    void shareOrderList(MapDefinition& definition);
    // 14 and the size of the order list.
    std::uint32_t size() const;
    std::uint32_t write(FormatImage& image, std::uint32_t at) const;

    std::uint64_t screenOffset() const { return screenOffset_; }
    std::uint64_t ioOffset() const { return ioOffset_; }
    std::uint64_t editOffset() const { return editOffset_; }
    const MapOrderList* orders() const { return ownOrders_ ? ownOrders_.get() : sharedOrders_; }
    const Gex_MapVarOcc& occurrence() const { return field_; }
    const FieldAttributes* attributes() const { return attributes_; }

private:
    const Gex_MapVarOcc& field_;
    std::uint64_t screenOffset_;
    std::uint64_t ioOffset_;
    std::uint64_t editOffset_;
    std::uint32_t length_;
    std::uint32_t occurrence_;
    const FieldAttributes* attributes_;
    // The order list while the descriptor builds it, then the one the map definition holds.
    std::unique_ptr<MapOrderList> ownOrders_;
    const MapOrderList* sharedOrders_ = nullptr;
};

class FieldTable {
public:
    explicit FieldTable(MapDefinition& definition) : definition_(definition) {}

    void addField(const Gex_Map& map, const Gex_MapVarOcc& field, const Gex_Device& device);
    // The constant goes to the order list of the last descriptor.
    void addConstant(const Gex_Map& map, const Gex_MapField& field);
    void shareOrderLists();
    // An upper bound for the layout: every descriptor with its order list, aligned.
    std::uint32_t size() const;
    // Records `offset` (in the device block), writes the table at the image offset `at`;
    // returns 4 + 14 per entry.
    std::uint32_t write(FormatImage& image, std::uint32_t at, std::uint32_t offset);

    std::uint32_t offset() const { return offset_; }
    const std::vector<std::unique_ptr<FieldDescriptor>>& descriptors() const { return descriptors_; }

private:
    // The variable's place, from the map's named variables taken once for the whole table: a
    // walk over them per field made a map of many fields grow with their square.
    VariablePlace placeOf(const Gex_Map& map, const Gex_MapVariable& variable);

    MapDefinition& definition_;
    std::vector<std::unique_ptr<FieldDescriptor>> descriptors_;
    std::uint32_t offset_ = 0;
    bool placesTaken_ = false;
    std::unordered_map<const Gex_MapVariable*, VariablePlace> places_;
    VariablePlace afterAll_{};
};
