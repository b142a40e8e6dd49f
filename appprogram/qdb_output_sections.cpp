// The output sections of a message-processing program on QDBVS: QYZDISPATCH-OUTPUT chooses the
// immediate message switch (a transfer to another transaction, through the alternate PCB that
// QYZSETUP-ALTERNATE-PCB points at it), the QYZCLOS reply, or the deferred message switch (the map
// goes back to the terminal through the I/O PCB, naming the transaction that receives the reply),
// which saves the transfer record and map and shows a QYZMSG text on the message screen UXRM01
// where the map cannot; QYZINSERT-MESSAGE inserts the scratch pad and the message.
#include <cstdint>
#include <utility>
#include <vector>

#include "appprogram/qdb_sections.h"
#include "appprogram/segmentation_sections.h"
#include "driver/tasks.h"
#include "model/application.h"
#include "model/map_group.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"
#include "services/task_set.h"

namespace {
Module module("ZQNAPIOP", "A3");

constexpr unsigned long kDispatchComment = 7;
constexpr unsigned long kImmediateComment = 58;
constexpr unsigned long kAlternatePcbComment = 59;
constexpr unsigned long kDeferredComment = 60;
constexpr unsigned long kMapSaveComment = 61;
constexpr unsigned long kMessageScreenComment = 62;
constexpr unsigned long kInsertComment = 63;

// The largest transfer record a non-map message holds.
constexpr long long kMessageDataLimit = 32753;
// The header of the scratch-pad area (length, reserved bytes, transaction code) ahead of its data.
constexpr long long kScratchPadHeader = 14;

// What the sections depend on, taken once from the application and the options.
struct Output {
    bool usesSpa = false;
    bool spaData = false;        // transfer data travels in the scratch-pad data
    std::uint32_t position = 0;
    bool switches = false;       // the immediate message switch
    bool deferred = false;       // the deferred message switch
    bool mapSave = false;        // QYZCNTL-MAP-SWITCH-SAVE
    bool messageScreen = false;  // QYZDISPLAY-QYZMSG-SCREEN
    long long dataLimit = 0;     // the largest transfer record the scratch-pad data holds
};

// The scratch-pad data holds the area less its header, and one byte less when the status byte
// stands in front of the data; a size that leaves no room, or more than a message holds, gives
// the message's limit.
long long scratchPadDataLimit(bool spaData, std::uint32_t position) {
    const long long size = taskSet.ctlView().spaSize();
    auto fits = [](long long n) { return n >= 0 && n <= kMessageDataLimit - 1; };
    if (spaData && position != 0 && fits(size - kScratchPadHeader - 1)) return size - kScratchPadHeader - 1;
    if (spaData && fits(size - kScratchPadHeader)) return size - kScratchPadHeader;
    return kMessageDataLimit;
}

Output outputOf(const Gex_Appl& appl) {
    Output out;
    out.usesSpa = taskSet.ctlView().spaSize() != 0;
    out.spaData = carriesDataInScratchPad();
    out.position = scratchPadStatusPosition();
    const bool dxfr = appl.hasDXFRWithNoParms != 0;
    const bool mapTransfer = appl.hasXFERWithMap() != 0;
    out.switches = dxfr || appl.hasXFERWithNoParms != 0 || appl.hasXFERWithRecordOnly != 0 || !taskSet.returnTransID.empty();
    out.deferred = appl.hasConverse != 0 || mapTransfer || dxfr;
    out.mapSave = dxfr || mapTransfer;
    out.messageScreen = dxfr || out.position != 0 || (appl.mapGroup != nullptr && appl.mapGroup->lacksQYZMSG);
    out.dataLimit = scratchPadDataLimit(out.spaData, out.position);
    return out;
}

void writeDispatchSection(const Output& out) {
    sectionHead(module, __LINE__, kDispatchComment);
    sectionLine(module, __LINE__, "QYZDISPATCH-OUTPUT");
    // Without the immediate switch the QYZCLOS test stands two columns further left.
    const unsigned column = out.switches ? 14 : 12;
    if (out.switches)
        writeRows(module, {{col(12), "IF QYZRTS-XFER"},
                                     {col(14), "PERFORM QYZIMMEDIATE-MESSAGE-SWITCH"},
                                     {col(12), "ELSE"}});
    writeRows(module, {{col(column), "IF QYZRTS-QYZCLOS"}, {col(column + 2), "PERFORM QYZSEND-QYZCLOSE-MESSAGE"}});
    if (out.deferred)
        writeRows(module, {{col(column), "ELSE"}, {col(column + 2), "PERFORM QYZDEFERRED-MESSAGE-SWITCH"}});
    if (out.switches) codeLine(module, __LINE__, col(14), "END-IF");
    codeLine(module, __LINE__, col(12), "END-IF.");
    sectionExit(module, __LINE__, "QYZDISPATCH-OUTPUT");
}

// The transfer record cut to `limit` and moved from where QYZRTS-DXFR-XFER-REC-PTR points to
// `target` at position `from`.
void writeTransferRecordMove(long long limit, const char* target, const char* from) {
    writeRows(module, {{col(14), "IF QYZRTS-DXFR-XFER-REC-LEN > {limit}"},
                                 {col(16), "MOVE {limit} TO QYZRTS-DXFR-XFER-REC-LEN"},
                                 {col(14), "END-IF"},
                                 {col(14), "SET ADDRESS OF QYZCTL-IO-AREA TO QYZRTS-DXFR-XFER-REC-PTR"},
                                 {col(14), "MOVE QYZCTL-IO-DATA(1:QYZRTS-DXFR-XFER-REC-LEN)"},
                                 {col(16), "TO {target}({from}:QYZRTS-DXFR-XFER-REC-LEN)"}},
              {{"limit", AString(limit)}, {"target", target}, {"from", from}});
}

// The target transaction's input is the transfer record: in the scratch-pad data, or as a non-map
// message of length, reserved bytes, transaction code and data.
void writeImmediateSection(const Output& out) {
    const AString section = "QYZIMMEDIATE-MESSAGE-SWITCH";
    sectionHead(module, __LINE__, kImmediateComment);
    sectionLine(module, __LINE__, section);
    writeRows(module, {{col(12), "SET ADDRESS OF QYZCTL-PCB TO QYZPSB-ADDRESS-1"},
                                 {col(12), "MOVE 1 TO QYZCTL-WORK-PCB-NUM"},
                                 {col(12), "PERFORM QYZSETUP-ALTERNATE-PCB"}});
    leaveSectionOnError(module, 12, section);
    if (out.spaData) {
        writeRows(module, {{col(12), "MOVE SPACES TO QYZCTL-SPA-IO-DATA"},
                                     {col(12), "MOVE ZERO TO QYZNOMAP-LL"},
                                     {col(12), "IF QYZRTS-DXFR-XFER-REC-LEN > 0"}});
        writeTransferRecordMove(out.dataLimit, "QYZCTL-SPA-IO-DATA", "1");
        codeLine(module, __LINE__, col(12), "END-IF");
    } else {
        codeLine(module, __LINE__, col(12), "IF QYZRTS-DXFR-XFER-REC-LEN > 0");
        writeTransferRecordMove(kMessageDataLimit, "QYZNOMAP-DATA", "1");
        writeRows(module, {{col(14), "COMPUTE QYZNOMAP-LL ="},
                                     {col(16), "LENGTH OF QYZNOMAP-HEADER + QYZRTS-DXFR-XFER-REC-LEN"},
                                     {col(12), "ELSE"}});
        codeLine(module, __LINE__, col(14),
                 out.usesSpa ? "MOVE ZERO TO QYZNOMAP-LL" : "MOVE LENGTH OF QYZNOMAP-HEADER  TO QYZNOMAP-LL");
        writeRows(module, {{col(12), "END-IF"},
                                     {col(12), "MOVE ZERO TO QYZNOMAP-ZZ-BIN"},
                                     {col(12), "MOVE QYZRTS-TGT-TRANSACTION TO QYZNOMAP-TRANCODE"}});
    }
    codeLine(module, __LINE__, col(12), "PERFORM QYZINSERT-MESSAGE.");
    emptyLine(module, __LINE__);
    sectionExit(module, __LINE__, section);
}

// A run-time error request with the request block and its words at `column` + 22.
void writeErrorRequest(unsigned column, std::vector<AString> words) {
    servicesRequest(module, __LINE__,
                    {.operands = std::move(words), .column = col(column), .requestBlock = "QYZRTS-ERROR-REQUEST-BLOCK"});
}

// The message-queue service prepares the alternate PCB for the target transaction and says
// whether to purge it first; CHNG then sets its destination. A failing CHNG is error 7179 when no
// process is current, else 179.
void writeAlternatePcbSection() {
    const AString section = "QYZSETUP-ALTERNATE-PCB";
    sectionHead(module, __LINE__, kAlternatePcbComment);
    sectionLine(module, __LINE__, section);
    writeRows(module, {{col(12), "MOVE QYZRTS-TGT-TRANSACTION TO QYZCTL-DUMMY-DEST"},
                                 {col(12), "MOVE QYZRTS-MSGQ-PREP TO QYZRTS-MSGQ-SVCS-NUM"}});
    servicesRequest(module, __LINE__,
                    {.operands = {"QYZCTL-DUMMY-FILE-CONTROL", "QYZCTL-PCB"}, .requestBlock = "QYZRTS-MSGQ-REQUEST-BLOCK"});
    leaveSectionOnError(module, 12, section);
    writeRows(module, {{col(12), "IF QYZRTS-MSGQ-PURG"},
                                 {col(14), "CALL \"CBLTHDB\" USING QYZHDB-PURG"},
                                 {col(35), "QYZCTL-PCB"},
                                 {col(14), "IF QYZCTL-PCB-STC NOT = SPACES"},
                                 {col(16), "MOVE 9003 TO QYZRTS-ERROR-NUM"}});
    writeErrorRequest(16, {"QYZHDB-PURG", "BY CONTENT QYZCTL-PCB", "BY REFERENCE QYZCTL-WORK-PCB-NUM"});
    writeRows(module, {{col(16), "GO TO QYZSETUP-ALTERNATE-PCB-X"},
                                 {col(14), "END-IF"},
                                 {col(12), "END-IF"},
                                 {col(12), "CALL \"CBLTHDB\" USING QYZHDB-CHNG"},
                                 {col(33), "QYZCTL-PCB"},
                                 {col(33), "QYZRTS-TGT-TRANSACTION"},
                                 {col(12), "IF QYZCTL-PCB-STC NOT = SPACES"},
                                 {col(14), "IF QYZRTS-PRC-NUM = 0"},
                                 {col(16), "MOVE 7179 TO QYZRTS-ERROR-NUM"},
                                 {col(14), "ELSE"},
                                 {col(16), "MOVE 179 TO QYZRTS-ERROR-NUM"},
                                 {col(14), "END-IF"}});
    writeErrorRequest(14, {"QYZRTS-TGT-TRANSACTION", "QYZHDB-CHNG", "BY CONTENT QYZCTL-PCB",
                           "BY REFERENCE QYZCTL-WORK-PCB-NUM"});
    codeLine(module, __LINE__, col(12), "END-IF.");
    sectionExit(module, __LINE__, section);
}

// The segmentation services' save of the map I/O area at `column`, left on an error.
void writeMapIoSave(unsigned column, const char* services, const AString& section) {
    codeLine(module, __LINE__, col(column), "MOVE QYZRTS-SSM-SAVE-MSG TO QYZRTS-SSM-SVCS-NUM");
    if (services != nullptr) {
        codeLine(module, __LINE__, col(column), AString("CALL \"") + services + "\" USING QYZRTS-CONTROL-BLOCK");
        writeRows(module, {{col(column + 22), "QYZRTS-SSM-REQUEST-BLOCK"}, {col(column + 22), "QYZMAP-IO-AREA"}});
    } else {
        servicesRequest(module, __LINE__,
                        {.operands = {"QYZMAP-IO-AREA"}, .column = col(column), .requestBlock = "QYZRTS-SSM-REQUEST-BLOCK"});
    }
    leaveSectionOnError(module, column, section);
}

// The status byte's lines name the services program by its fixed name.
constexpr const char* kServicesProgram = "UXRRSVCS";

// The name of the message output descriptor: the help map group's, or the map group's, + "O".
constexpr Row kDescriptorRows[] = {
    {col(12), "MOVE SPACES TO QYZCTL-FMW-MOD-NAME"},
    {col(12), "IF QYZRTS-HELP-MAP AND"},
    {col(15), "QYZRTS-HELP-MAP-GROUP NOT = SPACES"},
    {col(14), "STRING QYZRTS-HELP-MAP-GROUP DELIMITED BY SPACE"},
    {col(21), "\"O\" DELIMITED BY SIZE"},
    {col(21), "INTO QYZCTL-FMW-MOD-NAME"},
    {col(12), "ELSE"},
    {col(14), "STRING QYZRTS-MAP-GROUP DELIMITED BY SPACE"},
    {col(21), "\"O\" DELIMITED BY SIZE"},
    {col(21), "INTO QYZCTL-FMW-MOD-NAME"},
    {col(12), "END-IF"},
};

void writeDeferredSection(const Output& out) {
    const AString section = "QYZDEFERRED-MESSAGE-SWITCH";
    sectionHead(module, __LINE__, kDeferredComment);
    sectionLine(module, __LINE__, section);
    if (out.mapSave) {
        codeLine(module, __LINE__, col(12), "IF NOT (QYZRTS-CONTEXT-SAVED OR");
        if (out.position != 0) codeLine(module, __LINE__, col(20), "QYZCTL-SPABYTE-MAP-LOST-SSM OR");
        writeRows(module, {{col(20), "QYZRTS-HELP-MAP OR"},
                                     {col(20), "QYZRTS-HELP-REDISPLAY OR"},
                                     {col(20), "QYZRTS-ERR-REDISPLAY OR"},
                                     {col(20), "QYZRTS-1ST-MAP-EDIT-ERROR)"},
                                     {col(14), "PERFORM QYZCNTL-MAP-SWITCH-SAVE"}});
        leaveSectionOnError(module, 14, section);
        codeLine(module, __LINE__, col(12), "END-IF");
    }
    if (out.messageScreen) {
        writeRows(module, {{col(12), "IF QYZRTS-QYZMSG NOT = SPACES"}, {col(14), "PERFORM QYZDISPLAY-QYZMSG-SCREEN"}});
        leaveSectionOnError(module, 14, section);
        codeLine(module, __LINE__, col(12), "ELSE");
        {
            const IndentScope insideTheElse = IndentScope::relative(2);
            writeRows(module, kDescriptorRows);
        }
        codeLine(module, __LINE__, col(12), "END-IF");
    } else {
        writeRows(module, kDescriptorRows);
    }
    codeLine(module, __LINE__, col(12), "PERFORM QYZESTABLISH-SSM-STATUS");
    if (out.position != 0) {
        codeLine(module, __LINE__, col(12), "MOVE QYZCTL-SPABYTE-STATUS-ENTRY (QYZCTL-SSM-SUB)");
        codeLine(module, __LINE__, col(14),
                 "TO QYZCTL-SPA-IO-BYTE (" + AString(static_cast<long long>(out.position) - kScratchPadHeader) + ")");
        writeRows(module, {{col(12), "IF QYZRTS-HELP-INACTIVE AND"},
                                     {col(15), "QYZRTS-OUTPUT-MSG-NOT-SAVED AND"},
                                     {col(15), "NOT QYZRTS-ERR-REDISPLAY"},
                                     {col(14), "IF QYZRTS-HELP-REDISPLAY"},
                                     {col(16), "MOVE QYZCTL-SPABYTE-SAVED-CTL-REQ"},
                                     {col(18), "TO QYZRTS-CTL-REQUEST"},
                                     {col(14), "END-IF"}});
        writeMapIoSave(14, kServicesProgram, section);
        codeLine(module, __LINE__, col(12), "END-IF");
    }
    writeRows(module, {{col(12), "SET ADDRESS OF QYZCTL-PCB TO QYZPSB-ADDRESS-0"},
                                 {col(12), "MOVE 0 TO QYZCTL-WORK-PCB-NUM"},
                                 {col(12), "MOVE QYZRTS-TGT-TRANSACTION TO QYZMAP-MOD-TRANCODE"},
                                 {col(12), "PERFORM QYZINSERT-MESSAGE."}});
    sectionExit(module, __LINE__, section);
}

// The segmentation services' save of the transferred map (its data and 8 bytes), and of the
// transfer record where the scratch pad does not carry it; a map is saved only when it was
// neither set to its defaults nor modified.
constexpr Row kTransferMapRows[] = {
    {col(12), "IF QYZRTS-XFER-MAP-PTR NOT = NULL AND"},
    {col(15), "(QYZRTS-MAP-NOT-SET-DEF OR"},
    {col(16), "QYZRTS-MAP-NOT-SET-MOD)"},
    {col(14), "SET ADDRESS OF QYZCTL-MAP-AREA TO QYZRTS-XFER-MAP-PTR"},
    {col(14), "COMPUTE QYZCTL-MAP-AREA-LEN = QYZCTL-MAP-LEN + 8"},
};

void writeSsmSave(unsigned column, std::vector<AString> operands) {
    servicesRequest(module, __LINE__,
                    {.operands = std::move(operands), .column = col(column), .requestBlock = "QYZRTS-SSM-REQUEST-BLOCK"});
}

void writeTransferRecordSave(bool withMap) {
    codeLine(module, __LINE__, col(16), "SET ADDRESS OF QYZCTL-IO-AREA TO QYZRTS-DXFR-XFER-REC-PTR");
    std::vector<AString> operands = {"QYZRTS-DXFR-XFER-REC-LEN", "QYZCTL-IO-AREA"};
    if (withMap) operands.insert(operands.end(), {"QYZCTL-MAP-AREA-LEN", "QYZCTL-MAP-AREA"});
    writeSsmSave(16, std::move(operands));
    codeLine(module, __LINE__, col(16), "SET QYZRTS-WSR-SAVED TO TRUE");
}

void writeMapSaveSection(const Output& out) {
    sectionHead(module, __LINE__, kMapSaveComment);
    sectionLine(module, __LINE__, "QYZCNTL-MAP-SWITCH-SAVE");
    if (out.spaData) {
        writeRows(module,
                  {{col(12), "MOVE SPACES TO QYZCTL-SPA-IO-DATA"}, {col(12), "IF QYZRTS-DXFR-XFER-REC-LEN > 0"}});
        writeTransferRecordMove(out.dataLimit, "QYZCTL-SPA-IO-DATA", out.position == 15 ? "2" : "1");
        codeLine(module, __LINE__, col(12), "END-IF");
        writeRows(module, kTransferMapRows);
        codeLine(module, __LINE__, col(14), "MOVE QYZRTS-SSM-SAVE-WS-SEP-LEN TO QYZRTS-SSM-SVCS-NUM");
        writeSsmSave(14, {"QYZCTL-MAP-AREA-LEN", "QYZCTL-MAP-AREA"});
        writeRows(module, {{col(14), "SET QYZRTS-XFER-MAP-SAVED TO TRUE"}, {col(12), "END-IF."}});
    } else {
        codeLine(module, __LINE__, col(12), "MOVE QYZRTS-SSM-SAVE-WS-SEP-LEN TO QYZRTS-SSM-SVCS-NUM");
        writeRows(module, kTransferMapRows);
        writeRows(module,
                  {{col(14), "SET QYZRTS-XFER-MAP-SAVED TO TRUE"}, {col(14), "IF QYZRTS-DXFR-XFER-REC-LEN > 0"}});
        writeTransferRecordSave(true);
        codeLine(module, __LINE__, col(14), "ELSE");
        writeSsmSave(16, {"QYZCTL-MAP-AREA-LEN", "QYZCTL-MAP-AREA"});
        writeRows(module,
                  {{col(14), "END-IF"}, {col(12), "ELSE"}, {col(14), "IF QYZRTS-DXFR-XFER-REC-LEN > 0"}});
        writeTransferRecordSave(false);
        writeRows(module, {{col(14), "END-IF"}, {col(12), "END-IF."}});
    }
    sectionExit(module, __LINE__, "QYZCNTL-MAP-SWITCH-SAVE");
}

// The map is saved and the QYZMSG text goes out on the message output record QYZFMW-UXRM01 with
// the descriptor "UXR" + the national-language code + "O".
void writeMessageScreenSection(const Output& out) {
    const AString section = "QYZDISPLAY-QYZMSG-SCREEN";
    sectionHead(module, __LINE__, kMessageScreenComment);
    sectionLine(module, __LINE__, section);
    if (out.position != 0) {
        codeLine(module, __LINE__, col(12), "IF QYZCTL-SPABYTE-MAP-HAS-SSM");
        writeMapIoSave(14, kServicesProgram, section);
        codeLine(module, __LINE__, col(12), "END-IF");
    } else {
        writeMapIoSave(12, nullptr, section);
    }
    writeRows(module, {{col(12), "SET QYZRTS-OUTPUT-MSG-SAVED TO TRUE"},
                                 {col(12), "MOVE ZEROES TO QYZMAP-ZZ-BIN QYZMAP-SCA-BIN"},
                                 {col(12), "MOVE LENGTH OF QYZFMW-UXRM01 TO QYZMAP-LL"},
                                 {col(12), "MOVE QYZRTS-QYZMSG TO QYZDATA OF QYZFMW-UXRM01"},
                                 {col(12), "MOVE SPACES TO QYZATTR OF QYZFMW-UXRM01"},
                                 {col(12), "MOVE \"UXRM01\" TO QYZMAP-MOD-MAP"},
                                 {col(12), "MOVE 1 TO QYZMAP-ROW"},
                                 {col(12), "MOVE 1 TO QYZMAP-COL"},
                                 {col(12), "MOVE SPACES TO QYZCTL-FMW-MOD-NAME"},
                                 {col(12), "STRING \"UXR\" DELIMITED BY SIZE"},
                                 {col(19), "QYZAPP-NLS-CODE DELIMITED BY SPACE"},
                                 {col(19), "\"O\" DELIMITED BY SIZE"},
                                 {col(23), "INTO QYZCTL-FMW-MOD-NAME."}});
    sectionExit(module, __LINE__, section);
}

// One insert of `area` to the PCB at `column` (its arguments at column + 21), with the report of
// a failing insert: run-time error 3 with up to 255 bytes of the segment; `length` is the
// segment's length field, `descriptor` the message output descriptor where the insert names one.
void writeInsert(unsigned column, const char* area, const char* length, bool descriptor) {
    codeLine(module, __LINE__, col(column), "CALL \"CBLTHDB\" USING QYZHDB-ISRT");
    writeRows(module, {{col(column + 21), "QYZCTL-PCB"}, {col(column + 21), "{area}"}}, {{"area", area}});
    if (descriptor) codeLine(module, __LINE__, col(column + 21), "QYZCTL-FMW-MOD-NAME");
    writeRows(module, {{col(column), "IF QYZCTL-PCB-STC NOT = SPACES"},
                                 {col(column + 2), "IF {length} > 255"},
                                 {col(column + 4), "MOVE 255 TO QYZCTL-MSG-PASS-LL"},
                                 {col(column + 2), "ELSE"},
                                 {col(column + 4), "MOVE {length} TO QYZCTL-MSG-PASS-LL"},
                                 {col(column + 2), "END-IF"},
                                 {col(column + 2), "MOVE {area}(1:QYZCTL-MSG-PASS-LL)"},
                                 {col(column + 4), "TO QYZCTL-MSG-PASS-DATA"},
                                 {col(column + 2), "MOVE 3 TO QYZRTS-ERROR-NUM"}},
              {{"area", area}, {"length", length}});
    writeErrorRequest(column + 2, {"QYZHDB-ISRT", "BY CONTENT QYZCTL-PCB", "BY REFERENCE QYZCTL-MSG-PASS-CALL",
                                   "QYZCTL-WORK-PCB-NUM"});
}

// A conversational program inserts its scratch pad first, with the target transaction as its
// code; a message of length zero is then not inserted.
void writeInsertSection(const Output& out) {
    sectionHead(module, __LINE__, kInsertComment);
    sectionLine(module, __LINE__, "QYZINSERT-MESSAGE");
    if (out.usesSpa) {
        codeLine(module, __LINE__, col(12), "MOVE QYZRTS-TGT-TRANSACTION TO QYZCTL-SPA-IO-TRANCODE");
        writeInsert(12, "QYZCTL-SPA-IO-AREA", "QYZCTL-SPA-IO-LL", false);
        writeRows(module, {{col(14), "GO TO QYZINSERT-MESSAGE-X"},
                                     {col(12), "END-IF"},
                                     {col(12), "IF QYZMAP-LL NOT = ZERO"}});
        writeInsert(14, "QYZMAP-IO-AREA", "QYZMAP-LL", true);
        writeRows(module, {{col(14), "END-IF"}, {col(12), "END-IF."}});
    } else {
        writeInsert(12, "QYZMAP-IO-AREA", "QYZMAP-LL", true);
        codeLine(module, __LINE__, col(12), "END-IF.");
    }
    sectionExit(module, __LINE__, "QYZINSERT-MESSAGE");
}
}  // namespace

void Task_GenAppl::genQdbOutputSections() const {
    const Output out = outputOf(applInWriting());
    writeDispatchSection(out);
    if (out.switches) {
        writeImmediateSection(out);
        writeAlternatePcbSection();
    }
    if (out.deferred) {
        writeDeferredSection(out);
        if (out.mapSave) writeMapSaveSection(out);
        if (out.messageScreen) writeMessageScreenSection(out);
    }
    writeInsertSection(out);
}
