// Definitions whose program would use a data item it cannot declare: a numeric variable map
// field of no positions (its picture would have no digit, so the internal map leaves it out
// while the moves of the map still name it), and a parameter a called application receives
// twice (its program would declare the parameter's area twice and name it twice in USING).
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "workbench/enumeration_names.h"
#include "workbench/member_checks.h"

namespace {
void checkNumericLengths(const DefinitionValue& map) {
    const std::string name = textOf(map.member("name"));
    const std::optional<DefinitionValue> fields = map.member("fields");
    if (!fields) return;
    for (const DefinitionValue& field : fields->elements()) {
        const std::optional<DefinitionValue> variable = field.member("variable");
        const std::optional<DefinitionValue> numeric = field.member("numericData");
        const std::optional<DefinitionValue> length = field.member("length");
        if (!variable || !numeric || numeric->flag() == 0 || (length && length->number() != 0)) continue;
        const std::optional<DefinitionValue> row = field.member("row");
        const std::optional<DefinitionValue> column = field.member("column");
        (length ? *length : field)
            .refuse("the numeric variable field " + textOf(variable->member("name")) + " at row " +
                    std::to_string(row ? row->number() : 0) + ", column " +
                    std::to_string(column ? column->number() : 0) + " of map " + name +
                    " has length 0; a numeric field needs at least one digit");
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

void checkDeclarations(const DefinedMembers& members) {
    for (const DefinitionValue& map : members.maps) checkNumericLengths(map);
    for (const DefinitionValue& application : members.applications) checkCallParameters(application);
}
