// Whether a program schedules its PSB in its own section QYZSCHEDULE-PSB: it needs a PSB and no
// caller hands it PCB masks. The section's writer asks this, and so does every writer that
// performs the section, so that a program never performs a section it lacks.
#pragma once

#include "model/application.h"

inline ABoolean schedulesPsb(const Gex_Appl& appl) { return appl.requiresPSB && !appl.hasQYZDLPCBAsInputParm; }
