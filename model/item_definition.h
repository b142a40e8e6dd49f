// The caller's records that define items: the 40-byte item definition record (of an item
// member, or of a record item or table column defined in place) and the fields that record
// items and table columns share in their nodes. `ItemDefinition` holds the values of one item
// definition record, read from the caller or made from values by the system itself.
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "platform/caller_memory.h"
#include "services/enums.h"

// The description field holds at most this many characters (31 bytes with the ending zero).
constexpr unsigned kItemDescriptionWidth = 30;

struct ItemDefinition {
    std::uint16_t bytes = 0;
    Enum_DataType dataType = TypeBIN;
    std::uint8_t decimals = 0;
    AString description;
    ABoolean evenSql = false;
};

class ItemDefinitionView : public RecordView {
public:
    static constexpr std::uint32_t kSize = 40;
    ItemDefinitionView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "item definition") {}

    std::uint16_t bytes() const { return u16(4, "bytes"); }
    Enum_DataType dataType() const { return static_cast<Enum_DataType>(u8(6, "dataType")); }
    std::uint8_t decimals() const { return u8(7, "decimals"); }
    // The text before the first zero byte of the field, at most 30 characters.
    AString description() const;
    ABoolean evenSql() const { return u8(39, "flags") & 0x01; }

    ItemDefinition values() const;
};

// The fields that a record item node and a table column node share.
class ItemNodeView : public RecordView {
public:
    static constexpr std::uint32_t kSize = 49;
    ItemNodeView(const CallerMemory& memory, std::uint32_t address) : RecordView(memory, address, kSize, "item node") {}

    // The item definition record of an item defined here.
    std::uint32_t definition() const { return u32(4, "definition"); }
    std::uint8_t level() const { return u8(14, "level"); }
    // The text before the first zero byte of the 33-byte name field.
    AString name() const;
    // Set: the item is defined here; clear: it names a global item.
    ABoolean isLocal() const { return u8(48, "flags") & 0x01; }
};

// The definition of an item member: 8 bytes not read, then the item definition record.
class ItemMemberBodyView : public RecordView {
public:
    static constexpr std::uint32_t kSize = 8 + ItemDefinitionView::kSize;
    ItemMemberBodyView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "item member body") {}

    std::uint32_t definitionAddress() const { return address() + 8; }
};
