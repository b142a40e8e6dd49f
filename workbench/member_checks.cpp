#include "workbench/member_checks.h"

#include <nlohmann/json.hpp>

#include "workbench/enumeration_names.h"

namespace {
void collect(const DefinitionValue& define, DefinedMembers& members) {
    const std::optional<DefinitionValue> list = define.member("members");
    if (!list) return;
    const std::pair<const char*, std::vector<DefinitionValue>*> kept[] = {
        {"application", &members.applications},
        {"map", &members.maps},
        {"mapGroup", &members.mapGroups},
        {"table", &members.tables},
        {"item", &members.items},
        {"record", &members.records},
        {"process", &members.processes},
        {"stmtGroup", &members.statementGroups},
        {"psb", &members.psbs},
    };
    for (const DefinitionValue& element : list->elements()) {
        const std::string kind = element.json().begin().key();
        const DefinitionValue member = *element.member(kind);
        const std::string name = textOf(member.member("name"));
        members.names[kind].insert(name);
        for (const auto& [key, values] : kept)
            if (kind == key) {
                members.index[kind][name].push_back(values->size());
                values->push_back(member);
            }
    }
}
}  // namespace

bool DefinedMembers::defines(const std::string& kind, const std::string& name) const {
    const auto found = names.find(kind);
    return found != names.end() && found->second.count(name) != 0;
}

const NameScopes& DefinedMembers::scopes() const {
    if (!scopes_) scopes_ = std::make_shared<const NameScopes>(*this);
    return *scopes_;
}

std::string textOf(const std::optional<DefinitionValue>& value) { return value ? value->text() : std::string(); }

std::string quoted(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

char decimalPointOf(const DefinedMembers& members) {
    for (const DefinitionValue& control : members.controls)
        if (const std::optional<DefinitionValue> point = control.member("decimalPoint"))
            if (const char c = static_cast<char>(point->character())) return c;
    return '.';
}

void requireMember(const DefinedMembers& members, const DefinitionValue& holder,
                   const std::optional<DefinitionValue>& reference, const MemberKind& kind, const std::string& whose) {
    const std::string name = textOf(reference);
    if (members.defines(kind.key, name)) return;
    (reference ? *reference : holder)
        .refuse(whose + " names the " + kind.noun + " " + quoted(name) + ", which no " + kind.key + " member defines");
}

std::vector<std::string> checkMembers(const DefinitionValue& root) {
    DefinedMembers members;
    if (const std::optional<DefinitionValue> tasks = root.member("tasks")) {
        checkGenerationRequests(*tasks);
        for (const DefinitionValue& task : tasks->elements()) {
            if (std::optional<DefinitionValue> control = task.member("control")) members.controls.push_back(*control);
            if (std::optional<DefinitionValue> define = task.member("define")) collect(*define, members);
            for (const char* request : {"genAppl", "genTable", "genMapGroup"})
                members.generates = members.generates || task.member(request).has_value();
            if (const std::optional<DefinitionValue> application = task.member("genAppl"))
                members.generatedApplications.push_back(textOf(application));
            if (const std::optional<DefinitionValue> group = task.member("genMapGroup"))
                members.generatedMapGroups.push_back(textOf(group));
        }
    }
    checkNames(members);
    checkMaps(members);
    checkApplications(members);
    checkDeclarations(members);
    checkSqlColumns(members);
    checkItemMembers(members);
    std::vector<std::string> warnings;
    if (!members.generates) return warnings;
    checkTargetEnvironment(members);
    checkGeneratedNames(members);
    checkRecords(members);
    checkItemLayouts(members);
    checkMapGroupGeneration(members);
    checkProcesses(members);
    checkFiles(members);
    checkPcbUse(members);
    checkProgramInterfaces(members);
    checkSqlClauses(members);
    checkSetStatements(members);
    checkStatements(members);
    checkStatementSubscripts(members);
    checkLiteralsAndCalls(members);
    checkTableValues(members);
    checkProcessOptionStatements(members, warnings);
    return warnings;
}

std::string procOptionOf(const DefinitionValue& process) {
    const std::optional<DefinitionValue> option = process.member("procOption");
    if (!option) return "";
    const std::uint32_t number = option->enumeration(procOptionNames());
    for (const EnumerationName& name : procOptionNames().names)
        if (name.value == number) return name.name;
    return "";
}
