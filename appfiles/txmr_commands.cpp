// The transaction-monitor command builder. Every command names its file's XCB fields
// ("QYZFILEX-" + file + a suffix); on DKWTXMR the numeric arguments travel in the QYZDKW- work
// fields instead, which the command's moves fill before it and empty after it.
#include "appfiles/txmr_commands.h"

#include "appfiles/io_lines.h"
#include "appfiles/io_process_writers.h"
#include "driver/task_set.h"
#include "model/files.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"

using io_lines::callUsingControlBlock;

namespace {
Module module("ZQNRCCCS", "P0");

void line(unsigned long site, unsigned column, const AString& text) { io_lines::codeLine(module, site, column, text); }

bool onDkwtxmr() { return taskSet.targetSystem() == SysDKWTXMR; }

// The argument fields of the commands: the DKWTXMR work field, else the XCB field with the
// suffix (or a field of its own, for the TD length).
struct ArgumentField {
    const char* dkwField;
    const char* xcbSuffix;
    const char* otherField;
};
enum ArgumentIndex : unsigned { ArgLength, ArgRelKey, ArgKeyLength, ArgItem, ArgItemCount, ArgTdLength, ArgCount };
constexpr ArgumentField kArgumentFields[ArgCount] = {
    {"QYZDKW-LL", "-LL", nullptr},
    {"QYZDKW-REL-KEY", "-REL-KEY", nullptr},
    {"QYZDKW-KEYL", "-KEYL", nullptr},
    {"QYZDKW-ITEM", "-ITEM", nullptr},
    {"QYZDKW-NUMITEMS", "-NUMITEMS", nullptr},
    {"QYZDKW-TDQ-LENGTH", nullptr, "QYZWORK-TDQ-LENGTH"},
};

// The argument fields each command uses, by command code (DELETE adds the key length itself).
constexpr unsigned char kMoveFlags[] = {
    0,                                                        // DELETE
    0, 0, 0,                                                  // DEQ, ENDBR, ENQ
    TxmrMoveLength | TxmrMoveRelKey | TxmrMoveKeyLength,      // READ
    TxmrMoveLength | TxmrMoveRelKey | TxmrMoveKeyLength,      // READ UPDATE
    TxmrMoveLength | TxmrMoveRelKey | TxmrMoveKeyLength,      // READNEXT
    TxmrMoveLength | TxmrMoveRelKey | TxmrMoveKeyLength,      // READPREV
    TxmrMoveTdLength,                                         // READQ TD
    TxmrMoveLength | TxmrMoveItem | TxmrMoveItemCount,        // READQ TS
    TxmrMoveLength | TxmrMoveItem | TxmrMoveItemCount,        // READQ TS into the delete byte
    TxmrMoveLength,                                           // REWRITE
    TxmrMoveLength | TxmrMoveItem,                            // WRITEQ TS REWRITE
    0, 0,                                                     // SPOOLREAD, SPOOLWRITE
    TxmrMoveRelKey | TxmrMoveKeyLength,                       // STARTBR GTEQ
    TxmrMoveRelKey | TxmrMoveKeyLength,                       // STARTBR EQUAL
    0,                                                        // UNLOCK
    TxmrMoveLength | TxmrMoveRelKey | TxmrMoveKeyLength,      // WRITE
    TxmrMoveLength | TxmrMoveItem,                            // WRITEQ TS
    TxmrMoveLength | TxmrMoveItem,                            // WRITEQ TS from the delete byte
    TxmrMoveTdLength,                                         // WRITEQ TD
};
constexpr unsigned kCommandCount = sizeof kMoveFlags;

// The DKWTXMR moves of the XCB fields, in the order they are written.
struct XcbMove {
    unsigned char flag;
    const char* suffix;
    bool onlyFor;  // the move applies only to records of `recordType`
    Enum_RecordType recordType;
};
constexpr XcbMove kXcbMoves[] = {
    {TxmrMoveLength, "LL", false, RecINDEXED},
    {TxmrMoveRelKey, "REL-KEY", true, RecRELATIVE},
    {TxmrMoveKeyLength, "KEYL", true, RecINDEXED},
    {TxmrMoveItem, "ITEM", false, RecINDEXED},
    {TxmrMoveItemCount, "NUMITEMS", false, RecINDEXED},
};

const Gex_File& fileOf(const Gex_Record& record, int site) {
    if (record.file == nullptr) internalError(module, site, "Record without a file: " + record.gexName());
    return *record.file;
}

// "QYZFILEX-" + the file's name: the start of every XCB field name.
AString xcbOf(const Gex_Record& record, int site) { return "QYZFILEX-" + fileOf(record, site).genName(); }

// The writer of one command.
class CommandWriter {
public:
    CommandWriter(const Gex_Record& record, TxmrCommand command)
        : record_(record), file_(fileOf(record, __LINE__)), command_(command), x_("QYZFILEX-" + file_.genName()) {
        for (unsigned i = 0; i < ArgCount; ++i) {
            const ArgumentField& field = kArgumentFields[i];
            args_[i] = onDkwtxmr() ? AString(field.dkwField)
                                   : field.xcbSuffix != nullptr ? x_ + field.xcbSuffix : AString(field.otherField);
        }
        if (command < kCommandCount) moveFlags_ = kMoveFlags[command];
        if (command == TxmrDelete && record.usedWithQYZLOC) moveFlags_ = TxmrMoveKeyLength;
    }

