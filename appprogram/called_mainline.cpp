// The main-line of a called program, and of every main program on the midrange target: the
// entry joins the run unit of its caller or sets one up, takes the parameters (as COBOL
// parameters, or out of the transaction monitor's communication area), addresses the PSB and the
// PCB masks it was handed, runs the application, hands the parameters back and gives the caller
// its run-time state again. QYZRECEIVE-COMMAREA-PARMS checks the length of the communication area
// and addresses each parameter in it.
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

#include "appprogram/error_sections.h"
#include "appprogram/procedure_division.h"
#include "driver/link_entries.h"
#include "driver/tasks.h"
#include "model/psb_address_list.h"
#include "model/psb_scheduling.h"
#include "model/application.h"
#include "model/application_analysis.h"
#include "model/maps.h"
#include "model/qyz_words.h"
#include "model/record_items.h"
#include "model/records.h"
#include "services/condition.h"
#include "services/enum_texts.h"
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
Module module("ZQNAPCLD", "G2");

constexpr unsigned long kEntryComment = 14;
constexpr unsigned long kReceiveParmsComment = 15;

// The targets that set up the run-time services through `uxrADR` themselves: neither the
// transaction monitors, whose program receives its block from `uxrTWA`, nor the midrange target.
constexpr TargetSet kOwnServices = Targets::all - Targets::txmr - Targets::rxmds;
constexpr TargetSet kNotRxmds = Targets::all - Targets::rxmds;

// The facts of the rows below.
constexpr When kMain = When::fact(0);  // a main program (only the midrange target gives it this main-line)
constexpr When kOpm = When::fact(1);   // the midrange compiler of the OPM kind (else the ILE one)
constexpr When kPsbParameter = When::fact(2);  // QYZDLPSB is among the parameters
constexpr When kPcbParameter = When::fact(3);  // a PCB mask is
constexpr When kMapIo = When::fact(4);
constexpr When kRemote = When::fact(5);           // the program's call link is the remote linkage
constexpr When kWorkStorage = When::fact(6);      // a main program with a working-storage record
constexpr When kSetsReturnCode = When::fact(7);   // keeps its return code in QYZCTL-RETURN-CODE
constexpr When kReturnsCode = When::fact(8);      // and hands it to RETURN-CODE
constexpr When kInControl = When::fact(9);        // the length error as QYZCONTROL writes it
constexpr When kInReceive = When::fact(10);       // the same in QYZRECEIVE-COMMAREA-PARMS
constexpr When kCalled = !kMain;
constexpr When kIle = !kOpm;

// The entry: the transaction monitor's block and communication area, or the midrange target's
// run-time pointer, then the test whether the run unit is running already.
constexpr Row kEntryRows[] = {
    {Targets::txmr, 0, col(12), "MOVE EIBFN TO QYZAPP-ENTRY-FUNCTION"},
    {Targets::txmr, 0, col(12), "EXEC TXMR IGNORE CONDITION ERROR"},
    {Targets::txmr, 0, col(12), "END-EXEC"},
    {Targets::txmr, 0, col(12), "{twa} KQFEIBLK"},
    {Targets::txmr, 0, col(34), "KQFCOMMAREA"},
    {Targets::txmr, 0, col(34), "QYZAPP-PROFILE"},
    {Targets::txmr, 0, col(12), "SET ADDRESS OF QYZRTS-CONTROL-BLOCK"},
    {Targets::txmr, 0, col(13), "TO QYZAPP-RTS-PTR"},
    {Targets::hostTxmr, 0, col(12), "EXEC TXMR HANDLE ABEND"},
    {Targets::hostTxmr, 0, col(14), "PROGRAM(\"UXRESABD\")"},
    {Targets::hostTxmr, 0, col(12), "END-EXEC"},
    {Targets::rxmds, kIle, col(12), "CALL \"JXVSETCE\""},
    {Targets::rxmds, kMain, col(12), "SET QYZAPP-RTS-PTR TO QYZMAIN-RTS-PARM"},
    {Targets::rxmds, kCalled, col(12), "{twa} QYZAPP-RTS-PTR"},
    {Targets::rxmds, 0, col(12), "SET ADDRESS OF QYZRTS-CONTROL-BLOCK"},
    {Targets::rxmds, 0, col(13), "TO QYZAPP-RTS-PTR"},
    {Targets::rxmds, 0, col(12), "SET ADDRESS OF QYZRTS-CBL-EXT"},
    {Targets::rxmds, 0, col(13), "TO QYZRTS-CBL-EXT-PTR"},
    {Targets::rxmds, 0, col(12), "SET QYZPARM-MAPS-INVALID TO TRUE"},
    {Targets::rxmds, 0, col(12), "IF QYZRTS-INIT-PROFILE = NULL"},
    {Targets::rxmds, kOpm, col(12), "CALL \"VHMSETCE\" USING QYZABD-ERR-HNDL-PGM-NAME"},
    {Targets::rxmds, kOpm, col(34), "QYZABD-ERR-HNDL-SCOPE"},
    {Targets::rxmds, kOpm, col(34), "QYZABD-ERR-HNDL-FND-LIB"},
    {Targets::rxmds, kOpm, col(34), "QYZABD-PRIOR-ERR-HNDL-PGM-NAME"},
    {Targets::rxmds, kOpm, col(34), "QYZABD-ERROR-CODE"},
    {Targets::rxmds, kOpm, col(12), "END-CALL"},
    // The termination procedure of the call stack entry; two blanks before TO here.
    {Targets::rxmds, kIle, col(14), "IF NOT (QYZAPP-LINK-TYPE-REMOTE)"},
    {Targets::rxmds, kIle, col(16), "SET QYZTRM-CALL-STK-ENTRY-TRM-PROC  TO"},
    {Targets::rxmds, kIle, col(18), "ENTRY \"JXVRCLAG\""},
    {Targets::rxmds, kIle, col(16), "CALL \"LRXRTX\" USING QYZTRM-CALL-STK-ENTRY-TRM-PROC"},
    {Targets::rxmds, kIle, col(36), "OMITTED"},
    {Targets::rxmds, kIle, col(36), "OMITTED"},
    {Targets::rxmds, kIle, col(16), "END-CALL"},
    {Targets::rxmds, kIle, col(14), "END-IF"},
    {kNotRxmds, 0, col(12), "SET QYZPARM-MAPS-INVALID TO TRUE"},
    {kNotRxmds, 0, col(12), "IF NOT QYZRTS-SET"},
    // The first program of the run unit sets the services up.
    {kOwnServices, 0, col(14), "MOVE LOW-VALUES TO QYZRTS-CONTROL-BLOCK"},
    {kOwnServices, 0, col(14), "{adr} QYZRTS-CONTROL-BLOCK"},
    {kOwnServices, 0, col(36), "QYZAPP-RTS-PTR"},
};

