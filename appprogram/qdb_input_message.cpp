// The sections with which a message-processing program on QDBVS handles one input message:
// QYZPROCESS-INPUT-MESSAGE tells a non-map message (a message switch, which may carry the
// working-storage record, or a first entry that shows the first map) from the reply to a map,
// which QYZHANDLE-MAP-MSG takes through lost segmentation state, a pending error map, the help
// key, the return from help and the first map to the application's processes. The working-storage
// record comes in the scratch-pad data of a conversational program, else in the non-map message.
#include <utility>
#include <vector>

#include "appprogram/qdb_sections.h"
#include "appprogram/segmentation_sections.h"
#include "driver/tasks.h"
#include "model/application.h"
#include "model/maps.h"
#include "model/records.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"
#include "services/task_set.h"

namespace {
Module module("ZQNAPICL", "C1");

// Each number is handed to sectionHead by the one writer that produces the matching section, so a
// number changed here changes the head of that section and nothing else in this code.
constexpr unsigned long kProcessInputComment = 6;
constexpr unsigned long kNonMapComment = 29;
constexpr unsigned long kMapComment = 30;
constexpr unsigned long kAidComment = 31;
constexpr unsigned long kErrorMapComment = 32;
constexpr unsigned long kHelpRequestComment = 33;
constexpr unsigned long kReturnFromHelpComment = 34;
constexpr unsigned long kFirstMapComment = 35;
constexpr unsigned long kRestoreComment = 36;

// What the sections depend on, taken once from the application and the options.
struct Input {
    bool record = false;      // a working-storage record
    bool firstMap = false;    // a first map
    bool mapIo = false;       // hasAnyMapIO
    bool startsDxfr = false;  // hasDXFRWithNoParms
    bool readsMaps = false;   // readsMaps
    // When this is false, the record is looked for in QYZNOMAP-DATA instead, and
    // QYZRESTORE-STORAGE gets no scratch-pad step at all.
    bool spaData = false;     // the record travels in the scratch-pad data
    // Zero means that the scratch pad holds no status byte, so the lost-state test is left out of
    // QYZHANDLE-MAP-MSG. At 15 the byte leads the data and the record starts at its second byte;
    // with another nonzero value the record starts at the first byte. In both cases one byte is
    // taken off the length.
    std::uint32_t position = 0;
    // For a record named REC1 this is "REC1 OF QYZWS-REC1-GP". It stays empty without a record, so
    // the writers that use it are called or guarded under `record`.
    AString recordRef;  // the record, qualified by its group
    AString recordName;
    AString mapArea;    // "QYZMP-" + the first map
    // The application's start: the processes until a converse, transfer or close after a DXFR
    // without parameters, else the application once.
    const char* start() const {
        // The statement comes without a period because some callers go on with an ELSE or END-IF
        // after it. A caller that ends its section with it adds the period itself.
        return startsDxfr ? "PERFORM QYZPROCESS-TIL-CONV-XFER-CLS" : "PERFORM QYZPERFORM-APPLICATION";
    }
    // Decides both whether QYZPROCESS-INPUT-MESSAGE performs QYZHANDLE-NON-MAP-MSG and whether
    // that section is written. Both places must ask the same question, or the program would
    // perform a section it does not contain.
    bool carried() const { return record || firstMap; }
    // False reduces QYZHANDLE-MAP-MSG to a single error request and drops the sections it would
    // otherwise perform.
    bool mapSections() const { return readsMaps || startsDxfr; }
};

Input inputOf(const Gex_Appl& appl) {
    Input in;
    in.record = appl.workStorRecord != nullptr;
    in.firstMap = appl.firstMap != nullptr;
    in.mapIo = appl.hasAnyMapIO() != 0;
    in.startsDxfr = appl.hasDXFRWithNoParms != 0;
    in.readsMaps = appl.readsMaps() != 0;
    in.spaData = carriesDataInScratchPad();
    in.position = scratchPadStatusPosition();
    // The record and the first map may each be null, so their names are fetched only after the
    // test.
    if (in.record) {
        in.recordName = appl.workStorRecord->genName();
        in.recordRef = in.recordName + " OF QYZWS-" + in.recordName + "-GP";
    }
    if (in.firstMap) in.mapArea = "QYZMP-" + appl.firstMap->genName();
    return in;
}

void writeProcessInputSection(const Input& in) {
    sectionHead(module, __LINE__, kProcessInputComment);
    sectionLine(module, __LINE__, "QYZPROCESS-INPUT-MESSAGE");
    // The transfer, message and status fields are reset ahead of the branch, so neither way of
    // handling the input starts from what the previous message left. The sections performed later
    // set the saved-state flags again where the input carried them.
    writeRows(module, {{col(12), "SET QYZRTS-EXECUTE TO TRUE"},
                                 {col(12), "MOVE ALL \"N\" TO QYZRTS-SSM-STATUS"},
                                 {col(12), "MOVE SPACES TO QYZRTS-QYZMSG"},
                                 {col(12), "SET QYZRTS-DXFR-XFER-REC-PTR TO NULL"},
                                 {col(12), "MOVE ZERO TO QYZRTS-DXFR-XFER-REC-LEN"},
                                 {col(12), "SET QYZRTS-XFER-MAP-PTR TO NULL"},
                                 {col(12), "MOVE QYZRTS-TRANSACTION TO QYZRTS-TGT-TRANSACTION"},
                                 {col(12), "MOVE SPACES TO QYZRTS-DXFR-APPLID"},
                                 {col(12), "MOVE SPACES TO QYZRTS-FIRST-PRINT-MSP"},
                                 {col(12), "IF QYZRTS-IN-MSG"}});
    // With neither a record nor a first map there is nothing to take from the message or to show,
    // so the few statements needed stand directly in the IF and no separate section is performed.
    if (in.carried()) {
        codeLine(module, __LINE__, col(14), "PERFORM QYZHANDLE-NON-MAP-MSG");
    } else {
        writeRows(module,
                  {{col(14), "PERFORM QYZINITIALIZE-STORAGE"}, {col(14), "PERFORM QYZREFRESH-STORAGE"}});
        // Map initialization is written only for an application with map I/O, and its error check
        // comes before the start, so the application does not run on maps that failed to
        // initialize.
        if (in.mapIo) {
            codeLine(module, __LINE__, col(14), "PERFORM QYZINITIALIZE-MAPS");
            leaveSectionOnError(module, 14, "QYZPROCESS-INPUT-MESSAGE");
        }
        codeLine(module, __LINE__, col(14), in.start());
    }
    writeRows(module,
              {{col(12), "ELSE"}, {col(14), "PERFORM QYZHANDLE-MAP-MSG"}, {col(12), "END-IF."}});
    sectionExit(module, __LINE__, "QYZPROCESS-INPUT-MESSAGE");
}

// Block A: the working-storage record taken from the scratch-pad data or the non-map message, cut
// to the record's length; with a first map the record is also what a transfer passes on.
void writeRecordFromInput(const Input& in) {
    // The scratch-pad way sets the length only if its test holds; otherwise the zero that
    // QYZGATHER-INPUT moved there stands and the copy below is skipped. The other way computes the
    // length from the message and so has to put it back to zero itself.
    if (in.spaData) {
        writeRows(module, {{col(12), "IF QYZCTL-SPA-IO-LEN NOT = ZERO AND"},
                                     {col(15), "QYZCTL-SPA-IO-DATA NOT = SPACES AND"},
                                     {col(15), "QYZCTL-SPA-NOT-1ST-TIME"},
                                     {col(14), "MOVE QYZCTL-SPA-IO-LEN TO QYZRTS-IN-WSR-REC-LEN"},
                                     {col(12), "END-IF"}});
    } else {
        // A message of 60 bytes with a header of 12 would give a record length of 48. The test for
        // blanks is nested inside the test for more than zero because a COBOL reference
        // modification needs a length of at least 1. A message that is blank after its header
        // counts as having no record.
        writeRows(module, {{col(12), "COMPUTE QYZRTS-IN-WSR-REC-LEN ="},
                                     {col(14), "QYZNOMAP-LL - LENGTH OF QYZNOMAP-HEADER"},
                                     {col(12), "IF QYZRTS-IN-WSR-REC-LEN > 0"},
                                     {col(14), "IF QYZNOMAP-DATA(1:QYZRTS-IN-WSR-REC-LEN) = SPACES"},
                                     {col(16), "MOVE ZERO TO QYZRTS-IN-WSR-REC-LEN"},
                                     {col(14), "END-IF"},
                                     {col(12), "ELSE"},
                                     {col(14), "MOVE ZERO TO QYZRTS-IN-WSR-REC-LEN"},
                                     {col(12), "END-IF"}});
    }
    // The length is cut before the move so that the move cannot run past the record: 130 bytes for
    // a record of 100 become 100. With 40 bytes only the first 40 are replaced, and the rest keeps
    // what the storage sections put there. The outer IF stays open for the first-map lines that
    // follow.
    writeRows(module, {{col(12), "IF QYZRTS-IN-WSR-REC-LEN > 0"},
                                 {col(14), "IF QYZRTS-IN-WSR-REC-LEN > LENGTH OF"},
                                 {col(18), "{record}"},
                                 {col(16), "MOVE LENGTH OF {record}"},
                                 {col(18), "TO QYZRTS-IN-WSR-REC-LEN"},
                                 {col(14), "END-IF"},
                                 {col(14), "MOVE {source}(1:QYZRTS-IN-WSR-REC-LEN)"},
                                 {col(16), "TO {record}"},
                                 {col(18), "(1:QYZRTS-IN-WSR-REC-LEN)"}},
              {{"record", in.recordRef}, {"source", in.spaData ? "QYZCTL-SPA-IO-DATA" : "QYZNOMAP-DATA"}});
    if (in.firstMap) {
        codeLine(module, __LINE__, col(14), callProgram(taskSet.uxrADR, ""));
        // These operands continue the call begun on the line before. The length passed on is that
        // of the whole record, not the number of bytes received: 40 bytes taken into a record of
        // 100 still give 100.
        writeRows(module, {{col(36), "{record}"},
                                     {col(36), "QYZRTS-DXFR-XFER-REC-PTR"},
                                     {col(14), "MOVE LENGTH OF {record}"},
                                     {col(16), "TO QYZRTS-DXFR-XFER-REC-LEN"}},
                  {{"record", in.recordRef}});
    }
    codeLine(module, __LINE__, col(12), "END-IF");
}

// A map request of the mapping services: the function, then the request block and the map at
// `column`.
void writeMapRequest(unsigned callColumn, unsigned column, const AString& mapArea) {
    // QYZMSR-FUNCTION-ID has to be set before this request, since the request itself names only
    // the block and the map. The map is the last operand, so a caller that wants to end the COBOL
    // sentence here passes it with a period attached.
    servicesRequest(module, __LINE__,
                    {.operands = {mapArea}, .column = col(callColumn), .operandColumn = col(column),
                     .requestBlock = "QYZMSR-REQUEST-BLOCK"});
}

void writeNonMapSection(const Input& in) {
    sectionHead(module, __LINE__, kNonMapComment);
    sectionLine(module, __LINE__, "QYZHANDLE-NON-MAP-MSG");
    // The record is moved in after both storage sections have run, so that nothing they set can
    // overwrite the input.
    writeRows(module, {{col(12), "SET QYZRTS-CURR-PROFILE TO QYZRTS-INIT-PROFILE"},
                                 {col(12), "PERFORM QYZINITIALIZE-STORAGE"},
                                 {col(12), "PERFORM QYZREFRESH-STORAGE"}});
    if (in.record) writeRecordFromInput(in);
    // An application with a first map is not started here. The map goes out and the section ends;
    // the processes run when the reply comes in, by way of QYZHANDLE-MAP-MSG and
    // QYZHANDLE-FIRST-MAP.
    if (in.firstMap) {
        // Block B: the first map shown at once.
        codeLine(module, __LINE__, col(12), "SET QYZRTS-INIT-FIRST-MAP TO TRUE");
        codeLine(module, __LINE__, col(12), callProgram(taskSet.uxrADR, ""));
        writeRows(module, {{col(34), "QYZAPP-PROFILE"},
                                     {col(34), "QYZRTS-CURR-PROFILE"},
                                     {col(12), "MOVE QYZAPP-MAP-GROUP TO QYZRTS-MAP-GROUP"},
                                     {col(12), "SET QYZRTS-FIRST-MAP TO TRUE"},
                                     {col(12), "SET QYZMSR-SET-CLEAR TO TRUE"},
                                     {col(12), "MOVE QYZRTS-SET-MAP-CLEAR TO QYZMSR-FUNCTION-ID"}});
        // Two requests are made on the same map, first the clear and then the output. The check
        // between them leaves the section if the clear fails, so a map that was not prepared is
        // not formatted. The second request is the last statement and needs no check of its own.
        writeMapRequest(12, 42, in.mapArea);
        leaveSectionOnError(module, 12, "QYZHANDLE-NON-MAP-MSG");
        codeLine(module, __LINE__, col(12), "MOVE QYZRTS-FORMAT-OUTPUT TO QYZMSR-FUNCTION-ID");
        writeMapRequest(12, 42, in.mapArea + ".");
    } else {
        // Block C: the application started directly.
        if (in.mapIo) {
            codeLine(module, __LINE__, col(12), "PERFORM QYZINITIALIZE-MAPS");
            leaveSectionOnError(module, 12, "QYZHANDLE-NON-MAP-MSG");
        }
        codeLine(module, __LINE__, col(12), AString(in.start()) + ".");
    }
    sectionExit(module, __LINE__, "QYZHANDLE-NON-MAP-MSG");
}

// A run-time error request with the request block and its words at `column` + 22.
void writeErrorRequest(unsigned column, std::vector<AString> words) {
    servicesRequest(module, __LINE__,
                    {.operands = std::move(words), .column = col(column), .requestBlock = "QYZRTS-ERROR-REQUEST-BLOCK"});
}

// Block D: a map reply arrived although the saved segmentation state was lost; the copy of the
// status byte in the scratch pad tells whether an output message was saved.
constexpr Row kLostStateRows[] = {
    {col(12), "IF QYZCTL-SPABYTE-MAP-LOST-SSM AND"},
    {col(15), "QYZRTS-IN-HELP-INACTIVE AND"},
    {col(15), "QYZRTS-IN-OUTPUT-MSG-NOT-SAVED"},
    {col(14), "IF QYZCTL-SPABYTE-MSG-SAVED"},
    {col(16), "MOVE QYZRTS-FORMAT-MSG TO QYZRTS-MSG-SVCS-NUM"},
    {col(16), "MOVE LOW-VALUES TO QYZRTS-MSG-FILE-ID"},
    {col(16), "MOVE +147 TO QYZRTS-MSG-NUM"},
    {col(16), "MOVE +78 TO QYZRTS-MSG-WIDTH"},
    {col(28), "QYZRTS-MSG-BUF-LENGTH"},
    {col(16), "SET QYZRTS-MSG-INCLUDE-ID TO TRUE"},
    {col(16), "SET QYZRTS-MSG-RETURN-ON-ERROR TO TRUE"},
    {col(16), "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"},
    {col(38), "QYZRTS-MSG-REQUEST-BLOCK"},
    {col(38), "QYZRTS-QYZMSG"},
};
// The first ELSE belongs to the test of QYZCTL-SPABYTE-MSG-SAVED opened in kLostStateRows; the
// rows are split so that the flag tests can be written in between. If a message was saved, message
// 147 is fetched, else error 146 is raised, and both ways leave the section. When the outer test
// does not hold, the status byte is marked as having its state and the handling goes on.
constexpr Row kLostStateEndRows[] = {
    {col(14), "ELSE"},
    {col(16), "MOVE 146 TO QYZRTS-ERROR-NUM"},
    {col(16), "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"},
    {col(38), "QYZRTS-ERROR-REQUEST-BLOCK"},
    {col(14), "END-IF"},
    {col(14), "GO TO QYZHANDLE-MAP-MSG-X"},
    {col(12), "ELSE"},
    {col(14), "SET QYZCTL-SPABYTE-MAP-HAS-SSM TO TRUE"},
    {col(12), "END-IF"},
};

// The saved-state flags that the input carried over to the output; `lastEnd` closes the last test.
void writeSavedFlagTests(unsigned column, const char* lastEnd) {
    const char* const flags[] = {"CONTEXT-SAVED", "WSR-SAVED", "XFER-MAP-SAVED"};
    // The loop variable holds the same pointer as the array element, so comparing it with flags[2]
    // finds the last round without comparing text. That round takes `lastEnd`: "END-IF." where the
    // tests end a section, plain "END-IF" inside the lost-state block, where a period would close
    // the IFs around it too.
    for (const char* flag : flags)
        writeRows(module,
                  {{col(column), "IF QYZRTS-IN-{flag}"},
                   {col(column + 2), "SET QYZRTS-{flag} TO TRUE"},
                   {col(column), "{end}"}},
                  {{"flag", flag}, {"end", flag == flags[2] ? lastEnd : "END-IF"}});
}

// The tests run from the most special case to the ordinary one, and each early case leaves the
// section by GO TO. A reply thus reaches the key handling only when no lost state and no pending
// error map has claimed it.
void writeMapSection(const Input& in) {
    sectionHead(module, __LINE__, kMapComment);
    sectionLine(module, __LINE__, "QYZHANDLE-MAP-MSG");
    // An application that neither reads maps nor starts by such a DXFR has no use for a map reply,
    // so the whole section is error 9135 with the name of the map that came in.
    if (!in.mapSections()) {
        codeLine(module, __LINE__, col(12), "MOVE QYZAPP-APPL-NAME TO QYZRTS-SSM-APPL-NAME");
        codeLine(module, __LINE__, col(12), "MOVE 9135 TO QYZRTS-ERROR-NUM");
        writeErrorRequest(12, {"QYZMAP-MID-MAP."});
        sectionExit(module, __LINE__, "QYZHANDLE-MAP-MSG");
        return;
    }
    // Without a saved context the names and keys come from the application's own constants; with
    // one they are left as they are. This has to precede QYZHANDLE-QYZAID, which compares the
    // pressed key with QYZRTS-HELP-PF-KEY.
    writeRows(module, {{col(12), "IF QYZRTS-IN-CONTEXT-NOT-SAVED"},
                                 {col(14), "MOVE QYZAPP-APPL-NAME TO QYZRTS-SSM-APPL-NAME"},
                                 {col(14), "MOVE QYZAPP-MAP-GROUP TO QYZRTS-MAP-GROUP"},
                                 {col(14), "MOVE QYZAPP-HELP-MAP-GROUP TO QYZRTS-HELP-MAP-GROUP"},
                                 {col(14), "MOVE QYZAPP-HELP-PF-KEY TO QYZRTS-HELP-PF-KEY"},
                                 {col(14), "MOVE QYZAPP-PF1-12-IS-PF13-24 TO QYZRTS-PF-KEYS-EQUATED-SW"},
                                 {col(12), "END-IF"}});
    if (in.position != 0) {
        writeRows(module, kLostStateRows);
        // Column 16 and the plain "END-IF" fit the two IFs that kLostStateRows has left open.
        writeSavedFlagTests(16, "END-IF");
        writeRows(module, kLostStateEndRows);
    }
    // A pending error map is dealt with before the key is looked at, so a help key pressed on the
    // error map does not start help.
    writeRows(module, {{col(12), "IF QYZRTS-IN-OUTPUT-MSG-SAVED"},
                                 {col(14), "PERFORM QYZHANDLE-RTN-FROM-ERROR-MAP"},
                                 {col(14), "GO TO QYZHANDLE-MAP-MSG-X"},
                                 {col(12), "END-IF"}});
    // With no help active and no saved context, the reply can only answer a first map. An
    // application without one cannot place the reply, so it raises 9135 and leaves before any
    // process runs.
    if (!in.firstMap) {
        writeRows(module, {{col(12), "IF QYZRTS-IN-HELP-INACTIVE AND"},
                                     {col(15), "QYZRTS-IN-CONTEXT-NOT-SAVED"},
                                     {col(14), "MOVE 9135 TO QYZRTS-ERROR-NUM"}});
        writeErrorRequest(14, {"QYZMAP-MID-MAP"});
        writeRows(module, {{col(14), "GO TO QYZHANDLE-MAP-MSG-X"}, {col(12), "END-IF"}});
    }
    // The key section runs first because it sets the condition QYZAID-HELP tested next. The help
    // key is tested ahead of active help, so pressing it on a help map that has its own help map
    // asks for that map instead of returning.
    writeRows(module, {{col(12), "PERFORM QYZHANDLE-QYZAID"},
                                 {col(12), "IF QYZAID-HELP"},
                                 {col(14), "PERFORM QYZHANDLE-HELP-REQUEST"},
                                 {col(12), "ELSE"},
                                 {col(14), "IF QYZRTS-IN-HELP-ACTIVE"},
                                 {col(16), "PERFORM QYZHANDLE-RETURN-FROM-HELP"},
                                 {col(14), "ELSE"}});
    // A saved context means that the application was already under way, and it is started to go on
    // from there. Without one the reply answers the first map, which still has to be checked and
    // its storage restored.
    if (in.firstMap) {
        codeLine(module, __LINE__, col(16), "IF QYZRTS-IN-CONTEXT-SAVED");
        codeLine(module, __LINE__, col(18), in.start());
        writeRows(module, {{col(16), "ELSE"}, {col(18), "PERFORM QYZHANDLE-FIRST-MAP"}, {col(16), "END-IF"}});
    } else {
        codeLine(module, __LINE__, col(16), in.start());
    }
    writeRows(module, {{col(14), "END-IF"}, {col(12), "END-IF."}});
    sectionExit(module, __LINE__, "QYZHANDLE-MAP-MSG");
}

// With function keys 13 to 24 equated to 1 to 12, the key, the map's help key and its bypass keys
// are taken down by 12; then the key is the help key when the map has a help map and its own help
// key, or without one the application's, was pressed.
constexpr Row kAidRows[] = {
    {col(12), "MOVE QYZMAP-QYZAID TO QYZAID"},
    {col(12), "IF QYZRTS-PF-KEYS-EQUATED"},
    {col(14), "IF QYZMAP-QYZAID NOT = SPACES"},
    {col(16), "MOVE QYZMAP-QYZAID TO QYZCTL-QYZAID"},
    {col(16), "IF QYZCTL-QYZAID > 12"},
    {col(18), "SUBTRACT 12 FROM QYZCTL-QYZAID"},
    {col(18), "MOVE QYZCTL-QYZAID TO QYZMAP-QYZAID"},
    {col(16), "END-IF"},
    {col(14), "END-IF"},
    {col(14), "IF QYZMAP-HELP-PF-KEY NOT = SPACES"},
    {col(16), "MOVE QYZMAP-HELP-PF-KEY TO QYZCTL-QYZAID"},
    {col(16), "IF QYZCTL-QYZAID > 12"},
    {col(18), "SUBTRACT 12 FROM QYZCTL-QYZAID"},
    {col(18), "MOVE QYZCTL-QYZAID TO QYZMAP-HELP-PF-KEY"},
    {col(16), "END-IF"},
    {col(14), "END-IF"},
    {col(14), "PERFORM"},
    {col(16), "VARYING QYZCTL-INDEX"},
    {col(19), "FROM 1 BY 1"},
    {col(19), "UNTIL QYZCTL-INDEX > 5"},
    {col(16), "IF QYZMAP-BYPASS-PF-KEY (QYZCTL-INDEX) NOT = SPACES"},
    {col(18), "MOVE QYZMAP-BYPASS-PF-KEY (QYZCTL-INDEX)"},
    {col(20), "TO QYZCTL-QYZAID"},
    {col(18), "IF QYZCTL-QYZAID > 12"},
    {col(20), "SUBTRACT 12 FROM QYZCTL-QYZAID"},
    {col(20), "MOVE QYZCTL-QYZAID"},
    {col(22), "TO QYZMAP-BYPASS-PF-KEY (QYZCTL-INDEX)"},
    {col(18), "END-IF"},
    {col(16), "END-IF"},
    {col(14), "END-PERFORM"},
    {col(12), "END-IF"},
    {col(12), "SET QYZAID-NO-HELP TO TRUE"},
    {col(12), "IF QYZMAP-HELP-MAP-NAME = SPACES"},
    {col(14), "GO TO QYZHANDLE-QYZAID-X"},
    {col(12), "END-IF"},
    {col(12), "IF (QYZMAP-HELP-PF-KEY NOT = SPACES AND"},
    {col(16), "QYZMAP-HELP-PF-KEY = QYZMAP-QYZAID) OR"},
    {col(15), "(QYZMAP-HELP-PF-KEY = SPACES AND"},
    {col(16), "QYZRTS-HELP-PF-KEY = QYZMAP-QYZAID)"},
    {col(14), "SET QYZAID-HELP TO TRUE"},
    {col(12), "END-IF."},
};

// With the keys equated, key 15 becomes 3 in QYZMAP-QYZAID and matches a map help key of 3 or 15,
// since that key is taken down as well; key 12 stays 12. QYZAID is filled before this, from the
// key as it was pressed. A map without a help map leaves early with QYZAID-NO-HELP set, whatever
// key was used.
void writeAidSection() {
    sectionHead(module, __LINE__, kAidComment);
    sectionLine(module, __LINE__, "QYZHANDLE-QYZAID");
    writeRows(module, kAidRows);
    sectionExit(module, __LINE__, "QYZHANDLE-QYZAID");
}

// The segmentation services' save or restore of the map I/O area, at `column`.
void writeSsmRequest(unsigned column, const char* request, const AString& section) {
    // `request` is the name of a COBOL field holding the service number. It is moved first because
    // the save and the restore are otherwise the same call with the same block and area. On an
    // error the program leaves `section`, which must therefore be the section being written.
    codeLine(module, __LINE__, col(column), AString("MOVE ") + request + " TO QYZRTS-SSM-SVCS-NUM");
    servicesRequest(module, __LINE__,
                    {.operands = {"QYZMAP-IO-AREA"}, .column = col(column), .requestBlock = "QYZRTS-SSM-REQUEST-BLOCK"});
    leaveSectionOnError(module, column, section);
}

void writeErrorMapSection() {
    sectionHead(module, __LINE__, kErrorMapComment);
    sectionLine(module, __LINE__, "QYZHANDLE-RTN-FROM-ERROR-MAP");
    // The saved output message replaces the reply in QYZMAP-IO-AREA, and what was typed on the
    // error map is not processed. If the restore fails, the section is left before the redisplay
    // is asked for.
    writeSsmRequest(12, "QYZRTS-SSM-RESTORE-MSG", "QYZHANDLE-RTN-FROM-ERROR-MAP");
    codeLine(module, __LINE__, col(12), "SET QYZRTS-ERR-REDISPLAY TO TRUE");
    writeSavedFlagTests(12, "END-IF.");
    sectionExit(module, __LINE__, "QYZHANDLE-RTN-FROM-ERROR-MAP");
}

void writeHelpRequestSection() {
    sectionHead(module, __LINE__, kHelpRequestComment);
    sectionLine(module, __LINE__, "QYZHANDLE-HELP-REQUEST");
    // The map is saved only when help is not active yet. Saving again for a help key pressed on a
    // help map would put the help map in place of the application's map, and the return from help
    // would bring back the wrong one.
    codeLine(module, __LINE__, col(12), "IF QYZRTS-IN-HELP-INACTIVE");
    writeSsmRequest(14, "QYZRTS-SSM-SAVE-MSG", "QYZHANDLE-HELP-REQUEST");
    // The output is a bare header: its length is that of QYZMAP-HEADER, so no map data goes with
    // it. The name of the help map is moved to QYZMAP-MOD-MAP, and the map is placed at row 1,
    // column 1.
    writeRows(module, {{col(12), "END-IF"},
                                 {col(12), "SET QYZRTS-HELP-ACTIVE TO TRUE"},
                                 {col(12), "MOVE ZEROES TO QYZMAP-ZZ-BIN QYZMAP-SCA-BIN"},
                                 {col(12), "MOVE LENGTH OF QYZMAP-HEADER TO QYZMAP-LL"},
                                 {col(12), "MOVE QYZMAP-HELP-MAP-NAME TO QYZMAP-MOD-MAP"},
                                 {col(12), "MOVE 1 TO QYZMAP-ROW"},
                                 {col(12), "MOVE 1 TO QYZMAP-COL"},
                                 {col(12), "SET QYZRTS-HELP-MAP TO TRUE"}});
    writeSavedFlagTests(12, "END-IF.");
    sectionExit(module, __LINE__, "QYZHANDLE-HELP-REQUEST");
}

// After help the program resumes through QYZPERFORM-APPLICATION, also after a DXFR without
// parameters; with a first map and no saved context the first map is built again.
void writeReturnFromHelpSection(const Input& in) {
    const AString section = "QYZHANDLE-RETURN-FROM-HELP";
    sectionHead(module, __LINE__, kReturnFromHelpComment);
    sectionLine(module, __LINE__, section);
    // The application's map is put back first, because the steps below work on the same I/O area,
    // which until now held the reply from the help map.
    writeSsmRequest(12, "QYZRTS-SSM-RESTORE-MSG", section);
    // A saved context lets the application itself resume. Without one, help was called from the
    // first map before any process ran, so the map is cleared, the saved storage is brought back
    // and the map is rebuilt from it, in that order.
    if (in.firstMap) {
        writeRows(module, {{col(12), "IF QYZRTS-IN-CONTEXT-SAVED"},
                                     {col(14), "SET QYZRTS-RESTORE-AFTER-HELP TO TRUE"},
                                     {col(14), "PERFORM QYZPERFORM-APPLICATION"},
                                     {col(12), "ELSE"},
                                     {col(14), "PERFORM QYZINITIALIZE-STORAGE"},
                                     {col(14), "PERFORM QYZREFRESH-STORAGE"},
                                     {col(14), "SET QYZRTS-FIRST-MAP TO TRUE"},
                                     {col(14), "MOVE QYZRTS-SET-MAP-CLEAR TO QYZMSR-FUNCTION-ID"}});
        writeMapRequest(14, 44, in.mapArea);
        leaveSectionOnError(module, 14, section);
        // QYZRESTORE-STORAGE is written only for an application with a first map, so this PERFORM
        // has to stay inside the first-map branch.
        codeLine(module, __LINE__, col(14), "PERFORM QYZRESTORE-STORAGE");
        leaveSectionOnError(module, 14, section);
        codeLine(module, __LINE__, col(14), "MOVE QYZRTS-REBUILD-MAP TO QYZMSR-FUNCTION-ID");
        writeMapRequest(14, 44, in.mapArea);
        codeLine(module, __LINE__, col(12), "END-IF");
    } else {
        writeRows(module,
                  {{col(12), "SET QYZRTS-RESTORE-AFTER-HELP TO TRUE"}, {col(12), "PERFORM QYZPERFORM-APPLICATION"}});
    }
    // One check after the branches covers the resumed application as well as the rebuild request,
    // which has none of its own. An error leaves before the help redisplay is set.
    leaveSectionOnError(module, 12, section);
    codeLine(module, __LINE__, col(12), "SET QYZRTS-HELP-REDISPLAY TO TRUE");
    writeSavedFlagTests(12, "END-IF.");
    sectionExit(module, __LINE__, section);
}

void writeFirstMapSection(const Input& in) {
    const AString section = "QYZHANDLE-FIRST-MAP";
    sectionHead(module, __LINE__, kFirstMapComment);
    sectionLine(module, __LINE__, section);
    const AString mapName = "QYZMAP-NAME OF " + in.mapArea;
    // The reply must come from the map that the application shows first. Any other name raises
    // error 109 with both names, and the section is left before storage is touched.
    codeLine(module, __LINE__, col(12), "IF " + mapName + " NOT = QYZMAP-MID-MAP");
    codeLine(module, __LINE__, col(14), "MOVE 109 TO QYZRTS-ERROR-NUM");
    writeErrorRequest(14, {mapName, "QYZMAP-MID-MAP"});
    writeRows(module, {{col(14), "GO TO QYZHANDLE-FIRST-MAP-X"},
                                 {col(12), "END-IF"},
                                 {col(12), "PERFORM QYZINITIALIZE-STORAGE"},
                                 {col(12), "PERFORM QYZREFRESH-STORAGE"},
                                 {col(12), "PERFORM QYZINITIALIZE-MAPS"}});
    leaveSectionOnError(module, 12, section);
    // Saved data is restored after storage and maps have been initialized, as the other order
    // would let the initialization wipe it out. Both steps are checked, so the application starts
    // only on complete data.
    codeLine(module, __LINE__, col(12), "PERFORM QYZRESTORE-STORAGE");
    leaveSectionOnError(module, 12, section);
    codeLine(module, __LINE__, col(12), AString(in.start()) + ".");
    sectionExit(module, __LINE__, section);
}

// A restore request of the segmentation services at column 16 with its operands at 29: the
// request block, then each operand.
void writeRestoreRequest(std::vector<AString> operands) {
    servicesRequest(module, __LINE__,
                    {.operands = std::move(operands), .column = col(16), .operandColumn = col(29),
                     .requestBlock = "QYZRTS-SSM-REQUEST-BLOCK"});
}

// The record's length and place in a restore request; the qualifier stands on a line of its own.
void writeRecordOperands(const Input& in) {
    // Each area goes into the request as a pair, its length by content and then the area by
    // reference. The pairs are written as rows after a request without operands, because the
    // qualifier needs a line of its own at column 31.
    writeRows(module, {{col(29), "BY CONTENT LENGTH OF {name}"},
                                 {col(31), "OF QYZWS-{name}-GP"},
                                 {col(29), "BY REFERENCE {name}"},
                                 {col(31), "OF QYZWS-{name}-GP"}},
              {{"name", in.recordName}});
}

void writeMapOperands(const Input& in) {
    writeRows(module, {{col(29), "BY CONTENT LENGTH OF {map}"}, {col(29), "BY REFERENCE {map}"}},
              {{"map", in.mapArea}});
}

// Block E: the record taken from the scratch-pad data, behind the status byte at position 15.
void writeRecordFromScratchPad(const Input& in) {
    // With a status byte, a data length of 1 means that there is no record. For position 15 and a
    // length of 41, bytes 2 to 41 are tested for blanks and the record length becomes 40; for
    // another nonzero position it is bytes 1 to 40.
    if (in.position != 0) {
        codeLine(module, __LINE__, col(12), "IF QYZCTL-SPA-IO-LEN > 1 AND");
        codeLine(module, __LINE__, col(15),
                 in.position == 15 ? "QYZCTL-SPA-IO-DATA (2:QYZCTL-SPA-IO-LEN - 1)"
                                   : "QYZCTL-SPA-IO-DATA (1:QYZCTL-SPA-IO-LEN - 1)");
        writeRows(module, {{col(17), "NOT = SPACES AND"},
                                     {col(15), "QYZCTL-SPA-NOT-1ST-TIME"},
                                     {col(14), "COMPUTE QYZRTS-IN-WSR-REC-LEN = QYZCTL-SPA-IO-LEN - 1"}});
    } else {
        writeRows(module, {{col(12), "IF QYZCTL-SPA-IO-LEN NOT = ZERO AND"},
                                     {col(15), "QYZCTL-SPA-IO-DATA NOT = SPACES AND"},
                                     {col(15), "QYZCTL-SPA-NOT-1ST-TIME"},
                                     {col(14), "MOVE QYZCTL-SPA-IO-LEN TO QYZRTS-IN-WSR-REC-LEN"}});
    }
    // The starting byte has to agree with the one used in the test for blanks, or the status byte
    // would land in the record. A length of 40 for a record of 30 is cut to 30 before the move.
    // The last row ends the sentence and with it the section.
    writeRows(module, {{col(12), "END-IF"},
                                 {col(12), "IF QYZRTS-IN-WSR-REC-LEN > 0"},
                                 {col(14), "IF QYZRTS-IN-WSR-REC-LEN > LENGTH OF {name}"},
                                 {col(29), "OF QYZWS-{name}-GP"},
                                 {col(16), "MOVE LENGTH OF {name} OF QYZWS-{name}-GP"},
                                 {col(18), "TO QYZRTS-IN-WSR-REC-LEN"},
                                 {col(14), "END-IF"},
                                 {col(14), "MOVE QYZCTL-SPA-IO-DATA({from}:QYZRTS-IN-WSR-REC-LEN)"},
                                 {col(16), "TO {name} OF QYZWS-{name}-GP"},
                                 {col(26), "(1:QYZRTS-IN-WSR-REC-LEN)"},
                                 {col(12), "END-IF."}},
              {{"name", in.recordName}, {"from", in.position == 15 ? "2" : "1"}});
}

// The saved record and first map restored through the segmentation services; without a record a
// dummy area of length zero takes its place in the request.
void writeRestoreSection(const Input& in) {
    sectionHead(module, __LINE__, kRestoreComment);
    sectionLine(module, __LINE__, "QYZRESTORE-STORAGE");
    // Service number and truncation are set once, ahead of the branches, and hold for whichever
    // request is then made. The two flags give four cases: record and map, record alone, map
    // alone, and neither, where no request is made.
    writeRows(module, {{col(12), "MOVE QYZRTS-SSM-RESTORE-WS-SEP-LEN TO QYZRTS-SSM-SVCS-NUM"},
                                 {col(12), "SET QYZRTS-SSM-TRUNCATE-NO-FILL TO TRUE"},
                                 {col(12), "IF QYZRTS-IN-WSR-SAVED"},
                                 {col(14), "IF QYZRTS-IN-XFER-MAP-SAVED"}});
    if (in.record) {
        writeRestoreRequest({});
        writeRecordOperands(in);
        writeMapOperands(in);
        codeLine(module, __LINE__, col(14), "ELSE");
        writeRestoreRequest({});
        writeRecordOperands(in);
    } else {
        // The dummy pair keeps the map in second place in the request, where it also stands when
        // there is a record. No ELSE is written here, since without a record and without a saved
        // map there is nothing to restore.
        codeLine(module, __LINE__, col(16), "MOVE ZERO TO QYZCTL-DUMMY-LEN");
        writeRestoreRequest({"BY CONTENT QYZCTL-DUMMY-LEN", "BY REFERENCE QYZCTL-DUMMY-AREA"});
        writeMapOperands(in);
    }
    writeRows(module,
              {{col(14), "END-IF"}, {col(12), "ELSE"}, {col(14), "IF QYZRTS-IN-XFER-MAP-SAVED"}});
    writeRestoreRequest({});
    writeMapOperands(in);
    codeLine(module, __LINE__, col(14), "END-IF");
    // The scratch-pad record is taken after the services' restore, so where both deliver data the
    // scratch pad has the last word. The period moves with it: the outer END-IF gets one only if
    // nothing follows.
    if (in.record && in.spaData) {
        codeLine(module, __LINE__, col(12), "END-IF");
        writeRecordFromScratchPad(in);
    } else {
        codeLine(module, __LINE__, col(12), "END-IF.");
    }
    sectionExit(module, __LINE__, "QYZRESTORE-STORAGE");
}
}  // namespace

// The facts are gathered once and shared by all the writers, and the two early returns mirror the
// PERFORMs: the help and error sections are written only if QYZHANDLE-MAP-MSG can reach them, the
// first-map and restore sections only with a first map. A new PERFORM in one writer needs the same
// condition here.
void Task_GenAppl::genQdbInputMessage() const {
    const Input in = inputOf(applInWriting());
    writeProcessInputSection(in);
    if (in.carried()) writeNonMapSection(in);
    writeMapSection(in);
    if (!in.mapSections()) return;
    writeAidSection();
    writeErrorMapSection();
    writeHelpRequestSection();
    writeReturnFromHelpSection(in);
    if (!in.firstMap) return;
    writeFirstMapSection(in);
    writeRestoreSection(in);
}
