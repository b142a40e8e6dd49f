// Stand-in for the move writer until it lands: one plain MOVE of the source into the target,
// and no follow-up lines.
#include "services/code_generator.h"
#include "services/module.h"
#include "statements/assign_statements.h"

namespace {
Module pendingMoves("ZQNPGMVP", "A0");
}  // namespace

void Gex_AssignLikeStatement::generateMove(Gex_Symbol* source, Gex_Symbol* sourceQualifier, Gex_Symbol* target,
                                           Gex_Symbol* targetQualifier, const Gex_StmtBlock* /*block*/) {
    gen.Code(pendingMoves, __LINE__) << "\t\v.MOVE " << source->qualSymIndex(sourceQualifier) << " TO "
                                     << target->qualSymIndex(targetQualifier);
    gen.endLine();
}

void Gex_AssignLikeStatement::generateTargetFixups(Gex_Symbol*, Gex_Symbol*, ABoolean, ABoolean) {}