    void write(ABoolean incrementScanKey) {
        writeCommand(incrementScanKey);
        writeTail();
    }

private:
    void verb(unsigned long site, const AString& text) { line(site, 12, text); }
    void option(unsigned long site, const AString& text) { line(site, 14, text); }
    void request(unsigned long site, const char* condition) { verb(site, "SET " + x_ + condition + " TO TRUE"); }
    void moves() { genDkwTxmrMoves(record_, moveFlags_, true); }
    void convert(Enum_ConversionKind kind) { genRecordConversion(record_, kind, false); }
    bool indexed() const { return record_.recordType == RecINDEXED; }

    // REQID: on DKWTXMR only for a record at a remote location.
    void requestId() {
        if (!onDkwtxmr() || record_.usedWithQYZLOC) option(__LINE__, "REQID(" + x_ + "-REQID)");
    }
    void indexedKey() {
        option(__LINE__, "KEYLENGTH(" + args_[ArgKeyLength] + ")");
        option(__LINE__, "RIDFLD(" + x_ + "-KEY-VALUE)");
    }
    // The key options of reads and browses; a SERIAL record (or any other not INDEXED nor
    // RELATIVE) is addressed by `otherAddressing`.
    void keyOptions(const char* otherAddressing) {
        if (indexed()) {
            indexedKey();
            return;
        }
        option(__LINE__, "RIDFLD(" + args_[ArgRelKey] + ")");
        option(__LINE__, record_.recordType == RecRELATIVE ? "RRN" : otherAddressing);
    }
    void into() { option(__LINE__, "INTO(" + record_.genName() + ")"); }
    void length() { option(__LINE__, "LENGTH(" + args_[ArgLength] + ")"); }
    void fromRecordOrBuffer() {
        option(__LINE__, record_.needsOutputQYZCONV() ? AString("FROM(QYZCNV-COMMON-BUFFER)")
                                                      : "FROM(" + record_.genName() + ")");
    }
    void remoteQueueSystem() {
        if (record_.usedWithQYZLOC) option(__LINE__, "SYSID(QYZLOC)");
    }
    void tdQueue() { option(__LINE__, "QUEUE(QYZFILE-" + file_.genName() + "-QYZDEST-FLD)"); }
    void tsQueue() { option(__LINE__, "QUEUE(" + x_ + "-QYZDEST)"); }
    void tsStorage() { option(__LINE__, file_.fileType == FileTSMainQueue ? "MAIN" : "AUXILIARY"); }
    void item() { option(__LINE__, "ITEM(" + args_[ArgItem] + ")"); }
    void recordToTsBuffer() {
        verb(__LINE__, "MOVE " + record_.genName() + " OF QYZRCD-" + record_.genName() + "-GP");
        option(__LINE__, "TO QYZTSQ-RECORD");
    }
    // QUEUE to NOSUSPEND of a WRITEQ TS from the TS buffer: ITEM for RELATIVE records only.
    void tsBufferWrite() {
        tsQueue();
        option(__LINE__, "FROM(QYZTSQ-BUFFER)");
        tsStorage();
        if (record_.recordType == RecRELATIVE) item();
        length();
        option(__LINE__, "NOSUSPEND");
    }
    void readLines() {
        verb(__LINE__, "EXEC TXMR READ");
        into();
        length();
        keyOptions("RRN");
        option(__LINE__, "EQUAL");
    }
    void readQueueTs(const AString& into) {
        moves();
        verb(__LINE__, "EXEC TXMR READQ TS");
        tsQueue();
        option(__LINE__, "INTO(" + into + ")");
        item();
        length();
        option(__LINE__, "NUMITEMS(" + args_[ArgItemCount] + ")");
    }
    void browse(ABoolean incrementScanKey) {
        if (record_.needsQYZCONV) convert(ConvertKeyToRemote);
        moves();
        if (incrementScanKey) genScanKeyIncrement(record_);
        request(__LINE__, "-REQ-START");
        verb(__LINE__, "EXEC TXMR STARTBR");
        requestId();
    }

