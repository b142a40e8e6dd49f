// The files a Control request names, which the Control task reads (control_file_checks.cpp).
#pragma once

#include "workbench/reader/definition_value.h"

// Refuses a Control request without reservedWordsFileName, which the Control task needs, and a
// user id that the job card its run opens with cannot hold (checkJobCards): checked after
// everything else, as the task would end the run where it comes.
void checkReservedWordFiles(const DefinitionValue& root);
