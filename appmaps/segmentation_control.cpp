// The segmentation sections of a program that converses with terminal maps. A segmented program
// saves what it holds at a converse, ends, and is started again when the terminal answers; the
// run-time services keep the saved areas between the two runs, and QYZSAVE-WS and QYZRESTORE-WS
// hand them the whole save list in one call. The other sections serve the converse: the function
// of the next read, the resend of a saved output message, the help request, the outbound
// segmentation state, the save of a transferred map and of the message area. Which sections a
// program gets, and which lines of them, follows from the target and the application's flags,
// gathered once as condition bits.
#include "appmaps/segmentation_control.h"

#include <cstdint>
#include <ostream>
#include <vector>

#include "appfiles/native_control_blocks.h"
#include "appfiles/pcb_files.h"
#include "appfiles/working_storage_groups.h"
#include "appmaps/first_map.h"
#include "driver/tasks.h"
#include "model/application.h"
#include "model/files.h"
#include "model/maps.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"
#include "services/sequence.h"
#include "services/target_profile.h"
#include "services/task_set.h"

namespace {
Module module("ZQNMPSEG", "G2");

// ---------------------------------------------------------------------------------------------
// The conditions

// The target groups.
constexpr When kQV = When::fact(0);    // QDBVS
constexpr When kTX = When::fact(1);    // the transaction monitors
constexpr When kONL = When::fact(2);   // the monitors, JRW, RXMDS and ZVDTL
constexpr When kSQLT = When::fact(3);  // the targets with SQL rows to carry over
// The application.
constexpr When kFM = When::fact(4);     // it has a first map
constexpr When kRM = When::fact(5);     // it reads maps: a converse or a first map
constexpr When kDYN = When::fact(6);    // it refers to QYZSEGM
constexpr When kSEGC = When::fact(7);   // a converse that can end the program
constexpr When kSW = When::fact(8);     // segmentation switchable at run time through QYZSEGM
constexpr When kSA = When::fact(9);     // always segmented
constexpr When kN0 = When::fact(10);    // never segmented (so without a first map)
constexpr When kKIND = When::fact(11);  // a main transaction or a called program
constexpr When kXM = When::fact(12);    // some XFER passes a map
constexpr When kTB = When::fact(13);    // it keeps a traceback
constexpr When kDEST = When::fact(14);
constexpr When kDESTP = When::fact(15);
constexpr When kWSR = When::fact(16);  // it has a working-storage record
// Where QYZSET-OUTBOUND-SSM takes the working-storage record's address: the midrange ILE
// compiler sets it itself, every other compiler asks the address service.
constexpr When kSetsAddress = When::fact(17);
// A converse of a terminal map or the first-map processing of a main program.
constexpr When kMapReads = When::fact(18);

// The alternatives of the handling sections, each "otherwise" of the one before it.
constexpr When kSAOnly = kSA && !kSW;
constexpr When kSomeEnd = kSW || kSA || kN0;  // otherwise no closing lines
constexpr When kTXFM = kTX && kFM;
constexpr When kDYNOnly = kDYN && !kFM;
constexpr When kSegmentOnly = kSA && !kFM && !kDYN;  // execution mode 1, without a first map and QYZSEGM
constexpr When kSegmenting = kSW || kSA;
// A converse of a terminal map or the first-map processing off QDBVS, which perform the reading,
// resend and help sections whatever the target and the kind of program: they are written for
// them too, so that the program declares what its converse and its first map perform.
constexpr When kMapReadOffQdbvs = kMapReads && !kQV;

std::uint32_t conditionsOf(const Gex_Appl& appl) {
    const Enum_System target = taskSet.targetSystem();
    const bool tx = runTarget().monitor;
    const bool onl = tx || target == SysJRW || target == SysRXMDS || target == SysZVDTL;
    const bool sqlt = target == SysHXBBATCH || target == SysHXBTXMR || target == SysZVDTL || target == SysZVBATCH;
    const bool fm = appl.hasFirstMap();
    const bool dyn = appl.usesQYZSEGM;
    const bool sw = dyn || (appl.execMode == 0 && fm);
    const bool sa = appl.execMode == 1 || (appl.execMode == 3 && fm);
    const bool kind = appl.appType() == Gex_Appl::appType_Main || appl.appType() == Gex_Appl::appType_Called;
    return factIf(target == SysQDBVS, kQV) | factIf(tx, kTX) | factIf(onl, kONL) | factIf(sqlt, kSQLT) |
           factIf(fm, kFM) | factIf(appl.hasConverse || fm, kRM) | factIf(dyn, kDYN) |
           factIf(appl.hasConverse && (appl.execMode == 1 || dyn), kSEGC) | factIf(sw, kSW) | factIf(sa, kSA) |
           factIf(!sw && appl.execMode == 0, kN0) | factIf(kind, kKIND) | factIf(appl.hasXFERWithMap(), kXM) |
           factIf(appl.requiresTraceBack, kTB) | factIf(appl.usesQYZDEST, kDEST) | factIf(appl.usesQYZDESTP, kDESTP) |
           factIf(appl.workStorRecord != nullptr, kWSR) |
           factIf(target == SysRXMDS && !taskSet.hasCobolRxmOPM(), kSetsAddress) |
           factIf(appl.hasConverse || processesFirstMap(appl), kMapReads);
}

// ---------------------------------------------------------------------------------------------
// Lines that several sections share

const char* const kGoTo = "GO TO QYZTERMINATE";
// The resend's own jumps, with two blanks after "TO".
const char* const kResendGoTo = "GO TO  QYZTERMINATE";

// A request of the segmentation services on the map I/O area (the output message), for the
// transaction of the next run; its failure ends the program with the jump as given.
void writeMessageRequest(Col column, const char* service, const char* goTo, const char* end) {
    codeLine(module, __LINE__, column, "MOVE QYZSEGTR TO QYZRTS-TGT-TRANSACTION");
    codeLine(module, __LINE__, column, AString("MOVE ") + service + " TO QYZRTS-SSM-SVCS-NUM");
    servicesRequest(module, __LINE__,
                    {.operands = {"QYZMAP-IO-AREA"},
                     .column = column,
                     .terminate = TerminateTest{.column = column, .end = end, .jump = goTo},
                     .requestBlock = "QYZRTS-SSM-REQUEST-BLOCK"});
}

// A request of the map services with the function it asks for.
void writeMapServicesRequest(const char* function, const char* goTo) {
    codeLine(module, __LINE__, col(12), AString("MOVE ") + function + " TO QYZMSR-FUNCTION-ID");
    servicesRequest(module, __LINE__,
                    {.terminate = TerminateTest{.jump = goTo}, .requestBlock = "QYZMSR-REQUEST-BLOCK"});
}

// QYZSAVE-WS copies these areas of the program into the save list before the call, and
// QYZRESTORE-WS copies them back after it.
enum class Direction { save, restore };

void writeMove(Direction direction, const AString& programField, const AString& savedField) {
    const bool saving = direction == Direction::save;
    codeLine(module, __LINE__, col(12), "MOVE " + (saving ? programField : savedField) + " TO");
    codeLine(module, __LINE__, col(17), saving ? savedField : programField);
}

// Per used file: its status and, when the application refers to QYZDEST, its destination and
// on the monitors the destination field. {f} is the file.
struct SavedFileField {
    When when;
    const char* programField;
    const char* savedField;
};
constexpr SavedFileField kSavedFileFields[] = {
    {When(), "QYZSTA-{f}-RC", "QYZSEG-{f}-RC"},
    {kDEST, "QYZFILE-{f}-QYZDEST", "QYZSEG-{f}-QYZDEST"},
    {kDEST && kTX, "QYZFILE-{f}-QYZDEST-FLD", "QYZSEG-{f}-QYZDEST-FLD"},
};

void writeFileMoves(Direction direction, std::uint32_t conditions) {
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll)) {
        if (!file->isUsed) continue;
        const Fill fills[] = {{"f", file->genName()}};
        for (const SavedFileField& field : kSavedFileFields)
            if (field.when.holds(conditions))
                writeMove(direction, filledText(module, __LINE__, field.programField, fills),
                          filledText(module, __LINE__, field.savedField, fills));
    }
    if (!kDESTP.holds(conditions)) return;
    codeLine(module, __LINE__, col(12),
             direction == Direction::save ? "MOVE QYZDESTP TO QYZSEG-QYZDESTP" : "MOVE QYZSEG-QYZDESTP TO QYZDESTP");
}

