// The delimiter of the COBOL data clauses that items write (the clause writers themselves are
// members of the item classes, defined in data_clauses.cpp).
#pragma once

// 1 ends the clause, and with it the item's data description, with "."; any other value
// adds nothing.
enum Enum_Delimiter : unsigned char { DelimNone = 0, DelimPeriod = 1 };

// "." for 1, the empty text for every other value.
const char* enumToString(Enum_Delimiter delimiter);
