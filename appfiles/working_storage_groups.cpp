// The record groups of working storage. The length field counts everything after the
// eye-catcher: itself (4 bytes), the name fields (2 + 18 bytes; on RXMDS the 16-byte name and the
// 4-byte FOR-VALUE field), the record and the end marker (4 bytes).
#include "appfiles/working_storage_groups.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "driver/tasks.h"
#include "model/application.h"
#include "model/record_items.h"
#include "model/records.h"
#include "platform/characters.h"
#include "services/code_generator.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/sequence.h"
#include "services/target_profile.h"
#include "services/task_set.h"

namespace {
Module module("ZQNRCWRK", "C2");

constexpr unsigned long kLevel77Comment = 397;
constexpr unsigned long kRecordComment = 398;

constexpr std::uint32_t kFrameBytes = 28;
// The group's field of the record's 4GL name: 16 bytes on RXMDS, 18 elsewhere. A longer name is
// cut to the field in the literal, as the compiler would cut it.
constexpr unsigned kRxmdsNameLength = 16;
constexpr unsigned kNameLength = 18;
constexpr std::uint32_t kLevel77 = 77;

AString blanks(unsigned n) { return AString(std::string(n, ' ')); }

// The VALUE of the group's name field of `width` bytes: the record's 4GL name, cut after its last
// whole character within the field where it is longer (a name of up to 30 characters is taken),
// so that the literal fits its item. The heading field of a segment's area takes the name the
// same way (hdb/segment_areas.cpp).
AString nameValue(const Gex_Record& record, unsigned width) {
    return "VALUE " + quotedLiteralWithin(record.gexName(), width, '"') + ".";
}

// The record with its initial values, the records that redefine it, and the end marker.
void genRecordBody(const Gex_Record& record) {
    const std::uint32_t size = record.recordMaxSize;
    codeLine(module, __LINE__, col(12), "02  " + record.genName() + ".");
    if (size == 0) {
        // The end marker is the only entry below the record's own.
        codeLine(module, __LINE__, col(12), "03  FILLER" + blanks(18) + "PIC X(4)");
        codeLine(module, __LINE__, col(40), "VALUE \"*END\".");
        return;
    }
    record.genRecordItems(true);
    for (const Gex_Record* other : record.redefiningRecords()) {
        other->genProlog();
        other->genAliasComment();
        codeLine(module, __LINE__, col(12), "02  " + other->genName() + " REDEFINES " + record.genName() + ".");
        other->genRecordItems(false);
        if (other->recordMaxSize < size)
            codeLine(module, __LINE__, col(14),
                     Gex_Record::itemsLevelNumber() + "  FILLER" + blanks(18) + "PIC X(" +
                         AString(size - other->recordMaxSize) + ").");
    }
    codeLine(module, __LINE__, col(12), "02  FILLER" + blanks(18) + "PIC X(4)");
    codeLine(module, __LINE__, col(40), "VALUE \"*END\".");
}

void genRecordGroup(const Gex_Record& record) {
    const AString& r = record.genName();
    const std::uint32_t size = record.recordMaxSize;
    sectionHead(module, __LINE__, kRecordComment, record.gexName());
    codeLine(module, __LINE__, col(8), "01  QYZWS-" + r + "-GP.");
    codeLine(module, __LINE__, col(12), "02  QYZWS-ID" + blanks(16) + "PIC X(8)");
    codeLine(module, __LINE__, col(40), "VALUE \"UXRASGWS\".");
    codeLine(module, __LINE__, col(12), "02  QYZWS-" + r + "-LL ", "PIC S9(8) " + taskSet.strComp);
    codeLine(module, __LINE__, col(40), "VALUE +" + AString(static_cast<unsigned long long>(size) + kFrameBytes) + ".");
    if (!runTarget().midrange) {
        codeLine(module, __LINE__, col(12), "02  FILLER" + blanks(18) + "PIC X(2) VALUE SPACES.");
        codeLine(module, __LINE__, col(12), "02  FILLER" + blanks(18) + "PIC X(18)");
        codeLine(module, __LINE__, col(40), nameValue(record, kNameLength));
    } else {
        codeLine(module, __LINE__, col(12), "02  FILLER" + blanks(18) + "PIC X(16)");
        codeLine(module, __LINE__, col(40), nameValue(record, kRxmdsNameLength));
        codeLine(module, __LINE__, col(12), "02  QYZWS-" + r + "-FOR-VALUE");
        codeLine(module, __LINE__, col(40), "PIC 9(9) " + taskSet.strComp);
        codeLine(module, __LINE__, col(40), "VALUE " + AString(size) + ".");
        codeLine(module, __LINE__, col(12), "02  FILLER REDEFINES");
        codeLine(module, __LINE__, col(18), "QYZWS-" + r + "-FOR-VALUE.");
        codeLine(module, __LINE__, col(16), "03  FILLER" + blanks(14) + "PIC 9(4) COMP-4.");
        codeLine(module, __LINE__, col(16), "03  QYZWS-" + r + "-DATA-LL");
        codeLine(module, __LINE__, col(40), "PIC 9(4) COMP-4.");
    }
    record.genProlog();
    record.genAliasComment();
    genRecordBody(record);
}

bool isFiller(const Gex_RecordItem& item) { return item.pCore() != nullptr && item.pCore()->isFiller(); }
}  // namespace

