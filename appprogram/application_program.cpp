// The COBOL program of an application.
#include "driver/tasks.h"

// Not generated yet: this part of the generator writes nothing so far.
void Task_GenAppl::genProgram() {}
