// Lines that the sections of the QDB message-processing main-line share.
#pragma once

#include "platform/astring.h"
#include "services/program_lines.h"

class Module;

// The test after a step that may fail: "IF QYZRTS-TERMINATE-ON-ERROR" in `column`, the jump to the
// section's exit paragraph two columns further right, and "END-IF" under the IF.
void leaveSectionOnError(Module& unit, unsigned long site, unsigned column, const AString& section);

// Whether the working-storage record and the transfer data travel in the scratch-pad area's data:
// the program keeps a scratch pad and the option does not ask for its ADF form (which sends them
// in the non-map message as a program without a scratch pad does).
bool carriesDataInScratchPad();
