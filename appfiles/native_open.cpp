// The open sections of native files. The open state a file has in the run unit lives in its XCB,
// which every program of the run unit sees: its open status, the number OPEN-ID of the current
// opening and the count USE-COUNT of the programs that joined it. Each program keeps in its FCB
// the status and the opening it joined, so it notices when another program closed and re-opened
// the file. The midrange target has no XCB: there the FCB alone holds the state, and a changed
// destination is applied to the file with the system's file-override command.
#include "appfiles/native_open.h"

#include <cstring>
#include <string>

#include "appfiles/io_lines.h"
#include "driver/control_record.h"
#include "driver/option_enums.h"
#include "driver/task_set.h"
#include "driver/tasks.h"
#include "model/file_keys.h"
#include "model/files.h"
#include "model/record_items.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/sequence.h"

namespace {
Module module("ZQNRCNOP", "E1");

constexpr unsigned long kOpenComment = 377;
constexpr unsigned long kOpenXcbComment = 378;
constexpr unsigned long kOpenInputComment = 379;
constexpr unsigned long kOpenInputOutputComment = 380;
constexpr unsigned long kOpenOutputComment = 381;

// The characters of a qualified file name but the one "/" between library and file, each of
// which the destination check turns into an "A".
constexpr const char* kFileNameCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789$#@_.";
// The part of the 65-byte destination that the file-override command cannot take.
constexpr const char* kBeyondOverrideField = "(34:32)";

void line(unsigned long site, unsigned column, const AString& text) { io_lines::codeLine(module, site, column, text); }

void emptyLine(unsigned long site) {
    gen.Code(module, site);
    gen.endLine();
}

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
        internalError(module, 1, AString("No process record for the open sections of file ") + file.gexName());
    return *objectOf<Gex_Record>(file.records.first);
}

bool isKeyedKind(FileKind kind) { return kind == FileKIDX || kind == FileDynKIDX || kind == FileRtsKIDX; }

OpenFile::OpenFile(const Gex_File& file)
    : file(file),
      f(file.genName()),
      pfx(taskSet.strFileX),
      record(firstProcessRecord(file).genName()),
      rxmds(taskSet.targetSystem() == SysRXMDS),
      txmr(file.isTypeTXMRIO()),
      cobol(file.isTypeCOBOLIO()),
      services(file.fileType == FileRtsSerial || file.fileType == FileRtsKIDX),
      dynamic(file.isTypeDynAlloc()),
      serial(firstProcessRecord(file).recordType == RecSERIAL),
      input(file.usedForInput),
      update(file.usedForUpdate),
      location(file.usedWithQYZLOC),
      extend(file.organisation == RecSERIAL && isKeyedKind(file.fileType)) {}

void sectionHead(unsigned long site, unsigned long comment, const OpenFile& o, const char* section) {
    gen.CommentSeparator(module, site);
    gen.Comment(module, site, comment) << o.f;
    gen.endLine();
    gen.CommentSeparator(module, site);
    line(site, 8, AString(section) + "-" + o.f + " SECTION.");
}

void sectionExit(unsigned long site, const OpenFile& o, const char* section) {
    line(site, 8, AString(section) + "-" + o.f + "-X.");
    line(site, 12, "EXIT.");
    emptyLine(site);
}

// The end of the run when a service asked for it; the IF starts in that column.
void terminateCheck(unsigned long site, unsigned column) {
    line(site, column, "IF QYZRTS-TERMINATE");
    line(site, column + 2, "GO TO QYZTERMINATE");
    line(site, column, "END-IF");
}

void hardClose(unsigned long site, unsigned column, const OpenFile& o) {
    line(site, column, "PERFORM QYZCLOSE-" + o.f + "-HARD");
    terminateCheck(site, column);
}

void openXcbOrLeave(unsigned long site, const OpenFile& o) {
    line(site, 14, "PERFORM QYZOPENXCB-" + o.f);
    line(site, 14, "IF QYZSTA-" + o.f + "-ERR");
    line(site, 16, "GO TO QYZOPEN-" + o.f + "-X");
    line(site, 14, "END-IF");
}

