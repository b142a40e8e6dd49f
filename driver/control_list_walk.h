// What the builders of the Control record's list objects share: the caller image of the
// running call, the walk along a list, and the lines of their trace dumps.
#pragma once

#include <cstdint>
#include <ostream>

#include "platform/astring.h"
#include "platform/caller_memory.h"
#include "services/condition.h"
#include "services/files.h"
#include "services/module.h"

// The caller image of the running call; severe 62 when there is none.
inline const CallerMemory& controlListImage(Module& module) {
    const CallerMemory* memory = CallerMemory::current();
    if (memory == nullptr) internalError(module, 1, "No caller image for the lists of the Control record");
    return *memory;
}

// Visits every entry of a list from its first entry to the one whose next address is 0.
// A list with more entries than the image can hold comes back on itself and would never end:
// it is reported as severe 62 naming the list.
template <class View, class Visit>
void walkControlList(Module& module, std::uint32_t first, const char* listName, Visit visit) {
    const CallerMemory& image = controlListImage(module);
    const std::uint32_t mostEntries = image.size() / View::kSize;
    std::uint32_t visited = 0;
    for (std::uint32_t entry = first; entry != 0; entry = View(image, entry).next()) {
        if (++visited > mostEntries) internalError(module, 2, AString("The list of ") + listName + " does not end");
        visit(entry);
    }
}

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
