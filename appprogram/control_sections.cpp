// The sections every main-line performs for one conversation step of the application: the
// segment processing, the check whether a transfer leaves the generated programs, the loop that
// follows transfers inside the run unit, the performing of the application (or of the program a
// transfer named) and the entry into the process logic.
#include "appprogram/transfer_check.h"

#include "appmaps/segmentation_control.h"
#include "driver/link_entries.h"
#include "driver/tasks.h"
#include "model/application.h"
#include "services/condition.h"
#include "services/enums.h"
#include "services/module.h"
#include "services/option_enums.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/runtime_request.h"
#include "services/sequence.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/task_set.h"

namespace {
Module module("ZQNAPCTL", "G2");

constexpr unsigned long kSegmentProcessingComment = 16;
constexpr unsigned long kProcessTilConvXferComment = 17;
constexpr unsigned long kPerformApplicationComment = 18;
constexpr unsigned long kRunProcessesComment = 19;

// A COBOL EVALUATE holds at most this many WHEN phrases.
constexpr unsigned kMaxWhenPhrases = 256;

AString quoted(const AString& text) { return quotedLiteral(text, '"'); }

// The Control record's flag that makes the targets of transfers programs that are not generated,
// unless a link names them as generated ones.
bool transfersDefaultToNonGex() { return taskSet.ctlView().transferToForeign() != 0; }
// The Control record's flag that cancels a program called for a transfer once it returns.
bool cancelsAfterTransferCall() { return taskSet.ctlView().moveTransferRecord() != 0; }

bool isFromApplication(const DxfrLink& link, const Gex_Appl& appl) { return link.fromApplName() == appl.name(); }

// Whether a transfer to the link's target needs its own WHEN in QYZCHECK-FOR-OS-XCTL: a link of
// this application to a program that is not generated, or, where transfers go to such programs
// by default, any link to a generated program.
bool leavesTheDefault(const DxfrLink& link, const Gex_Appl& appl) {
    if (!transfersDefaultToNonGex()) return isFromApplication(link, appl) && link.linkage() == LinkageNonGex;
    return link.linkage() == LinkageDynamic || link.linkage() == LinkageStatic;
}

// The programs that call their transfer targets by name, each target given by a link of linkage 5.
bool callsTransferTargetsByName(const Gex_Appl& appl) {
    constexpr TargetSet kCallingTargets = TargetSet{SysQDBBMP, SysHXABATCH, SysZVBATCH} | Targets::segmenting;
    return kCallingTargets.hasRunTarget() && DxfrLink::find(appl.name(), LinkageStatic) != nullptr;
}

// The input and output sections QYZAPPLC-SEGMENT-PROCESSING performs are written by the
// main-lines of the transaction monitors, of QDBVS main programs and, on JRW and ZVDTL, by the
// batch main-line; elsewhere the section would perform sections the program lacks.
bool writesSegmentProcessing(const Gex_Appl& appl) {
    if (runTarget().midrange || !appl.isAnyMain()) return false;
    if (runTarget().monitor || runTarget().segmenting) return true;
    return appl.appType() == Gex_Appl::appType_Main && runTarget().system == SysQDBVS;
}

void writeSegmentProcessing() {
    sectionHead(module, __LINE__, kSegmentProcessingComment);
    sectionLine(module, __LINE__, "QYZAPPLC-SEGMENT-PROCESSING");
    writeRows(module, {{col(12), "IF NOT QYZRTS-TERMINATE-ON-ERROR"},
                                 {col(14), "PERFORM QYZGATHER-INPUT"},
                                 {col(12), "END-IF"}});
    if (runTarget().system == SysQDBVS)
        writeRows(module, {{col(12), "IF NOT QYZRTS-TERMINATE-ON-ERROR AND"},
                                     {col(15), "QYZRTS-IN-NO-MORE-MSG"},
                                     {col(14), "GO TO QYZAPPLC-SEGMENT-PROCESSING-X"},
                                     {col(12), "END-IF"}});
    writeRows(module,
              {{col(12), "IF NOT QYZRTS-TERMINATE-ON-ERROR"},
               {col(14), "PERFORM QYZPROCESS-INPUT-MESSAGE"},
               {col(12), "END-IF"}});
    if (runTarget().system == SysQDBVS) {
        // The QDB program goes on with the next message of its queue.
        writeRows(module, {{col(12), "IF NOT QYZRTS-TERMINATE-ON-ERROR"},
                                     {col(14), "PERFORM QYZDISPATCH-OUTPUT"},
                                     {col(12), "END-IF"},
                                     {col(12), "IF QYZRTS-TERMINATE-ON-ERROR"},
                                     {col(14), "PERFORM QYZREPORT-ERRS-ON-TERMINATN"},
                                     {col(12), "END-IF"},
                                     {col(12), "IF NOT QYZRTS-IN-NO-MORE-MSG AND"},
                                     {col(15), "NOT QYZRTS-TERMINATE-ON-ERROR"},
                                     {col(14), "MOVE QYZRTS-RESET-POSITION TO QYZRTS-SVCS-NUM"}});
        servicesRequest(module, __LINE__, {.column = col(14)});
        writeRows(module,
                  {{col(14), "IF QYZRTS-TERMINATE-ON-ERROR"},
                   {col(16), "GO TO QYZAPPLC-SEGMENT-PROCESSING-X"},
                   {col(14), "END-IF"},
                   {col(14), "SET QYZRTS-EXECUTE TO TRUE"},
                   {col(14), "SET QYZCTL-NOT-IN-QYZTERMINATE TO TRUE"},
                   {col(12), "END-IF."}});
    } else if (runTarget().monitor) {
        writeRows(module,
                  {{col(12), "IF NOT QYZRTS-TERMINATE-ON-ERROR"},
                   {col(14), "PERFORM QYZDISPATCH-OUTPUT"},
                   {col(12), "END-IF."}});
    } else {
        // Only the application that started the run unit dispatches its output.
        writeRows(module, {{col(12), "IF NOT QYZRTS-TERMINATE-ON-ERROR AND"},
                                     {col(15), "(QYZRTS-INI-APPL-NAME = QYZAPP-APPL-NAME)"},
                                     {col(14), "PERFORM QYZDISPATCH-OUTPUT"},
                                     {col(12), "END-IF."}});
    }
    sectionExit(module, __LINE__, "QYZAPPLC-SEGMENT-PROCESSING");
}

// The test that skips the check when the switch is set already, and the EVALUATE it opens.
void writeOsXctlOpening(const AString& switchName) {
    codeLine(module, __LINE__, col(12), AString("IF ") + switchName);
    writeRows(module,
              {{col(14), "GO TO QYZCHECK-FOR-OS-XCTL-X"}, {col(12), "END-IF"}, {col(12), "EVALUATE TRUE"}});
}

// QYZCHECK-FOR-OS-XCTL, when some link qualifies: one WHEN per qualifying link, in a new
// EVALUATE after every 256. Returns whether the section was written.
bool writeCheckForOsXctl(const Gex_Appl& appl) {
    const AString switchName = transfersDefaultToNonGex() ? "QYZRTS-XFER-DXFR-TO-GEX" : "QYZRTS-XFER-DXFR-TO-NON-GEX";
    bool written = false;
    unsigned whens = 0;
    for (const DxfrLink* link : objects<DxfrLink>(DxfrLink::list_pAll)) {
        if (!leavesTheDefault(*link, appl)) continue;
        ++whens;
        if (!written) {
            written = true;
            sectionLine(module, __LINE__, "QYZCHECK-FOR-OS-XCTL");
            writeOsXctlOpening(switchName);
        }
        if (whens > kMaxWhenPhrases) {
            codeLine(module, __LINE__, col(12), "END-EVALUATE");
            writeOsXctlOpening(switchName);
            whens = 1;
        }
        codeLine(module, __LINE__, col(14), AString("WHEN QYZRTS-DXFR-APPLID = ") + quoted(link->toApplName()));
        codeLine(module, __LINE__, col(16), AString("SET ") + switchName + " TO TRUE");
    }
    if (!written) return false;
    codeLine(module, __LINE__, col(12), "END-EVALUATE.");
    sectionExit(module, __LINE__, "QYZCHECK-FOR-OS-XCTL");
    return true;
}

void writeProcessTilConvXfer(const Gex_Appl& appl, bool checksOsXctl) {
    sectionHead(module, __LINE__, kProcessTilConvXferComment);
    sectionLine(module, __LINE__, "QYZPROCESS-TIL-CONV-XFER-CLS");
    writeRows(module, {{col(12), "PERFORM QYZPERFORM-APPLICATION"},
                                 {col(12), "IF QYZRTS-TERMINATE-ON-ERROR"},
                                 {col(14), "GO TO QYZPROCESS-TIL-CONV-XFER-CLS-X"},
                                 {col(12), "END-IF"},
                                 {col(12), "PERFORM UNTIL NOT QYZRTS-DXFR OR QYZRTS-XFER-DXFR-TO-NON-GEX"},
                                 {col(14), "PERFORM QYZHANDLE-DXFR"},
                                 {col(14), "IF QYZAPP-APPL-NAME = QYZRTS-SSM-APPL-NAME"},
                                 {col(16), "SET QYZRTS-IDENTIFY-APPL TO TRUE"},
                                 {col(16), "SET QYZRTS-CURR-PROFILE TO QYZRTS-INIT-PROFILE"}});
    rtsRequest(module, __LINE__,
               {.naming = std::nullopt,
                .program = taskSet.uxrINT,
                .operands = {"QYZRTS-CONTROL-BLOCK", "IF QYZRTS-TERMINATE-ON-ERROR"},
                .callColumn = col(16),
                .operandColumn = col(16),
                .terminate = std::nullopt});
    writeRows(module,
              {{col(18), "GO TO QYZPROCESS-TIL-CONV-XFER-CLS-X"},
               {col(16), "END-IF"},
               {col(16), "PERFORM QYZINITIALIZE-STORAGE"},
               {col(16), "PERFORM QYZREFRESH-STORAGE"}});
    if (appl.hasAnyMapIO())
        writeRows(module, {{col(16), "PERFORM QYZINITIALIZE-MAPS"},
                                     {col(16), "IF QYZRTS-TERMINATE-ON-ERROR"},
                                     {col(18), "GO TO QYZPROCESS-TIL-CONV-XFER-CLS-X"},
                                     {col(16), "END-IF"}});
    if (appl.workStorRecord != nullptr)
        writeRows(module,
                  {{col(16), "IF QYZRTS-IN-WSR-REC-PTR NOT = NULL"},
                   {col(18), "PERFORM QYZMOVE-TO-PWSR"},
                   {col(16), "END-IF"}});
    writeRows(
        module,
        {{col(16), "SET QYZRTS-EXECUTE TO TRUE"}, {col(14), "END-IF"}, {col(14), "PERFORM QYZPERFORM-APPLICATION"}});
    if (checksOsXctl)
        writeRows(module,
                  {{col(14), "IF QYZRTS-DXFR"}, {col(16), "PERFORM QYZCHECK-FOR-OS-XCTL"}, {col(14), "END-IF"}});
    codeLine(module, __LINE__, col(12), "END-PERFORM.");
    sectionExit(module, __LINE__, "QYZPROCESS-TIL-CONV-XFER-CLS");
}

// The run-time error 29 of a program that cannot be called, from the ON OVERFLOW phrase of its
// CALL: the phrase at `phraseColumn`, the request at `requestColumn`, its END-CALL at `endColumn`.
void writeCallOverflow(unsigned phraseColumn, unsigned requestColumn, unsigned endColumn) {
    codeLine(module, __LINE__, col(phraseColumn), "ON OVERFLOW");
    codeLine(module, __LINE__, col(requestColumn), "MOVE 29 TO QYZRTS-ERROR-NUM");
    servicesRequest(module, __LINE__,
                    {.operands = {"QYZRTS-SSM-APPL-NAME"},
                     .column = col(requestColumn),
                     .operandColumn = col(requestColumn + 22),
                     .requestBlock = "QYZRTS-ERROR-REQUEST-BLOCK"});
    codeLine(module, __LINE__, col(endColumn), "END-CALL");
}

// The cancel of a program called for a transfer to another application, at that column, when the
// Control record asks for it; the record it transferred is saved first.
void writeCancelAfterCall(unsigned column) {
    if (!cancelsAfterTransferCall()) return;
    codeLine(module, __LINE__, col(column), "IF QYZRTS-DXFR-APPLID NOT = QYZRTS-SSM-APPL-NAME");
    codeLine(module, __LINE__, col(column + 2), "IF QYZRTS-DXFR-XFER-REC-PTR NOT = NULL");
    codeLine(module, __LINE__, col(column + 4), "PERFORM QYZMOVE-DXFR-REC");
    codeLine(module, __LINE__, col(column + 2), "END-IF");
    codeLine(module, __LINE__, col(column + 2), "CANCEL QYZRTS-SSM-APPL-NAME");
    codeLine(module, __LINE__, col(column + 2), "SET QYZRTS-CURR-PROFILE TO QYZRTS-INIT-PROFILE");
    codeLine(module, __LINE__, col(column), "END-IF");
}

// The call of the program a transfer named: by its literal name for each target of a link of
// linkage 5 of this application, dynamically through the name otherwise.
void writeTransferCall(const Gex_Appl& appl) {
    if (!callsTransferTargetsByName(appl)) {
        codeLine(module, __LINE__, col(16), "CALL QYZRTS-SSM-APPL-NAME");
        writeCallOverflow(18, 21, 20);
        codeLine(module, __LINE__, col(16), "END-CALL");
        writeCancelAfterCall(16);
        return;
    }
    codeLine(module, __LINE__, col(16), "EVALUATE TRUE");
    for (const DxfrLink* link : objects<DxfrLink>(DxfrLink::list_pAll)) {
        if (!isFromApplication(*link, appl) || link->linkage() != LinkageStatic) continue;
        codeLine(module, __LINE__, col(18), AString("WHEN QYZRTS-DXFR-APPLID = ") + quoted(link->toApplName()));
        codeLine(module, __LINE__, col(20), AString("CALL ") + quoted(link->toApplName()));
        writeCallOverflow(22, 25, 25);
        codeLine(module, __LINE__, col(20), "END-CALL");
    }
    writeRows(module, {{col(18), "WHEN OTHER"}, {col(20), "CALL QYZRTS-SSM-APPL-NAME"}});
    writeCallOverflow(22, 25, 25);
    codeLine(module, __LINE__, col(20), "END-CALL");
    writeCancelAfterCall(20);
    codeLine(module, __LINE__, col(16), "END-EVALUATE");
}

void writePerformApplication(const Gex_Appl& appl) {
    // Main-batch programs and the segmenting batch targets hand the return code back.
    const bool returnsCode = appl.appType() == Gex_Appl::appType_MainBatch || runTarget().segmenting;
    sectionHead(module, __LINE__, kPerformApplicationComment);
    sectionLine(module, __LINE__, "QYZPERFORM-APPLICATION");
    if (appl.hasDXFRWithNoParms && !runTarget().monitor) {
        writeRows(module, {{col(12), "IF QYZAPP-APPL-NAME = QYZRTS-SSM-APPL-NAME"},
                                     {col(14), "SET QYZRTS-CURR-PROFILE TO QYZRTS-INIT-PROFILE"},
                                     {col(14), "PERFORM QYZRUN-PROCESSES"}});
        if (returnsCode) codeLine(module, __LINE__, col(14), "MOVE QYZRCODE TO QYZCTL-RETURN-CODE");
        writeRows(module, {{col(12), "ELSE"},
                                     {col(14), "SET QYZRTS-IDENTIFY-APPL TO TRUE"},
                                     {col(14), "MOVE QYZRTS-SSM-APPL-NAME TO QYZRTS-DXFR-APPLID"}});
        writeTransferCall(appl);
        if (returnsCode) codeLine(module, __LINE__, col(14), "MOVE RETURN-CODE TO QYZCTL-RETURN-CODE");
        codeLine(module, __LINE__, col(12), "END-IF");
    } else {
        codeLine(module, __LINE__, col(12), "PERFORM QYZRUN-PROCESSES");
        if (returnsCode) codeLine(module, __LINE__, col(12), "MOVE QYZRCODE TO QYZCTL-RETURN-CODE");
    }
    if (!taskSet.returnTransID.empty() || runTarget().monitor)
        writeRows(module, {{col(12), "IF QYZRTS-QYZCLOS AND NOT QYZRTS-TERMINATE-ON-ERROR"},
                                     {col(14), "PERFORM QYZSETUP-RETURN-TRANS"},
                                     {col(12), "END-IF"}});
    codeLine(module, __LINE__, col(12), "CONTINUE.");
    sectionExit(module, __LINE__, "QYZPERFORM-APPLICATION");
}

void writeRunProcesses(const Gex_Appl& appl) {
    sectionHead(module, __LINE__, kRunProcessesComment);
    sectionLine(module, __LINE__, "QYZRUN-PROCESSES");
    writeRows(module, {{col(12), "SET QYZCTL-NOT-IN-QYZTERMINATE TO TRUE"}});
    if (appl.appType() == Gex_Appl::appType_Main) {
        // The restore is performed where the segmentation sections declare it.
        if (runTarget().system == SysQDBVS && writesSegmentationSection(appl, SegmentationSection::restoreWs))
            writeRows(
                module,
                {{col(12), "IF QYZRTS-IN-CONTEXT-SAVED"}, {col(14), "PERFORM QYZRESTORE-WS"}, {col(12), "END-IF"}});
        if (appl.hasFirstMap()) codeLine(module, __LINE__, col(12), "SET QYZRTS-XFER-MAP-NOT-SAVED TO TRUE");
    }
    if (appl.workStorRecord != nullptr && appl.isAnyMain())
        codeLine(module, __LINE__, col(12), "SET QYZRTS-WSR-NOT-SAVED TO TRUE");
    codeLine(module, __LINE__, col(12), "GO TO QYZBEGIN-PROCESSES.");
    sectionExit(module, __LINE__, "QYZRUN-PROCESSES");
}
}  // namespace

bool dxfrChecksTransferOut(const Gex_Appl& appl) {
    if (runTarget().system == SysQDBVS) return false;
    for (const DxfrLink* link : objects<DxfrLink>(DxfrLink::list_pAll))
        if (isFromApplication(*link, appl) && leavesTheDefault(*link, appl)) return true;
    return false;
}

void Task_GenAppl::genControlSections() const {
    const Gex_Appl& appl = applInWriting();
    if (writesSegmentProcessing(appl)) writeSegmentProcessing();
    // The midrange programs are run like called programs.
    const bool performsApplication = appl.isAnyMain() && !runTarget().midrange;
    if (appl.hasDXFRWithNoParms) {
        const bool checksOsXctl = runTarget().system != SysQDBVS && writeCheckForOsXctl(appl);
        if (performsApplication && !runTarget().monitor) {
            writeProcessTilConvXfer(appl, checksOsXctl);
            genDxfrSections();
        }
    }
    if (performsApplication) writePerformApplication(appl);
    writeRunProcesses(appl);
}