    void writeCommand(ABoolean incrementScanKey) {
        switch (command_) {
        case TxmrDelete:
            moves();
            request(__LINE__, "-REQ-DELETE");
            verb(__LINE__, "EXEC TXMR DELETE");
            if (record_.usedWithQYZLOC && indexed()) indexedKey();
            break;
        case TxmrDeq:
        case TxmrEnq:
            verb(__LINE__, command_ == TxmrDeq ? "EXEC TXMR DEQ" : "EXEC TXMR ENQ");
            option(__LINE__, "RESOURCE(QYZENQ-RESOURCE-NAME)");
            break;
        case TxmrEndbr:
            request(__LINE__, "-REQ-ENDBR");
            verb(__LINE__, "EXEC TXMR ENDBR");
            requestId();
            break;
        case TxmrRead:
            if (record_.needsQYZCONV) convert(ConvertKeyToRemote);
            moves();
            request(__LINE__, "-REQ-READ");
            readLines();
            break;
        case TxmrReadUpdate:
            request(__LINE__, "-REQ-READU");
            if (record_.needsQYZCONV) convert(ConvertKeyToRemote);
            moves();
            readLines();
            option(__LINE__, "UPDATE");
            break;
        case TxmrReadNext:
        case TxmrReadPrev: {
            const bool next = command_ == TxmrReadNext;
            moves();
            request(__LINE__, next ? "-REQ-READNEXT" : "-REQ-READPREV");
            verb(__LINE__, next ? "EXEC TXMR READNEXT" : "EXEC TXMR READPREV");
            requestId();
            into();
            length();
            keyOptions(next ? "RBA" : "RRN");
            break;
        }
        case TxmrReadqTd:
            moves();
            verb(__LINE__, "EXEC TXMR READQ TD");
            tdQueue();
            into();
            remoteQueueSystem();
            option(__LINE__, "LENGTH(" + args_[ArgTdLength] + ")");
            break;
        case TxmrReadqTs:
            readQueueTs("QYZTSQ-BUFFER");
            break;
        case TxmrReadqTsDelByte:
            readQueueTs(x_ + "-DELBYTE");
            break;
        case TxmrRewrite:
            moves();
            request(__LINE__, "-REQ-REWRITE");
            if (record_.needsOutputQYZCONV()) convert(ConvertRecordToRemote);
            verb(__LINE__, "EXEC TXMR REWRITE");
            length();
            fromRecordOrBuffer();
            break;
        case TxmrWriteqTsRewrite:
            moves();
            request(__LINE__, "-REQ-REWRITE");
            recordToTsBuffer();
            verb(__LINE__, "EXEC TXMR WRITEQ TS REWRITE");
            tsBufferWrite();
            break;
        case TxmrSpoolRead:
            request(__LINE__, "-REQ-READ");
            option(__LINE__, "EXEC TXMR SPOOLREAD");
            option(__LINE__, "TOKEN(" + x_ + "-TOKEN)");
            option(__LINE__, "MAXFLENGTH(" + x_ + "-LRECL)");
            option(__LINE__, "TOFLENGTH(" + x_ + "-LL)");
            into();
            break;
        case TxmrSpoolWrite:
            if (taskSet.targetSystem() == SysHXBTXMR) {
                // The spool service of the run-time takes the record; there is no command.
                verb(__LINE__, "MOVE QYZRTS-WRITE-SPOOL-FILE TO QYZRTS-SVCS-NUM");
                verb(__LINE__, callUsingControlBlock(taskSet.uxrSVC));
                line(__LINE__, 44, "QYZRTS-REQUEST-BLOCK");
                line(__LINE__, 44, "QYZFILE-" + file_.genName() + "-CONTROL");
                line(__LINE__, 44, record_.genName());
                break;
            }
            request(__LINE__, "-REQ-WRITE");
            verb(__LINE__, "EXEC TXMR SPOOLWRITE");
            option(__LINE__, "TOKEN(" + x_ + "-TOKEN)");
            option(__LINE__, "FLENGTH(" + x_ + "-LL)");
            option(__LINE__, "FROM(" + record_.genName() + ")");
            break;
        case TxmrStartbrGteq:
            browse(incrementScanKey);
            keyOptions("RRN");
            option(__LINE__, "GTEQ");
            break;
        case TxmrStartbrEqual:
            browse(false);
            keyOptions("RBA");
            option(__LINE__, "EQUAL");
            break;
        case TxmrUnlock:
            request(__LINE__, "-REQ-UNLOCK");
            verb(__LINE__, "EXEC TXMR UNLOCK");
            break;
        case TxmrWrite:
            moves();
            request(__LINE__, "-REQ-WRITE");
            if (record_.needsOutputQYZCONV()) {
                convert(ConvertRecordToRemote);
                convert(ConvertKeyToRemote);
            }
            verb(__LINE__, "EXEC TXMR WRITE");
            length();
            fromRecordOrBuffer();
            if (indexed()) {
                option(__LINE__, "RIDFLD(" + x_ + "-KEY-VALUE)");
                option(__LINE__, "KEYLENGTH(" + args_[ArgKeyLength] + ")");
            } else if (record_.recordType == RecRELATIVE || record_.recordType == RecSERIAL) {
                option(__LINE__, "RIDFLD(" + args_[ArgRelKey] + ")");
                option(__LINE__, record_.recordType == RecRELATIVE ? "RRN" : "RBA");
            }
            break;
        case TxmrWriteqTs:
            moves();
            recordToTsBuffer();
            request(__LINE__, "-REQ-WRITE");
            verb(__LINE__, "EXEC TXMR WRITEQ TS");
            tsBufferWrite();
            break;
        case TxmrWriteqTsDelByte:
            moves();
            request(__LINE__, "-REQ-WRITE");
            verb(__LINE__, "EXEC TXMR WRITEQ TS");
            tsQueue();
            option(__LINE__, "FROM(" + x_ + "-DELBYTE)");
            tsStorage();
            item();
            length();
            option(__LINE__, "NOSUSPEND");
            break;
        case TxmrWriteqTd:
            moves();
            verb(__LINE__, "EXEC TXMR WRITEQ TD");
            tdQueue();
            fromRecordOrBuffer();
            remoteQueueSystem();
            option(__LINE__, "LENGTH(" + args_[ArgTdLength] + ")");
            break;
        }
    }

