// Analysis passes whose rules come with the process, file, hierarchical-database and map
// analyses; until those are written they leave the model as it is.
#include "model/application_analysis.h"

void linkMainProcess(Gex_MainProc&) {}
void analyzeProcess(Gex_Process&, Gex_Appl&) {}
void analyzeFile(Gex_File&, Gex_Appl&) {}
void analyzeHdb(Gex_Appl&) {}
void analyzeMap(Gex_Map&) {}
void analyzeMapGroup(Gex_MapGroup&) {}
