// The requests of a process on a map that does not converse with the terminal: DISPLAY shows a
// terminal map once through the run-time services; DISPLAY and CONVERSE of a print map format
// and print it, and CLOSE closes its print output, through the map group's mapping services
// program, with the destination that the kind of the print file QYZPRINT gives.
#include <cstdint>

#include "appmaps/map_requests.h"
#include "driver/tasks.h"
#include "model/files.h"
#include "model/maps.h"
#include "model/processes.h"
#include "model/psb.h"
#include "services/condition.h"
#include "services/enums.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"
#include "services/target_set.h"
#include "services/task_set.h"

namespace {
Module module("ZQNMPDSP", "C0");

// The facts of the destination rows.
constexpr When kPcb = When::fact(0);           // the output goes through a PCB of the program
constexpr When kMessageQueue = When::fact(1);  // the print file is a single-segment message queue

// The kinds of print file that name a destination, with the request block's flag of each.
struct Destination {
    FileKind kind;
    const char* flag;
};
constexpr Destination kDestinations[] = {
    {FileBSEQ, "QYZMSR-USE-SEQ-FILE"},    {FileDynKIDX, "QYZMSR-USE-SEQ-FILE"},
    {FileLSQF, "QYZMSR-USE-LSQF-FILE"},   {FileSingleSegQueue, "QYZMSR-USE-MSG-QUEUE"},
    {FileTDQueue, "QYZMSR-USE-TD-QUEUE"}, {FileSpool, "QYZMSR-USE-SPQ-SPOOL"},
    {FileRtsSerial, "QYZMSR-USE-DYNAMIC-SEQ"},
};

// Places: {flag} the destination's flag, {pcb} the number of the PCB the output goes through.
constexpr Row kDestinationRows[] = {
    {col(12), "SET {flag} TO TRUE"},
    {Targets::all, !kPcb, col(12), "SET QYZMSR-DEST-PCB TO NULL"},
    {Targets::all, kPcb, col(12), "SET QYZMSR-DEST-PCB TO ADDRESS OF QYZPCB-{pcb}"},
    {Targets::all, kPcb, col(12), "MOVE {pcb} TO QYZMSR-DEST-PCB-NUM"},
    {Targets::all, !kMessageQueue, col(12), "MOVE SPACES TO QYZMSR-DEST-NAME"},
    {Targets::all, kMessageQueue, col(12), "MOVE QYZDESTP TO QYZMSR-DEST-NAME"},
    {col(12), "MOVE QYZDESTP TO QYZMSR-QYZDESTP-NAME"},
};

// The destination name folded to upper case by the run-time services.
constexpr Row kFoldRows[] = {
    {col(12), "MOVE QYZRTS-FOLD-STRING TO QYZRTS-FLD-SVCS-NUM"},
    {col(12), "SET QYZRTS-FLD-TYPE-SCHA TO TRUE"},
    {col(12), "MOVE 65 TO QYZRTS-FLD-BYTES"},
};

// The mapping services program: on RXMDS it takes the run-time control block first.
constexpr Row kMappingServicesCall[] = {
    {Targets::rxmds, 0, col(12), "CALL QYZAPP-MSP-PROGRAM USING QYZRTS-CONTROL-BLOCK"},
    {Targets::rxmds, 0, col(38), "QYZMSR-REQUEST-BLOCK"},
    {Targets::all - Targets::rxmds, 0, col(12), "CALL QYZAPP-MSP-PROGRAM USING QYZMSR-REQUEST-BLOCK"},
    {col(38), "QYZMP-{map}"},
};

const Gex_File& printFile() {
    const Gex_File* file = Gex_File::find("QYZPRINT");
    if (file == nullptr) internalError(module, __LINE__, "No QYZPRINT file structure found");
    return *file;
}

// The number of the PCB the print output goes through: the selector of a message queue's
// Control-record entry, the position in the PSB of an LSQF file's PCB.
AString pcbOf(const Gex_File& file) {
    if (file.fileType == FileSingleSegQueue) return AString(file.pcbNumber);
    if (file.pcb == nullptr)
        internalError(module, __LINE__,
                      "The print file QYZPRINT has no PCB " + AString(file.pcbNumber) + " in the application's PSB");
    return AString(file.pcb->pcbNumber);
}

void writeDestination(const Gex_File& file) {
    for (const Destination& destination : kDestinations) {
        if (destination.kind != file.fileType) continue;
        const bool pcb = file.fileType == FileSingleSegQueue || file.fileType == FileLSQF;
        const std::uint32_t conditions = factIf(pcb, kPcb) | factIf(file.fileType == FileSingleSegQueue, kMessageQueue);
        const Fill fills[] = {{"flag", destination.flag}, {"pcb", pcb ? pcbOf(file) : AString()}};
        writeRows(module, kDestinationRows, fills, conditions);
        return;
    }
}

// The print map handed to the mapping services program with its destination.
void writePrintRequest(const Gex_Map& map) {
    const Gex_File& file = printFile();
    writeDestination(file);
    // The name of a message queue's destination is not folded.
    if (file.fileType != FileSingleSegQueue) {
        writeRows(module, kFoldRows);
        rtsRequest(module, __LINE__,
                   {.program = taskSet.uxrSVC,
                    .operands = {"QYZRTS-CONTROL-BLOCK", "QYZRTS-FLD-REQUEST-BLOCK", "QYZMSR-QYZDESTP-NAME"},
                    .endCall = true,
                    .terminate = std::nullopt});
    }
    const Fill fills[] = {{"map", map.genName()}};
    writeRows(module, kMappingServicesCall, fills);
    terminateTest(module, __LINE__);
}
}  // namespace

void Task_GenAppl::genPrintMapRequest(const Gex_Map& map, const Gex_Process& process) const {
    const bool shows = process.procOption == OptCONVERSE || process.procOption == OptDISPLAY;
    if (process.procOption == OptCLOSE) codeLine(module, __LINE__, col(12), "SET QYZMSR-CLOSE-MAP TO TRUE");
    if (shows) {
        codeLine(module, __LINE__, col(12), "SET QYZRTS-DISPLAY TO TRUE");
        if (map.isPrintMap) {
            codeLine(module, __LINE__, col(12), "SET QYZMSR-FORMAT-PRINT TO TRUE");
        } else {
            codeLine(module, __LINE__, col(12), "MOVE QYZRTS-FORMAT-OUTPUT TO QYZMSR-FUNCTION-ID");
            mapServicesRequest(module, __LINE__, map.genName(), col(12), TerminateTest{});
        }
    }
    if (map.isPrintMap) writePrintRequest(map);
    if (shows)
        writeRows(module, {{col(12), "SET QYZMNO-NO-ERROR TO TRUE"}, {col(12), "SET QYZMSG-SPACES   TO TRUE"}});
    codeLine(module, __LINE__, col(12), "CONTINUE.");
}
