// The control blocks of LSQF files. The programs of a run unit that use the same PCB share one
// EXTERNAL block per PCB (QYZFILEX-<n>LSQF-CONTROL); each program has a block per file
// (QYZFILE-<file>-CONTROL) whose common part the open sections copy onto the shared one. The two
// common parts have the same 42-byte layout, which the run-time services read.
#include <ostream>
#include <vector>

#include "appfiles/pcb_files.h"
#include "appfiles/status_areas.h"
#include "driver/tasks.h"
#include "model/application.h"
#include "model/files.h"
#include "model/psb.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/sequence.h"
#include "services/task_set.h"

namespace {
Module module("ZQNRCGCB", "C0");

constexpr unsigned long kSharedBlockComment = 363;
constexpr unsigned long kFileBlockComment = 364;

// The shared block of a PCB; {x} is the PCB's number + "LSQF". It has no VALUE clauses: the
// first program that opens a file of the PCB fills it, and LOW-VALUES count as closed.
constexpr Row kSharedBlockRows[] = {
    {col(8), "01  QYZFILEX-{x}-CONTROL SYNCHRONIZED EXTERNAL."},
    {col(12), "02  QYZFILEX-{x}-COMMON."},
    {col(14), "05  QYZXLQ-ID             ", "PIC X(8)."},
    {col(14), "05  QYZFILEX-{x}-NAME ", "PIC X(8)."},
    {col(14), "05  QYZFILEX-{x}-PROGRAM ", "PIC X(8)."},
    {col(14), "05  QYZFILEX-{x}-ATTRIBUTES."},
    {col(16), "10  QYZFILEX-{x}-PCB ", "PIC X(8)."},
    {col(16), "10  QYZFILEX-{x}-RECFM ", "PIC X(1)."},
    {col(18), "88  QYZFILEX-{x}-FIXED ", "VALUE \"F\"."},
    {col(18), "88  QYZFILEX-{x}-VARIABLE ", "VALUE \"V\"."},
    {col(16), "10  FILLER              ", "PIC X(3)."},
    {col(16), "10  QYZFILEX-{x}-LRECL ", "PIC S9(8) {bw}."},
    {col(14), "05  QYZFILEX-{x}-OPEN-STATUS ", "PIC X(2)."},
    {col(16), "88  QYZFILEX-{x}-OPEN ", "VALUES ARE"},
    {col(45), "\"I \""},
    {col(45), "\"EX\"."},
    {col(16), "88  QYZFILEX-{x}-INPUT  ", "VALUE \"I \"."},
    {col(16), "88  QYZFILEX-{x}-EXTEND ", "VALUE \"EX\"."},
    {col(16), "88  QYZFILEX-{x}-CLOSED ", "VALUES ARE"},
    {col(45), "\"C \" LOW-VALUES."},
    {col(12), "02  QYZFILEX-{x}-EXT."},
    {col(14), "05  QYZFILEX-{x}-OPEN-ID ", "PIC S9(9) {bw}."},
    {col(12), "05  QYZFILEX-{x}-USE-COUNT ", "PIC S9(4) {bw}."},
    {col(14), "05  QYZFILEX-{x}-CURRENT ", "PIC X(18)."},
    {col(14), "05  QYZFILEX-{x}-REQUEST ", "PIC X(8)."},
};

// The block of a file; {f} is its name, {name}, {prog} and {pcb} the 8-character values of the
// file, the program and the PCB as literals, {recfm} F or V, {lrecl} the longest record.
constexpr Row kFileBlockRows[] = {
    {col(8), "01  QYZFILE-{f}-CONTROL {sync}."},
    {col(12), "02  QYZFILE-{f}-COMMON."},
    {col(14), "05  QYZFLQ-ID          ", "PIC X(8) VALUE \"UXRAHFLQ\"."},
    {col(14), "05  QYZFILE-{f}-NAME ", "PIC X(8)"},
    {col(30), "", "VALUE {name}."},
    {col(14), "05  QYZFILE-{f}-PROGRAM ", "PIC X(8)"},
    {col(30), "", "VALUE {prog}."},
    {col(14), "05  QYZFILE-{f}-ATTRIBUTES."},
    {col(16), "10  QYZFILE-{f}-PCB ", "PIC X(8)"},
    {col(30), "", "VALUE {pcb}."},
    {col(16), "10  QYZFILE-{f}-RECFM ", "PIC X(1)"},
    {col(40), "", "VALUE \"{recfm}\"."},
    {col(18), "88  QYZFILE-{f}-FIXED ", "VALUE \"F\"."},
    {col(18), "88  QYZFILE-{f}-VARIABLE ", "VALUE \"V\"."},
    {col(16), "10  FILLER              ", "PIC X(3) VALUE SPACES."},
    {col(15), "10  QYZFILE-{f}-LRECL ", "PIC S9(8) {bw}"},
    {col(37), "", "VALUE {lrecl}."},
    {col(14), "05  QYZFILE-{f}-OPEN-STATUS ", "PIC X(2)"},
    {col(37), "", "VALUE \"C \"."},
    {col(16), "88  QYZFILE-{f}-OPEN ", "VALUES ARE"},
    {col(45), "\"I \""},
    {col(45), "\"EX\"."},
    {col(16), "88  QYZFILE-{f}-INPUT  ", "VALUE \"I \"."},
    {col(16), "88  QYZFILE-{f}-EXTEND ", "VALUE \"EX\"."},
    {col(16), "88  QYZFILE-{f}-CLOSED ", "VALUE \"C \"."},
    {col(12), "02  QYZFILE-{f}-END-COMMON."},
    {col(13), "05  QYZFILE-{f}-OPEN-ID ", "PIC S9(9) {bw}"},
    {col(43), "", "VALUE -1."},
};

void genLSQF_CommonBlock(const Gex_Pcb& pcb) {
    const AString number(pcb.pcbNumber);
    gen.CommentSeparator(module, __LINE__);
    gen.Comment(module, __LINE__, kSharedBlockComment) << number;
    gen.endLine();
    gen.CommentSeparator(module, __LINE__);
    writeRows(module, kSharedBlockRows, std::vector<Fill>{{"x", number + "LSQF"}, {"bw", taskSet.strComp}});
}

void genLSQF_FCBEntry(const Gex_File& file, const Gex_Pcb& pcb, const AString& programName) {
    using pcb_files::eightCharacters;
    const AString& f = file.genName();
    sectionHead(module, __LINE__, kFileBlockComment, f);
    const std::vector<Fill> fills = {
        {"f", f},
        {"sync", taskSet.strSync},
        {"bw", taskSet.strComp},
        {"name", quotedLiteral(eightCharacters(f), '"')},
        {"prog", quotedLiteral(eightCharacters(programName), '"')},
        {"pcb", quotedLiteral(eightCharacters("PCB-" + AString(pcb.pcbNumber)), '"')},
        {"recfm", file.hasVariableRecs ? "V" : "F"},
        {"lrecl", AString(file.maxRecordLength)},
    };
    writeRows(module, kFileBlockRows, fills);
    genFileStatusCodeArea(file);
}
}  // namespace

void Task_GenAppl::genLSQF_FCB() const {
    ZQN_TRACE(module, 1) << "Entering Task_GenAppl::genLSQF_FCB()" << std::endl;
    const Gex_Appl& appl = applInWriting();
    if (appl.psb == nullptr) return;
    for (const Gex_Pcb* pcb : objects<Gex_Pcb>(appl.psb->pcbs)) {
        bool sharedBlockWritten = false;
        for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll)) {
            if (file->pcb != pcb || !pcb_files::isUsedLsqf(*file)) continue;
            if (!sharedBlockWritten) genLSQF_CommonBlock(*pcb);
            sharedBlockWritten = true;
            genLSQF_FCBEntry(*file, *pcb, appl.genName_);
        }
    }
    ZQN_TRACE(module, 1) << "Leaving Task_GenAppl::genLSQF_FCB()" << std::endl;
}
