// The transfers to other applications (DXFR) and transactions (XFER).
#pragma once

#include "platform/astring.h"
#include "statements/statement.h"
#include "statements/statement_kinds.h"

class Gex_Map;
class Gex_Record;

class Gex_DxfrStatement : public Gex_Statement {
public:
    Gex_DxfrStatement(std::uint32_t tree, ABoolean noSourceComment);
    GEX_STATEMENT_OPERATIONS

    AString applName;                // the application transferred to
    AString recordName;              // the record passed; empty when none
    ABoolean nonGexTarget = false;   // the target is not a program of this 4GL
    Gex_Record* record = nullptr;    // set by resolveReferences
};

class Gex_XferStatement : public Gex_Statement {
public:
    Gex_XferStatement(std::uint32_t tree, ABoolean noSourceComment);
    GEX_STATEMENT_OPERATIONS

    AString transName;               // the transaction transferred to
    AString recordName;              // the record passed; empty when none
    AString mapName;                 // the map passed; empty when none
    ABoolean nonGexTarget = false;   // the target is not a program of this 4GL
    Gex_Record* record = nullptr;    // set by resolveReferences
    Gex_Map* map = nullptr;          // set by resolveReferences when the application has a map group
};