// The first program's profile becomes the run unit's first one; a program called inside a
// running run unit keeps its caller's, and leaves at once when the run unit is terminating.
constexpr Row kJoinRows[] = {
    {col(14), "MOVE \"QYZINITIALIZE\" TO QYZRTS-PRC-NAME"},
    {col(14), "MOVE QYZAPP-APPL-NAME TO QYZRTS-PGM-NAME"},
    {col(14), "SET QYZAPP-CALLER-PROFILE TO NULL"},
    {Targets::rxmds, kIle, col(14), "SET QYZRTS-INIT-PROFILE TO ADDRESS OF QYZAPP-PROFILE"},
    {Targets::rxmds, kOpm, col(14), "{adr} QYZAPP-PROFILE"},
    {Targets::rxmds, kOpm, col(36), "QYZRTS-INIT-PROFILE"},
    {kNotRxmds, 0, col(14), "{adr} QYZAPP-PROFILE"},
    {kNotRxmds, 0, col(36), "QYZRTS-INIT-PROFILE"},
    {col(12), "ELSE"},
    {kOwnServices, 0, col(14), "{adr} QYZRTS-CONTROL-BLOCK"},
    {kOwnServices, 0, col(36), "QYZAPP-RTS-PTR"},
    {col(14), "MOVE \"QYZINITIALIZE\" TO QYZRTS-PRC-NAME"},
    {col(14), "MOVE QYZRTS-PGM-NAME TO QYZCALLER"},
    {col(14), "MOVE QYZAPP-APPL-NAME TO QYZRTS-PGM-NAME"},
    {col(14), "SET QYZAPP-CALLER-PROFILE TO QYZRTS-CURR-PROFILE"},
    {kNotRxmds, !kPsbParameter, col(14), "MOVE QYZDLPSB TO QYZCTL-HOLD-QYZDLPSB"},
    {kNotRxmds, 0, col(14), "IF QYZRTS-TERMINATE"},
    {kNotRxmds, 0, col(16), "{adr} QYZAPP-PROFILE"},
    {kNotRxmds, 0, col(38), "QYZRTS-CURR-PROFILE"},
    {kNotRxmds, 0, col(16), "SET QYZCTL-IN-QYZTERMINATE TO TRUE"},
    {kNotRxmds, 0, col(16), "PERFORM QYZAPPL-IDENTIFY"},
    {kNotRxmds, 0, col(16), "PERFORM QYZEXTERNAL-INITIALIZATION"},
    {kNotRxmds, 0, col(16), "PERFORM QYZRESRC-CLEANUP"},
    {kNotRxmds, 0, col(16), "SET QYZRTS-CURR-PROFILE TO QYZAPP-CALLER-PROFILE"},
    {kNotRxmds, 0, col(16), "MOVE QYZCALLER TO QYZRTS-PGM-NAME"},
    {kNotRxmds, 0, col(16), "GO TO QYZCONTROL-X"},
    {kNotRxmds, 0, col(14), "END-IF"},
    {col(12), "END-IF"},
    // The caller's state, given back at the end.
    {col(12), "MOVE QYZRTS-CTL-MODE TO QYZCTL-HOLD-CTL-MODE"},
    {col(12), "MOVE QYZRTS-CTL-REQUEST TO QYZCTL-HOLD-CTL-REQUEST"},
    {kNotRxmds, 0, col(12), "MOVE QYZRTS-CALL-LINK-TYPE"},
    {kNotRxmds, 0, col(14), "TO QYZCTL-HOLD-CALL-LINK-TYPE"},
    {kNotRxmds, 0, col(12), "MOVE QYZRTS-CALL-PARM-FORM"},
    {kNotRxmds, 0, col(14), "TO QYZCTL-HOLD-CALL-PARM-FORM"},
    {col(12), "MOVE QYZSEGTR TO QYZSEGTR-SAVE"},
    {col(12), "MOVE SPACES TO QYZSEGTR"},
    {Targets::all, kPcbParameter, col(12), "COMPUTE QYZRTS-PCB-PASS-LVL-CNT = QYZRTS-PCB-PASS-LVL-CNT + 1"},
    {col(12), "PERFORM QYZAPPL-IDENTIFY"},
    {col(12), "PERFORM QYZINITIALIZE-STORAGE"},
    {col(12), "PERFORM QYZREFRESH-STORAGE"},
};

