#include "workbench/member_checks.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "workbench/enumeration_names.h"
#include "workbench/name_kinds.h"
#include "workbench/statement_lists.h"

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
        // The generator files and finds every member by its name, and writes a process, a
        // statement group or a map under it.
        if (name.empty())
            (member.member("name") ? *member.member("name") : member)
                .refuse("the " + kind + " member has no name: give its name, by which the run finds it");
        members.names[kind].tryEmplace(name);
        for (const auto& [key, values] : kept)
            if (kind == key) {
                members.index[kind][name].push_back(values->size());
                values->push_back(member);
            }
    }
}

void collectControl(const DefinitionValue& control, DefinedMembers& members) {
    members.controls.push_back(control);
    if (const std::optional<DefinitionValue> files = control.member("files"))
        for (const DefinitionValue& file : files->elements()) members.files.push_back(file);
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

const NameTable<unsigned>& DefinedMembers::nameKinds() const {
    if (!nameKinds_) nameKinds_ = std::make_shared<const NameTable<unsigned>>(namesOf(*this));
    return *nameKinds_;
}

void DefinedMembers::forgetWorkedOut() {
    scopes_.reset();
    occurrences_.reset();
    nameKinds_.reset();
}

const ItemOccurrences& DefinedMembers::occurrences() const {
    if (!occurrences_) occurrences_ = std::make_shared<const ItemOccurrences>(itemOccurrences(*this));
    return *occurrences_;
}

const std::string& textOf(const std::optional<DefinitionValue>& value) {
    static const std::string kNone;
    return value ? value->text() : kNone;
}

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
    // The analysis at the end of a Define request resolves names again when a later Define
    // request gives their members; only a generation request needs them defined before it.
    if (members.wholeRun && members.wholeRun->defines(kind.key, name) && !members.generates) return;
    if (members.wholeRun && members.wholeRun->defines(kind.key, name))
        (reference ? *reference : holder)
            .refuse(whose + " names the " + kind.noun + " " + quoted(name) + ", which a " + kind.key +
                    " member defines only after it is needed: a Define request comes before the requests that use "
                    "its members");
    (reference ? *reference : holder)
        .refuse(whose + " names the " + kind.noun + " " + quoted(name) + ", which no " + kind.key + " member defines");
}

namespace {
// The warnings of the run in the order found, each once: a point of the run that sees a member
// again finds its warning again.
struct RunWarnings {
    std::vector<std::string> lines;
    NameSet seen;

    void add(std::string warning) {
        if (seen.tryEmplace(warning).second) lines.push_back(std::move(warning));
    }
};

// Runs every check over the members defined so far, as the generator meets them at one point of
// the run: the analysis that ends a Define request, or a stretch of generation requests.
void checkPoint(const DefinedMembers& members, RunWarnings& warnings) {
    // What the analysis at the end of every Define request reads: the members' names and the
    // members they name, and the shape of each statement, which it reads into a tree.
    checkNames(members);
    checkMaps(members);
    checkVariableNames(members);
    checkApplications(members);
    checkDeclarations(members);
    checkSqlColumns(members);
    checkItemMembers(members);
    // The checks of statement lists that follow one another read each list together, and each
    // throws its error in its own turn.
    StatementListChecks shapes(statementListsOf(members));
    shapes.add([&] { return statementShapesCheck(members); });
    shapes.add([&] { return setStatementsCheck(members); });
    shapes.run();
    shapes.rethrow(0);
    shapes.rethrow(1);
    if (!members.generates) return;
    // What a generation request works out from them: the program's COBOL words, the layout of its
    // data division, its files, SQL, statements, subscripts and literals.
    checkGeneratedNames(members);
    checkPsbEntries(members);
    checkRecords(members);
    checkItemLayouts(members);
    checkProgramShapes(members);
    checkRecordSizes(members);
    checkMapGroupGeneration(members);
    checkProcesses(members);
    checkFiles(members);
    checkPcbUse(members);
    checkLengthItems(members);
    checkProgramInterfaces(members);
    checkSqlClauses(members);
    checkSqlTableVariables(members);
    checkRunJobs(members);
    checkWorkingStorageParameters(members);
    // The check of item parameters, which reads no statement, keeps its turn between theirs.
    StatementListChecks statements(statementListsOf(members));
    statements.add([&] { return statementsCheck(members); });
    statements.add([&] { return statementSubscriptsCheck(members); });
    statements.add([&] { return literalsAndCallsCheck(members); });
    statements.run();
    statements.rethrow(0);
    checkItemParameters(members);
    statements.rethrow(1);
    statements.rethrow(2);
    checkTableValues(members);
    std::vector<std::string> found;
    checkProcessOptionStatements(members, found);
    checkProcessObjectOptions(members, found);
    for (std::string& warning : found) warnings.add(std::move(warning));
}

// Checks the members as a point of the run sees them: those defined before it (`sofar`, checked
// where they stand rather than copied), under the Control request in force there (the last one
// before it), generating the members of `stretch`. Afterwards `sofar` holds every Control request
// so far again, and nothing worked out for the point.
void checkAt(DefinedMembers& sofar, const std::optional<DefinitionValue>& control,
             const std::vector<DefinitionValue>& stretch, const DefinedMembers& wholeRun,
             RunWarnings& warnings) {
    std::vector<DefinitionValue> controls = std::move(sofar.controls);
    sofar.controls.clear();
    if (control) sofar.controls.push_back(*control);
    sofar.wholeRun = &wholeRun;
    for (const DefinitionValue& task : stretch) {
        sofar.generates = true;
        if (const std::optional<DefinitionValue> application = task.member("genAppl"))
            sofar.generatedApplications.push_back(textOf(application));
        if (const std::optional<DefinitionValue> group = task.member("genMapGroup"))
            sofar.generatedMapGroups.push_back(textOf(group));
    }
    checkPoint(sofar, warnings);
    sofar.controls = std::move(controls);
    sofar.wholeRun = nullptr;
    sofar.generates = false;
    sofar.generatedApplications.clear();
    sofar.generatedMapGroups.clear();
    sofar.forgetWorkedOut();
}

bool isGenerationRequest(const DefinitionValue& task) {
    return task.member("genAppl") || task.member("genTable") || task.member("genMapGroup");
}
}  // namespace

