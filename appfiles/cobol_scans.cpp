// SCAN and SCANBACK with COBOL verbs. Each START and READ is followed by the status epilogue of
// the COBOL I/O processes, which skips the rest of the scan after an error. On the midrange
// target the file status 10 (end of file) keeps a forward scan at the end and lets a backward
// scan start again from the last record.
#include "appfiles/cobol_scans.h"

#include <optional>

#include "appfiles/cobol_io_processes.h"
#include "appfiles/io_process_writers.h"
#include "model/files.h"
#include "model/processes.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/control_record.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/target_profile.h"
#include "services/task_set.h"

using namespace cobol_io;

namespace {

// The status epilogue, two columns further in.
void indentedEpilogue(const Gex_Record& record, const Gex_Process& process) {
    const auto scope = IndentScope::relative(2);
    genCobolIO_Error(record, process);
}

// The key to the file's key field, two columns further in.
void indentedKeyIn(const Gex_Record& record, const Gex_Process& process) {
    const auto scope = IndentScope::relative(2);
    keyIn(record, process);
}

bool hasExternalRelKey(const Gex_Record& record) { return record.file != nullptr && record.file->hasExternalRelKey(); }

// A START from the key field: "START QYZFILE-<file>" + tail, "KEY <relation> <key group>".
void start(const AString& file, const AString& tail, unsigned column, const AString& key) {
    codeLine(cobolIoUnit, __LINE__, col(column), "START QYZFILE-" + file + tail);
    codeLine(cobolIoUnit, __LINE__, col(column + 2), "KEY " + key);
}

void scanForwardStarts(const Gex_Record& record, const Gex_Process& process, const AString& lock) {
    const AString& file = fileName(record, process);
    const AString c = controlBlock(record, process);
    const AString key = keyGroup(record, process);
    if (record.usedInSetScan) {
        // A set scan starts at the key it was given.
        codeLine(cobolIoUnit, __LINE__, col(12), "IF QYZFILE-" + file + "-SCAN-SW-ON");
        codeLine(cobolIoUnit, __LINE__, col(14), "SET QYZFILE-" + file + "-SCAN-SW-OFF TO TRUE");
        indentedKeyIn(record, process);
        codeLine(cobolIoUnit, __LINE__, col(14), "SET " + c + "-REQ-START TO TRUE");
        start(file, " " + lock, 14, ">= " + key);
        indentedEpilogue(record, process);
        codeLine(cobolIoUnit, __LINE__, col(12), "END-IF");
    }
    // After an ADD the scan goes on after the record written.
    codeLine(cobolIoUnit, __LINE__, col(12), "IF " + c + "-REQ-WRITE");
    codeLine(cobolIoUnit, __LINE__, col(14), "SET " + c + "-REQ-START TO TRUE");
    start(file, " " + lock, 14, "> " + key);
    indentedEpilogue(record, process);
    codeLine(cobolIoUnit, __LINE__, col(12), "END-IF");
    if (record.file->fileType != FileDynKIDX) return;
    // After a backward read one record is read forward, so that READ NEXT turns.
    codeLine(cobolIoUnit, __LINE__, col(12), "IF " + c + "-REQ-READPREV");
    codeLine(cobolIoUnit, __LINE__, col(14), "SET " + c + "-REQ-READNEXT TO TRUE");
    readInto(record, "QYZFILE-" + file + " NEXT RECORD", 14, AString());
    codeLine(cobolIoUnit, __LINE__, col(12), "END-IF");
}

void scanForwardRelativeStart(const Gex_Record& record, const Gex_Process& process, const AString& lock) {
    const AString c = controlBlock(record, process);
    codeLine(cobolIoUnit, __LINE__, col(12), "IF " + c + "-REQ-WRITE");
    codeLine(cobolIoUnit, __LINE__, col(14), "SET " + c + "-REQ-START TO TRUE");
    start(fileName(record, process), " " + lock, 14,
          "> " + c + (hasExternalRelKey(record) ? "-REL-KEY-EXT" : "-REL-KEY"));
    codeLine(cobolIoUnit, __LINE__, col(12), "END-IF");
    genCobolIO_Error(record, process);
}

void scanForwardRead(const Gex_Record& record, const Gex_Process& process, const AString& lock) {
    const AString& file = fileName(record, process);
    const AString c = controlBlock(record, process);
    if (!runTarget().midrange) {
        codeLine(cobolIoUnit, __LINE__, col(12), "SET " + c + "-REQ-READNEXT TO TRUE");
        readInto(record, "QYZFILE-" + file + " NEXT RECORD", 12, " " + lock);
        return;
    }
    const bool indexed = record.recordType == RecINDEXED;
    const AString f = "QYZFILE-" + file;
    // A forward scan that met the end of the file stays there.
    codeLine(cobolIoUnit, __LINE__, col(12), "IF (" + f + "-SCAN-SW-OFF");
    codeLine(cobolIoUnit, __LINE__, col(14), "AND " + f + "-REQ-READNEXT");
    codeLine(cobolIoUnit, __LINE__, col(14), "AND (" + f + "-RC = 10))");
    codeLine(cobolIoUnit, __LINE__, col(14), "CONTINUE");
    std::optional<IndentScope> nested;
    if (indexed) {
        // One that follows a backward scan that met the beginning starts again.
        codeLine(cobolIoUnit, __LINE__, col(12), "ELSE IF (" + f + "-REQ-READPREV)");
        codeLine(cobolIoUnit, __LINE__, col(14), "AND (" + f + "-RC = 10)");
        readInto(record, f + " FIRST", 14, " " + lock);
        nested.emplace(IndentScope::relative(2));
    }
    codeLine(cobolIoUnit, __LINE__, col(12), "ELSE");
    codeLine(cobolIoUnit, __LINE__, col(14), "SET " + c + "-REQ-READNEXT");
    codeLine(cobolIoUnit, __LINE__, col(16), "TO TRUE");
    readInto(record, f + " NEXT RECORD", 14, " " + lock);
    codeLine(cobolIoUnit, __LINE__, col(12), "END-IF");
    if (indexed) {
        nested.reset();
        codeLine(cobolIoUnit, __LINE__, col(12), "END-IF");
    }
}

void scanbackStartAfterOpen(const Gex_Record& record, const Gex_Process& process, const AString& lock) {
    const AString& file = fileName(record, process);
    const AString c = controlBlock(record, process);
    const AString f = "QYZFILE-" + file;
    if (record.usedInSetScan) {
        codeLine(cobolIoUnit, __LINE__, col(12), "IF ((" + c + "-REQ-OPENIO");
        codeLine(cobolIoUnit, __LINE__, col(14), "OR " + c + "-REQ-OPENI)");
        codeLine(cobolIoUnit, __LINE__, col(14), "AND " + f + "-SCAN-SW-OFF)");
        if (runTarget().midrange) {
            codeLine(cobolIoUnit, __LINE__, col(14), "OR ((" + f + "-RC = 10)");
            codeLine(cobolIoUnit, __LINE__, col(14), "AND " + f + "-SCAN-SW-OFF)");
        }
    } else {
        codeLine(cobolIoUnit, __LINE__, col(12), "IF (" + c + "-REQ-OPENIO");
        codeLine(cobolIoUnit, __LINE__, col(14), "OR " + c + "-REQ-OPENI)");
    }
    if (runTarget().midrange) {
        codeLine(cobolIoUnit, __LINE__, col(14), "SET " + f + "-SCAN-SW-OFF TO TRUE");
        codeLine(cobolIoUnit, __LINE__, col(14), "IF (" + f + "-REQ-READPREV)");
        codeLine(cobolIoUnit, __LINE__, col(16), "AND (" + f + "-RC = 10)");
        codeLine(cobolIoUnit, __LINE__, col(16), "CONTINUE");
        codeLine(cobolIoUnit, __LINE__, col(14), "ELSE");
        readInto(record, f + " LAST", 16, " " + lock);
        codeLine(cobolIoUnit, __LINE__, col(14), "END-IF");
        codeLine(cobolIoUnit, __LINE__, col(14), "SET " + f + "-REQ-READPREV TO TRUE");
    } else {
        // The scan starts at the end of the file.
        const AString key = keyGroup(record, process);
        codeLine(cobolIoUnit, __LINE__, col(14), "MOVE HIGH-VALUES");
        codeLine(cobolIoUnit, __LINE__, col(16), "TO " + key);
        codeLine(cobolIoUnit, __LINE__, col(14), "SET " + c + "-REQ-START TO TRUE");
        start(file, AString(), 14, "<= " + key);
    }
    indentedEpilogue(record, process);
    if (runTarget().midrange) {
        // READ LAST has delivered the record.
        codeLine(cobolIoUnit, __LINE__, col(14), "IF " + c + "-RC = ZEROES");
        codeLine(cobolIoUnit, __LINE__, col(16), "GO TO QYZIOPR-" + process.genName() + "-END");
        codeLine(cobolIoUnit, __LINE__, col(14), "END-IF");
    }
    codeLine(cobolIoUnit, __LINE__, col(12), "END-IF");
}

void scanbackSetScanStart(const Gex_Record& record, const Gex_Process& process, const AString& lock) {
    const AString& file = fileName(record, process);
    const AString c = controlBlock(record, process);
    const AString f = "QYZFILE-" + file;
    const AString key = keyGroup(record, process);
    codeLine(cobolIoUnit, __LINE__, col(12), "IF " + f + "-SCAN-SW-ON");
    indentedKeyIn(record, process);
    if (runTarget().midrange) {
        // START KEY =, else START KEY >, else the last record.
        codeLine(cobolIoUnit, __LINE__, col(14), "SET " + f + "-REQ-READPREV TO TRUE");
        codeLine(cobolIoUnit, __LINE__, col(14), "IF (" + key + " = HIGH-VALUES)");
        readInto(record, f + " LAST", 16, " " + lock);
        codeLine(cobolIoUnit, __LINE__, col(14), "ELSE");
        codeLine(cobolIoUnit, __LINE__, col(16), "SET " + c + "-REQ-START");
        codeLine(cobolIoUnit, __LINE__, col(18), "TO TRUE");
        start(file, " " + lock, 16, "= " + key);
        codeLine(cobolIoUnit, __LINE__, col(16), "IF NOT (" + c + "-RC = ZEROES)");
        start(file, " " + lock, 18, "> " + key);
        codeLine(cobolIoUnit, __LINE__, col(18), "IF NOT (" + c + "-RC = ZEROES)");
        readInto(record, f + " LAST", 20, " " + lock);
        codeLine(cobolIoUnit, __LINE__, col(18), "ELSE");
        codeLine(cobolIoUnit, __LINE__, col(20), "SET " + f + "-SCAN-SW-OFF TO TRUE");
        codeLine(cobolIoUnit, __LINE__, col(18), "END-IF");
        codeLine(cobolIoUnit, __LINE__, col(16), "END-IF");
        codeLine(cobolIoUnit, __LINE__, col(14), "END-IF");
    } else {
        codeLine(cobolIoUnit, __LINE__, col(14), "SET " + c + "-REQ-START TO TRUE");
        codeLine(cobolIoUnit, __LINE__, col(14), "SET " + f + "-SCAN-SW-OFF TO TRUE");
        start(file, AString(), 14, "<= " + key);
    }
    indentedEpilogue(record, process);
    codeLine(cobolIoUnit, __LINE__, col(12), "END-IF");
}

void scanbackTurn(const Gex_Record& record, const Gex_Process& process, const AString& lock) {
    const AString& file = fileName(record, process);
    const AString c = controlBlock(record, process);
    const AString key = keyGroup(record, process);
    // After an ADD the scan goes on before the record written.
    codeLine(cobolIoUnit, __LINE__, col(12), "IF " + c + "-REQ-WRITE");
    codeLine(cobolIoUnit, __LINE__, col(14), "SET " + c + "-REQ-START TO TRUE");
    if (runTarget().midrange) start(file, " " + lock, 14, "= " + key);
    else start(file, AString(), 14, "< " + key);
    // After a forward read the scan turns.
    codeLine(cobolIoUnit, __LINE__, col(12), "ELSE");
    codeLine(cobolIoUnit, __LINE__, col(14), "IF " + c + "-REQ-READNEXT");
    codeLine(cobolIoUnit, __LINE__, col(16), "IF QYZSTA-" + file + "-OK");
    codeLine(cobolIoUnit, __LINE__, col(18), "SET " + c + "-REQ-READPREV TO TRUE");
    if (!runTarget().midrange) {
        readInto(record, "QYZFILE-" + file + " PREVIOUS", 18, AString());
        codeLine(cobolIoUnit, __LINE__, col(16), "ELSE");
        codeLine(cobolIoUnit, __LINE__, col(18), "IF QYZSTA-" + file + "-EOF");
        codeLine(cobolIoUnit, __LINE__, col(20), "MOVE HIGH-VALUES");
        codeLine(cobolIoUnit, __LINE__, col(22), "TO " + key);
        codeLine(cobolIoUnit, __LINE__, col(20), "SET " + c + "-REQ-START TO TRUE");
        start(file, AString(), 20, "<= " + key);
        codeLine(cobolIoUnit, __LINE__, col(18), "END-IF");
    }
    codeLine(cobolIoUnit, __LINE__, col(16), "END-IF");
    codeLine(cobolIoUnit, __LINE__, col(14), "END-IF");
    codeLine(cobolIoUnit, __LINE__, col(12), "END-IF");
    genCobolIO_Error(record, process);
}

void scanbackRead(const Gex_Record& record, const Gex_Process& process, const AString& lock) {
    const AString& file = fileName(record, process);
    const AString f = "QYZFILE-" + file;
    codeLine(cobolIoUnit, __LINE__, col(12), "SET " + controlBlock(record, process) + "-REQ-READPREV TO TRUE");
    if (!runTarget().midrange) {
        readInto(record, f + " PREVIOUS", 12, AString());
        return;
    }
    // While the switch is on, the START KEY = of the set scan has found the record itself.
    codeLine(cobolIoUnit, __LINE__, col(12), "IF " + f + "-SCAN-SW-ON");
    readInto(record, f, 14, " " + lock);
    codeLine(cobolIoUnit, __LINE__, col(14), "SET " + f + "-SCAN-SW-OFF TO TRUE");
    codeLine(cobolIoUnit, __LINE__, col(12), "ELSE");
    readInto(record, f + " PRIOR", 14, " " + lock);
    codeLine(cobolIoUnit, __LINE__, col(12), "END-IF");
}
}  // namespace