    // What every command ends with.
    void writeTail() {
        if (file_.isTypeTXMRIO()) {
            option(__LINE__, "DATASET(" + x_ + "-QYZDEST)");
            if (record_.usedWithQYZLOC) option(__LINE__, "SYSID(" + x_ + "-QYZLOC)");
        }
        if (!(command_ == TxmrSpoolWrite && taskSet.targetSystem() == SysHXBTXMR)) {
            // A TD queue has no XCB to take the responses.
            if (file_.fileType != FileTDQueue) {
                option(__LINE__, "RESP(" + x_ + "-TXMR-RC1)");
                option(__LINE__, "RESP2(" + x_ + "-TXMR-RC2)");
            }
            verb(__LINE__, "END-EXEC");
            if (command_ == TxmrReadqTs) {
                // A record whose delete byte is set is taken from the buffer only when it was read.
                verb(__LINE__, "IF QYZTSQ-QYZDELBYTE-ACTIVE");
                option(__LINE__, "AND " + x_ + "-TXMR-RC1 = KQFRESP(NORMAL)");
                option(__LINE__, "MOVE QYZTSQ-RECORD");
                line(__LINE__, 16, "TO " + record_.genName() + " OF QYZRCD-" + record_.genName() + "-GP");
                verb(__LINE__, "END-IF");
            }
        }
        genDkwTxmrMoves(record_, moveFlags_, false);
    }