// The test before the parameters are taken from the communication area: not on the error path,
// not for an entry the monitor started for the program's termination (X"0E04"), not from the
// temporary-storage module.
constexpr Row kReceiveTestRows[] = {
    {col(12), "IF NOT QYZRTS-TERMINATE-ON-ERROR"},
    {col(14), "AND QYZAPP-ENTRY-FUNCTION NOT = X\"0E04\""},
    {col(14), "AND NOT QYZRTS-ENTRY-FROM-TSMODULE"},
    {col(14), "PERFORM QYZRECEIVE-COMMAREA-PARMS"},
    {col(12), "END-IF"},
};

// A program without parameters that was handed a communication area anyway (more than the
// remote return area on the remote linkage).
constexpr Row kUnexpectedAreaRows[] = {
    {Targets::all, kRemote, col(12), "SET ADDRESS OF QYZCOMMAREA-REMOTE-RETURN"},
    {Targets::all, kRemote, col(13), "TO ADDRESS OF KQFCOMMAREA(1:1)"},
    {Targets::all, kRemote, col(12), "IF EIBCALEN > 12"},
    {Targets::all, !kRemote, col(12), "IF EIBCALEN > ZERO"},
    {col(14), "AND QYZAPP-ENTRY-FUNCTION NOT = X\"0E04\""},
    {col(14), "AND NOT QYZRTS-ENTRY-FROM-TSMODULE"},
    {col(14), "AND NOT QYZRTS-TERMINATE-ON-ERROR"},
};

// Run-time error 32, a communication area whose length does not fit the parameters; 9032 when a
// remote caller has no profile. The midrange target reports it through its error program, whose
// request keeps three blanks after BY CONTENT in QYZCONTROL and one in the receiving section.
constexpr Row kLengthErrorRows[] = {
    {col(14), "IF NOT QYZRTS-SET"},
    {col(16), "{int} QYZRTS-CONTROL-BLOCK"},
    {col(14), "END-IF"},
    {col(14), "IF NOT QYZRTS-TERMINATE"},
    {Targets::all, kRemote, col(16), "IF QYZAPP-CALLER-PROFILE = NULL"},
    {Targets::all, kRemote, col(18), "MOVE 9032 TO QYZRTS-ERROR-NUM"},
    {Targets::all, kRemote, col(16), "ELSE"},
    {Targets::all, kRemote, col(18), "MOVE 32 TO QYZRTS-ERROR-NUM"},
    {Targets::all, kRemote, col(16), "END-IF"},
    {Targets::all, !kRemote, col(16), "MOVE 32 TO QYZRTS-ERROR-NUM"},
    {Targets::rxmds, 0, col(16), "{err}"},
    {Targets::rxmds, 0, col(38), "QYZRTS-CONTROL-BLOCK"},
    {Targets::rxmds, kInControl, col(25), "BY CONTENT   \"C0x00, M0032:1;\""},
    {Targets::rxmds, kInReceive, col(27), "BY CONTENT \"C0x00, M0032:1;\""},
    {Targets::rxmds, 0, col(38), "QYZAPP-APPL-NAME"},
    {Targets::rxmds, 0, col(38), "LENGTH OF QYZAPP-APPL-NAME"},
};

constexpr Row kStartRows[] = {
    {col(12), "IF NOT QYZRTS-TERMINATE-ON-ERROR"},
    {col(14), "PERFORM QYZEXTERNAL-INITIALIZATION"},
    {col(12), "END-IF"},
    {Targets::all, kMapIo, col(12), "IF NOT QYZRTS-TERMINATE-ON-ERROR"},
    {Targets::all, kMapIo, col(14), "PERFORM QYZINITIALIZE-MAPS"},
    {Targets::all, kMapIo, col(12), "END-IF"},
};

// A midrange main program takes the working-storage record its starter passed on.
constexpr Row kWorkStorageRows[] = {
    {Targets::rxmds, kWorkStorage, col(12), "IF NOT QYZRTS-TERMINATE-ON-ERROR AND"},
    {Targets::rxmds, kWorkStorage, col(19), "QYZRTS-IN-WSR-REC-PTR NOT = NULL"},
    {Targets::rxmds, kWorkStorage, col(14), "PERFORM QYZMOVE-TO-PWSR"},
    {Targets::rxmds, kWorkStorage, col(12), "END-IF"},
};

// A program handed its PSB schedules it; on the transaction monitors only when it is the first
// program of the run unit or a PSB is scheduled already.
constexpr Row kPsbParameterRows[] = {
    {col(12), "IF NOT QYZRTS-TERMINATE-ON-ERROR"},
    {Targets::txmr, 0, col(14), "IF QYZAPP-CALLER-PROFILE = NULL"},
    {Targets::txmr, 0, col(16), "MOVE QYZPSB-NAME TO QYZRTS-PSBNAME"},
    {Targets::txmr, 0, col(14), "END-IF"},
    {Targets::txmr, 0, col(14), "IF QYZRTS-PSB-PTR NOT = NULL"},
    {Targets::txmr, 0, col(16), "PERFORM QYZSCHEDULE-PSB"},
    {Targets::txmr, 0, col(14), "END-IF"},
    {Targets::all - Targets::txmr, 0, col(14), "PERFORM QYZSCHEDULE-PSB"},
    {Targets::qdbvs, 0, col(14), "IF QYZAPP-CALLER-PROFILE = NULL"},
    {Targets::qdbvs, 0, col(16), "MOVE QYZPCB-LTERM-0 TO QYZLTERM"},
    {Targets::qdbvs, 0, col(16), "MOVE QYZPCB-USER-0  TO QYZUSR"},
    {Targets::qdbvs, 0, col(39), "QYZUSRID"},
    {Targets::qdbvs, 0, col(14), "END-IF"},
    {col(12), "END-IF"},
};

