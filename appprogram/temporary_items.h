// The working storage that no record describes: temporaries, the data items of literals and
// the operand descriptors of function calls (written by Task_GenAppl::genTemporaryItems).
#pragma once

#include "platform/astring.h"

// The level-10 FILLER items that hold one string literal's value, the literal's text in its
// COBOL form (a quotation mark doubled, double-byte runs between shift-out and shift-in).
// `noShiftFillers` is true for single-byte and double-byte literals: only mixed literals carry
// their shift bytes as one-byte fillers.
void genLiteralFillers(const AString& text, ABoolean noShiftFillers);

// The hexadecimal digits with their two-digit groups in reverse order ("01020304" gives
// "04030201"); a leading odd digit is dropped.
AString reverseBytePairs(const AString& hex);