    const Gex_Record& record_;
    const Gex_File& file_;
    TxmrCommand command_;
    AString x_;
    AString args_[ArgCount];
    unsigned char moveFlags_ = 0;
};

// UNLOCK or ENDBR under the file's switch, which a successful command turns off.
void genSwitchedCommand(const Gex_Record& record, const char* onSuffix, TxmrCommand command, unsigned char flags,
                        const char* offSuffix, const AString& label) {
    const AString x = xcbOf(record, __LINE__);
    line(__LINE__, 12, "IF " + x + onSuffix);
    gen.pushRelativeIndent(2);
    genTxmrCommand(record, command, false);
    genTxmrErrorCheck(record, flags, label);
    gen.popIndent();
    line(__LINE__, 14, "SET " + x + offSuffix + " TO TRUE");
    line(__LINE__, 12, "END-IF");
}
}  // namespace

void genTxmrCommand(const Gex_Record& record, TxmrCommand command, ABoolean incrementScanKey) {
    CommandWriter(record, command).write(incrementScanKey);
    if (command >= kCommandCount)
        internalError(module, __LINE__,
                      "Unknown transaction-monitor command " + AString(static_cast<unsigned>(command)) +
                          " for record " + record.gexName());
}

void genTxmrErrorCheck(const Gex_Record& record, unsigned char flags, const AString& label) {
    const AString& file = fileOf(record, __LINE__).genName();
    const AString x = "QYZFILEX-" + file;
    const bool lenient = (flags & TxmrCheckLenient) != 0;
    if (lenient && taskSet.isAnyTXMR()) {
        line(__LINE__, 12, "IF EIBRESP = KQFRESP(NORMAL) OR");
        line(__LINE__, 14, "(EIBRESP = KQFRESP(INVREQ) AND");
        line(__LINE__, 15, "QYZCTL-IN-QYZTERMINATE)");
    } else {
        line(__LINE__, 12, "IF EIBRESP = KQFRESP(NORMAL)");
    }
    line(__LINE__, 14, "MOVE ZEROES TO QYZRT8");
    line(__LINE__, 14, "MOVE ZEROES TO QYZSTA-" + file + "-RC");
    if (lenient) line(__LINE__, 14, "SET " + x + "-LOCK-ON TO TRUE");
    if ((flags & TxmrCheckConvert) != 0 && record.needsQYZCONV) {
        gen.pushRelativeIndent(2);
        genRecordConversion(record, ConvertRecordToLocal, (flags & TxmrCheckFileLength) == 0);
        gen.popIndent();
    }
    line(__LINE__, 12, "ELSE");
    io_lines::txmrFileServiceCall(module, __LINE__, file, taskSet.uxrSVC);
    line(__LINE__, 14, "IF QYZRTS-TERMINATE");
    line(__LINE__, 14, "AND QYZCTL-NOT-IN-QYZTERMINATE");
    line(__LINE__, 16, "GO TO QYZTERMINATE");
    line(__LINE__, 14, "END-IF");
    if (!label.empty()) {
        line(__LINE__, 14, "IF QYZSTA-" + file + "-ERR");
        line(__LINE__, 16, "GO TO " + label);
        line(__LINE__, 14, "END-IF");
    }
    line(__LINE__, 12, "END-IF");
}

