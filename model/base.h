// The bases of every model object: named objects, members, aliasable objects (4GL names that
// become COBOL names, perhaps aliases) and symbols (anything generated code refers to), with
// the three registries the naming pass and the lookups walk. Where a base has both a field
// and an operation of one name, the field carries a trailing underscore.
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "services/enums.h"
#include "services/sequence.h"

// The kind of a symbol: one bit each, so that lookups take a mask.
enum Enum_Symbol : std::uint32_t {
    SymSpecialWord = 0x1,
    SymFile = 0x2,
    SymLitNumeric = 0x4,
    SymLitDbcs = 0x8,
    SymLitMixed = 0x10,
    SymLitSbcs = 0x20,
    SymMap = 0x40,
    SymMapVariable = 0x80,
    SymCallParm = 0x100,
    SymProcess = 0x200,
    SymRecord = 0x400,
    SymLevel77WorkStor = 0x800,
    SymLevel77Other = 0x1000,
    SymRecordItem = 0x2000,
    SymHdbSegmentItem = 0x4000,
    SymSqlRowItem = 0x8000,
    SymStmtGroup = 0x10000,
    SymTable = 0x20000,
    SymTableColumn = 0x40000,
};

class Gex_Object {
public:
    explicit Gex_Object(const AString& name) : name_(name) {}
    virtual ~Gex_Object() = default;

    virtual const AString& name() const { return name_; }
    // 0; aliasable item cores answer their scope (1: local item).
    virtual std::int32_t aliasCheckKind() const { return 0; }

private:
    AString name_;
};

// A member whose generated name is derived from its 4GL name, never aliased: applications,
// map groups and tables. (Its derivation is `memberGenName`, since a member symbol's
// `genName` is the symbol's reference name.)
class Gex_Member : public Gex_Object {
public:
    explicit Gex_Member(const AString& name);

    // The 4GL name with shift codes, with the target's letter in NLS run-time names.
    virtual AString memberGenName() const;

    AString genName_;  // set by the naming pass
    static sequence list_mbr;
};

// An object whose 4GL name becomes a COBOL name, replaced by an alias where needed.
class Gex_AliasableObject : public Gex_Object {
public:
    explicit Gex_AliasableObject(const AString& name);

    virtual ABoolean isAliasAllowed() const { return true; }
    virtual ABoolean allowsDbcsName() const { return false; }
    virtual ABoolean hasNameConflict() const { return false; }
    // Message 11 with the 4GL name and the generated name.
    virtual void reportAlias() const;
    virtual AString aliasPrefix() const = 0;
    virtual std::uint32_t nextAliasNumber() = 0;
    virtual std::uint32_t maxNameLength() const = 0;

    AString genName_;
    ABoolean wasAliased_ = false;
    ABoolean isFiller_ = false;

    static sequence list_aob;
    static std::uint32_t aob_fillerNumber;
};

class Gex_Symbol {
public:
    Gex_Symbol();
    virtual ~Gex_Symbol() = default;

    virtual Enum_Symbol symbolType() const = 0;
    virtual const AString& gexName() const = 0;
    virtual const AString& genName() const = 0;
    virtual const AString& genFullName() const { return genFullName_; }
    virtual ABoolean wasAliased() const = 0;
    virtual Enum_DataType dataType() const { return TypeCHA; }
    virtual std::uint32_t bytes() const { return 0; }
    virtual std::uint32_t decimals() const { return 0; }
    virtual std::uint32_t digits() const { return 0; }
    virtual std::uint32_t occurs() const { return 0; }
    virtual std::uint32_t level() const { return 0; }
    virtual ABoolean isRecordItemFlag() const { return false; }
    virtual ABoolean evenSql() const { return false; }
    virtual Gex_Symbol* owner() const { return nullptr; }
    virtual std::uint32_t totalOccurs() const { return 1; }
    virtual AString buildGexFullName() const { return gexName(); }
    virtual AString buildGenFullName() const { return genName(); }
    // "LENGTH OF " and the qualified reference with the subscript.
    virtual AString genLengthOf(const Gex_Symbol* subscript) const;

    // Lookups and reference builders (model/symbol_references.cpp).
    static Gex_Symbol* find(const AString& name, std::uint32_t kinds, const Gex_Symbol* scope);
    static Gex_Symbol* findByFullName(const AString& fullName);
    static Gex_Symbol* findInScope(const AString& name, const Gex_Symbol* scope);
    AString qualSymIndex(const Gex_Symbol* subscript) const;
    AString qualMapInternal(const Gex_Symbol* subscript) const;
    AString qualSQLIndicator(const Gex_Symbol* subscript) const;
    AString parmSymIndex(const Gex_Symbol* subscript) const;
    AString getOccurs(ABoolean useVariableCount) const;

    // The qualified 4GL name, fixed at its first query.
    const AString& gexFullName() const;
    static sequence& symbolList() { return list_sym; }
    // Stores every symbol's qualified COBOL reference (after the naming pass).
    static void rebuildGenFullNames();

    mutable AString gexFullNameCache;
    AString genFullName_;
    ABoolean isCallParm = false;

    static sequence list_sym;
};

// Records, maps, processes, statement groups and files.
class Gex_AliasableSymbol : public Gex_AliasableObject, public Gex_Symbol {
public:
    explicit Gex_AliasableSymbol(const AString& name) : Gex_AliasableObject(name) {}

    const AString& gexName() const override { return name(); }
    const AString& genName() const override { return genName_; }
    ABoolean wasAliased() const override { return wasAliased_; }
};

// Tables.
class Gex_MemberSymbol : public Gex_Member, public Gex_Symbol {
public:
    explicit Gex_MemberSymbol(const AString& name) : Gex_Member(name) {}

    const AString& gexName() const override { return name(); }
    const AString& genName() const override { return genName_; }
    ABoolean wasAliased() const override { return false; }
};

// Literals.
class Gex_LiteralBase : public Gex_Object, public Gex_Symbol {
public:
    explicit Gex_LiteralBase(const AString& text) : Gex_Object(text) {}

    const AString& gexName() const override { return name(); }
    const AString& genName() const override { return name(); }
    ABoolean wasAliased() const override { return false; }
};

// Empties the three registries and the filler counter (the start and end of a run).
void resetModelRegistries();
