// The start-up sections of every application program: QYZINITIALIZE-STORAGE gives the special
// words, the files' destinations, the level-77 items and the records their first values;
// QYZREFRESH-STORAGE resets the database, message and SQL fields before each call;
// QYZEXTERNAL-INITIALIZATION sets the map lengths, identifies the program to the run-time
// services, schedules the PSB and allocates the tables; QYZINITIALIZE-MAPS clears the maps of a
// program with map I/O, and QYZMOVE-TO-PWSR takes over the working-storage record a main program
// was passed. The main-lines write the PERFORMs of these sections.
#include <cstdint>
#include <vector>

#include "appfiles/working_storage_groups.h"
#include "driver/tasks.h"
#include "model/psb_scheduling.h"
#include "model/application.h"
#include "model/files.h"
#include "model/maps.h"
#include "model/psb.h"
#include "model/record_items.h"
#include "model/records.h"
#include "services/condition.h"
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
// The writers below pass this one object to the line helpers, so the order in which they are
// called is the order of the statements in the generated program. Moving a call moves COBOL text,
// and with it what has already run when a statement is reached.
Module module("ZQNAPINT", "G1");

// Each of these numbers goes to sectionHead for one section, directly ahead of the section's name
// line.
constexpr unsigned long kInitializeStorageComment = 52;
constexpr unsigned long kRefreshStorageComment = 53;
constexpr unsigned long kExternalInitializationComment = 54;
constexpr unsigned long kInitializeMapsComment = 55;
constexpr unsigned long kMoveToPwsrComment = 56;

// The run-time trace bit of SQL I/O.
constexpr std::uint32_t kSqlIoTrace = 2;

// The midrange ILE compiler takes addresses itself; the OPM compiler asks the address service.
bool takesAddressesItself() { return runTarget().midrange && !taskSet.hasCobolRxmOPM(); }

AString quoted(const AString& text) { return quotedLiteral(text, '"'); }

// The first values of the special words the run-time services and the statements rely on.
void writeSpecialWords(const Gex_Appl& appl) {
    // The name line of the section is written here and not by the caller, so this writer has to
    // run straight after sectionHead. Any statement written in between would land ahead of the
    // section it belongs to.
    sectionLine(module, __LINE__, "QYZINITIALIZE-STORAGE");
    writeRows(module, {{col(12), "MOVE SPACES TO QYZWORDS-I"}});
    codeLine(module, __LINE__, col(12), runTarget().system == SysQDBVS ? "MOVE 1 TO QYZCNVCM" : "MOVE ZERO TO QYZCNVCM");
    writeRows(
        module,
        {{col(12), "MOVE ZERO TO QYZFEC QYZRCODE"}, {col(12), "MOVE ZERO TO QYZDLERR QYZSQISL QYZOVER QYZOVERS"}});
    // A program that receives QYZDLPSB as a parameter gets no MOVE here, because the statement
    // would overwrite what the caller passed. Without a PSB the field is blanked, and on the
    // midrange system nothing is written.
    if (!appl.hasQYZDLPSBAsInputParm && !runTarget().midrange) {
        if (appl.psb != nullptr)
            codeLine(module, __LINE__, col(12), "MOVE " + quoted(appl.psb->name()) + " TO QYZDLPSB");
        else codeLine(module, __LINE__, col(12), "MOVE SPACES TO QYZDLPSB");
    }
    // The segment's transaction: the one the options name, else on the monitors the one that runs.
    const AString& segTransID = taskSet.applTransID2;
    // The source is chosen while generating, but the generated IF decides at run time: a QYZSEGTR
    // that already holds something other than LOW-VALUES is kept. With "ABCD" in the options,
    // every target gets MOVE "ABCD"; with no option, a monitor gets EIBTRNID and the other targets
    // get no statement at all.
    if (!segTransID.empty() || runTarget().monitor) {
        codeLine(module, __LINE__, col(12), "IF QYZSEGTR = LOW-VALUES");
        codeLine(
            module, __LINE__, col(14),
            segTransID.empty() ? AString("MOVE EIBTRNID TO QYZSEGTR") : "MOVE " + quoted(segTransID) + " TO QYZSEGTR");
        codeLine(module, __LINE__, col(12), "END-IF");
    }
    if (runTarget().monitor) codeLine(module, __LINE__, col(12), "MOVE EIBTRMID TO QYZLTERM QYZUSR");
    codeLine(module, __LINE__, col(12), "SET QYZSEGM-DEFINED TO TRUE");
}