std::vector<const Gex_RecordItem*> level77GroupItems(const Gex_Appl& appl) {
    // The working-storage record first, then the other records of the application in list
    // order: those of its scope and those that redefine one of them.
    std::vector<const Gex_Record*> records;
    if (appl.workStorRecord != nullptr) records.push_back(appl.workStorRecord);
    for (const Gex_Record* record : objects<Gex_Record>(Gex_Record::class_list)) {
        const bool used = record->inApplScope || (record->redefinedRecord && record->redefinedRecord->inApplScope);
        if (used && record != appl.workStorRecord) records.push_back(record);
    }

    std::vector<const Gex_RecordItem*> selected;
    std::set<std::string> names;
    std::uint64_t total = 0;
    for (const Gex_Record* record : records) {
        if (!record->items) continue;
        for (const Gex_RecordItem* item : objects<Gex_RecordItem>(*record->items)) {
            if (item->level_ != kLevel77 || isFiller(*item)) continue;
            // Every reference is "<item> OF QYZ77-ITEMS": one name is one item of the group, and
            // an alternate layout repeats its base record's items.
            if (!names.insert(item->genName().str()).second) continue;
            selected.push_back(item);
            total += item->bytes();
        }
    }
    if (total == 0) selected.clear();
    return selected;
}

void genLevel77Items(const Gex_Appl& appl) {
    const std::vector<const Gex_RecordItem*> selected = level77GroupItems(appl);
    if (selected.empty()) return;
    std::uint64_t total = 0;
    for (const Gex_RecordItem* item : selected) total += item->bytes();

    sectionHead(module, __LINE__, kLevel77Comment);
    codeLine(module, __LINE__, col(8), "01  QYZ77-ITEMS.");
    codeLine(module, __LINE__, col(12), "05  QYZ77-ID" + blanks(16) + "PIC X(8)");
    codeLine(module, __LINE__, col(40), "VALUE \"UXRASGWS\".");
    codeLine(module, __LINE__, col(12), "05  QYZ77-ITEMS-LL" + blanks(10) + "PIC S9(8) " + taskSet.strComp);
    codeLine(module, __LINE__, col(40), "VALUE +" + AString(static_cast<unsigned long long>(total + 4)) + ".");
    codeLine(module, __LINE__, col(12), "05  QYZ77-ITEMS-GROUP.");
    for (const Gex_RecordItem* item : selected) {
        item->genDescription();
        // A shared definition says here under which name the program knows it.
        if (item->scope == 0 && item->pCore() != nullptr) item->pCore()->genAliasComment();
        codeLine(module, __LINE__, col(14), "10  " + item->genName());
        item->genOccursClause(DelimNone);
        item->genPicClause(true, DelimNone);
        item->genValueClause(DelimNone);
        item->genUsageClause(DelimPeriod);
    }
}

namespace {
// The copy of a record without a group that a transfer on RXMDS passes: as in a group, the run
// time finds the record's length in the half word in front of it.
void genTransferArea(const Gex_Record& record) {
    const AString& r = record.genName();
    const std::uint32_t size = record.recordMaxSize;
    codeLine(module, __LINE__, col(8), "01  QYZWS-" + r + "-XFER.");
    codeLine(module, __LINE__, col(12), "02  QYZWS-" + r + "-DATA-LL");
    codeLine(module, __LINE__, col(40), "PIC 9(4) COMP-4");
    codeLine(module, __LINE__, col(40), "VALUE " + AString(size) + ".");
    codeLine(module, __LINE__, col(12), "02  QYZWS-" + r + "-XFER-DATA");
    codeLine(module, __LINE__, col(40), "PIC X(" + AString(size > 0 ? size : 1) + ").");
}
}  // namespace

void Task_GenAppl::genWorkingStorage() const {
    for (const Gex_Record* record : objects<Gex_Record>(Gex_Record::class_list))
        if (record->hasWorkingStorageGroup()) genRecordGroup(*record);
    for (const Gex_Record* record : objects<Gex_Record>(Gex_Record::class_list))
        if (record->needsTransferArea) genTransferArea(*record);
    genLevel77Items(applInWriting());
}
