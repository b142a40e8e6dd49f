// Outside text placed between quote characters in generated source. Every such text is written
// through quotedLiteral, which doubles each quote character of the text, so that no text can end
// the literal early and leave the rest of it as source.
#pragma once

#include "platform/astring.h"

// The quote character, the text with each of its quote characters written twice, the quote
// character. Double-byte characters and shift-out/shift-in runs are copied unchanged.
AString quotedLiteral(const AString& text, char quote);

// One character as a literal: quotedLiteral of it, or the hexadecimal literal X"hh" of its byte
// for a byte that no line of a program holds alone inside a quoted literal: a control character (a
// byte below 32, or 127: a line end would split the line, a shift code would open or close a
// double-byte run) or a first byte of a double-byte character (leadByteRanges), which would take
// the closing quote as its second byte.
AString characterLiteral(unsigned char character, char quote);

// quotedLiteral of the text's whole characters within its first `bytes` bytes: the value of a
// field of that width that holds the beginning of a longer text (a double-byte character that
// would be cut goes whole).
AString quotedLiteralWithin(const AString& text, unsigned bytes, char quote);

// The value of a text that may be empty, as a VALUE clause or a MOVE writes it: the quoted
// literal, or the figurative constant SPACES for an empty text, since no COBOL literal is
// empty.
AString literalOrSpaces(const AString& text, char quote);

// The characters that a literal's body stands for: each doubled quote character becomes one
// (a quote character standing alone is kept as it is). quotedLiteral of the result gives the
// body back between quotes.
AString literalContent(const AString& body, char quote);
