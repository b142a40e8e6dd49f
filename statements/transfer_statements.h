// The transfers to other applications (DXFR) and transactions (XFER).
#pragma once

#include "statements/statement.h"
#include "statements/statement_kinds.h"

class Gex_DxfrStatement : public Gex_Statement {
public:
    Gex_DxfrStatement(std::uint32_t tree, ABoolean noSourceComment);
    GEX_STATEMENT_OPERATIONS
};

class Gex_XferStatement : public Gex_Statement {
public:
    Gex_XferStatement(std::uint32_t tree, ABoolean noSourceComment);
    GEX_STATEMENT_OPERATIONS
};
