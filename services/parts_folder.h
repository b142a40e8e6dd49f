// Where the code generator opens the parts it writes. The run's template manager knows the
// folder (templates/template_mgr.cpp defines these), and it exists only after a Control task.
#pragma once

#include "platform/astring.h"

// Whether the run has a template manager to ask for the folder.
bool hasPartsFolder();
// The folder of a part as the template manager resolves it: "." when none is configured, else
// the configured path with its symbolic parameters substituted, made absolute. "QYZMBR" is the
// part's member (the name before its extension) and "QYZPTYPE" its part type while the path is
// resolved, as for the part's entry in the parts control file, so that a folder configured by
// member or part type is the one the entry names.
AString partsFolder(const AString& member, const char* partType);
