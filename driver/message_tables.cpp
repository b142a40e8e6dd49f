// The message table of a MESSAGE table on the midrange target.
#include "driver/tasks.h"

// Not generated yet: this part of the generator writes nothing so far.
void Task_GenTable::genFile() {}
