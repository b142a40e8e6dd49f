// Stand-ins for tests of the model, the statement analysis and the statement writers: a symbol
// of the model with the kind, names, owner and data shape a test gives it, and a statement that
// only carries what the analysis records on it (its tables). Symbols must be made after the run
// has started, which empties the symbol list.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/application.h"
#include "model/base.h"
#include "statements/statement.h"

// The data shape of a stand-in symbol: its type, byte length, integer digits and decimals.
struct SymbolShape {
    Enum_DataType type = TypeCHA;
    std::uint32_t bytes = 1;
    std::uint32_t digits = 0;
    std::uint32_t decimals = 0;
};

// A symbol of the model with the kind, names, owner and data shape a test gives it; the owner
// qualifies its reference ("NAME OF OWNER") and its 4GL full name ("OWNER.NAME"). Stand-in
// records and maps are found by their plain names unless a test says otherwise: a record belongs
// to the application, a map to its map group, a map's variables are global names.
class StandInSymbol : public Gex_Symbol {
public:
    StandInSymbol(Enum_Symbol kind, const std::string& name, const Gex_Symbol* owner = nullptr, SymbolShape shape = {})
        : kind_(kind), name_(name), generated_(name), owner_(owner), shape_(shape) {
        genFullName_ = buildGenFullName();
    }
    Enum_Symbol symbolType() const override { return kind_; }
    const AString& gexName() const override { return name_; }
    const AString& genName() const override { return generated_; }
    ABoolean wasAliased() const override { return !(name_ == generated_); }
    Gex_Symbol* owner() const override { return const_cast<Gex_Symbol*>(owner_); }
    AString buildGexFullName() const override {
        return owner_ && qualifiedFullName_ ? owner_->gexName() + "." + name_ : name_;
    }
    AString buildGenFullName() const override { return owner_ ? generated_ + " OF " + owner_->genName() : generated_; }
    ABoolean isInApplScope() const override { return inApplScope_; }
    // Without a group of its own a map is in every application's map group.
    ABoolean isInMapGroupOf(const Gex_Appl& appl) const override { return !group_ || *group_ == appl.mapGroupName; }
    ABoolean isInHelpGroupOf(const Gex_Appl& appl) const override { return group_ && *group_ == appl.helpGroupName; }
    Gex_Symbol* variableInScope(const AString& name) const override {
        for (Gex_Symbol* variable : variables_)
            if (variable->gexName() == name) return variable;
        return nullptr;
    }
    ABoolean hasHeaderByte() const override { return headerByte_; }
    ABoolean isRecordItemFlag() const override { return inOccurringGroup_; }
    const Gex_Symbol* numberOfOccurrencesItem() const override { return occurrencesCount_; }
    Enum_DataType dataType() const override { return shape_.type; }
    std::uint32_t bytes() const override { return shape_.bytes; }
    std::uint32_t decimals() const override { return shape_.decimals; }
    // The SQL form answers a count of its own, so that a test sees which of the two was asked.
    std::uint32_t digits(ABoolean sqlForm = false) const override { return sqlForm ? shape_.digits + 10 : shape_.digits; }
    std::uint32_t totalOccurs() const override { return occurs_; }
    std::uint32_t level() const override { return level_; }

    StandInSymbol& type(Enum_DataType type, std::uint32_t bytes = 0, std::uint32_t digits = 0, std::uint32_t decimals = 0) {
        shape_ = {type, bytes, digits, decimals};
        return *this;
    }
    // An array of that many occurrences indexed by QYZIDX followed by the level number.
    StandInSymbol& array(std::uint32_t occurs, std::uint32_t level = 0) {
        occurs_ = occurs;
        level_ = level;
        return *this;
    }
    // The same symbol as one of another kind.
    StandInSymbol& asKind(Enum_Symbol kind) {
        kind_ = kind;
        return *this;
    }
    // Whether lookups by plain name find the record: whether it belongs to the application.
    StandInSymbol& inApplication(bool in) {
        inApplScope_ = in;
        return *this;
    }
    // The COBOL name when the 4GL name was changed (aliased) for the program.
    StandInSymbol& generatedAs(const std::string& generated) {
        generated_ = generated;
        genFullName_ = buildGenFullName();
        return *this;
    }
    // A map of that map or help group; a variable of this map.
    StandInSymbol& inGroup(const std::string& group) {
        group_ = AString(group);
        return *this;
    }
    StandInSymbol& addVariable(Gex_Symbol& variable) {
        variables_.push_back(&variable);
        return *this;
    }
    // A map without the attribute byte before its fields.
    StandInSymbol& withoutHeaderByte() {
        headerByte_ = false;
        return *this;
    }
    // An item inside a group that occurs; a record whose occurrences an item counts.
    StandInSymbol& inOccurringGroup() {
        inOccurringGroup_ = true;
        return *this;
    }
    StandInSymbol& occurrencesCountedBy(const Gex_Symbol& count) {
        occurrencesCount_ = &count;
        return *this;
    }
    // The 4GL full name without the owner's name before it.
    StandInSymbol& unqualifiedFullName() {
        qualifiedFullName_ = false;
        return *this;
    }

private:
    Enum_Symbol kind_;
    AString name_;
    AString generated_;
    const Gex_Symbol* owner_;
    SymbolShape shape_;
    std::uint32_t occurs_ = 1;
    std::uint32_t level_ = 0;
    bool inApplScope_ = true;
    bool qualifiedFullName_ = true;
    std::optional<AString> group_;
    std::vector<Gex_Symbol*> variables_;
    bool headerByte_ = true;
    bool inOccurringGroup_ = false;
    const Gex_Symbol* occurrencesCount_ = nullptr;
};

class StandInStatement : public Gex_Statement {
public:
    StandInStatement() : Gex_Statement(0, false, 1, 1) {}
    ABoolean requiresLabels() const override { return false; }
    void resolveReferences(Gex_Appl&, const Gex_Symbol*) override {}
    void analyzeUsage(Gex_Appl&, const Gex_Symbol*) override {}
    void analyzePhase2(Gex_Appl&, const Gex_Symbol*) override {}
    void generate(Gex_Appl&, const Gex_Symbol*, const Gex_StmtBlock*) override {}
};
