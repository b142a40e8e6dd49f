// The browses of KIDX files under the transaction monitor. SCAN ends a browse that ran backward
// or must restart at a set scan's key, starts one when none is open and reads the next record.
// SCANBACK starts a forward browse at the key value (HIGH-VALUES right after the open, or when
// the start fails), steps back over the record a forward read left it on and reads backward;
// inside a set scan it repeats the backward read until it is below the set scan's key. Its
// commands have their own response tests, since a duplicate key or an end of file there is not
// an error of the option.
#include "appfiles/txmr_browses.h"

#include "appfiles/io_lines.h"
#include "appfiles/io_process_writers.h"
#include "appfiles/txmr_commands.h"
#include "appfiles/txmr_file_processes.h"
#include "model/files.h"
#include "model/processes.h"
#include "model/record_items.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/task_set.h"

namespace {
// The record read: converted, with its length in the file's length field.
constexpr unsigned char kCheckRead = TxmrCheckConvert | TxmrCheckFileLength;

// The names a browse uses: the file's FCB and XCB fields and the option's exit.
struct Browse {
    Browse(const Gex_Record& record, const Gex_Process& process)
        : record(record), fcb("QYZFILE-" + record.file->genName()), xcb("QYZFILEX-" + record.file->genName()),
          exitLabel(io_lines::ioExitLabel(process.genName())) {}
    const Gex_Record& record;
    AString fcb, xcb, exitLabel;
};

// Lines written `indent` columns further in.
template <typename Write>
void indented(unsigned char indent, Write write) {
    const auto scope = IndentScope::relative(indent);
    write();
}

void command(const Browse& b, TxmrCommand code, unsigned char checkFlags, ABoolean incrementScanKey = false) {
    genTxmrCommand(b.record, code, incrementScanKey);
    genTxmrErrorCheck(b.record, checkFlags, b.exitLabel);
}

// When no browse is open: STARTBR at or after the raised key value, and the browse is open
// when it started.
void startForwardBrowse(const Browse& b) {
    codeLine(txmrFileIOModule(), __LINE__, col(12), "IF " + b.xcb + "-ENDBR-OFF");
    indented(2, [&] { command(b, TxmrStartbrGteq, 0, true); });
    codeLine(txmrFileIOModule(), __LINE__, col(14), "IF QYZSTA-" + b.record.file->genName() + "-OK");
    codeLine(txmrFileIOModule(), __LINE__, col(16), "SET " + b.xcb + "-ENDBR-ON TO TRUE");
    codeLine(txmrFileIOModule(), __LINE__, col(14), "END-IF");
    codeLine(txmrFileIOModule(), __LINE__, col(12), "END-IF");
}

// The ENDBR of an open browse, 4 columns in.
void endBrowse(const Browse& b) {
    indented(4, [&] { command(b, TxmrEndbr, TxmrCheckLenient); });
    codeLine(txmrFileIOModule(), __LINE__, col(16), "SET " + b.xcb + "-ENDBR-OFF TO TRUE");
}

// A forward browse that ran backward (and is not at the end), or that a pending set scan must
// restart at a key the browse already stands on, is ended; a pending set scan's key becomes
// the key value.
void endBrowseForScan(const Browse& b) {
    const Gex_Record& record = b.record;
    codeLine(txmrFileIOModule(), __LINE__, col(12), "IF " + b.fcb + "-SCAN-SW-ON");
    codeLine(txmrFileIOModule(), __LINE__, col(14), "OR (" + b.xcb + "-REQ-READPREV");
    codeLine(txmrFileIOModule(), __LINE__, col(14), "AND " + b.xcb + "-ENDBR-ON");
    codeLine(txmrFileIOModule(), __LINE__, col(14), "AND " + b.xcb + "-TXMR-RC1 NOT =");
    codeLine(txmrFileIOModule(), __LINE__, col(16), "KQFRESP(ENDFILE))");
    codeLine(txmrFileIOModule(), __LINE__, col(14), "IF " + b.fcb + "-SCAN-SW-ON");
    codeLine(txmrFileIOModule(), __LINE__, col(16), "IF (" + record.keyItem->genFullName());
    codeLine(txmrFileIOModule(), __LINE__, col(17), "OF QYZRCD-" + record.genName() + "-GP =");
    codeLine(txmrFileIOModule(), __LINE__, col(17), b.xcb + "-KEY-VALUE)");
    codeLine(txmrFileIOModule(), __LINE__, col(17), "AND " + b.xcb + "-ENDBR-ON");
    codeLine(txmrFileIOModule(), __LINE__, col(18), "MOVE \"Y\" TO QYZAPP-NEED-ENDB");
    codeLine(txmrFileIOModule(), __LINE__, col(16), "END-IF");
    indented(4, [&] { genKeyToControlBlock(record); });
    codeLine(txmrFileIOModule(), __LINE__, col(14), "END-IF");
    codeLine(txmrFileIOModule(), __LINE__, col(14), "IF (" + b.xcb + "-ENDBR-ON");
    codeLine(txmrFileIOModule(), __LINE__, col(18), "AND " + b.fcb + "-SCAN-SW-OFF)");
    codeLine(txmrFileIOModule(), __LINE__, col(17), "OR (QYZAPP-NEED-ENDB = \"Y\")");
    codeLine(txmrFileIOModule(), __LINE__, col(17), "MOVE \"N\" TO QYZAPP-NEED-ENDB");
    endBrowse(b);
    codeLine(txmrFileIOModule(), __LINE__, col(14), "END-IF");
    codeLine(txmrFileIOModule(), __LINE__, col(12), "END-IF");
}

void scanIndexed(const Browse& b) {
    endBrowseForScan(b);
    startForwardBrowse(b);
    // The key value was the highest one and not raised: the record at it is read first.
    codeLine(txmrFileIOModule(), __LINE__, col(12), "IF " + b.fcb + "-HI-KEY-ON");
    genTxmrReadLength(b.record, 14);
    indented(2, [&] { command(b, TxmrReadNext, kCheckRead); });
    codeLine(txmrFileIOModule(), __LINE__, col(12), "END-IF");
    genTxmrReadLength(b.record, 12);
    codeLine(txmrFileIOModule(), __LINE__, col(12), "SET " + b.fcb + "-SCAN-SW-OFF TO TRUE");
}

// A serial file is browsed from relative byte address zero unless the last request read forward.
void scanSerial(const Browse& b) {
    codeLine(txmrFileIOModule(), __LINE__, col(12), "IF NOT " + b.xcb + "-REQ-READNEXT");
    codeLine(txmrFileIOModule(), __LINE__, col(14), "MOVE ZEROES TO " + b.xcb + "-REL-KEY");
    indented(2, [&] { command(b, TxmrStartbrEqual, 0); });
    codeLine(txmrFileIOModule(), __LINE__, col(14), "IF QYZSTA-" + b.record.file->genName() + "-OK");
    codeLine(txmrFileIOModule(), __LINE__, col(16), "SET " + b.xcb + "-ENDBR-ON TO TRUE");
    codeLine(txmrFileIOModule(), __LINE__, col(14), "END-IF");
    codeLine(txmrFileIOModule(), __LINE__, col(12), "END-IF");
    codeLine(txmrFileIOModule(), __LINE__, col(12), "SET " + b.xcb + "-REQ-READNEXT TO TRUE");
    genTxmrReadLength(b.record, 12);
}

bool browsedFromStart(const Gex_File& file) {
    const FileKind kind = file.fileType;
    return file.organisation == RecSERIAL && (kind == FileKIDX || kind == FileDynKIDX || kind == FileRtsKIDX);
}

// The failed response of a SCANBACK command goes to the run-time file service, `indent` columns
// in from the command's own lines.
void serviceAfterFailure(const Browse& b, unsigned char indent) {
    indented(indent, [&] {
        io_lines::txmrFileFailure(txmrFileIOModule(), __LINE__, b.record.file->genName(), 14);
    });
}

// A good response clears the statuses; the record read is converted when it needs it. The
// lines start `indent` columns in; the IF's own condition lines are the caller's.
void goodResponse(const Browse& b, unsigned char indent, bool convert) {
    indented(indent, [&] {
        codeLine(txmrFileIOModule(), __LINE__, col(14), "MOVE ZEROES TO QYZRT8");
        codeLine(txmrFileIOModule(), __LINE__, col(14), "MOVE ZEROES TO QYZSTA-" + b.record.file->genName() + "-RC");
        if (convert && b.record.needsQYZCONV)
            indented(2, [&] { genRecordConversion(b.record, ConvertRecordToLocal, false); });
    });
}

// A READPREV of the file's record length; an error other than a duplicate key leaves the option.
void readBackward(const Browse& b) {
    const AString status = "QYZSTA-" + b.record.file->genName();
    genTxmrReadLength(b.record, 14);
    indented(2, [&] { genTxmrCommand(b.record, TxmrReadPrev, false); });
    codeLine(txmrFileIOModule(), __LINE__, col(14), "IF EIBRESP = KQFRESP(NORMAL)");
    goodResponse(b, 2, true);
    codeLine(txmrFileIOModule(), __LINE__, col(14), "ELSE");
    serviceAfterFailure(b, 2);
    codeLine(txmrFileIOModule(), __LINE__, col(16), "IF " + status + "-ERR");
    codeLine(txmrFileIOModule(), __LINE__, col(18), "AND NOT " + status + "-DUP");
    codeLine(txmrFileIOModule(), __LINE__, col(18), "GO TO " + b.exitLabel);
    codeLine(txmrFileIOModule(), __LINE__, col(16), "END-IF");
    codeLine(txmrFileIOModule(), __LINE__, col(14), "END-IF");
}

// SCANBACK's start: a forward browse at the key value, retried once from HIGH-VALUES; unless
// the key value is HIGH-VALUES one record is read forward, which the backward read then passes.
void startBackwardBrowse(const Browse& b, const AString& startLabel) {
    const AString status = "QYZSTA-" + b.record.file->genName();
    codeLine(txmrFileIOModule(), __LINE__, col(12), "IF " + b.xcb + "-ENDBR-OFF");
    indented(2, [&] { genTxmrCommand(b.record, TxmrStartbrGteq, false); });
    codeLine(txmrFileIOModule(), __LINE__, col(14), "IF EIBRESP = KQFRESP(NORMAL)");
    goodResponse(b, 2, false);
    codeLine(txmrFileIOModule(), __LINE__, col(14), "ELSE");
    codeLine(txmrFileIOModule(), __LINE__, col(16), "IF " + b.xcb + "-KEY-VALUE-G NOT =");
    codeLine(txmrFileIOModule(), __LINE__, col(18), "HIGH-VALUES");
    codeLine(txmrFileIOModule(), __LINE__, col(18), "MOVE HIGH-VALUES");
    codeLine(txmrFileIOModule(), __LINE__, col(20), "TO " + b.xcb + "-KEY-VALUE-G");
    codeLine(txmrFileIOModule(), __LINE__, col(18), "GO TO " + startLabel);
    codeLine(txmrFileIOModule(), __LINE__, col(16), "ELSE");
    serviceAfterFailure(b, 4);
    codeLine(txmrFileIOModule(), __LINE__, col(16), "END-IF");
    codeLine(txmrFileIOModule(), __LINE__, col(14), "END-IF");
    codeLine(txmrFileIOModule(), __LINE__, col(14), "IF " + status + "-ERR");
    codeLine(txmrFileIOModule(), __LINE__, col(16), "GO TO " + b.exitLabel);
    codeLine(txmrFileIOModule(), __LINE__, col(14), "ELSE");
    codeLine(txmrFileIOModule(), __LINE__, col(16), "SET " + b.xcb + "-ENDBR-ON TO TRUE");
    codeLine(txmrFileIOModule(), __LINE__, col(14), "END-IF");
    codeLine(txmrFileIOModule(), __LINE__, col(14), "IF " + b.xcb + "-KEY-VALUE-G NOT =");
    codeLine(txmrFileIOModule(), __LINE__, col(16), "HIGH-VALUES");
    genTxmrReadLength(b.record, 16);
    indented(4, [&] { genTxmrCommand(b.record, TxmrReadNext, false); });
    codeLine(txmrFileIOModule(), __LINE__, col(16), "IF EIBRESP = KQFRESP(NORMAL)");
    codeLine(txmrFileIOModule(), __LINE__, col(18), "OR EIBRESP = KQFRESP(DUPKEY)");
    goodResponse(b, 4, true);
    codeLine(txmrFileIOModule(), __LINE__, col(16), "ELSE");
    serviceAfterFailure(b, 4);
    codeLine(txmrFileIOModule(), __LINE__, col(18), "IF " + status + "-ERR");
    codeLine(txmrFileIOModule(), __LINE__, col(20), "GO TO " + b.exitLabel);
    codeLine(txmrFileIOModule(), __LINE__, col(18), "END-IF");
    codeLine(txmrFileIOModule(), __LINE__, col(16), "END-IF");
    codeLine(txmrFileIOModule(), __LINE__, col(14), "END-IF");
    codeLine(txmrFileIOModule(), __LINE__, col(12), "END-IF");
}

// SCANBACK continues a position another request left with a good response: it loops back to
// that key value, kept in the scan key.
void noteContinuedPosition(const Browse& b) {
    codeLine(txmrFileIOModule(), __LINE__, col(12), "IF " + b.fcb + "-SCAN-SW-OFF");
    codeLine(txmrFileIOModule(), __LINE__, col(14), "AND NOT " + b.xcb + "-REQ-READPREV");
    codeLine(txmrFileIOModule(), __LINE__, col(14), "AND NOT " + b.xcb + "-REQ-OPENIO");
    codeLine(txmrFileIOModule(), __LINE__, col(14), "AND NOT " + b.xcb + "-REQ-OPENI");
    codeLine(txmrFileIOModule(), __LINE__, col(14), "AND (" + b.xcb + "-TXMR-RC1");
    codeLine(txmrFileIOModule(), __LINE__, col(14), "= KQFRESP(NORMAL)");
    codeLine(txmrFileIOModule(), __LINE__, col(14), "OR  " + b.xcb + "-TXMR-RC1");
    codeLine(txmrFileIOModule(), __LINE__, col(14), "= KQFRESP(DUPKEY))");
    codeLine(txmrFileIOModule(), __LINE__, col(14), "SET " + b.xcb + "-LOOP-ON TO TRUE");
    codeLine(txmrFileIOModule(), __LINE__, col(14), "MOVE " + b.xcb + "-KEY-VALUE");
    codeLine(txmrFileIOModule(), __LINE__, col(16), "TO " + b.fcb + "-SCAN-KEY");
    codeLine(txmrFileIOModule(), __LINE__, col(12), "ELSE");
    codeLine(txmrFileIOModule(), __LINE__, col(14), "SET " + b.xcb + "-LOOP-OFF TO TRUE");
    codeLine(txmrFileIOModule(), __LINE__, col(12), "END-IF");
}

// Right after the open the backward scan starts from the end of the file.
void startAtEndAfterOpen(const Browse& b) {
    codeLine(txmrFileIOModule(), __LINE__, col(12), "IF (" + b.xcb + "-REQ-OPENIO");
    codeLine(txmrFileIOModule(), __LINE__, col(14), "OR " + b.xcb + "-REQ-OPENI)");
    if (b.record.usedInSetScan) codeLine(txmrFileIOModule(), __LINE__, col(14), "AND " + b.fcb + "-SCAN-SW-OFF");
    codeLine(txmrFileIOModule(), __LINE__, col(14), "MOVE HIGH-VALUES TO " + b.xcb + "-KEY-VALUE-G");
    codeLine(txmrFileIOModule(), __LINE__, col(12), "END-IF");
}

// A pending set scan restarts the browse at its key, which it keeps as the scan key.
void restartAtSetScanKey(const Browse& b) {
    codeLine(txmrFileIOModule(), __LINE__, col(12), "IF " + b.fcb + "-SCAN-SW-ON");
    indented(2, [&] { genKeyToControlBlock(b.record); });
    codeLine(txmrFileIOModule(), __LINE__, col(14), "MOVE " + b.xcb + "-KEY-VALUE");
    codeLine(txmrFileIOModule(), __LINE__, col(16), "TO " + b.fcb + "-SCAN-KEY");
    codeLine(txmrFileIOModule(), __LINE__, col(14), "IF " + b.xcb + "-ENDBR-ON");
    endBrowse(b);
    codeLine(txmrFileIOModule(), __LINE__, col(14), "END-IF");
    codeLine(txmrFileIOModule(), __LINE__, col(12), "END-IF");
}
}  // namespace

