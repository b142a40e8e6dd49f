// The statement-group edits of a conversed map: the section QYZEDIT-<map> that, for each
// variable whose edit routine is a statement group, tests whether the user modified one of its
// occurrences, runs the statement group if so, and leaves the section as soon as the routine
// set QYZFLO-YES. The converse and first-map logic perform the section after a map's input.
#include <cstdint>

#include "driver/tasks.h"
#include "model/application.h"
#include "model/map_group.h"
#include "model/map_variables.h"
#include "model/maps.h"
#include "model/statement_group.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"

namespace {
Module module("ZQNMPEDI", "C0");

constexpr unsigned long kEditSectionComment = 219;
constexpr unsigned char kEditByStatementGroup = 4;

// Whether the variable was modified: for several occurrences a loop that stops at the first
// modified one. The IF it leaves open is closed after the routine's call.
void writeModifiedTest(const Gex_MapVariable& variable, const AString& map) {
    const std::uint32_t occurs = variable.occurs();
    if (occurs < 2) {
        codeLine(module, __LINE__, col(12), "IF QYZHAST-MODIFIED OF " + variable.genName());
        codeLine(module, __LINE__, col(14), "OF QYZIMAP-" + map);
        return;
    }
    writeRows(module,
              {{col(12), "SET QYZITEM-NOT-MODIFIED TO TRUE"},
               {col(12), "PERFORM WITH TEST AFTER"},
               {col(14), "VARYING QYZMAP-INDEX FROM 1 BY 1"},
               {col(16), "UNTIL QYZMAP-INDEX = {occurs}"},
               {col(18), "OR QYZITEM-MODIFIED"},
               {col(14), "IF QYZHAST-MODIFIED OF {variable}"},
               {col(18), "OF QYZIMAP-{map}(QYZMAP-INDEX)"},
               {col(16), "SET QYZITEM-MODIFIED TO TRUE"},
               {col(14), "END-IF"},
               {col(12), "END-PERFORM"},
               {col(12), "IF QYZITEM-MODIFIED"}},
              {{"occurs", AString(occurs)}, {"variable", variable.genName()}, {"map", map}});
}

// The routine's call. A program that keeps a traceback enters the statement group with GO TO and
// comes back through QYZTRACEBACK to the numbered label; any other program performs it.
void writeRoutineCall(const AString& group, Gex_Appl& appl) {
    if (!appl.requiresTraceBack) {
        codeLine(module, __LINE__, col(14), "PERFORM " + group);
        codeLine(module, __LINE__, col(12), "END-IF.");
        return;
    }
    const AString label(++appl.tracebackEntryCount);
    writeRows(module,
              {{col(14), "PERFORM QYZINCR-TRACEBACK-PTR"},
               {col(14), "MOVE {label}"},
               {col(16), "TO QYZTRACEBACK-ENTRY(QYZTRACEBACK-PTR)"},
               {col(14), "GO TO {group}"},
               {col(12), "END-IF."},
               {col(8), "QYZLABEL-{label}."},
               {col(12), "CONTINUE."}},
              {{"label", label}, {"group", group}});
}

// The statement group the variable's edit routine names; a name that names none leaves the
// section without its call.
const Gex_StmtGrp& editRoutineOf(const Gex_MapVariable& variable, const Gex_Map& map) {
    const Gex_StmtGrp* group = Gex_StmtGrp::find(variable.editRtnName);
    if (group == nullptr)
        internalError(module, __LINE__,
                      "The edit routine " + variable.editRtnName + " of the variable " + variable.gexName() +
                          " of the map " + map.gexName() + " names no statement group");
    return *group;
}
}  // namespace

void Gex_Map::genStatementGroupEdits(Gex_Appl* appl) const {
    if (appl == nullptr) internalError(module, __LINE__, "Gex_Map::genStatementGroupEdits() without an application");
    const AString& map = genName();
    bool started = false;
    for (const Gex_MapVariable* variable : objects<Gex_MapVariable>(editOrderVariables)) {
        if (variable->editType != kEditByStatementGroup) continue;
        const Gex_StmtGrp& group = editRoutineOf(*variable, *this);
        if (!started) {
            sectionHead(module, __LINE__, kEditSectionComment, map);
            sectionLine(module, __LINE__, "QYZEDIT-" + map);
            started = true;
        }
        writeModifiedTest(*variable, map);
        writeRoutineCall(group.genName(), *appl);
        writeRows(module,
                  {{col(12), "IF QYZFLO-YES"}, {col(15), "GO TO QYZEDIT-{map}-X"}, {col(12), "END-IF."}},
                  {{"map", map}});
    }
    if (started) sectionExit(module, __LINE__, "QYZEDIT-" + map);
}

void Task_GenAppl::genStatementGroupEdits() const {
    Gex_Appl& appl = applInWriting();
    if (appl.mapGroup == nullptr) return;
    for (const Gex_Map* map : objects<Gex_Map>(appl.mapGroup->maps))
        if (map->isConversed) map->genStatementGroupEdits(&appl);
}
