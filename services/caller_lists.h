// Walking the caller's singly linked lists (task requests, the Control record's lists, member
// definitions): each node is read through its view, whose next() gives the next node's
// address and whose kSize its size.
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "platform/caller_memory.h"
#include "services/condition.h"
#include "services/module.h"

// The caller image of the running call; severe 62 when there is none.
inline const CallerMemory& callerImage(Module& module) {
    const CallerMemory* memory = CallerMemory::current();
    if (memory == nullptr) internalError(module, __LINE__, "No caller image in this run");
    return *memory;
}

// Visits every node of a list from the first to the one whose next address is 0. A list with
// more nodes than the image can hold comes back on itself and would never end: it is
// reported as severe 62 naming the list.
template <class View, class Visit>
void walkCallerList(Module& module, std::uint32_t first, const char* listName, Visit visit) {
    const CallerMemory& image = callerImage(module);
    const std::uint32_t mostNodes = image.size() / View::kSize;
    std::uint32_t visited = 0;
    for (std::uint32_t node = first; node != 0; node = View(image, node).next()) {
        if (++visited > mostNodes) internalError(module, __LINE__, AString("The list of ") + listName + " does not end");
        visit(node);
    }
}
