// The FILE SECTION: one FD per used file with COBOL I/O. The record area is only a buffer (the
// application's records live in working storage and are moved in and out of it), laid out for
// an indexed file so that every key of the file has a named field at its offset.
#include "appfiles/file_section.h"

#include <cstdint>

#include "driver/tasks.h"
#include "model/data_clauses.h"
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
Module module("ZQNRCFDF", "C1");

// The print file is written through the print services, not through an FD.
constexpr const char* kPrintFile = "QYZPRINT";

bool takesFileSection(const Gex_File& file) {
    return file.isUsed && file.gexName() != kPrintFile && file.isTypeCOBOLIO();
}
}  // namespace

void Task_GenAppl::genFileSection() const {
    bool headerWritten = false;
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll)) {
        if (!takesFileSection(*file)) continue;
        if (!headerWritten) {
            codeLine(module, __LINE__, col(8), "FILE SECTION.");
            headerWritten = true;
        }
        genFileDescription(*file);
    }
}

void genFileDescription(const Gex_File& file) {
    const AString& f = file.genName();
    const Enum_System target = taskSet.targetSystem();
    const std::uint32_t maximum = file.maxRecordLength;

    codeLine(module, __LINE__, col(8), AString("FD  QYZFILE-") + f + (target == SysRXMDS ? "" : " EXTERNAL"));
    if (file.hasVariableRecs) {
        codeLine(module, __LINE__, col(12), "RECORD IS VARYING IN SIZE");
        codeLine(module, __LINE__, col(14), AString("FROM ") + AString(file.minRecordLength) + " TO " + AString(maximum));
        codeLine(module, __LINE__, col(14), AString("DEPENDING ON QYZFILEX-") + f + "-LL");
    } else {
        codeLine(module, __LINE__, col(12), AString("RECORD CONTAINS ") + AString(maximum) + " CHARACTERS");
    }
    if (file.organisation == RecSERIAL && file.fileType == FileBSEQ) {
        if (target == SysRXMDS) {
            codeLine(module, __LINE__, col(12), "BLOCK CONTAINS 0 RECORDS");
        } else {
            codeLine(module, __LINE__, col(12), AString("RECORDING MODE ") + (file.hasVariableRecs ? "V" : "F"));
            codeLine(module, __LINE__, col(12),
                 target == SysHXBBATCH ? "BLOCK CONTAINS 1 RECORDS" : "BLOCK CONTAINS 0 RECORDS");
        }
    }
    codeLine(module, __LINE__, col(12), AString("DATA RECORD IS QYZBUF-") + f + ".");

    if (file.organisation != RecINDEXED) {
        codeLine(module, __LINE__, col(8), AString("01  QYZBUF-") + f + " ", "PIC X(" + AString(maximum) + ").");
        return;
    }
    codeLine(module, __LINE__, col(8), AString("01  QYZBUF-") + f + ".");
    codeLine(module, __LINE__, col(12), AString("02  QYZBUF-") + f + "-AREA.");
    const FileKey* primary = file.pPrimaryKey();
    genKeyArea(*primary, file);
    for (const FileKey* key : objects<FileKey>(file.keys)) {
        if (key == primary) continue;
        codeLine(module, __LINE__, col(12), AString("02  FILLER REDEFINES QYZBUF-") + f + "-AREA.");
        genKeyArea(*key, file);
    }
}

void genKeyArea(const FileKey& key, const Gex_File& file) {
    const AString& f = file.genName();
    const AString suffix = key.cobolSuffix();
    const std::uint32_t offset = key.offset();
    const std::uint32_t length = key.length();
    // The file analysis checks that a file's records agree on their keys, not that a key lies
    // inside the longest record; a key reaching past it would leave a filler of negative size.
    const std::uint64_t end = std::uint64_t{offset} + length;
    if (end > file.maxRecordLength)
        internalError(module, __LINE__,
                      AString("Key ") + suffix + " of file " + file.gexName() + " ends at " + AString(end) +
                          ", beyond the record length " + AString(file.maxRecordLength));
    const std::uint32_t rest = file.maxRecordLength - offset - length;

    if (offset != 0) codeLine(module, __LINE__, col(14), "05  FILLER   ", "PIC X(" + AString(offset) + ").");
    codeLine(module, __LINE__, col(14), AString("05  QYZBUF-") + f + "-" + suffix + "G.");
    codeLine(module, __LINE__, col(16), AString("10  QYZBUF-") + f + "-" + suffix);
    key.keyItem->genPicClause(true, DelimNone);
    key.keyItem->genUsageClause(DelimPeriod);
    if (rest != 0) codeLine(module, __LINE__, col(14), "05  FILLER  ", "PIC X(" + AString(rest) + ").");
}
