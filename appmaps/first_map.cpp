// The first-map processing of an online main application off QDBVS, the section
// QYZPROCESS-FIRST-MAP. On RXMDS it is the converse of the first map. Elsewhere the first start
// formats the map, hands it to the run-time services as the map of a transfer and ends the run;
// the restart rebuilds the map, reads and edits its input and sends the map again after an edit
// error: a transaction monitor then saves its storage and ends the run, the other targets read
// the input again in a loop until it is accepted.
#include "appmaps/first_map.h"

#include <cstdint>
#include <optional>
#include <span>

#include "appmaps/map_requests.h"
#include "appmaps/terminal_map_input.h"
#include "driver/tasks.h"
#include "model/application.h"
#include "model/maps.h"
#include "model/records.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/runtime_request.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/task_set.h"

namespace {
Module module("ZQNMPFMP", "E0");

constexpr unsigned long kFirstMapComment = 229;
constexpr const char* kSection = "QYZPROCESS-FIRST-MAP";
constexpr const char* kExit = "QYZPROCESS-FIRST-MAP-X";

// The facts the rows are written under.
constexpr When kMonitor = When::fact(0);  // the transaction monitors: the restart ends the run after an edit error
constexpr When kWorkingStorage = When::fact(1);  // the application has a working-storage record
constexpr When kMessageField = When::fact(2);    // the map has the message field QYZMSG
constexpr When kGroupEdit = When::fact(3);       // the map has a statement-group edit routine

std::uint32_t conditionsOf(const Gex_Map& map, const Gex_Appl& appl) {
    return factIf(runTarget().monitor, kMonitor) | factIf(appl.workStorRecord != nullptr, kWorkingStorage) |
           factIf(map.hasQYZMSG, kMessageField) | factIf(map.hasGroupEdit, kGroupEdit);
}

// Places: {map} the first map's COBOL name, {mapliteral} its 4GL name as a literal, {wsr} the
// working-storage record's COBOL name.

// The first start: neither a map saved by a transfer nor a saved context. The map is cleared
// and formatted for the run-time services.
constexpr Row kFirstStart[] = {
    {col(12), "SET QYZSEGM-SEGMENTED TO TRUE"},
    {col(12), "SET QYZRTS-FIRST-MAP-EXECUTE TO TRUE"},
    {col(12), "IF NOT QYZRTS-IN-XFER-MAP-SAVED AND"},
    {col(15), "NOT QYZRTS-IN-CONTEXT-SAVED"},
    {col(14), "SET QYZRTS-INIT-FIRST-MAP TO TRUE"},
    {col(14), "MOVE QYZAPP-MAP-GROUP TO QYZRTS-MAP-GROUP"},
    {col(14), "MOVE QYZAPP-HELP-MAP-GROUP TO QYZRTS-HELP-MAP-GROUP"},
    {col(14), "MOVE QYZRTS-TRANSACTION TO QYZRTS-TGT-TRANSACTION"},
    {col(14), "SET QYZRTS-FIRST-MAP TO TRUE"},
    {col(14), "MOVE QYZRTS-SET-MAP-CLEAR TO QYZMSR-FUNCTION-ID"},
};

// The formatted map goes with the transfer, and the working-storage record with it when the
// record was saved; then the run ends.
constexpr Row kTransferRecord[] = {
    {col(14), "SET QYZRTS-XFER-WITH-MAP TO TRUE"},
    {Targets::all, kWorkingStorage, col(14), "IF QYZRTS-IN-WSR-SAVED"},
    {Targets::all, kWorkingStorage, col(16), "SET QYZRTS-WSR-SAVED TO TRUE"},
};
constexpr Row kTransferRecordEnd[] = {
    {Targets::all, kWorkingStorage, col(16), "MOVE LENGTH OF {wsr}"},
    {Targets::all, kWorkingStorage, col(18), "TO QYZRTS-DXFR-XFER-REC-LEN"},
    {Targets::all, kWorkingStorage, col(14), "ELSE"},
    {Targets::all, kWorkingStorage, col(16), "SET QYZRTS-DXFR-XFER-REC-PTR TO NULL"},
    {Targets::all, kWorkingStorage, col(16), "MOVE ZERO TO QYZRTS-DXFR-XFER-REC-LEN"},
    {Targets::all, kWorkingStorage, col(14), "END-IF"},
    {Targets::all, !kWorkingStorage, col(14), "SET QYZRTS-DXFR-XFER-REC-PTR TO NULL"},
    {Targets::all, !kWorkingStorage, col(14), "MOVE ZERO TO QYZRTS-DXFR-XFER-REC-LEN"},
    {Targets::all, kMonitor, col(14), "MOVE {mapliteral} TO QYZCTL-OUTBOUND-MAP"},
    {Targets::all, kMonitor, col(14), "PERFORM QYZSAVE-STORAGE"},
    {col(14), "GO TO QYZTERMINATE"},
    {col(12), "END-IF"},
};

// Off the monitors the input is read in a loop, with a commit before every read.
constexpr Row kLoopHead[] = {
    {col(12), "PERFORM UNTIL QYZRTS-EXECUTE"},
    {col(14), "SET QYZRTS-XFER-MAP-NOT-SAVED TO TRUE"},
    {col(14), "SET QYZRTS-WSR-NOT-SAVED TO TRUE"},
};

// The clear key on a monitor: the outbound state set, the map kept for the transfer when no
// context was saved.
constexpr Row kClearKeyTransfer[] = {
    {col(16), "PERFORM QYZSET-OUTBOUND-SSM"},
    {col(16), "IF NOT QYZRTS-IN-CONTEXT-SAVED"},
    {col(18), "SET QYZRTS-XFER-WITH-MAP TO TRUE"},
    {col(16), "END-IF"},
};

constexpr Row kResendOfSavedMessage[] = {
    {Targets::all, !kMessageField, col(14), "WHEN QYZRTS-IN-OUTPUT-MSG-SAVED"},
    {Targets::all, !kMessageField, col(16), "PERFORM QYZHANDLE-RESEND-DATA-MAP"},
};

// The section's last sentence; on a monitor after the states of the transfer are reset.
constexpr Row kSectionEnd[] = {
    {Targets::all, kMonitor, col(12), "SET QYZRTS-XFER-MAP-NOT-SAVED TO TRUE"},
    {Targets::all, kMonitor, col(12), "SET QYZRTS-WSR-NOT-SAVED TO TRUE"},
    {col(12), "SET QYZSEGM-DEFINED TO TRUE."},
};

// The map formatted and passed with the transfer, and the working-storage record when it was
// saved; the run ends.
void writeFirstStart(const Gex_Map& map, const Gex_Appl& appl, std::uint32_t conditions, std::span<const Fill> fills) {
    writeRows(module, kFirstStart);
    mapServicesRequest(module, __LINE__, map.genName(), col(14), TerminateTest{.column = col(14)});
    codeLine(module, __LINE__, col(14), "MOVE QYZRTS-FORMAT-OUTPUT TO QYZMSR-FUNCTION-ID");
    mapServicesRequest(module, __LINE__, map.genName(), col(14), TerminateTest{.column = col(14)});
    rtsRequest(module, __LINE__,
               {.program = taskSet.uxrADR,
                .operands = {"QYZMP-" + map.genName(), "QYZRTS-XFER-MAP-PTR"},
                .callColumn = col(14),
                .operandColumn = col(36),
                .terminate = std::nullopt});
    writeRows(module, kTransferRecord, fills, conditions);
    if (appl.workStorRecord != nullptr)
        rtsRequest(module, __LINE__,
                   {.program = taskSet.uxrADR,
                    .operands = {AString(), appl.workStorRecord->genName(), "QYZRTS-DXFR-XFER-REC-PTR"},
                    .callColumn = col(16),
                    .operandColumn = col(32),
                    .terminate = std::nullopt});
    writeRows(module, kTransferRecordEnd, fills, conditions);
}

// What an edit error leaves after the map was sent again: on a monitor the save and the end of
// the run, elsewhere the message kept and the storage refreshed for the next read.
void writeErrorSave(const Gex_Map& map, std::uint32_t conditions) {
    if (kMonitor.holds(conditions)) {
        writeSaveAndEnd(module, map);
        return;
    }
    if ((kGroupEdit && !kMessageField).holds(conditions)) writeKeepErrorMessage(module);
    if ((!kGroupEdit && !kMessageField).holds(conditions))
        codeLine(module, __LINE__, col(20), "SET QYZRTS-IN-OUTPUT-MSG-SAVED TO TRUE");
    codeLine(module, __LINE__, col(20), "PERFORM QYZREFRESH-STORAGE");
}

const Gex_Map& firstMapOf(const Gex_Appl& appl) {
    if (appl.firstMap == nullptr)
        internalError(module, __LINE__, "The first-map processing has no application with a first map");
    return *appl.firstMap;
}
}  // namespace

