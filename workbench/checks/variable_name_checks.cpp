// The names of map variables. The format module of a map group holds each variable's name in the
// target's code page, and the programs declare it as a data name: a name of bytes above 127 or of
// control characters has no such form.
//
// Refused: a variable name of such bytes.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/characters.h"
#include "workbench/checks/member_checks.h"

void checkVariableNames(const DefinedMembers& members) {
    for (const DefinitionValue& map : members.checked(members.maps)) {
        const std::optional<DefinitionValue> fields = map.member("fields");
        if (!fields) continue;
        for (const DefinitionValue& field : fields->elements()) {
            const std::optional<DefinitionValue> variable = field.member("variable");
            const std::optional<DefinitionValue> name = variable ? variable->member("name") : std::nullopt;
            if (!name) continue;
            const std::string text = name->text();
            const auto unheld = std::find_if(text.begin(), text.end(), [](char c) {
                const unsigned char byte = static_cast<unsigned char>(c);
                return byte < 0x20 || byte >= 0x7F;
            });
            if (unheld == text.end()) continue;
            // Name the character: a name of double-byte characters is no control character.
            const unsigned char byte = static_cast<unsigned char>(*unheld);
            std::string what;
            if (byte < 0x20 || byte == 0x7F) {
                what = "a control character (X'" + hexBytes(std::string(1, *unheld)) + "')";
            } else {
                const auto at = static_cast<std::size_t>(unheld - text.begin());
                std::size_t length = 1;
                for (const platform::Character c : platform::Characters(text))
                    if (c.at == at) length = c.length;
                what = length > 1 ? "the double-byte character " + quoted(text.substr(at, length)) + ", whose bytes are"
                                  : "the character " + quoted(text.substr(at, length)) + ", whose byte is";
                what += " above 127";
            }
            name->refuse("the variable " + quoted(text) + " of map " + textOf(map.member("name")) + " has a name with " +
                         what + ": the format module and the programs cannot hold it; name the variable with letters, "
                         "digits and hyphens");
        }
    }
}
