// Refused: a Control request without reservedWordsFileName, or naming a reserved-word file that is
// not found; a jobCardFileName naming no file where the target's preparation job (genPrepJcl)
// begins with that job card; and a user id that the job card its run opens with cannot hold
// (checkJobCards, job_text_checks.cpp). A file is looked for as the generator looks for it: a full
// path as it stands, a plain name in the current folder and then along DPATH. Checked after
// everything else, as the Control task would end the run where it comes.
#include "workbench/checks/control_file_checks.h"

#include "services/files.h"
#include "services/target_set.h"
#include "workbench/checks/job_text_checks.h"
#include "workbench/checks/member_checks.h"
#include "workbench/reader/enumeration_names.h"

namespace {
// The targets whose preparation job (genPrepJcl) begins with the job card that jobCardFileName
// names, read from the path it gives.
constexpr TargetSet kJobCardReaders = Targets::qdb | Targets::hxa | Targets::hxb | Targets::jrw;

// Refuses a file name that names no file where the generator looks for it: a full path as it
// stands, a plain name in the current folder and then along DPATH.
void requireFile(const DefinitionValue& value, const std::string& what) {
    AString path;
    if (findFileNoCnd(AString(value.text()), AString(), path)) return;
    value.refuse("no file " + quoted(value.text()) + " is found in the current folder or along DPATH, and " + what);
}
}  // namespace

void checkReservedWordFiles(const DefinitionValue& root) {
    const std::optional<DefinitionValue> tasks = root.member("tasks");
    if (!tasks) return;
    bool generates = false;
    for (const DefinitionValue& task : tasks->elements())
        generates = generates || task.member("genAppl") || task.member("genTable") || task.member("genMapGroup");
    for (const DefinitionValue& task : tasks->elements())
        if (const std::optional<DefinitionValue> control = task.member("control")) {
            // Every Control request looks for its reserved-word file, which the naming of the
            // programs reads.
            const std::optional<DefinitionValue> words = control->member("reservedWordsFileName");
            if (!words)
                control->refuse("every Control request reads the reserved-word file that reservedWordsFileName "
                                "names: give reservedWordsFileName");
            requireFile(*words, "every Control request reads the reserved-word file that reservedWordsFileName names");
            checkJobCards(*control, generates);
            const std::optional<DefinitionValue> jobCard = control->member("jobCardFileName");
            const std::optional<DefinitionValue> target = control->member("targSys");
            const std::optional<DefinitionValue> preparation = control->member("genPrepJcl");
            if (!jobCard || jobCard->text().empty() || !target || !preparation || preparation->flag() == 0 ||
                !kJobCardReaders.has(static_cast<Enum_System>(target->enumeration(targetSystemNames()))))
                continue;
            requireFile(*jobCard, "the preparation job (genPrepJcl) on " + targetNameOf(*control) +
                                      " begins with the job card that jobCardFileName names");
        }
}
