/*
 * Climbs an item's parent links to collect its repeating levels, and turns their number into the
 * leading subscripts of a COBOL reference.
 */
#include "model/occurs_levels.h"

#include "model/record_table_items.h"

std::vector<const Gex_RecordTableItem*> occursLevels(const Gex_RecordTableItem& item) {
    std::vector<const Gex_RecordTableItem*> levels;
    for (const Gex_RecordTableItem* level = &item; level != nullptr; level = level->parentItem)
        if (level->occurs() > 1) levels.insert(levels.begin(), level);
    return levels;
}

AString occurrenceSubscripts(const Gex_Symbol& symbol, const Gex_Symbol& subscript) {
    AString text;
    if (const auto* item = dynamic_cast<const Gex_RecordTableItem*>(&symbol))
        for (std::size_t levels = occursLevels(*item).size(); levels > 1; --levels) text += "1, ";
    // Three levels give "1, 1, " here; one level or none adds nothing.
    return text + subscript.genFullName();
}
