// SET: changes the state of maps, map variables, records and SQL items.
#pragma once

#include "platform/astring.h"
#include "statements/simple_operand.h"
#include "statements/statement.h"
#include "statements/statement_kinds.h"

class Gex_SetStatement : public Gex_Statement {
public:
    Gex_SetStatement(std::uint32_t tree, ABoolean noSourceComment);
    GEX_STATEMENT_OPERATIONS

    // The values of the display attributes the state words choose; 0 is none.
    enum Intensity : unsigned char { kNormal = 1, kDark = 2, kBright = 3 };
    enum Protection : unsigned char { kProtect = 1, kAutoskip = 3 };
    enum Color : unsigned char { kMono = 1, kBlue, kRed, kPink, kGreen, kTurq, kYellow, kWhite };
    enum Highlight : unsigned char { kNoHilite = 1, kBlink, kRvideo, kUscore };

    Stmt_SimpleOperand operand;      // the object set; resolved by resolveReferences
    ABoolean page = false;
    ABoolean alarm = false;
    ABoolean clear = false;
    ABoolean empty = false;
    ABoolean scan = false;
    ABoolean null = false;
    ABoolean setCursor = false;
    ABoolean defined = false;
    ABoolean full = false;
    ABoolean modified = false;
    unsigned char intensity = 0;
    unsigned char protection = 0;
    unsigned char color = 0;
    unsigned char highlight = 0;
    ABoolean attributeGiven = false;  // MODIFIED, an intensity or a protection was given

private:
    // Sets the state field of each word of the tree (a LINKED LIST of words or one word); a
    // word that names no state is a severe internal error.
    void readStateWords(std::uint32_t words);
};
