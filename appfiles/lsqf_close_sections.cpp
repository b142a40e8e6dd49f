// The close sections of LSQF files. A called program gives up its share with the soft close:
// it marks its own block closed and closes the file only as the last user of an opening it still
// shares. The hard close closes the file for the run unit: a new open-id tells every program
// still holding the old one that its opening has ended.
#include <ostream>
#include <vector>

#include "appfiles/pcb_files.h"
#include "driver/tasks.h"
#include "model/application.h"
#include "model/files.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"
#include "services/sequence.h"
#include "services/task_set.h"

namespace {
Module module("ZQNRCGCL", "A0");

constexpr unsigned long kSoftCloseComment = 365;
constexpr unsigned long kHardCloseComment = 366;

// {f} the file, {x} the PCB's number + "LSQF".
constexpr Row kSoftCloseRows[] = {
    {col(12), "MOVE \"C\" TO QYZFILE-{f}-OPEN-STATUS"},
    {col(12), "IF QYZFILEX-{x}-OPEN-ID ="},
    {col(14), "QYZFILE-{f}-OPEN-ID"},
    {col(14), "IF QYZFILEX-{x}-USE-COUNT > +1"},
    {col(16), "SUBTRACT +1 FROM QYZFILEX-{x}-USE-COUNT"},
    {col(14), "ELSE"},
    {col(16), "PERFORM QYZCLOSE-{f}-HARD"},
};
constexpr Row kSoftCloseEndRows[] = {
    {col(14), "END-IF"},
    {col(12), "END-IF."},
};
constexpr Row kHardCloseRows[] = {
    {col(12), "MOVE \"C\" TO QYZFILE-{f}-OPEN-STATUS"},
    {col(24), "QYZFILEX-{x}-OPEN-STATUS"},
    {col(12), "ADD 1 TO QYZFILEX-{x}-OPEN-ID"},
    {col(12), "MOVE 0 TO QYZFILEX-{x}-USE-COUNT"},
    {col(12), "MOVE \"CLOSE\" TO QYZFILEX-{x}-REQUEST"},
};

void genSoftClose(const Gex_File& file, const std::vector<Fill>& fills) {
    const AString section = "QYZCLOSE-" + file.genName() + "-SOFT";
    sectionHead(module, __LINE__, kSoftCloseComment, file.genName());
    sectionLine(module, __LINE__, section);
    writeRows(module, kSoftCloseRows, fills);
    terminateTest(module, __LINE__, {.column = col(16), .guard = TerminateTest::Guard::sameLine});
    writeRows(module, kSoftCloseEndRows, fills);
    sectionExit(module, __LINE__, section);
}

// The status call ends the section's one sentence: it has no terminate test of its own.
void genHardClose(const Gex_File& file, const AString& n, const std::vector<Fill>& fills) {
    const AString& f = file.genName();
    const AString section = "QYZCLOSE-" + f + "-HARD";
    sectionHead(module, __LINE__, kHardCloseComment, f);
    sectionLine(module, __LINE__, section);
    writeRows(module, kHardCloseRows, fills);
    pcb_files::hdbCall(module, __LINE__, col(12), "QYZHDB-CLSE", {"QYZPCB-" + n});
    servicesRequest(module, __LINE__,
                    {.service = "QYZRTS-LSQF-ERR",
                     .operands = {"QYZFILEX-" + n + "LSQF-CONTROL", "QYZFILE-" + f + "-CONTROL", "QYZHDB-CLSE",
                                  "QYZPCB-" + n + "."}});
    sectionExit(module, __LINE__, section);
}

void genLSQF_CloseSections(const Gex_File& file, bool called) {
    const AString n = pcb_files::pcbNumberOf(module, __LINE__, file);
    const std::vector<Fill> fills = {{"f", file.genName()}, {"x", n + "LSQF"}};
    if (called) genSoftClose(file, fills);
    genHardClose(file, n, fills);
}
}  // namespace

void Task_GenAppl::genLSQF_Close() const {
    ZQN_TRACE(module, 1) << "Entering Task_GenAppl::genLSQF_Close()" << std::endl;
    const bool called = applInWriting().isAnyCalled();
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll))
        if (pcb_files::isUsedLsqf(*file)) genLSQF_CloseSections(*file, called);
    ZQN_TRACE(module, 1) << "Leaving Task_GenAppl::genLSQF_Close()" << std::endl;
}
