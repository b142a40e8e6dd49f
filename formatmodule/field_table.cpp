#include "formatmodule/field_table.h"

#include "appmaps/named_variables.h"
#include "formatmodule/device_blocks.h"
#include "formatmodule/edit_tables.h"
#include "formatmodule/format_image.h"
#include "formatmodule/format_module_cells.h"
#include "formatmodule/map_orders.h"
#include "model/devices.h"
#include "model/map_fields.h"
#include "model/map_variables.h"
#include "model/maps.h"
#include "services/module.h"

namespace {
Module module("ZQNMOBFD", "H0");

constexpr std::uint16_t kEntrySize = 14;
// The map's I/O area: a header, then per occurrence of each variable its adjunct bytes and data.
constexpr std::uint16_t kIoHeader = 112;
constexpr std::uint16_t kIoAdjuncts = 31;

std::uint32_t occurrenceOf(const Gex_MapVarOcc& field) { return field.occurrence == 0 ? 1 : field.occurrence; }

// The attribute byte stands one position before the data, counted on the device; at column 1,
// at the end of the row before, and at the map's first position in the device's last (an offset
// of X'FFFF'). The occurrence's row and column are where its data begin.
std::uint64_t screenOffsetOf(const Gex_MapVarOcc& field, const Gex_Device& device) {
    return screenPosition(variableAttributeOnDevice(GridPlace{field.row, field.column}, device.deviceCols()));
}
}  // namespace

VariablePlace FieldTable::placeOf(const Gex_Map& map, const Gex_MapVariable& variable) {
    if (!placesTaken_) {
        // The variables with a 4GL name, in edit order: each one's entry in the edit table, and
        // where its data start in the map's I/O area, behind all occurrences of those before it.
        // A variable that is not among them comes after all of them.
        VariablePlace next{1, kIoHeader};
        for (const Gex_MapVariable* named : namedVariables(map)) {
            places_.emplace(named, next);
            ++next.place;
            next.ioStart += std::uint64_t{named->occurs()} * (named->bytes() + kIoAdjuncts);
        }
        afterAll_ = next;
        placesTaken_ = true;
    }
    const auto found = places_.find(&variable);
    return found == places_.end() ? afterAll_ : found->second;
}

FieldDescriptor::FieldDescriptor(MapDefinition& definition, const Gex_Map& map, const Gex_MapVarOcc& field,
                                 const Gex_Device& device, const VariablePlace& place)
    : field_(field),
      screenOffset_(screenOffsetOf(field, device)),
      // Behind the occurrences of its own variable that come before it.
      ioOffset_(place.ioStart + std::uint64_t{occurrenceOf(field) - 1u} * (field.length + kIoAdjuncts)),
      editOffset_(editEntryOffset(place.place)),
      length_(field.length),
      occurrence_(occurrenceOf(field)),
      attributes_(definition.attributesFor(field)) {
    if (field.hasDefaultText()) ownOrders_ = MapOrderList::forInitialText(map, field);
}

FieldDescriptor::~FieldDescriptor() = default;

void FieldDescriptor::addConstant(const Gex_Map& map, const Gex_MapField& field) {
    if (ownOrders_)
        ownOrders_->appendConstant(map, field);
    else
        ownOrders_ = MapOrderList::forConstant(map, field, afterVariableData(map, field_));
}

void FieldDescriptor::shareOrderList(MapDefinition& definition) {
    if (ownOrders_) sharedOrders_ = definition.shareOrderList(std::move(ownOrders_));
}

std::uint32_t FieldDescriptor::size() const {
    const MapOrderList* list = orders();
    return kEntrySize + (list ? list->size() : 0);
}

std::uint32_t FieldDescriptor::write(FormatImage& image, std::uint32_t at) const {
    const MapOrderList* list = orders();
    image.putU16(at, screenOffset_, "screen offset of a field");
    image.putU16(at + 2, attributes_->offset(), "attribute set offset of a field");
    image.putU16(at + 4, ioOffset_, "I/O offset of a field");
    image.putU16(at + 6, editOffset_, "edit offset of a field");
    image.putU16(at + 8, length_, "length of a field");
    image.putU16(at + 10, list ? list->offset() : 0, "order list offset of a field");
    image.putU16(at + 12, occurrence_, "occurrence number of a field");
    return kEntrySize;
}

void FieldTable::addField(const Gex_Map& map, const Gex_MapVarOcc& field, const Gex_Device& device) {
    descriptors_.push_back(
        std::make_unique<FieldDescriptor>(definition_, map, field, device, placeOf(map, *field.variable)));
}

void FieldTable::addConstant(const Gex_Map& map, const Gex_MapField& field) {
    if (!descriptors_.empty()) descriptors_.back()->addConstant(map, field);
}

void FieldTable::shareOrderLists() {
    for (const auto& descriptor : descriptors_) descriptor->shareOrderList(definition_);
}

std::uint32_t FieldTable::size() const {
    std::uint32_t r = 4;
    for (const auto& descriptor : descriptors_) r = nextBlockOffset(r + descriptor->size());
    return r;
}

std::uint32_t FieldTable::write(FormatImage& image, std::uint32_t at, std::uint32_t offset) {
    offset_ = offset;
    image.putU16(at, descriptors_.size(), "field table entry count");
    image.putU16(at + 2, kEntrySize, "field table entry size");
    std::uint32_t written = 4;
    for (const auto& descriptor : descriptors_) written += descriptor->write(image, at + written);
    return written;
}
