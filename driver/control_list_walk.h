// What the builders of the Control record's list objects share besides the list walk
// (services/caller_lists.h): the lines of their trace dumps.
#pragma once

#include <cstdint>
#include <ostream>

#include "platform/astring.h"
#include "platform/caller_memory.h"
#include "services/caller_lists.h"
#include "services/condition.h"
#include "services/files.h"
#include "services/module.h"

// A dump's title line: "********", the function, "********".
inline void dumpTitle(Module& module, const char* function) {
    ZQN_TRACE(module, 4) << "********" << function << "********" << std::endl;
}

// A dump line: "--> ", the field's name padded to 14 characters, the value in parentheses.
inline void dumpField(Module& module, const char* label, const AString& value) {
    AString padded(label);
    if (padded.length() < 14) padded.leftJustify(14, ' ');
    ZQN_TRACE(module, 4) << "--> " << padded << "(" << value << ")" << std::endl;
}

inline void dumpField(Module& module, const char* label, unsigned value) { dumpField(module, label, AString(value)); }
