// Whether a program schedules its PSB in its own section QYZSCHEDULE-PSB: it needs a PSB and no
// caller hands it PCB masks. The section's writer asks this, and so does every writer that
// performs the section, so that a program never performs a section it lacks.
#pragma once

#include "model/application.h"
#include "services/target_profile.h"
#include "services/task_set.h"

inline ABoolean schedulesPsb(const Gex_Appl& appl) { return appl.requiresPSB && !appl.hasQYZDLPCBAsInputParm; }

// Whether a program declares what its database calls name: the HDB copybook or areas, the PSB's
// address list, the PCB masks and QYZDLPCB. Every program that needs a PSB does; so does a
// program on DKWTXMR whose processes or statements call the database, or that is handed PCB
// masks, since DKWTXMR never schedules a PSB and its calls and its parameter list still name the
// masks. The declaring writers ask this, so that no call names a mask the program lacks.
inline ABoolean declaresPsbLinkage(const Gex_Appl& appl) {
    return appl.requiresPSB || (runTarget().workstation &&
                                (appl.hasHDBCallProcess || appl.callsGEXTHDB || appl.hasQYZDLPCBAsInputParm));
}
