/*
 * Makes item cores from definition records or plain values for their holders, with createCore
 * choosing the kind of core and setting ownership. Global items register in a list and a name
 * index. References made without a core are pointed at a global item's core by resolveAllGlobals,
 * which must run before their name, type or length is asked for.
 */
#include "model/items.h"

#include <algorithm>

#include "driver/member_definition.h"
#include "model/record_table_items.h"
#include "services/caller_lists.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/name_index.h"
#include "services/run_statics.h"

namespace {
Module module("ZQNMBITM", "A0");

// The global items by the 4GL name of their cores.
RunStatic<NameIndex<Gex_Item>> globalsByName;

// Capacity limit of packed items: COBOL allows 18 digits.
constexpr std::uint32_t kMaxPackedDigits = 18;
}  // namespace

sequence Gex_Item::list_pAll{};

namespace {
RunClassList itemsForRun(Gex_Item::list_pAll, TeardownRank::globalItems, &Gex_Item::deleteAll);
}  // namespace

Gex_Item::Gex_Item(std::uint32_t memberDefinition) {
    const CallerMemory& image = callerImage(module);
    MemberDefinitionView member(image, memberDefinition);
    const AString name = member.name();
    if (member.body() == 0) internalError(module, __LINE__, AString("Item member ") + name + " has no definition");
    ItemMemberBodyView body(image, member.body());
    initFromDefinition(name, body.definitionAddress(), 0, CoreAliasable);
    itemEntry_.appendTo(list_pAll, this);
    // The index key is the core's own 4GL name, so this comes after initFromDefinition has made
    // the core.
    if (pCore()) globalsByName->add(pCore()->gexName(), this);
}

// The copy joins neither list_pAll nor the name index, and the core must outlive it, since the
// core's owner still deletes it.
Gex_Item::Gex_Item(const Gex_Item& other) : myGex_ItemCore(other.myGex_ItemCore), owns(false) {}

Gex_Item::~Gex_Item() {
    if (owns) delete myGex_ItemCore;
}

void Gex_Item::initFromDefinition(const AString& name, std::uint32_t definition, unsigned char scope,
                                  Enum_CoreKind kind) {
    if (kind == CoreNone) {
        createCore(name, ItemDefinition(), scope, kind);
        return;
    }
    if (definition == 0) internalError(module, __LINE__, AString("Item ") + name + " has no definition record");
    createCore(name, ItemDefinitionView(callerImage(module), definition).values(), scope, kind);
}

void Gex_Item::initFromValues(const AString& name, Enum_DataType dataType, std::uint16_t bytes, std::uint32_t decimals,
                              ABoolean evenSql, const AString& description, unsigned char scope, Enum_CoreKind kind) {
    ItemDefinition definition;
    definition.bytes = bytes;
    definition.dataType = dataType;
    definition.decimals = static_cast<std::uint8_t>(decimals);
    definition.description = description.length() > kItemDescriptionWidth
                                 ? description.plainSubString(1, kItemDescriptionWidth)
                                 : description;
    definition.evenSql = evenSql;
    createCore(name, definition, scope, kind);
}

// The pointer is overwritten without deleting an earlier core, so a holder should pass here only
// once.
void Gex_Item::createCore(const AString& name, const ItemDefinition& definition, unsigned char scope,
                          Enum_CoreKind kind) {
    switch (kind) {
    case CoreNone:
        myGex_ItemCore = nullptr;
        owns = false;
        return;
    case CoreAliasable:
        myGex_ItemCore = new Gex_AliasableItemCore(name, definition, scope);
        break;
    default:
        myGex_ItemCore = new Gex_PlainItemCore(name, definition, scope);
        break;
    }
    owns = true;
}

Gex_Item* Gex_Item::find(const AString& name) { return globalsByName->first(name); }

void Gex_Item::resolveGlobals(Gex_RecordTableItem* item) {
    // Scope 0 names a global item; a local one keeps its core. `owns` is left alone, false for a
    // holder made with CoreNone, so the global item alone deletes the shared core.
    if (item->scope != 0) return;
    Gex_Item* global = find(item->itemName);
    if (global == nullptr)
        internalError(module, __LINE__, AString("Could not find item : ") + item->itemName + " during resolve globals");
    item->myGex_ItemCore = global->myGex_ItemCore;
}

namespace {
// The record and table items bound to their global items so far in the run: an item member is
// never replaced (a second one of a name is refused), so an item bound once stays bound to it.
std::int32_t itemsResolved = 0;
RunValue itemsResolvedForRun(itemsResolved, 0);
}  // namespace

