// The statement-group member: a named block of 4GL statements that processes and maps perform.
// It is an aliasable symbol (its section name) and the statement block of its statements.
#pragma once

#include <cstdint>

#include "model/base.h"
#include "model/comments.h"
#include "platform/astring.h"
#include "services/sequence.h"
#include "statements/stmt_block.h"

class StatementMemberDefinitionView;

class Gex_StmtGrp : public Gex_AliasableSymbol, public Gex_StmtBlock {
public:
    // From the group's member-definition record; files the group in the class list.
    explicit Gex_StmtGrp(std::uint32_t memberDefinitionAddress);

    // The first group whose 4GL name equals the name exactly, or null.
    static Gex_StmtGrp* find(const AString& name);
    // -1, 0 or 1 as the first group's 4GL name sorts before, equal to or after the second's.
    static int compareNames(Gex_StmtGrp* const* first, Gex_StmtGrp* const* second);
    static void deleteAll();

    Enum_Symbol symbolType() const override { return SymStmtGroup; }
    // The symbol's names serve as the statement block's names too.
    const AString& gexName() const override { return name(); }
    const AString& genName() const override { return genName_; }

    AString aliasPrefix() const override { return "QYZG"; }
    std::uint32_t nextAliasNumber() override { return ++stg_aliasNumber; }
    std::uint32_t maxNameLength() const override { return 18; }

    // The trace dump (trace level 6).
    void dump() const;

    AString description;
    ModDateTime myMod;

    // Every group, ascending by 4GL name; equal names in definition order.
    static sequence class_list;
    static std::uint32_t stg_aliasNumber;

private:
    explicit Gex_StmtGrp(const StatementMemberDefinitionView& definition);
};