void genTxmrIO_Scan(const Gex_Record& record, const Gex_Process& process) {
    if (record.file == nullptr) internalError(txmrFileIOModule(), __LINE__, "Record without a file: " + record.gexName());
    const Browse b(record, process);
    genLockSwitch(record, b.exitLabel);
    codeLine(txmrFileIOModule(), __LINE__, col(12), "SET " + b.fcb + "-HI-KEY-OFF TO TRUE");
    if (record.recordType == RecINDEXED) {
        requireRecordKey(record, process);
        scanIndexed(b);
    } else if (record.recordType == RecRELATIVE) {
        startForwardBrowse(b);
        genTxmrReadLength(record, 12);
    } else if (browsedFromStart(*record.file)) {
        scanSerial(b);
    }
    command(b, TxmrReadNext, kCheckRead);
    genRelKeyFromControlBlock(record);
    genInputLength(record);
}

void genTxmrIO_Scanback(const Gex_Record& record, const Gex_Process& process) {
    if (record.file == nullptr) internalError(txmrFileIOModule(), __LINE__, "Record without a file: " + record.gexName());
    if (record.recordType == RecINDEXED) requireRecordKey(record, process);
    const Browse b(record, process);
    const AString paragraph = "QYZSCNB-" + process.genName();
    noteContinuedPosition(b);
    genLockSwitch(record, b.exitLabel);
    startAtEndAfterOpen(b);
    if (record.usedInSetScan) restartAtSetScanKey(b);
    codeLine(txmrFileIOModule(), __LINE__, col(12), "CONTINUE.");
    codeLine(txmrFileIOModule(), __LINE__, col(8), paragraph + "-ST.");
    startBackwardBrowse(b, paragraph + "-ST");
    // A forward read that did not meet the end left the browse on the record it read.
    codeLine(txmrFileIOModule(), __LINE__, col(12), "IF " + b.xcb + "-TXMR-RC1 NOT =");
    codeLine(txmrFileIOModule(), __LINE__, col(14), "KQFRESP(ENDFILE)");
    codeLine(txmrFileIOModule(), __LINE__, col(14), "AND " + b.xcb + "-REQ-READNEXT");
    readBackward(b);
    codeLine(txmrFileIOModule(), __LINE__, col(12), "END-IF");
    codeLine(txmrFileIOModule(), __LINE__, col(12), "CONTINUE.");
    codeLine(txmrFileIOModule(), __LINE__, col(8), paragraph + "-L2.");
    codeLine(txmrFileIOModule(), __LINE__, col(12), "IF " + b.xcb + "-KEY-VALUE-G =");
    codeLine(txmrFileIOModule(), __LINE__, col(17), "HIGH-VALUES OR");
    codeLine(txmrFileIOModule(), __LINE__, col(15), "(" + b.fcb + "-SCAN-SW-ON");
    codeLine(txmrFileIOModule(), __LINE__, col(14), "AND " + b.xcb + "-KEY-VALUE >");
    codeLine(txmrFileIOModule(), __LINE__, col(14), b.fcb + "-SCAN-KEY)");
    codeLine(txmrFileIOModule(), __LINE__, col(14), "OR " + b.fcb + "-SCAN-SW-OFF");
    readBackward(b);
    codeLine(txmrFileIOModule(), __LINE__, col(12), "END-IF");
    codeLine(txmrFileIOModule(), __LINE__, col(12), "IF (" + b.fcb + "-SCAN-SW-ON");
    codeLine(txmrFileIOModule(), __LINE__, col(14), "AND " + b.xcb + "-KEY-VALUE >");
    codeLine(txmrFileIOModule(), __LINE__, col(14), b.fcb + "-SCAN-KEY");
    codeLine(txmrFileIOModule(), __LINE__, col(14), "AND (" + b.xcb + "-TXMR-RC1 = KQFRESP(NORMAL)");
    codeLine(txmrFileIOModule(), __LINE__, col(14), "OR " + b.xcb + "-TXMR-RC1 = KQFRESP(DUPKEY)))");
    codeLine(txmrFileIOModule(), __LINE__, col(14), "OR (" + b.xcb + "-LOOP-ON");
    codeLine(txmrFileIOModule(), __LINE__, col(14), "AND " + b.xcb + "-KEY-VALUE NOT <");
    codeLine(txmrFileIOModule(), __LINE__, col(14), b.fcb + "-SCAN-KEY)");
    codeLine(txmrFileIOModule(), __LINE__, col(14), "GO TO " + paragraph + "-L2");
    codeLine(txmrFileIOModule(), __LINE__, col(12), "END-IF");
    if (record.usedInSetScan) codeLine(txmrFileIOModule(), __LINE__, col(12), "SET " + b.fcb + "-SCAN-SW-OFF TO TRUE");
    genInputLength(record);
}