// The PSB list the run-time services keep.
constexpr Row kPsbListRows[] = {
    {col(14), "SET ADDRESS OF QYZPSB-LIST-PTR TO QYZRTS-PSB-PTR"},
    {col(14), "SET ADDRESS OF QYZPSB-LIST TO QYZPSB-LIST-PTR"},
};

// The transaction monitors schedule the PSB of a program without a PSB or PCB parameter.
constexpr Row kTxmrPsbRows[] = {
    {col(12), "IF NOT QYZRTS-TERMINATE-ON-ERROR AND"},
    {col(15), "QYZRTS-PSB-PTR NOT = NULL"},
    {col(14), "PERFORM QYZSCHEDULE-PSB"},
    {col(12), "END-IF"},
};

// A program that calls others with a communication area gets one as large as the largest of
// them; the caller's area comes back before the program returns.
constexpr Row kGetmainRows[] = {
    {col(12), "IF NOT QYZRTS-TERMINATE-ON-ERROR"},
    {col(14), "SET QYZAPP-ENTRY-COMMAREA-PTR TO ADDRESS OF KQFCOMMAREA"},
    {col(14), "EXEC TXMR GETMAIN"},
    {col(16), "SET(QYZPOINTER-PTR)"},
    {col(16), "FLENGTH({length})"},
    {col(16), "INITIMG(QYZWRK-INIT-STORAGE)"},
    {col(14), "END-EXEC"},
    {col(14), "SET ADDRESS OF KQFCOMMAREA TO QYZPOINTER-PTR"},
    {col(14), "IF EIBRESP NOT = KQFRESP(NORMAL)"},
    {col(16), "EXEC TXMR ABEND"},
    {col(18), "ABCODE({abend})"},
    {col(16), "END-EXEC"},
    {col(14), "END-IF"},
    {col(12), "END-IF"},
};
constexpr Row kFreemainRows[] = {
    {col(12), "IF NOT QYZRTS-TERMINATE-ON-ERROR"},
    {col(14), "EXEC TXMR FREEMAIN"},
    {col(16), "DATA(KQFCOMMAREA)"},
    {col(14), "END-EXEC"},
    {col(14), "SET ADDRESS OF KQFCOMMAREA TO QYZAPP-ENTRY-COMMAREA-PTR"},
    {col(12), "END-IF"},
};

constexpr Row kRunRows[] = {
    {col(12), "IF NOT QYZRTS-TERMINATE-ON-ERROR"},
    {col(14), "PERFORM QYZRUN-PROCESSES"},
    {col(12), "END-IF"},
};

// What a remote caller learns of a run that ended on an error without a caller profile: the
// standard abend code and the date and time of the error.
constexpr Row kRemoteReturnRows[] = {
    {col(12), "IF QYZRTS-TERMINATE-ON-ERROR AND"},
    {col(15), "QYZAPP-CALLER-PROFILE = NULL"},
    {col(14), "MOVE {abend} TO QYZCOMMAREA-REMOTE-RETURN-CODE"},
    {col(14), "COMPUTE QYZCOMMAREA-REMOTE-RETURN-DATE ="},
    {col(22), "QYZRTS-LAST-ERR-DATE-YY * 10000 +"},
    {col(22), "QYZRTS-LAST-ERR-DATE-MM * 100 +"},
    {col(22), "QYZRTS-LAST-ERR-DATE-DD"},
    {col(14), "COMPUTE QYZCOMMAREA-REMOTE-RETURN-TIME ="},
    {col(22), "QYZRTS-LAST-ERR-TIME-HH * 10000 +"},
    {col(22), "QYZRTS-LAST-ERR-TIME-MM * 100 +"},
    {col(22), "QYZRTS-LAST-ERR-TIME-SS"},
    {col(12), "END-IF"},
};

constexpr Row kReturnCodeRows[] = {
    {Targets::all, kSetsReturnCode, col(12), "IF QYZRTS-TERMINATE-ON-ERROR"},
    {Targets::all, kSetsReturnCode, col(14), "MOVE {abend} TO QYZCTL-RETURN-CODE"},
    {Targets::all, kSetsReturnCode, col(12), "ELSE"},
    {Targets::all, kSetsReturnCode, col(14), "MOVE QYZRCODE TO QYZCTL-RETURN-CODE"},
    {Targets::all, kSetsReturnCode, col(12), "END-IF"},
    // Leaving a program that was the first of its run unit.
    {col(12), "IF QYZAPP-CALLER-PROFILE = NULL"},
    {Targets::txmr, 0, col(14), "OR QYZAPP-ENTRY-FUNCTION = X\"0E04\""},
    {Targets::txmr, 0, col(14), "OR QYZRTS-ENTRY-FROM-TSMODULE"},
    {Targets::txmr, 0, col(14), "SET QYZAPP-CALLER-PROFILE TO NULL"},
};

