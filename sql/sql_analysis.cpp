// The SQL analysis of an application's processes before its program is written.
#include "driver/tasks.h"

// Not analysed yet: the SQL statements of the processes keep their clause lists as given.
void Task_GenAppl::analyzeSQL() {}
