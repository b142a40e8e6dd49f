// Stand-ins for tests of the statement analysis: a symbol of the model with the kind, owner and
// data shape a test gives it, and a statement that only carries what the analysis records on it
// (its tables). Symbols must be made after the run has started, which empties the symbol list.
#pragma once

#include <cstdint>
#include <string>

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
        : kind_(kind), name_(name), owner_(owner), shape_(shape) {
        genFullName_ = owner ? name_ + " OF " + owner->genName() : name_;
    }
    Enum_Symbol symbolType() const override { return kind_; }
    const AString& gexName() const override { return name_; }
    const AString& genName() const override { return name_; }
    ABoolean wasAliased() const override { return false; }
    Gex_Symbol* owner() const override { return const_cast<Gex_Symbol*>(owner_); }
    AString buildGexFullName() const override {
        return owner_ && qualifiedFullName_ ? owner_->gexName() + "." + name_ : name_;
    }
    ABoolean isInApplScope() const override { return inApplScope_; }
    ABoolean isInMapGroupOf(const Gex_Appl&) const override { return true; }
    ABoolean hasHeaderByte() const override { return true; }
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
    // A record that lookups by plain name do not find: it belongs to no application.
    StandInSymbol& outsideApplication() {
        inApplScope_ = false;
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
    const Gex_Symbol* owner_;
    SymbolShape shape_;
    std::uint32_t occurs_ = 1;
    std::uint32_t level_ = 0;
    bool inApplScope_ = true;
    bool qualifiedFullName_ = true;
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
