// Reading the caller's statement trees: the text of a TOKEN, the kind of operand a TOKEN
// becomes, the comparison code of a CONDITION's operator, and the trace dump of a tree.
// Every malformed tree met here is a severe internal error (message 62); nothing is repaired.
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "platform/caller_memory.h"

// The text of a TOKEN node; empty for a null tree. Any other kind is a severe internal error.
AString getTokenName(const CallerMemory& memory, std::uint32_t tree);

// The kind of operand a TOKEN becomes, by its token class.
enum class TokenOperandKind { kName, kCharacterLiteral, kDoubleByteLiteral, kNumber };

// The operand kind of a TOKEN in an operand position; a token class outside the known ones is a
// severe internal error.
TokenOperandKind tokenOperandKind(const CallerMemory& memory, std::uint32_t token);

// The comparison codes of the operators of a CONDITION node.
enum ComparisonCode : int {
    kCompareIs = 0,
    kCompareNot = 1,
    kCompareIn = 2,
    kCompareEqual = 3,
    kCompareNotEqual = 4,
    kCompareGreater = 5,
    kCompareLess = 6,
    kCompareGreaterOrEqual = 7,
    kCompareLessOrEqual = 8,
};

// The comparison code of an operator TOKEN, its text compared exactly (case and length); any
// other text is a severe internal error.
int conditionType(const CallerMemory& memory, std::uint32_t operatorToken);

// Writes the tree to the trace at level 6, one line per node, children indented by two more
// blanks than their parent.
void dumpTree(const CallerMemory& memory, std::uint32_t tree, unsigned indentation);
