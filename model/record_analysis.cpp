// The analysis of records: the copies an alternate layout takes from its base record,
// whether a record belongs to the application being analysed, the item pass (names resolved,
// item tree, COBOL levels, index words, offsets and sizes, file link, initialisation) and the
// hand-over of a record's uses to its file once the statements are analysed.
#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "driver/link_entries.h"
#include "model/application.h"
#include "model/files.h"
#include "model/qyz_words.h"
#include "model/record_items.h"
#include "model/records.h"
#include "services/control_record.h"
#include "services/option_enums.h"
#include "services/task_set.h"

namespace {
constexpr std::uint32_t kLevel77 = 77;
// Level-77 items are placed from this offset on.
constexpr std::uint32_t kLevel77FirstOffset = 12;
// Every item of an SQL row takes this much room besides its own bytes, for its indicator; a HEX
// item of a variable-length column half of it, as its own first bytes hold the column's length.
constexpr std::uint32_t kSqlRowExtraBytes = 4;
constexpr std::uint32_t kSqlRowNarrowExtraBytes = 2;
constexpr unsigned char kVarCharClass = 1;
constexpr unsigned char kVarGraphicClass = 2;
constexpr unsigned char kLocationOfQyzloc = 2;
const AString kImplicitItemsRecord = "QYZIMPLICIT-ITEMS";
constexpr std::uint64_t kLargestSize = 0xFFFFFFFF;
const AString kIndexWordPrefix = "QYZIDX";

// What the variable-length item and the relative key may be: map variables, call-parameter
// items, record items of every kind but level 77 outside working storage, and table columns.
constexpr std::uint32_t kItemKinds = SymMapVariable | SymCallParm | SymLevel77WorkStor | SymRecordItem |
                                     SymHdbSegmentItem | SymSqlRowItem | SymTableColumn;

// The items of a record are record items, whatever their links are declared as.
Gex_RecordItem* asRecordItem(Gex_RecordTableItem* item) { return static_cast<Gex_RecordItem*>(item); }

std::vector<Gex_RecordItem*> itemsOf(const sequence* items) {
    std::vector<Gex_RecordItem*> result;
    if (items)
        for (Gex_RecordItem* item : objects<Gex_RecordItem>(*items)) result.push_back(item);
    return result;
}

// Links one level of the tree, starting with items[first]; answers the position of the item
// at which the level ended (the end of the list when none).
std::size_t linkLevel(const std::vector<Gex_RecordItem*>& items, std::size_t first) {
    Gex_RecordTableItem* current = items[first];
    std::size_t next = first + 1;
    while (next < items.size()) {
        Gex_RecordTableItem* item = items[next];
        if (item->level_ == current->level_) {
            current->nextSibling = item;
            item->parentItem = current->parentItem;
            current = item;
            ++next;
        } else if (item->level_ > current->level_) {
            current->firstChild = item;
            item->parentItem = current;
            next = linkLevel(items, next);
        } else {
            return next;
        }
    }
    return next;
}

// COBOL levels and group flags of one level of the tree.
void numberCobolLevels(Gex_RecordTableItem* first, std::uint32_t level, ABoolean inGroup) {
    for (Gex_RecordTableItem* item = first; item; item = item->nextSibling) {
        item->cobolLevel = level;
        item->inGroup = inGroup;
        ABoolean handedDown = inGroup;
        // A hexadecimal group is one field to COBOL, not a group of its subordinates.
        if (item->firstChild && item->dataType() != TypeHEX) {
            handedDown = true;
            if (item->occurs() > 1) {
                item->isOccursGroup = true;
                item->cobolLevel = level + 1;
            }
        }
        numberCobolLevels(item->firstChild, item->cobolLevel + 1, handedDown);
    }
}

// Occurrence counts and index numbers of one level of the tree; `inherited` is the count of
// the enclosing items and `enclosingIndex` the index of the nearest one that occurs.
void numberIndexGroups(Gex_RecordTableItem* first, std::uint32_t inherited, std::uint32_t enclosingIndex) {
    for (Gex_RecordTableItem* link = first; link; link = link->nextSibling) {
        Gex_RecordItem* item = asRecordItem(link);
        std::uint32_t count = inherited;
        if (item->occurs() > 1) {
            count = item->occurs();
            const std::uint32_t number = ++Gex_Record::_indexGroups;
            new Gex_QyzWord(kIndexWordPrefix + AString(number), TypeNUM, 2, 0);
            item->indexNumber = number;
        } else if (inherited > 1) {
            item->indexNumber = enclosingIndex;
        }
        item->totalOccurs_ = count;
        numberIndexGroups(item->firstChild, count, item->indexNumber);
    }
}

// How often an elementary item stands in its record: its own occurrences times those of every
// group above it. Its `totalOccurs` counts the nearest of these only, the dimension that
// subscripts and loops run over; the record holds every occurrence of every enclosing group.
// Counted in 64 bits, and the record's size held at the largest 32-bit count, so that tables
// within tables never wrap round to a short record.
std::uint64_t occurrencesInRecord(const Gex_RecordTableItem& item) {
    std::uint64_t count = 1;
    for (const Gex_RecordTableItem* link = &item; link; link = link->parentItem)
        count = std::min<std::uint64_t>(count * std::max<std::uint32_t>(link->occurs(), 1), kLargestSize);
    return count;
}

// The room an item takes in its record besides its bytes: on an SQL row, its indicator's.
std::uint32_t extraBytes(const Gex_Record& record, const Gex_RecordItem& item) {
    if (record.recordType != RecSQLROW) return 0;
    const bool varying = item.sqlTypeClass == kVarCharClass || item.sqlTypeClass == kVarGraphicClass;
    return item.dataType() == TypeHEX && varying ? kSqlRowNarrowExtraBytes : kSqlRowExtraBytes;
}

// The alternate-layout bases of a record lead back to it (a cycle in the input).
bool basesLeadBackTo(const Gex_Record* record) {
    std::set<const Gex_Record*> seen;
    for (const Gex_Record* base = record->altSpecRecord; base; base = base->altSpecRecord) {
        if (base == record) return true;
        if (!seen.insert(base).second) return false;  // a cycle that does not pass the record
    }
    return false;
}
}  // namespace

