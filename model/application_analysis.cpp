// The analysis of an application before its program is written.
#include "driver/tasks.h"

// Not generated yet: this part of the generator writes nothing so far.
void Task_GenAppl::doAnalysis() {}