// A file whose XCB lies in working storage: the first program that finds the XCB's name
// different from its own sets the XCB up from its FCB.
void genJoinExternalXcb(const OpenFile& o) {
    const AString x = "QYZFILEX-" + o.f;
    line(__LINE__, 12, "IF " + x + "-NAME NOT =");
    line(__LINE__, 14, "QYZFILE-" + o.f + "-NAME");
    line(__LINE__, 14, "MOVE QYZFILE-" + o.f + "-COMMON");
    line(__LINE__, 16, "TO " + x + "-COMMON");
    line(__LINE__, 14, "SET QYZXCB-ID-EYECATCHER");
    line(__LINE__, 16, "OF " + x + "-COMMON TO TRUE");
    line(__LINE__, 14, "MOVE 0 TO " + x + "-OPEN-ID");
    line(__LINE__, 12, "END-IF");
}

// A dynamically allocated file: the XCB service addresses the XCB; a changed destination or
// location closes the open file and asks the service again.
void genJoinLinkageXcb(const OpenFile& o) {
    const AString x = "QYZFILEX-" + o.f;
    const AString fcb = "QYZFILE-" + o.f;
    line(__LINE__, 12, "IF " + fcb + "-FIB-PTR = NULL");
    line(__LINE__, 15, "OR " + x + "-NOT-VALID");
    openXcbOrLeave(__LINE__, o);
    line(__LINE__, 12, "END-IF");
    line(__LINE__, 12, "IF " + fcb + "-QYZDEST-FLD NOT =");
    line(__LINE__, 14, x + "-QYZDEST");
    line(__LINE__, 14, "OR " + fcb + "-CLOSE-DEST = \"Y\"");
    if (o.location) {
        line(__LINE__, 14, "OR " + fcb + "-QYZLOC-FLD NOT =");
        line(__LINE__, 14, x + "-QYZLOC");
    }
    line(__LINE__, 14, "MOVE \"N\" TO " + fcb + "-CLOSE-DEST");
    line(__LINE__, 14, "IF " + x + "-OPEN");
    if (o.txmr) {
        // The program takes the open over as its sole user, so that the soft close closes it.
        line(__LINE__, 16, "MOVE " + x + "-OPEN-STATUS TO");
        line(__LINE__, 21, fcb + "-OPEN-STATUS");
        line(__LINE__, 16, "MOVE ZEROS TO " + x + "-USE-COUNT");
        line(__LINE__, 16, "MOVE " + x + "-OPEN-ID TO");
        line(__LINE__, 21, fcb + "-OPEN-ID");
        line(__LINE__, 16, "PERFORM QYZCLOSE-" + o.f + "-SOFT");
    } else {
        hardClose(__LINE__, 16, o);
    }
    line(__LINE__, 14, "END-IF");
    openXcbOrLeave(__LINE__, o);
    line(__LINE__, 12, "END-IF");
}

// A serial file open for output while the option scans, or open for input while it adds, is
// closed for the run unit and re-opened in the mode the option needs.
void genSerialModeCheck(const OpenFile& o) {
    const AString p = o.pfx + "-" + o.f;
    line(__LINE__, 12, "IF (QYZRTS-PRC-OPT = \"SCAN\"");
    line(__LINE__, 14, "AND (" + p + "-OUTPUT");
    line(__LINE__, 14, "OR " + p + "-EXTEND))");
    line(__LINE__, 14, "OR (QYZRTS-PRC-OPT = \"ADD\"");
    line(__LINE__, 14, "AND " + p + "-INPUT)");
    hardClose(__LINE__, 14, o);
    line(__LINE__, 12, "END-IF");
}

// A keyed file used for update but open for input is re-opened for input and output; the
// programs that joined the input opening keep it, as the opening number stays the same.
void genUpdateModeCheck(const OpenFile& o) {
    const AString x = "QYZFILEX-" + o.f;
    line(__LINE__, 12, "IF " + x + "-INPUT");
    hardClose(__LINE__, 14, o);
    line(__LINE__, 14, "COMPUTE " + x + "-OPEN-ID");
    line(__LINE__, 20, "= " + x + "-OPEN-ID - 1");
    line(__LINE__, 14, "PERFORM QYZOPENIO-" + o.f);
    line(__LINE__, 14, "COMPUTE " + x + "-USE-COUNT");
    line(__LINE__, 20, "= " + x + "-USE-COUNT + 1");
    line(__LINE__, 12, "END-IF");
}

