// The table pass of the common analysis: the index word over a table's rows, the tree of its
// columns with their COBOL levels, and the length of one row.
#include <ostream>

#include "model/record_table_items.h"
#include "model/qyz_words.h"
#include "model/table.h"
#include "model/table_unit.h"
#include "services/files.h"
#include "services/module.h"

namespace {
Module& module = tableUnit;

// A column of this level, and every column after it, stays out of the tree.
constexpr std::uint32_t kLevel77 = 77;

// Links one level of columns, the first being `first`, under `parent` (null on the top level).
// Returns the node at which the level ended: a column of a smaller level, or null at the end of
// the columns or at the first level-77 column (then `stopped` is set).
const seqnode* linkLevel(const seqnode* first, Gex_RecordTableItem* parent, bool& stopped) {
    Gex_RecordTableItem* current = objectOf<Gex_TableColumnItem>(first);
    current->parentItem = parent;
    const seqnode* node = first->next;
    while (node != nullptr) {
        Gex_RecordTableItem* column = objectOf<Gex_TableColumnItem>(node);
        if (column->level_ == kLevel77) {
            stopped = true;
            return nullptr;
        }
        if (column->level_ == current->level_) {
            current->nextSibling = column;
            column->parentItem = current->parentItem;
            current = column;
            node = node->next;
        } else if (column->level_ > current->level_) {
            current->firstChild = column;
            node = linkLevel(node, current, stopped);
            if (stopped) return nullptr;
        } else {
            return node;
        }
    }
    return nullptr;
}

// COBOL levels of one level of the tree: a group that is not HEX makes its subordinates part of
// a group, and one that occurs more than once becomes an occurring group one level deeper.
void numberLevels(Gex_RecordTableItem* first, std::uint32_t level, ABoolean inGroup) {
    for (Gex_RecordTableItem* column = first; column != nullptr; column = column->nextSibling) {
        column->cobolLevel = level;
        column->inGroup = inGroup;
        ABoolean handedDown = inGroup;
        if (column->firstChild != nullptr && column->dataType() != TypeHEX) {
            handedDown = true;
            if (column->occurs() > 1) {
                column->isOccursGroup = true;
                column->cobolLevel = level + 1;
            }
        }
        if (column->firstChild != nullptr) numberLevels(column->firstChild, column->cobolLevel + 1, handedDown);
    }
}
}  // namespace

void Gex_Table::analyzeTable() {
    ZQN_TRACE(module, 3) << "Gex_Table::analyzeTable(" << name() << ")" << std::endl;
    // Each common analysis of the run analyses the table again; its index word is made once.
    if (indexName.empty()) {
        indexName = AString("QYZTBL-") + name() + "-INDEX";
        new Gex_QyzWord(indexName, TypeNUM, 2, 0);
    }
    linkColumnTree();
    if (columnTree != nullptr) numberLevels(columnTree, 5, false);
    // Computed afresh, so that a table analysed again keeps the length of one row.
    rowLength = 0;
    for (const Gex_TableColumnItem* column : objects<Gex_TableColumnItem>(columns))
        if (column->firstChild == nullptr) rowLength += column->bytes();
}

void Gex_Table::linkColumnTree() {
    columnTree = nullptr;
    if (columns.first == nullptr || objectOf<Gex_TableColumnItem>(columns.first)->level_ == kLevel77) return;
    columnTree = objectOf<Gex_TableColumnItem>(columns.first);
    bool stopped = false;
    linkLevel(columns.first, nullptr, stopped);
}
