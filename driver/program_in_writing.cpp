// The program being written, which the generation tasks put in writing and the writers read
// (services/program_in_writing.h). Its checks are the tasks' own: a writer that runs outside a
// task's writing is a fault of the generator, never of a definition.
#include "services/program_in_writing.h"

#include "driver/tasks_unit.h"
#include "services/condition.h"
#include "services/run_statics.h"

namespace {
ProgramInWriting inWriting;
// None at the start of a run, none at its end, whatever a condition left open.
RunReset<ProgramInWriting> programInWritingForRun(inWriting);

const ProgramInWriting& mapGroupProgram() {
    if (inWriting.mapGroup == nullptr) internalError(tasksUnit, __LINE__, "No map group is being written");
    return inWriting;
}
}  // namespace

Gex_Appl& applInWriting() {
    if (inWriting.appl == nullptr) internalError(tasksUnit, __LINE__, "No application is being analysed or written");
    return *inWriting.appl;
}

Gex_Appl* applInWritingIfAny() { return inWriting.appl; }

unsigned char mspKindInWriting() { return mapGroupProgram().mspKind; }
const AString& mspNameInWriting() { return mapGroupProgram().mspName; }

WritingProgram::WritingProgram(Gex_Appl& appl) : before_(inWriting) { inWriting = ProgramInWriting{&appl, nullptr, 0, AString()}; }

WritingProgram::WritingProgram(Gex_MapGroup& group, unsigned char mspKind, const AString& mspName)
    : before_(inWriting) {
    inWriting = ProgramInWriting{nullptr, &group, mspKind, mspName};
}

WritingProgram::~WritingProgram() { inWriting = before_; }
