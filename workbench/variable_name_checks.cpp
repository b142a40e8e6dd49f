// The names of map variables. The format module of a map group holds each variable's name in the
// target's code page, and the programs declare it as a data name: a name of bytes above 127 or of
// control characters has no such form.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "workbench/member_checks.h"

void checkVariableNames(const DefinedMembers& members) {
    for (const DefinitionValue& map : members.checked(members.maps)) {
        const std::optional<DefinitionValue> fields = map.member("fields");
        if (!fields) continue;
        for (const DefinitionValue& field : fields->elements()) {
            const std::optional<DefinitionValue> variable = field.member("variable");
            const std::optional<DefinitionValue> name = variable ? variable->member("name") : std::nullopt;
            if (!name) continue;
            const std::string text = name->text();
            if (std::none_of(text.begin(), text.end(), [](char c) {
                    const unsigned char byte = static_cast<unsigned char>(c);
                    return byte < 0x20 || byte >= 0x7F;
                }))
                continue;
            name->refuse("the variable " + quoted(text) + " of map " + textOf(map.member("name")) +
                         " has a name of a control character or a byte above 127, which the format module and the "
                         "programs cannot hold: use letters, digits and hyphens");
        }
    }
}
