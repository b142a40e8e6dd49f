// The shared control blocks (XCBs) of native files. The run-time services read and update the
// block at fixed offsets: where a field takes one of several forms by file kind or target, every
// form fills the same bytes (a halfword and a halfword filler in place of a fullword, a filler in
// place of a field the file lacks), so the rows below come in alternatives of equal size.
#include "appfiles/file_control_blocks.h"

#include <cstddef>
#include <string>
#include <utility>

#include "driver/task_set.h"
#include "driver/tasks.h"
#include "model/file_keys.h"
#include "model/files.h"
#include "model/record_items.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/sequence.h"

namespace {
Module module("ZQNRCXCB", "A4");

constexpr unsigned long kXcbComment = 399;
// The key area of a linkage block: the key value and a filler up to this size.
constexpr unsigned kKeyAreaBytes = 256;

// Which files and targets a row is written for.
enum When : unsigned char {
    Always,
    Txmr,             // transaction-monitor I/O
    NotTxmr,
    TxmrOnDkw,        // transaction-monitor I/O on DKWTXMR
    TxmrNotDkw,       // transaction-monitor I/O on HXATXMR or HXBTXMR
    Spool,            // FileKind 14
    TsQueue,          // FileKind 15 or 16
    OtherKind,        // neither
    RelativeKey,      // the relative record number at offset 52
    NoRelativeKey,    // a filler at offset 52
    HalfwordLength,   // the record length as a halfword after a halfword filler
    FullwordLength,
    TxmrReturnCodes,  // transaction-monitor I/O, or a transaction-monitor queue
    NoTxmrReturnCodes,
    SpoolReturnCodes,      // the spool file's token
    TxmrReturnCodesNoSpool,
    OutputSpoolOnHxb,  // the 72 bytes that close an output spool file's block on HXBTXMR
};

// How a row's text and clause stand.
enum Form : unsigned char {
    Alone,     // the text alone
    Inline,    // the text, `gap` blanks, and the clause at the PICTURE tab stop of the same line
    Below,     // the text alone, and the clause on a line of its own at the PICTURE tab stop
    Continued, // the clause alone on a line, at the PICTURE tab stop
};

// One row of the block: its condition, its column code, its text with "{f}" for the file's
// name (and "{method}", "{code}" for the texts of its access method), the form and the clause;
// a binary clause ends with the target's binary usage word and a period.
struct XcbRow {
    When when;
    unsigned char column;
    const char* text;
    Form form = Alone;
    unsigned char gap = 0;
    const char* clause = "";
    bool binary = false;
};

// Offsets 0 to 85: the common part, the open state and the request.
constexpr XcbRow kHeadRows[] = {
    {Always, 11, "03  QYZFILEX-{f}-COMMON."},
    {Always, 13, "05  QYZXCB-ID", Inline, 13, "PIC X(8)."},
    {Always, 15, "88  QYZXCB-ID-EYECATCHER ", Inline, 0, "VALUE \"UXRFHXCB\"."},
    {Always, 13, "05  QYZFILEX-{f}-NAME   ", Inline, 0, "PIC X(8)."},
    {Always, 13, "05  QYZFILEX-{f}-PROGRAM ", Inline, 0, "PIC X(8)."},
    {Always, 13, "05  QYZFILEX-{f}-ATTRIBUTES."},
    {Always, 15, "10  QYZFILEX-{f}-RECORD-ID."},
    {Always, 17, "15  QYZFILEX-{f}-KEY-OFFSET", Below, 0, "PIC S9(8) ", true},
    {Txmr, 17, "15  FILLER", Inline, 12, "PIC S9(4) ", true},
    {Txmr, 17, "15  QYZFILEX-{f}-KEYL", Below, 0, "PIC S9(4) ", true},
    {NotTxmr, 17, "15  QYZFILEX-{f}-KEYL", Below, 0, "PIC S9(8) ", true},
    {Always, 15, "10  QYZFILEX-{f}-ACC-METH", Below, 0, "PIC X(1)."},
    {Always, 17, "88  QYZFILEX-{f}-{method}", Below, 0, "VALUE \"{code}\"."},
    {Always, 15, "10  QYZFILEX-{f}-RECFM ", Inline, 0, "PIC X(1)."},
    {Always, 17, "88  QYZFILEX-{f}-FIXED VALUE \"F\"."},
    {Always, 17, "88  QYZFILEX-{f}-VARIABLE VALUE \"V\"."},
    {Always, 15, "10  QYZFILEX-{f}-IOAPI ", Inline, 0, "PIC X(1)."},
    {Always, 17, "88  QYZFILEX-{f}-COBOL VALUE SPACE."},
    {Always, 17, "88  QYZFILEX-{f}-EXEC VALUE \"E\"."},
    {Always, 17, "88  QYZFILEX-{f}-RS VALUE \"A\"."},
    {Txmr, 15, "10  QYZFILEX-{f}-QYZLOC-IND", Below, 0, "PIC X(1)."},
    {TxmrOnDkw, 15, "10  QYZFILEX-{f}-LRECL", Below, 0, "PIC S9(4) ", true},
    {TxmrOnDkw, 15, "10  FILLER", Inline, 14, "PIC S9(4) ", true},
    {TxmrNotDkw, 15, "10  FILLER", Inline, 14, "PIC S9(4) ", true},
    {TxmrNotDkw, 15, "10  QYZFILEX-{f}-LRECL", Below, 0, "PIC S9(4) ", true},
    {NotTxmr, 15, "10  FILLER", Inline, 14, "PIC X(1)."},
    {NotTxmr, 15, "10  QYZFILEX-{f}-LRECL", Below, 0, "PIC S9(8) ", true},
    {Always, 13, "05  QYZFILEX-{f}-OPEN-STATUS", Below, 0, "PIC X(2)."},
    {Always, 15, "88  QYZFILEX-{f}-OPEN ", Inline, 0, "VALUES ARE"},
    {Always, 39, "", Continued, 0, "\"I\" \"IO\" \"O\" \"EX\"."},
    {Always, 15, "88  QYZFILEX-{f}-INPUT", Below, 0, "VALUE \"I\"."},
    {Always, 15, "88  QYZFILEX-{f}-I-O", Below, 0, "VALUE \"IO\"."},
    {Always, 15, "88  QYZFILEX-{f}-OUTPUT", Below, 0, "VALUE \"O\"."},
    {Always, 15, "88  QYZFILEX-{f}-EXTEND", Below, 0, "VALUE \"EX\"."},
    {Always, 15, "88  QYZFILEX-{f}-CLOSED", Below, 0, "VALUE \"C\"."},
    {Always, 13, "05  FILLER", Inline, 16, "PIC X(2)."},
    {Always, 11, "03  QYZFILEX-{f}-EXT."},
    {Always, 13, "05  QYZFILEX-{f}-OPEN-ID", Below, 0, "PIC S9(9) ", true},
    {Always, 13, "05  QYZFILEX-{f}-USE-COUNT", Below, 0, "PIC S9(4) ", true},
    {Always, 13, "05  FILLER", Inline, 16, "PIC X(1)."},
    {Always, 13, "05  QYZFILEX-{f}-VALIDATE", Below, 0, "PIC X(1)."},
    {Always, 15, "88  QYZFILEX-{f}-VALID", Below, 0, "VALUE \"Y\"."},
    {Always, 15, "88  QYZFILEX-{f}-NOT-VALID", Below, 0, "VALUE \"N\"."},
    {Spool, 13, "05  FILLER", Inline, 16, "PIC S9(9) ", true},
    {TsQueue, 13, "05  FILLER", Inline, 16, "PIC 9(4) ", true},
    {TsQueue, 13, "05  QYZFILEX-{f}-ITEM", Below, 0, "PIC S9(4) ", true},
    {RelativeKey, 13, "05  QYZFILEX-{f}-REL-KEY", Below, 0, "PIC 9(9) ", true},
    {NoRelativeKey, 13, "05  FILLER", Inline, 16, "PIC 9(9) ", true},
    {HalfwordLength, 13, "05  FILLER", Inline, 16, "PIC S9(4) ", true},
    {HalfwordLength, 13, "05  QYZFILEX-{f}-LL", Below, 0, "PIC 9(4) ", true},
    {FullwordLength, 13, "05  QYZFILEX-{f}-LL", Below, 0, "PIC 9(8) ", true},
    {Always, 13, "05  QYZFILEX-{f}-CURRENT ", Inline, 0, "PIC X(18)."},
    {Always, 13, "05  QYZFILEX-{f}-REQUEST ", Inline, 0, "PIC X(8)."},
};

// The requests the request field names, in their order.
constexpr const char* kRequests[] = {"CLOSE",    "DELETE",   "ENDBR", "OPENI", "OPENIO",  "OPENO",  "OPENX", "READ",
                                     "READNEXT", "READPREV", "READU", "START", "REWRITE", "UNLOCK", "WRITE"};

// Offsets 86 to 93: the file status and the status of the keyed access method. A block in
// working storage ends here.
constexpr XcbRow kStatusRows[] = {
    {Always, 13, "05  QYZFILEX-{f}-RC ", Inline, 0, "PIC 9(2)."},
    {Always, 15, "88  QYZFILEX-{f}-ERR", Below, 0, "VALUES ARE 01 THRU 03"},
    {Always, 50, "05 THRU 99."},
    {Always, 13, "05  QYZFILEX-{f}-KIDX-STATUS."},
    {Always, 15, "10  QYZFILEX-{f}-KIDX-RC", Below, 0, "PIC S9(4) ", true},
    {Always, 15, "10  QYZFILEX-{f}-KIDX-FUNC", Below, 0, "PIC S9(4) ", true},
    {Always, 15, "10  QYZFILEX-{f}-KIDX-FDBK", Below, 0, "PIC S9(4) ", true},
};

// Offsets 94 to 191 of a dynamically allocated file's block: switches, location and destination.
constexpr XcbRow kDynamicRows[] = {
    {Always, 13, "05  FILLER", Inline, 16, "PIC X(9)."},
    {Txmr, 13, "05  QYZFILEX-{f}-ENDBR-SW ", Inline, 0, "PIC X(1)."},
    {Txmr, 15, "88  QYZFILEX-{f}-ENDBR-ON  VALUE \"Y\"."},
    {Txmr, 15, "88  QYZFILEX-{f}-ENDBR-OFF VALUE \"N\"."},
    {NotTxmr, 13, "05  FILLER", Inline, 16, "PIC X(1)."},
    {Always, 13, "05  QYZFILEX-{f}-LOCK-SW ", Inline, 0, "PIC X(1)."},
    {Always, 15, "88  QYZFILEX-{f}-LOCK-ON  VALUE \"Y\"."},
    {Always, 15, "88  QYZFILEX-{f}-LOCK-OFF VALUE \"N\"."},
    {Always, 13, "05  QYZFILEX-{f}-LOOP-SW ", Inline, 0, "PIC X(1)."},
    {Always, 15, "88  QYZFILEX-{f}-LOOP-ON  VALUE \"Y\"."},
    {Always, 15, "88  QYZFILEX-{f}-LOOP-OFF VALUE \"N\"."},
    {Txmr, 13, "05  QYZFILEX-{f}-REQID", Below, 0, "PIC S9(4) ", true},
    {NotTxmr, 13, "05  FILLER", Inline, 16, "PIC S9(4) ", true},
    {Always, 13, "05  QYZFILEX-{f}-LOC-DEST."},
    {Always, 15, "10  QYZFILEX-{f}-QYZLOC", Below, 0, "PIC X(8)."},
    {Always, 15, "10  QYZFILEX-{f}-QYZDEST", Below, 0, "PIC X(65)."},
    {Always, 13, "05  QYZFILEX-{f}-DDNAME ", Inline, 0, "PIC X(8)."},
    {Always, 13, "05  FILLER", Inline, 16, "PIC X(3)."},
};

// Offsets 448 to the end: the fields of spool files and TS queues, the chaining fields and the
// transaction-monitor return codes.
constexpr XcbRow kDynamicTailRows[] = {
    {Spool, 13, "05  QYZFILEX-{f}-NODEID ", Inline, 0, "PIC X(8)."},
    {Spool, 13, "05  QYZFILEX-{f}-USERID ", Inline, 0, "PIC X(8)."},
    {Spool, 13, "05  QYZFILEX-{f}-CLASS ", Inline, 0, "PIC X(1)."},
    {Spool, 13, "05  FILLER", Inline, 25, "PIC X(1)."},
    {TsQueue, 13, "05  QYZFILEX-{f}-DELBYTE ", Inline, 0, "PIC X(1)."},
    {TsQueue, 15, "88  QYZFILEX-{f}-ACTIVE  VALUE X\"00\"."},
    {TsQueue, 15, "88  QYZFILEX-{f}-DELETED VALUE X\"01\"."},
    {TsQueue, 13, "05  QYZFILEX-{f}-ACTION ", Inline, 0, "PIC X(1)."},
    {TsQueue, 15, "88  QYZFILEX-{f}-ACT-ERROR   VALUE \"0\"."},
    {TsQueue, 15, "88  QYZFILEX-{f}-ACT-WRITE   VALUE \"1\"."},
    {TsQueue, 15, "88  QYZFILEX-{f}-ACT-REWRITE VALUE \"2\"."},
    {TsQueue, 13, "05  FILLER", Inline, 16, "PIC X(2)."},
    {TsQueue, 13, "05  QYZFILEX-{f}-NUMITEMS", Below, 0, "PIC S9(4) ", true},
    {TsQueue, 13, "05  QYZFILEX-{f}-TS-WRITE", Below, 0, "PIC S9(4) ", true},
    {TsQueue, 13, "05  FILLER", Inline, 16, "PIC X(10)."},
    {OtherKind, 13, "05  FILLER", Inline, 16, "PIC X(18)."},
    {Always, 13, "05  FILLER", Inline, 16, "PIC X(5)."},
    {Always, 13, "05  QYZFILEX-{f}-MODCBF", Below, 0, "PIC X(1)."},
    {Always, 13, "05  QYZFILEX-{f}-LAST-FIB", Below, 0, "USAGE IS POINTER."},
    {SpoolReturnCodes, 13, "05  QYZFILEX-{f}-TOKEN", Below, 0, "PIC X(8)."},
    {TxmrReturnCodesNoSpool, 13, "05  FILLER", Inline, 16, "PIC X(8)."},
    {TxmrReturnCodes, 13, "05  QYZFILEX-{f}-TXMR-RC."},
    {TxmrReturnCodes, 15, "10  QYZFILEX-{f}-TXMR-RC1", Below, 0, "PIC S9(8) ", true},
    {TxmrReturnCodes, 15, "10  QYZFILEX-{f}-TXMR-RC2", Below, 0, "PIC S9(8) ", true},
    {TxmrReturnCodes, 13, "05  FILLER", Inline, 16, "PIC X(31)."},
    {NoTxmrReturnCodes, 13, "05  FILLER", Inline, 16, "PIC X(47)."},
    {Always, 13, "05  QYZFILEX-{f}-RESERVED1 ", Inline, 0, "PIC X(1)."},
    {Always, 13, "05  QYZFILEX-{f}-RESERVED2", Below, 0, "PIC S9(9) ", true},
    {Always, 13, "05  QYZFILEX-{f}-RESERVED3", Below, 0, "PIC S9(9) ", true},
    {OutputSpoolOnHxb, 13, "05  FILLER", Inline, 16, "PIC X(72)."},
};

bool isKeyedKind(FileKind kind) { return kind == FileKIDX || kind == FileDynKIDX || kind == FileRtsKIDX; }
bool isTsQueue(FileKind kind) { return kind == FileTSAuxQueue || kind == FileTSMainQueue; }

bool applies(When when, const Gex_File& file) {
    const FileKind kind = file.fileType;
    const bool txmr = file.isTypeTXMRIO();
    const bool dkw = taskSet.targetSystem() == SysDKWTXMR;
    const bool relativeKey = (file.organisation == RecRELATIVE && isKeyedKind(kind)) ||
                             (file.organisation == RecSERIAL && txmr);
    const bool returnCodes = txmr || file.isTypeTXMRQueue();
    switch (when) {
    case Always: return true;
    case Txmr: return txmr;
    case NotTxmr: return !txmr;
    case TxmrOnDkw: return txmr && dkw;
    case TxmrNotDkw: return txmr && !dkw;
    case Spool: return kind == FileSpool;
    case TsQueue: return isTsQueue(kind);
    case OtherKind: return kind != FileSpool && !isTsQueue(kind);
    // The spool file's and the TS queue's fields come first at offset 52.
    case RelativeKey: return kind != FileSpool && !isTsQueue(kind) && relativeKey;
    case NoRelativeKey: return kind != FileSpool && !isTsQueue(kind) && !relativeKey;
    case HalfwordLength: return txmr || isTsQueue(kind);
    case FullwordLength: return !txmr && !isTsQueue(kind);
    case TxmrReturnCodes: return returnCodes;
    case NoTxmrReturnCodes: return !returnCodes;
    case SpoolReturnCodes: return returnCodes && kind == FileSpool;
    case TxmrReturnCodesNoSpool: return returnCodes && kind != FileSpool;
    case OutputSpoolOnHxb: return taskSet.targetSystem() == SysHXBTXMR && kind == FileSpool && !file.usedForInput;
    }
    return false;
}

AString columnCode(unsigned char column) { return AString('\t') + static_cast<char>(column) + "."; }

// The text with every place filled.
AString filled(const char* text, const Gex_File& file) {
    const Gex_File::Enum_AccessMethod method = file.accessMethod();
    const std::pair<const char*, std::string> places[] = {
        {"{f}", file.genName().str()},
        {"{method}", file.enumToString(method)},
        {"{code}", file.enumToCode(method)},
    };
    std::string result(text);
    for (const auto& [place, value] : places)
        for (std::string::size_type at = result.find(place); at != std::string::npos; at = result.find(place, at + value.size()))
            result.replace(at, std::string(place).size(), value);
    return AString(result);
}

void genRow(unsigned long site, const XcbRow& row, const Gex_File& file) {
    AString clause = filled(row.clause, file);
    if (row.binary) clause = clause + taskSet.strComp + ".";
    gen.Code(module, site) << columnCode(row.column) << filled(row.text, file);
    switch (row.form) {
    case Alone: break;
    case Inline:
        if (row.gap != 0) gen << columnCode(row.gap);
        gen << tabPIC << clause;
        break;
    case Below:
        gen.endLine();
        gen.Code(module, site) << columnCode(39) << tabPIC << clause;
        break;
    case Continued: gen << tabPIC << clause; break;
    }
    gen.endLine();
}

template <std::size_t N>
void genRows(unsigned long site, const XcbRow (&rows)[N], const Gex_File& file) {
    for (const XcbRow& row : rows)
        if (applies(row.when, file)) genRow(site, row, file);
}

// The primary key of an indexed file whose block lies in linkage; its value must fit the key area.
const FileKey* keyOfLinkageBlock(const Gex_File& file) {
    if (!file.isTypeDynAlloc() || file.organisation != RecINDEXED) return nullptr;
    const FileKey* key = file.pPrimaryKey();
    if (key->length() > kKeyAreaBytes)
        internalError(module, 1,
                      AString("Primary key of file ") + file.gexName() + " is " + AString(key->length()) +
                          " bytes long, longer than the " + AString(kKeyAreaBytes) + "-byte key area of its control block");
    return key;
}

// The key area: the key value shaped like the primary key item, and the rest of the 256 bytes.
void genKeyArea(const Gex_File& file, const FileKey* key) {
    const AString& f = file.genName();
    if (key == nullptr) {
        genRow(__LINE__, {Always, 13, "05  FILLER", Inline, 16, "PIC X(256)."}, file);
        return;
    }
    gen.Code(module, __LINE__) << columnCode(13) << "05  QYZFILEX-" << f << "-KEY-VALUE-G.";
    gen.endLine();
    gen.Code(module, __LINE__) << columnCode(15) << "10  QYZFILEX-" << f << "-KEY-VALUE";
    gen.endLine();
    key->keyItem->genPicClause(true, DelimNone);
    key->keyItem->genUsageClause(DelimPeriod);
    const unsigned rest = kKeyAreaBytes - key->length();
    if (rest == 0) return;
    gen.Code(module, __LINE__) << columnCode(13) << "05  FILLER" << columnCode(16) << tabPIC << "PIC X(" << rest << ").";
    gen.endLine();
}

bool hasNoXcb(const Gex_File& file) { return !file.isUsed || file.gexName() == "QYZPRINT"; }

void genXcbRecord(const Gex_File& file, bool inLinkage) {
    // A block that cannot hold the key is refused before any of its lines is written.
    if (inLinkage) keyOfLinkageBlock(file);
    const AString& f = file.genName();
    gen.Code(module, __LINE__);
    gen.endLine();
    gen.CommentSeparator(module, __LINE__);
    gen.Comment(module, __LINE__, kXcbComment) << f;
    gen.endLine();
    gen.CommentSeparator(module, __LINE__);
    gen.Code(module, __LINE__) << columnCode(7) << "01  QYZFILEX-" << f << (inLinkage ? "-CONTROL SYNC." : "-CONTROL EXTERNAL SYNC.");
    gen.endLine();
    genXCB(file);
}
}  // namespace

void genXCB(const Gex_File& file) {
    const bool dynamic = file.isTypeDynAlloc();
    const FileKey* key = dynamic ? keyOfLinkageBlock(file) : nullptr;
    genRows(__LINE__, kHeadRows, file);
    for (const char* request : kRequests) {
        const std::string name = request;
        genRow(__LINE__, {Always, 15, ("88  QYZFILEX-{f}-REQ-" + name).c_str(), Below, 0, ("VALUE \"" + name + "\".").c_str()},
               file);
    }
    genRows(__LINE__, kStatusRows, file);
    if (!dynamic) return;
    genRows(__LINE__, kDynamicRows, file);
    genKeyArea(file, key);
    genRows(__LINE__, kDynamicTailRows, file);
}

void Task_GenAppl::genXCBs_ForWorkStor() const {
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll))
        if (file->isTypeCOBOLIO() && !file->isTypeDynAlloc() && !hasNoXcb(*file)) genXcbRecord(*file, false);
}

void Task_GenAppl::genXCBs_ForLinkage() const {
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll))
        if (file->isTypeDynAlloc() && !hasNoXcb(*file)) genXcbRecord(*file, true);
}
