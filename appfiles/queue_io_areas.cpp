// The I/O areas of message-queue records. In front of the message the run-time services find an
// eye-catcher, a length word and the record's 4GL name; the message itself, QYZMSQ-<record>-IO,
// is what the hierarchical manager reads and writes: a 12-byte prefix (the length, a zero word
// and the destination code) and the record, fixed or variable alike.
#include <cstdint>
#include <ostream>
#include <vector>

#include "appfiles/pcb_files.h"
#include "driver/tasks.h"
#include "model/application.h"
#include "model/files.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/sequence.h"
#include "services/task_set.h"

namespace {
Module module("ZQNRCMDF", "A3");

constexpr unsigned long kIoAreaComment = 371;

// What the length word counts besides the record: itself (4), the name (18), the message prefix
// (12) and the end marker (4).
constexpr std::uint32_t kFrame = 38;

// {r} the record's name, {g} its 4GL name as a literal, {ll} the length word's value. The
// level-03 items have a single blank after the level number.
constexpr Row kAreaRows[] = {
    {col(8), "01  QYZMSQ-{r}-GP."},
    {col(12), "02  QYZMSQ-ID                ", "PIC X(08)"},
    {col(41), "", "VALUE \"UXRASGMR\"."},
    {col(12), "02  QYZMSQ-{r}-LL    ", "PIC S9(8) {bw}"},
    {col(41), "", "VALUE +{ll}."},
    {col(12), "02  FILLER                   ", "PIC X(18)"},
    {col(41), "", "VALUE {g}."},
    {col(12), "02  QYZMSQ-{r}-IO."},
    {col(14), "03 QYZMSQ-{r}-LEN  ", "PIC S9(4) {bw}."},
    {col(14), "03 QYZMSQ-{r}-ZZ   ", "PIC S9(4) {bw}"},
    {col(41), "", "VALUE +0."},
    {col(14), "03 QYZMSQ-{r}-TX   ", "PIC X(8)."},
};

void genMSGQ_IOArea(const Gex_Record& record) {
    sectionHead(module, __LINE__, kIoAreaComment, record.gexName());
    const std::vector<Fill> fills = {
        {"r", record.genName()},
        {"g", quotedLiteral(record.gexName(), '"')},
        {"bw", taskSet.strComp},
        {"ll", AString(static_cast<unsigned long long>(std::uint64_t{record.recordMaxSize} + kFrame))}};
    writeRows(module, kAreaRows, fills);
    pcb_files::genAreaRecord(module, __LINE__, record, "QYZMSQ");
}
}  // namespace

void Task_GenAppl::genMSGQ_Definition() const {
    ZQN_TRACE(module, 1) << "Entering Task_GenAppl::genMSGQ_Definition()" << std::endl;
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll)) {
        if (!pcb_files::isUsedQueue(*file)) continue;
        for (const Gex_Record* record : objects<Gex_Record>(file->records))
            if (pcb_files::takesIoArea(*record, applInWriting())) genMSGQ_IOArea(*record);
    }
    ZQN_TRACE(module, 1) << "Leaving Task_GenAppl::genMSGQ_Definition()" << std::endl;
}
