// Reads a class list of the model for tests: the names of its objects in list order.
#pragma once

#include <string>
#include <vector>

#include "services/sequence.h"

template <class T, class Name>
std::vector<std::string> namesIn(const sequence& list, Name name) {
    std::vector<std::string> names;
    for (const seqnode* node = list.first; node; node = node->next)
        names.push_back(name(*static_cast<const ObjectNode<T>*>(node)->object).str());
    return names;
}
