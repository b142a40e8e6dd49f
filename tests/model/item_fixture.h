// Shared pieces of the item tests: caller records of items laid out in an image, symbols that
// stand in for the owners of items (records, files), and a run that deletes the items, special
// words and temporaries it made.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "model/item_cores.h"
#include "model/items.h"
#include "model/qyz_words.h"
#include "model/record_table_items.h"
#include "model/temporaries.h"
#include "platform/caller_memory.h"
#include "services/condition.h"
#include "services/task_set.h"
#include "tests/support/laid_out_record.h"
#include "tests/support/writer_run.h"
#include "workbench/reader/image_builder.h"
#include "workbench/reader/item_nodes_layout.h"
#include "workbench/reader/member_definitions_layout.h"
#include "workbench/reader/member_layout.h"

// Item definition records, item nodes and item members laid out in an image.
class ItemImage {
public:
    explicit ItemImage(ImageBuilder& image) : image(image) {}

    std::uint32_t definition(std::uint16_t bytes, Enum_DataType type, std::uint8_t decimals,
                             const std::string& description = std::string(), bool evenSql = false) {
        LaidOutRecord record(image, itemDefinitionLayout());
        fill(record, bytes, type, decimals, description, evenSql);
        return record.address();
    }
    // A record item or table column node: defined here when `definition` is not 0.
    std::uint32_t node(const std::string& name, std::uint8_t level, std::uint32_t definition) {
        LaidOutRecord node(image, recordItemNodeLayout());
        node.set("definition", definition).set("level", level).set("name", name).set("definedHere", definition != 0);
        return node.address();
    }
    // The member-definition record of an item member.
    std::uint32_t itemMember(const std::string& name, std::uint16_t bytes, Enum_DataType type, std::uint8_t decimals,
                             const std::string& description = std::string(), bool evenSql = false) {
        LaidOutRecord body(image, itemMemberBodyLayout());
        fill(body, bytes, type, decimals, description, evenSql);
        return LaidOutRecord(image, memberHeadLayout()).set("body", body.address()).set("name", name).address();
    }
    // Makes the image laid out so far the run's caller image.
    void activate() {
        memory_ = std::make_unique<CallerMemory>(image.image());
        CallerMemory::setCurrent(memory_.get());
    }

    ImageBuilder& image;

private:
    static void fill(LaidOutRecord& record, std::uint16_t bytes, Enum_DataType type, std::uint8_t decimals,
                     const std::string& description, bool evenSql) {
        record.set("bytes", bytes).set("dataType", type).set("decimals", decimals).set("description", description);
        record.set("evenSql", evenSql ? 0x03 : 0x02);  // only bit 0 counts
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
class ItemRun : public ::testing::Test, protected WriterRun {
protected:
    explicit ItemRun(const std::string& resources = kInstalledResources) : WriterRun(resources) {}
    void SetUp() override { Condition::setup(messages().handle()); }

    ImageBuilder image_;
    ItemImage items_{image_};
};
