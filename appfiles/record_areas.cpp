// The record I/O areas of native files. The frame around a record is read by the run-time
// services: an eye-catcher, the binary length of what follows it, the record's 4GL name, the
// record and the end marker "*END", so its fields and their sizes are fixed. A serial file
// served by the run-time services carries a 4-byte field more after the name and pads each
// record to the file's longest, so that every frame of the file ends at the same place.
#include "appfiles/record_areas.h"

#include <algorithm>
#include <cstdint>

#include "appfiles/io_process_writers.h"
#include "driver/tasks.h"
#include "model/files.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/sequence.h"
#include "services/task_set.h"

namespace {
Module module("ZQNRCNDF", "G0");

constexpr unsigned long kIoAreaComment = 376;

// The bytes of the frame that the length field counts besides the record: the name (18) and
// the end marker (4), and on a serial file served by the run-time services the field after the
// name (4).
constexpr std::uint32_t kFrameBytes = 22;
constexpr std::uint32_t kRtsSerialFrameBytes = 26;

// Files with COBOL I/O, transaction-monitor commands or the run-time file services, and a file
// whose kind the Control record left at 0; not the message queues and LSQF files, whose record
// groups have a layout of their own.
bool takesIoAreas(const Gex_File& file) {
    const FileKind kind = file.fileType;
    return file.isTypeTXMRIO() || file.isTypeTXMRQueue() || file.isTypeCOBOLIO() || kind == FileRtsSerial ||
           kind == FileRtsKIDX || kind == 0;
}

bool isNativeRecord(const Gex_Record& record) {
    return record.recordType == RecINDEXED || record.recordType == RecRELATIVE || record.recordType == RecSERIAL;
}

bool isTsQueue(const Gex_File& file) {
    return file.fileType == FileTSAuxQueue || file.fileType == FileTSMainQueue;
}

// The buffer that the TS queue commands read into and write from: the delete byte, then room for
// the longest record of the program's TS queues.
void genTsBuffer(std::uint32_t longest) {
    codeLine(module, __LINE__, col(8), "01  QYZTSQ-BUFFER.");
    codeLine(module, __LINE__, col(12), "02  QYZTSQ-QYZDELBYTE           ", "PIC X(1).");
    codeLine(module, __LINE__, col(14), "88  QYZTSQ-QYZDELBYTE-ACTIVE  ", "VALUE X\"00\".");
    codeLine(module, __LINE__, col(14), "88  QYZTSQ-QYZDELBYTE-DELETED ", "VALUE X\"01\".");
    codeLine(module, __LINE__, col(12), "02  QYZTSQ-RECORD.");
    codeLine(module, __LINE__, col(14), "03  FILLER                ", AString("PIC X(") + AString(longest) + ")");
    codeLine(module, __LINE__, col(40), "VALUE SPACE.");
}
}  // namespace

void Task_GenAppl::genNative_Definition() const {
    std::uint32_t tsLongest = 0;
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll)) {
        if (!takesIoAreas(*file)) continue;
        for (const Gex_Record* record : objects<Gex_Record>(file->records)) {
            if (!isNativeRecord(*record)) continue;
            // A call parameter lives in the linkage section, but the TS buffer must hold it too.
            if (isTsQueue(*file)) tsLongest = std::max(tsLongest, record->recordMaxSize);
            if (!record->isCallParm) genNativeIOArea(*record);
        }
    }
    if (tsLongest > 0) genTsBuffer(tsLongest);
}

void genNativeIOArea(const Gex_Record& record) {
    const Gex_File* file = record.file;
    if (file == nullptr)
        internalError(module, __LINE__, AString("Record ") + record.gexName() + " has no file for its I/O area");
    const AString& r = record.genName();
    const bool rtsSerial = file->fileType == FileRtsSerial;
    const std::uint32_t size = record.recordMaxSize;

    sectionHead(module, __LINE__, kIoAreaComment, record.gexName());
    codeLine(module, __LINE__, col(8), "01  QYZRCD-" + r + "-GP.");
    codeLine(module, __LINE__, col(12), "02  QYZRCD-ID               ", "PIC X(8)");
    codeLine(module, __LINE__, col(40), "VALUE \"UXRASGNR\".");
    codeLine(module, __LINE__, col(12), AString("02  QYZRCD-") + r + "-LL   ", AString("PIC S9(8) ") + taskSet.strComp);
    const unsigned long long length = std::uint64_t{size} + (rtsSerial ? kRtsSerialFrameBytes : kFrameBytes);
    codeLine(module, __LINE__, col(40), "VALUE " + AString(length) + ".");
    codeLine(module, __LINE__, col(12), "02  FILLER                  ", "PIC X(18)");
    codeLine(module, __LINE__, col(40), AString("VALUE ") + quotedLiteral(record.gexName(), '"') + ".");
    if (rtsSerial)
        codeLine(module, __LINE__, col(12), "02  FILLER                  ", AString("PIC 9(9) ") + taskSet.strComp + ".");

    record.genProlog();
    record.genAliasComment();
    codeLine(module, __LINE__, col(12), "02  " + r + ".");
    record.genRecordItems(false);
    genRedefiningRecords(record);

    // A record with an occurs count ends where its count says; the run-time services take its
    // length from the length field and look for no end marker.
    if (record.numOccursItem != nullptr) return;
    if (rtsSerial && file->maxRecordLength > size)
        codeLine(module, __LINE__, col(12), "02  FILLER   ", AString("PIC X(") + AString(file->maxRecordLength - size) + ").");
    codeLine(module, __LINE__, col(12), "02  FILLER                  ", "PIC X(4) VALUE \"*END\".");
}
