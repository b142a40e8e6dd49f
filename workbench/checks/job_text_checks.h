// The texts of the definition that the run's job statements hold (job_text_checks.cpp).
#pragma once

#include "workbench/reader/definition_value.h"
#include "workbench/checks/member_checks.h"

// The user id in the job card of the preparation job that a Control request's run opens on the
// host families (HXA, QDB, JRW and HXB), which write it whether or not the run generates
// (`generates`: the run has a generation request).
void checkJobCards(const DefinitionValue& control, bool generates);
// At a generation point: the user id in the job of RXMDS, the step names of the generated
// applications' compile steps, and the system names and numbers of the files in the run jobs.
void checkJobTexts(const DefinedMembers& members);
