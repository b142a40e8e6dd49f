// The unit of the host template managers and their interpreter, shared by the files that hold
// them (templates/template_families.cpp, host_interpreter.cpp, hxa_family.cpp).
#pragma once

#include "services/module.h"

extern Module hostUnit;
