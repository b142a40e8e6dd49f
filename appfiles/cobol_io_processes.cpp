// The I/O processes of files with COBOL I/O. Every verb is preceded by the SET of its request in
// the file's control block: the run-time file service reads it with the block, and later options
// on the file test it (the key check of DELETE and REPLACE, the scans).
#include "appfiles/cobol_io_processes.h"

#include "appfiles/cobol_scans.h"
#include "appfiles/io_lines.h"
#include "appfiles/io_option_writers.h"
#include "appfiles/io_process_writers.h"
#include "model/file_keys.h"
#include "model/files.h"
#include "model/processes.h"
#include "model/records.h"
#include "services/condition.h"
#include "services/enum_texts.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/runtime_request.h"
#include "services/target_profile.h"
#include "services/task_set.h"

Module cobolIoUnit("ZQNRCVPC", "F0");

namespace cobol_io {

namespace {
AString recordOfProcess(const Gex_Record& record, const Gex_Process& process) {
    return record.gexName() + " of process " + process.gexName();
}
}  // namespace

const AString& fileName(const Gex_Record& record, const Gex_Process& process) {
    if (record.file == nullptr) internalError(cobolIoUnit, __LINE__, "No file for record " + recordOfProcess(record, process));
    return record.file->genName();
}

AString controlBlock(const Gex_Record& record, const Gex_Process& process) {
    return taskSet.strFileX + "-" + fileName(record, process);
}

AString keyGroup(const Gex_Record& record, const Gex_Process& process) {
    if (record.primaryKey == nullptr)
        internalError(cobolIoUnit, __LINE__, "No file key for record " + recordOfProcess(record, process));
    return "QYZBUF-" + fileName(record, process) + "-" + record.primaryKey->cobolSuffix() + "G";
}

AString lockPhrase(const Gex_Record& record) {
    const bool keyed = record.recordType == RecINDEXED || record.recordType == RecRELATIVE;
    if (runTarget().midrange && keyed && record.file != nullptr && record.file->usedForUpdate)
        return "NO LOCK";
    return AString();
}

void keyIn(const Gex_Record& record, const Gex_Process& process) {
    switch (record.recordType) {
    case RecRELATIVE:
        if (record.relativeKeyItem == nullptr)
            internalError(cobolIoUnit, __LINE__, "No relative key item for record " + recordOfProcess(record, process));
        genRelKeyToControlBlock(record);
        return;
    case RecINDEXED:
        if (record.keyItem == nullptr)
            internalError(cobolIoUnit, __LINE__, "No key item for record " + recordOfProcess(record, process));
        keyGroup(record, process);  // the key field is the file key's: refused without one
        genKeyToControlBlock(record);
        return;
    default:
        // A serial file is read in its order only: a keyed option cannot reach a record.
        internalError(cobolIoUnit, __LINE__,
                      "Keyed " + AString(enumToString(process.procOption)) + " of serial record " +
                          recordOfProcess(record, process));
    }
}

void readInto(const Gex_Record& record, const AString& phrase, unsigned column, const AString& tail) {
    codeLine(cobolIoUnit, __LINE__, col(column), "READ " + phrase);
    codeLine(cobolIoUnit, __LINE__, col(column + 2), "INTO " + record.genName());
    codeLine(cobolIoUnit, __LINE__, col(column + 2), "OF QYZRCD-" + record.genName() + "-GP" + tail);
}

}  // namespace cobol_io

using namespace cobol_io;

namespace {
// The open test: the body is skipped while the file is not open.
void openTest(const Gex_Record& record, const Gex_Process& process) {
    codeLine(cobolIoUnit, __LINE__, col(12), "IF NOT " + controlBlock(record, process) + "-OPEN");
    codeLine(cobolIoUnit, __LINE__, col(14), "GO TO QYZIOPR-" + process.genName() + "-END");
    codeLine(cobolIoUnit, __LINE__, col(12), "END-IF");
}

// The request, the verb on the file's buffer and the record it is written from.
void writeFromRecord(const Gex_Record& record, const Gex_Process& process, const char* request, const char* verb) {
    const AString& file = fileName(record, process);
    codeLine(cobolIoUnit, __LINE__, col(12), "SET " + controlBlock(record, process) + "-REQ-" + request + " TO TRUE");
    codeLine(cobolIoUnit, __LINE__, col(12), AString(verb) + " QYZBUF-" + file);
    codeLine(cobolIoUnit, __LINE__, col(14), "FROM " + record.genName());
    codeLine(cobolIoUnit, __LINE__, col(14), "OF QYZRCD-" + record.genName() + "-GP");
}

// The keyed READ of INQUIRY (request READ, with the lock phrase) and UPDATE (request READU).
void keyedRead(const Gex_Record& record, const Gex_Process& process, const char* request, const AString& lock) {
    keyIn(record, process);
    codeLine(cobolIoUnit, __LINE__, col(12), "SET " + controlBlock(record, process) + "-REQ-" + request + " TO TRUE");
    readInto(record, "QYZFILE-" + fileName(record, process), 12, lock);
    if (record.recordType != RecRELATIVE) codeLine(cobolIoUnit, __LINE__, col(14), "KEY IS " + keyGroup(record, process));
}

// DELETE and REPLACE accept only the record this program read for update, except on HXABATCH,
// which only tests that the file is open.
void updateCheck(const Gex_Record& record, const Gex_Process& process, bool replace) {
    if (taskSet.targetSystem() == SysHXABATCH) openTest(record, process);
    else genKeyCheck(record, process, replace);
}
}  // namespace