// These kinds get the full set of location, destination and flag fields in writeFiles. The two
// segment queues and FileLSQF are missing because writeFiles handles them before it asks. A kind
// in neither place gets no status or destination, so a new kind has to be added to one of them.
bool isQueueOrFile(FileKind kind) {
    switch (kind) {
    case FileTDQueue:
    case FileKIDX:
    case FileBSEQ:
    case FileDynKIDX:
    case FileRtsSerial:
    case FileSpool:
    case FileTSAuxQueue:
    case FileTSMainQueue:
    case FileRtsKIDX: return true;
    default: return false;
    }
}

// The status and destination of each file the program's own records use, and the scan switch of
// every indexed file scanned in a set.
void writeFiles() {
    // This walks the whole file list, so a file counts here only through its own marks. The file
    // named QYZPRINT is left out of the status and destination part; print output has its
    // destination in QYZDESTP, which writePrintDestination sets.
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll)) {
        const AString& f = file->genName();
        if (file->name() != "QYZPRINT" && file->hasLocalRecord) {
            if (file->fileType == FileSingleSegQueue || file->fileType == FileMultiSegQueue) {
                // For a segment queue the destination is not a literal: it is copied at run time
                // from the file's GENDEST field, so that field must already hold its value when
                // the section runs.
                codeLine(module, __LINE__, col(12), "MOVE QYZFILE-" + f + "-GENDEST");
                codeLine(module, __LINE__, col(14), "TO QYZFILE-" + f + "-QYZDEST");
                codeLine(module, __LINE__, col(12), "MOVE 0 TO QYZSTA-" + f + "-RC");
            } else if (file->fileType == FileLSQF) {
                codeLine(module, __LINE__, col(12), "MOVE 0 TO QYZSTA-" + f + "-RC");
            } else if (isQueueOrFile(file->fileType)) {
                // The same text goes to both QYZDEST and QYZDEST-FLD, so the two agree at the
                // start, and the DESTC and DEST-DIFF flags below begin at "N". For a file
                // generated as CUST the fields are QYZFILE-CUST-QYZDEST and
                // QYZFILE-CUST-QYZDEST-FLD.
                const AString destination = literalOrSpaces(file->systemName, '"');
                codeLine(module, __LINE__, col(12), "MOVE 0 TO QYZSTA-" + f + "-RC");
                codeLine(module, __LINE__, col(12), "MOVE SPACES TO QYZFILE-" + f + "-QYZLOC");
                codeLine(module, __LINE__, col(12), "MOVE " + destination + " TO");
                codeLine(module, __LINE__, col(17), "QYZFILE-" + f + "-QYZDEST");
                codeLine(module, __LINE__, col(12), "MOVE " + destination + " TO");
                codeLine(module, __LINE__, col(17), "QYZFILE-" + f + "-QYZDEST-FLD");
                codeLine(module, __LINE__, col(12), "MOVE \"N\" TO QYZFILE-" + f + "-DESTC");
                codeLine(module, __LINE__, col(12), "MOVE \"N\" TO QYZFILE-" + f + "-DEST-DIFF");
                codeLine(module, __LINE__, col(12), "SET QYZFILE-" + f + "-GENDEST TO TRUE");
            }
        }
        // This test stands outside the one for local records, so an indexed file that is scanned
        // gets its switch turned off even when the program has no record of its own for it.
        if (file->organisation == RecINDEXED && file->usedInSetScan)
            codeLine(module, __LINE__, col(12), "SET QYZFILE-" + f + "-SCAN-SW-OFF TO TRUE");
    }
}

