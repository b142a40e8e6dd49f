// The open sections of native files. The open state a file has in the run unit lives in its XCB,
// which every program of the run unit sees: its open status, the number OPEN-ID of the current
// opening and the count USE-COUNT of the programs that joined it. Each program keeps in its FCB
// the status and the opening it joined, so it notices when another program closed and re-opened
// the file. The midrange target has no XCB: there the FCB alone holds the state, and a changed
// destination is applied to the file with the system's file-override command.
#include "appfiles/native_open.h"

#include <string>

#include "appfiles/destination_check.h"
#include "appfiles/io_lines.h"
#include "driver/tasks.h"
#include "model/file_keys.h"
#include "model/files.h"
#include "model/record_items.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/control_record.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"
#include "services/sequence.h"
#include "services/target_profile.h"
#include "services/task_set.h"

namespace {
Module module("ZQNRCNOP", "E1");

constexpr unsigned long kOpenComment = 377;
constexpr unsigned long kOpenXcbComment = 378;
constexpr unsigned long kOpenInputComment = 379;
constexpr unsigned long kOpenInputOutputComment = 380;
constexpr unsigned long kOpenOutputComment = 381;

// The destination of a file and the field of the file-override command that takes it.
constexpr unsigned kDestinationLength = 65;
constexpr unsigned kOverrideFieldLength = 33;

// What the sections need to know of one file.
struct OpenFile {
    explicit OpenFile(const Gex_File& file);

