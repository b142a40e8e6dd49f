// The writers of CALL not built yet: CREATX and the database services.
// A CALL of them is analysed in full and writes only the lines every CALL writes after its call.
#include "statements/call_statement.h"

#define CALL_NOT_GENERATED_YET(writer) \
    void Gex_CallStatement::writer(Gex_Appl&, const Gex_StmtBlock*) {}

CALL_NOT_GENERATED_YET(genCreatx)
CALL_NOT_GENERATED_YET(genHdbCall)