void Gex_Record::analyzeAltSpec() {
    if (altSpecRecordName.empty() || altSpecRecord) return;
    if (items == nullptr) items = std::make_unique<OwnedObjects<Gex_RecordItem>>();
    Gex_Record* base = find(altSpecRecordName);
    // A base that no record bears leaves the alternate layout without items.
    if (base == nullptr) return;
    altSpecRecord = base;
    base->isAltSpecBase = true;
    for (Gex_RecordItem* item : itemsOf(base->items.get())) appendItem(new Gex_RecordItem(*item, this));
}

void Gex_Record::decideApplScope(const Gex_Appl& appl) {
    needsTransferArea = false;
    inApplScope = isCallParm || isProcessObject || appl.isRecordInAddlRecords(name()) ||
                  appl.workStorRecord == this || name() == kImplicitItemsRecord;
}

void Gex_Record::analyzeItems(Gex_Appl& appl) {
    if (isAnalysisDone) return;
    if (!altSpecRecordName.empty() && altSpecRecord && !altSpecRecord->isAnalysisDone && !basesLeadBackTo(this))
        altSpecRecord->analyzeItems(appl);

    if (!redefineRecordName.empty()) redefinedRecord = find(redefineRecordName);
    if (!numOccursItemName.empty()) {
        numOccursItem = findItem(numOccursItemName);
        if (numOccursItem) numOccursItem->isNumOccursItem = true;
    }
    if (!varLengthItemName.empty()) varLengthItem = Gex_Symbol::find(varLengthItemName, kItemKinds, this);
    if (!occurringItemName.empty()) occurringItem = findItem(occurringItemName);
    if (!keyItemName.empty()) {
        if (recordType == RecINDEXED)
            keyItem = findItem(keyItemName);
        else if (recordType == RecRELATIVE)
            relativeKeyItem = Gex_Symbol::find(keyItemName, kItemKinds, this);
    }

    const std::vector<Gex_RecordItem*> all = itemsOf(items.get());
    std::size_t firstLevel77 = 0;
    while (firstLevel77 < all.size() && all[firstLevel77]->level_ != kLevel77) ++firstLevel77;
    const std::vector<Gex_RecordItem*> treeItems(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(firstLevel77));

    recordMaxSize = 0;
    if (!treeItems.empty()) {
        linkLevel(treeItems, 0);
        itemTree = treeItems.front();
    }
    numberCobolLevels(itemTree, 5, false);
    numberIndexGroups(itemTree, 1, 0);

    if (numOccursItem && !all.empty()) {
        Gex_RecordTableItem* last = all.front();
        while (last->nextSibling) last = last->nextSibling;
        occurringItem = asRecordItem(last);
    }

    // Each item's offset is the running size when it is met. An elementary item adds its bytes
    // for every occurrence of itself and of the groups above it. A group written with a picture
    // of its own (any group but a HEX one) takes its own bytes, however few its sub-items take:
    // when it closes, the running size reaches at least the end of every occurrence of it, so
    // that the record's length is the bytes its COBOL entry takes. An SQL row lays every item out
    // as a column of its own behind its indicator, groups and level-77 items alike.
    // The occurring part is what the occurring item spans, every occurrence of it in every
    // occurrence of the groups above it.
    std::uint64_t running = 0;
    std::uint64_t occurringSize = 0;
    std::vector<Gex_RecordItem*> open;
    const auto close = [&](const Gex_RecordItem& item) {
        if (item.firstChild != nullptr && item.dataType() != TypeHEX && recordType != RecSQLROW)
            running = std::max<std::uint64_t>(running, item.offset + occurrencesInRecord(item) * item.bytes());
        running = std::min(running, kLargestSize);
        if (&item == occurringItem) occurringSize = running - item.offset;
    };
    for (std::size_t position = 0; position < treeItems.size(); ++position) {
        Gex_RecordItem* item = treeItems[position];
        while (!open.empty() && open.back() != item->parentItem) {
            close(*open.back());
            open.pop_back();
        }
        if (item == occurringItem) {
            item->inOccurringGroup = true;
            for (std::size_t below = position + 1; below < treeItems.size() && treeItems[below]->level_ > item->level_;
                 ++below)
                treeItems[below]->inOccurringGroup = true;
        }
        if (recordType == RecHDBSEG)
            item->symbolKind = SymHdbSegmentItem;
        else if (recordType == RecSQLROW)
            item->symbolKind = SymSqlRowItem;
        item->offset = static_cast<std::uint32_t>(running);
        if (item->firstChild == nullptr || recordType == RecSQLROW)
            running = std::min(running + occurrencesInRecord(*item) * item->bytes() + extraBytes(*this, *item),
                               kLargestSize);
        open.push_back(item);
    }
    for (; !open.empty(); open.pop_back()) close(*open.back());
    // A row without items before its first level-77 item is written without its views.
    if (recordType == RecSQLROW && !treeItems.empty())
        for (std::size_t position = firstLevel77; position < all.size(); ++position)
            running = std::min<std::uint64_t>(running + all[position]->bytes() + extraBytes(*this, *all[position]),
                                              kLargestSize);
    recordMaxSize = static_cast<std::uint32_t>(running);

    std::uint32_t level77Offset = kLevel77FirstOffset;
    for (std::size_t position = firstLevel77; position < all.size(); ++position) {
        Gex_RecordItem* item = all[position];
        const ABoolean isFiller = item->pCore() && item->pCore()->isFiller();
        if (!isFiller) {
            item->offset = level77Offset;
            level77Offset += item->bytes();
        }
        item->symbolKind = recordType == RecWORKSTOR ? SymLevel77WorkStor : SymLevel77Other;
    }

    recordFixedSize = static_cast<std::uint32_t>(running - std::min(occurringSize, running));
    isAnalysisDone = true;
}

