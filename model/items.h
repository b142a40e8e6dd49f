// Items and their uses. A holder (`Gex_Item`) points at an item core and says whether it owns
// it; global items are holders made from item members. An item instance is a symbol that uses
// a core inside an owner (record, table, map): all the instances of one global item share its
// core, and with it its COBOL name. Instances also write the COBOL data clauses of their item.
#pragma once

#include <cstdint>

#include "model/base.h"
#include "model/data_clauses.h"
#include "model/item_cores.h"
#include "platform/astring.h"
#include "services/enums.h"
#include "services/sequence.h"

class Gex_RecordTableItem;

// Which core a holder makes: none (a reference to a global item, bound later), an aliasable
// core, or a plain core (any other value).
enum Enum_CoreKind : unsigned char { CoreNone = 0, CoreAliasable = 1, CorePlain = 2 };

class Gex_Item {
public:
    // A global item from the member-definition record of an item member; added to list_pAll.
    explicit Gex_Item(std::uint32_t memberDefinition);
    // Shares the other holder's core without owning it.
    Gex_Item(const Gex_Item& other);
    Gex_Item& operator=(const Gex_Item&) = delete;
    // Deletes the core when it owns it.
    virtual ~Gex_Item();

    Gex_ItemCore* pCore() const { return myGex_ItemCore; }

    // The first global item whose core's 4GL name equals the name exactly, or null.
    static Gex_Item* find(const AString& name);
    // Binds a record or table item that names a global item to that item's core.
    static void resolveGlobals(Gex_RecordTableItem* item);
    static void resolveAllGlobals();
    // The end of a run: deletes the global items (and the cores they own) and the list's nodes.
    static void deleteAll();

    Gex_ItemCore* myGex_ItemCore = nullptr;
    ABoolean owns = false;

    static sequence list_pAll;

protected:
    Gex_Item() = default;
    // The core from the item definition record at that address (not read for CoreNone).
    void initFromDefinition(const AString& name, std::uint32_t definition, unsigned char scope, Enum_CoreKind kind);
    // The core from values; a description longer than its field is cut to 30 characters.
    void initFromValues(const AString& name, Enum_DataType dataType, std::uint16_t bytes, std::uint32_t decimals,
                        ABoolean evenSql, const AString& description, unsigned char scope, Enum_CoreKind kind);

private:
    void createCore(const AString& name, const ItemDefinition& definition, unsigned char scope, Enum_CoreKind kind);

    ListEntry<Gex_Item> itemEntry_;  // global items only
};

class Gex_ItemInstance : public Gex_Symbol, public Gex_Item {
public:
    // From values: special words (scope 1, plain core) and map variables (scope 1, aliasable).
    Gex_ItemInstance(const AString& name, Enum_DataType dataType, std::uint16_t bytes, std::uint32_t decimals,
                     ABoolean evenSql, const AString& description, unsigned char scope, Gex_Symbol* owner,
                     Enum_CoreKind kind);
    // From the item definition record at that address (0: none).
    Gex_ItemInstance(const AString& name, std::uint32_t definition, unsigned char scope, Gex_Symbol* owner,
                     Enum_CoreKind kind);
    // Shares the other's core; keeps its position and conversion number; takes the new owner.
    Gex_ItemInstance(const Gex_ItemInstance& other, Gex_Symbol* owner);

    const AString& gexName() const override { return core().gexName(); }
    const AString& genName() const override { return core().genName(); }
    ABoolean wasAliased() const override { return core().wasAliased(); }
    Enum_DataType dataType() const override { return core().dataType; }
    std::uint32_t bytes() const override { return core().bytes; }
    std::uint32_t decimals() const override { return core().decimals; }
    ABoolean evenSql() const override { return core().evenSql; }
    std::uint32_t digits(ABoolean sqlForm = false) const override;
    Gex_Symbol* owner() const override { return owner_; }
    AString buildGexFullName() const override;
    AString buildGenFullName() const override;

    // Overwrites the core's decimals (map variables).
    void setDecimals(unsigned decimals);
    const AString& description() const { return core().description; }

    // The COBOL data clauses (written through gen after the level number and name).
    void genPicClause(ABoolean isSigned, Enum_Delimiter delimiter) const;
    void genUsageClause(Enum_Delimiter delimiter) const;
    // The sign repair of a numeric field after data was moved into it; `reference` names the
    // field, empty: the item's own reference with its subscript.
    void genSignFixup(const AString& reference) const;
    void genDescription() const;

    Gex_Symbol* owner_;
    std::uint32_t position = 0;
    ABoolean usedInQyzconv = false;
    std::uint32_t qyzconvItemNum = 0;

protected:
    // The core; an instance not yet bound to its global item is a severe internal error.
    const Gex_ItemCore& core() const;
    // Names an instance without a core in that error.
    virtual AString unresolvedName() const { return AString(); }
};