// The destination check before the file-override command. The destination can be set by 4GL
// statements and terminal input; only a qualified file name that fits the command's 33-byte
// field goes into the command. The check works on that field: the name's characters become
// "A", the one "/" too, and a blank before a character is marked, so that a sound name leaves
// upper-case letters and trailing blanks alone. A rejected destination leaves the file closed
// with its status "file not available", and the destination change pending.
void genDestinationCheck(const OpenFile& o) {
    const AString fcb = "QYZFILE-" + o.f;
    line(__LINE__, 14, "MOVE " + fcb + "-QYZDEST TO CL-CMD-NEWFILE");
    line(__LINE__, 14, "INSPECT CL-CMD-NEWFILE CONVERTING");
    line(__LINE__, 16, AString("\"") + kFileNameCharacters + "\"");
    line(__LINE__, 16, "TO \"" + AString(std::string(std::strlen(kFileNameCharacters), 'A')) + "\"");
    line(__LINE__, 14, "INSPECT CL-CMD-NEWFILE REPLACING FIRST \"/\" BY \"A\"");
    line(__LINE__, 14, "INSPECT CL-CMD-NEWFILE REPLACING ALL \" A\" BY \"/A\"");
    line(__LINE__, 14, "IF " + fcb + "-QYZDEST " + kBeyondOverrideField + " NOT = SPACES");
    line(__LINE__, 16, "OR CL-CMD-NEWFILE = SPACES");
    line(__LINE__, 16, "OR CL-CMD-NEWFILE IS NOT ALPHABETIC-UPPER");
    line(__LINE__, 16, "SET QYZSTA-" + o.f + "-FNA TO TRUE");
    line(__LINE__, 16, "GO TO QYZOPEN-" + o.f + "-X");
    line(__LINE__, 14, "END-IF");
}

// The midrange target: a changed destination closes the open file and overrides the file with
// the new destination before the open.
void genRxmdsDestinationChange(const OpenFile& o) {
    const AString fcb = "QYZFILE-" + o.f;
    line(__LINE__, 12, "IF " + fcb + "-CLOSE-DEST IS EQUAL TO \"Y\"");
    line(__LINE__, 14, "IF " + fcb + "-OPEN");
    line(__LINE__, 16, "PERFORM QYZCLOSE-" + o.f + "-HARD");
    line(__LINE__, 14, "END-IF");
    genDestinationCheck(o);
    line(__LINE__, 14, "MOVE \"N\" TO " + fcb + "-CLOSE-DEST");
    line(__LINE__, 14, "MOVE \"N\" TO " + fcb + "-DEST-DIFF");
    line(__LINE__, 14, "MOVE " + fcb + "-QYZDEST");
    line(__LINE__, 19, "TO " + fcb + "-QYZDEST-FLD");
    line(__LINE__, 14, "MOVE " + fcb + "-NAME TO CL-CMD-OLDFILE");
    line(__LINE__, 14, "MOVE " + fcb + "-QYZDEST TO CL-CMD-NEWFILE");
    line(__LINE__, 14, "CALL \"RXMRUNC\" USING CL-CMD-DATA CL-CMD-LENGTH");
    line(__LINE__, 14, "END-IF");
}

// The mode section the option's open performs, by the file's use.
void genOpenByUse(const OpenFile& o) {
    if (!o.update) {
        line(__LINE__, 14, "PERFORM QYZOPENI-" + o.f);
    } else if (!o.serial) {
        line(__LINE__, 14, "PERFORM QYZOPENIO-" + o.f);
    } else if (o.input) {
        line(__LINE__, 14, "IF QYZRTS-PRC-OPT = \"SCAN\"");
        line(__LINE__, 16, "PERFORM QYZOPENI-" + o.f);
        line(__LINE__, 14, "ELSE");
        line(__LINE__, 16, "PERFORM QYZOPENO-" + o.f);
        line(__LINE__, 14, "END-IF");
    } else {
        line(__LINE__, 14, "PERFORM QYZOPENO-" + o.f);
    }
}

