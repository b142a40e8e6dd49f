// The data-description lines of a record's items, below a group line the caller has written.
// Every record area of a program gets its items from here, so a record has one layout
// everywhere. An item with a type and sub-items is written as an elementary item and then
// redefined by a generated group holding the sub-items; an item of that kind that occurs is
// wrapped in a generated group that carries the OCCURS clause.
#include <cstdint>

#include "model/data_clauses.h"
#include "model/record_items.h"
#include "model/records.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_lines.h"

namespace {
Module module("ZQNRCDEF", "A3");

// The first COBOL level of a record's items: level 05 starts in column 14.
constexpr std::uint32_t kTopLevel = 5;
constexpr std::uint32_t kLevel77 = 77;

// The level number with two digits.
AString levelNumber(std::uint32_t level) {
    AString digits(level);
    return level < 10 ? AString("0") + digits : digits;
}

// One line of the item tree: the level number moved right as far as the level is deep (level
// 05 in column 14, 06 in column 15, ...), then the text. The caller's indentation stays.
void genLevelLine(std::uint32_t level, const AString& text) {
    const IndentScope levelIndent = IndentScope::relative(level - 3);
    codeLine(module, __LINE__, col(12), levelNumber(level) + "  " + text);
}

// The COBOL level an item's lines take; a grouped item needs one level above it for its group.
std::uint32_t checkedLevel(const Gex_Record& record, const Gex_RecordItem& item) {
    const std::uint32_t lowest = item.isOccursGroup ? kTopLevel + 1 : kTopLevel;
    if (item.cobolLevel < lowest)
        internalError(module, __LINE__,
                      AString("Item ") + item.gexName() + " of record " + record.gexName() + " has COBOL level " +
                          AString(item.cobolLevel));
    return item.cobolLevel;
}
}  // namespace

AString Gex_Record::itemsLevelNumber() { return levelNumber(kTopLevel); }

void Gex_Record::genRecordItems(ABoolean withValues) const {
    if (!items) return;
    for (const Gex_RecordItem* item : objects<Gex_RecordItem>(*items)) {
        if (item->level_ == kLevel77) break;
        const std::uint32_t level = checkedLevel(*this, *item);
        const bool hasSubItems = item->firstChild != nullptr;
        const bool isHex = item->dataType() == TypeHEX;
        const bool occursOnce = item->occurs() <= 1;

        if (item->isOccursGroup) {
            const std::uint32_t group = ++Gex_RecordTableItem::rti_redefNumber;
            genLevelLine(level - 1, AString("QYZ-GROUP-") + AString(group) + (occursOnce ? "." : ""));
            item->genOccursClause(DelimPeriod);
        }

        item->genDescription();
        if (item->wasAliased()) item->pCore()->genAliasComment();

        if (!hasSubItems || !isHex) {
            genLevelLine(level, item->genName());
            item->genPicClause(true, DelimNone);
            if (!item->isOccursGroup) item->genOccursClause(DelimNone);
            // Sub-items describe storage that redefines their parent: they take no VALUE clause.
            if (withValues && !item->inGroup) item->genValueClause(DelimNone);
            item->genUsageClause(DelimPeriod);
        } else {
            genLevelLine(level, item->genName() + (occursOnce ? "." : ""));
            item->genOccursClause(DelimPeriod);
        }

        if (hasSubItems && !isHex) {
            const std::uint32_t redefinition = ++Gex_RecordTableItem::rti_redefNumber;
            genLevelLine(level, AString("QYZ-REDEF-") + AString(redefinition) + " REDEFINES " + item->genName() + ".");
        }
    }
}
