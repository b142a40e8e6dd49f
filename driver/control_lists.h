// The objects built from the lists of the Control record: links, devices, functions, and the
// operand descriptions of calls of those functions.
#pragma once

#include "driver/fmw_devices.h"
#include "driver/function_nodes.h"
#include "driver/link_entries.h"
#include "driver/operand_descriptions.h"
