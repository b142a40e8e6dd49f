/*
 * Builds the part that record items and table columns share, and gives each item its qualified
 * name in the generated program. Whichever constructor is used, the new item is appended to the
 * list of all such items. An item that is not defined in place starts with its name only, and
 * needs its global item bound to it later.
 */
#include "model/record_table_items.h"

#include <ostream>

#include "model/table.h"
#include "services/caller_lists.h"
#include "services/files.h"
#include "services/module.h"
#include "services/run_statics.h"

namespace {
Module module("ZQNMBRTI", "A0");
}  // namespace

sequence Gex_RecordTableItem::list_pAll{};
std::uint32_t Gex_RecordTableItem::rti_redefNumber = 0;

namespace {
// The items are owned by their records and tables.
RunList recordTableItemsForRun(Gex_RecordTableItem::list_pAll);
// The redefinitions are numbered per program, so that a program reads the same whichever
// programs the run wrote before it.
ProgramValue redefinitionsForProgram(Gex_RecordTableItem::rti_redefNumber, 0);
}  // namespace

Gex_RecordTableItem::Gex_RecordTableItem(std::uint32_t node, Gex_Symbol* owner)
    : Gex_RecordTableItem(ItemNodeView(callerImage(module), node), owner) {}

// One test decides four values together: a local node passes its definition address, a 1 and an
// aliasable core and has scope 1, while a reference passes 0, 0 and no core and has scope 0. Keep
// them in step.
Gex_RecordTableItem::Gex_RecordTableItem(const ItemNodeView& node, Gex_Symbol* owner)
    : Gex_ItemInstance(node.name(), node.isLocal() ? node.definition() : 0, node.isLocal() ? 1 : 0, owner,
                       node.isLocal() ? CoreAliasable : CoreNone),
      scope(node.isLocal() ? 1 : 0),
      itemName(node.name()),
      level_(node.level()) {
    rtiEntry_.appendTo(list_pAll, this);
    if (Module::tracing(6)) dump();
}

Gex_RecordTableItem::Gex_RecordTableItem(const AString& name)
    : Gex_ItemInstance(name, 0, 0, nullptr, CoreNone), scope(0), itemName(name), level_(1) {
    rtiEntry_.appendTo(list_pAll, this);
    if (Module::tracing(6)) dump();
}

// The sibling, child and parent links are not copied, since they would point into the source
// record's tree.
Gex_RecordTableItem::Gex_RecordTableItem(const Gex_RecordTableItem& other, Gex_Symbol* owner)
    : Gex_ItemInstance(other, owner),
      scope(other.scope),
      itemName(other.itemName),
      inGroup(other.inGroup),
      isOccursGroup(other.isOccursGroup),
      level_(other.level_),
      cobolLevel(other.cobolLevel) {
    rtiEntry_.appendTo(list_pAll, this);
    if (Module::tracing(6)) dump();
}

// Level 77 is tested first, because such an item can have an owner and must still be qualified by
// the group. With the generated name A and owner REC the result is "A OF REC", but at level 77 it
// is "A OF QYZ77-ITEMS".
AString Gex_RecordTableItem::buildGenFullName() const {
    if (level_ == 77) return genName() + " OF QYZ77-ITEMS";
    // An item without an owner (a call parameter) is referred to by its bare name.
    if (owner_ == nullptr) return genName();
    return genName() + " OF " + owner_->genName();
}

void Gex_RecordTableItem::dump() const {
    ZQN_TRACE(module, 6) << "========" << "Gex_RecordTableItem::dump()" << "========" << std::endl;
    ZQN_TRACE(module, 6) << "level(" << AString(level_) << ")" << std::endl;
}

Gex_TableColumnItem::Gex_TableColumnItem(std::uint32_t node, Gex_Table* table)
    : Gex_RecordTableItem(node, table), table_(table) {}

// The row count is read from the table at each call, so a change to it is seen; without a table
// the answer is 1.
std::uint32_t Gex_TableColumnItem::totalOccurs() const { return table_ ? table_->numberOfRows : 1; }
