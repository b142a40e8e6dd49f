// The options of processes on KIDX files under the transaction monitor. The XCB tracks an open
// browse (ENDBR switch) and a record held for update (LOCK switch): ADD, INQUIRY and UPDATE end
// both before their command; DELETE and REPLACE end only the browse and release the record
// with their command.
#include "appfiles/txmr_file_processes.h"

#include "appfiles/io_lines.h"
#include "appfiles/io_option_writers.h"
#include "appfiles/io_process_writers.h"
#include "appfiles/txmr_browses.h"
#include "appfiles/txmr_commands.h"
#include "model/files.h"
#include "model/processes.h"
#include "model/records.h"
#include "services/module.h"
#include "services/program_lines.h"

namespace {
Module module("ZQNRCVPX", "A6");

// The record read: converted, with its length in the file's length field.
constexpr unsigned char kCheckRead = TxmrCheckConvert | TxmrCheckFileLength;

// QYZENDBR-UNLOCK ends an open browse and releases a held record; when that fails the option
// is left.
void endBrowseAndUnlock(const AString& file, const AString& exitLabel) {
    codeLine(module, __LINE__, col(12), "PERFORM QYZENDBR-UNLOCK-" + file);
    codeLine(module, __LINE__, col(12), "IF QYZSTA-" + file + "-ERR");
    codeLine(module, __LINE__, col(14), "GO TO " + exitLabel);
    codeLine(module, __LINE__, col(12), "END-IF");
}

// The relative key of a RELATIVE record, the key item of any other (nothing for a SERIAL one).
void keyIn(const Gex_Record& record, const Gex_Process& process) {
    requireRecordKey(record, process);
    genRelKeyToControlBlock(record);
    genKeyToControlBlock(record);
}

// The command's key conversion leaves the key value converted; the local key is moved again.
void restoreConvertedKey(const Gex_Record& record) {
    if (record.needsOutputQYZCONV() && record.recordType == RecINDEXED) genKeyToControlBlock(record);
}

void genTxmrIO_Add(const Gex_Record& record, const Gex_Process& process, const AString& file, const AString& exitLabel) {
    endBrowseAndUnlock(file, exitLabel);
    genScanSwitchOff(record);
    keyIn(record, process);
    genOutputLength(record, false);
    genTxmrCommand(record, TxmrWrite, false);
    restoreConvertedKey(record);
    genTxmrErrorCheck(record, 0, exitLabel);
}

// A program that has not addressed the XCB yet takes its open status and id first; with the use
// count at 1 the soft close takes the path of the file's last user.
void genTxmrIO_Close(const AString& file) {
    const AString fcb = "QYZFILE-" + file;
    const AString xcb = "QYZFILEX-" + file;
    codeLine(module, __LINE__, col(12), "IF " + fcb + "-FIB-PTR = NULL");
    codeLine(module, __LINE__, col(14), "PERFORM QYZOPENXCB-" + file);
    codeLine(module, __LINE__, col(14), "MOVE " + xcb + "-OPEN-STATUS TO");
    codeLine(module, __LINE__, col(16), fcb + "-OPEN-STATUS");
    codeLine(module, __LINE__, col(14), "MOVE " + xcb + "-OPEN-ID TO");
    codeLine(module, __LINE__, col(16), fcb + "-OPEN-ID");
    codeLine(module, __LINE__, col(12), "END-IF");
    codeLine(module, __LINE__, col(12), "MOVE +1 TO " + xcb + "-USE-COUNT");
    codeLine(module, __LINE__, col(12), "PERFORM QYZCLOSE-" + file + "-SOFT");
}

// DELETE and REPLACE end only the browse: the record held for update is the one they act on,
// and their command releases it.
void genTxmrIO_DeleteOrReplace(const Gex_Record& record, const Gex_Process& process, const AString& file,
                               const AString& exitLabel, bool replace) {
    genEndbrSwitch(record, exitLabel);
    genScanSwitchOff(record);
    genKeyCheck(record, process, replace);
    if (replace) genOutputLength(record, false);
    genTxmrCommand(record, replace ? TxmrRewrite : TxmrDelete, false);
    genTxmrErrorCheck(record, 0, exitLabel);
    codeLine(module, __LINE__, col(12), "SET QYZFILEX-" + file + "-LOCK-OFF TO TRUE");
}

// INQUIRY and UPDATE read by key into an area of the file's record length; UPDATE holds the
// record and names it for a later DELETE or REPLACE.
void genTxmrIO_Read(const Gex_Record& record, const Gex_Process& process, const AString& file,
                    const AString& exitLabel, bool forUpdate) {
    endBrowseAndUnlock(file, exitLabel);
    genScanSwitchOff(record);
    genTxmrReadLength(record, 12);
    keyIn(record, process);
    genTxmrCommand(record, forUpdate ? TxmrReadUpdate : TxmrRead, false);
    if (forUpdate) io_lines::ioRecordReadForUpdate(module, __LINE__, record);
    genTxmrErrorCheck(record, forUpdate ? TxmrCheckLenient | kCheckRead : kCheckRead, exitLabel);
    if (forUpdate) restoreConvertedKey(record);
    genInputLength(record);
}
}  // namespace

Module& txmrFileIOModule() { return module; }

void genTxmrReadLength(const Gex_Record& record, unsigned column) {
    const AString& file = record.file->genName();
    codeLine(module, __LINE__, col(column), "MOVE QYZFILE-" + file + "-LRECL");
    codeLine(module, __LINE__, col(column + 2), "TO QYZFILEX-" + file + "-LL");
}

void genTxmrFileIOProcess(const Gex_Record& record, const Gex_Process& process) {
    const AString exitLabel = io_lines::ioOptionStart(module, __LINE__, record, process);
    const AString& file = record.file->genName();
    switch (process.procOption) {
    case OptADD: genTxmrIO_Add(record, process, file, exitLabel); break;
    case OptCLOSE: genTxmrIO_Close(file); break;
    case OptDELETE: genTxmrIO_DeleteOrReplace(record, process, file, exitLabel, false); break;
    case OptINQUIRY: genTxmrIO_Read(record, process, file, exitLabel, false); break;
    case OptREPLACE: genTxmrIO_DeleteOrReplace(record, process, file, exitLabel, true); break;
    case OptSCAN: genTxmrIO_Scan(record, process); break;
    case OptSCANBACK: genTxmrIO_Scanback(record, process); break;
    case OptUPDATE: genTxmrIO_Read(record, process, file, exitLabel, true); break;
    default: break;
    }
    io_lines::ioExitParagraph(module, __LINE__, exitLabel);
    // Every way out of the option ends a pending set scan.
    if (record.usedInSetScan) codeLine(module, __LINE__, col(12), "SET QYZFILE-" + file + "-SCAN-SW-OFF TO TRUE");
}
