// The converse of a terminal map on QDBVS, where every program runs segmented: the map is sent,
// a restart label is pushed on the traceback, the program saves its storage and ends. The next
// run, started with the terminal's answer, comes back to the label: the map is rebuilt after
// help, or its input is read and edited; an edit error sends the map again and saves and ends
// the program once more, to come back to the same label.
#include "appmaps/map_requests.h"
#include "appmaps/qdb_map_input.h"
#include "driver/tasks.h"
#include "model/application.h"
#include "model/maps.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"

namespace {
Module module("ZQNMPICV", "A1");

// The restart label pushed, the storage saved and the run ended, the first line in that
// column; `end` ends the last statement.
void writeSaveAndEnd(unsigned long site, Col column, const AString& label, const char* end) {
    codeLine(module, site, column, "SET QYZRTS-CONVERSE TO TRUE");
    codeLine(module, site, column, "PERFORM QYZINCR-TRACEBACK-PTR");
    codeLine(module, site, column, "MOVE " + label);
    codeLine(module, site, col(column.value + 2), "TO QYZTRACEBACK-ENTRY(QYZTRACEBACK-PTR)");
    codeLine(module, site, column, "PERFORM QYZSAVE-WS");
    codeLine(module, site, column, AString("GO TO QYZTERMINATE") + end);
}
}  // namespace

void Task_GenAppl::genQdbConverse(const Gex_Map& map, const Gex_Process&, Gex_Appl& appl) const {
    // One restart label for the converse, pushed after the send and again after an edit error.
    const AString label(++appl.tracebackEntryCount);
    codeLine(module, __LINE__, col(12), "MOVE QYZRTS-FORMAT-OUTPUT TO QYZMSR-FUNCTION-ID");
    mapServicesRequest(module, __LINE__, map.genName(), col(12));
    writeSaveAndEnd(__LINE__, col(12), label, ".");
    codeLine(module, __LINE__, col(8), "QYZLABEL-" + label + ".");
    writeRebuildAfterHelp(module, __LINE__, map);
    writeRows(module,
              {{col(14), "SET QYZRTS-CONTEXT-NOT-SAVED TO TRUE"},
               {col(14), "MOVE QYZRTS-FORMAT-INPUT TO QYZMSR-FUNCTION-ID"}});
    mapServicesRequest(module, __LINE__, map.genName(), col(14), TerminateTest{.column = col(14)});
    emptyLine(module, __LINE__);
    writeInputEdits(module, __LINE__, map, [&] { writeSaveAndEnd(__LINE__, col(18), label, ""); });
}