// The print destination: on the monitors with TERMID printing a called program keeps the one its
// caller set, and a main program takes the print file's (kind 0) or its terminal (kind 1).
void writePrintDestination(const Gex_Appl& appl) {
    const Gex_File* print = appl.printFile;
    if (print == nullptr) {
        codeLine(module, __LINE__, col(12), "MOVE SPACES TO QYZDESTP");
    } else if (runTarget().monitor && print->fileType != FileSpool && taskSet.ctlView().printDest() == PrintDestTERMID) {
        const bool called = appl.isAnyCalled();
        // Only a called program gets the IF: LOW-VALUES in QYZRTS-INIT-QYZDESTP means that no
        // destination has been stored yet, and then the ELSE part chooses one. A main program gets
        // the statements of the ELSE part alone, with no test around them; their deeper indent has
        // no meaning in COBOL.
        if (called)
            writeRows(module, {{col(12), "IF QYZRTS-INIT-QYZDESTP NOT = LOW-VALUES"},
                                         {col(14), "MOVE QYZRTS-INIT-QYZDESTP TO QYZDESTP"},
                                         {col(12), "ELSE"}});
        const bool batch = appl.appType() == Gex_Appl::appType_MainBatch ||
                           appl.appType() == Gex_Appl::appType_CalledBatch;
        codeLine(module, __LINE__, col(14),
                 batch ? AString("MOVE EIBTRMID TO QYZDESTP") : "MOVE " + literalOrSpaces(print->systemName, '"') + " TO QYZDESTP");
        // The chosen destination is stored back in the control block. A program called later then
        // finds a value other than LOW-VALUES and takes it over; without this line each called
        // program would choose its own.
        codeLine(module, __LINE__, col(14), "MOVE QYZDESTP TO QYZRTS-INIT-QYZDESTP");
        // This must depend on the same flag as the IF above, or the generated IF and END-IF would
        // no longer pair.
        if (called) codeLine(module, __LINE__, col(12), "END-IF");
    } else {
        // The midrange system's printer file takes the place of the default destination.
        const AString destination =
            runTarget().midrange && print->systemName == "QYZPRINT" ? AString("QJXVPRNT") : print->systemName;
        codeLine(module, __LINE__, col(12), "MOVE " + literalOrSpaces(destination, '"') + " TO QYZDESTP");
    }
    writeRows(module,
              {{col(12), "MOVE \"N\" TO QYZAPP-QYZDESTP-DIFF"}, {col(12), "MOVE \"N\" TO QYZAPP-QYZDESTP-CHANGED"}});
}

// The pointers of the CALL statements' condition handler of the midrange ILE compiler.
void writeCallHandlerPointers() {
    if (!takesAddressesItself()) return;
    // The first three are data pointers and take ADDRESS OF. The last one refers to a program, so
    // it is set with TO ENTRY and the program's name as a literal.
    writeRows(module, {{col(12), "SET QYZ-CALL-STMT-QYZRT8-PTR TO ADDRESS OF QYZRT8"},
                                 {col(12), "SET QYZ-CALL-STMT-QYZPROGM-PTR TO ADDRESS OF QYZPROGM"},
                                 {col(12), "SET QYZ-CALL-STMT-COND-HDLR-PARM-P TO"},
                                 {col(14), "ADDRESS OF QYZ-CALL-STMT-COND-HDLR-PARMS"},
                                 {col(12), "SET QYZ-CALL-STMT-COND-HDLR-PTR TO ENTRY \"JXVRCACH\""}});
}

// The level-77 items that the group QYZ77-ITEMS holds.
void writeLevel77Items(const Gex_Appl& appl) {
    const std::vector<const Gex_RecordItem*> items = level77GroupItems(appl);
    // INITIALIZE has to come before the loop, since it gives every elementary item the default of
    // its category and would undo the single moves. The loop then corrects only what the default
    // does not settle: TypeHEX items need LOW-VALUES, and TypeNUM and TypePACF items need their
    // sign adjusted. With an empty list nothing is written.
    if (!items.empty()) codeLine(module, __LINE__, col(12), "INITIALIZE QYZ77-ITEMS-GROUP");
    for (const Gex_RecordItem* item : items) {
        const AString reference = item->genName() + " OF QYZ77-ITEMS";
        if (item->dataType() == TypeHEX) {
            codeLine(module, __LINE__, col(12), "MOVE LOW-VALUES TO " + reference);
        } else if (item->dataType() == TypeNUM || item->dataType() == TypePACF) {
            codeLine(module, __LINE__, col(12), "MOVE ZERO TO " + reference);
            // The sign is adjusted after the MOVE, because the MOVE stores a sign of its own and
            // would overwrite an earlier adjustment. moveZeroTo keeps the same order.
            item->genSignFixup(AString());
        }
    }
}

// The types whose key is reset with ZERO in writeKeyReset. A type missing here, other than
// TypeDBCS, falls through to LOW-VALUES, which does not suit a numeric item, so a new numeric type
// must be added.
bool isNumericType(Enum_DataType type) {
    return type == TypeBIN || type == TypeNUM || type == TypeNUMC || type == TypePACK || type == TypePACF;
}

// The key may be a symbol of more than one class, so the cast finds out whether it is an item
// instance. Only that class gets the sign adjustment; any other symbol gets the MOVE alone.
void moveZeroTo(const Gex_Symbol& key) {
    codeLine(module, __LINE__, col(12), "MOVE ZERO TO " + key.genFullName());
    if (const auto* item = dynamic_cast<const Gex_ItemInstance*>(&key)) item->genSignFixup(AString());
}

