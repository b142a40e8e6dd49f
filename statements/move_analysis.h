// Phase 2 of the moves of assignments and MOVEA: what each move from one item to another
// tells the application about the run-time services, date and time routines and special areas
// the generated program needs, which tables are written, and which temporaries the generated
// move uses. A move of a container (map or record) into a container is the moves of their
// same-named elements.
#pragma once

#include "services/enums.h"

class Gex_Statement;
class Gex_Symbol;
class Stmt_SimpleOperand;

// BIN, NUM, NUMC, PACK and PACF hold numbers; the other data types hold texts.
bool isNumericType(Enum_DataType type);

// One move of the resolved source symbol into the resolved target symbol. The facts go to the
// application in writing, the target's table or record, and the
// statement's temporaries.
void analyzeItemMove2(Gex_Statement& statement, const Gex_Symbol* source, const Gex_Symbol* target);

// The move of an assignment whose resolved operands may both be containers: then each element
// of the source (a map's variables, a record's items) whose namesake the target has is moved
// into it, fillers excepted; otherwise the one move of the source into the target.
void analyzeContainerMove2(Gex_Statement& statement, const Stmt_SimpleOperand& target,
                           const Stmt_SimpleOperand& source);
