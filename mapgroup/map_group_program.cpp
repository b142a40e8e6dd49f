// The FMW source, map I/O copybook, format module and mapping program of a map group.
#include <ostream>

#include "driver/task_set.h"
#include "driver/tasks.h"
#include "model/map_group.h"
#include "services/condition.h"
#include "services/files.h"
#include "services/module.h"
#include "services/target_set.h"

namespace {
Module module("ZQNMPPGM", "H0");

constexpr int kFormatModuleWritten = 22;

// The batch targets without a terminal get no format module.
constexpr TargetSet kFormatModuleTargets = Targets::all - TargetSet{SysHXABATCH, SysHXBBATCH, SysZVBATCH};
}  // namespace

// Of the parts of a group only the format module is generated so far.
void Task_GenMapGroup::genProgram() {
    ZQN_TRACE(module, 1) << "Entering Task_GenMapGroup::genProgram()" << std::endl;
    if (pMapGroup->hasTerminalMaps && kFormatModuleTargets.hasRunTarget()) {
        genFormatModule();
        report(module, 1, kFormatModuleWritten, kSevInfo, {memberName + "FM", memberName});
    }
    ZQN_TRACE(module, 1) << "Exiting Task_GenMapGroup::genProgram()" << std::endl;
}
