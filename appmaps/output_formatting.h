// What the writers of map-variable output formatting share: the unit that tags their lines, the
// options of the run they follow, the literal of a fill character, the receiving reference built
// from the caller's names, and the tests that tell the occurrence block what its editing writes.
#pragma once

#include "platform/astring.h"

class Gex_MapVarOcc;
class Module;

// ZQNMPEDO: the occurrence block, its fill and default pieces, and the text, numeric and date
// editing.
extern Module outputFormattingUnit;

namespace output_formatting {

// The options of the run: fields without a fill character are filled with LOW-VALUES, blank or
// zero values get asterisks when the program asks for them, text is moved without its leading
// blanks.
bool useNullFill();
bool useSetFull();
bool leftJustify();

// A double-byte field on DKWTXMR, whose value is addressed through QYZINP-DATA in double-byte
// characters.
bool isDbcsOnDkwtxmr(const Gex_MapVarOcc& occurrence);

// The literal of a character: between quotes, a quote written twice; a control character (a fill
// character may be any byte) as its hexadecimal literal X"hh".
AString literalOf(unsigned char character);

// A receiving item followed by its two qualifications, each after one blank as the caller gives
// them (an empty one leaves its place empty).
AString qualified(const AString& item, const AString& qualifier, const AString& outerQualifier);

// Whether the text editing moves the value at all: a justification that is neither none, left
// nor right moves none, and without a fill character its block has no statement.
bool textEditingMovesValue(const Gex_MapVarOcc& occurrence, unsigned char fill);
// Whether the date editing writes the value's move: only numeric and character fields have one.
bool dateEditingMovesValue(const Gex_MapVarOcc& occurrence);

// A left-justified numeric field passes its edited text through QYZWORK-FORMAT-FIELD, 30 bytes
// long: a longer field is an internal error (message 62) naming the variable and its length.
void refuseOverlongWorkField(const Gex_MapVarOcc& occurrence);

}  // namespace output_formatting
