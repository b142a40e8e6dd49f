// Shared pieces of the record, file and file-key tests: record members and file entries laid
// out in an image as the workbench hands them over, a Control record naming the target and the
// host-variable character, and a run that deletes the records, files and items it made.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "driver/control_record.h"
#include "driver/run_entry.h"
#include "driver/task_set.h"
#include "model/files.h"
#include "model/item_cores.h"
#include "model/items.h"
#include "model/record_items.h"
#include "model/record_table_items.h"
#include "model/records.h"
#include "model/qyz_words.h"
#include "platform/caller_memory.h"
#include "services/condition.h"
#include "services/files.h"
#include "services/module.h"
#include "tests/support/message_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "workbench/image_builder.h"

// One item node of a record: defined here (with its own definition) unless `local` is false.
struct ItemSpec {
    std::string name;
    std::uint8_t level = 5;
    std::uint16_t bytes = 1;
    Enum_DataType type = TypeCHA;
    std::uint16_t occurs = 1;
    bool local = true;
    std::uint16_t sqlCode = 0;  // with a column name: the node has an SQL column description
    std::string column{};
};

struct RecordSpec {
    std::string name;
    std::vector<ItemSpec> items{};
    Enum_RecordType type = RecWORKSTOR;
    bool takesLevel77 = true;
    std::string date = "2024-03-01";
    std::string time = "12.30.00";
    std::string prolog{};
    std::string keyItem{}, file{}, baseRecord{}, varLengthItem{}, numOccursItem{}, occurringItem{};
    bool alternateLayout = false;
    bool defaultScope = false;
    std::vector<std::pair<std::string, bool>> sqlTables{};  // name, host variable
};

struct FileSpec {
    std::string name;
    std::uint32_t kind;
    std::uint32_t pcbNumber = 0;
    std::string systemName{};
    std::string sysNumber{};
    std::uint32_t dupKeyCheck = 0;
    std::uint32_t commitmentControl = 0;
};

class RecordRun : public ::testing::Test {
protected:
    void SetUp() override {
        initRun();
        Condition::setup(messages_.handle());
        resetStatics();
        control_ = image_.allocate(ControlRecordView::kSize);
        target(SysHXABATCH);
        image_.putU8(control_ + 257, ':');  // the host-variable character
    }
    void TearDown() override {
        Module::bShowTrace = false;
        Gex_Record::deleteAll();
        Gex_File::deleteAll();
        Gex_Item::deleteAll();
        Gex_QyzWord::deleteAll();
        resetStatics();
        endRun();
        CallerMemory::setCurrent(nullptr);
    }
    static void resetStatics() {
        Gex_Record::resetStatics();
        Gex_File::resetStatics();
        Gex_AliasableItemCore::resetStatics();
        Gex_RecordTableItem::resetStatics();
    }

    void target(Enum_System system) { image_.putU32(control_ + 200, system); }

    // The member-definition record of a record member.
    std::uint32_t record(const RecordSpec& wanted) {
        std::uint32_t body = image_.allocate(188);
        if (!wanted.prolog.empty()) {
            image_.putU32(body + 0, static_cast<std::uint32_t>(wanted.prolog.size()));
            image_.putU32(body + 4, image_.addText(wanted.prolog));
        }
        image_.putU32(body + 8, itemNodes(wanted.items));
        image_.putU32(body + 12, sqlTableNodes(wanted.sqlTables));
        image_.putBytes(body + 16, "WORKBNCH", 8);  // not read
        image_.putU8(body + 24, wanted.type);
        image_.putFixed(body + 25, wanted.keyItem, 33, '\0');
        image_.putFixed(body + 58, wanted.file, 9, '\0');
        image_.putFixed(body + 67, wanted.baseRecord, 19, '\0');
        image_.putFixed(body + 86, wanted.varLengthItem, 33, '\0');
        image_.putFixed(body + 119, wanted.numOccursItem, 33, '\0');
        image_.putFixed(body + 152, wanted.occurringItem, 33, '\0');
        image_.putU8(body + 185, (wanted.alternateLayout ? 0x01 : 0) | (wanted.defaultScope ? 0x02 : 0));
        std::uint32_t head = image_.allocate(20);
        image_.putU32(head, body);
        image_.putU32(head + 4, image_.addText(wanted.name));
        image_.putU32(head + 8, image_.addText(wanted.date));
        image_.putU32(head + 12, image_.addText(wanted.time));
        image_.putU8(head + 16, wanted.takesLevel77 ? 1 : 0);
        return head;
    }

    // The member-definition record of an item member.
    std::uint32_t itemMember(const std::string& name, std::uint16_t bytes, Enum_DataType type) {
        std::uint32_t body = image_.allocate(48);
        definition(body + 8, bytes, type);
        std::uint32_t head = image_.allocate(16);
        image_.putU32(head, body);
        image_.putU32(head + 4, image_.addText(name));
        return head;
    }

