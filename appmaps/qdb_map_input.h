// What the first-map processing and the converse on QDBVS share, written under the caller's
// unit: the rebuild of the map after a help request, and the edits of the map's input with the
// resend of the map after an edit error. Both run segmented: after the resend the caller's
// lines save the program and end it.
#pragma once

#include <functional>

#include "platform/astring.h"
#include "services/program_lines.h"

class Gex_Map;
class Module;

// "IF QYZRTS-RESTORE-AFTER-HELP": the map is rebuilt and the run ends; the ELSE that follows
// goes on with the input, which the caller writes.
void writeRebuildAfterHelp(Module& unit, unsigned long site, const Gex_Map& map);

// From "IF QYZAID-NO-BYPASS" to the "END-IF." that ends the ELSE of the rebuild after help: the
// edit routine when the map has one, and after an edit error the map sent again followed by the
// lines `restart` writes (in column 18, inside the error IF).
void writeInputEdits(Module& unit, unsigned long site, const Gex_Map& map, const std::function<void()>& restart);