// The SQL rows whose host-variable areas the save list carries in their status groups: the rows
// of the application's processes or additional records that redefine none and kept their names.
bool isSavedSqlRow(const Gex_Record& record, const Gex_Appl& appl) {
    return record.recordType == RecSQLROW && record.redefinedRecord == nullptr &&
           (record.isProcessObject || appl.isRecordInAddlRecords(record.gexName())) && !record.wasAliased();
}

void writeSqlRowMoves(const Gex_Appl& appl, Direction direction, std::uint32_t conditions) {
    if (!kSQLT.holds(conditions)) return;
    for (const Gex_Record* record : objects<Gex_Record>(Gex_Record::class_list))
        if (isSavedSqlRow(*record, appl))
            writeMove(direction, "QYZSQL-" + record->genName() + "-H", "QYZSTA-" + record->genName() + "-SEG");
}

// ---------------------------------------------------------------------------------------------
// The save list

// The records whose groups the save list holds.
bool isSavedRecord(const Gex_Record& record, const Gex_Appl& appl) {
    const bool ownRecord =
        record.redefinedRecord == nullptr && (record.isProcessObject || appl.isRecordInAddlRecords(record.gexName()));
    return ownRecord || record.usedInPathCall || record.gexName() == "QYZIMPLICIT-ITEMS" ||
           record.gexName() == appl.workStorName;
}

