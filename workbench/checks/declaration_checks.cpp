// Definitions whose program would use a data item it cannot declare: a variable map field of
// no positions (a numeric one's picture would have no digit, so the internal map leaves it out
// while the moves of the map still name it; a text one's would be PIC X(0)), and a parameter a called application receives
// twice (its program would declare the parameter's area twice and name it twice in USING).
//
// Refused: a variable map field of length 0, whatever its type; a parameter received twice; and, at
// a generation point, a called application's ITEM parameter named like an item of a record its
// program declares (the USING names the parameter unqualified).
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "workbench/reader/enumeration_names.h"
#include "workbench/checks/member_checks.h"

namespace {
void checkVariableLengths(const DefinitionValue& map) {
    const std::string name = textOf(map.member("name"));
    const std::optional<DefinitionValue> fields = map.member("fields");
    if (!fields) return;
    for (const DefinitionValue& field : fields->elements()) {
        const std::optional<DefinitionValue> variable = field.member("variable");
        const std::optional<DefinitionValue> numeric = field.member("numericData");
        const std::optional<DefinitionValue> length = field.member("length");
        if (!variable || (length && length->number() != 0)) continue;
        const bool isNumeric = numeric && numeric->flag() != 0;
        const std::optional<DefinitionValue> row = field.member("row");
        const std::optional<DefinitionValue> column = field.member("column");
        (length ? *length : field)
            .refuse(std::string(isNumeric ? "the numeric" : "the text") + " variable field " +
                    textOf(variable->member("name")) + " at row " + std::to_string(row ? row->number() : 0) +
                    ", column " + std::to_string(column ? column->number() : 0) + " of map " + name +
                    " has length 0; " +
                    (isNumeric ? "a numeric field needs at least one digit" : "a text field needs at least one character"));
    }
}

void checkCallParameters(const DefinitionValue& application) {
    const std::optional<DefinitionValue> list = application.member("callParameters");
    if (!list) return;
    // The first place of each kind and name.
    std::map<std::pair<std::uint32_t, std::string>, std::size_t> first;
    std::size_t place = 0;
    for (const DefinitionValue& parameter : list->elements()) {
        const std::optional<DefinitionValue> kindValue = parameter.member("kind");
        const std::uint32_t kind = kindValue ? kindValue->enumeration(callParameterKindNames()) : 0;
        const std::string name = textOf(parameter.member("name"));
        const auto [found, added] = first.emplace(std::make_pair(kind, name), place++);
        if (added) continue;
        parameter.refuse("application " + textOf(application.member("name")) + " receives " + quoted(name) +
                         " twice: it is also its call parameter " + std::to_string(found->second + 1));
    }
}
}  // namespace

// A called program's ITEM call parameter is a level-01 item of its linkage, named unqualified in
// the USING of its procedure division: an item of the same name in a record the program declares
// makes that name ambiguous. A main program declares no parameter items.
void checkItemParameters(const DefinedMembers& members) {
    const NameScopes& scopes = members.scopes();
    for (const ApplicationScope& scope : scopes.scopes()) {
        const DefinitionValue* application = members.application(scope.name);
        if (application == nullptr) continue;
        if (!isCalled(*application)) continue;
        const std::optional<DefinitionValue> list = application->member("callParameters");
        if (!list) continue;
        for (const DefinitionValue& parameter : list->elements()) {
            const std::string name = textOf(parameter.member("name"));
            if (scope.items.count(name) == 0) continue;
            for (const std::string* owner : scopes.ownersOf(name))
                if (const std::string& record = *owner; scope.declared.count(record) != 0)
                    parameter.refuse("application " + scope.name + " receives " + quoted(name) +
                                     " as an ITEM call parameter, and its program also declares " + name +
                                     " as an item of record " + record + ": the USING of its procedure division "
                                     "names the parameter unqualified, which that item makes ambiguous; give the "
                                     "parameter a name of its own or pass the record");
        }
    }
}

// A record that a called application of the run receives as a call parameter is marked as a
// parameter for every program of the run, and only the programs that receive it declare it: no
// other application can keep it as its working storage.
void checkWorkingStorageParameters(const DefinedMembers& members) {
    for (const ApplicationScope& scope : members.scopes().scopes()) {
        const DefinitionValue* application = members.application(scope.name);
        if (application == nullptr) continue;
        const std::optional<DefinitionValue> storage = application->member("workStorName");
        const std::string name = textOf(storage);
        if (!storage || name.empty() || !members.scopes().isRecord(name) || scope.declared.count(name) != 0) continue;
        storage->refuse("application " + scope.name + " keeps record " + name + " as its working storage, and " + name +
                        " is the call parameter of another called application of the run, which only the programs "
                        "that receive it declare: give the application a working-storage record of its own");
    }
}

void checkDeclarations(const DefinedMembers& members) {
    for (const DefinitionValue& map : members.checked(members.maps)) checkVariableLengths(map);
    for (const DefinitionValue& application : members.checked(members.applications)) checkCallParameters(application);
}