// The key of a process object that no set-empty section initialises. A record that names no key
// item (a relative record read in sequence, an indexed one whose file takes its key from another
// record) has no key to reset.
void writeKeyReset(const Gex_Record& record) {
    // The key decides what is written. An indexed record with a TypePACK key gives MOVE ZERO, one
    // with a TypeDBCS key gives the double-byte literal, and one with a character key gives
    // LOW-VALUES. Records of any other organisation pass through without a line.
    if (record.recordType == RecRELATIVE) {
        if (record.relativeKeyItem != nullptr) moveZeroTo(*record.relativeKeyItem);
    } else if (record.recordType == RecINDEXED && record.keyItem != nullptr) {
        const Gex_RecordItem& key = *record.keyItem;
        const Enum_DataType type = key.dataType();
        if (type == TypeDBCS) {
            // A double-byte zero: the characters "00" between shift-out and shift-in.
            codeLine(module, __LINE__, col(12),
                     AString("MOVE G\"") + '\x0E' + "00" + '\x0F' + "\" TO " + key.genFullName());
        } else if (isNumericType(type)) {
            moveZeroTo(key);
        } else {
            // LOW-VALUES is the lowest value of the collating sequence, so a key that the program
            // has not set yet does not sort after any real key.
            codeLine(module, __LINE__, col(12), "MOVE LOW-VALUES TO " + key.genFullName());
        }
    }
}

// The section named here has to exist in the generated program, or the PERFORM does not compile.
// That is why both callers test usedInSetEmpty first.
void performSetEmpty(const Gex_Record& record) {
    codeLine(module, __LINE__, col(12), "PERFORM QYZSETEMP-" + record.genName());
}

// The records of the program, except the parameters of its call interface.
void writeRecords(const Gex_Appl& appl) {
    const ControlRecordView control = taskSet.ctlView();
    for (const Gex_Record* record : objects<Gex_Record>(Gex_Record::class_list)) {
        // The storage of a call parameter belongs to the caller. First values moved into it would
        // destroy the data that was passed.
        if (record->isCallParm) continue;
        const Enum_RecordType type = record->recordType;
        // The status field is separate from the record's data, so it is cleared before the test
        // for redefinition. A redefining segment or row that is a process object therefore still
        // gets its status set to 0, although its data is skipped.
        if ((type == RecHDBSEG || type == RecSQLROW) && record->isProcessObject)
            codeLine(module, __LINE__, col(12), "MOVE 0 TO QYZSTA-" + record->genName() + "-RC");
        // A redefining record shares its storage with another record. Initialising it as well
        // would overwrite the first values given to that one.
        if (record->redefinedRecord != nullptr) continue;
        if (type == RecWORKSTOR) {
            // The set-empty writer declares a section for the records the analysis marked; it
            // marks them by this same test.
            if ((control.initAddWs() != 0 || record->gexName() == appl.workStorName) && record->usedInSetEmpty)
                performSetEmpty(*record);
        } else if (control.initRecd() != 0) {
            // With initRecd on, a record without the mark gets nothing, not even a key reset.
            if (record->usedInSetEmpty) performSetEmpty(*record);
        } else if (record->isProcessObject) {
            // Reached with initRecd off, and only for process objects. An indexed process object
            // with a TypeNUM key gets MOVE ZERO TO its key here, whereas with initRecd on the same
            // record gets PERFORM QYZSETEMP- and its name, provided it is marked.
            writeKeyReset(*record);
        }
    }
}

void writeInitializeStorage(const Gex_Appl& appl) {
    sectionHead(module, __LINE__, kInitializeStorageComment);
    writeSpecialWords(appl);
    writeFiles();
    writePrintDestination(appl);
    writeCallHandlerPointers();
    writeLevel77Items(appl);
    writeRecords(appl);
    // The statements written above for this section carry no period, so this one ends the sentence
    // before the exit paragraph.
    codeLine(module, __LINE__, col(12), "CONTINUE.");
    sectionExit(module, __LINE__, "QYZINITIALIZE-STORAGE");
}

