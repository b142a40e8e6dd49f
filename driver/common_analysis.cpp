// The common analysis: what needs the complete model of the members defined so far (special
// words, aliases, the passes over maps, map groups, records, call parameters and tables). It
// runs at the end of every Define task.
#include "driver/task_set.h"

// The passes come with the analysis; until then there is nothing to do after a Define task.
void TaskSet::doCommonAnalysis() {}