bool isMessageQueue(const Gex_File& file) {
    return file.fileType == FileSingleSegQueue || file.fileType == FileMultiSegQueue;
}

// The group or groups that hold a saved record, by its type.
void addRecordGroups(const Gex_Record& record, const Gex_Appl& appl, std::vector<AString>& list) {
    const AString& r = record.genName();
    switch (record.recordType) {
        case RecWORKSTOR:
            // A working-storage record that the program receives as a parameter has its group in
            // the linkage section, under the name of every record parameter.
            list.push_back((record.isCallParm ? "QYZRCD-" : "QYZWS-") + r + "-GP");
            return;
        case RecHDBSEG:
            list.push_back("QYZSEG-" + r + "-GP");
            return;
        case RecSQLROW:
            list.push_back("QYZSTA-" + r + "-GP");
            return;
        default:
            break;
    }
    // A record of an LSQF file has its I/O area of the LSQF layout, declared where the program
    // uses the file; a record the program receives as a parameter has its group in the linkage
    // section.
    if (record.file != nullptr && record.file->fileType == FileLSQF && !record.isCallParm) {
        if (pcb_files::isUsedLsqf(*record.file) && pcb_files::takesIoArea(record, appl))
            list.push_back("QYZLSQ-" + r + "-GP");
        return;
    }
    if (record.file != nullptr && isMessageQueue(*record.file)) {
        list.push_back("QYZMSQ-" + r + "-GP");
        list.push_back("QYZFILE-" + record.file->genName() + "-CONTROL");
        return;
    }
    list.push_back("QYZRCD-" + r + "-GP");
}

std::vector<AString> saveList(const Gex_Appl& appl) {
    std::vector<AString> list = {"QYZWORDS"};
    if (hasDestinationValues(appl)) list.push_back("QYZSEG-DEST-VALS");
    if (appl.requiresTraceBack) list.push_back("QYZTRACEBACK-TABLE");
    // The group holds the level-77 items only where the working storage declares it.
    if (!level77GroupItems(appl).empty()) list.push_back("QYZ77-ITEMS");
    for (const Gex_Map* map : objects<Gex_Map>(appl.groupMaps)) list.push_back("QYZMP-" + map->genName());
    for (const Gex_Record* record : objects<Gex_Record>(Gex_Record::class_list))
        if (isSavedRecord(*record, appl)) addRecordGroups(*record, appl, list);
    return list;
}

// ---------------------------------------------------------------------------------------------
// The sections

const Gex_Map& firstMapOf(const Gex_Appl& appl) {
    if (appl.firstMap == nullptr)
        internalError(module, __LINE__, AString("The application ") + appl.name() + " has no first map to restore");
    return *appl.firstMap;
}

const Gex_Record& workStorRecordOf(const Gex_Appl& appl) {
    if (appl.workStorRecord == nullptr)
        internalError(module, __LINE__,
                      AString("The application ") + appl.name() + " has no working-storage record " + appl.workStorName);
    return *appl.workStorRecord;
}

