// Item cores: the definition of an item (data type, length, decimals, description, scope),
// shared by every use of the item. A core that may be aliased takes part in the naming pass
// and gives its uses their COBOL name; a plain core (special words) is named by its name.
#pragma once

#include <cstdint>

#include "model/base.h"
#include "model/item_definition.h"
#include "platform/astring.h"
#include "services/enums.h"

class Gex_ItemCore {
public:
    // Copies the definition's values; the scope is 0 for a global item, 1 for a local one.
    Gex_ItemCore(const ItemDefinition& definition, unsigned char scope);
    Gex_ItemCore(const Gex_ItemCore&) = delete;
    Gex_ItemCore& operator=(const Gex_ItemCore&) = delete;
    virtual ~Gex_ItemCore() = default;

    virtual const AString& gexName() const = 0;
    virtual const AString& genName() const = 0;
    virtual ABoolean wasAliased() const = 0;
    virtual ABoolean isFiller() const = 0;
    virtual void genAliasComment() const = 0;

    // The trace dump of the core's fields (at trace level 6).
    void dump() const;

    Enum_DataType dataType;
    unsigned char scope;
    std::uint32_t bytes;
    std::uint32_t decimals;
    ABoolean evenSql;
    ABoolean hasDescription;
    AString description;
};

// The core of a special word: its COBOL name is its name.
class Gex_PlainItemCore : public Gex_Object, public Gex_ItemCore {
public:
    Gex_PlainItemCore(const AString& name, const ItemDefinition& definition, unsigned char scope);

    std::int32_t aliasCheckKind() const override { return scope; }
    const AString& gexName() const override { return name(); }
    const AString& genName() const override { return name(); }
    ABoolean wasAliased() const override { return false; }
    ABoolean isFiller() const override { return false; }
    void genAliasComment() const override {}
};

// The core of a global item, a record item or table column defined in place, or a map
// variable: named by the naming pass, perhaps with an alias "QYZI-n".
class Gex_AliasableItemCore : public Gex_AliasableObject, public Gex_ItemCore {
public:
    Gex_AliasableItemCore(const AString& name, const ItemDefinition& definition, unsigned char scope);

    std::int32_t aliasCheckKind() const override { return scope; }
    const AString& gexName() const override { return name(); }
    const AString& genName() const override { return genName_; }
    ABoolean wasAliased() const override { return wasAliased_; }
    ABoolean isFiller() const override { return isFiller_; }
    void genAliasComment() const override;

    // Double-byte names stay while no process of the run has an SQL clause.
    ABoolean allowsDbcsName() const override;
    // Message 56 with the 4GL name and the COBOL name.
    void reportAlias() const override;
    AString aliasPrefix() const override { return "QYZI"; }
    std::uint32_t nextAliasNumber() override { return ++_aliasNumber; }
    std::uint32_t maxNameLength() const override { return 30; }

    static std::uint32_t _aliasNumber;
};