void writeRefreshStorage(const Gex_Appl& appl) {
    sectionHead(module, __LINE__, kRefreshStorageComment);
    sectionLine(module, __LINE__, "QYZREFRESH-STORAGE");
    // The fields cleared depend on the target: host monitors have two, the other targets outside
    // the midrange system also have QYZDLRST, and the midrange system gets no statement for them.
    if (runTarget().hostMonitor) codeLine(module, __LINE__, col(12), "MOVE ZERO TO QYZDLCER QYZDLCON");
    else if (!runTarget().midrange) codeLine(module, __LINE__, col(12), "MOVE ZERO TO QYZDLCER QYZDLCON QYZDLRST");
    // The move of LOW-VALUES to the group QYZSQLCA has to stay ahead of the moves to the single
    // SQL fields. Placed after them it would erase the name and the number they have just stored.
    writeRows(module, {{col(12), "MOVE ZERO TO QYZTST QYZDLLEV QYZDLSSG"},
                                 {col(12), "MOVE ZERO TO QYZMNO QYZDLKYL"},
                                 {col(12), "MOVE SPACES TO QYZDLSTC QYZDLDBD QYZDLKEY QYZDLPRO QYZDLSEG"},
                                 {col(12), "MOVE SPACES TO QYZMSG OF QYZWORDS"},
                                 {col(12), "MOVE \"N\" TO QYZMNO-MSG-FILE-SW"},
                                 {col(12), "MOVE LOW-VALUES TO QYZSQLCA"},
                                 {col(12), "MOVE \"SQLCA\" TO QYZSQNAM"},
                                 {col(12), "MOVE +136 TO QYZSQABC"},
                                 {col(12), "MOVE ZERO TO QYZSQCOD QYZSQRRL"},
                                 {col(12), "MOVE ZERO TO QYZSQRD1 QYZSQRD2 QYZSQRD3"},
                                 {col(12), "MOVE ZERO TO QYZSQRD4 QYZSQRD5 QYZSQRD6"}});
    if (appl.scanSwitchCount != 0) codeLine(module, __LINE__, col(12), "MOVE ALL \"N\" TO QYZSCAN-HDB-SWITCHES-GRP");
    // The transfer fields are kept in just one case, when the services are set up and termination
    // is under way, since both halves of the condition are then false. In that state a transfer
    // may still need them. If the services are not set up, the first half is true and the fields
    // are reset without regard to the second. The period after END-IF closes the section, so no
    // CONTINUE is needed.
    writeRows(module, {{col(12), "IF NOT QYZRTS-SET OR NOT QYZRTS-TERMINATE"},
                                 {col(14), "MOVE SPACES TO QYZRTS-DXFR-APPLID"},
                                 {col(14), "SET QYZRTS-XFER-MAP-PTR TO NULL"},
                                 {col(14), "SET QYZRTS-DXFR-XFER-REC-PTR TO NULL"},
                                 {col(14), "MOVE ZERO TO QYZRTS-DXFR-XFER-REC-LEN"},
                                 {col(12), "END-IF."}});
    sectionExit(module, __LINE__, "QYZREFRESH-STORAGE");
}

// The address of the map I/O area for the map services.
void writeMapIoArea(const Gex_Appl& appl) {
    if (!appl.hasTerminalMapIO) return;
    // On this system the area is reached through a pointer that the control block holds, so the
    // pointer is copied and no address of QYZMAP-IO-AREA is taken.
    if (runTarget().system == SysQDBVS) {
        codeLine(module, __LINE__, col(12), "SET QYZMSR-EXT-DATA-PTR TO QYZRTS-MS-IO-PTR");
    } else if (takesAddressesItself()) {
        codeLine(module, __LINE__, col(12), "SET QYZMSR-EXT-DATA-PTR TO ADDRESS OF QYZMAP-IO-AREA");
    } else {
        // The second operand, written on the next line, is where the address service puts the
        // address, so the two lines form one CALL and must stay together.
        codeLine(module, __LINE__, col(12), callProgram(taskSet.uxrADR, "QYZMAP-IO-AREA"));
        writeRows(module, {{col(34), "", "QYZMSR-EXT-DATA-PTR"}});
    }
}

// The initialisation call of the run-time services; off the monitors and the midrange system only
// when the services are not set up yet for this profile.
void writeRunTimeInitialization() {
    const AString call = callProgram(taskSet.uxrINT, "QYZRTS-CONTROL-BLOCK");
    if (runTarget().monitor) {
        codeLine(module, __LINE__, col(12), call);
    } else if (runTarget().midrange) {
        // On the midrange system the program finds out what to do from the service number in the
        // request block. The number has to be moved before the CALL, and the block is passed as a
        // further operand on the line that continues it.
        codeLine(module, __LINE__, col(12), "MOVE QYZRTS-INITIALIZE-APPL TO QYZRTS-SVCS-NUM");
        codeLine(module, __LINE__, col(12), call);
        codeLine(module, __LINE__, col(34), "QYZRTS-REQUEST-BLOCK");
    } else {
        // The second condition catches services that were set up under another profile: same
        // profile, no call; different profile, the call is made again. QYZAPPL-IDENTIFY stores the
        // address of QYZAPP-PROFILE in QYZRTS-CURR-PROFILE, so the comparison means something only
        // after that section has run.
        writeRows(module,
                  {{col(12), "IF NOT QYZRTS-SET OR"}, {col(15), "QYZRTS-INIT-PROFILE NOT = QYZRTS-CURR-PROFILE"}});
        codeLine(module, __LINE__, col(14), call);
        codeLine(module, __LINE__, col(12), "END-IF");
    }
}

