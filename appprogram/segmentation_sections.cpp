// The two sections that carry a conversing program's one-byte segmentation status between
// conversation steps. The byte is entry 1 + flags of the 32-entry status table, the flags being
// transfer map saved 1, working storage saved 2, help active 4, output message saved 8 and
// context saved 16. QYZLOCATE-SSM-CONTROL-RECORD fetches the byte (from the communication area on
// the transaction monitors, from the map on QDBVS), turns it back into the run-time's flags and
// asks the run-time to locate the saved data; QYZESTABLISH-SSM-STATUS builds the byte from the
// flags and stores it where the next step fetches it.
#include "appprogram/segmentation_sections.h"

#include <cstdint>
#include <iterator>
#include <string>

#include "driver/tasks.h"
#include "model/application.h"
#include "model/maps.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/runtime_request.h"
#include "services/target_profile.h"
#include "services/task_set.h"

std::uint32_t scratchPadStatusPosition() {
    return taskSet.ctlView().spaSize() == 0 ? 0 : taskSet.ctlView().spaPosition();
}

namespace {
Module module("ZQNAPSEG", "G0");

constexpr unsigned long kLocateComment = 130;
constexpr unsigned long kEstablishComment = 131;

const AString kLocate = "QYZLOCATE-SSM-CONTROL-RECORD";
const AString kEstablish = "QYZESTABLISH-SSM-STATUS";

bool isMain(const Gex_Appl& appl) { return appl.appType() == Gex_Appl::appType_Main; }

// Whether the program gets QYZLOCATE-SSM-CONTROL-RECORD and QYZESTABLISH-SSM-STATUS on the
// run's target.
bool writesSsmLocateSection(const Gex_Appl& appl) {
    switch (runTarget().segmentStatus) {
        case SegmentStatusHome::commArea:
            return true;
        case SegmentStatusHome::map:
        case SegmentStatusHome::formatModule:
            return isMain(appl);
        case SegmentStatusHome::none:
            break;
    }
    return false;
}

// One flag of the status byte: its value and the run-time's name for it ("QYZRTS-IN-" + name for
// the step's input, "QYZRTS-" + name for its output).
struct StatusFlag {
    unsigned value;
    const char* name;
};
constexpr StatusFlag kFlags[] = {
    {1, "XFER-MAP-SAVED"}, {2, "WSR-SAVED"}, {4, "HELP-ACTIVE"}, {8, "OUTPUT-MSG-SAVED"}, {16, "CONTEXT-SAVED"},
};

// The subscript of the status byte in the scratch-pad's data area, which follows the area's
// 14-byte header: 0 when the byte is not kept in the scratch pad (no position, or no scratch pad
// at all). A position inside the header leaves no byte of the data area to name.
long long scratchPadSubscript() {
    const std::uint32_t position = scratchPadStatusPosition();
    if (position == 0) return 0;
    const long long subscript = static_cast<long long>(position) - 14;
    if (subscript < 1)
        internalError(module, __LINE__,
                      AString("The segmentation status position ") + AString(position) +
                          " of the scratch-pad area lies in its 14-byte header");
    return subscript;
}

// The first map's 4GL name between quotes, as it stands or left-justified to 8 characters.
AString quotedMapName(const Gex_Map& map) { return quotedLiteral(map.gexName(), '"'); }
AString quotedMapName8(const Gex_Map& map) {
    std::string name = map.gexName().str();
    name.resize(8, ' ');
    return quotedLiteral(AString(name), '"');
}

void writeFetchFromCommArea() {
    writeRows(module, {{col(12), "IF QYZRTS-IN-TERMINAL-DISPLAY AND EIBCALEN >= 10"},
                                 {col(14), "AND QYZCOMMAREA-MAP-NAME NOT = LOW-VALUES"},
                                 {col(14), "MOVE QYZCOMMAREA-SSM-STATUS TO QYZRTS-SSM-STATUS-BYTE"},
                                 {col(12), "ELSE"},
                                 {col(14), "MOVE LOW-VALUES TO QYZRTS-SSM-STATUS-BYTE"},
                                 {col(12), "END-IF"}});
}

// On QDBVS the map carries the byte unless the map was lost on the way (its fill character is
// still there after the first step); then the copy kept in the scratch pad stands in, and
// without one the run-time reports error 146.
void writeFetchFromMap(long long subscript) {
    if (subscript != 0) {
        writeRows(module, {{col(12), "IF NOT QYZCTL-SPA-1ST-TIME AND QYZMAP-SSM-FILL-CHAR"},
                                     {col(14), "SET QYZCTL-SPABYTE-MAP-LOST-SSM TO TRUE"}});
        codeLine(module, __LINE__, col(14), AString("MOVE QYZCTL-SPA-IO-BYTE (") + AString(subscript) + ")");
        writeRows(module, {{col(16), "TO QYZMAP-SSM-STATUS"},
                                     {col(12), "ELSE"},
                                     {col(14), "SET QYZCTL-SPABYTE-MAP-HAS-SSM TO TRUE"},
                                     {col(12), "END-IF"}});
    } else if (taskSet.ctlView().spaSize() != 0) {
        writeRows(module, {{col(12), "IF NOT QYZCTL-SPA-1ST-TIME AND QYZMAP-SSM-FILL-CHAR"},
                                     {col(14), "MOVE 146 TO QYZRTS-ERROR-NUM"},
                                     {col(14), "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"},
                                     {col(36), "QYZRTS-ERROR-REQUEST-BLOCK"},
                                     {col(14), "GO TO QYZLOCATE-SSM-CONTROL-RECORD-X"},
                                     {col(12), "END-IF"}});
    }
    codeLine(module, __LINE__, col(12), "MOVE QYZMAP-SSM-STATUS TO QYZRTS-SSM-STATUS-BYTE");
}

// Finds the byte's entry in the status table and takes the flags out of its number, highest
// first. The test of the last flag is left open for the steps that follow. With a scratch-pad
// copy the byte may also be an entry of the scratch pad's own table: the output message of the
// step was saved.
void writeDecoding(bool scratchPadCopy) {
    writeRows(module, {{col(12), "IF QYZRTS-SSM-INVALID"},
                                 {col(14), "GO TO QYZLOCATE-SSM-CONTROL-RECORD-X"},
                                 {col(12), "END-IF"},
                                 {col(12), "SET QYZCTL-SSM-SUB TO 1"},
                                 {col(12), "SEARCH QYZCTL-SSM-STATUS-ENTRY VARYING QYZCTL-SSM-SUB"},
                                 {col(14), "AT END"}});
    if (scratchPadCopy) codeLine(module, __LINE__, col(16), "SET QYZCTL-SPABYTE-MSG-NOT-SAVED TO TRUE");
    writeRows(module, {{col(16), "GO TO QYZLOCATE-SSM-CONTROL-RECORD-X"},
                                 {col(14), "WHEN QYZRTS-SSM-STATUS-BYTE ="},
                                 {col(19), "QYZCTL-SSM-STATUS-ENTRY (QYZCTL-SSM-SUB)"},
                                 {col(16), "SET QYZCTL-SSM-STATUS-N TO QYZCTL-SSM-SUB"}});
    if (scratchPadCopy)
        writeRows(module, {{col(16), "SET QYZCTL-SPABYTE-MSG-NOT-SAVED TO TRUE"},
                                     {col(14), "WHEN QYZRTS-SSM-STATUS-BYTE ="},
                                     {col(19), "QYZCTL-SPABYTE-STATUS-ENTRY (QYZCTL-SSM-SUB)"},
                                     {col(16), "SET QYZCTL-SSM-STATUS-N TO QYZCTL-SSM-SUB"},
                                     {col(16), "SET QYZCTL-SPABYTE-MSG-SAVED TO TRUE"},
                                     {col(16), "MOVE QYZCTL-SSM-STATUS-ENTRY (QYZCTL-SSM-SUB)"},
                                     {col(18), "TO QYZCTL-SPABYTE-SAVED-SSM-BYTE"}});
    writeRows(module,
              {{col(12), "END-SEARCH"},
               {col(12), "SUBTRACT 1 FROM QYZCTL-SSM-STATUS-N"},
               {col(12), "SET QYZRTS-SSM-INVALID TO TRUE"}});
    for (auto flag = std::rbegin(kFlags); flag != std::rend(kFlags); ++flag) {
        const AString value = AString(flag->value);
        codeLine(module, __LINE__, col(12), "IF QYZCTL-SSM-STATUS-N >= " + value);
        codeLine(module, __LINE__, col(14), AString("SET QYZRTS-IN-") + flag->name + " TO TRUE");
        if (flag->value == 1) break;
        codeLine(module, __LINE__, col(14), "SUBTRACT " + value + " FROM QYZCTL-SSM-STATUS-N");
        codeLine(module, __LINE__, col(12), "END-IF");
    }
}

// A program that can continue saved data asks the run-time to locate it; on the monitors a
// context saved by another application of a transfer without parameters goes back to that one.
void writeLocateSavedData(const Gex_Appl& appl, SegmentStatusHome home, long long subscript) {
    writeRows(module, {{col(12), "END-IF"},
                                 {col(12), "IF QYZRTS-IN-CONTEXT-SAVED OR"},
                                 {col(15), "QYZRTS-IN-XFER-MAP-SAVED OR"},
                                 {col(15), "QYZRTS-IN-WSR-SAVED OR"},
                                 {col(15), "QYZRTS-IN-HELP-ACTIVE OR"},
                                 {col(15), "QYZRTS-IN-OUTPUT-MSG-SAVED"},
                                 {col(14), "MOVE QYZRTS-SSM-LOCATE TO QYZRTS-SSM-SVCS-NUM"}});
    servicesRequest(module, __LINE__, {.column = col(14), .requestBlock = "QYZRTS-SSM-REQUEST-BLOCK"});
    if (home == SegmentStatusHome::map) {
        // The IF stays open: the section's last END-IF closes it.
        if (subscript != 0)
            codeLine(module, __LINE__, col(14), "MOVE QYZRTS-CTL-REQUEST TO QYZCTL-SPABYTE-SAVED-CTL-REQ");
        return;
    }
    writeRows(module,
              {{col(14), "IF QYZRTS-TERMINATE-ON-ERROR"},
               {col(16), "GO TO QYZLOCATE-SSM-CONTROL-RECORD-X"},
               {col(14), "END-IF"}});
    if (appl.hasDXFRWithNoParms) {
        writeRows(module, {{col(14), "IF QYZRTS-IN-CONTEXT-SAVED AND"},
                                     {col(17), "QYZAPP-APPL-NAME NOT = QYZRTS-SSM-APPL-NAME"},
                                     {col(16), "MOVE QYZRTS-SSM-APPL-NAME TO QYZRTS-DXFR-APPLID"},
                                     {col(16), "EXEC TXMR XCTL PROGRAM(QYZRTS-SSM-APPL-NAME)"},
                                     {col(18), "COMMAREA(KQFCOMMAREA)"},
                                     {col(18), "LENGTH(EIBCALEN)"},
                                     {col(16), "END-EXEC"},
                                     {col(16), "IF EIBRESP NOT = KQFRESP(NORMAL)"},
                                     {col(18), "MOVE 9029 TO QYZRTS-ERROR-NUM"}});
        servicesRequest(module, __LINE__,
                        {.operands = {"QYZRTS-SSM-APPL-NAME"},
                         .column = col(18),
                         .requestBlock = "QYZRTS-ERROR-REQUEST-BLOCK"});
        writeRows(module,
                  {{col(18), "GO TO QYZLOCATE-SSM-CONTROL-RECORD-X"},
                   {col(16), "END-IF"},
                   {col(14), "ELSE"},
                   {col(16), "MOVE QYZAPP-APPL-NAME TO QYZRTS-SSM-APPL-NAME"},
                   {col(14), "END-IF"}});
    }
    codeLine(module, __LINE__, col(12), "END-IF");
}

// A program that cannot continue a saved context reports it as run-time error 253.
void writeRefuseSavedContext(SegmentStatusHome home) {
    writeRows(
        module,
        {{col(12), "END-IF"}, {col(12), "IF QYZRTS-IN-CONTEXT-SAVED"}, {col(14), "MOVE 253 TO QYZRTS-ERROR-NUM"}});
    servicesRequest(module, __LINE__, {.column = col(14), .requestBlock = "QYZRTS-ERROR-REQUEST-BLOCK"});
    if (home == SegmentStatusHome::map) {
        codeLine(module, __LINE__, col(36), "QYZMAP-MID-MAP");  // the IF stays open
        return;
    }
    writeRows(
        module,
        {{col(36), "QYZCOMMAREA-MAP-NAME"}, {col(14), "GO TO QYZLOCATE-SSM-CONTROL-RECORD-X"}, {col(12), "END-IF"}});
}

// On the monitors a step that continues no saved data must come from the program's first map:
// error 109 names the map the communication area holds instead, 9135 the map of a program that
// has none.
void writeCheckCommAreaMap(const Gex_Appl& appl) {
    writeRows(module, {{col(12), "IF NOT (QYZRTS-IN-CONTEXT-SAVED OR"},
                                 {col(20), "QYZRTS-IN-HELP-ACTIVE OR"},
                                 {col(20), "QYZRTS-IN-OUTPUT-MSG-SAVED)"}});
    if (appl.firstMap != nullptr) {
        codeLine(module, __LINE__, col(15), "AND QYZCOMMAREA-MAP-NAME NOT = " + quotedMapName(*appl.firstMap));
        codeLine(module, __LINE__, col(14), "MOVE 109 TO QYZRTS-ERROR-NUM");
        rtsRequest(module, __LINE__,
                   {.naming = std::nullopt,
                    .program = taskSet.uxrSVC,
                    .operands = {"QYZRTS-CONTROL-BLOCK", "QYZRTS-ERROR-REQUEST-BLOCK",
                                 "BY CONTENT " + quotedMapName8(*appl.firstMap), "BY REFERENCE QYZCOMMAREA-MAP-NAME"},
                    .callColumn = col(14),
                    .operandColumn = col(36),
                    .terminate = std::nullopt});
    } else {
        codeLine(module, __LINE__, col(14), "MOVE 9135 TO QYZRTS-ERROR-NUM");
        servicesRequest(module, __LINE__,
                        {.operands = {"QYZCOMMAREA-MAP-NAME"},
                         .column = col(14),
                         .requestBlock = "QYZRTS-ERROR-REQUEST-BLOCK"});
    }
}

// On JRW and ZVDTL a saved transfer map must be the program's first map.
void writeCheckTransferMap(const Gex_Map& firstMap) {
    const AString mapName = AString("QYZMAP-NAME OF QYZMP-") + firstMap.genName();
    writeRows(module, {{col(12), "END-IF"}, {col(12), "IF QYZRTS-IN-XFER-MAP-SAVED"}});
    codeLine(module, __LINE__, col(15), "AND " + mapName);
    codeLine(module, __LINE__, col(19), "NOT = " + quotedMapName(firstMap));
    codeLine(module, __LINE__, col(14), "MOVE 109 TO QYZRTS-ERROR-NUM");
    rtsRequest(module, __LINE__,
               {.naming = std::nullopt,
                .program = taskSet.uxrSVC,
                .operands = {"QYZRTS-CONTROL-BLOCK", "QYZRTS-ERROR-REQUEST-BLOCK",
                             "BY CONTENT " + quotedMapName8(firstMap), "BY REFERENCE"},
                .callColumn = col(14),
                .operandColumn = col(32),
                .terminate = std::nullopt});
    codeLine(module, __LINE__, col(35), mapName);
}

void writeLocateSection(const Gex_Appl& appl) {
    const SegmentStatusHome home = runTarget().segmentStatus;
    const long long subscript = home == SegmentStatusHome::map ? scratchPadSubscript() : 0;
    sectionHead(module, __LINE__, kLocateComment);
    sectionLine(module, __LINE__, kLocate);
    if (home == SegmentStatusHome::commArea) writeFetchFromCommArea();
    if (home == SegmentStatusHome::map) writeFetchFromMap(subscript);
    writeDecoding(subscript != 0);
    if (home == SegmentStatusHome::commArea || home == SegmentStatusHome::map) {
        const bool continuesSavedData = appl.usesConverseSeg() || appl.hasDXFRWithNoParms || appl.hasFirstMap();
        if (continuesSavedData)
            writeLocateSavedData(appl, home, subscript);
        else
            writeRefuseSavedContext(home);
    }
    if (home == SegmentStatusHome::commArea) writeCheckCommAreaMap(appl);
    if (home == SegmentStatusHome::formatModule && appl.firstMap != nullptr) writeCheckTransferMap(*appl.firstMap);
    // The period closes whichever IF the steps above left open.
    codeLine(module, __LINE__, col(12), "END-IF.");
    sectionExit(module, __LINE__, kLocate);
}

void writeEstablishSection(SegmentStatusHome home) {
    sectionHead(module, __LINE__, kEstablishComment);
    sectionLine(module, __LINE__, kEstablish);
    codeLine(module, __LINE__, col(12), "MOVE 1 TO QYZCTL-SSM-STATUS-N");
    for (const StatusFlag& flag : kFlags) {
        codeLine(module, __LINE__, col(12), AString("IF QYZRTS-") + flag.name);
        codeLine(module, __LINE__, col(14), "ADD " + AString(flag.value) + " TO QYZCTL-SSM-STATUS-N");
        codeLine(module, __LINE__, col(12), "END-IF");
    }
    writeRows(module, {{col(12), "SET QYZCTL-SSM-SUB TO QYZCTL-SSM-STATUS-N"},
                                 {col(12), "MOVE QYZCTL-SSM-STATUS-ENTRY(QYZCTL-SSM-SUB)"},
                                 {col(14), "TO QYZRTS-SSM-STATUS-BYTE"}});
    if (home == SegmentStatusHome::commArea)
        writeRows(module, {{col(12), "MOVE QYZRTS-SSM-STATUS-BYTE TO QYZCOMMAREA-SSM-STATUS"},
                                     {col(12), "MOVE QYZCTL-OUTBOUND-MAP TO QYZCOMMAREA-MAP-NAME"}});
    if (home == SegmentStatusHome::map)
        writeRows(module, {{col(12), "MOVE QYZRTS-SSM-STATUS-BYTE TO QYZMAP-SSM-STATUS"},
                                     {col(12), "MOVE LOW-VALUES TO QYZMAP-SSM-STATUS-ATTR"}});
    codeLine(module, __LINE__, col(12), "CONTINUE.");
    sectionExit(module, __LINE__, kEstablish);
}
}  // namespace