void genCobolIO_Scan(const Gex_Record& record, const Gex_Process& process) {
    const AString lock = lockPhrase(record);
    fileName(record, process);  // a record without a file is refused before any line
    if (record.recordType == RecINDEXED) scanForwardStarts(record, process, lock);
    else if (record.recordType == RecRELATIVE) scanForwardRelativeStart(record, process, lock);
    scanForwardRead(record, process, lock);
    if (record.recordType == RecRELATIVE && hasExternalRelKey(record)) {
        const AString c = controlBlock(record, process);
        codeLine(cobolIoUnit, __LINE__, col(12), "MOVE " + c + "-REL-KEY-EXT");
        codeLine(cobolIoUnit, __LINE__, col(14), "TO " + c + "-REL-KEY");
    }
    genCobolIO_Error(record, process);
    genRelKeyFromControlBlock(record);
    genInputLength(record);
}

void genCobolIO_Scanback(const Gex_Record& record, const Gex_Process& process) {
    // A backward scan positions by the key field of an indexed file; serial and relative files
    // have none.
    if (record.recordType != RecINDEXED)
        internalError(cobolIoUnit, __LINE__,
                      "SCANBACK needs an indexed record: " + record.gexName() + " of process " + process.gexName());
    const AString lock = lockPhrase(record);
    keyGroup(record, process);  // a record without a file key is refused before any line
    scanbackStartAfterOpen(record, process, lock);
    if (record.usedInSetScan) scanbackSetScanStart(record, process, lock);
    scanbackTurn(record, process, lock);
    scanbackRead(record, process, lock);
    genCobolIO_Error(record, process);
    genInputLength(record);
}
