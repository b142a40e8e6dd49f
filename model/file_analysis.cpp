// The analysis of the files an application uses.
#include "model/application_analysis.h"

// Not analysed yet: the model is left as it is.
void analyzeFile(Gex_File&, Gex_Appl&) {}
