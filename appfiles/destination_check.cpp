#include "appfiles/destination_check.h"

#include <cstring>
#include <string>

#include "services/condition.h"
#include "services/module.h"

namespace {
// The characters of a qualified file name but the one "/" between library and file, each of
// which the check turns into an "A".
constexpr const char* kFileNameCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789$#@_.";
}  // namespace

void writeDestinationCheck(Module& unit, unsigned long site, const DestinationCheck& check) {
    if (check.fieldLength == 0 || check.fieldLength >= check.destinationLength)
        internalError(unit, static_cast<int>(site), "The destination " + check.destination +
                                                        " has no part beyond the command field " + check.commandField);
    const Col c = check.column;
    const Col more = col(c.value + 2);
    // The part of the destination that the command's field cannot take.
    const AString beyond = "(" + AString(check.fieldLength + 1) + ":" +
                           AString(check.destinationLength - check.fieldLength) + ")";
    codeLine(unit, site, c, "MOVE " + check.destination + " TO " + check.commandField);
    codeLine(unit, site, c, "INSPECT " + check.commandField + " CONVERTING");
    codeLine(unit, site, more, AString("\"") + kFileNameCharacters + "\"");
    codeLine(unit, site, more, "TO \"" + AString(std::string(std::strlen(kFileNameCharacters), 'A')) + "\"");
    codeLine(unit, site, c, "INSPECT " + check.commandField + " REPLACING FIRST \"/\" BY \"A\"");
    codeLine(unit, site, c, "INSPECT " + check.commandField + " REPLACING ALL \" A\" BY \"/A\"");
    codeLine(unit, site, c, "IF " + check.destination + " " + beyond + " NOT = SPACES");
    codeLine(unit, site, more, "OR " + check.commandField + " = SPACES");
    codeLine(unit, site, more, "OR " + check.commandField + " IS NOT ALPHABETIC-UPPER");
}