void Gex_Item::resolveAllGlobals() {
    // The record and table items live as long as their records and tables, to the end of the run.
    if (itemsResolved > Gex_RecordTableItem::list_pAll.count) itemsResolved = 0;
    // Positions start at 1: with 5 items bound and 8 listed, the walk begins at position 6 and
    // binds the last three.
    for (seqnode* node = Gex_RecordTableItem::list_pAll.elementAtPosition(itemsResolved + 1); node; node = node->next)
        resolveGlobals(objectOf<Gex_RecordTableItem>(node));
    itemsResolved = Gex_RecordTableItem::list_pAll.count;
}

void Gex_Item::deleteAll() {
    deleteObjects<Gex_Item>(list_pAll);
    // The index points at the items just deleted, so it must be emptied with them, or find could
    // return a dead pointer.
    if (globalsByName.exists()) globalsByName->clear();
}

Gex_ItemInstance::Gex_ItemInstance(const AString& name, Enum_DataType dataType, std::uint16_t bytes,
                                   std::uint32_t decimals, ABoolean evenSql, const AString& description,
                                   unsigned char scope, Gex_Symbol* owner, Enum_CoreKind kind)
    : owner_(owner) {
    initFromValues(name, dataType, bytes, decimals, evenSql, description, scope, kind);
}

Gex_ItemInstance::Gex_ItemInstance(const AString& name, std::uint32_t definition, unsigned char scope,
                                   Gex_Symbol* owner, Enum_CoreKind kind)
    : owner_(owner) {
    initFromDefinition(name, definition, scope, kind);
}

// A source not yet bound gives a copy without a core, and binding the source later does not reach
// the copy.
Gex_ItemInstance::Gex_ItemInstance(const Gex_ItemInstance& other, Gex_Symbol* owner)
    : Gex_Symbol(),
      Gex_Item(other),
      owner_(owner),
      position(other.position),
      usedInQyzconv(other.usedInQyzconv),
      qyzconvItemNum(other.qyzconvItemNum) {}

const Gex_ItemCore& Gex_ItemInstance::core() const {
    // The message asks unresolvedName because gexName itself calls core() and would come back
    // here.
    if (myGex_ItemCore == nullptr)
        internalError(module, __LINE__, AString("Item ") + unresolvedName() + " is used before its definition is known");
    return *myGex_ItemCore;
}

std::uint32_t Gex_ItemInstance::digits(ABoolean sqlForm) const {
    const std::uint32_t n = bytes();
    const Enum_DataType type = dataType();
    const bool packed = type == TypePACK || type == TypePACF;
    std::uint32_t capacity;
    switch (type) {
    // Two digits a byte and one more for every four bytes: 2 bytes give 4, 4 give 9, 8 give 18.
    case TypeBIN: capacity = 2 * n + n / 4; break;
    case TypePACK:
    // Two digits a byte, less one half-byte for the sign: 5 bytes give 9, 10 bytes give 19, cut to
    // 18. Without the test for 0, 2 * n - 1 would wrap and come out as 18.
    case TypePACF: capacity = n == 0 ? 0 : std::min<std::uint32_t>(2 * n - 1, kMaxPackedDigits); break;
    case TypeDBCS: capacity = n / 2; break;
    case TypeHEX: capacity = 2 * n; break;
    default: capacity = n; break;
    }
    // More decimals than the item holds digits leave no integer digits (never a wrapped count).
    const std::uint32_t places = decimals();
    std::uint32_t result = capacity > places ? capacity - places : 0;
    // The SQL form of an even-precision packed item has one digit less: 5 bytes with 2 decimals
    // give 9 - 2 = 7, then 6. An item of one digit in all keeps it, and 0 is left alone, as it
    // would wrap.
    if (sqlForm && packed && evenSql() && result != 0 && result + places != 1) --result;
    return result;
}

AString Gex_ItemInstance::buildGexFullName() const {
    if (owner_ == nullptr) return gexName();
    return owner_->gexName() + "." + gexName();
}

AString Gex_ItemInstance::buildGenFullName() const {
    if (owner_ == nullptr) return genName();
    return genName() + " OF " + owner_->genName();
}

void Gex_ItemInstance::setDecimals(unsigned decimals) {
    core();  // an instance not yet bound is reported, not written through
    // Writes to the core itself, so every instance sharing it sees the new decimals, and the
    // result of digits() changes with them.
    myGex_ItemCore->decimals = decimals;
}
