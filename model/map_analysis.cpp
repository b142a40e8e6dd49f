// The analysis of maps and map groups.
#include "model/application_analysis.h"

// Not analysed yet: the model is left as it is.
void analyzeMap(Gex_Map&) {}
void analyzeMapGroup(Gex_MapGroup&) {}
