// The analysis of main processes and processes before a program is written.
#include "model/application_analysis.h"

// Not analysed yet: the model is left as it is.
void linkMainProcess(Gex_MainProc&) {}
void analyzeProcess(Gex_Process&, Gex_Appl&) {}
