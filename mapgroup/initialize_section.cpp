// The procedure division's header of a mapping program and its section QYZINITIALIZE, which
// receives every request of an application program: it checks that the program was called in the
// run-time's frame, addresses the run-time's blocks, serves the requests that concern the program
// as a whole (terminate, close all print maps, identify, release) and lets a print request fall
// through to QYZSTART, which follows directly. On RXMDS it first follows a change of the
// application's print destination by overriding the printer file.
#include <ostream>

#include "appfiles/destination_check.h"
#include "driver/tasks.h"
#include "mapgroup/mapping_program.h"
#include "mapgroup/print_control_blocks.h"
#include "model/map_group.h"
#include "services/condition.h"
#include "services/control_record.h"
#include "services/module.h"
#include "services/option_enums.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/runtime_request.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/task_set.h"

namespace {
Module module("ZQNMPINT", "E1");

constexpr unsigned long kInitializeComment = 234;

// The destination of the application's print file and the field of the printer-file override
// command that takes the new printer file.
constexpr unsigned kDestinationLength = 65;
constexpr unsigned kNewPrinterFileLength = 22;

// The facts of the rows.
constexpr When kMF = When::fact(0);           // the COBOL option is MF
constexpr When kAddressOf = When::fact(1);    // RXMDS without OPM: the profile's address through ADDRESS OF
constexpr When kFileForms = When::fact(2);    // the program kinds that write print files themselves
constexpr When kNlsControl = When::fact(3);   // the group needs the national-language control block
constexpr When kOtherVendor = !kMF;           // any other COBOL option
constexpr When kAddressService = !kAddressOf; // the identify request takes the address through the service

constexpr TargetSet kOthers = Targets::all - Targets::rxmds;
constexpr TargetSet kNotMonitors = Targets::all - Targets::txmr;

constexpr Row kHeaderRows[] = {
    {Targets::rxmds, 0, col(8), "PROCEDURE DIVISION USING QYZRTS-CONTROL-BLOCK"},
    {Targets::rxmds, 0, col(33), "QYZMSR-REQUEST-BLOCK"},
    {kOthers, 0, col(8), "PROCEDURE DIVISION USING QYZMSR-REQUEST-BLOCK"},
    {col(33), "QYZHEB-MAP."},
    {col(0), ""},
};

constexpr Row kEntryRows[] = {
    {Targets::rxmds, 0, col(12), "SET ADDRESS OF QYZRTS-CBL-EXT"},
    {Targets::rxmds, 0, col(13), "TO QYZRTS-CBL-EXT-PTR"},
    // The transaction monitors: only their own run-time may call the program.
    {Targets::txmr, 0, col(12), "IF QYZMSR-IDENTIFY-MSP AND"},
    {Targets::txmr, 0, col(14), "(NOT QYZMSR-SET OR NOT QYZMSR-RTS-TYPE-TXMR)"},
    {Targets::txmr, 0, col(14), "GOBACK"},
    {Targets::txmr, 0, col(12), "END-IF"},
    {Targets::txmr, 0, col(12), "SET ADDRESS OF QYZRTS-CONTROL-BLOCK TO QYZMSR-RTS-CB-PTR"},
    {Targets::hostTxmr, 0, col(12), "IF QYZRTS-SET"},
    {Targets::hostTxmr, 0, col(14), "MOVE QYZRTS-SET-ABEND-HANDLER TO QYZRTS-SVCS-NUM"},
    {Targets::hostTxmr, 0, col(14), "CALL \"{SVC}\" USING QYZRTS-CONTROL-BLOCK"},
    {Targets::hostTxmr, 0, col(46), "QYZRTS-REQUEST-BLOCK"},
    {Targets::hostTxmr, 0, col(12), "END-IF"},
    {kNotMonitors, 0, col(12), "IF NOT QYZRTS-TERMINATE AND"},
    {kNotMonitors, 0, col(15), "QYZMSR-IDENTIFY-MSP AND"},
    {kNotMonitors, 0, col(15), "(QYZMSR-SET AND NOT QYZMSR-RTS-TYPE-EXT)"},
    {kNotMonitors, 0, col(14), "GOBACK"},
    {kNotMonitors, 0, col(12), "END-IF"},
    {Targets::dkwtxmr, kMF, col(12), "CALL \"_UXRRSTXM\" USING QYZRTS-CONTROL-BLOCK"},
    {Targets::dkwtxmr, kOtherVendor, col(12), "CALL \"UXRRSTXM\" USING QYZRTS-CONTROL-BLOCK"},
    {Targets::dkwtxmr, 0, col(12), "SET ADDRESS OF QYZDBCS-RANGE-TABLE TO QYZRTS-DBCS-TABLE-PTR"},
    {col(12), "MOVE QYZRTS-PGM-NAME TO QYZCALLER"},
    {col(12), "SET ADDRESS OF QYZAPP-PROFILE TO QYZRTS-CURR-PROFILE"},
    {col(12), "MOVE QYZAPP-MSP-PROGRAM TO QYZRTS-PGM-NAME"},
    {col(12), "SET ADDRESS OF QYZWORDS TO QYZAPP-QYZ-WORDS-PTR"},
    {Targets::all, kNlsControl, col(12), "SET ADDRESS OF QYZIOE-NLS-DEP-CTL-BLOCK TO"},
    {Targets::all, kNlsControl, col(14), "QYZRTS-DOP-TABLE-PTR"},
};

// The requests that concern the program as a whole; a print request falls through to QYZSTART.
constexpr Row kDispatchRows[] = {
    {col(12), "SET QYZMSP-NOT-IN-TERMINATE TO TRUE"},
    {col(12), "EVALUATE TRUE"},
    {col(14), "WHEN QYZRTS-TERMINATE"},
    {col(16), "GO TO QYZTERMINATE"},
    {col(14), "WHEN QYZMSR-CLOSE-ALL-PRT-MAPS"},
    {col(16), "PERFORM QYZCLOSE-ALL-PRT-MAPS"},
    {col(16), "GO TO QYZGOBACK"},
    {col(14), "WHEN QYZMSR-IDENTIFY-MSP"},
    {Targets::all, kAddressOf, col(16), "SET QYZAPP-MSP-IDENT-PTR TO ADDRESS OF QYZMGC-PROFILE"},
    {Targets::all, kAddressService, col(16), "CALL \"{ADR}\" USING QYZMGC-PROFILE"},
    {Targets::all, kAddressService, col(38), "QYZAPP-MSP-IDENT-PTR"},
    {Targets::all, kFileForms, col(16), "SET QYZCLEANUP-NOT-SCHEDULED TO TRUE"},
    {col(16), "GO TO QYZGOBACK"},
    {col(14), "WHEN QYZMSR-NKAU-RELEASE"},
    {col(16), "GO TO QYZGOBACK"},
    {col(14), "WHEN QYZMSR-ALL-RELEASE"},
    {col(16), "GO TO QYZGOBACK"},
    {col(12), "END-EVALUATE"},
};

// RXMDS: a print destination the application changed closes the print file and overrides the
// printer file with the new one. The new printer file comes from the application and goes into
// a command text that the system runs: only a qualified file name that fits the command's field
// reaches it. Any other destination is refused before the change is made and reported as the
// print file's failed open, the way every failed request on the print file is reported: the
// print file's block names the refused destination, its open request, the status of an open that
// finds no file (35) and the status "file not available" (the value -07 of every file's status), and
// goes to the run-time services, which report the error. The change stays pending and the request
// returns without printing, so that nothing is printed to the printer file the application left.
void genPrinterFileChange() {
    codeLine(module, __LINE__, col(12), "IF QYZAPP-QYZDESTP-DIFF IS EQUAL TO \"Y\"");
    codeLine(module, __LINE__, col(15), "IF QYZFILE-QYZPRINT-OPEN");
    codeLine(module, __LINE__, col(18), "PERFORM QYZCLOSE-SEQ-QYZPRINT-HARD");
    codeLine(module, __LINE__, col(15), "END-IF");
    writeDestinationCheck(module, __LINE__,
                          {.column = col(15),
                           .destination = "QYZAPP-QYZDESTP-FLD",
                           .destinationLength = kDestinationLength,
                           .commandField = "CL-CMD-NEWPRTF",
                           .fieldLength = kNewPrinterFileLength});
    writeRows(module,
              {{col(17), "MOVE QYZAPP-QYZDESTP-FLD TO"},
               {col(19), "QYZFILE-QYZPRINT-QYZDESTP-FLD"},
               {col(17), "MOVE \"OPENO\" TO QYZFILE-QYZPRINT-REQUEST"},
               {col(17), "MOVE 35 TO QYZFILE-QYZPRINT-RC"},
               {col(17), "MOVE -07 TO QYZSTA-QYZPRINT-RC"}});
    servicesRequest(module, __LINE__,
                    {.service = "QYZRTS-FILE",
                     .operands = {"QYZFILE-QYZPRINT-CONTROL"},
                     .column = col(17),
                     .terminate = TerminateTest{.column = col(17)}});
    writeRows(module,
              {{col(17), "GO TO QYZGOBACK"},
               {col(15), "END-IF"},
               {col(15), "MOVE QYZAPP-QYZDESTP-FLD TO QYZFILE-QYZPRINT-QYZDESTP-FLD"},
               {col(15), "MOVE \"N\" TO QYZAPP-QYZDESTP-DIFF"},
               {col(15), "MOVE QYZFILE-QYZPRINT-NAME TO"},
               {col(17), "CL-CMD-OLDPRTF"},
               {col(15), "MOVE QYZAPP-QYZDESTP-FLD TO"},
               {col(17), "CL-CMD-NEWPRTF"},
               {col(15), "CALL \"KSYSRUN\" USING CL-CMD-PRTF-DATA"},
               {col(36), "CL-CMD-PRTF-LEN"},
               {col(12), "END-IF"}});
}
}  // namespace

