// The analysis of an application's hierarchical-database use.
#include "model/application_analysis.h"

// Not analysed yet: the model is left as it is.
void analyzeHdb(Gex_Appl&) {}
