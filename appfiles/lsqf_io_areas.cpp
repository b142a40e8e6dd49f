// The I/O areas of LSQF records. The run-time services find an area by its eye-catcher and read
// the length word and the record's 4GL name in front of the record; a variable record carries a
// 2-byte length before its data, and every area ends with the marker "*END".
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
Module module("ZQNRCGDF", "A3");

constexpr unsigned long kIoAreaComment = 367;

// What the length word counts besides the record: itself (4), the name (18) and the end marker
// (4), and in a variable record the length prefix (2).
constexpr std::uint32_t kFixedFrame = 26;
constexpr std::uint32_t kVariableFrame = 28;

constexpr std::uint32_t kVariable = 1;

// {r} the record's name, {g} its 4GL name as a literal, {ll} the length word's value.
constexpr Row kAreaRows[] = {
    {col(8), "01  QYZLSQ-{r}-GP."},
    {col(12), "02  QYZLSQ-ID               PIC X(08)"},
    {col(40), "VALUE \"UXRASGGR\"."},
    {col(12), "02  QYZLSQ-{r}-LL ", "PIC S9(8) {bw}"},
    {col(21), "", "VALUE +{ll}."},
    {col(12), "02  FILLER ", "PIC X(18)"},
    {col(21), "", "VALUE {g}."},
    {Targets::all, kVariable, col(12), "02  QYZLSQ-{r}-IO."},
    {Targets::all, kVariable, col(14), "03  QYZLSQ-{r}-LEN PIC S9(4) {bw}."},
};

bool isVariable(const Gex_Record& record) { return record.varLengthItem != nullptr || record.numOccursItem != nullptr; }

void genLSQF_IOArea(const Gex_Record& record) {
    const bool variable = isVariable(record);
    const std::uint64_t length = std::uint64_t{record.recordMaxSize} + (variable ? kVariableFrame : kFixedFrame);
    sectionHead(module, __LINE__, kIoAreaComment, record.gexName());
    const std::vector<Fill> fills = {{"r", record.genName()},
                                     {"g", quotedLiteral(record.gexName(), '"')},
                                     {"bw", taskSet.strComp},
                                     {"ll", AString(static_cast<unsigned long long>(length))}};
    writeRows(module, kAreaRows, fills, variable ? kVariable : 0);
    pcb_files::genAreaRecord(module, __LINE__, record, "QYZLSQ");
}
}  // namespace

void Task_GenAppl::genLSQF_Definition() const {
    ZQN_TRACE(module, 1) << "Entering Task_GenAppl::genLSQF_Definition()" << std::endl;
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll)) {
        if (!pcb_files::isUsedLsqf(*file)) continue;
        for (const Gex_Record* record : objects<Gex_Record>(file->records))
            if (pcb_files::takesIoArea(*record, applInWriting())) genLSQF_IOArea(*record);
    }
    ZQN_TRACE(module, 1) << "Leaving Task_GenAppl::genLSQF_Definition()" << std::endl;
}
