// Lines that the sections of the QDB message-processing main-line share, and the control
// section it shares with the batch main-line.
#pragma once

#include <span>

#include "platform/astring.h"
#include "services/program_lines.h"

class Module;

// The test after a step that may fail: "IF QYZRTS-TERMINATE-ON-ERROR" in `column`, the jump to the
// section's exit paragraph two columns further right, and "END-IF" under the IF.
void leaveSectionOnError(Module& unit, unsigned column, const AString& section);

// QYZCONTROL, headed by the unit's comment `comment`: the run unit's first entry performs
// QYZMASTER, an entry from another program of the run unit QYZDEPENDENT under the caller's name.
// `last` ends the IF: the batch main-line sets the program's return code after it.
void writeMasterOrDependentControl(Module& unit, unsigned long site, unsigned long comment, std::span<const Row> last);

// Whether the working-storage record and the transfer data travel in the scratch-pad area's data:
// the program keeps a scratch pad and the option does not ask for its ADF form (which sends them
// in the non-map message as a program without a scratch pad does).
bool carriesDataInScratchPad();
