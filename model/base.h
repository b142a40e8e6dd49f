// The bases of every model object: named objects, members, aliasable objects (4GL names that
// become COBOL names, perhaps aliases) and symbols (anything generated code refers to), with
// the three registries the naming pass and the lookups walk. Where a base has both a field
// and an operation of one name, the field carries a trailing underscore.
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "services/enums.h"
#include "services/sequence.h"

class ReservedWordList;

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
    ~Gex_Member() override;

    // The 4GL name with shift codes, with the target's letter in NLS run-time names.
    virtual AString memberGenName() const;

    AString genName_;  // set by the naming pass
    static sequence list_mbr;

    // The first member whose 4GL name equals the text, or null (model/naming.cpp).
    static Gex_Member* findByName(const AString& name);
    // Keeps the class-list lookup of services/sequence.h in reach of derived classes.
    template <class T>
    static T* findByName(const sequence& list, const AString& name) {
        return ::findByName<T>(list, name);
    }

private:
    ListEntry<Gex_Member> mbrEntry_;  // in list_mbr while the member lives
};

// An object whose 4GL name becomes a COBOL name, replaced by an alias where needed.
class Gex_AliasableObject : public Gex_Object {
public:
    explicit Gex_AliasableObject(const AString& name);
    ~Gex_AliasableObject() override;

    virtual ABoolean isAliasAllowed() const { return true; }
    virtual ABoolean allowsDbcsName() const { return false; }
    virtual ABoolean hasNameConflict() const { return false; }
    // Message 11 with the 4GL name and the generated name.
    virtual void reportAlias() const;
    virtual AString aliasPrefix() const = 0;
    virtual std::uint32_t nextAliasNumber() = 0;
    virtual std::uint32_t maxNameLength() const = 0;

    // The naming pass and its steps (model/naming.cpp).
    static void aliasAll();
    static ReservedWordList readReservedWords(const AString& fileName);
    static void checkMemberNames(const ReservedWordList& words);
    static void nameAll(const ReservedWordList& words);
    void nameObject(const ReservedWordList& words);
    AString makeAlias(const ReservedWordList& words);
    AString prefixedName(const AString& name) const;
    static AString fillerName();
    static ABoolean isReservedWord(const ReservedWordList& words, const AString& name);
    static ABoolean isNameAvailable(const AString& name, const ReservedWordList& words);
    ABoolean needsDbcsAlias() const;
    static ABoolean conflictsWithOther(const AString& name);
    static ABoolean isDbcsAlphanumeric(const AString& pair);
    void cutToMaxLength(AString& name) const;
    static void fixNameCharacters(AString& name);
    // The first aliasable object whose 4GL name, or whose generated name, equals the text.
    static Gex_AliasableObject* findByName(const AString& name);
    static Gex_AliasableObject* findByGenName(const AString& name);
    template <class T>
    static T* findByName(const sequence& list, const AString& name) {
        return ::findByName<T>(list, name);
    }

    // The comment naming the 4GL name behind an alias (model/comments.cpp).
    void genAliasComment() const;

    AString genName_;
    ABoolean wasAliased_ = false;
    ABoolean isFiller_ = false;

    static sequence list_aob;
    static std::uint32_t aob_fillerNumber;
    // How many aliasable objects have been destroyed so far: what keeps track of list_aob across
    // the Define tasks of a run finds out from it that an entry went.
    static std::uint64_t removedCount();

private:
    ListEntry<Gex_AliasableObject> aobEntry_;  // in list_aob while the object lives
};

class Gex_Appl;

class Gex_Symbol {
public:
    Gex_Symbol();
    virtual ~Gex_Symbol();

    virtual Enum_Symbol symbolType() const = 0;
    virtual const AString& gexName() const = 0;
    virtual const AString& genName() const = 0;
    virtual const AString& genFullName() const { return genFullName_; }
    virtual ABoolean wasAliased() const = 0;
    virtual Enum_DataType dataType() const { return TypeCHA; }
    virtual std::uint32_t bytes() const { return 0; }
    virtual std::uint32_t decimals() const { return 0; }
    // The integer digits; the SQL form counts a packed SQL decimal of even length one less.
    virtual std::uint32_t digits(ABoolean sqlForm = false) const {
        (void)sqlForm;
        return 0;
    }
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
    // Gives a subscript-less operand the numeric literal 1: a table column always, any other
    // symbol that occurs more than once when `arraysToo` is set. A given subscript is kept.
    void defaultSubscript(const Gex_Symbol*& subscript, ABoolean arraysToo) const;

    // Facts of the classes that own other symbols, asked by the lookups and reference
    // builders; a class that holds the fact answers it, every other symbol keeps the default.
    // A map: the first of its variables whose 4GL name is `name`, or null.
    virtual Gex_Symbol* variableInScope(const AString& /*name*/) const { return nullptr; }
    // A map: its map group is the application's map group.
    virtual ABoolean isInMapGroupOf(const Gex_Appl& /*appl*/) const { return false; }
    // A map: its map group is the application's help group.
    virtual ABoolean isInHelpGroupOf(const Gex_Appl& /*appl*/) const { return false; }
    // A map: the byte at offset 20 of its header is not zero (its variables are global names).
    virtual ABoolean hasHeaderByte() const { return false; }
    // A record: it belongs to the application being analysed or generated.
    virtual ABoolean isInApplScope() const { return false; }
    // A record: the item that holds its variable number of occurrences, or null.
    virtual const Gex_Symbol* numberOfOccurrencesItem() const { return nullptr; }

    // The qualified 4GL name, fixed at its first query.
    const AString& gexFullName() const;
    static sequence& symbolList() { return list_sym; }
    // How many symbols have been destroyed so far (see Gex_AliasableObject::removedCount).
    static std::uint64_t removedCount();
    // Stores every symbol's qualified COBOL reference (after the naming pass).
    static void rebuildGenFullNames();

    mutable AString gexFullNameCache;
    AString genFullName_;
    ABoolean isCallParm = false;

    static sequence list_sym;

private:
    ListEntry<Gex_Symbol> symEntry_;  // in list_sym while the symbol lives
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

