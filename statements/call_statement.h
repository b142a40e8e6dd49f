// CALL of a program or of one of the system's services.
#pragma once

#include "statements/statement.h"
#include "statements/statement_kinds.h"

class Gex_CallStatement : public Gex_Statement {
public:
    Gex_CallStatement(std::uint32_t tree, ABoolean noSourceComment);
    GEX_STATEMENT_OPERATIONS
};
