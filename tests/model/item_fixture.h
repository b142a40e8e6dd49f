// Shared pieces of the item tests: caller records of items laid out in an image, symbols that
// stand in for the owners of items (records, files), and a run that deletes the items, special
// words and temporaries it made.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "driver/task_set.h"
#include "model/item_cores.h"
#include "model/items.h"
#include "model/record_table_items.h"
#include "model/qyz_words.h"
#include "model/temporaries.h"
#include "platform/caller_memory.h"
#include "services/condition.h"
#include "tests/support/message_capture.h"
#include "tests/support/run_context.h"
#include "workbench/image_builder.h"

// Item definition records, item nodes and item members laid out in an image.
class ItemImage {
public:
    explicit ItemImage(ImageBuilder& image) : image(image) {}

    std::uint32_t definition(std::uint16_t bytes, Enum_DataType type, std::uint8_t decimals,
                             const std::string& description = std::string(), bool evenSql = false) {
        std::uint32_t record = image.allocate(40);
        fill(record, bytes, type, decimals, description, evenSql);
        return record;
    }
    // A record item or table column node: defined here when `definition` is not 0.
    std::uint32_t node(const std::string& name, std::uint8_t level, std::uint32_t definition) {
        std::uint32_t node = image.allocate(52);
        image.putU32(node + 4, definition);
        image.putU8(node + 14, level);
        image.putFixed(node + 15, name, 33, '\0');
        image.putU8(node + 48, definition != 0 ? 1 : 0);
        return node;
    }
    // The member-definition record of an item member.
    std::uint32_t itemMember(const std::string& name, std::uint16_t bytes, Enum_DataType type, std::uint8_t decimals,
                             const std::string& description = std::string(), bool evenSql = false) {
        std::uint32_t body = image.allocate(48);
        fill(body + 8, bytes, type, decimals, description, evenSql);
        std::uint32_t head = image.allocate(16);
        image.putU32(head, body);
        image.putU32(head + 4, image.addText(name));
        return head;
    }
    // Makes the image laid out so far the run's caller image.
    void activate() {
        memory_ = std::make_unique<CallerMemory>(image.image());
        CallerMemory::setCurrent(memory_.get());
    }

    ImageBuilder& image;

private:
    void fill(std::uint32_t record, std::uint16_t bytes, Enum_DataType type, std::uint8_t decimals,
              const std::string& description, bool evenSql) {
        image.putU16(record + 4, bytes);
        image.putU8(record + 6, type);
        image.putU8(record + 7, decimals);
        image.putFixed(record + 8, description, 31, '\0');
        image.putU8(record + 39, evenSql ? 0x03 : 0x02);  // only bit 0 counts
    }

    std::unique_ptr<CallerMemory> memory_;
};

// An item used inside an owner, made from values (as map variables are).
class ValueItem : public Gex_ItemInstance {
public:
    ValueItem(const AString& name, Enum_DataType type, std::uint16_t bytes, std::uint32_t decimals,
              Gex_Symbol* owner = nullptr, ABoolean evenSql = false, const AString& description = AString())
        : Gex_ItemInstance(name, type, bytes, decimals, evenSql, description, 1, owner, CoreAliasable) {}
    ValueItem(const ValueItem& other, Gex_Symbol* owner) : Gex_ItemInstance(other, owner) {}
    Enum_Symbol symbolType() const override { return SymMapVariable; }
};

// A record item as records make them: occurrences and an index number of its own.
class RecordItem : public Gex_RecordTableItem {
public:
    RecordItem(std::uint32_t node, Gex_Symbol* owner) : Gex_RecordTableItem(node, owner) {}
    explicit RecordItem(const AString& name) : Gex_RecordTableItem(name) {}
    RecordItem(const RecordItem& other, Gex_Symbol* owner) : Gex_RecordTableItem(other, owner) {}
    Enum_Symbol symbolType() const override { return SymRecordItem; }
    std::uint32_t occurs() const override { return occursCount; }
    std::uint32_t totalOccurs() const override { return occursCount; }
    std::uint32_t level() const override { return indexNumber; }

    std::uint32_t occursCount = 1;
    std::uint32_t indexNumber = 0;
};

// A named symbol of a given kind (a record or a file) that the naming pass would name.
class OwnerSymbol : public Gex_AliasableSymbol {
public:
    OwnerSymbol(const AString& name, Enum_Symbol kind) : Gex_AliasableSymbol(name), kind_(kind) {}
    Enum_Symbol symbolType() const override { return kind_; }
    AString aliasPrefix() const override { return "QYZR"; }
    std::uint32_t nextAliasNumber() override { return 1; }
    std::uint32_t maxNameLength() const override { return 18; }

private:
    Enum_Symbol kind_;
};

// A run of our own; what the items, words and temporaries left is deleted at its end.
class ItemRun : public ::testing::Test {
protected:
    void SetUp() override { Condition::setup(messages_.handle()); }

    ImageBuilder image_;
    ItemImage items_{image_};
    MessageCapture messages_;
    RunContext run_;
};