void genOpenSection(const OpenFile& o) {
    const AString x = "QYZFILEX-" + o.f;
    const AString fcb = "QYZFILE-" + o.f;
    sectionHead(__LINE__, kOpenComment, o, "QYZOPEN");
    if (o.rxmds) {
        if (o.serial) genSerialModeCheck(o);
        genRxmdsDestinationChange(o);
        line(__LINE__, 12, "IF " + fcb + "-CLOSED");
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
        line(__LINE__, 12, "IF " + x + "-CLOSED");
        line(__LINE__, 14, "OR " + x + "-OPEN-ID NOT =");
        line(__LINE__, 14, fcb + "-OPEN-ID");
    }
    if (o.location && o.txmr) {
        line(__LINE__, 14, "MOVE " + fcb + "-QYZLOC-FLD");
        line(__LINE__, 16, "TO " + x + "-QYZLOC");
    }
    if (o.dynamic) {
        line(__LINE__, 14, "MOVE " + fcb + "-QYZDEST-FLD");
        line(__LINE__, 16, "TO " + x + "-QYZDEST");
    }
    genOpenByUse(o);
    if (!o.rxmds) {
        line(__LINE__, 14, "COMPUTE " + x + "-USE-COUNT");
        line(__LINE__, 20, "= " + x + "-USE-COUNT + 1");
        line(__LINE__, 14, "MOVE " + x + "-OPEN-ID");
        line(__LINE__, 16, "TO " + fcb + "-OPEN-ID");
    }
    line(__LINE__, 12, "END-IF.");
    sectionExit(__LINE__, o, "QYZOPEN");
}

void genOpenXcbSection(const OpenFile& o) {
    const AString fcb = "QYZFILE-" + o.f;
    sectionHead(__LINE__, kOpenXcbComment, o, "QYZOPENXCB");
    line(__LINE__, 12, "SET QYZSTA-" + o.f + "-OK TO TRUE");
    if (o.location && o.txmr) {
        line(__LINE__, 12, "MOVE QYZLOC");
        line(__LINE__, 14, "TO " + fcb + "-QYZLOC");
    }
    line(__LINE__, 12, "MOVE QYZRTS-HANDLE-XCB TO QYZRTS-SVCS-NUM");
    line(__LINE__, 12, io_lines::callUsingControlBlock(taskSet.uxrSVC));
    line(__LINE__, 34, "QYZRTS-REQUEST-BLOCK");
    line(__LINE__, 34, fcb + "-CONTROL");
    line(__LINE__, 12, "IF QYZRTS-TERMINATE AND QYZCTL-NOT-IN-QYZTERMINATE");
    line(__LINE__, 14, "GO TO QYZTERMINATE");
    line(__LINE__, 12, "ELSE");
    // A service that reports an error without ending the run may leave the FIB pointer unset.
    line(__LINE__, 14, "IF " + fcb + "-FIB-PTR NOT = NULL");
    line(__LINE__, 16, "SET ADDRESS OF QYZFILEI-" + o.f + "-CONTROL");
    line(__LINE__, 18, "TO " + fcb + "-FIB-PTR");
    line(__LINE__, 16, "SET ADDRESS OF QYZFILEX-" + o.f + "-CONTROL");
    line(__LINE__, 18, "TO QYZFILEI-" + o.f + "-XCB-PTR");
    line(__LINE__, 14, "END-IF");
    line(__LINE__, 12, "END-IF.");
    sectionExit(__LINE__, o, "QYZOPENXCB");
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
    line(__LINE__, 14, AString(t.verb) + " QYZFILE-" + o.f);
    line(__LINE__, 14, "IF " + p + "-RC = ZEROES");
    line(__LINE__, 16, "OR " + p + "-RC = 05");
    line(__LINE__, 16, "MOVE ZEROES TO QYZRT8");
    line(__LINE__, 16, "MOVE ZEROES TO QYZSTA-" + o.f + "-RC");
    line(__LINE__, 16, "SET " + p + "-" + t.state + " TO TRUE");
    line(__LINE__, 14, "ELSE");
    line(__LINE__, 16, "MOVE QYZRTS-FILE TO QYZRTS-SVCS-NUM");
    line(__LINE__, 16, io_lines::callUsingControlBlock(taskSet.uxrSVC));
    line(__LINE__, 38, "QYZRTS-REQUEST-BLOCK");
    if (!o.rxmds) line(__LINE__, 38, "QYZFILEX-" + o.f + "-CONTROL");
    line(__LINE__, 38, "QYZFILE-" + o.f + "-CONTROL");
    terminateCheck(__LINE__, 16);
    line(__LINE__, 14, "END-IF");
}

