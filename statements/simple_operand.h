// The operands a statement names: a data name, a qualified name, a subscripted name, a literal
// or a signed number. Each is read from its statement tree, then resolved to a symbol of the
// model (an item, record, map, map variable, special word, table column, or the literal object
// the model makes for a literal), and yields the 4GL and COBOL texts the statements write.
// Every failure is a severe internal error that ends the run.
#pragma once

#include <cstdint>

#include "model/base.h"
#include "platform/astring.h"
#include "services/sequence.h"

class Operand_Description;

// The sets of symbol kinds that operands are looked up with.
constexpr std::uint32_t kItemKindsMask = SymMapVariable | SymCallParm | SymLevel77WorkStor | SymRecordItem |
                                         SymHdbSegmentItem | SymSqlRowItem | SymTableColumn;
constexpr std::uint32_t kDataMask = kItemKindsMask | SymSpecialWord;
constexpr std::uint32_t kDataOrNumberMask = kDataMask | SymLitNumeric;
constexpr std::uint32_t kOperandMask = kDataOrNumberMask | SymLitDbcs | SymLitMixed | SymLitSbcs;
constexpr std::uint32_t kBroadOperandMask = kOperandMask | SymMap | SymRecord;
constexpr std::uint32_t kContainerMask = SymMap | SymRecord;
constexpr std::uint32_t kQualifierMask = kContainerMask | SymTable;
constexpr std::uint32_t kTableMask = SymTable;
static_assert(kItemKindsMask == 0x4E980 && kDataMask == 0x4E981 && kDataOrNumberMask == 0x4E985 &&
                  kOperandMask == 0x4E9BD && kBroadOperandMask == 0x4EDFD && kContainerMask == 0x440 &&
                  kQualifierMask == 0x20440 && kTableMask == 0x20000,
              "the lookup masks are part of the error texts and must keep their values");

class Stmt_SimpleOperand {
public:
    // What the operand's tree held.
    enum Kind : unsigned char {
        kNone = 0,
        kName = 1,
        kCharacterLiteral = 2,
        kDoubleByteLiteral = 3,
        kNumber = 4,
        kSignedNumber = 5,
    };

    // Fills the operand from a TOKEN, DOT, SUBSCRIPT or signed-number tree of the caller image.
    void reader(std::uint32_t tree);
    // Resolves the operand: literals to the model's literal objects, names by lookup with the
    // mask in the scope; with a second mask (0: none) that lookup is tried first. A subscript
    // name is resolved as data or a number in the scope.
    void fixSimpleOperand(std::uint32_t mask, const Gex_Symbol* scope, std::uint32_t secondMask = 0,
                          const Gex_Symbol* secondScope = nullptr);

    // The 4GL form: "QUAL.NAME(SUB)", or the literal's text.
    AString fullText() const;
    // The 4GL form without the subscript: the text the name is looked up by.
    AString lookupText() const;
    // The COBOL reference of the resolved symbol, with the subscript's in parentheses.
    AString genFullName() const;
    // The COBOL name of the operand passed as a CALL argument; `plainNumeric` passes a numeric
    // literal by the name of its data item rather than by its digits.
    AString genCallArgName(ABoolean plainNumeric) const;

    ABoolean isLiteral() const { return kind >= kCharacterLiteral && kind <= kSignedNumber; }

    Gex_Symbol* symbol = nullptr;           // null until resolved
    Gex_Symbol* subscriptSymbol = nullptr;  // null without a subscript
    unsigned char kind = kNone;
    unsigned char subscriptKind = kNone;    // the kind the subscript had when it was read
    AString qualifier;
    AString name;
    AString subscript;                      // the subscript's name or literal text
    ABoolean isSpecialWord = false;         // a name token read into the operand was a special word
    AString literal;                        // without prefix and delimiters; a number with its sign
    // The layout a called function is told of the argument; null unless the CALL found one.
    Operand_Description* description = nullptr;

private:
    void readToken(std::uint32_t token);
    void readSignedNumber(std::uint32_t tree, const char* sign);
    void readSubscript(std::uint32_t tree);
    const Gex_Symbol& resolved() const;
};

// Reads an operand list: one operand per element of a LINKED LIST, or one operand for any
// other tree, appended in order; no tree (an absent list) gives none.
void readOperandList(std::uint32_t tree, OwnedObjects<Stmt_SimpleOperand>& list);

// The two readings an assignment chooses between. A container: a name without qualifier that is
// no special word and names a map or a record. An item: a name whose qualifier (when it has one)
// names a map, record or table, and which names an item kind within it; an unknown qualifier is
// a severe internal error.
ABoolean isContainerOperand(const Stmt_SimpleOperand& operand);
ABoolean isItemOperand(const Stmt_SimpleOperand& operand);
