// The members an application names besides its processes. The generator looks each up by name
// and goes on without it when the name finds nothing: a help map group that is not there leaves
// the program without its help maps, an additional table or record without its control block or
// storage, and a table option without effect (the table it was meant for kept after use unasked).
//
// Refused: a help map group, additional table or record and table option that name no member of
// their kind (requireMember says when the member is defined only later in the run); and, for an
// application the run generates, a msgTablePrefix whose table (the prefix and the Control request's
// targetNLS) no table member defines.
#include <algorithm>

#include "services/enum_texts.h"
#include "workbench/reader/enumeration_names.h"
#include "workbench/checks/member_checks.h"

namespace {
constexpr MemberKind kTable{"table", "table"};
constexpr MemberKind kRecord{"record", "record"};
constexpr MemberKind kMapGroup{"mapGroup", "map group"};
constexpr MemberKind kProcess{"process", "process"};

// Kind 1 of an additional member is a table; every other kind a record.
constexpr std::uint32_t kAdditionalTable = 1;
// The kinds of call parameters.
constexpr std::uint32_t kParameterRecord = 1;
constexpr std::uint32_t kParameterMap = 2;

void checkHelpGroup(const DefinitionValue& application, const std::string& owner, const DefinedMembers& members) {
    const std::optional<DefinitionValue> group = application.member("helpGroupName");
    if (textOf(group).empty()) return;
    requireMember(members, application, group, kMapGroup, "the help map group of application " + owner);
}

void checkAdditionalMembers(const DefinitionValue& application, const std::string& owner,
                            const DefinedMembers& members) {
    const std::optional<DefinitionValue> list = application.member("additionalMembers");
    if (!list) return;
    for (const DefinitionValue& additional : list->elements()) {
        const std::optional<DefinitionValue> kind = additional.member("kind");
        const bool table = kind && kind->enumeration(additionalMemberKindNames()) == kAdditionalTable;
        requireMember(members, additional, additional.member("name"), table ? kTable : kRecord,
                      "an additional member of application " + owner);
    }
}

void checkTableOptions(const DefinitionValue& application, const std::string& owner, const DefinedMembers& members) {
    const std::optional<DefinitionValue> list = application.member("tableOptions");
    if (!list) return;
    for (const DefinitionValue& option : list->elements())
        requireMember(members, option, option.member("table"), kTable, "the table option of application " + owner);
}

// A record received as a call parameter is a record member; a map one a map of the
// application's map group (the analysis looks the map up in that group alone).
void checkCallParameters(const DefinitionValue& application, const std::string& owner, const DefinedMembers& members) {
    const std::optional<DefinitionValue> list = application.member("callParameters");
    if (!list) return;
    const std::string group = textOf(application.member("mapGroupName"));
    for (const DefinitionValue& parameter : list->elements()) {
        const std::optional<DefinitionValue> kind = parameter.member("kind");
        const std::uint32_t number = kind ? kind->enumeration(callParameterKindNames()) : 0;
        const std::optional<DefinitionValue> name = parameter.member("name");
        if (number == kParameterRecord)
            requireMember(members, parameter, name, kRecord, "a call parameter of application " + owner);
        if (number != kParameterMap) continue;
        const std::string map = textOf(name);
        if (std::any_of(members.maps.begin(), members.maps.end(), [&](const DefinitionValue& m) {
                return textOf(m.member("name")) == map && textOf(m.member("group")) == group;
            }))
            continue;
        (name ? *name : parameter)
            .refuse("a call parameter of application " + owner + " names the map " + quoted(map) +
                    ", which is no map of the application's map group " + quoted(group));
    }
}

bool isGenerated(const std::string& application, const DefinedMembers& members) {
    return std::find(members.generatedApplications.begin(), members.generatedApplications.end(), application) !=
           members.generatedApplications.end();
}

// A generated application starts with its first map, which the analysis looks up in the
// application's map group.
void checkFirstMap(const DefinitionValue& application, const std::string& owner, const DefinedMembers& members) {
    const std::optional<DefinitionValue> first = application.member("firstMapName");
    if (!first || textOf(first).empty() || !isGenerated(owner, members)) return;
    const std::string group = textOf(application.member("mapGroupName"));
    if (std::any_of(members.maps.begin(), members.maps.end(), [&](const DefinitionValue& m) {
            return textOf(m.member("name")) == first->text() && textOf(m.member("group")) == group;
        }))
        return;
    first->refuse("the first map " + quoted(first->text()) + " of application " + owner +
                  (group.empty() ? " needs the application's mapGroupName, which is not given"
                                 : " is no map of the application's map group " + quoted(group)));
}

// A main process is a process the application runs from its main line: the analysis of a
// generated application links each to the process member of its name.
void checkMainProcesses(const DefinitionValue& application, const std::string& owner, const DefinedMembers& members) {
    if (!isGenerated(owner, members)) return;
    const std::optional<DefinitionValue> list = application.member("mainProcesses");
    if (list)
        for (const DefinitionValue& main : list->elements())
            requireMember(members, main, main.member("name"), kProcess, "the main process of application " + owner);
    // A program with SQL leaves its SQL errors to a section of its first main process.
    if (list && !list->elements().empty()) return;
    for (const DefinitionValue& process : members.processes) {
        const std::optional<DefinitionValue> clauses = process.member("sqlClauses");
        if (!clauses || clauses->elements().empty()) continue;
        (list ? *list : application)
            .refuse("application " + owner + " has no main process, and the SQL of process " +
                    textOf(process.member("name")) + " is handled in the program from its first main process: give " +
                    "the application its mainProcesses");
    }
}
// A generated application with a msgTablePrefix loads its messages from the table named by
// the prefix and the three letters of the Control request's targetNLS.
void checkMessageTable(const DefinitionValue& application, const std::string& owner, const DefinedMembers& members) {
    const std::optional<DefinitionValue> prefix = application.member("msgTablePrefix");
    if (textOf(prefix).empty() || !isGenerated(owner, members) || members.controls.empty()) return;
    const std::optional<DefinitionValue> language = members.controls.front().member("targetNLS");
    const auto number = static_cast<Enum_NLS>(language ? language->enumeration(nationalLanguageNames()) : 0);
    const std::string table = prefix->text() + enumToString(number);
    if (members.defines("table", table)) return;
    prefix->refuse("the message table of application " + owner + " is " + table + ", its msgTablePrefix " +
                   quoted(prefix->text()) + " followed by the targetNLS " + enumToString(number) +
                   " of the Control request, and no table member defines it: define the table, or give the prefix "
                   "of one");
}
}  // namespace

void checkApplications(const DefinedMembers& members) {
    for (const DefinitionValue& application : members.checked(members.applications)) {
        const std::string owner = textOf(application.member("name"));
        checkHelpGroup(application, owner, members);
        checkAdditionalMembers(application, owner, members);
        checkTableOptions(application, owner, members);
        // The analysis that ends each Define request reads the call parameters of applications.
        checkCallParameters(application, owner, members);
        checkMainProcesses(application, owner, members);
        checkFirstMap(application, owner, members);
        checkMessageTable(application, owner, members);
    }
}