// The traceback table is cut to the entries in use and the minimum before it is saved.
constexpr Row kTracebackTrimRows[] = {
    {col(12), "IF QYZTBK-MIN-ENTRIES <  QYZTRACEBACK-MAX-ENTRIES"},
    {col(14), "COMPUTE QYZTBK-UNUSED-ENTRIES"},
    {col(20), "= QYZTRACEBACK-MAX-ENTRIES"},
    {col(20), "- QYZTRACEBACK-PTR"},
    {col(14), "IF QYZTBK-UNUSED-ENTRIES > QYZTBK-MIN-ENTRIES"},
    {col(16), "COMPUTE QYZTRACEBACK-MAX-ENTRIES"},
    {col(22), "= QYZTRACEBACK-PTR"},
    {col(22), "+ QYZTBK-MIN-ENTRIES"},
    {col(16), "COMPUTE QYZTRACEBACK-TABLE-LL"},
    {col(22), "= (QYZTRACEBACK-MAX-ENTRIES *"},
    {col(25), "LENGTH OF QYZTRACEBACK-ENTRY(1))"},
    {col(22), "+ LENGTH OF QYZTRACEBACK-HEADER"},
    {col(14), "END-IF"},
    {col(12), "END-IF"},
    {col(12), "MOVE QYZTRACEBACK-TABLE-LL TO QYZRTS-SS-TRACEBACK-SIZE"},
};
constexpr Row kSaveWsRows[] = {
    {col(12), "MOVE QYZAPP-MAP-GROUP TO QYZRTS-MAP-GROUP"},
    {col(12), "MOVE QYZAPP-HELP-MAP-GROUP TO QYZRTS-HELP-MAP-GROUP"},
    {col(12), "MOVE QYZAPP-HELP-PF-KEY TO QYZRTS-HELP-PF-KEY"},
    {col(12), "MOVE QYZAPP-PF1-12-IS-PF13-24 TO QYZRTS-PF-KEYS-EQUATED-SW"},
    {col(12), "MOVE QYZSEGTR TO QYZRTS-TGT-TRANSACTION"},
    {col(12), "MOVE QYZRTS-SSM-SAVE-WS TO QYZRTS-SSM-SVCS-NUM"},
};

void writeSaveWs(const Gex_Appl& appl, std::uint32_t conditions) {
    writeFileMoves(Direction::save, conditions);
    if (kTB.holds(conditions)) writeRows(module, kTracebackTrimRows);
    writeSqlRowMoves(appl, Direction::save, conditions);
    writeRows(module, kSaveWsRows);
    genSaveRestoreCall(appl);
    codeLine(module, __LINE__, col(12), "SET QYZRTS-CONTEXT-SAVED TO TRUE.");
}

// A table of the saved size is allocated before the call fills it; the 8 bytes are those that
// QYZTRACEBACK-TABLE-LL does not count.
constexpr Row kRestoreWsRows[] = {
    {Targets::all, kTB, col(12), "COMPUTE QYZRTS-MEM-BYTES"},
    {Targets::all, kTB, col(18), "= QYZRTS-SS-TRACEBACK-SIZE + 8"},
    {Targets::all, kTB, col(12), "MOVE \"TRACEBK1\" TO QYZRTS-MEM-HANDLE"},
    {Targets::all, kTB, col(12), "PERFORM QYZALLOC-TRACEBACK"},
    {col(12), "MOVE QYZRTS-SSM-RESTORE-WS TO QYZRTS-SSM-SVCS-NUM"},
    {col(12), "SET QYZRTS-SSM-NO-TRUNCATE TO TRUE"},
};

void writeRestoreWs(const Gex_Appl& appl, std::uint32_t conditions) {
    writeRows(module, kRestoreWsRows, {}, conditions);
    genSaveRestoreCall(appl);
    if (kTB.holds(conditions)) codeLine(module, __LINE__, col(12), "MOVE \"TRACEBK1\" TO QYZTRACEBACK-HANDLE");
    writeFileMoves(Direction::restore, conditions);
    writeSqlRowMoves(appl, Direction::restore, conditions);
    codeLine(module, __LINE__, col(12), "PERFORM QYZREFRESH-STORAGE.");
}

constexpr Row kMsrReadRows[] = {
    {col(12), "EVALUATE TRUE"},
    {col(14), "WHEN QYZRTS-IN-OUTPUT-MSG-SAVED"},
    {col(16), "MOVE QYZRTS-READ-UXRM01 TO QYZMSR-FUNCTION-ID"},
    {col(14), "WHEN QYZRTS-IN-HELP-ACTIVE"},
    {col(16), "MOVE QYZRTS-READ-HELP TO QYZMSR-FUNCTION-ID"},
    {col(14), "WHEN OTHER"},
    {col(16), "MOVE QYZRTS-FORMAT-INPUT TO QYZMSR-FUNCTION-ID"},
    {col(12), "END-EVALUATE."},
};

void writeMsrReadRequest(const Gex_Appl&, std::uint32_t) { writeRows(module, kMsrReadRows); }