    const Gex_File& file;
    AString f;       // the file's COBOL name
    AString pfx;     // the block with the open state: the XCB, on the midrange target the FCB
    AString record;  // the COBOL name of the file's first process record
    bool rxmds;
    bool txmr;       // transaction-monitor I/O
    bool cobol;      // COBOL I/O
    bool services;   // I/O through the run-time services
    bool dynamic;    // dynamically allocated: the XCB lies in linkage
    bool serial;     // the first process record is serial; otherwise it is keyed
    bool input, update, location;
    bool extend;     // output goes to the end of a serial KIDX file
};

const Gex_Record& firstProcessRecord(const Gex_File& file) {
    if (file.records.first == nullptr)
        internalError(module, __LINE__, AString("No process record for the open sections of file ") + file.gexName());
    return *objectOf<Gex_Record>(file.records.first);
}

bool isKeyedKind(FileKind kind) { return kind == FileKIDX || kind == FileDynKIDX || kind == FileRtsKIDX; }

OpenFile::OpenFile(const Gex_File& file)
    : file(file),
      f(file.genName()),
      pfx(taskSet.strFileX),
      record(firstProcessRecord(file).genName()),
      rxmds(runTarget().midrange),
      txmr(file.isTypeTXMRIO()),
      cobol(file.isTypeCOBOLIO()),
      services(file.fileType == FileRtsSerial || file.fileType == FileRtsKIDX),
      dynamic(file.isTypeDynAlloc()),
      serial(firstProcessRecord(file).recordType == RecSERIAL),
      input(file.usedForInput),
      update(file.usedForUpdate),
      location(file.usedWithQYZLOC),
      extend(file.organisation == RecSERIAL && isKeyedKind(file.fileType)) {}

// The section of a file: its head comment and "<section>-<file> SECTION.".
AString openSectionHead(unsigned long site, unsigned long comment, const OpenFile& o, const char* section) {
    const AString name = AString(section) + "-" + o.f;
    sectionHead(module, site, comment, o.f);
    sectionLine(module, site, name);
    return name;
}

void hardClose(unsigned long site, unsigned column, const OpenFile& o) {
    codeLine(module, site, col(column), "PERFORM QYZCLOSE-" + o.f + "-HARD");
    terminateTest(module, site, {.column = col(column)});
}

void openXcbOrLeave(unsigned long site, const OpenFile& o) {
    codeLine(module, site, col(14), "PERFORM QYZOPENXCB-" + o.f);
    codeLine(module, site, col(14), "IF QYZSTA-" + o.f + "-ERR");
    codeLine(module, site, col(16), "GO TO QYZOPEN-" + o.f + "-X");
    codeLine(module, site, col(14), "END-IF");
}

// A file whose XCB lies in working storage: the first program that finds the XCB's name
// different from its own sets the XCB up from its FCB.
void genJoinExternalXcb(const OpenFile& o) {
    const AString x = "QYZFILEX-" + o.f;
    codeLine(module, __LINE__, col(12), "IF " + x + "-NAME NOT =");
    codeLine(module, __LINE__, col(14), "QYZFILE-" + o.f + "-NAME");
    codeLine(module, __LINE__, col(14), "MOVE QYZFILE-" + o.f + "-COMMON");
    codeLine(module, __LINE__, col(16), "TO " + x + "-COMMON");
    codeLine(module, __LINE__, col(14), "SET QYZXCB-ID-EYECATCHER");
    codeLine(module, __LINE__, col(16), "OF " + x + "-COMMON TO TRUE");
    codeLine(module, __LINE__, col(14), "MOVE 0 TO " + x + "-OPEN-ID");
    codeLine(module, __LINE__, col(12), "END-IF");
}

// A dynamically allocated file: the XCB service addresses the XCB; a changed destination or
// location closes the open file and asks the service again.
void genJoinLinkageXcb(const OpenFile& o) {
    const AString x = "QYZFILEX-" + o.f;
    const AString fcb = "QYZFILE-" + o.f;
    codeLine(module, __LINE__, col(12), "IF " + fcb + "-FIB-PTR = NULL");
    codeLine(module, __LINE__, col(15), "OR " + x + "-NOT-VALID");
    openXcbOrLeave(__LINE__, o);
    codeLine(module, __LINE__, col(12), "END-IF");
    codeLine(module, __LINE__, col(12), "IF " + fcb + "-QYZDEST-FLD NOT =");
    codeLine(module, __LINE__, col(14), x + "-QYZDEST");
    codeLine(module, __LINE__, col(14), "OR " + fcb + "-CLOSE-DEST = \"Y\"");
    if (o.location) {
        codeLine(module, __LINE__, col(14), "OR " + fcb + "-QYZLOC-FLD NOT =");
        codeLine(module, __LINE__, col(14), x + "-QYZLOC");
    }
    codeLine(module, __LINE__, col(14), "MOVE \"N\" TO " + fcb + "-CLOSE-DEST");
    codeLine(module, __LINE__, col(14), "IF " + x + "-OPEN");
    if (o.txmr) {
        // The program takes the open over as its sole user, so that the soft close closes it.
        codeLine(module, __LINE__, col(16), "MOVE " + x + "-OPEN-STATUS TO");
        codeLine(module, __LINE__, col(21), fcb + "-OPEN-STATUS");
        codeLine(module, __LINE__, col(16), "MOVE ZEROS TO " + x + "-USE-COUNT");
        codeLine(module, __LINE__, col(16), "MOVE " + x + "-OPEN-ID TO");
        codeLine(module, __LINE__, col(21), fcb + "-OPEN-ID");
        codeLine(module, __LINE__, col(16), "PERFORM QYZCLOSE-" + o.f + "-SOFT");
    } else {
        hardClose(__LINE__, 16, o);
    }
    codeLine(module, __LINE__, col(14), "END-IF");
    openXcbOrLeave(__LINE__, o);
    codeLine(module, __LINE__, col(12), "END-IF");
}

// A serial file open for output while the option scans, or open for input while it adds, is
// closed for the run unit and re-opened in the mode the option needs.
void genSerialModeCheck(const OpenFile& o) {
    const AString p = o.pfx + "-" + o.f;
    codeLine(module, __LINE__, col(12), "IF (QYZRTS-PRC-OPT = \"SCAN\"");
    codeLine(module, __LINE__, col(14), "AND (" + p + "-OUTPUT");
    codeLine(module, __LINE__, col(14), "OR " + p + "-EXTEND))");
    codeLine(module, __LINE__, col(14), "OR (QYZRTS-PRC-OPT = \"ADD\"");
    codeLine(module, __LINE__, col(14), "AND " + p + "-INPUT)");
    hardClose(__LINE__, 14, o);
    codeLine(module, __LINE__, col(12), "END-IF");
}

// A keyed file used for update but open for input is re-opened for input and output; the
// programs that joined the input opening keep it, as the opening number stays the same.
void genUpdateModeCheck(const OpenFile& o) {
    const AString x = "QYZFILEX-" + o.f;
    codeLine(module, __LINE__, col(12), "IF " + x + "-INPUT");
    hardClose(__LINE__, 14, o);
    codeLine(module, __LINE__, col(14), "COMPUTE " + x + "-OPEN-ID");
    codeLine(module, __LINE__, col(20), "= " + x + "-OPEN-ID - 1");
    codeLine(module, __LINE__, col(14), "PERFORM QYZOPENIO-" + o.f);
    codeLine(module, __LINE__, col(14), "COMPUTE " + x + "-USE-COUNT");
    codeLine(module, __LINE__, col(20), "= " + x + "-USE-COUNT + 1");
    codeLine(module, __LINE__, col(12), "END-IF");
}

// The destination check before the file-override command (appfiles/destination_check.h): only a
// qualified file name that fits the command's 33-byte field goes into the command. A rejected
// destination leaves the file closed with its status "file not available", and the destination
// change pending.
void genDestinationCheck(const OpenFile& o) {
    const AString fcb = "QYZFILE-" + o.f;
    writeDestinationCheck(module, __LINE__,
                          {.column = col(14),
                           .destination = fcb + "-QYZDEST",
                           .destinationLength = kDestinationLength,
                           .commandField = "CL-CMD-NEWFILE",
                           .fieldLength = kOverrideFieldLength});
    codeLine(module, __LINE__, col(16), "SET QYZSTA-" + o.f + "-FNA TO TRUE");
    codeLine(module, __LINE__, col(16), "GO TO QYZOPEN-" + o.f + "-X");
    codeLine(module, __LINE__, col(14), "END-IF");
}

// The midrange target: a changed destination closes the open file and overrides the file with
// the new destination before the open.
void genRxmdsDestinationChange(const OpenFile& o) {
    const AString fcb = "QYZFILE-" + o.f;
    codeLine(module, __LINE__, col(12), "IF " + fcb + "-CLOSE-DEST IS EQUAL TO \"Y\"");
    codeLine(module, __LINE__, col(14), "IF " + fcb + "-OPEN");
    codeLine(module, __LINE__, col(16), "PERFORM QYZCLOSE-" + o.f + "-HARD");
    codeLine(module, __LINE__, col(14), "END-IF");
    genDestinationCheck(o);
    codeLine(module, __LINE__, col(14), "MOVE \"N\" TO " + fcb + "-CLOSE-DEST");
    codeLine(module, __LINE__, col(14), "MOVE \"N\" TO " + fcb + "-DEST-DIFF");
    codeLine(module, __LINE__, col(14), "MOVE " + fcb + "-QYZDEST");
    codeLine(module, __LINE__, col(19), "TO " + fcb + "-QYZDEST-FLD");
    codeLine(module, __LINE__, col(14), "MOVE " + fcb + "-NAME TO CL-CMD-OLDFILE");
    codeLine(module, __LINE__, col(14), "MOVE " + fcb + "-QYZDEST TO CL-CMD-NEWFILE");
    codeLine(module, __LINE__, col(14), callProgram("RXMRUNC", "CL-CMD-DATA CL-CMD-LENGTH"));
    codeLine(module, __LINE__, col(14), "END-IF");
}

// The mode section the option's open performs, by the file's use.
void genOpenByUse(const OpenFile& o) {
    if (!o.update) {
        codeLine(module, __LINE__, col(14), "PERFORM QYZOPENI-" + o.f);
    } else if (!o.serial) {
        codeLine(module, __LINE__, col(14), "PERFORM QYZOPENIO-" + o.f);
    } else if (o.input) {
        codeLine(module, __LINE__, col(14), "IF QYZRTS-PRC-OPT = \"SCAN\"");
        codeLine(module, __LINE__, col(16), "PERFORM QYZOPENI-" + o.f);
        codeLine(module, __LINE__, col(14), "ELSE");
        codeLine(module, __LINE__, col(16), "PERFORM QYZOPENO-" + o.f);
        codeLine(module, __LINE__, col(14), "END-IF");
    } else {
        codeLine(module, __LINE__, col(14), "PERFORM QYZOPENO-" + o.f);
    }
}

void genOpenSection(const OpenFile& o) {
    const AString x = "QYZFILEX-" + o.f;
    const AString fcb = "QYZFILE-" + o.f;
    const AString section = openSectionHead(__LINE__, kOpenComment, o, "QYZOPEN");
    if (o.rxmds) {
        if (o.serial) genSerialModeCheck(o);
        genRxmdsDestinationChange(o);
        codeLine(module, __LINE__, col(12), "IF " + fcb + "-CLOSED");
    } else {
        if (o.dynamic)
            genJoinLinkageXcb(o);
        else
            genJoinExternalXcb(o);
        if (o.cobol || o.services) {
            if (o.serial)
                genSerialModeCheck(o);
            else if (o.update)
                genUpdateModeCheck(o);
        }
        codeLine(module, __LINE__, col(12), "IF " + x + "-CLOSED");
        codeLine(module, __LINE__, col(14), "OR " + x + "-OPEN-ID NOT =");
        codeLine(module, __LINE__, col(14), fcb + "-OPEN-ID");
    }
    if (o.location && o.txmr) {
        codeLine(module, __LINE__, col(14), "MOVE " + fcb + "-QYZLOC-FLD");
        codeLine(module, __LINE__, col(16), "TO " + x + "-QYZLOC");
    }
    if (o.dynamic) {
        codeLine(module, __LINE__, col(14), "MOVE " + fcb + "-QYZDEST-FLD");
        codeLine(module, __LINE__, col(16), "TO " + x + "-QYZDEST");
    }
    genOpenByUse(o);
    if (!o.rxmds) {
        codeLine(module, __LINE__, col(14), "COMPUTE " + x + "-USE-COUNT");
        codeLine(module, __LINE__, col(20), "= " + x + "-USE-COUNT + 1");
        codeLine(module, __LINE__, col(14), "MOVE " + x + "-OPEN-ID");
        codeLine(module, __LINE__, col(16), "TO " + fcb + "-OPEN-ID");
    }
    codeLine(module, __LINE__, col(12), "END-IF.");
    sectionExit(module, __LINE__, section);
}

void genOpenXcbSection(const OpenFile& o) {
    const AString fcb = "QYZFILE-" + o.f;
    const AString section = openSectionHead(__LINE__, kOpenXcbComment, o, "QYZOPENXCB");
    codeLine(module, __LINE__, col(12), "SET QYZSTA-" + o.f + "-OK TO TRUE");
    if (o.location && o.txmr) {
        codeLine(module, __LINE__, col(12), "MOVE QYZLOC");
        codeLine(module, __LINE__, col(14), "TO " + fcb + "-QYZLOC");
    }
    servicesRequest(module, __LINE__,
                    {.service = "QYZRTS-HANDLE-XCB",
                     .operands = {fcb + "-CONTROL"},
                     .column = col(12),
                     .terminate = TerminateTest{.guard = TerminateTest::Guard::sameLine, .end = nullptr}});
    codeLine(module, __LINE__, col(12), "ELSE");
    // A service that reports an error without ending the run may leave the FIB pointer unset.
    codeLine(module, __LINE__, col(14), "IF " + fcb + "-FIB-PTR NOT = NULL");
    codeLine(module, __LINE__, col(16), "SET ADDRESS OF QYZFILEI-" + o.f + "-CONTROL");
    codeLine(module, __LINE__, col(18), "TO " + fcb + "-FIB-PTR");
    codeLine(module, __LINE__, col(16), "SET ADDRESS OF QYZFILEX-" + o.f + "-CONTROL");
    codeLine(module, __LINE__, col(18), "TO QYZFILEI-" + o.f + "-XCB-PTR");
    codeLine(module, __LINE__, col(14), "END-IF");
    codeLine(module, __LINE__, col(12), "END-IF.");
    sectionExit(module, __LINE__, section);
}

enum Mode : unsigned char { ModeInput, ModeInputOutput, ModeOutput };

// What a mode section requests, opens and records, and the run-time service that opens a file
// of the run-time services.
struct ModeTexts {
    const char* section;
    unsigned long comment;
    const char* request;
    const char* verb;
    const char* state;             // after a COBOL open
    const char* monitorState;      // of a file with transaction-monitor I/O
    const char* serviceKidx;       // FileKind 17
    const char* serviceSerial;     // FileKind 13
    // The copy of the XCB's open status into the FCB: the end of its first line, and the column
    // and start of its second.
    const char* statusFirst;
    unsigned statusColumn;
    const char* statusSecond;
};

ModeTexts textsOf(Mode mode, bool extend) {
    switch (mode) {
    case ModeInput:
        return {"QYZOPENI", kOpenInputComment, "REQ-OPENI", "OPEN INPUT", "INPUT", "INPUT", "QYZRTS-KIDX-OPEN",
                "QYZRTS-FILE-OPEN", "-OPEN-STATUS TO", 15, "QYZFILE-"};
    case ModeInputOutput:
        return {"QYZOPENIO", kOpenInputOutputComment, "REQ-OPENIO", "OPEN I-O", "I-O", "I-O", "QYZRTS-KIDX-OPEN",
                "QYZRTS-KIDX-OPEN", "-OPEN-STATUS TO", 14, "QYZFILE-"};
    case ModeOutput: break;
    }
    return {"QYZOPENO", kOpenOutputComment, extend ? "REQ-OPENX" : "REQ-OPENO", extend ? "OPEN EXTEND" : "OPEN OUTPUT",
            extend ? "EXTEND" : "OUTPUT", "EXTEND", "QYZRTS-KIDX-OPEN", "QYZRTS-FILE-OPEN", "-OPEN-STATUS", 14,
            "TO QYZFILE-"};
}

void genCobolOpen(const OpenFile& o, const ModeTexts& t) {
    const AString p = o.pfx + "-" + o.f;
    codeLine(module, __LINE__, col(14), AString(t.verb) + " QYZFILE-" + o.f);
    codeLine(module, __LINE__, col(14), "IF " + p + "-RC = ZEROES");
    codeLine(module, __LINE__, col(16), "OR " + p + "-RC = 05");
    codeLine(module, __LINE__, col(16), "MOVE ZEROES TO QYZRT8");
    codeLine(module, __LINE__, col(16), "MOVE ZEROES TO QYZSTA-" + o.f + "-RC");
    codeLine(module, __LINE__, col(16), "SET " + p + "-" + t.state + " TO TRUE");
    codeLine(module, __LINE__, col(14), "ELSE");
    io_lines::fileStatusFailure(module, __LINE__, o.f, 16);
    codeLine(module, __LINE__, col(14), "END-IF");
}

void genServiceOpen(const OpenFile& o, const ModeTexts& t) {
    const char* service = o.file.fileType == FileRtsKIDX ? t.serviceKidx : t.serviceSerial;
    io_lines::recordServiceRequest(module, __LINE__, service, o.f, o.record, 14);
}

void genModeSection(const OpenFile& o, Mode mode) {
    const ModeTexts t = textsOf(mode, o.extend);
    const AString p = o.pfx + "-" + o.f;
    const AString section = openSectionHead(__LINE__, t.comment, o, t.section);
    codeLine(module, __LINE__, col(12), "IF " + p + "-CLOSED");
    const AString request = "SET " + p + "-" + t.request + " TO TRUE";
    if (mode == ModeOutput) {
        genOpenKeyInit(o.file);
        codeLine(module, __LINE__, col(14), request);
    } else {
        codeLine(module, __LINE__, col(14), request);
        genOpenKeyInit(o.file);
    }
    if (o.cobol)
        genCobolOpen(o, t);
    else if (o.services)
        genServiceOpen(o, t);
    else
        codeLine(module, __LINE__, col(14), "SET QYZFILEX-" + o.f + "-" + t.monitorState + " TO TRUE");
    if (o.rxmds) {
        codeLine(module, __LINE__, col(12), "END-IF.");
    } else {
        codeLine(module, __LINE__, col(14), "MOVE ZEROES TO QYZFILEX-" + o.f + "-USE-COUNT");
        codeLine(module, __LINE__, col(12), "END-IF");
        codeLine(module, __LINE__, col(12), "MOVE QYZFILEX-" + o.f + t.statusFirst);
        codeLine(module, __LINE__, col(t.statusColumn), t.statusSecond + o.f + "-OPEN-STATUS.");
    }
    sectionExit(module, __LINE__, section);
}

bool takesOpenSections(const Gex_File& file) {
    const bool services = file.fileType == FileRtsSerial || file.fileType == FileRtsKIDX;
    return file.isUsed && (file.isTypeTXMRIO() || file.isTypeCOBOLIO() || services);
}
}  // namespace

