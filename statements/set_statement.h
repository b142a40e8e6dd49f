// SET: changes the state of maps, map variables, records and SQL items.
#pragma once

#include "statements/statement.h"
#include "statements/statement_kinds.h"

class Gex_SetStatement : public Gex_Statement {
public:
    Gex_SetStatement(std::uint32_t tree, ABoolean noSourceComment);
    GEX_STATEMENT_OPERATIONS
};
