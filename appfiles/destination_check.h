// The check of a destination before the midrange system's override command takes it. A
// destination can be set by 4GL statements and terminal input; only a qualified file name
// ("LIBRARY/FILE" or "FILE") that fits the command's field may go into the command text, since
// any other character (a blank, a parenthesis, a quote) could add parameters or commands to it.
#pragma once

#include "platform/astring.h"
#include "services/program_lines.h"

class Module;

struct DestinationCheck {
    Col column;                   // of the MOVE, INSPECT and IF lines; the IF's OR lines stand two further
    AString destination;          // the destination item
    unsigned destinationLength;   // its length
    AString commandField;         // the command's field of the new name, used as the work field
    unsigned fieldLength;         // the length of that field
};

// The check up to its IF: the destination goes into the command's field, where the name's
// characters become "A", the one "/" too, and a blank before a character is marked, so that a
// sound name leaves upper-case letters and trailing blanks alone. The IF holds when the
// destination does not fit the field, is blank or holds anything else; the caller writes the
// rejecting statements two columns further right and the END-IF, and moves the destination into
// the field again before the command.
void writeDestinationCheck(Module& unit, unsigned long site, const DestinationCheck& check);
