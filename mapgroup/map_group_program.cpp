// The FMW source, map I/O copybook, format module and mapping program of a map group.
#include "driver/tasks.h"

// Not generated yet: this part of the generator writes nothing so far.
void Task_GenMapGroup::genProgram() {}