void genServiceOpen(const OpenFile& o, const ModeTexts& t) {
    const char* service = o.file.fileType == FileRtsKIDX ? t.serviceKidx : t.serviceSerial;
    line(__LINE__, 14, AString("MOVE ") + service + " TO QYZRTS-SVCS-NUM");
    line(__LINE__, 14, io_lines::callUsingControlBlock(taskSet.uxrSVC));
    line(__LINE__, 36, "QYZRTS-REQUEST-BLOCK");
    line(__LINE__, 36, "QYZFILE-" + o.f + "-CONTROL");
    line(__LINE__, 36, o.record);
    line(__LINE__, 36, "OF QYZRCD-" + o.record + "-GP");
    terminateCheck(__LINE__, 14);
}

void genModeSection(const OpenFile& o, Mode mode) {
    const ModeTexts t = textsOf(mode, o.extend);
    const AString p = o.pfx + "-" + o.f;
    sectionHead(__LINE__, t.comment, o, t.section);
    line(__LINE__, 12, "IF " + p + "-CLOSED");
    const AString request = "SET " + p + "-" + t.request + " TO TRUE";
    if (mode == ModeOutput) {
        genOpenKeyInit(o.file);
        line(__LINE__, 14, request);
    } else {
        line(__LINE__, 14, request);
        genOpenKeyInit(o.file);
    }
    if (o.cobol)
        genCobolOpen(o, t);
    else if (o.services)
        genServiceOpen(o, t);
    else
        line(__LINE__, 14, "SET QYZFILEX-" + o.f + "-" + t.monitorState + " TO TRUE");
    if (o.rxmds) {
        line(__LINE__, 12, "END-IF.");
    } else {
        line(__LINE__, 14, "MOVE ZEROES TO QYZFILEX-" + o.f + "-USE-COUNT");
        line(__LINE__, 12, "END-IF");
        line(__LINE__, 12, "MOVE QYZFILEX-" + o.f + t.statusFirst);
        line(__LINE__, t.statusColumn, t.statusSecond + o.f + "-OPEN-STATUS.");
    }
    sectionExit(__LINE__, o, t.section);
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
        line(__LINE__, 14, "MOVE +1 TO " + p + "-REL-KEY");
        return;
    }
    if ((organisation == RecRELATIVE && (kind == FileDynKIDX || kind == FileRtsKIDX)) ||
        (organisation == RecSERIAL && file.isTypeTXMRIO())) {
        line(__LINE__, 14, "MOVE ZEROES");
        line(__LINE__, 16, "TO " + p + "-REL-KEY");
        if (taskSet.ctlView().cobolVendorOption() == CobolVND && organisation == RecRELATIVE && kind == FileDynKIDX) {
            line(__LINE__, 14, "MOVE ZEROES");
            line(__LINE__, 16, "TO " + p + "-REL-KEY-EXT");
        }
        return;
    }
    if (!file.isTypeDynAlloc() || organisation != RecINDEXED) return;
    const FileKey* key = file.pPrimaryKey();
    if (key->keyItem == nullptr)
        internalError(module, 2, AString("No key item for the primary key of file ") + file.gexName());
    switch (key->keyItem->dataType()) {
    case TypePACK:
    case TypePACF:
        line(__LINE__, 14, "COMPUTE " + x + "-KEY-VALUE =");
        line(__LINE__, 16, "ZEROES");
        line(__LINE__, 14, "END-COMPUTE");
        break;
    case TypeNUM:
    case TypeNUMC:
        line(__LINE__, 14, "MOVE ZEROES");
        line(__LINE__, 16, "TO " + x + "-KEY-VALUE-G");
        break;
    default:
        line(__LINE__, 14, "MOVE LOW-VALUES");
        line(__LINE__, 16, "TO " + x + "-KEY-VALUE-G");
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