// These lines test a run-time switch and pass on the control block, so they belong after the
// initialisation call. The workstation target performs a section inside the program, while the
// others call a separate program and tell it by the content "INIT" what is wanted.
void writeSqlTraceInitialization() {
    if (runTarget().workstation)
        writeRows(
            module,
            {{col(12), "IF QYZRTS-SQLIOTRACE-ON"}, {col(14), "PERFORM SQLTRACE-INITIALIZE"}, {col(12), "END-IF."}});
    else
        writeRows(module, {{col(12), "IF QYZRTS-SQLIOTRACE-ON"},
                                     {col(14), "CALL \"QYZSQLTR\" USING QYZRTS-CONTROL-BLOCK"},
                                     {col(36), "BY CONTENT \"INIT\""},
                                     {col(12), "END-IF."}});
}

// On the host monitors a PSB that another program scheduled is committed first when the
// transfers keep no synchronisation point; otherwise a PSB not yet scheduled is scheduled.
void writeHostMonitorPsbSchedule() {
    writeRows(module, {{col(12), "IF QYZRTS-PSB-PTR NOT = NULLS"},
                                 {col(15), "AND QYZRTS-GEN-PSB-NAME NOT = QYZAPP-PSBNAME"},
                                 {col(15), "AND QYZRTS-INI-NOSYNC-DXFRS"}});
    // A commit that fails leaves through the exit paragraph, which skips the rest of the section.
    // QYZRTS-EXECUTE is then not set here.
    servicesRequest(module, __LINE__, {.service = "QYZRTS-COMMIT", .column = col(14), .operandColumn = col(40)});
    writeRows(module, {{col(14), "IF QYZRTS-TERMINATE-ON-ERROR"},
                                 {col(16), "GO TO QYZEXTERNAL-INITIALIZATION-X"},
                                 {col(14), "END-IF"},
                                 {col(12), "ELSE"},
                                 {col(14), "IF QYZRTS-PSB-PTR NOT = NULLS"},
                                 {col(16), "PERFORM QYZSCHEDULE-PSB"},
                                 {col(14), "END-IF"},
                                 {col(12), "END-IF"}});
}

