// The run job of a batch application on JRW (genExecJcl) runs the program in one step of its
// kind: with the database, with SQL, or with neither. No step runs a program that needs both, so
// an application that reaches the database through its PSB and has SQL to run cannot get its job.
// On HXABATCH, QDBBMP and HXBBATCH the run job runs batch applications only.
//
// Refused (the generator's message 93): such an application on JRW, and on those three targets a
// generated application of another type than MAINBATCH or CALLEDBATCH.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "services/enums.h"
#include "services/target_set.h"
#include "workbench/reader/enumeration_names.h"
#include "workbench/checks/job_text_checks.h"
#include "workbench/checks/member_checks.h"

namespace {
constexpr std::uint32_t kMainBatch = 1;
constexpr std::uint32_t kCalledBatch = 3;
constexpr std::uint32_t kDatabasePcb = 2;

bool hasDatabasePcb(const DefinitionValue& psb) {
    const std::optional<DefinitionValue> entries = psb.member("entries");
    if (!entries) return false;
    for (const DefinitionValue& entry : entries->elements()) {
        const std::optional<DefinitionValue> type = entry.member("pcbType");
        if (type && type->enumeration(pcbTypeNames()) == kDatabasePcb) return true;
    }
    return false;
}

// A generated application of another type than MAINBATCH or CALLEDBATCH on a target whose run job
// takes batch applications only, where genExecJcl asks for the job: the generator ends the run
// there (message 93), and the reader refuses it at the application's appType.
void requireBatchApplications(const DefinedMembers& members, const DefinitionValue& control) {
    constexpr TargetSet kBatchOnlyRunJobs{SysHXABATCH, SysQDBBMP, SysHXBBATCH};
    const std::optional<DefinitionValue> target = control.member("targSys");
    const std::optional<DefinitionValue> runJob = control.member("genExecJcl");
    if (!target || !runJob || runJob->flag() == 0 ||
        !kBatchOnlyRunJobs.has(static_cast<Enum_System>(target->enumeration(targetSystemNames()))))
        return;
    for (const std::string& name : members.generatedApplications) {
        const DefinitionValue* application = members.application(name);
        if (application == nullptr) continue;
        const std::optional<DefinitionValue> type = application->member("appType");
        const std::uint32_t number = type ? type->enumeration(appTypeNames()) : 0;
        if (number == kMainBatch || number == kCalledBatch) continue;
        (type ? *type : *application)
            .refuse("application " + name + " is of type " + enumerationName(number, appTypeNames()) +
                    (type ? "" : " (appType left out)") + ", and the run job that genExecJcl asks for on " +
                    targetNameOf(control) + " runs only MAINBATCH and CALLEDBATCH applications: give the "
                    "application one of these types, or leave genExecJcl off");
    }
}
}  // namespace

void checkRunJobs(const DefinedMembers& members) {
    if (members.controls.empty()) return;
    checkJobTexts(members);
    const DefinitionValue& control = members.controls.back();
    requireBatchApplications(members, control);
    const std::optional<DefinitionValue> target = control.member("targSys");
    const std::optional<DefinitionValue> runJob = control.member("genExecJcl");
    if (!target || target->enumeration(targetSystemNames()) != SysJRW || !runJob || runJob->flag() == 0) return;
    const DefinitionValue* withSql = nullptr;
    for (const DefinitionValue& process : members.processes) {
        const std::optional<DefinitionValue> clauses = process.member("sqlClauses");
        if (clauses && !clauses->elements().empty()) withSql = &process;
    }
    if (withSql == nullptr) return;
    for (const DefinitionValue& application : members.applications) {
        const std::string name = textOf(application.member("name"));
        const std::optional<DefinitionValue> type = application.member("appType");
        if (type && type->enumeration(appTypeNames()) == kCalledBatch) continue;
        if (std::find(members.generatedApplications.begin(), members.generatedApplications.end(), name) ==
            members.generatedApplications.end())
            continue;
        const std::optional<DefinitionValue> psbName = application.member("psbName");
        const std::string psb = textOf(psbName);
        if (psb.empty() || std::none_of(members.psbs.begin(), members.psbs.end(), [&](const DefinitionValue& member) {
                return textOf(member.member("name")) == psb && hasDatabasePcb(member);
            }))
            continue;
        psbName->refuse("application " + name + " reaches the database through PSB " + psb + " and runs the SQL of process " +
                        textOf(withSql->member("name")) +
                        ", and the run job of a JRW program (genExecJcl) has a step for the one or the other, not both: "
                        "put the database and the SQL in two applications, or leave genExecJcl off");
    }
}