// On the monitors the output step of a main or main-batch program establishes the status when it
// transfers with a map, so that the transfer's target finds the map saved; a main program also
// establishes it at the end of a conversation step that keeps a first map or a segmented converse.
bool writesSsmEstablishSection(const Gex_Appl& appl) {
    switch (runTarget().segmentStatus) {
        case SegmentStatusHome::map:
            return isMain(appl) && (appl.hasDXFRWithNoParms || appl.hasXFERWithMap() || appl.hasConverse ||
                                    appl.hasFirstMap());
        case SegmentStatusHome::commArea:
            return (appl.isAnyMain() && appl.hasXFERWithMap()) ||
                   (isMain(appl) && (appl.hasFirstMap() || appl.usesConverseSeg()));
        case SegmentStatusHome::formatModule:
            return appl.hasDXFRWithNoParms || (isMain(appl) && (appl.hasXFERWithMap() || appl.hasFirstMap()));
        case SegmentStatusHome::none:
            break;
    }
    return false;
}

void Task_GenAppl::genSegmentationSections() const {
    const Gex_Appl& appl = applInWriting();
    if (writesSsmLocateSection(appl)) writeLocateSection(appl);
    if (writesSsmEstablishSection(appl)) writeEstablishSection(runTarget().segmentStatus);
}
