// The close sections of native files. A file may be shared by the programs of a run unit through
// its XCB, which counts the users and numbers the openings; each program's FCB holds the opening
// it joined. A soft close gives up the program's share and closes the file only for the last
// user; a hard close closes it for the run unit and starts a new opening number, so that the
// programs still holding the old one only mark their own FCB closed. The midrange target has no
// XCB: there the file has the hard close alone, on the fields of its FCB.
#include "appfiles/native_close_sections.h"

#include <cstdint>
#include <vector>

#include "appfiles/io_lines.h"
#include "appfiles/txmr_commands.h"
#include "driver/tasks.h"
#include "model/files.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"
#include "services/sequence.h"
#include "services/target_profile.h"
#include "services/task_set.h"

namespace {
Module module("ZQNRCNCL", "C0");

constexpr unsigned long kEndBrowseComment = 373;
constexpr unsigned long kSoftCloseComment = 374;
constexpr unsigned long kHardCloseComment = 375;

bool takesCloseSections(const Gex_File& file) {
    const bool native = file.isTypeTXMRIO() || file.isTypeCOBOLIO() || file.fileType == FileRtsKIDX ||
                        file.fileType == FileRtsSerial;
    return native && file.isUsed;
}

// The kinds of file a line is written for, as the facts of the rows.
constexpr When kTxmrIo = When::fact(0);
constexpr When kDynAlloc = When::fact(1);
constexpr When kCobolIo = When::fact(2);

std::uint32_t conditionsOf(const Gex_File& file) {
    return factIf(file.isTypeTXMRIO(), kTxmrIo) | factIf(file.isTypeDynAlloc(), kDynAlloc) |
           factIf(file.isTypeCOBOLIO(), kCobolIo);
}

constexpr TargetSet kNotRxmds = Targets::all - Targets::rxmds;

// The lines of the sections. Places: {f} the file's name, {p} the prefix of the block with the
// request, open-status and return-code fields (the XCB, or the midrange FCB).
constexpr Row kEndBrowseRows[] = {
    {Targets::all, kDynAlloc && kTxmrIo, col(12), "PERFORM QYZENDBR-UNLOCK-{f}"},
};
// The last user of the soft close: a TXMR file has nothing to close, only the XCB to reset.
constexpr Row kLastUserRows[] = {
    {Targets::all, kTxmrIo, col(18), "COMPUTE QYZFILEX-{f}-OPEN-ID"},
    {Targets::all, kTxmrIo, col(24), "= QYZFILEX-{f}-OPEN-ID + 1"},
    {Targets::all, kTxmrIo, col(18), "SET QYZFILEX-{f}-CLOSED TO TRUE"},
    {Targets::all, kTxmrIo, col(18), "MOVE ZEROES TO QYZFILEX-{f}-USE-COUNT"},
    {Targets::all, !kTxmrIo, col(18), "PERFORM QYZCLOSE-{f}-HARD"},
};

constexpr Row kHardCloseRows[] = {
    {kNotRxmds, 0, col(12), "COMPUTE QYZFILEX-{f}-OPEN-ID"},
    {kNotRxmds, 0, col(18), "= QYZFILEX-{f}-OPEN-ID + 1"},
    {kNotRxmds, 0, col(12), "MOVE ZEROES TO QYZFILEX-{f}-USE-COUNT"},
    {col(12), "SET {p}-{f}-REQ-CLOSE TO TRUE"},
    // A file that is not open counts as closed with return code zero.
    {Targets::all, kCobolIo, col(12), "IF {p}-{f}-OPEN"},
    {Targets::all, kCobolIo, col(14), "CLOSE QYZFILE-{f}"},
    {Targets::all, kCobolIo, col(12), "ELSE"},
    {Targets::all, kCobolIo, col(14), "MOVE ZEROES TO {p}-{f}-RC"},
    {Targets::all, kCobolIo, col(12), "END-IF"},
    {Targets::all, kCobolIo, col(12), "IF {p}-{f}-RC = ZEROES"},
    {Targets::all, kCobolIo, col(14), "MOVE ZEROES TO QYZSTA-{f}-RC"},
    {Targets::all, kCobolIo, col(14), "MOVE ZEROES TO QYZRT8"},
    {Targets::all, kCobolIo, col(12), "ELSE"},
};
constexpr Row kHardCloseEndRows[] = {
    {Targets::rxmds, 0, col(12), "SET QYZFILE-{f}-CLOSED TO TRUE."},
    {kNotRxmds, 0, col(12), "SET QYZFILE-{f}-CLOSED TO TRUE"},
    {kNotRxmds, 0, col(12), "SET QYZFILEX-{f}-CLOSED TO TRUE."},
};

void genSoftClose(const Gex_File& file) {
    const AString& f = file.genName();
    const AString section = "QYZCLOSE-" + f + "-SOFT";
    const std::vector<Fill> fills = {{"f", f}};
    sectionHead(module, __LINE__, kSoftCloseComment, f);
    sectionLine(module, __LINE__, section);
    writeRows(module, kEndBrowseRows, fills, conditionsOf(file));
    io_lines::writeSharedClose(module, fills);
    writeRows(module, kLastUserRows, fills, conditionsOf(file));
    if (!file.isTypeTXMRIO())
        terminateTest(module, __LINE__, {.column = col(18), .guard = TerminateTest::Guard::sameLine});
    io_lines::writeSharedCloseEnd(module, fills);
    sectionExit(module, __LINE__, section);
}

void genHardClose(const Gex_File& file) {
    const AString& f = file.genName();
    const AString section = "QYZCLOSE-" + f + "-HARD";
    const std::vector<Fill> fills = {{"f", f}, {"p", taskSet.strFileX}};
    sectionHead(module, __LINE__, kHardCloseComment, f);
    sectionLine(module, __LINE__, section);
    writeRows(module, kHardCloseRows, fills, conditionsOf(file));
    if (file.isTypeCOBOLIO()) {
        io_lines::fileStatusFailure(module, __LINE__, f, 14, false);
        codeLine(module, __LINE__, col(12), "END-IF");
    }
    if (file.fileType == FileRtsKIDX || file.fileType == FileRtsSerial)
        servicesRequest(module, __LINE__,
                        {.service = file.fileType == FileRtsKIDX ? "QYZRTS-KIDX-CLOSE" : "QYZRTS-FILE-CLOSE",
                         .operands = {"QYZFILE-" + f + "-CONTROL", "QYZDUMMY-ARGUMENT"},
                         .column = col(12)});
    writeRows(module, kHardCloseEndRows, fills);
    sectionExit(module, __LINE__, section);
}

// The record the TXMR commands of the section are written for: the first of the file's records
// that a process works on. A used file always has one.
const Gex_Record& processObjectOf(const Gex_File& file) {
    for (const Gex_Record* record : objects<Gex_Record>(file.records))
        if (record->isProcessObject) return *record;
    internalError(module, __LINE__, "No record of used file " + file.gexName() + " is the object of a process");
}

// Ends a browse still open and releases a record still held; an error of either command leaves
// the section at its exit.
void genEndBrowseAndUnlock(const Gex_File& file) {
    const AString& f = file.genName();
    const Gex_Record& record = processObjectOf(file);
    const AString exitLabel = "QYZENDBR-UNLOCK-" + f + "-X";
    sectionHead(module, __LINE__, kEndBrowseComment, f);
    sectionLine(module, __LINE__, "QYZENDBR-UNLOCK-" + f);
    genEndbrSwitch(record, exitLabel);
    genLockSwitch(record, exitLabel);
    if (file.organisation == RecINDEXED)
        codeLine(module, __LINE__, col(12), "SET QYZFILE-" + f + "-SCAN-SW-OFF TO TRUE");
    codeLine(module, __LINE__, col(12), "CONTINUE.");
    sectionExit(module, __LINE__, "QYZENDBR-UNLOCK-" + f);
}
}  // namespace

void genNativeCloseSections(const Gex_File& file) {
    if (file.isTypeTXMRIO()) genEndBrowseAndUnlock(file);
    if (!runTarget().midrange) genSoftClose(file);
    if (!file.isTypeTXMRIO()) genHardClose(file);
}

void Task_GenAppl::genNative_Close() const {
    ZQN_TRACE(module, 1) << "Entering Task_GenAppl::genNative_Close()" << std::endl;
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll))
        if (takesCloseSections(*file)) genNativeCloseSections(*file);
    ZQN_TRACE(module, 1) << "Leaving Task_GenAppl::genNative_Close()" << std::endl;
}
