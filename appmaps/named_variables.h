// The variables of a map that the data of its programs holds: those with a 4GL name, in edit
// order. The internal map, the call area and the moves between the two take the same list, so
// that every variable a move names is declared in both structures.
#pragma once

#include <vector>

#include "model/map_variables.h"
#include "model/maps.h"
#include "services/sequence.h"

inline std::vector<const Gex_MapVariable*> namedVariables(const Gex_Map& map) {
    std::vector<const Gex_MapVariable*> named;
    for (const Gex_MapVariable* variable : objects<Gex_MapVariable>(map.editOrderVariables))
        if (variable->isNamed()) named.push_back(variable);
    return named;
}