// The map passed on a transfer, saved apart from working storage.
void writeSaveStorage(const Gex_Appl&, std::uint32_t) {
    writeRows(module, {{col(12), "MOVE QYZRTS-SSM-SAVE-WS-SEP-LEN TO QYZRTS-SSM-SVCS-NUM"},
                                 {col(12), "IF QYZRTS-XFER-MAP-PTR NOT = NULL"},
                                 {col(14), "SET ADDRESS OF QYZCTL-MAP-AREA TO QYZRTS-XFER-MAP-PTR"},
                                 {col(14), "COMPUTE QYZCTL-MAP-AREA-LEN"},
                                 {col(20), "= QYZCTL-MAP-LEN + 8"},
                                 {col(14), "SET QYZRTS-XFER-MAP-SAVED TO TRUE"}});
    servicesRequest(module, __LINE__,
                    {.operands = {"QYZCTL-MAP-AREA-LEN", "QYZCTL-MAP-AREA"},
                     .column = col(14),
                     .requestBlock = "QYZRTS-SSM-REQUEST-BLOCK"});
    codeLine(module, __LINE__, col(12), "END-IF.");
}

void writeRestoreStorage(const Gex_Appl& appl, std::uint32_t) {
    const AString map = "QYZMP-" + firstMapOf(appl).genName();
    codeLine(module, __LINE__, col(12), "MOVE LENGTH OF " + map);
    writeRows(module, {{col(14), "TO QYZCTL-MAP-AREA-LEN"},
                                 {col(12), "MOVE QYZRTS-SSM-RESTORE-WS-SEP-LEN TO QYZRTS-SSM-SVCS-NUM"},
                                 {col(12), "SET QYZRTS-SSM-NO-TRUNCATE TO TRUE"}});
    servicesRequest(module, __LINE__,
                    {.operands = {"QYZCTL-MAP-AREA-LEN", map + "."}, .requestBlock = "QYZRTS-SSM-REQUEST-BLOCK"});
}