// The services end with the run unit; one blank before TO here.
constexpr Row kTerminateRows[] = {
    {Targets::txmr, 0, col(14), "PERFORM QYZTXMR-RTS-TERMINATE"},
    {Targets::all - Targets::txmr, 0, col(14), "{trm} QYZRTS-CONTROL-BLOCK"},
    {Targets::all - Targets::txmr, 0, col(36), "QYZRTS-REQUEST-BLOCK"},
    {Targets::rxmds, kIle, col(14), "IF NOT (QYZAPP-LINK-TYPE-REMOTE)"},
    {Targets::rxmds, kIle, col(16), "SET QYZTRM-CALL-STK-ENTRY-TRM-PROC TO"},
    {Targets::rxmds, kIle, col(18), "ENTRY \"JXVRCLAG\""},
    {Targets::rxmds, kIle, col(16), "CALL \"LRXUTX\" USING QYZTRM-CALL-STK-ENTRY-TRM-PROC"},
    {Targets::rxmds, kIle, col(36), "OMITTED"},
    {Targets::rxmds, kIle, col(14), "END-IF"},
    // Returning to a caller inside the run unit.
    {col(12), "ELSE"},
    {col(14), "SET QYZRTS-CURR-PROFILE TO QYZAPP-CALLER-PROFILE"},
    {col(14), "MOVE QYZCALLER TO QYZRTS-PGM-NAME"},
    {col(14), "MOVE QYZSEGTR-SAVE TO QYZSEGTR"},
    {col(14), "IF NOT QYZRTS-TERMINATE"},
    {col(16), "MOVE QYZCTL-HOLD-CTL-MODE TO QYZRTS-CTL-MODE"},
    {col(16), "MOVE QYZCTL-HOLD-CTL-REQUEST TO QYZRTS-CTL-REQUEST"},
    {col(14), "END-IF"},
    {kNotRxmds, 0, col(14), "MOVE QYZCTL-HOLD-CALL-LINK-TYPE"},
    {kNotRxmds, 0, col(16), "TO QYZRTS-CALL-LINK-TYPE"},
    {kNotRxmds, 0, col(14), "MOVE QYZCTL-HOLD-CALL-PARM-FORM"},
    {kNotRxmds, 0, col(16), "TO QYZRTS-CALL-PARM-FORM"},
    {kNotRxmds, !kPsbParameter, col(14), "MOVE QYZCTL-HOLD-QYZDLPSB TO QYZDLPSB"},
    {Targets::all, kReturnsCode, col(12), "END-IF"},
    {Targets::all, kReturnsCode, col(12), "MOVE QYZCTL-RETURN-CODE TO RETURN-CODE."},
};

// What the main-line reads of the application and its call link, fixed before the first line.
struct CalledProgram {
    const Gex_Appl& appl;
    bool main = false;
    unsigned char linkage = 0;    // of the program's own call link; none for a main program
    unsigned char parmForm = 0;
    bool mapParameter = false;
    bool recordParameter = false;
    std::int64_t parmSize = 0;    // bytes of the communication area the parameters take

    bool hasParameters() const { return appl.callParms.count != 0; }
    bool remote() const { return linkage == LinkageRemote; }
    // The parameters come in the communication area.
    bool commArea() const { return !main && (parmForm == ParmFormCommData || parmForm == ParmFormCommPtr); }
    // The length of the communication area is checked: the monitor's LINK, or a remote caller.
    bool checksLength() const { return linkage == LinkageTxmrLink || remote(); }
    // The program calls others with a communication area larger than the one it was given.
    bool getsCommArea() const {
        if (main || !appl.hasCallAppl) return false;
        const std::int64_t largest = appl.maxCommArea;
        return (parmForm == ParmFormCommData && largest > 0) || (parmForm == ParmFormCommPtr && largest > parmSize);
    }
    // A monitor program linked with a communication area returns through it: it keeps no return
    // code. The midrange programs keep one and leave RETURN-CODE alone.
    bool setsReturnCode() const {
        return !(runTarget().monitor && (parmForm == ParmFormCommData || parmForm == ParmFormCommPtr));
    }
    bool endsWithReturnCode() const { return setsReturnCode() && !runTarget().midrange; }
};

const Gex_Symbol& parameterSymbol(const CallParmEntry& entry) {
    const Gex_Symbol* symbol = callParmSymbol(entry);
    if (symbol == nullptr)
        internalError(module, __LINE__, "The call parameter " + entry.name + " was not resolved to a symbol");
    return *symbol;
}

template <class Visit>
void forEachParameter(const Gex_Appl& appl, Visit visit) {
    for (const seqnode* node : nodes(appl.callParms)) visit(*static_cast<const CallParmEntry*>(node));
}

CalledProgram calledProgram(const Gex_Appl& appl) {
    CalledProgram program{.appl = appl, .main = appl.isAnyMain() != 0};
    if (!program.main) {
        const CallLink& link = ownCallLink(appl);
        program.linkage = link.linkage();
        program.parmForm = link.parmForm();
    }
    std::int64_t bytes = 0;
    forEachParameter(appl, [&](const CallParmEntry& entry) {
        program.mapParameter = program.mapParameter || entry.kind == CallParmEntry::kMap;
        program.recordParameter = program.recordParameter || entry.kind == CallParmEntry::kRecord;
        bytes += parameterSymbol(entry).bytes();
    });
    if (!program.main && program.hasParameters()) {
        if (program.parmForm == ParmFormCommPtr) program.parmSize = 4 * std::int64_t{appl.callParms.count};
        // The remote linkage keeps its return area behind the parameters.
        if (program.parmForm == ParmFormCommData) program.parmSize = bytes + (program.remote() ? 12 : 0);
    }
    return program;
}

std::uint32_t conditionsOf(const CalledProgram& program) {
    const Gex_Appl& appl = program.appl;
    return factIf(program.main, kMain) | factIf(taskSet.hasCobolRxmOPM(), kOpm) |
           factIf(appl.hasQYZDLPSBAsInputParm, kPsbParameter) | factIf(appl.hasQYZDLPCBAsInputParm, kPcbParameter) |
           factIf(appl.hasAnyMapIO(), kMapIo) | factIf(program.remote(), kRemote) |
           factIf(program.main && appl.workStorRecord != nullptr, kWorkStorage) |
           factIf(program.setsReturnCode(), kSetsReturnCode) | factIf(program.endsWithReturnCode(), kReturnsCode);
}

