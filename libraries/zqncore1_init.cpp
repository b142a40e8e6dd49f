// Start and end of a run for core library 1: its statics live for exactly one run.
#include "libraries/library_init.h"
#include "services/run_statics.h"

extern "C" void CR1initDLL() { constructRunStatics(kCore1Library); }
extern "C" void CR1termDLL() { destroyRunStatics(kCore1Library); }
