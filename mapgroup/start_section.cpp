// The section QYZSTART of a mapping program: a print request names its map in the map header;
// the section hands it to the map's QYZHANDLE- section, and a name of no print map of the group
// is the run-time's error 51.
#include <ostream>

#include "driver/tasks.h"
#include "mapgroup/mapping_program.h"
#include "model/map_group.h"
#include "model/maps.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/sequence.h"
#include "services/target_set.h"
#include "services/task_set.h"

namespace {
// Builds the entry dispatch of the generated program as one EVALUATE over the requested map name,
// with a WHEN for each print map and a closing WHEN OTHER for the error. The map branches come
// from the group at generation time, the rest from a fixed table filtered by target. Both outcomes
// leave through QYZGOBACK.
Module module("ZQNMPEVL", "C0");

constexpr unsigned long kStartComment = 220;

// The complement of rxmds, so each target gets exactly one of the two error calls.
constexpr TargetSet kOthers = Targets::all - Targets::rxmds;

// These rows close the EVALUATE opened by the method, so they must follow the last map branch.
// Error 51 is raised only if QYZRTS-SET holds; otherwise an unknown name simply returns.
constexpr Row kUnknownMapRows[] = {
    {col(14), "WHEN OTHER"},
    {col(16), "IF QYZRTS-SET"},
    {col(18), "MOVE 51 TO QYZRTS-ERROR-NUM"},
    {Targets::rxmds, 0, col(18), "CALL \"{ERR}\" USING"},
    {Targets::rxmds, 0, col(38), "QYZRTS-CONTROL-BLOCK"},
    {Targets::rxmds, 0, col(27), "BY CONTENT \"C0x04, M0051:2, M0192:3;\""},
    {Targets::rxmds, 0, col(38), "QYZHEB-NAME"},
    {Targets::rxmds, 0, col(38), "LENGTH OF QYZHEB-NAME"},
    {Targets::rxmds, 0, col(38), "QYZHEB-GROUP"},
    {Targets::rxmds, 0, col(38), "LENGTH OF QYZHEB-GROUP"},
    {Targets::rxmds, 0, col(38), "QYZMGC-PGMNAME"},
    {Targets::rxmds, 0, col(38), "LENGTH OF QYZMGC-PGMNAME"},
    {Targets::rxmds, 0, col(38), "QYZMGC-GEN-DATE"},
    {Targets::rxmds, 0, col(38), "LENGTH OF QYZMGC-GEN-DATE"},
    {Targets::rxmds, 0, col(38), "QYZMGC-GEN-TIME"},
    {Targets::rxmds, 0, col(38), "LENGTH OF QYZMGC-GEN-TIME"},
    {kOthers, 0, col(18), "CALL \"{SVC}\" USING QYZRTS-CONTROL-BLOCK"},
    {kOthers, 0, col(40), "QYZRTS-ERROR-REQUEST-BLOCK"},
    {kOthers, 0, col(40), "QYZHEB-MAP"},
    {col(16), "END-IF"},
    {col(12), "END-EVALUATE"},
    {col(12), "GO TO QYZGOBACK."},
};
}  // namespace

void Task_GenMapGroup::genMspQYZSTART() const {
    ZQN_TRACE(module, 1) << "Entering Task_GenMapGroup::genMspQYZSTART()" << std::endl;
    if (pMapGroup == nullptr) internalError(module, __LINE__, "No map group for the mapping program of " + memberName);
    sectionHead(module, __LINE__, kStartComment);
    sectionLine(module, __LINE__, "QYZSTART");
    // Written ahead of the EVALUATE, so the performed map sections find the I/O area already
    // addressed.
    if (mspKind() == MspMessageQueue)
        codeLine(module, __LINE__, col(12), "SET ADDRESS OF QYZPRTMAP-IO-AREA TO QYZRTS-MS-IO-PTR");
    codeLine(module, __LINE__, col(12), "EVALUATE QYZHEB-NAME");
    codeLine(module, __LINE__, col(17), "OF  QYZHEB-MAP");
    for (const Gex_Map* map : objects<Gex_Map>(pMapGroup->maps)) {
        // A request for a map skipped here falls to WHEN OTHER; a group without print maps gets
        // that branch alone.
        if (!map->isPrintMap) continue;
        // The comparison uses gexName() while the section name uses genName(), so the two must not
        // be interchanged.
        codeLine(module, __LINE__, col(14), "WHEN " + quotedLiteral(map->gexName(), '"'));
        codeLine(module, __LINE__, col(16), "PERFORM QYZHANDLE-" + map->genName());
    }
    // Both names go in bare because the rows carry the quotes.
    const Fill fills[] = {{"ERR", taskSet.uxrERR}, {"SVC", taskSet.uxrSVC}};
    writeRows(module, kUnknownMapRows, fills);
    sectionExit(module, __LINE__, "QYZSTART");
    ZQN_TRACE(module, 1) << "Leaving Task_GenMapGroup::genMspQYZSTART()" << std::endl;
}