    // A list of file entries of the Control record; the first entry's address.
    std::uint32_t fileEntries(const std::vector<FileSpec>& specs) {
        std::uint32_t first = 0, previous = 0;
        for (const FileSpec& wanted : specs) {
            std::uint32_t entry = image_.allocate(32);
            image_.putU32(entry + 0, image_.addText(wanted.name));
            image_.putU32(entry + 4, wanted.kind);
            image_.putU32(entry + 8, wanted.pcbNumber);
            image_.putU32(entry + 12, wanted.systemName.empty() ? 0 : image_.addText(wanted.systemName));
            image_.putU32(entry + 16, wanted.sysNumber.empty() ? 0 : image_.addText(wanted.sysNumber));
            image_.putU32(entry + 24, wanted.dupKeyCheck);
            image_.putU32(entry + 28, wanted.commitmentControl);
            if (previous)
                image_.putU32(previous + 20, entry);
            else
                first = entry;
            previous = entry;
        }
        return first;
    }

    // Makes the image laid out so far the run's caller image, with its Control record.
    void activate() {
        memory_ = std::make_unique<CallerMemory>(image_.image());
        CallerMemory::setCurrent(memory_.get());
        taskSet.ctl = control_;
    }

    // Lays the records out, activates the image and defines them in order.
    std::vector<Gex_Record*> define(const std::vector<RecordSpec>& specs) {
        std::vector<std::uint32_t> addresses;
        for (const RecordSpec& wanted : specs) addresses.push_back(record(wanted));
        activate();
        std::vector<Gex_Record*> records;
        for (std::uint32_t address : addresses) records.push_back(new Gex_Record(address));
        return records;
    }

    // A file of the given kind, alone in its list.
    Gex_File* file(const std::string& name, FileKind kind) {
        std::uint32_t entry = fileEntries({{name, kind}});
        activate();
        return new Gex_File(entry);
    }

    static std::vector<Gex_RecordItem*> itemsOf(const Gex_Record& record) {
        std::vector<Gex_RecordItem*> result;
        if (record.items)
            for (Gex_RecordItem* item : objects<Gex_RecordItem>(*record.items)) result.push_back(item);
        return result;
    }

    // Traces at level 6 into a file of the temporary folder.
    void traceAtLevel6() { Module("ZQNTSREC", "T1", kOtherUnits).start(AString(tracePath()), 6); }
    std::string tracePath() const { return dir_ / "run.trc"; }
    // The trace lines that begin with the prefix, without it.
    std::vector<std::string> traced(const std::string& prefix) { return traceLines(tracePath(), prefix); }

    ImageBuilder image_;
    MessageCapture messages_;
    std::uint32_t control_ = 0;
    std::vector<std::uint32_t> itemNodes_;  // the item nodes of the record laid out last

private:
    void definition(std::uint32_t record, std::uint16_t bytes, Enum_DataType type) {
        image_.putU16(record + 4, bytes);
        image_.putU8(record + 6, type);
    }

    std::uint32_t itemNodes(const std::vector<ItemSpec>& items) {
        itemNodes_.clear();
        std::uint32_t first = 0, previous = 0;
        for (const ItemSpec& item : items) {
            std::uint32_t node = image_.allocate(52);
            if (item.local) {
                std::uint32_t own = image_.allocate(40);
                definition(own, item.bytes, item.type);
                image_.putU32(node + 4, own);
            }
            if (!item.column.empty() || item.sqlCode != 0) {
                std::uint32_t column = image_.allocate(static_cast<std::uint32_t>(3 + item.column.size()));
                image_.putU16(column, item.sqlCode);
                image_.putFixed(column + 2, item.column, static_cast<std::uint32_t>(item.column.size() + 1), '\0');
                image_.putU32(node + 8, column);
            }
            image_.putU16(node + 12, item.occurs);
            image_.putU8(node + 14, item.level);
            image_.putFixed(node + 15, item.name, 33, '\0');
            image_.putU8(node + 48, item.local ? 1 : 0);
            itemNodes_.push_back(node);
            if (previous)
                image_.putU32(previous, node);
            else
                first = node;
            previous = node;
        }
        return first;
    }

    std::uint32_t sqlTableNodes(const std::vector<std::pair<std::string, bool>>& tables) {
        std::uint32_t first = 0, previous = 0;
        for (const auto& [name, hostVariable] : tables) {
            std::uint32_t node = image_.allocate(72);
            image_.putFixed(node + 4, name, 66, '\0');
            image_.putU8(node + 70, hostVariable ? 1 : 0);
            if (previous)
                image_.putU32(previous, node);
            else
                first = node;
            previous = node;
        }
        return first;
    }

    std::unique_ptr<CallerMemory> memory_;
    TempDir dir_;
};