// QYZHANDLE-RESEND-DATA-MAP after the resend, on the monitors: before the program ends, a
// program started by its first map keeps the map for the transfer, any other one saves its
// working storage when the output message was saved.
constexpr Row kResendFirstMapRows[] = {
    {col(12), "IF QYZRTS-FIRST-MAP-EXECUTE AND"},
    {col(15), "NOT QYZRTS-IN-CONTEXT-SAVED"},
};
constexpr Row kResendSaveRows[] = {
    {Targets::all, kTXFM, col(14), "MOVE QYZRTS-TRANSACTION TO QYZRTS-TGT-TRANSACTION"},
    {Targets::all, kTXFM, col(14), "SET QYZRTS-XFER-WITH-MAP TO TRUE"},
    {Targets::all, kTXFM, col(14), "IF QYZRTS-IN-OUTPUT-MSG-SAVED"},
    {Targets::all, kTXFM, col(16), "PERFORM QYZSAVE-STORAGE"},
    {Targets::all, kTXFM, col(14), "END-IF"},
    {Targets::all, kTXFM, col(12), "ELSE"},
    {Targets::all, kTXFM, col(14), "IF QYZSEGM-SEGMENTED AND QYZRTS-IN-OUTPUT-MSG-SAVED"},
    {Targets::all, kTXFM, col(16), "PERFORM QYZSAVE-WS"},
    {Targets::all, kTXFM, col(14), "END-IF"},
    {Targets::all, kTXFM, col(12), "END-IF"},
    {Targets::all, kTX && kDYNOnly, col(12), "IF QYZSEGM-SEGMENTED AND QYZRTS-IN-OUTPUT-MSG-SAVED"},
    {Targets::all, kTX && kDYNOnly, col(14), "PERFORM QYZSAVE-WS"},
    {Targets::all, kTX && kDYNOnly, col(12), "END-IF"},
    {Targets::all, kTX && kSegmentOnly, col(12), "IF QYZRTS-IN-OUTPUT-MSG-SAVED"},
    {Targets::all, kTX && kSegmentOnly, col(14), "PERFORM QYZSAVE-WS"},
    {Targets::all, kTX && kSegmentOnly, col(12), "END-IF"},
};
// The state after the resend: a redisplay after an input error or after help. The last END-IF
// ends the sentence when no closing lines follow.
constexpr Row kResendStateRows[] = {
    {col(12), "IF QYZRTS-IN-OUTPUT-MSG-SAVED"},
    {Targets::all, kTXFM, col(14), "IF QYZRTS-IN-CONTEXT-SAVED"},
    {Targets::all, kTXFM, col(16), "SET QYZRTS-ERR-REDISPLAY TO TRUE"},
    {Targets::all, kTXFM, col(14), "END-IF"},
    {Targets::all, !kTXFM, col(14), "SET QYZRTS-ERR-REDISPLAY TO TRUE"},
    {col(14), "SET QYZRTS-IN-OUTPUT-MSG-NOT-SAVED TO TRUE"},
    {col(14), "SET QYZRTS-OUTPUT-MSG-NOT-SAVED TO TRUE"},
    {col(12), "ELSE"},
    {Targets::all, kTXFM, col(14), "IF QYZRTS-IN-CONTEXT-SAVED"},
    {Targets::all, kTXFM, col(16), "SET QYZRTS-RESTORE-AFTER-HELP TO TRUE"},
    {Targets::all, kTXFM, col(16), "SET QYZRTS-HELP-REDISPLAY TO TRUE"},
    {Targets::all, kTXFM, col(14), "END-IF"},
    {Targets::all, !kTXFM, col(14), "SET QYZRTS-RESTORE-AFTER-HELP TO TRUE"},
    {Targets::all, !kTXFM, col(14), "SET QYZRTS-HELP-REDISPLAY TO TRUE"},
    {col(14), "SET QYZRTS-IN-HELP-INACTIVE TO TRUE"},
    {col(14), "SET QYZRTS-HELP-INACTIVE TO TRUE"},
    {Targets::all, kSomeEnd, col(12), "END-IF"},
    {Targets::all, !kSomeEnd, col(12), "END-IF."},
};
// The end: a segmented program ends (on the monitors) or refreshes its storage and goes on.
constexpr Row kResendEndRows[] = {
    {Targets::all, kSW && kTX, col(12), "PERFORM QYZSET-OUTBOUND-SSM"},
    {Targets::all, kSW, col(12), "IF QYZSEGM-SEGMENTED"},
    {Targets::all, kSW && kTX, col(14), "GO TO QYZTERMINATE"},
    {Targets::all, kSW && !kTX, col(14), "PERFORM QYZREFRESH-STORAGE"},
    {Targets::all, kSW, col(12), "END-IF."},
    {Targets::all, kSAOnly && kTX, col(12), "PERFORM QYZSET-OUTBOUND-SSM"},
    {Targets::all, kSAOnly && kTX, col(12), "GO TO QYZTERMINATE."},
    {Targets::all, kSAOnly && !kTX, col(12), "PERFORM QYZREFRESH-STORAGE."},
    {Targets::all, kN0 && kTX, col(12), "PERFORM QYZSET-OUTBOUND-SSM."},
    {Targets::all, kN0 && !kTX, col(12), "CONTINUE."},
};

void writeHandleResendDataMap(const Gex_Appl& appl, std::uint32_t conditions) {
    if ((kTX && kSW).holds(conditions)) {
        codeLine(module, __LINE__, col(12), "IF QYZSEGM-SEGMENTED");
        writeMessageRequest(col(14), "QYZRTS-SSM-RESTORE-MSG", kResendGoTo, "END-IF");
        codeLine(module, __LINE__, col(12), "END-IF");
    } else if ((kTX && kSAOnly).holds(conditions)) {
        writeMessageRequest(col(12), "QYZRTS-SSM-RESTORE-MSG", kGoTo, "END-IF");
    }
    writeMapServicesRequest("QYZRTS-RESEND-MAP", kResendGoTo);
    if (kTXFM.holds(conditions)) {
        writeRows(module, kResendFirstMapRows);
        rtsRequest(module, __LINE__,
                   {.program = taskSet.uxrADR,
                    .operands = {"QYZMP-" + firstMapOf(appl).genName(), "QYZRTS-XFER-MAP-PTR"},
                    .callColumn = col(14),
                    .operandColumn = col(36),
                    .terminate = std::nullopt});
    }
    writeRows(module, kResendSaveRows, {}, conditions);
    writeRows(module, kResendStateRows, {}, conditions);
    writeRows(module, kResendEndRows, {}, conditions);
}