void Gex_Record::forgetEarlierApplication() {
    isProcessObject = false;
    usedForInput = false;
    usedForUpdate = false;
    usedInSetEmpty = false;
    usedWithQYZLOC = false;
    hasConvertedFile = false;
    needsQYZCONV = false;
    needsCreatxQYZCONV = false;
    if (recordType != definedRecordType) ++recordTypeChanges;
    recordType = definedRecordType;
    if (items)
        for (Gex_RecordItem* item : objects<Gex_RecordItem>(*items)) {
            item->usedInQyzconv = false;
            item->qyzconvItemNum = 0;
        }
}

void Gex_Record::decideApplUse(Gex_Appl& appl) {
    if (!fileName.empty()) fileLink = FileLink::find(fileName);
    if (fileLink) {
        if (fileLink->location() == kLocationOfQyzloc) usedWithQYZLOC = true;
        if (fileLink->convertsRecords()) {
            appl.callsQYZCONV = true;
            hasConvertedFile = true;
            needsQYZCONV = true;
        }
    }
    if (recordType == RecSQLROW) appl.hasSQLRows_ = true;

    if ((recordType == RecINDEXED || recordType == RecRELATIVE || recordType == RecSERIAL) && !isProcessObject) {
        recordType = RecWORKSTOR;
        ++recordTypeChanges;
    }

    const ControlRecordView control = taskSet.ctlView();
    if (control.initRecd() && !isCallParm && recordType != RecWORKSTOR &&
        (isProcessObject || appl.isRecordInAddlRecords(name())) && redefinedRecord == nullptr)
        usedInSetEmpty = true;
    if (recordType == RecWORKSTOR) {
        if (!control.initAddWs()) {
            if (appl.workStorRecord == this) usedInSetEmpty = true;
        } else if (!isCallParm) {
            usedInSetEmpty = true;
        }
    }
}

void Gex_Record::passOnUses(Gex_Appl& appl) {
    // A record that is no file's process object has no file to hand its uses to.
    if (usedWithQYZLOC && file) file->usedWithQYZLOC = true;
    if (usedInSetScan) {
        if (recordType == RecHDBSEG)
            ++appl.scanSwitchCount;
        else if (file)
            file->usedInSetScan = true;
    }
}
