// The first-map processing of an online main application on QDBVS, the section
// QYZPROCESS-FIRST-MAP: after a help request the map is rebuilt and the run ends; otherwise the
// input is read into the first map and edited, and an edit error sends the map again, saves the
// storage and ends the run.
#include <cstdint>

#include "appmaps/map_requests.h"
#include "appmaps/qdb_map_input.h"
#include "driver/tasks.h"
#include "model/application.h"
#include "model/maps.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"

namespace {
Module module("ZQNMPIFM", "A1");

constexpr unsigned long kFirstMapComment = 229;
constexpr const char* kSection = "QYZPROCESS-FIRST-MAP";

// The condition of a row: the application has a working-storage record.
enum : std::uint32_t { kWorkingStorage = 1u << 0 };

constexpr Row kSavedStates[] = {
    {col(14), "SET QYZRTS-XFER-MAP-NOT-SAVED TO TRUE"},
    {Targets::all, kWorkingStorage, col(14), "SET QYZRTS-WSR-NOT-SAVED TO TRUE"},
    {col(14), "SET QYZRTS-CONTEXT-NOT-SAVED TO TRUE"},
    {col(0), ""},
    {col(14), "MOVE QYZRTS-FORMAT-INPUT TO QYZMSR-FUNCTION-ID"},
};

constexpr Row kEditError[] = {
    {col(18), "SET QYZRTS-1ST-MAP-EDIT-ERROR TO TRUE"},
    {col(18), "PERFORM QYZSAVE-WS"},
    {col(18), "GO TO QYZTERMINATE"},
};
}  // namespace

void Task_GenAppl::genQDBFirstMapProcessing() const {
    const Gex_Appl& appl = applInWriting();
    if (appl.firstMap == nullptr)
        internalError(module, __LINE__, "The first-map processing has no application with a first map");
    const Gex_Map& map = *appl.firstMap;
    sectionHead(module, __LINE__, kFirstMapComment);
    sectionLine(module, __LINE__, kSection);
    writeRebuildAfterHelp(module, __LINE__, map);
    writeRows(module, kSavedStates, {}, appl.workStorRecord != nullptr ? kWorkingStorage : 0u);
    mapServicesRequest(module, __LINE__, map.genName(), col(14));
    emptyLine(module, __LINE__);
    terminateTest(module, __LINE__, {.column = col(14)});
    emptyLine(module, __LINE__);
    writeInputEdits(module, __LINE__, map, [] { writeRows(module, kEditError); });
    sectionExit(module, __LINE__, kSection);
}
