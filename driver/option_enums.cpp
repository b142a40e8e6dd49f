/*
 * Translates option values into the texts and single letters that stand for them. The overload
 * chosen by the enum type hands its table to textOf or charOf, which searches the rows in order
 * and returns a fallback for a value without a row. The texts are string literals, so callers must
 * not free or change them.
 */
#include "services/option_enums.h"

#include <cstddef>
#include <iterator>

#include "services/module.h"

namespace {
Module module("ZQNCLOEN", "A1");

// Returned in place of null, so callers can print the result of textOf without a test.
constexpr const char* kUnknown = "UNKNOWN";

struct TextRow { unsigned value; const char* text; };
struct CharRow { unsigned value; char letter; };

constexpr TextRow kCobolVendors[] = {{1, "VND"}, {2, "MF"}};
constexpr TextRow kWorkDbs[] = {{1, "AUX"}, {2, "HDB"}, {3, "MAIN"}, {4, "SQL"}};
constexpr TextRow kInputEdits[] = {{1, "ALL"}, {2, "INONLY"}};
constexpr TextRow kDataModes[] = {{24, "24"}, {31, "31"}};
constexpr TextRow kPrintDests[] = {{1, "QYZP"}, {2, "TERMID"}};
constexpr TextRow kMaths[] = {{1, "COBOL"}, {2, "GEX"}};
// The values are single bits, but a lookup compares the whole value: 3, the sum of the first two,
// has no row and gives "UNKNOWN".
constexpr TextRow kTraceTypes[] = {{1, "SQLERR"}, {2, "SQLIO"}, {4, "STMT"}, {8, "ITEM"}};
constexpr TextRow kCommentLevels[] = {{0, "MINIMUM"}, {1, "INFO"}, {2, "LOGIC"}, {3, "DATA"}, {4, "STATEMENTS"}};
constexpr TextRow kTxmrEntries[] = {{1, "NONE"}, {2, "RDO"}, {3, "MACRO"}};

// The letters do not follow the numbers, since value 1 gives '3' and value 2 gives '1'; a cast or
// arithmetic cannot replace these tables.
constexpr CharRow kWorkDbChars[] = {{1, '3'}, {2, '1'}, {3, '4'}, {4, '2'}};
constexpr CharRow kParmFormChars[] = {{1, '4'}, {2, '2'}, {3, '1'}, {4, '3'}};
// Value 3 has no row, so it yields the fallback '0'.
constexpr CharRow kLinkageChars[] = {{1, '4'}, {2, '2'}, {4, '3'}, {5, '1'}};

// The row count is deduced from the array, so a table can grow without a change here.
template <std::size_t N>
const char* textOf(const TextRow (&rows)[N], unsigned value) {
    for (const TextRow& row : rows)
        if (row.value == value) return row.text;
    return kUnknown;
}

template <std::size_t N>
char charOf(const CharRow (&rows)[N], unsigned value, char otherwise) {
    for (const CharRow& row : rows)
        if (row.value == value) return row.letter;
    return otherwise;
}
}  // namespace

const char* enumToString(Enum_CobolVendor value) { return textOf(kCobolVendors, value); }
const char* enumToString(Enum_WorkDB value) { return textOf(kWorkDbs, value); }
const char* enumToString(Enum_InputEdit value) { return textOf(kInputEdits, value); }
const char* enumToString(Enum_DataMode value) { return textOf(kDataModes, value); }
const char* enumToString(Enum_PrintDest value) { return textOf(kPrintDests, value); }
const char* enumToString(Enum_Math value) { return textOf(kMaths, value); }
const char* mathText(Enum_Math value) { return enumToString(value); }
const char* enumToString(Enum_TraceType value) { return textOf(kTraceTypes, value); }
const char* enumToString(Enum_CommentLevel value) { return textOf(kCommentLevels, value); }
const char* enumToString(Enum_TxmrEntries value) { return textOf(kTxmrEntries, value); }

// A work database without a row gives a blank, whereas the two overloads below give '0'.
char enumToChar(Enum_WorkDB value) { return charOf(kWorkDbChars, value, ' '); }
char enumToChar(Enum_ParmForm value) { return charOf(kParmFormChars, value, '0'); }
char enumToChar(Enum_Linkage value) { return charOf(kLinkageChars, value, '0'); }
