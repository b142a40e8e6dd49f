// Where the code generator opens the parts it writes. The run's template manager knows the
// folder (templates/template_mgr.cpp defines these), and it exists only after a Control task.
#pragma once

#include "platform/astring.h"

// Whether the run has a template manager to ask for the folder.
bool hasPartsFolder();
// The folder of the generated parts as the template manager resolves it: "." when none is
// configured, else the configured path with its symbolic parameters substituted, made absolute.
AString partsFolder();
