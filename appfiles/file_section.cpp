// The FILE SECTION: one FD per used file with COBOL I/O. The record area is only a buffer (the
// application's records live in working storage and are moved in and out of it), laid out for
// an indexed file so that every key of the file has a named field at its offset.
#include "appfiles/file_section.h"

#include <cstdint>

#include "driver/task_set.h"
#include "driver/tasks.h"
#include "model/data_clauses.h"
#include "model/file_keys.h"
#include "model/files.h"
#include "model/record_items.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/sequence.h"

namespace {
Module module("ZQNRCFDF", "C1");

constexpr const char* kColumn8 = "\t\a.";
constexpr const char* kColumn12 = "\t\v.";
constexpr const char* kColumn14 = "\t\r.";
constexpr const char* kColumn16 = "\t\x0f.";

// The print file is written through the print services, not through an FD.
constexpr const char* kPrintFile = "QYZPRINT";

void line(unsigned long lineNo, const char* column, const AString& text) {
    gen.Code(module, lineNo) << column << text;
    gen.endLine();
}

// A text and a PICTURE X clause of that size at the PICTURE tab stop.
void pictureLine(unsigned long lineNo, const char* column, const AString& text, std::uint32_t size) {
    gen.Code(module, lineNo) << column << text << tabPIC << "PIC X(" << size << ").";
    gen.endLine();
}

bool takesFileSection(const Gex_File& file) {
    return file.isUsed && file.gexName() != kPrintFile && file.isTypeCOBOLIO();
}
}  // namespace

void Task_GenAppl::genFileSection() const {
    bool headerWritten = false;
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll)) {
        if (!takesFileSection(*file)) continue;
        if (!headerWritten) {
            line(__LINE__, kColumn8, "FILE SECTION.");
            headerWritten = true;
        }
        genFileDescription(*file);
    }
}

void genFileDescription(const Gex_File& file) {
    const AString& f = file.genName();
    const Enum_System target = taskSet.targetSystem();
    const std::uint32_t maximum = file.maxRecordLength;

    line(__LINE__, kColumn8, AString("FD  QYZFILE-") + f + (target == SysRXMDS ? "" : " EXTERNAL"));
    if (file.hasVariableRecs) {
        line(__LINE__, kColumn12, "RECORD IS VARYING IN SIZE");
        line(__LINE__, kColumn14, AString("FROM ") + AString(file.minRecordLength) + " TO " + AString(maximum));
        line(__LINE__, kColumn14, AString("DEPENDING ON QYZFILEX-") + f + "-LL");
    } else {
        line(__LINE__, kColumn12, AString("RECORD CONTAINS ") + AString(maximum) + " CHARACTERS");
    }
    if (file.organisation == RecSERIAL && file.fileType == FileBSEQ) {
        if (target == SysRXMDS) {
            line(__LINE__, kColumn12, "BLOCK CONTAINS 0 RECORDS");
        } else {
            line(__LINE__, kColumn12, AString("RECORDING MODE ") + (file.hasVariableRecs ? "V" : "F"));
            line(__LINE__, kColumn12,
                 target == SysHXBBATCH ? "BLOCK CONTAINS 1 RECORDS" : "BLOCK CONTAINS 0 RECORDS");
        }
    }
    line(__LINE__, kColumn12, AString("DATA RECORD IS QYZBUF-") + f + ".");

    if (file.organisation != RecINDEXED) {
        pictureLine(__LINE__, kColumn8, AString("01  QYZBUF-") + f + " ", maximum);
        return;
    }
    line(__LINE__, kColumn8, AString("01  QYZBUF-") + f + ".");
    line(__LINE__, kColumn12, AString("02  QYZBUF-") + f + "-AREA.");
    const FileKey* primary = file.pPrimaryKey();
    genKeyArea(*primary, file);
    for (const FileKey* key : objects<FileKey>(file.keys)) {
        if (key == primary) continue;
        line(__LINE__, kColumn12, AString("02  FILLER REDEFINES QYZBUF-") + f + "-AREA.");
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
        internalError(module, 1,
                      AString("Key ") + suffix + " of file " + file.gexName() + " ends at " + AString(end) +
                          ", beyond the record length " + AString(file.maxRecordLength));
    const std::uint32_t rest = file.maxRecordLength - offset - length;

    if (offset != 0) pictureLine(__LINE__, kColumn14, "05  FILLER   ", offset);
    line(__LINE__, kColumn14, AString("05  QYZBUF-") + f + "-" + suffix + "G.");
    line(__LINE__, kColumn16, AString("10  QYZBUF-") + f + "-" + suffix);
    key.keyItem->genPicClause(true, DelimNone);
    key.keyItem->genUsageClause(DelimPeriod);
    if (rest != 0) pictureLine(__LINE__, kColumn14, "05  FILLER  ", rest);
}