void Task_GenMapGroup::genMspInitializeSection() const {
    ZQN_TRACE(module, 1) << "Entering Task_GenMapGroup::genMspInitializeSection()" << std::endl;
    if (pMapGroup == nullptr) internalError(module, __LINE__, "No map group for the mapping program of " + memberName);
    const bool rxmds = runTarget().midrange;
    const std::uint32_t conditions =
        factIf(taskSet.ctlView().cobolVendorOption() == CobolMF, kMF) |
        factIf(rxmds && !taskSet.hasCobolRxmOPM(), kAddressOf) |
        factIf(mspKind() == MspBatchFile || mspKind() == MspGeneral, kFileForms) |
        factIf(pMapGroup->needsNlsEditBlock, kNlsControl);
    const Fill fills[] = {{"SVC", taskSet.uxrSVC}, {"ADR", taskSet.uxrADR}};

    writeRows(module, kHeaderRows);
    sectionHead(module, __LINE__, kInitializeComment);
    sectionLine(module, __LINE__, "QYZINITIALIZE");
    writeRows(module, kEntryRows, fills, conditions);
    writeRows(module, kDispatchRows, fills, conditions);
    // The change needs the print file, its control block and its hard close: all written with
    // the sequential print file only.
    if (rxmds && print_control_blocks::hasPrintFileBlock(*this)) genPrinterFileChange();
    writeLines(module,
               {{col(12), "IF QYZRTS-FIRST-PRINT-MSP EQUAL SPACES OR LOW-VALUES"},
                {col(14), "MOVE " + quotedLiteral(mspName(), '"') + " TO QYZRTS-FIRST-PRINT-MSP"},
                {col(12), "END-IF"},
                {col(12), "CONTINUE."}});
    sectionExit(module, __LINE__, "QYZINITIALIZE");
    ZQN_TRACE(module, 1) << "Leaving Task_GenMapGroup::genMspInitializeSection()" << std::endl;
}
