#include "formatmodule/field_table.h"

#include "appmaps/named_variables.h"
#include "formatmodule/device_blocks.h"
#include "formatmodule/edit_tables.h"
#include "formatmodule/format_image.h"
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

std::uint16_t occurrenceOf(const Gex_MapVarOcc& field) {
    return static_cast<std::uint16_t>(field.occurrence == 0 ? 1 : field.occurrence);
}

// The offset of the occurrence's data in the map's I/O area: behind the variables that come
// before its own in edit order, all of their occurrences, and the occurrences of its own
// before it. Only the variables with a 4GL name have a place in the area.
std::uint16_t ioOffsetOf(const Gex_Map& map, const Gex_MapVarOcc& field) {
    std::uint16_t offset = kIoHeader;
    for (const Gex_MapVariable* variable : namedVariables(map)) {
        if (variable == field.variable) break;
        offset = static_cast<std::uint16_t>(offset + variable->occurs() * (variable->bytes() + kIoAdjuncts));
    }
    return static_cast<std::uint16_t>(offset + (occurrenceOf(field) - 1u) * (field.length + kIoAdjuncts));
}
}  // namespace

FieldDescriptor::FieldDescriptor(MapDefinition& definition, const Gex_Map& map, const Gex_MapVarOcc& field,
                                 const Gex_Device& device)
    : field_(field),
      // The attribute byte stands one position before the data; at column 1, at the end of the
      // row before (row 1, column 1 gives X'FFFF').
      screenOffset_(static_cast<std::uint16_t>((field.row - 1) * device.deviceCols() + field.column - 2)),
      ioOffset_(ioOffsetOf(map, field)),
      editOffset_(editEntryOffset(map, *field.variable)),
      length_(static_cast<std::uint16_t>(field.length)),
      occurrence_(occurrenceOf(field)),
      attributes_(definition.attributesFor(field)) {
    if (field.hasDefaultText()) ownOrders_ = MapOrderList::forInitialText(map, field);
}

FieldDescriptor::~FieldDescriptor() = default;

void FieldDescriptor::addConstant(const Gex_Map& map, const Gex_MapField& field) {
    if (ownOrders_)
        ownOrders_->appendConstant(map, field);
    else
        ownOrders_ = MapOrderList::forConstant(map, field, false);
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
    image.putU16(at, screenOffset_);
    image.putU16(at + 2, static_cast<std::uint16_t>(attributes_->offset()));
    image.putU16(at + 4, ioOffset_);
    image.putU16(at + 6, editOffset_);
    image.putU16(at + 8, length_);
    image.putU16(at + 10, static_cast<std::uint16_t>(list ? list->offset() : 0));
    image.putU16(at + 12, occurrence_);
    return kEntrySize;
}

void FieldTable::addField(const Gex_Map& map, const Gex_MapVarOcc& field, const Gex_Device& device) {
    descriptors_.push_back(std::make_unique<FieldDescriptor>(definition_, map, field, device));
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
    image.putU16(at, static_cast<std::uint16_t>(descriptors_.size()));
    image.putU16(at + 2, kEntrySize);
    std::uint32_t written = 4;
    for (const auto& descriptor : descriptors_) written += descriptor->write(image, at + written);
    return written;
}
