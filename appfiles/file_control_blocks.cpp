// The shared control blocks (XCBs) of native files. The run-time services read and update the
// block at fixed offsets: where a field takes one of several forms by file kind or target, every
// form fills the same bytes (a halfword and a halfword filler in place of a fullword, a filler in
// place of a field the file lacks), so the rows below come in alternatives of equal size.
#include "appfiles/file_control_blocks.h"

#include <cstdint>
#include <span>
#include <vector>

#include "driver/tasks.h"
#include "model/file_keys.h"
#include "model/files.h"
#include "model/record_items.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/sequence.h"
#include "services/task_set.h"

namespace {
Module module("ZQNRCXCB", "A4");

constexpr unsigned long kXcbComment = 399;
// The key area of a linkage block: the key value and a filler up to this size.
constexpr unsigned kKeyAreaBytes = 256;

// The facts of the rows: the file's I/O and kind, its relative key, whether it takes the
// transaction monitor's return codes and whether it is used for input.
constexpr When kTxmr = When::fact(0);          // transaction-monitor I/O
constexpr When kSpool = When::fact(1);         // FileKind 14
constexpr When kTsQueue = When::fact(2);       // FileKind 15 or 16
constexpr When kRelativeKey = When::fact(3);   // the relative record number at offset 52, else a filler
constexpr When kReturnCodes = When::fact(4);   // transaction-monitor I/O, or a transaction-monitor queue
constexpr When kOutput = When::fact(5);        // not used for input
constexpr When kOtherKind = !kSpool && !kTsQueue;
// The record length as a halfword after a halfword filler, else as a fullword.
constexpr When kHalfwordLength = kTxmr || kTsQueue;

constexpr TargetSet kNotDkwtxmr = Targets::all - Targets::dkwtxmr;
constexpr TargetSet kHxbtxmr{SysHXBTXMR};

// The rows of the block. Places: {f} the file's name, {method} and {code} the texts of its
// access method, {bw} the target's binary usage word. A clause at the PICTURE tab stop of a line
// of its own is a row in column 40 (the 72 bytes of filler that close an output spool file's
// block on HXBTXMR included).
// Offsets 0 to 85: the common part, the open state and the request.
constexpr Row kHeadRows[] = {
    {col(12), "03  QYZFILEX-{f}-COMMON."},
    {col(14), "05  QYZXCB-ID             ", "PIC X(8)."},
    {col(16), "88  QYZXCB-ID-EYECATCHER ", "VALUE \"UXRFHXCB\"."},
    {col(14), "05  QYZFILEX-{f}-NAME   ", "PIC X(8)."},
    {col(14), "05  QYZFILEX-{f}-PROGRAM ", "PIC X(8)."},
    {col(14), "05  QYZFILEX-{f}-ATTRIBUTES."},
    {col(16), "10  QYZFILEX-{f}-RECORD-ID."},
    {col(18), "15  QYZFILEX-{f}-KEY-OFFSET"},
    {col(40), "PIC S9(8) {bw}."},
    {Targets::all, kTxmr, col(18), "15  FILLER            ", "PIC S9(4) {bw}."},
    {Targets::all, kTxmr, col(18), "15  QYZFILEX-{f}-KEYL"},
    {Targets::all, kTxmr, col(40), "PIC S9(4) {bw}."},
    {Targets::all, !kTxmr, col(18), "15  QYZFILEX-{f}-KEYL"},
    {Targets::all, !kTxmr, col(40), "PIC S9(8) {bw}."},
    {col(16), "10  QYZFILEX-{f}-ACC-METH"},
    {col(40), "PIC X(1)."},
    {col(18), "88  QYZFILEX-{f}-{method}"},
    {col(40), "VALUE \"{code}\"."},
    {col(16), "10  QYZFILEX-{f}-RECFM ", "PIC X(1)."},
    {col(18), "88  QYZFILEX-{f}-FIXED VALUE \"F\"."},
    {col(18), "88  QYZFILEX-{f}-VARIABLE VALUE \"V\"."},
    {col(16), "10  QYZFILEX-{f}-IOAPI ", "PIC X(1)."},
    {col(18), "88  QYZFILEX-{f}-COBOL VALUE SPACE."},
    {col(18), "88  QYZFILEX-{f}-EXEC VALUE \"E\"."},
    {col(18), "88  QYZFILEX-{f}-RS VALUE \"A\"."},
    {Targets::all, kTxmr, col(16), "10  QYZFILEX-{f}-QYZLOC-IND"},
    {Targets::all, kTxmr, col(40), "PIC X(1)."},
    {Targets::dkwtxmr, kTxmr, col(16), "10  QYZFILEX-{f}-LRECL"},
    {Targets::dkwtxmr, kTxmr, col(40), "PIC S9(4) {bw}."},
    {Targets::dkwtxmr, kTxmr, col(16), "10  FILLER              ", "PIC S9(4) {bw}."},
    {kNotDkwtxmr, kTxmr, col(16), "10  FILLER              ", "PIC S9(4) {bw}."},
    {kNotDkwtxmr, kTxmr, col(16), "10  QYZFILEX-{f}-LRECL"},
    {kNotDkwtxmr, kTxmr, col(40), "PIC S9(4) {bw}."},
    {Targets::all, !kTxmr, col(16), "10  FILLER              ", "PIC X(1)."},
    {Targets::all, !kTxmr, col(16), "10  QYZFILEX-{f}-LRECL"},
    {Targets::all, !kTxmr, col(40), "PIC S9(8) {bw}."},
    {col(14), "05  QYZFILEX-{f}-OPEN-STATUS"},
    {col(40), "PIC X(2)."},
    {col(16), "88  QYZFILEX-{f}-OPEN ", "VALUES ARE"},
    {col(40), "\"I\" \"IO\" \"O\" \"EX\"."},
    {col(16), "88  QYZFILEX-{f}-INPUT"},
    {col(40), "VALUE \"I\"."},
    {col(16), "88  QYZFILEX-{f}-I-O"},
    {col(40), "VALUE \"IO\"."},
    {col(16), "88  QYZFILEX-{f}-OUTPUT"},
    {col(40), "VALUE \"O\"."},
    {col(16), "88  QYZFILEX-{f}-EXTEND"},
    {col(40), "VALUE \"EX\"."},
    {col(16), "88  QYZFILEX-{f}-CLOSED"},
    {col(40), "VALUE \"C\"."},
    {col(14), "05  FILLER                ", "PIC X(2)."},
    {col(12), "03  QYZFILEX-{f}-EXT."},
    {col(14), "05  QYZFILEX-{f}-OPEN-ID"},
    {col(40), "PIC S9(9) {bw}."},
    {col(14), "05  QYZFILEX-{f}-USE-COUNT"},
    {col(40), "PIC S9(4) {bw}."},
    {col(14), "05  FILLER                ", "PIC X(1)."},
    {col(14), "05  QYZFILEX-{f}-VALIDATE"},
    {col(40), "PIC X(1)."},
    {col(16), "88  QYZFILEX-{f}-VALID"},
    {col(40), "VALUE \"Y\"."},
    {col(16), "88  QYZFILEX-{f}-NOT-VALID"},
    {col(40), "VALUE \"N\"."},
    {Targets::all, kSpool, col(14), "05  FILLER                ", "PIC S9(9) {bw}."},
    {Targets::all, kTsQueue, col(14), "05  FILLER                ", "PIC 9(4) {bw}."},
    {Targets::all, kTsQueue, col(14), "05  QYZFILEX-{f}-ITEM"},
    {Targets::all, kTsQueue, col(40), "PIC S9(4) {bw}."},
    {Targets::all, kOtherKind && kRelativeKey, col(14), "05  QYZFILEX-{f}-REL-KEY"},
    {Targets::all, kOtherKind && kRelativeKey, col(40), "PIC 9(9) {bw}."},
    {Targets::all, kOtherKind && !kRelativeKey, col(14), "05  FILLER                ", "PIC 9(9) {bw}."},
    {Targets::all, kHalfwordLength, col(14), "05  FILLER                ", "PIC S9(4) {bw}."},
    {Targets::all, kHalfwordLength, col(14), "05  QYZFILEX-{f}-LL"},
    {Targets::all, kHalfwordLength, col(40), "PIC 9(4) {bw}."},
    {Targets::all, !kHalfwordLength, col(14), "05  QYZFILEX-{f}-LL"},
    {Targets::all, !kHalfwordLength, col(40), "PIC 9(8) {bw}."},
    {col(14), "05  QYZFILEX-{f}-CURRENT ", "PIC X(18)."},
    {col(14), "05  QYZFILEX-{f}-REQUEST ", "PIC X(8)."},
};

// The requests the request field names, in their order.
constexpr const char* kRequests[] = {"CLOSE",    "DELETE",   "ENDBR", "OPENI", "OPENIO",  "OPENO",  "OPENX", "READ",
                                     "READNEXT", "READPREV", "READU", "START", "REWRITE", "UNLOCK", "WRITE"};

// Offsets 86 to 93: the file status and the status of the keyed access method. A block in
// working storage ends here.
constexpr Row kStatusRows[] = {
    {col(14), "05  QYZFILEX-{f}-RC ", "PIC 9(2)."},
    {col(16), "88  QYZFILEX-{f}-ERR"},
    {col(40), "VALUES ARE 01 THRU 03"},
    {col(51), "05 THRU 99."},
    {col(14), "05  QYZFILEX-{f}-KIDX-STATUS."},
    {col(16), "10  QYZFILEX-{f}-KIDX-RC"},
    {col(40), "PIC S9(4) {bw}."},
    {col(16), "10  QYZFILEX-{f}-KIDX-FUNC"},
    {col(40), "PIC S9(4) {bw}."},
    {col(16), "10  QYZFILEX-{f}-KIDX-FDBK"},
    {col(40), "PIC S9(4) {bw}."},
};

// Offsets 94 to 191 of a dynamically allocated file's block: switches, location and destination.
constexpr Row kDynamicRows[] = {
    {col(14), "05  FILLER                ", "PIC X(9)."},
    {Targets::all, kTxmr, col(14), "05  QYZFILEX-{f}-ENDBR-SW ", "PIC X(1)."},
    {Targets::all, kTxmr, col(16), "88  QYZFILEX-{f}-ENDBR-ON  VALUE \"Y\"."},
    {Targets::all, kTxmr, col(16), "88  QYZFILEX-{f}-ENDBR-OFF VALUE \"N\"."},
    {Targets::all, !kTxmr, col(14), "05  FILLER                ", "PIC X(1)."},
    {col(14), "05  QYZFILEX-{f}-LOCK-SW ", "PIC X(1)."},
    {col(16), "88  QYZFILEX-{f}-LOCK-ON  VALUE \"Y\"."},
    {col(16), "88  QYZFILEX-{f}-LOCK-OFF VALUE \"N\"."},
    {col(14), "05  QYZFILEX-{f}-LOOP-SW ", "PIC X(1)."},
    {col(16), "88  QYZFILEX-{f}-LOOP-ON  VALUE \"Y\"."},
    {col(16), "88  QYZFILEX-{f}-LOOP-OFF VALUE \"N\"."},
    {Targets::all, kTxmr, col(14), "05  QYZFILEX-{f}-REQID"},
    {Targets::all, kTxmr, col(40), "PIC S9(4) {bw}."},
    {Targets::all, !kTxmr, col(14), "05  FILLER                ", "PIC S9(4) {bw}."},
    {col(14), "05  QYZFILEX-{f}-LOC-DEST."},
    {col(16), "10  QYZFILEX-{f}-QYZLOC"},
    {col(40), "PIC X(8)."},
    {col(16), "10  QYZFILEX-{f}-QYZDEST"},
    {col(40), "PIC X(65)."},
    {col(14), "05  QYZFILEX-{f}-DDNAME ", "PIC X(8)."},
    {col(14), "05  FILLER                ", "PIC X(3)."},
};

// Offsets 448 to the end: the fields of spool files and TS queues, the chaining fields and the
// transaction-monitor return codes.
constexpr Row kDynamicTailRows[] = {
    {Targets::all, kSpool, col(14), "05  QYZFILEX-{f}-NODEID ", "PIC X(8)."},
    {Targets::all, kSpool, col(14), "05  QYZFILEX-{f}-USERID ", "PIC X(8)."},
    {Targets::all, kSpool, col(14), "05  QYZFILEX-{f}-CLASS ", "PIC X(1)."},
    {Targets::all, kSpool, col(14), "05  FILLER                         ", "PIC X(1)."},
    {Targets::all, kTsQueue, col(14), "05  QYZFILEX-{f}-DELBYTE ", "PIC X(1)."},
    {Targets::all, kTsQueue, col(16), "88  QYZFILEX-{f}-ACTIVE  VALUE X\"00\"."},
    {Targets::all, kTsQueue, col(16), "88  QYZFILEX-{f}-DELETED VALUE X\"01\"."},
    {Targets::all, kTsQueue, col(14), "05  QYZFILEX-{f}-ACTION ", "PIC X(1)."},
    {Targets::all, kTsQueue, col(16), "88  QYZFILEX-{f}-ACT-ERROR   VALUE \"0\"."},
    {Targets::all, kTsQueue, col(16), "88  QYZFILEX-{f}-ACT-WRITE   VALUE \"1\"."},
    {Targets::all, kTsQueue, col(16), "88  QYZFILEX-{f}-ACT-REWRITE VALUE \"2\"."},
    {Targets::all, kTsQueue, col(14), "05  FILLER                ", "PIC X(2)."},
    {Targets::all, kTsQueue, col(14), "05  QYZFILEX-{f}-NUMITEMS"},
    {Targets::all, kTsQueue, col(40), "PIC S9(4) {bw}."},
    {Targets::all, kTsQueue, col(14), "05  QYZFILEX-{f}-TS-WRITE"},
    {Targets::all, kTsQueue, col(40), "PIC S9(4) {bw}."},
    {Targets::all, kTsQueue, col(14), "05  FILLER                ", "PIC X(10)."},
    {Targets::all, kOtherKind, col(14), "05  FILLER                ", "PIC X(18)."},
    {col(14), "05  FILLER                ", "PIC X(5)."},
    {col(14), "05  QYZFILEX-{f}-MODCBF"},
    {col(40), "PIC X(1)."},
    {col(14), "05  QYZFILEX-{f}-LAST-FIB"},
    {col(40), "USAGE IS POINTER."},
    {Targets::all, kReturnCodes && kSpool, col(14), "05  QYZFILEX-{f}-TOKEN"},
    {Targets::all, kReturnCodes && kSpool, col(40), "PIC X(8)."},
    {Targets::all, kReturnCodes && !kSpool, col(14), "05  FILLER                ", "PIC X(8)."},
    {Targets::all, kReturnCodes, col(14), "05  QYZFILEX-{f}-TXMR-RC."},
    {Targets::all, kReturnCodes, col(16), "10  QYZFILEX-{f}-TXMR-RC1"},
    {Targets::all, kReturnCodes, col(40), "PIC S9(8) {bw}."},
    {Targets::all, kReturnCodes, col(16), "10  QYZFILEX-{f}-TXMR-RC2"},
    {Targets::all, kReturnCodes, col(40), "PIC S9(8) {bw}."},
    {Targets::all, kReturnCodes, col(14), "05  FILLER                ", "PIC X(31)."},
    {Targets::all, !kReturnCodes, col(14), "05  FILLER                ", "PIC X(47)."},
    {col(14), "05  QYZFILEX-{f}-RESERVED1 ", "PIC X(1)."},
    {col(14), "05  QYZFILEX-{f}-RESERVED2"},
    {col(40), "PIC S9(9) {bw}."},
    {col(14), "05  QYZFILEX-{f}-RESERVED3"},
    {col(40), "PIC S9(9) {bw}."},
    {kHxbtxmr, kSpool && kOutput, col(14), "05  FILLER                ", "PIC X(72)."},
};

bool isKeyedKind(FileKind kind) { return kind == FileKIDX || kind == FileDynKIDX || kind == FileRtsKIDX; }
bool isTsQueue(FileKind kind) { return kind == FileTSAuxQueue || kind == FileTSMainQueue; }

std::uint32_t conditionsOf(const Gex_File& file) {
    const FileKind kind = file.fileType;
    const bool txmr = file.isTypeTXMRIO();
    // The spool file's and the TS queue's fields come first at offset 52.
    const bool relativeKey =
        (file.organisation == RecRELATIVE && isKeyedKind(kind)) || (file.organisation == RecSERIAL && txmr);
    return factIf(txmr, kTxmr) | factIf(kind == FileSpool, kSpool) | factIf(isTsQueue(kind), kTsQueue) |
           factIf(relativeKey, kRelativeKey) | factIf(txmr || file.isTypeTXMRQueue(), kReturnCodes) |
           factIf(!file.usedForInput, kOutput);
}

std::vector<Fill> fillsOf(const Gex_File& file) {
    const Gex_File::Enum_AccessMethod method = file.accessMethod();
    return {{"f", file.genName()},
            {"method", file.enumToString(method)},
            {"code", file.enumToCode(method)},
            {"bw", taskSet.strComp}};
}

void genRows(std::span<const Row> rows, const Gex_File& file) {
    writeRows(module, rows, fillsOf(file), conditionsOf(file));
}

// The primary key of an indexed file whose block lies in linkage; its value must fit the key area.
const FileKey* keyOfLinkageBlock(const Gex_File& file) {
    if (!file.isTypeDynAlloc() || file.organisation != RecINDEXED) return nullptr;
    const FileKey* key = file.pPrimaryKey();
    if (key->length() > kKeyAreaBytes)
        internalError(module, __LINE__,
                      AString("Primary key of file ") + file.gexName() + " is " + AString(key->length()) +
                          " bytes long, longer than the " + AString(kKeyAreaBytes) + "-byte key area of its control block");
    return key;
}

// The key area: the key value shaped like the primary key item, and the rest of the 256 bytes.
void genKeyArea(const Gex_File& file, const FileKey* key) {
    const AString& f = file.genName();
    if (key == nullptr) {
        codeLine(module, __LINE__, col(14), "05  FILLER                ", "PIC X(256).");
        return;
    }
    codeLine(module, __LINE__, col(14), "05  QYZFILEX-" + f + "-KEY-VALUE-G.");
    codeLine(module, __LINE__, col(16), "10  QYZFILEX-" + f + "-KEY-VALUE");
    key->keyItem->genPicClause(true, DelimNone);
    key->keyItem->genUsageClause(DelimPeriod);
    const unsigned rest = kKeyAreaBytes - key->length();
    if (rest == 0) return;
    codeLine(module, __LINE__, col(14), "05  FILLER                ", "PIC X(" + AString(rest) + ").");
}

bool hasNoXcb(const Gex_File& file) { return !file.isUsed || file.gexName() == "QYZPRINT"; }

void genXcbRecord(const Gex_File& file, bool inLinkage) {
    // A block that cannot hold the key is refused before any of its lines is written.
    if (inLinkage) keyOfLinkageBlock(file);
    const AString& f = file.genName();
    emptyLine(module, __LINE__);
    sectionHead(module, __LINE__, kXcbComment, f);
    codeLine(module, __LINE__, col(8), "01  QYZFILEX-" + f + (inLinkage ? "-CONTROL SYNC." : "-CONTROL EXTERNAL SYNC."));
    genXCB(file);
}
}  // namespace

void genXCB(const Gex_File& file) {
    const bool dynamic = file.isTypeDynAlloc();
    const FileKey* key = dynamic ? keyOfLinkageBlock(file) : nullptr;
    genRows(kHeadRows, file);
    for (const char* request : kRequests) {
        codeLine(module, __LINE__, col(16), "88  QYZFILEX-" + file.genName() + "-REQ-" + request);
        codeLine(module, __LINE__, col(40), AString("VALUE \"") + request + "\".");
    }
    genRows(kStatusRows, file);
    if (!dynamic) return;
    genRows(kDynamicRows, file);
    genKeyArea(file, key);
    genRows(kDynamicTailRows, file);
}

void Task_GenAppl::genXCBs_ForWorkStor() const {
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll))
        if (file->isTypeCOBOLIO() && !file->isTypeDynAlloc() && !hasNoXcb(*file)) genXcbRecord(*file, false);
}

void Task_GenAppl::genXCBs_ForLinkage() const {
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll))
        if (file->isTypeDynAlloc() && !hasNoXcb(*file)) genXcbRecord(*file, true);
}
