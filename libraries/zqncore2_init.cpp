// Start and end of a run for core library 2: its statics live for exactly one run.
#include "libraries/library_init.h"
#include "services/run_statics.h"

extern "C" void CR2initDLL() { constructRunStatics(kCore2Library); }
extern "C" void CR2termDLL() { destroyRunStatics(kCore2Library); }