// The run's program names as the CALL lines start with them, and the values of the rows' places.
struct Places {
    Fill fills[6] = {{"twa", callProgram(taskSet.uxrTWA, AString())},
                     {"adr", callProgram(taskSet.uxrADR, AString())},
                     {"int", callProgram(taskSet.uxrINT, AString())},
                     {"err", callProgram(taskSet.uxrERR, AString())},
                     {"trm", callProgram(taskSet.uxrTRM, AString())},
                     {"abend", uxrAbendStandard}};
};

void writeRowsOf(std::span<const Row> rows, const Places& places, std::uint32_t conditions) {
    writeRows(module, rows, places.fills, conditions);
}

// The national-language module is linked for the first program of the run unit, inside its IF.
void writeFirstProgramNlsLink(const Task_GenAppl& task) {
    if (!taskSet.isNLSEnabled) return;
    const IndentScope inside = IndentScope::relative(2);
    task.genNlsLink();
}

// Run-time error 32 of a communication area of the wrong length; `where` is kInControl or
// kInReceive.
void writeLengthError(const Places& places, std::uint32_t conditions, When where) {
    writeRowsOf(kLengthErrorRows, places, conditions | where.bits());
    if (!runTarget().midrange)
        servicesRequest(module, __LINE__, {.column = col(16), .requestBlock = "QYZRTS-ERROR-REQUEST-BLOCK"});
    codeLine(module, __LINE__, col(14), "END-IF");
}

void writeCommAreaParameters(const CalledProgram& program, const Places& places, std::uint32_t conditions) {
    if (!program.commArea()) return;
    if (program.hasParameters()) {
        writeRows(module, kReceiveTestRows);
        return;
    }
    if (!program.checksLength()) return;
    writeRowsOf(kUnexpectedAreaRows, places, conditions);
    writeLengthError(places, conditions, kInControl);
    codeLine(module, __LINE__, col(12), "END-IF");
}

// The maps the program receives, in the order of the application's maps: their call areas are
// declared for exactly these.
std::vector<Gex_Map*> receivedMaps(const Gex_Appl& appl) {
    const std::vector<const Gex_Map*> parameters = mapParameters(appl);
    const std::unordered_set<const Gex_Map*> received(parameters.begin(), parameters.end());
    std::vector<Gex_Map*> maps;
    for (Gex_Map* map : objects<Gex_Map>(appl.groupMaps))
        if (received.count(map) != 0) maps.push_back(map);
    return maps;
}

void writeMapsFromCall(const CalledProgram& program) {
    if (!program.mapParameter) return;
    codeLine(module, __LINE__, col(12), "IF NOT QYZRTS-TERMINATE-ON-ERROR");
    for (Gex_Map* map : receivedMaps(program.appl)) map->moveDataFromCall();
    writeRows(module, {{col(14), "SET QYZPARM-MAPS-VALID TO TRUE"}, {col(12), "END-IF"}});
}

// The number of the PCB mask a parameter names.
std::uint32_t pcbNumberOf(const CallParmEntry& entry) {
    const auto* word = dynamic_cast<const Gex_QyzPcbWord*>(&parameterSymbol(entry));
    if (word == nullptr) internalError(module, __LINE__, "The PCB parameter " + entry.name + " names no PCB mask");
    return word->pcbNumber;
}

// The PSB list the caller's PCB masks make: off the monitors each mask passed becomes its
// address in the list, at the place the PSB linkage gives its PCB.
void writePcbAddresses(const Gex_Appl& appl) {
    forEachParameter(appl, [&](const CallParmEntry& entry) {
        if (!isPcbMaskParameter(entry)) return;
        const std::uint32_t number = pcbNumberOf(entry);
        const std::optional<unsigned> index = appl.psb == nullptr ? std::nullopt : pcbAddressIndex(*appl.psb, number);
        if (!index.has_value())
            internalError(module, __LINE__, "The PCB parameter " + entry.name + " names no PCB of the PSB's address list");
        codeLine(module, __LINE__, col(14), "SET QYZPSB-ADDRESS(" + AString(*index) + ")");
        codeLine(module, __LINE__, col(16), "TO ADDRESS OF " + parameterSymbol(entry).genName());
        if (taskSet.targetSystem() == SysQDBVS && number == 0)
            writeRows(module, {{col(14), "MOVE QYZPCB-LTERM-0 TO QYZLTERM"},
                                         {col(14), "MOVE QYZPCB-USER-0  TO QYZUSR"},
                                         {col(37), "QYZUSRID"}});
    });
}

void writePcbParameters(const Gex_Appl& appl) {
    if (runTarget().monitor) {
        codeLine(module, __LINE__, col(12), "IF NOT QYZRTS-TERMINATE-ON-ERROR");
        servicesRequest(module, __LINE__, {.service = "QYZRTS-CHANGE-PSB", .column = col(14)});
        writeRows(module, {{col(12), "END-IF"},
                                     {col(12), "IF NOT QYZRTS-TERMINATE-ON-ERROR"},
                                     {col(14), "SET ADDRESS OF QYZRTS-HDB-AREAS TO QYZRTS-HDB-IO-ADDRESS"},
                                     {col(14), "IF QYZAPP-CALLER-PROFILE = NULL"}});
    } else {
        writeRows(module,
                  {{col(12), "IF NOT QYZRTS-TERMINATE-ON-ERROR AND"}, {col(15), "QYZAPP-CALLER-PROFILE = NULL"}});
    }
    if (runTarget().monitor) {
        {
            const IndentScope inside = IndentScope::relative(2);
            writeRows(module, kPsbListRows);
        }
        codeLine(module, __LINE__, col(14), "END-IF");
    } else {
        writeRows(module, kPsbListRows);
        writePcbAddresses(appl);
    }
    codeLine(module, __LINE__, col(12), "END-IF");
}

