// Reads a class list of the model for tests: the names of its objects in list order.
#pragma once

#include <string>
#include <vector>

#include "services/sequence.h"

template <class T, class Name>
std::vector<std::string> namesIn(const sequence& list, Name name) {
    std::vector<std::string> names;
    for (const T* object : objects<T>(list)) names.push_back(name(*object).str());
    return names;
}
