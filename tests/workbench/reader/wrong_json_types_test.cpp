// A value of the wrong JSON type anywhere in a definition is refused at its path: every value of
// the end-to-end definitions is replaced in turn by a value of each other JSON type (null, a
// number, a text, a flag, a list, an object), and the reader either takes the definition or
// refuses it with a DefinitionError naming the file and a place in it. No other exception (the
// JSON library's type errors among them) may leave the reader.
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/resource_dir.h"
#include "tests/support/zqngen_run.h"
#include "workbench/zqngen/definition_reader.h"

namespace {
using nlohmann::json;

// The values put in place of each value: one of every JSON type, and the empty and the
// non-empty forms of the types that hold others.
const std::vector<json>& replacements() {
    static const std::vector<json> values = {nullptr, 7, -1, 1.5, "X", "", true,
                                             json::array(), json::array({"X"}), json::object(), json{{"X", 1}}};
    return values;
}

bool sameType(const json& one, const json& other) {
    if (one.is_number() && other.is_number()) return one.is_number_float() == other.is_number_float() && (one < 0) == (other < 0);
    return one.type() == other.type() && one.empty() == other.empty();
}

// Every value of the document but the document itself, by its JSON pointer.
void pointersOf(const json& value, const json::json_pointer& at, std::vector<json::json_pointer>& pointers) {
    if (!at.empty()) pointers.push_back(at);
    if (value.is_object())
        for (auto it = value.begin(); it != value.end(); ++it) pointersOf(it.value(), at / it.key(), pointers);
    else if (value.is_array())
        for (std::size_t i = 0; i < value.size(); ++i) pointersOf(value[i], at / i, pointers);
}


// What reading the text gave: "" when it was taken or refused as a definition error, otherwise
// what escaped the reader.
std::string escapedFrom(const std::string& text) {
    DefinitionOverrides overrides;
    overrides.outputDirectory = "out";
    try {
        readDefinitionText(text, "run.json", overrides);
    } catch (const DefinitionError& error) {
        const std::string line = error.what();
        return line.rfind("run.json: ", 0) == 0 ? "" : "a refusal that names no place: " + line;
    } catch (const std::exception& error) {
        return std::string("an exception: ") + error.what();
    }
    return "";
}

// The statements' tokens given field by field ({"token": {"text": ..., "class": ...}}), so that
// the walk reaches the members of a token too: every text inside a statement list.
void tokensFieldByField(json& value, bool inStatements) {
    if (value.is_string() && inStatements) {
        const char first = value.get<std::string>().empty() ? ' ' : value.get<std::string>()[0];
        const char* tokenClass = first == '\'' || first == '"' ? "quoted" : std::isdigit(first) ? "number" : "name";
        value = json{{"token", {{"text", value}, {"class", tokenClass}}}};
        return;
    }
    if (value.is_object())
        for (auto it = value.begin(); it != value.end(); ++it)
            tokensFieldByField(it.value(), inStatements || it.key() == "statements");
    else if (value.is_array())
        for (json& element : value) tokensFieldByField(element, inStatements);
}

class WrongJsonTypes : public ::testing::TestWithParam<const char*> {
protected:
    void expectEveryReplacementRefusedOrTaken(const json& document) const;
};

TEST_P(WrongJsonTypes, AreRefusedAtTheirPathOrTaken) {
    expectEveryReplacementRefusedOrTaken(e2eDefinitionJson(GetParam()));
}

// The statements' tokens given field by field: a text, class, line or mark of the wrong type, or
// a text left null, in every place a token stands.
TEST_P(WrongJsonTypes, InTokensGivenFieldByFieldAreRefusedAtTheirPathOrTaken) {
    json document = e2eDefinitionJson(GetParam());
    tokensFieldByField(document, false);
    expectEveryReplacementRefusedOrTaken(document);
}

void WrongJsonTypes::expectEveryReplacementRefusedOrTaken(const json& document) const {
    const ResourcesOnDpath resources;
    DefinitionOverrides overrides;
    overrides.outputDirectory = "out";
    ASSERT_NO_THROW(readDefinitionText(document.dump(), "run.json", overrides));
    std::vector<json::json_pointer> pointers;
    pointersOf(document, json::json_pointer(), pointers);
    int failures = 0;
    for (const json::json_pointer& pointer : pointers) {
        for (const json& replacement : replacements()) {
            if (sameType(document.at(pointer), replacement)) continue;
            json changed = document;
            changed[pointer] = replacement;
            const std::string escaped = escapedFrom(changed.dump());
            if (escaped.empty()) continue;
            ADD_FAILURE() << GetParam() << " " << pointer.to_string() << " = " << replacement.dump() << ": " << escaped;
            if (++failures == 20) return;
        }
    }
}

// Definitions with statements of every kind, maps, SQL, PSBs, tables, files and Control fields.
INSTANTIATE_TEST_SUITE_P(EndToEndDefinitions, WrongJsonTypes,
                         ::testing::Values("line_tags_statements.json", "runtime_compares.json", "map_programs.json",
                                           "sql_programs.json", "pcb_files.json", "tables.json", "called_programs.json",
                                           "define_all_members.json", "statement_group_edits.json",
                                           "line_tags_queues.json", "sql_options.json", "nested_occurs.json"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // line_tags_statements.json: LineTagsStatements
                             std::string name;
                             bool upper = true;
                             for (const char* c = info.param; *c != '.'; ++c) {
                                 if (*c != '_') name += upper ? static_cast<char>(std::toupper(*c)) : *c;
                                 upper = *c == '_';
                             }
                             return name;
                         });
}  // namespace