void writeExternalInitialization(const Task_GenAppl& task, const Gex_Appl& appl) {
    sectionHead(module, __LINE__, kExternalInitializationComment);
    sectionLine(module, __LINE__, "QYZEXTERNAL-INITIALIZATION");
    for (const Gex_Map* map : objects<Gex_Map>(appl.groupMaps)) {
        // The length is left to the COBOL compiler, which knows the final layout; the generator
        // need not compute it. A map group of 500 bytes gets 492, the 8 bytes being left out of
        // the count. This covers terminal and print maps alike.
        codeLine(module, __LINE__, col(12), "COMPUTE QYZMAP-LENGTH OF QYZMP-" + map->genName());
        codeLine(module, __LINE__, col(18), "= LENGTH OF QYZMP-" + map->genName() + " - 8");
    }
    writeMapIoArea(appl);
    if (appl.hasHDBCallProcess) task.zqnhdssi();
    const bool main = appl.isAnyMain();
    const bool segmentTarget = runTarget().segmenting;
    // A main batch program clears the return code on every target, an online main program only
    // where programs are segmented. Called programs get no such statement, so they do not wipe out
    // a code set before the call.
    if (appl.appType() == Gex_Appl::appType_MainBatch || (appl.appType() == Gex_Appl::appType_Main && segmentTarget))
        codeLine(module, __LINE__, col(12), "MOVE ZERO TO QYZCTL-RETURN-CODE");
    if (appl.hasDXFRWithNoParms && !runTarget().monitor)
        codeLine(module, __LINE__, col(12), "MOVE LOW-VALUES TO QYZCTL-DXFR-FIELDS");
    writeRunTimeInitialization();
    // Two switches apply: this bit decides whether the trace lines are generated at all, and the
    // generated IF decides whether they act. Trace bits of 6 contain the 2 and give the lines;
    // trace bits of 5 do not.
    if ((task.traceBits() & kSqlIoTrace) != 0) writeSqlTraceInitialization();
    // Here the PSB is scheduled before the error test below, so one test covers both the
    // initialisation call and the scheduling. The host monitors are excluded because their
    // scheduling is written further down, after that test.
    if (!runTarget().hostMonitor && main && schedulesPsb(appl)) codeLine(module, __LINE__, col(12), "PERFORM QYZSCHEDULE-PSB");
    codeLine(module, __LINE__, col(12), "IF QYZRTS-TERMINATE-ON-ERROR");
    // A called program can be entered while QYZTERMINATE is running, with the error condition
    // already on. This extra condition lets it go on in that case, where the bare test would send
    // it straight to the exit.
    if (!main) codeLine(module, __LINE__, col(15), "AND QYZCTL-NOT-IN-QYZTERMINATE");
    writeRows(module, {{col(14), "GO TO QYZEXTERNAL-INITIALIZATION-X"}, {col(12), "END-IF"}});
    if (!taskSet.returnTransID.empty()) {
        // An option that is already set is kept, and only the program whose own name is in
        // QYZRTS-INI-APPL-NAME sets it. With PGMA in that field, a called PGMB leaves the option
        // alone although it was generated with a transaction of its own.
        writeRows(
            module,
            {{col(12), "IF QYZRTS-OPTION-RT = LOW-VALUES"}, {col(15), "AND QYZRTS-INI-APPL-NAME = QYZAPP-APPL-NAME"}});
        codeLine(module, __LINE__, col(14), "MOVE " + quoted(taskSet.returnTransID) + " TO QYZRTS-OPTION-RT");
        codeLine(module, __LINE__, col(12), "END-IF");
    }
    // A program that has a caller's profile does not establish an abend label of its own here.
    if (runTarget().workstation)
        writeRows(module, {{col(12), "IF QYZAPP-CALLER-PROFILE = NULL"},
                                     {col(14), "EXEC TXMR HANDLE ABEND"},
                                     {col(16), "LABEL(QYZHANDLE-APPL-ABEND)"},
                                     {col(14), "END-EXEC"},
                                     {col(12), "END-IF"}});
    if (runTarget().hostMonitor && main && schedulesPsb(appl)) writeHostMonitorPsbSchedule();
    // These give the two linkage records their storage through pointers from the run-time control
    // block. They come after the initialisation call and its error test, so a failed start does
    // not reach them.
    writeRows(module, {{col(12), "SET ADDRESS OF QYZIOP-NLS-INDEP-CTL-BLOCK TO QYZRTS-IOP-TABLE-PTR"},
                                 {col(12), "SET ADDRESS OF QYZIOE-NLS-DEP-CTL-BLOCK TO QYZRTS-DOP-TABLE-PTR"}});
    if (appl.hasSQLCursors || appl.requiresSQLPREPARE)
        codeLine(module, __LINE__, col(12), "SET ADDRESS OF QYZCRS-CURSOR-BLOCKS TO QYZAPP-CURS-BLK-PTR");
    if (appl.hasTableRefs) {
        servicesRequest(module, __LINE__,
                        {.service = "QYZRTS-ALLOC-RTB", .operands = {"QYZTBL-ARRAY"}, .operandColumn = col(40)});
    }
    // This comes last so that an error in any step above, the allocation of the tables included,
    // keeps QYZRTS-EXECUTE from being set.
    writeRows(module,
              {{col(12), "IF NOT QYZRTS-TERMINATE"}, {col(14), "SET QYZRTS-EXECUTE TO TRUE"}, {col(12), "END-IF."}});
    sectionExit(module, __LINE__, "QYZEXTERNAL-INITIALIZATION");
}

// Written after each map's call, so the first map that fails ends the section and the remaining
// maps are not cleared. The label is that of QYZINITIALIZE-MAPS, which makes the test usable in
// this section only.
void writeMapErrorTest() {
    writeRows(
        module,
        {{col(12), "IF QYZRTS-TERMINATE-ON-ERROR"}, {col(14), "GO TO QYZINITIALIZE-MAPS-X"}, {col(12), "END-IF"}});
}

