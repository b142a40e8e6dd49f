// The options of processes on files served by the run-time file services. Each option moves
// what the request needs (keys, lengths) into the file's blocks, calls the service and takes the
// record's length and position back; a scan keeps its position in the XCB's key value.
#include "appfiles/service_io_processes.h"

#include "appfiles/io_lines.h"
#include "appfiles/io_option_writers.h"
#include "appfiles/io_process_writers.h"
#include "model/files.h"
#include "model/processes.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"
#include "services/task_set.h"

namespace {
Module module("ZQNRCVPR", "A1");

// The record's key into the file's blocks: the relative key of a RELATIVE record, the key item
// of an INDEXED one; a SERIAL record has none.
void keyIn(const Gex_Record& record, const Gex_Process& process) {
    requireRecordKey(record, process);
    genRelKeyToControlBlock(record);
    genKeyToControlBlock(record);
}

// `genKeyToControlBlock` under a condition: the condition's lines, the move indented by 2, END-IF.
void keyInWhen(const Gex_Record& record, const AString& condition, const AString& orCondition = AString()) {
    codeLine(module, __LINE__, col(12), "IF " + condition);
    if (!orCondition.empty()) codeLine(module, __LINE__, col(14), "OR " + orCondition);
    {
        const auto scope = IndentScope::relative(2);
        genKeyToControlBlock(record);
    }
    codeLine(module, __LINE__, col(12), "END-IF");
}

// After a successful scan of an INDEXED record the key read is the position of the next scan.
void keepScanPosition(const Gex_Record& record, const AString& file) {
    if (record.recordType != RecINDEXED) return;
    keyInWhen(record, "QYZSTA-" + file + "-OK", "QYZSTA-" + file + "-DUP");
}

bool isKidx(const Gex_File& file) { return file.fileType == FileRtsKIDX; }

void genServiceIO_Add(const Gex_Record& record, const Gex_Process& process) {
    genScanSwitchOff(record);
    keyIn(record, process);
    genOutputLength(record, false);
    genServiceIO_Call(record, isKidx(*record.file) ? "QYZRTS-KIDX-ADD" : "QYZRTS-FILE-WRITE");
}

void genServiceIO_Close(const Gex_Record& record) {
    const AString& file = record.file->genName();
    codeLine(module, __LINE__, col(12), "IF QYZFILE-" + file + "-FIB-PTR = NULL");
    codeLine(module, __LINE__, col(14), "PERFORM QYZOPENXCB-" + file);
    codeLine(module, __LINE__, col(12), "END-IF");
    codeLine(module, __LINE__, col(12), "PERFORM QYZCLOSE-" + file + "-HARD");
}

void genServiceIO_Delete(const Gex_Record& record, const Gex_Process& process) {
    genScanSwitchOff(record);
    genKeyCheck(record, process, false);
    genServiceIO_Call(record, "QYZRTS-KIDX-DELETE");
}

void genServiceIO_Inquiry(const Gex_Record& record, const Gex_Process& process) {
    genScanSwitchOff(record);
    keyIn(record, process);
    genServiceIO_Call(record, "QYZRTS-KIDX-INQUIRY");
    genInputLength(record);
}

void genServiceIO_Replace(const Gex_Record& record, const Gex_Process& process) {
    genScanSwitchOff(record);
    genKeyCheck(record, process, true);
    genOutputLength(record, false);
    genServiceIO_Call(record, "QYZRTS-KIDX-REPLACE");
}

void genServiceIO_Scan(const Gex_Record& record, const Gex_Process& process) {
    const AString& file = record.file->genName();
    if (record.recordType == RecINDEXED) {
        requireRecordKey(record, process);
        // A pending set scan starts at its own key.
        if (record.usedInSetScan) keyInWhen(record, "QYZFILE-" + file + "-SCAN-SW-ON");
    }
    genServiceIO_Call(record, isKidx(*record.file) ? "QYZRTS-KIDX-SCAN" : "QYZRTS-FILE-READ");
    genRelKeyFromControlBlock(record);
    keepScanPosition(record, file);
    genInputLength(record);
}

void genServiceIO_Scanback(const Gex_Record& record, const Gex_Process& process) {
    const AString& file = record.file->genName();
    if (record.recordType == RecINDEXED) {
        requireRecordKey(record, process);
        // Only an INDEXED record has a key to start at; for any other the block would be empty.
        if (record.usedInSetScan) keyInWhen(record, "QYZFILE-" + file + "-SCAN-SW-ON");
    }
    genServiceIO_Call(record, "QYZRTS-KIDX-SCANBACK");
    keepScanPosition(record, file);
    genInputLength(record);
}

void genServiceIO_Update(const Gex_Record& record, const Gex_Process& process) {
    genScanSwitchOff(record);
    keyIn(record, process);
    io_lines::ioRecordReadForUpdate(module, __LINE__, record);
    genServiceIO_Call(record, "QYZRTS-KIDX-UPDATE");
    genInputLength(record);
}
}  // namespace

void genServiceIO_Call(const Gex_Record& record, const AString& service) {
    if (record.file == nullptr) internalError(module, __LINE__, "Record without a file: " + record.gexName());
    io_lines::recordServiceRequest(module, __LINE__, service, record.file->genName(), record.genName(), 12);
}

void genServiceIOProcess(const Gex_Record& record, const Gex_Process& process) {
    const AString exitLabel = io_lines::ioOptionStart(module, __LINE__, record, process);
    switch (process.procOption) {
    case OptADD: genServiceIO_Add(record, process); break;
    case OptCLOSE: genServiceIO_Close(record); break;
    case OptDELETE: genServiceIO_Delete(record, process); break;
    case OptINQUIRY: genServiceIO_Inquiry(record, process); break;
    case OptREPLACE: genServiceIO_Replace(record, process); break;
    case OptSCAN: genServiceIO_Scan(record, process); break;
    case OptSCANBACK: genServiceIO_Scanback(record, process); break;
    case OptUPDATE: genServiceIO_Update(record, process); break;
    default: break;
    }
    io_lines::ioExitParagraph(module, __LINE__, exitLabel);
}
