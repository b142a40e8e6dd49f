// The file information block (FIB) of each dynamically allocated file. The layout is shared
// with the run-time services that fill it, so its fields and their order are fixed; the items
// carry no VALUE clauses.
#include "appfiles/file_information_blocks.h"

#include <vector>

#include "driver/tasks.h"
#include "model/files.h"
#include "services/code_generator.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/sequence.h"
#include "services/task_set.h"

namespace {
Module module("ZQNRCFIB", "A0");

constexpr unsigned long kFibComment = 362;

// The lines of the block; {f} is the file's name, {bw} the target's binary usage word.
constexpr Row kFibRows[] = {
    {col(8), "01  QYZFILEI-{f}-CONTROL SYNC."},
    {col(12), "03  QYZFIB-ID", "PIC X(8)."},
    {col(12), "03  QYZFILEI-{f}-PROGRAM ", "PIC X(8)."},
    {col(12), "03  QYZFILEI-{f}-OPEN-STATUS ", "PIC X(2)."},
    {col(14), "88  QYZFILEI-{f}-OPEN ", "VALUES ARE"},
    {col(40), "\"I\" \"IO\" \"O\" \"EX\"."},
    {col(14), "88  QYZFILEI-{f}-INPUT ", "VALUE \"I\"."},
    {col(14), "88  QYZFILEI-{f}-I-O   ", "VALUE \"IO\"."},
    {col(14), "88  QYZFILEI-{f}-OUTPUT ", "VALUE \"O\"."},
    {col(14), "88  QYZFILEI-{f}-EXTEND ", "VALUE \"EX\"."},
    {col(14), "88  QYZFILEI-{f}-CLOSED ", "VALUE \"C\"."},
    {col(12), "03  QYZFILEI-{f}-OPEN-ID"},
    {col(40), "PIC S9(9) {bw}."},
    {col(12), "03  QYZFILEI-{f}-XCB-PTR"},
    {col(40), "USAGE IS POINTER."},
    {col(12), "03  QYZFILEI-{f}-FIB-PTR"},
    {col(40), "USAGE IS POINTER."},
    {col(12), "03  FILLER", "PIC X(10)."},
};
}  // namespace

void genFIB(const Gex_File& file) {
    const AString& f = file.genName();
    sectionHead(module, __LINE__, kFibComment, f);
    writeRows(module, kFibRows, std::vector<Fill>{{"f", f}, {"bw", taskSet.strComp}});
}

void Task_GenAppl::genAllFIBs() const {
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll))
        if (file->isTypeDynAlloc()) genFIB(*file);
}
