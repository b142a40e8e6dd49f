#include "workbench/reader/value_texts.h"

#include <algorithm>

#include "platform/astring.h"

const std::string& textOf(const std::optional<DefinitionValue>& value) {
    static const std::string kNone;
    return value ? value->text() : kNone;
}

std::string quoted(const std::string& text) { return quotedText(text); }

std::string hexBytes(const std::string& bytes) { return AString(bytes).c2x().str(); }

std::string alternatives(const std::vector<std::string>& choices) {
    // A choice that joins words itself ("row 3 and column 5") would run into its neighbours
    // under commas: then every choice after the first stands after "; or ".
    const bool joined = std::any_of(choices.begin(), choices.end(), [](const std::string& choice) {
        return choice.find(", ") != std::string::npos || choice.find(" and ") != std::string::npos ||
               choice.find(" or ") != std::string::npos;
    });
    std::string text;
    for (std::size_t i = 0; i < choices.size(); ++i)
        text += (i == 0 ? "" : joined ? "; or " : i + 1 == choices.size() ? " or " : ", ") + choices[i];
    return text;
}