void genOpenKeyInit(const Gex_File& file) {
    const AString p = taskSet.strFileX + "-" + file.genName();
    const AString x = "QYZFILEX-" + file.genName();
    const FileKind kind = file.fileType;
    const unsigned char organisation = file.organisation;
    if (organisation == RecRELATIVE && kind == FileKIDX) {
        codeLine(module, __LINE__, col(14), "MOVE +1 TO " + p + "-REL-KEY");
        return;
    }
    if ((organisation == RecRELATIVE && (kind == FileDynKIDX || kind == FileRtsKIDX)) ||
        (organisation == RecSERIAL && file.isTypeTXMRIO())) {
        codeLine(module, __LINE__, col(14), "MOVE ZEROES");
        codeLine(module, __LINE__, col(16), "TO " + p + "-REL-KEY");
        if (organisation == RecRELATIVE && file.hasExternalRelKey()) {
            codeLine(module, __LINE__, col(14), "MOVE ZEROES");
            codeLine(module, __LINE__, col(16), "TO " + p + "-REL-KEY-EXT");
        }
        return;
    }
    if (!file.isTypeDynAlloc() || organisation != RecINDEXED) return;
    const FileKey* key = file.pPrimaryKey();
    if (key->keyItem == nullptr)
        internalError(module, __LINE__, AString("No key item for the primary key of file ") + file.gexName());
    switch (key->keyItem->dataType()) {
    case TypePACK:
    case TypePACF:
        codeLine(module, __LINE__, col(14), "COMPUTE " + x + "-KEY-VALUE =");
        codeLine(module, __LINE__, col(16), "ZEROES");
        codeLine(module, __LINE__, col(14), "END-COMPUTE");
        break;
    case TypeNUM:
    case TypeNUMC:
        codeLine(module, __LINE__, col(14), "MOVE ZEROES");
        codeLine(module, __LINE__, col(16), "TO " + x + "-KEY-VALUE-G");
        break;
    default:
        codeLine(module, __LINE__, col(14), "MOVE LOW-VALUES");
        codeLine(module, __LINE__, col(16), "TO " + x + "-KEY-VALUE-G");
        break;
    }
}

void genNativeOpenSections(const Gex_File& file) {
    const OpenFile o(file);
    genOpenSection(o);
    if (o.dynamic) genOpenXcbSection(o);
    if ((o.serial && o.input) || !o.update) genModeSection(o, ModeInput);
    if (!o.serial && o.update) genModeSection(o, ModeInputOutput);
    if (o.serial && o.update) genModeSection(o, ModeOutput);
}

void Task_GenAppl::genNative_Open() const {
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll))
        if (takesOpenSections(*file)) genNativeOpenSections(*file);
}
