#include "appmaps/qdb_map_input.h"

#include <cstdint>

#include "appmaps/map_requests.h"
#include "model/maps.h"
#include "services/module.h"

namespace {
// The unit that the tags of this file's rows name. The writers that call these helpers pass
// their own unit, which their messages name.
Module module("ZQNMPQIN", "A1");

// The conditions of the rows: whether the map has a statement-group edit routine.
constexpr When kGroupEdit = When::fact(0);

constexpr Row kRebuildAfterHelp[] = {
    {col(12), "IF QYZRTS-RESTORE-AFTER-HELP"},
    {col(14), "MOVE QYZRTS-REBUILD-MAP TO QYZMSR-FUNCTION-ID"},
};
constexpr Row kRebuildAfterHelpEnd[] = {
    {col(14), "GO TO QYZTERMINATE"},
    {col(12), "ELSE"},
};

// Without an edit routine the map is rebuilt with its error inside the error IF.
constexpr Row kEdits[] = {
    {col(14), "IF QYZAID-NO-BYPASS"},
    {Targets::all, kGroupEdit, col(16), "IF QYZMNO-NO-ERROR"},
    {Targets::all, kGroupEdit, col(18), "SET QYZMAP-NOT-SET-CLEARED OF {map} TO TRUE"},
    {Targets::all, kGroupEdit, col(18), "PERFORM QYZEDIT-{map}"},
    {Targets::all, kGroupEdit, col(18), "MOVE QYZRTS-FORMAT-OUTPUT TO QYZMSR-FUNCTION-ID"},
    {Targets::all, kGroupEdit, col(16), "ELSE"},
    {Targets::all, kGroupEdit, col(18), "MOVE QYZRTS-REBUILD-MAP TO QYZMSR-FUNCTION-ID"},
    {Targets::all, kGroupEdit, col(16), "END-IF"},
    {col(16), "IF QYZMNO-ERROR OR QYZMNO-RE-CONVERSE"},
    {Targets::all, !kGroupEdit, col(18), "MOVE QYZRTS-REBUILD-MAP TO QYZMSR-FUNCTION-ID"},
};
constexpr Row kEditsEnd[] = {
    {Targets::all, !kGroupEdit, col(16), "ELSE"},
    {Targets::all, !kGroupEdit, col(18), "SET QYZMAP-NOT-SET-CLEARED OF {map} TO TRUE"},
    {col(16), "END-IF"},
    {col(14), "END-IF"},
    {col(12), "END-IF."},
};
}  // namespace

void writeRebuildAfterHelp(Module& unit, unsigned long site, const Gex_Map& map) {
    writeRows(unit, kRebuildAfterHelp);
    mapServicesRequest(unit, site, map.genName(), col(14));
    writeRows(unit, kRebuildAfterHelpEnd);
}

void writeInputEdits(Module& unit, unsigned long site, const Gex_Map& map, const std::function<void()>& restart) {
    const std::uint32_t conditions = factIf(map.hasGroupEdit, kGroupEdit);
    const Fill mapFill[] = {{"map", map.genName()}};
    writeRows(unit, kEdits, mapFill, conditions);
    mapServicesRequest(unit, site, map.genName(), col(18));
    restart();
    writeRows(unit, kEditsEnd, mapFill, conditions);
}