constexpr Row kHelpSaveRows[] = {
    {Targets::all, kTX && kSW, col(12), "IF QYZRTS-IN-HELP-INACTIVE AND QYZSEGM-SEGMENTED"},
    {Targets::all, kTX && kSAOnly, col(12), "IF QYZRTS-IN-HELP-INACTIVE"},
    {Targets::all, kTX && kSegmenting, col(14), "PERFORM QYZSAVE-MSG-AREA"},
    {Targets::all, kTX && kSegmenting, col(12), "END-IF"},
    {Targets::all, kTX && kSegmenting, col(12), "MOVE QYZAPP-CURRENT-HELP-MAP TO QYZCTL-OUTBOUND-MAP"},
    {col(12), "SET QYZRTS-HELP-ACTIVE TO TRUE"},
    {col(12), "SET QYZRTS-HELP-MAP TO TRUE"},
};
// After the help map is sent. The PERFORM ends the sentence when no closing lines follow.
constexpr Row kHelpEndRows[] = {
    {Targets::all, kSomeEnd, col(12), "PERFORM QYZSET-OUTBOUND-SSM"},
    {Targets::all, !kSomeEnd, col(12), "PERFORM QYZSET-OUTBOUND-SSM."},
    {Targets::all, kSW, col(12), "IF QYZSEGM-SEGMENTED"},
    {Targets::all, kSW && kTXFM, col(14), "IF QYZRTS-FIRST-MAP-EXECUTE AND"},
    {Targets::all, kSW && kTXFM, col(17), "NOT QYZRTS-IN-CONTEXT-SAVED"},
    {Targets::all, kSW && kTXFM, col(16), "SET QYZRTS-XFER-WITH-MAP TO TRUE"},
    {Targets::all, kSW && kTXFM, col(14), "END-IF"},
    {Targets::all, kSW && kTX, col(14), "GO TO QYZTERMINATE"},
    {Targets::all, kSW && !kTX, col(14), "PERFORM QYZREFRESH-STORAGE"},
    {Targets::all, kSW, col(12), "END-IF"},
    {Targets::all, kSW, col(12), "SET QYZRTS-IN-HELP-ACTIVE TO TRUE."},
    {Targets::all, kSAOnly && kTXFM, col(12), "IF QYZRTS-FIRST-MAP-EXECUTE AND"},
    {Targets::all, kSAOnly && kTXFM, col(15), "NOT QYZRTS-IN-CONTEXT-SAVED"},
    {Targets::all, kSAOnly && kTXFM, col(14), "SET QYZRTS-XFER-WITH-MAP TO TRUE"},
    {Targets::all, kSAOnly && kTXFM, col(12), "END-IF"},
    {Targets::all, kSAOnly && kTX, col(12), "GO TO QYZTERMINATE."},
    {Targets::all, kSAOnly && !kTX, col(12), "PERFORM QYZREFRESH-STORAGE"},
    {Targets::all, kSAOnly && !kTX, col(12), "SET QYZRTS-IN-HELP-ACTIVE TO TRUE."},
    {Targets::all, kN0, col(12), "SET QYZRTS-IN-HELP-ACTIVE TO TRUE."},
};

void writeHandleHelpRequest(const Gex_Appl&, std::uint32_t conditions) {
    writeRows(module, kHelpSaveRows, {}, conditions);
    writeMapServicesRequest("QYZRTS-SEND-HELP", kGoTo);
    writeRows(module, kHelpEndRows, {}, conditions);
}

// The saved states of this run carried over to the outbound state, with the address and length
// of the working-storage record when it was saved. {w} is the record.
constexpr Row kOutboundRows[] = {
    {col(12), "IF QYZRTS-IN-CONTEXT-SAVED"},
    {col(14), "SET QYZRTS-CONTEXT-SAVED TO TRUE"},
    {col(12), "END-IF"},
    {Targets::all, kWSR, col(12), "IF QYZRTS-IN-WSR-SAVED"},
    {Targets::all, kWSR, col(14), "SET QYZRTS-WSR-SAVED TO TRUE"},
    {Targets::all, kWSR && kSetsAddress, col(12), "SET QYZRTS-DXFR-XFER-REC-PTR TO ADDRESS OF {w}"},
};
constexpr Row kOutboundLengthRows[] = {
    {Targets::all, kWSR, col(14), "MOVE LENGTH OF {w}"},
    {Targets::all, kWSR, col(16), "TO QYZRTS-DXFR-XFER-REC-LEN"},
    {Targets::all, kWSR, col(12), "ELSE"},
    {Targets::all, kWSR, col(14), "SET QYZRTS-DXFR-XFER-REC-PTR TO NULL"},
    {Targets::all, kWSR, col(14), "MOVE ZERO TO QYZRTS-DXFR-XFER-REC-LEN"},
    {Targets::all, kWSR, col(12), "END-IF"},
    {col(12), "IF QYZRTS-IN-XFER-MAP-SAVED"},
    {col(14), "SET QYZRTS-XFER-MAP-SAVED TO TRUE"},
    {col(12), "END-IF."},
};