// The PSB: scheduled when the program was handed QYZDLPSB, built from the PCB masks it was
// handed, or scheduled on the monitors. A program handed both takes the masks: it has no
// QYZSCHEDULE-PSB, whose writer asks the same test.
void writePsb(const Gex_Appl& appl, const Places& places, std::uint32_t conditions) {
    if (!appl.requiresPSB) return;
    if (appl.hasQYZDLPSBAsInputParm && schedulesPsb(appl))
        writeRowsOf(kPsbParameterRows, places, conditions);
    else if (appl.hasQYZDLPCBAsInputParm)
        writePcbParameters(appl);
    else if (runTarget().monitor && schedulesPsb(appl))
        writeRows(module, kTxmrPsbRows);
}

void writeParametersBack(const CalledProgram& program) {
    const Gex_Appl& appl = program.appl;
    if (!appl.hasQYZDLPSBAsInputParm && !program.mapParameter) return;
    codeLine(module, __LINE__, col(12), "IF NOT QYZRTS-TERMINATE-ON-ERROR");
    if (appl.hasQYZDLPSBAsInputParm)
        writeRows(module, {{col(14), "MOVE QYZRTS-PSBNAME TO QYZPSB-NAME"},
                                     {col(14), "SET QYZPSB-LIST-PTR-PTR TO QYZRTS-PSB-PTR"}});
    if (program.mapParameter) {
        writeRows(module, {{col(14), "IF QYZPARM-MAPS-VALID"}, {col(16), "SET QYZPARM-MAPS-INVALID TO TRUE"}});
        for (Gex_Map* map : receivedMaps(appl)) map->moveDataToCall();
        codeLine(module, __LINE__, col(14), "END-IF");
    }
    codeLine(module, __LINE__, col(12), "END-IF");
}

// The records the program receives, in the order of the run's records.
std::vector<const Gex_Record*> receivedRecords(const Gex_Appl& appl) {
    std::unordered_set<const Gex_Symbol*> received;
    forEachParameter(appl, [&](const CallParmEntry& entry) {
        if (entry.kind == CallParmEntry::kRecord) received.insert(&parameterSymbol(entry));
    });
    std::vector<const Gex_Record*> records;
    for (const Gex_Record* record : objects<Gex_Record>(Gex_Record::class_list))
        if (received.count(record) != 0) records.push_back(record);
    return records;
}

const Gex_RecordItem& recordItemOf(const Gex_Symbol* item, const Gex_Record& record, const char* what) {
    const auto* recordItem = dynamic_cast<const Gex_RecordItem*>(item);
    if (recordItem == nullptr)
        internalError(module, __LINE__, "The record " + record.gexName() + " has no " + what + " among its items");
    return *recordItem;
}

// The start of the part of a record beyond its current length, into QYZBINWK.
void writeRecordEnd(const Gex_Record& record) {
    if (record.numOccursItem != nullptr) {
        const Gex_RecordItem& occurring = recordItemOf(record.occurringItem, record, "occurring item");
        codeLine(module, __LINE__, col(12), "COMPUTE QYZBINWK = " + AString(occurring.offset + 1) + " +");
        codeLine(module, __LINE__, col(14),
                 "(" + record.numOccursItem->genFullName() + " * " + AString(occurring.bytes()) + ")");
    } else if (record.recordType == RecHDBSEG) {
        const Gex_RecordItem& length = recordItemOf(record.varLengthItem, record, "variable-length item");
        codeLine(module, __LINE__, col(12), "COMPUTE QYZBINWK = " + length.genFullName());
        codeLine(module, __LINE__, col(29), "+ " + AString(length.offset + 1));
    } else {
        codeLine(module, __LINE__, col(12), "COMPUTE QYZBINWK = " + record.varLengthItem->genFullName() + " + 1");
    }
}

// A remote caller receives the records without what lies beyond their current length.
void writeRemoteReturn(const CalledProgram& program, const Places& places) {
    if (program.main || !runTarget().monitor || program.parmForm != ParmFormCommData || !program.remote()) return;
    if (program.recordParameter) {
        for (const Gex_Record* record : receivedRecords(program.appl)) {
            if (record->numOccursItem == nullptr && record->varLengthItem == nullptr) continue;
            writeRecordEnd(*record);
            codeLine(module, __LINE__, col(12),
                     "COMPUTE QYZBINWK2 = " + AString(record->recordMaxSize) + " - (QYZBINWK - 1)");
            writeRows(module, {{col(12), "IF QYZBINWK2 > 0"}, {col(14), "MOVE LOW-VALUES"}});
            codeLine(module, __LINE__, col(16), "TO " + record->genName() + "(QYZBINWK:QYZBINWK2)");
            codeLine(module, __LINE__, col(12), "END-IF");
        }
    }
    writeRowsOf(kRemoteReturnRows, places, 0);
}

// The errors of a called program's run are reported as it leaves the run unit, unless a remote
// caller takes them from the remote return area.
void writeLeavingReports(const CalledProgram& program) {
    if (program.main || runTarget().midrange || (program.parmForm == ParmFormCommData && program.remote())) return;
    writeRows(module, {{col(14), "IF QYZRTS-TERMINATE-ON-ERROR"},
                                 {col(16), "PERFORM QYZREPORT-ERRS-ON-TERMINATN"},
                                 {col(14), "END-IF"}});
    if (writesCloseMessageSection(program.appl))
        writeRows(module, {{col(14), "IF QYZRTS-TERMINAL-ATTACHED"},
                                     {col(16), "PERFORM QYZSEND-QYZCLOSE-MESSAGE"},
                                     {col(14), "END-IF"}});
}