// Clears each terminal map through the run-time services and each print map through the
// mapping-services program.
void writeInitializeMaps(const Gex_Appl& appl) {
    // Without map I/O the section does not exist in the program, so a PERFORM of it has to depend
    // on the same condition.
    if (!appl.hasAnyMapIO()) return;
    sectionHead(module, __LINE__, kInitializeMapsComment);
    sectionLine(module, __LINE__, "QYZINITIALIZE-MAPS");
    if (appl.hasTerminalMapIO) {
        codeLine(module, __LINE__, col(12), "MOVE QYZRTS-SET-MAP-CLEAR TO QYZMSR-FUNCTION-ID");
        // The group holds both kinds of map, so it is walked twice and each pass skips the other
        // kind. With terminal maps M1 and M3 and print map M2, M1 and M3 are cleared first, then
        // M2. The function is set once ahead of each pass.
        for (const Gex_Map* map : objects<Gex_Map>(appl.groupMaps)) {
            if (map->isPrintMap) continue;
            rtsRequest(module, __LINE__,
                       {.naming = std::nullopt,
                        .program = taskSet.uxrSVC,
                        .operands = {"QYZRTS-CONTROL-BLOCK", "QYZMSR-REQUEST-BLOCK", "QYZMP-" + map->genName()},
                        .callColumn = col(12),
                        .operandColumn = col(44),
                        .terminate = std::nullopt});
            writeMapErrorTest();
        }
    }
    if (appl.hasPrintMapIO) {
        codeLine(module, __LINE__, col(12), "SET QYZMSR-SET-CLEAR TO TRUE");
        for (const Gex_Map* map : objects<Gex_Map>(appl.groupMaps)) {
            if (!map->isPrintMap) continue;
            // The parameters must be in the order the mapping-services program expects: on the
            // midrange system the control block comes first, elsewhere the request block does, and
            // the map is last in both. The call that identifies that program, in writeMspLoad, has
            // the same order with QYZDUMMY-ARGUMENT in the map's place.
            if (runTarget().midrange) {
                codeLine(module, __LINE__, col(12), "CALL QYZAPP-MSP-PROGRAM USING QYZRTS-CONTROL-BLOCK");
                codeLine(module, __LINE__, col(42), "QYZMSR-REQUEST-BLOCK");
            } else {
                codeLine(module, __LINE__, col(12), "CALL QYZAPP-MSP-PROGRAM USING QYZMSR-REQUEST-BLOCK");
            }
            codeLine(module, __LINE__, col(42), "QYZMP-" + map->genName());
            writeMapErrorTest();
        }
    }
    codeLine(module, __LINE__, col(12), "CONTINUE.");
    sectionExit(module, __LINE__, "QYZINITIALIZE-MAPS");
}

// The working-storage record a main program was passed (the midrange services put a 2-byte
// length in front of it) replaces the program's own, up to the shorter of the two lengths.
void writeMoveToPwsr(const Gex_Appl& appl) {
    if (appl.workStorRecord == nullptr || !appl.isAnyMain()) return;
    const AString& ws = appl.workStorRecord->genName();
    // The record is qualified by its group: a record generated as WS1 becomes WS1 OF QYZWS-WS1-GP.
    const AString record = ws + " OF QYZWS-" + ws + "-GP";
    sectionHead(module, __LINE__, kMoveToPwsrComment);
    sectionLine(module, __LINE__, "QYZMOVE-TO-PWSR");
    // The passed length is cut to the program's own, since a longer move would run past the end of
    // the record. With an own length of 100, a passed 120 becomes 100, while a passed 80 stays 80
    // and bytes 81 to 100 keep their earlier values. The length is changed in the control block
    // itself.
    writeRows(module, {{col(12), "IF QYZRTS-IN-WSR-REC-LEN >"}});
    codeLine(module, __LINE__, col(15), "LENGTH OF " + record);
    codeLine(module, __LINE__, col(14), "MOVE LENGTH OF " + record);
    writeRows(module, {{col(16), "TO QYZRTS-IN-WSR-REC-LEN"},
                                 {col(12), "END-IF"},
                                 {col(12), "SET ADDRESS OF QYZCTL-IO-AREA TO QYZRTS-IN-WSR-REC-PTR"}});
    // The length must be at least 1, as COBOL reference modification requires. On the midrange
    // system the data begins at byte 3, behind the 2-byte length, so a length of 100 takes bytes 3
    // to 102.
    codeLine(module, __LINE__, col(12),
             AString(runTarget().midrange ? "MOVE QYZCTL-IO-AREA(3:QYZRTS-IN-WSR-REC-LEN) TO "
                               : "MOVE QYZCTL-IO-AREA(1:QYZRTS-IN-WSR-REC-LEN) TO ") +
                 ws);
    // The name is continued from the line above, and the reference modification has to follow the
    // last qualifier. The period ends the section's only sentence.
    codeLine(module, __LINE__, col(14), "OF QYZWS-" + ws + "-GP(1:QYZRTS-IN-WSR-REC-LEN).");
    sectionExit(module, __LINE__, "QYZMOVE-TO-PWSR");
}
}  // namespace

// The application must already be the one in writing when this is called. The generated sections
// are reached by PERFORM, so their order in the text does not fix the order in which they run. The
// last two may write nothing, and only the external initialisation needs the task itself, for its
// trace bits and one of its own writers.
void Task_GenAppl::genInitializeSections() const {
    const Gex_Appl& appl = applInWriting();
    writeInitializeStorage(appl);
    writeRefreshStorage(appl);
    writeExternalInitialization(*this, appl);
    writeInitializeMaps(appl);
    writeMoveToPwsr(appl);
}
