// The data-description source of an application's files on the midrange target.
#include "driver/tasks.h"

// Not generated yet: this part of the generator writes nothing so far.
void Task_GenAppl::genDataDescription() {}