void writeSetOutboundSsm(const Gex_Appl& appl, std::uint32_t conditions) {
    const AString w = kWSR.holds(conditions) ? workStorRecordOf(appl).genName() : AString();
    const Fill fills[] = {{"w", w}};
    writeRows(module, kOutboundRows, fills, conditions);
    if ((kWSR && !kSetsAddress).holds(conditions))
        rtsRequest(module, __LINE__,
                   {.program = taskSet.uxrADR,
                    .operands = {w, "QYZRTS-DXFR-XFER-REC-PTR"},
                    .callColumn = col(14),
                    .operandColumn = col(36),
                    .terminate = std::nullopt});
    writeRows(module, kOutboundLengthRows, fills, conditions);
}

void writeSaveMsgArea(const Gex_Appl&, std::uint32_t) {
    writeMessageRequest(col(12), "QYZRTS-SSM-SAVE-MSG", kGoTo, "END-IF.");
}

// The sections in the order of the program, each written when its condition holds.
using SectionWriter = void (*)(const Gex_Appl&, std::uint32_t);
struct SectionEntry {
    SegmentationSection section;
    const char* name;
    unsigned long comment;
    When when;
    SectionWriter write;
};
// The handling sections of an online program that reads maps.
constexpr When kHandling = (kONL && kKIND && kRM) || kMapReadOffQdbvs;
// A monitor program that can end at a converse or that has a first map saves its message area
// and its working storage; on QDBVS a program that reads maps saves its working storage.
constexpr When kSavesMsgArea = kTX && (kFM || kSEGC);
constexpr When kSavesWs = (kQV && kRM) || kSavesMsgArea;
constexpr SectionEntry kSections[] = {
    {SegmentationSection::saveWs, "QYZSAVE-WS", 319, kSavesWs, writeSaveWs},
    {SegmentationSection::restoreWs, "QYZRESTORE-WS", 320, kSavesWs, writeRestoreWs},
    {SegmentationSection::handleMsrReadRequest, "QYZHANDLE-MSRREAD-REQUEST", 321, kHandling,
     writeMsrReadRequest},
    {SegmentationSection::saveStorage, "QYZSAVE-STORAGE", 322, kTX && (kFM || kXM), writeSaveStorage},
    {SegmentationSection::restoreStorage, "QYZRESTORE-STORAGE", 323, kTXFM, writeRestoreStorage},
    {SegmentationSection::handleResendDataMap, "QYZHANDLE-RESEND-DATA-MAP", 324, kHandling,
     writeHandleResendDataMap},
    {SegmentationSection::handleHelpRequest, "QYZHANDLE-HELP-REQUEST", 325, kHandling,
     writeHandleHelpRequest},
    // The help request performs it.
    {SegmentationSection::setOutboundSsm, "QYZSET-OUTBOUND-SSM", 326, kHandling,
     writeSetOutboundSsm},
    {SegmentationSection::saveMsgArea, "QYZSAVE-MSG-AREA", 327, kSavesMsgArea, writeSaveMsgArea},
};
}  // namespace

bool writesSegmentationSection(const Gex_Appl& appl, SegmentationSection section) {
    // genProgram writes the segmentation control for a program with terminal map I/O only.
    if (!appl.hasTerminalMapIO) return false;
    const std::uint32_t conditions = conditionsOf(appl);
    for (const SectionEntry& entry : kSections)
        if (entry.section == section) return entry.when.holds(conditions);
    return false;
}

void genSaveRestoreCall(const Gex_Appl& appl) {
    servicesRequest(module, __LINE__, {.operands = saveList(appl), .requestBlock = "QYZRTS-SSM-REQUEST-BLOCK"});
}

void Task_GenAppl::genSegmentationControl() const {
    ZQN_TRACE(module, 3) << "Entering Task_GenAppl::genSegmentationControl()" << std::endl;
    const Gex_Appl& appl = applInWriting();
    const std::uint32_t conditions = conditionsOf(appl);
    for (const SectionEntry& entry : kSections) {
        if (!entry.when.holds(conditions)) continue;
        sectionHead(module, __LINE__, entry.comment);
        sectionLine(module, __LINE__, entry.name);
        entry.write(appl, conditions);
        sectionExit(module, __LINE__, entry.name);
    }
}
