// The tables an item lies in. COBOL names one occurrence of an item in tables within tables by
// a subscript for each of them, outermost first.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/astring.h"

class Gex_RecordTableItem;
class Gex_Symbol;

// Each of the item and its enclosing items that occurs more than once, outermost first.
std::vector<const Gex_RecordTableItem*> occursLevels(const Gex_RecordTableItem& item);

// The subscripts, without parentheses, of one occurrence of the symbol: the operand's subscript
// names an occurrence of the innermost table the symbol lies in, and every table around that one
// takes its first occurrence.
AString occurrenceSubscripts(const Gex_Symbol& symbol, const Gex_Symbol& subscript);