void genLockSwitch(const Gex_Record& record, const AString& label) {
    genSwitchedCommand(record, "-LOCK-ON", TxmrUnlock, 0, "-LOCK-OFF", label);
}

// The ENDBR is checked leniently, so a successful one also sets the LOCK-ON switch.
void genEndbrSwitch(const Gex_Record& record, const AString& label) {
    genSwitchedCommand(record, "-ENDBR-ON", TxmrEndbr, TxmrCheckLenient, "-ENDBR-OFF", label);
}

void genScanKeyIncrement(const Gex_Record& record) {
    const AString& file = fileOf(record, __LINE__).genName();
    const AString x = "QYZFILEX-" + file;
    line(__LINE__, 12, "IF NOT " + x + "-REQ-OPENI");
    line(__LINE__, 14, "AND NOT " + x + "-REQ-OPENIO");
    if (record.usedInSetScan) {
        line(__LINE__, 14, "AND NOT QYZFILE-" + file + "-SCAN-SW-ON");
        line(__LINE__, 14, "AND " + x + "-TXMR-RC1 NOT =");
        line(__LINE__, 16, "KQFRESP(ENDFILE)");
    }
    line(__LINE__, 14, "MOVE QYZRTS-INCREMENT-SCAN-KEY TO QYZRTS-SVCS-NUM");
    line(__LINE__, 14, callUsingControlBlock(taskSet.uxrSVC));
    line(__LINE__, 36, "QYZRTS-REQUEST-BLOCK");
    // The key and its length; an indexed key's reference has no "BY".
    const bool indexed = record.recordType == RecINDEXED;
    const AString key = indexed ? x + "-KEY-VALUE" : onDkwtxmr() ? AString("QYZDKW-REL-KEY") : x + "-REL-KEY";
    line(__LINE__, 36, indexed ? "REFERENCE" : "BY REFERENCE");
    line(__LINE__, 36, key);
    line(__LINE__, 36, "BY CONTENT LENGTH OF");
    line(__LINE__, 36, key);
    line(__LINE__, 14, "IF QYZRTS-RC = 4");
    line(__LINE__, 16, "SET QYZFILE-" + file + "-HI-KEY-ON TO TRUE");
    line(__LINE__, 14, "END-IF");
    line(__LINE__, 12, "END-IF");
}

void genDkwTxmrMoves(const Gex_Record& record, unsigned char flags, ABoolean before) {
    if (!onDkwtxmr()) return;
    for (const XcbMove& move : kXcbMoves) {
        if ((flags & move.flag) == 0) continue;
        if (move.onlyFor && record.recordType != move.recordType) continue;
        genDkwTxmrArgMoves(record, move.suffix, before);
    }
    if ((flags & TxmrMoveTdLength) == 0) return;
    line(__LINE__, 14,
         before ? "MOVE QYZWORK-TDQ-LENGTH TO QYZDKW-TDQ-LENGTH" : "MOVE QYZDKW-TDQ-LENGTH TO QYZWORK-TDQ-LENGTH");
}

void genDkwTxmrArgMoves(const Gex_Record& record, const AString& suffix, ABoolean before) {
    const AString field = xcbOf(record, __LINE__) + "-" + suffix;
    const AString work = "QYZDKW-" + suffix;
    line(__LINE__, 14, before ? "MOVE " + field + " TO " + work : "MOVE " + work + " TO " + field);
}
