// The close sections of native files. A file may be shared by the programs of a run unit through
// its XCB, which counts the users and numbers the openings; each program's FCB holds the opening
// it joined. A soft close gives up the program's share and closes the file only for the last
// user; a hard close closes it for the run unit and starts a new opening number, so that the
// programs still holding the old one only mark their own FCB closed. The midrange target has no
// XCB: there the file has the hard close alone, on the fields of its FCB.
#include "appfiles/native_close_sections.h"

#include "appfiles/io_lines.h"
#include "appfiles/line_templates.h"
#include "appfiles/txmr_commands.h"
#include "driver/task_set.h"
#include "driver/tasks.h"
#include "model/files.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/sequence.h"

using line_templates::filled;

namespace {
Module module("ZQNRCNCL", "C0");

constexpr unsigned long kEndBrowseComment = 373;
constexpr unsigned long kSoftCloseComment = 374;
constexpr unsigned long kHardCloseComment = 375;

bool onRxmds() { return taskSet.targetSystem() == SysRXMDS; }

bool takesCloseSections(const Gex_File& file) {
    const bool native = file.isTypeTXMRIO() || file.isTypeCOBOLIO() || file.fileType == FileRtsKIDX ||
                        file.fileType == FileRtsSerial;
    return native && file.isUsed;
}

// Which files and targets a line is written for.
enum When : unsigned char {
    Always,
    TxmrIo,
    NoTxmrIo,
    DynAllocTxmrIo,
    CobolIo,
    CobolIoNotRxmds,
    RtsKidx,    // FileKind 17
    RtsSerial,  // FileKind 13
    RunTimeServices,
    Rxmds,
    NotRxmds,
};

bool applies(When when, const Gex_File& file) {
    switch (when) {
    case Always: return true;
    case TxmrIo: return file.isTypeTXMRIO();
    case NoTxmrIo: return !file.isTypeTXMRIO();
    case DynAllocTxmrIo: return file.isTypeDynAlloc() && file.isTypeTXMRIO();
    case CobolIo: return file.isTypeCOBOLIO();
    case CobolIoNotRxmds: return file.isTypeCOBOLIO() && !onRxmds();
    case RtsKidx: return file.fileType == FileRtsKIDX;
    case RtsSerial: return file.fileType == FileRtsSerial;
    case RunTimeServices: return file.fileType == FileRtsKIDX || file.fileType == FileRtsSerial;
    case Rxmds: return onRxmds();
    case NotRxmds: return !onRxmds();
    }
    return false;
}

// One line of a section: its condition, its column and its text. Places: {f} the file's name,
// {p} the prefix of the block with the request, open-status and return-code fields (the XCB,
// or the midrange FCB), {call} the call of the run-time services.
struct CloseRow {
    When when;
    unsigned column;
    const char* text;
};

constexpr CloseRow kSoftCloseRows[] = {
    {Always, 8, "QYZCLOSE-{f}-SOFT SECTION."},
    {DynAllocTxmrIo, 12, "PERFORM QYZENDBR-UNLOCK-{f}"},
    {Always, 12, "IF NOT QYZFILE-{f}-CLOSED"},
    {Always, 14, "SET QYZFILE-{f}-CLOSED TO TRUE"},
    {Always, 14, "IF QYZFILEX-{f}-OPEN-ID ="},
    {Always, 16, "QYZFILE-{f}-OPEN-ID"},
    {Always, 16, "IF QYZFILEX-{f}-USE-COUNT > +1"},
    {Always, 18, "COMPUTE QYZFILEX-{f}-USE-COUNT"},
    {Always, 24, "= QYZFILEX-{f}-USE-COUNT - 1"},
    {Always, 16, "ELSE"},
    // The last user: a TXMR file has nothing to close, only the XCB to reset.
    {TxmrIo, 18, "COMPUTE QYZFILEX-{f}-OPEN-ID"},
    {TxmrIo, 24, "= QYZFILEX-{f}-OPEN-ID + 1"},
    {TxmrIo, 18, "SET QYZFILEX-{f}-CLOSED TO TRUE"},
    {TxmrIo, 18, "MOVE ZEROES TO QYZFILEX-{f}-USE-COUNT"},
    {NoTxmrIo, 18, "PERFORM QYZCLOSE-{f}-HARD"},
    {NoTxmrIo, 18, "IF QYZRTS-TERMINATE AND QYZCTL-NOT-IN-QYZTERMINATE"},
    {NoTxmrIo, 20, "GO TO QYZTERMINATE"},
    {NoTxmrIo, 18, "END-IF"},
    {Always, 16, "END-IF"},
    {Always, 14, "END-IF"},
    {Always, 12, "END-IF."},
    {Always, 8, "QYZCLOSE-{f}-SOFT-X."},
    {Always, 12, "EXIT."},
};

constexpr CloseRow kHardCloseRows[] = {
    {Always, 8, "QYZCLOSE-{f}-HARD SECTION."},
    {NotRxmds, 12, "COMPUTE QYZFILEX-{f}-OPEN-ID"},
    {NotRxmds, 18, "= QYZFILEX-{f}-OPEN-ID + 1"},
    {NotRxmds, 12, "MOVE ZEROES TO QYZFILEX-{f}-USE-COUNT"},
    {Always, 12, "SET {p}-{f}-REQ-CLOSE TO TRUE"},
    // A file that is not open counts as closed with return code zero.
    {CobolIo, 12, "IF {p}-{f}-OPEN"},
    {CobolIo, 14, "CLOSE QYZFILE-{f}"},
    {CobolIo, 12, "ELSE"},
    {CobolIo, 14, "MOVE ZEROES TO {p}-{f}-RC"},
    {CobolIo, 12, "END-IF"},
    {CobolIo, 12, "IF {p}-{f}-RC = ZEROES"},
    {CobolIo, 14, "MOVE ZEROES TO QYZSTA-{f}-RC"},
    {CobolIo, 14, "MOVE ZEROES TO QYZRT8"},
    {CobolIo, 12, "ELSE"},
    {CobolIo, 14, "MOVE QYZRTS-FILE TO QYZRTS-SVCS-NUM"},
    {CobolIo, 14, "{call}"},
    {CobolIo, 36, "QYZRTS-REQUEST-BLOCK"},
    {CobolIoNotRxmds, 36, "QYZFILEX-{f}-CONTROL"},
    {CobolIo, 36, "QYZFILE-{f}-CONTROL"},
    {CobolIo, 12, "END-IF"},
    {RtsKidx, 12, "MOVE QYZRTS-KIDX-CLOSE TO QYZRTS-SVCS-NUM"},
    {RtsSerial, 12, "MOVE QYZRTS-FILE-CLOSE TO QYZRTS-SVCS-NUM"},
    {RunTimeServices, 12, "{call}"},
    {RunTimeServices, 34, "QYZRTS-REQUEST-BLOCK"},
    {RunTimeServices, 34, "QYZFILE-{f}-CONTROL"},
    {RunTimeServices, 34, "QYZDUMMY-ARGUMENT"},
    {Rxmds, 12, "SET QYZFILE-{f}-CLOSED TO TRUE."},
    {NotRxmds, 12, "SET QYZFILE-{f}-CLOSED TO TRUE"},
    {NotRxmds, 12, "SET QYZFILEX-{f}-CLOSED TO TRUE."},
    {Always, 8, "QYZCLOSE-{f}-HARD-X."},
    {Always, 12, "EXIT."},
};

void line(unsigned long site, unsigned column, const AString& text) { io_lines::codeLine(module, site, column, text); }

void sectionHead(unsigned long comment, const AString& f) {
    gen.CommentSeparator(module, __LINE__);
    gen.Comment(module, __LINE__, comment) << f;
    gen.endLine();
    gen.CommentSeparator(module, __LINE__);
}

void sectionEnd() {
    gen.Code(module, __LINE__);
    gen.endLine();
}

template <std::size_t N>
void genSection(unsigned long comment, const CloseRow (&rows)[N], const Gex_File& file) {
    const AString& f = file.genName();
    sectionHead(comment, f);
    const AString call = io_lines::callUsingControlBlock(taskSet.uxrSVC);
    for (const CloseRow& row : rows) {
        if (!applies(row.when, file)) continue;
        line(__LINE__, row.column, filled(row.text, {{"f", f}, {"p", taskSet.strFileX}, {"call", call}}, module, 1));
    }
    sectionEnd();
}

// The record the TXMR commands of the section are written for: the first of the file's records
// that a process works on. A used file always has one.
const Gex_Record& processObjectOf(const Gex_File& file) {
    for (const Gex_Record* record : objects<Gex_Record>(file.records))
        if (record->isProcessObject) return *record;
    internalError(module, 2, "No record of used file " + file.gexName() + " is the object of a process");
}

// Ends a browse still open and releases a record still held; an error of either command leaves
// the section at its exit.
void genEndBrowseAndUnlock(const Gex_File& file) {
    const AString& f = file.genName();
    const Gex_Record& record = processObjectOf(file);
    const AString exitLabel = "QYZENDBR-UNLOCK-" + f + "-X";
    sectionHead(kEndBrowseComment, f);
    line(__LINE__, 8, "QYZENDBR-UNLOCK-" + f + " SECTION.");
    genEndbrSwitch(record, exitLabel);
    genLockSwitch(record, exitLabel);
    if (file.organisation == RecINDEXED) line(__LINE__, 12, "SET QYZFILE-" + f + "-SCAN-SW-OFF TO TRUE");
    line(__LINE__, 12, "CONTINUE.");
    line(__LINE__, 8, exitLabel + ".");
    line(__LINE__, 12, "EXIT.");
    sectionEnd();
}
}  // namespace

void genNativeCloseSections(const Gex_File& file) {
    if (file.isTypeTXMRIO()) genEndBrowseAndUnlock(file);
    if (!onRxmds()) genSection(kSoftCloseComment, kSoftCloseRows, file);
    if (!file.isTypeTXMRIO()) genSection(kHardCloseComment, kHardCloseRows, file);
}

void Task_GenAppl::genNative_Close() const {
    ZQN_TRACE(module, 1) << "Entering Task_GenAppl::genNative_Close()" << std::endl;
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll))
        if (takesCloseSections(*file)) genNativeCloseSections(*file);
    ZQN_TRACE(module, 1) << "Leaving Task_GenAppl::genNative_Close()" << std::endl;
}
