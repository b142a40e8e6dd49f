// The operations every statement class declares for itself.
#pragma once

// Use it inside a class derived from Gex_Statement, in the section whose access the operations
// should have. A changed signature in the base must be repeated here, or `override` fails to
// compile.
#define GEX_STATEMENT_OPERATIONS                                                               \
    ABoolean requiresLabels() const override;                                                 \
    void resolveReferences(Gex_Appl& appl, const Gex_Symbol* scope) override;                 \
    void analyzeUsage(Gex_Appl& appl, const Gex_Symbol* scope) override;                      \
    void analyzePhase2(Gex_Appl& appl, const Gex_Symbol* scope) override;                     \
    void generate(Gex_Appl& appl, const Gex_Symbol* scope, const Gex_StmtBlock* block) override;
