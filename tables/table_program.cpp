// The table program of a table.
#include "driver/tasks.h"

// Not generated yet: this part of the generator writes nothing so far.
void Task_GenTable::genProgram() {}
