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

#include "model/files.h"
#include "model/item_cores.h"
#include "model/items.h"
#include "model/qyz_words.h"
#include "model/record_items.h"
#include "model/record_table_items.h"
#include "model/records.h"
#include "platform/caller_memory.h"
#include "services/condition.h"
#include "services/control_record.h"
#include "services/files.h"
#include "services/module.h"
#include "services/task_set.h"
#include "tests/support/laid_out_record.h"
#include "tests/support/message_capture.h"
#include "tests/support/run_context.h"
#include "tests/support/writer_run.h"
#include "tests/support/written_lines.h"
#include "workbench/reader/control_layout.h"
#include "workbench/reader/control_lists_layout.h"
#include "workbench/reader/image_builder.h"
#include "workbench/reader/item_nodes_layout.h"
#include "workbench/reader/member_definitions_layout.h"
#include "workbench/reader/record_member_layout.h"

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

class RecordRun : public ::testing::Test, protected WrittenPart {
protected:
    void SetUp() override {
        Condition::setup(messages_.handle());
        control_ = LaidOutRecord(image_, controlRecordLayout()).set("charSqlHostVar", ':').address();
        target(SysHXABATCH);
    }

    void target(Enum_System system) { LaidOutRecord::at(image_, controlRecordLayout(), control_).set("targSys", system); }

    // The member-definition record of a record member.
    std::uint32_t record(const RecordSpec& wanted) {
        LaidOutMember member(image_, recordMemberLayout());
        LaidOutRecord& body = member.body;
        if (!wanted.prolog.empty()) body.set("prolog", wanted.prolog);
        body.set("items", itemNodes(wanted.items));
        body.set("sqlTables", sqlTableNodes(wanted.sqlTables));
        // Bytes between the lists and the record type that the workbench fills and no one reads.
        image_.putBytes(body.fieldAddress("sqlTables") + 4, "WORKBNCH", 8);
        body.set("recordType", wanted.type);
        body.set("keyItemName", wanted.keyItem);
        body.set("fileName", wanted.file);
        body.set(wanted.alternateLayout ? "altSpecRecordName" : "redefineRecordName", wanted.baseRecord);
        body.set("varLengthItemName", wanted.varLengthItem);
        body.set("numOccursItemName", wanted.numOccursItem);
        body.set("occurringItemName", wanted.occurringItem);
        body.set("defaultScope", wanted.defaultScope);
        member.head.set("name", wanted.name).set("date", wanted.date).set("time", wanted.time);
        member.head.set("level77Items", wanted.takesLevel77);
        return member.head.address();
    }

    // The member-definition record of an item member.
    std::uint32_t itemMember(const std::string& name, std::uint16_t bytes, Enum_DataType type) {
        LaidOutRecord body(image_, itemMemberBodyLayout());
        body.set("bytes", bytes).set("dataType", type);
        return LaidOutRecord(image_, memberHeadLayout()).set("body", body.address()).set("name", name).address();
    }

    // A list of file entries of the Control record; the first entry's address.
    std::uint32_t fileEntries(const std::vector<FileSpec>& specs) {
        LaidOutList entries(image_, fileEntryLayout());
        for (const FileSpec& wanted : specs) {
            LaidOutRecord entry = entries.add();
            entry.set("name", wanted.name).set("fileType", wanted.kind).set("pcbNumber", wanted.pcbNumber);
            if (!wanted.systemName.empty()) entry.set("systemName", wanted.systemName);
            if (!wanted.sysNumber.empty()) entry.set("sysNumber", wanted.sysNumber);
            entry.set("dupKeyCheck", wanted.dupKeyCheck).set("commitmentControl", wanted.commitmentControl);
        }
        return entries.first();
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
    std::string tracePath() const { return out() / "run.trc"; }
    // The trace lines that begin with the prefix, without it.
    std::vector<std::string> traced(const std::string& prefix) { return traceLines(tracePath(), prefix); }

    ImageBuilder image_;
    MessageCapture messages_;
    std::uint32_t control_ = 0;
    std::vector<std::uint32_t> itemNodes_;  // the item nodes of the record laid out last

private:
    std::uint32_t itemNodes(const std::vector<ItemSpec>& items) {
        itemNodes_.clear();
        LaidOutList nodes(image_, recordItemNodeLayout());
        for (const ItemSpec& item : items) {
            LaidOutRecord node = nodes.add();
            if (item.local) {
                LaidOutRecord own(image_, itemDefinitionLayout());
                own.set("bytes", item.bytes).set("dataType", item.type);
                node.set("definition", own.address());
            }
            if (!item.column.empty() || item.sqlCode != 0) {
                LaidOutRecord column(image_, sqlColumnLayout(), static_cast<std::uint32_t>(item.column.size() + 1));
                column.set("code", item.sqlCode).set("name", item.column);
                node.set("sqlColumn", column.address());
            }
            node.set("occurs", item.occurs).set("level", item.level).set("name", item.name);
            node.set("definedHere", item.local);
            itemNodes_.push_back(node.address());
        }
        return nodes.first();
    }

    std::uint32_t sqlTableNodes(const std::vector<std::pair<std::string, bool>>& tables) {
        LaidOutList nodes(image_, sqlTableLayout());
        for (const auto& [name, hostVariable] : tables) nodes.add().set("name", name).set("hostVariable", hostVariable);
        return nodes.first();
    }

    std::unique_ptr<CallerMemory> memory_;
    RunContext run_;
};