void genCobolIO_Error(const Gex_Record& record, const Gex_Process& process) {
    const AString& file = fileName(record, process);
    codeLine(cobolIoUnit, __LINE__, col(12), "IF " + controlBlock(record, process) + "-RC = ZEROES");
    codeLine(cobolIoUnit, __LINE__, col(14), "MOVE ZEROES TO QYZRT8");
    codeLine(cobolIoUnit, __LINE__, col(14), "MOVE ZEROES TO QYZSTA-" + file + "-RC");
    codeLine(cobolIoUnit, __LINE__, col(12), "ELSE");
    io_lines::fileStatusFailure(cobolIoUnit, __LINE__, file, 14);
    switch (process.procOption) {
    case OptINQUIRY:
    case OptSCAN:
    case OptSCANBACK:
    case OptUPDATE:
        codeLine(cobolIoUnit, __LINE__, col(14), "IF QYZSTA-" + file + "-ERR");
        codeLine(cobolIoUnit, __LINE__, col(16), "GO TO QYZIOPR-" + process.genName() + "-END");
        codeLine(cobolIoUnit, __LINE__, col(14), "END-IF");
        break;
    default: break;
    }
    codeLine(cobolIoUnit, __LINE__, col(12), "END-IF");
}

void genCobolIO_Add(const Gex_Record& record, const Gex_Process& process) {
    genScanSwitchOff(record);
    if (record.recordType != RecSERIAL) keyIn(record, process);
    genOutputLength(record, false);
    writeFromRecord(record, process, "WRITE", "WRITE");
    genCobolIO_Error(record, process);
}

void genCobolIO_Close(const Gex_Record& record, const Gex_Process& process) {
    const AString& file = fileName(record, process);
    if (runTarget().workstation) {
        // The XCB is addressed through the FIB pointer: while it is NULL the XCB is found first.
        codeLine(cobolIoUnit, __LINE__, col(12), "IF QYZFILE-" + file + "-FIB-PTR = NULL");
        codeLine(cobolIoUnit, __LINE__, col(14), "PERFORM QYZOPENXCB-" + file);
        codeLine(cobolIoUnit, __LINE__, col(12), "END-IF");
    }
    codeLine(cobolIoUnit, __LINE__, col(12), "PERFORM QYZCLOSE-" + file + "-HARD");
}

void genCobolIO_Delete(const Gex_Record& record, const Gex_Process& process) {
    genScanSwitchOff(record);
    updateCheck(record, process, false);
    codeLine(cobolIoUnit, __LINE__, col(12), "SET " + controlBlock(record, process) + "-REQ-DELETE TO TRUE");
    codeLine(cobolIoUnit, __LINE__, col(12), "DELETE QYZFILE-" + fileName(record, process));
    genCobolIO_Error(record, process);
}

void genCobolIO_Inquiry(const Gex_Record& record, const Gex_Process& process) {
    const AString lock = lockPhrase(record);
    genScanSwitchOff(record);
    keyedRead(record, process, "READ", " " + lock);
    genCobolIO_Error(record, process);
    genInputLength(record);
}

void genCobolIO_Replace(const Gex_Record& record, const Gex_Process& process) {
    genScanSwitchOff(record);
    updateCheck(record, process, true);
    genOutputLength(record, false);
    writeFromRecord(record, process, "REWRITE", "REWRITE");
    genCobolIO_Error(record, process);
}

void genCobolIO_Update(const Gex_Record& record, const Gex_Process& process) {
    genScanSwitchOff(record);
    keyedRead(record, process, "READU", AString());
    codeLine(cobolIoUnit, __LINE__, col(12), "MOVE " + quotedLiteral(record.genName(), '"') + " TO " + controlBlock(record, process) + "-CURRENT");
    genCobolIO_Error(record, process);
    genInputLength(record);
}

void genCobolIOProcess(const Gex_Record& record, const Gex_Process& process) {
    const Enum_ProcOption option = process.procOption;
    if (option != OptCLOSE) codeLine(cobolIoUnit, __LINE__, col(12), "PERFORM QYZOPEN-" + fileName(record, process));
    // DELETE and REPLACE test the open state after their key check.
    if (option != OptCLOSE && option != OptDELETE && option != OptREPLACE) openTest(record, process);
    switch (option) {
    case OptADD: genCobolIO_Add(record, process); break;
    case OptCLOSE: genCobolIO_Close(record, process); break;
    case OptDELETE: genCobolIO_Delete(record, process); break;
    case OptINQUIRY: genCobolIO_Inquiry(record, process); break;
    case OptREPLACE: genCobolIO_Replace(record, process); break;
    case OptSCAN: genCobolIO_Scan(record, process); break;
    case OptSCANBACK: genCobolIO_Scanback(record, process); break;
    case OptUPDATE: genCobolIO_Update(record, process); break;
    default: break;
    }
    codeLine(cobolIoUnit, __LINE__, col(12), "CONTINUE.");
    codeLine(cobolIoUnit, __LINE__, col(8), "QYZIOPR-" + process.genName() + "-END.");
}
