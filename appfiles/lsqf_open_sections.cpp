// The open sections of LSQF files, one per way the program uses the file. An open takes the
// PCB's shared block over for its file when another file of the PCB holds it, refuses a file
// whose attributes differ from the block's, closes the file first when it is already open in
// the same mode, issues the HDB OPEN when the block is closed, and then counts this program
// among the users and takes the block's open-id, by which it later notices a close by another
// program.
#include <ostream>
#include <vector>

#include "appfiles/pcb_files.h"
#include "driver/tasks.h"
#include "model/files.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"
#include "services/sequence.h"
#include "services/task_set.h"

namespace {
Module module("ZQNRCGOP", "A2");

constexpr unsigned long kOpenComment = 368;

// The texts of a mode: the comment's insert, the section's letter, the shared block's condition
// and the open status.
struct Mode {
    const char* comment;
    const char* letter;
    const char* condition;
    const char* status;
};
constexpr Mode kInput{"INPUT", "I", "INPUT", "I"};
constexpr Mode kOutput{"OUTPUT", "O", "EXTEND", "EX"};

// {f} the file, {x} the PCB's number + "LSQF", {s} the section's letter, {c} the condition,
// {v} the open status.
constexpr Row kTakeOverRows[] = {
    {col(12), "IF QYZFILEX-{x}-PCB NOT ="},
    {col(15), "QYZFILE-{f}-PCB"},
    {col(14), "MOVE QYZFILE-{f}-COMMON"},
    {col(16), "TO QYZFILEX-{x}-COMMON"},
    {col(14), "MOVE 0 TO QYZFILEX-{x}-OPEN-ID"},
    {col(12), "END-IF"},
    {col(12), "IF QYZFILEX-{x}-ATTRIBUTES NOT ="},
    {col(15), "QYZFILE-{f}-ATTRIBUTES"},
    {col(14), "MOVE 0128 TO QYZRTS-ERROR-NUM"},
};
constexpr Row kReopenRows[] = {
    {col(12), "END-IF"},
    {col(12), "IF QYZFILEX-{x}-{c}"},
    {col(14), "PERFORM QYZCLOSE-{f}-HARD"},
};
constexpr Row kFirstOpenRows[] = {
    {col(12), "END-IF"},
    {col(12), "IF QYZFILEX-{x}-CLOSED"},
    {col(14), "MOVE \"OPEN{v}\" TO QYZFILEX-{x}-REQUEST"},
};
constexpr Row kOpenedRows[] = {
    {col(14), "IF QYZSTA-{f}-ERR"},
    {col(16), "GO TO QYZOPEN{s}-{f}-X"},
    {col(14), "END-IF"},
    {col(14), "MOVE \"{v}\" TO QYZFILE-{f}-OPEN-STATUS"},
    {col(14), "MOVE QYZFILE-{f}-COMMON"},
    {col(16), "TO QYZFILEX-{x}-COMMON"},
    {col(14), "MOVE +0 TO QYZFILEX-{x}-USE-COUNT"},
    {col(12), "END-IF"},
    {col(12), "ADD +1 TO QYZFILEX-{x}-USE-COUNT"},
    {col(12), "MOVE \"{v}\" TO QYZFILE-{f}-OPEN-STATUS"},
    {col(12), "MOVE QYZFILEX-{x}-OPEN-ID"},
    {col(14), "TO QYZFILE-{f}-OPEN-ID."},
};

void genLSQF_OpenSections(const Gex_File& file, const Mode& mode) {
    const AString& f = file.genName();
    const AString n = pcb_files::pcbNumberOf(module, __LINE__, file);
    const AString section = AString("QYZOPEN") + mode.letter + "-" + f;
    const std::vector<Fill> fills = {{"f", f},
                                     {"x", n + "LSQF"},
                                     {"s", mode.letter},
                                     {"c", mode.condition},
                                     {"v", mode.status}};
    gen.CommentSeparator(module, __LINE__);
    gen.Comment(module, __LINE__, kOpenComment) << mode.comment << f;
    gen.endLine();
    gen.CommentSeparator(module, __LINE__);
    sectionLine(module, __LINE__, section);
    writeRows(module, kTakeOverRows, fills);
    servicesRequest(module, __LINE__,
                    {.operands = {"QYZFILE-" + f + "-NAME"},
                     .column = col(14),
                     .terminate = TerminateTest{.column = col(14), .goTo = 3},
                     .requestBlock = "QYZRTS-ERROR-REQUEST-BLOCK"});
    writeRows(module, kReopenRows, fills);
    terminateTest(module, __LINE__, {.column = col(14)});
    writeRows(module, kFirstOpenRows, fills);
    pcb_files::hdbCall(module, __LINE__, col(14), "QYZHDB-OPEN", {"QYZPCB-" + n});
    servicesRequest(module, __LINE__,
                    {.service = "QYZRTS-LSQF-ERR",
                     .operands = {"QYZFILEX-" + n + "LSQF-CONTROL", "QYZFILE-" + f + "-CONTROL", "QYZHDB-OPEN",
                                  "QYZPCB-" + n},
                     .column = col(14),
                     .terminate = TerminateTest{.column = col(14)}});
    writeRows(module, kOpenedRows, fills);
    sectionExit(module, __LINE__, section);
}

void genLSQF_OpenFile(const Gex_File& file) {
    if (file.usedForInput) genLSQF_OpenSections(file, kInput);
    if (file.usedForUpdate) genLSQF_OpenSections(file, kOutput);
}
}  // namespace

void Task_GenAppl::genLSQF_Open() const {
    ZQN_TRACE(module, 1) << "Entering Task_GenAppl::genLSQF_Open()" << std::endl;
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll))
        if (pcb_files::isUsedLsqf(*file)) genLSQF_OpenFile(*file);
    ZQN_TRACE(module, 1) << "Leaving Task_GenAppl::genLSQF_Open()" << std::endl;
}
