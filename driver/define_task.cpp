// The Define task: turns the caller's member definitions into the application model.
#include <ostream>

#include "driver/tasks.h"
#include "services/condition.h"
#include "services/files.h"
#include "services/module.h"

namespace {
Module module("ZQNCLDEF", "A0");
}

// Member definitions are not turned into model objects yet: a Define task with members is
// refused rather than silently defining nothing; one with an empty list defines nothing.
void Task_Define::execute() {
    ZQN_TRACE(module, 1) << "Task_Define::execute()" << std::endl;
    if (currentNode != 0) internalError(module, 1, "Member definitions are not supported yet");
}