void writeControlSection(const Task_GenAppl& task, const CalledProgram& program) {
    const Gex_Appl& appl = program.appl;
    const Places places;
    const std::uint32_t conditions = conditionsOf(program);
    // A midrange main program enters here straight from QYZMAIN-PROCESS.
    if (!(program.main && runTarget().midrange)) sectionHead(module, __LINE__, kEntryComment);
    sectionLine(module, __LINE__, "QYZCONTROL");
    writeRowsOf(kEntryRows, places, conditions);
    writeFirstProgramNlsLink(task);
    writeRowsOf(kJoinRows, places, conditions);
    writeCommAreaParameters(program, places, conditions);
    writeRowsOf(kStartRows, places, conditions);
    writeMapsFromCall(program);
    writeRowsOf(kWorkStorageRows, places, conditions);
    writePsb(appl, places, conditions);
    if (program.getsCommArea()) {
        const Fill fills[] = {{"length", AString(appl.maxCommArea)}, {"abend", quotedLiteral(uxrAbendTXMR, '"')}};
        writeRows(module, kGetmainRows, fills);
    }
    writeRows(module, kRunRows);
    writeParametersBack(program);
    if (appl.hasQYZDLPCBAsInputParm)
        codeLine(module, __LINE__, col(12), "COMPUTE QYZRTS-PCB-PASS-LVL-CNT = QYZRTS-PCB-PASS-LVL-CNT - 1");
    if (program.getsCommArea()) writeRows(module, kFreemainRows);
    writeRemoteReturn(program, places);
    writeRowsOf(kReturnCodeRows, places, conditions);
    writeLeavingReports(program);
    writeRowsOf(kTerminateRows, places, conditions);
    if (!program.endsWithReturnCode()) codeLine(module, __LINE__, col(12), "END-IF.");
    sectionExit(module, __LINE__, "QYZCONTROL");
}

// The length check of the communication area: the parameters' bytes (with the remote return
// area behind them), or their addresses, with or without the HIGH-VALUES word that ends a list.
void writeLengthCheck(const CalledProgram& program, const Places& places, std::uint32_t conditions) {
    if (!program.checksLength()) return;
    const std::int64_t size = program.parmSize;
    if (program.parmForm == ParmFormCommData) {
        if (program.remote()) {
            codeLine(module, __LINE__, col(12), "SET ADDRESS OF QYZCOMMAREA-REMOTE-RETURN");
            codeLine(module, __LINE__, col(13), "TO ADDRESS OF KQFCOMMAREA(" + AString(size - 11) + ":1)");
        }
        codeLine(module, __LINE__, col(12), "IF EIBCALEN NOT = " + AString(size));
    } else {
        writeRows(module, {{col(12), "IF EIBCALEN < 4 OR"},
                                     {col(15), "(KQFCOMMAREA(EIBCALEN - 3:4) = HIGH-VALUES AND"}});
        codeLine(module, __LINE__, col(16), "EIBCALEN NOT = " + AString(size + 4) + ") OR");
        codeLine(module, __LINE__, col(15), "(KQFCOMMAREA(EIBCALEN - 3:4) NOT = HIGH-VALUES AND");
        codeLine(module, __LINE__, col(16), "EIBCALEN NOT = " + AString(size) + ")");
    }
    writeLengthError(places, conditions, kInReceive);
    writeRows(module, {{col(14), "GO TO QYZRECEIVE-COMMAREA-PARMS-X"}, {col(12), "END-IF"}});
}

// Each parameter addressed where it lies in the communication area: at its position among the
// copied parameters, or through its entry in the list of addresses. A PCB mask copied into the
// area holds the address of the caller's mask, which the redirection pointer takes over.
void writeParameterAddresses(const CalledProgram& program) {
    std::int64_t position = 1;
    std::int64_t pointer = 0;
    const bool copied = program.parmForm == ParmFormCommData;
    forEachParameter(program.appl, [&](const CallParmEntry& entry) {
        const bool redirected = copied && isPcbMaskParameter(entry);
        codeLine(module, __LINE__, col(12),
                 "SET ADDRESS OF " + (redirected ? AString("QYZWRK-REDIRECT-PTR") : receivingName(entry)));
        if (copied) {
            codeLine(module, __LINE__, col(13), "TO ADDRESS OF QYZCOMMAREA(" + AString(position) + ":1)");
            if (redirected) {
                codeLine(module, __LINE__, col(13), "SET ADDRESS OF " + receivingName(entry));
                codeLine(module, __LINE__, col(14), "TO QYZWRK-REDIRECT-PTR");
            }
            position += parameterSymbol(entry).bytes();
        } else {
            codeLine(module, __LINE__, col(13), "TO QYZCOMMAREA-PTR(" + AString(++pointer) + ")");
        }
    });
}

void writeReceiveSection(const CalledProgram& program) {
    if (!program.commArea() || !program.hasParameters()) return;
    const Places places;
    sectionHead(module, __LINE__, kReceiveParmsComment);
    sectionLine(module, __LINE__, "QYZRECEIVE-COMMAREA-PARMS");
    writeLengthCheck(program, places, conditionsOf(program));
    writeParameterAddresses(program);
    codeLine(module, __LINE__, col(12), "CONTINUE.");
    sectionExit(module, __LINE__, "QYZRECEIVE-COMMAREA-PARMS");
}
}  // namespace

void Task_GenAppl::genCalledMainline() const {
    const CalledProgram program = calledProgram(applInWriting());
    writeControlSection(*this, program);
    genIdentifySections();
    genInitializeSections();
    genControlSections();
    genErrorSections();
    writeReceiveSection(program);
}
