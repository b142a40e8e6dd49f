// The statements whose analysis and generation are not built yet: their operations do
// nothing, so a list holding them is numbered, analysed and generated around them. Each
// statement's writer replaces its entry here.
#include "statements/assign_statements.h"
#include "statements/call_statement.h"
#include "statements/condition_statements.h"
#include "statements/rewritten_statements.h"
#include "statements/set_statement.h"

#define NOT_GENERATED_YET(Class)                                                 \
    ABoolean Class::requiresLabels() const { return false; }                     \
    void Class::resolveReferences(Gex_Appl&, const Gex_Symbol*) {}               \
    void Class::analyzeUsage(Gex_Appl&, const Gex_Symbol*) {}                    \
    void Class::analyzePhase2(Gex_Appl&, const Gex_Symbol*) {}                   \
    void Class::generate(Gex_Appl&, const Gex_Symbol*, const Gex_StmtBlock*) {}

NOT_GENERATED_YET(Gex_SetStatement)