std::vector<std::string> checkMembers(const DefinitionValue& root) {
    RunWarnings warnings;
    const std::optional<DefinitionValue> tasks = root.member("tasks");
    if (!tasks) return {};
    checkGenerationRequests(*tasks);
    // Every Control request sets the run up as it runs: its target decides what the run generates,
    // and it creates the run's template manager whether or not a request generates.
    DefinedMembers wholeRun;
    for (const DefinitionValue& task : tasks->elements()) {
        if (std::optional<DefinitionValue> control = task.member("control")) collectControl(*control, wholeRun);
        if (std::optional<DefinitionValue> define = task.member("define")) collect(*define, wholeRun);
    }
    checkCommentTexts(wholeRun);
    const std::vector<DefinitionValue> taskList = tasks->elements();
    const bool generates = std::any_of(taskList.begin(), taskList.end(), isGenerationRequest);
    if (generates) checkTargetEnvironment(wholeRun, true);

    // Each Define request ends in the analysis of the members defined so far, and each generation
    // request generates from them: both under the Control request in force. A Define request that
    // generation requests follow at once is checked with them.
    DefinedMembers sofar;
    std::optional<DefinitionValue> control;
    std::vector<DefinitionValue> stretch;
    bool defined = false;  // a Define request since the last point checked
    const std::vector<DefinitionValue> list = tasks->elements();
    for (std::size_t index = 0; index < list.size(); ++index) {
        const DefinitionValue& task = list[index];
        if (std::optional<DefinitionValue> given = task.member("control")) {
            control = given;
            collectControl(*given, sofar);
        }
        if (std::optional<DefinitionValue> define = task.member("define")) {
            collect(*define, sofar);
            defined = true;
        }
        if (isGenerationRequest(task)) stretch.push_back(task);
        const bool last = index + 1 == list.size();
        const bool generationNext = !last && isGenerationRequest(list[index + 1]);
        if (!stretch.empty() && !generationNext) {
            checkAt(sofar, control, stretch, wholeRun, warnings);
            stretch.clear();
            defined = false;
        } else if (defined && !generationNext) {
            checkAt(sofar, control, stretch, wholeRun, warnings);
            defined = false;
        }
    }
    if (!generates) checkTargetEnvironment(wholeRun, false);
    return std::move(warnings.lines);
}

std::uint32_t recordTypeOf(const DefinitionValue& record) {
    const std::optional<DefinitionValue> type = record.member("recordType");
    return type ? type->enumeration(recordTypeNames()) : 0;
}

std::string recordTypeName(std::uint32_t type) {
    for (const EnumerationName& name : recordTypeNames().names)
        if (name.value == type) return name.name;
    return std::to_string(type);
}

std::string procOptionOf(const DefinitionValue& process) {
    const std::optional<DefinitionValue> option = process.member("procOption");
    if (!option) return "";
    const std::uint32_t number = option->enumeration(procOptionNames());
    for (const EnumerationName& name : procOptionNames().names)
        if (name.value == number) return name.name;
    return "";
}
