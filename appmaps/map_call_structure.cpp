// The call area QYZAE-<map> in which a map travels between programs: for each occurrence of
// each variable six reserved bytes, the length of the data and the data item, without the
// internal map's header and adjunct bytes. A program that passes the map on a CALL holds it in
// working storage, with VALUE clauses; a called program receives it in its linkage section.
// The data items are those of the internal map's working-storage form, so that a variable's
// bytes move unchanged between the two structures.
#include <cstdint>
#include <vector>

#include "appmaps/named_variables.h"
#include "model/map_variables.h"
#include "model/maps.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/task_set.h"

namespace {
Module module("ZQNMPPRM", "A2");

// The facts of the rows.
constexpr When kLinkage = When::fact(0);   // the linkage section, without VALUE clauses
constexpr When kRepeated = When::fact(1);  // a variable shown two or more times: a table of its occurrences
constexpr When kStorage = !kLinkage;       // working storage, with its VALUE clauses
constexpr When kSingle = !kRepeated;       // a variable shown once

constexpr Row kHeadRows[] = {
    {col(8), "01  QYZAE-{map}."},
    {col(12), "05  QYZMAP-DATA."},
};

// The one byte of a map without variables.
constexpr Row kNoDataRows[] = {
    {Targets::all, kLinkage, col(16), "15  FILLER              PIC X(1)."},
    {Targets::all, kStorage, col(16), "15  FILLER              PIC X(1) VALUE SPACES."},
};

// The group of one variable and the reserved bytes and data length that lead each of its
// elements; the data item follows.
constexpr Row kElementRows[] = {
    {Targets::all, kSingle, col(14), "10  FILLER."},
    {Targets::all, kRepeated, col(14), "10  FILLER    ", "OCCURS {occurs} TIMES."},
    {Targets::all, kLinkage, col(16), "15  FILLER              ", "PIC X(6)."},
    {Targets::all, kLinkage, col(16), "15  QYZHAST-ALNG        ", "PIC S9(4) ", ClauseEnd::binary},
    {Targets::all, kStorage, col(16), "15  FILLER              ", "PIC X(6) VALUE SPACES."},
    {Targets::all, kStorage, col(16), "15  QYZHAST-ALNG        ", "PIC S9(4) ", ClauseEnd::binaryOpen},
    {Targets::all, kStorage, col(40), "VALUE +{length}."},
};
}  // namespace

void Gex_Map::genCallStructure(ABoolean forLinkage) const {
    const std::uint32_t form = factIf(forLinkage, kLinkage);
    const Fill head[] = {{"map", genName()}};
    writeRows(module, kHeadRows, head);
    const std::vector<const Gex_MapVariable*> variables = namedVariables(*this);
    if (variables.empty()) writeRows(module, kNoDataRows, {}, form);
    for (const Gex_MapVariable* variable : variables) {
        const std::uint32_t occurs = variable->occurs();
        const Fill fills[] = {{"occurs", AString(occurs)}, {"length", AString(variable->itemStorage().length)}};
        writeRows(module, kElementRows, fills, form | factIf(occurs >= 2, kRepeated));
        variable->genItemPicture(false, false);
    }
}