bool processesFirstMap(const Gex_Appl& appl) {
    return appl.appType() == Gex_Appl::appType_Main && appl.hasFirstMap();
}

void Task_GenAppl::genFirstMapProcessing() const {
    Gex_Appl& appl = applInWriting();
    const Gex_Map& map = firstMapOf(appl);
    sectionHead(module, __LINE__, kFirstMapComment);
    sectionLine(module, __LINE__, kSection);
    if (runTarget().midrange) {
        genConverse(map, kExit, appl);
        writeRows(module, {{col(12), "CONTINUE."}, {col(8), "QYZPROCESS-FIRST-MAP-X."}, {col(12), "CONTINUE."}});
        return;
    }

    const std::uint32_t conditions = conditionsOf(map, appl);
    const bool monitor = kMonitor.holds(conditions);
    const Fill fillList[] = {{"map", map.genName()},
                             {"mapliteral", quotedLiteral(map.gexName(), '"')},
                             {"wsr", appl.workStorRecord != nullptr ? appl.workStorRecord->genName() : AString()}};
    const std::span<const Fill> fills(fillList);

    writeFirstStart(map, appl, conditions, fills);
    std::optional<IndentScope> loopIndent;
    if (monitor) {
        writeRebuildUnlessHelp(module, __LINE__, map);
    } else {
        codeLine(module, __LINE__, col(12), "MOVE QYZRTS-REBUILD-MAP TO QYZMSR-FUNCTION-ID");
        mapServicesRequest(module, __LINE__, map.genName(), col(12), TerminateTest{.goTo = 3});
        writeRows(module, kLoopHead);
        servicesRequest(module, __LINE__,
                        {.service = "QYZRTS-COMMIT", .column = col(14), .terminate = TerminateTest{.column = col(14)}});
        loopIndent.emplace(IndentScope::relative(2));
    }
    writeMapRead(module, __LINE__, map);
    if (monitor) writeClearKey(module, __LINE__, kClearKeyTransfer);
    writeRows(module, kResendOfSavedMessage, fills, conditions);
    writeHelpKeys(module);
    writeMapEdits(module, map, MapEdits::firstMap);
    if (map.hasVars) {
        mapServicesRequest(module, __LINE__, map.genName(), col(20), TerminateTest{.column = col(20)});
        writeErrorSave(map, conditions);
    }
    writeMapEditsEnd(module, map, MapEdits::firstMap);
    codeLine(module, __LINE__, col(12), "END-EVALUATE");
    if (loopIndent) {
        loopIndent.reset();
        codeLine(module, __LINE__, col(12), "END-PERFORM");
    }
    writeRows(module, kSectionEnd, fills, conditions);
}
