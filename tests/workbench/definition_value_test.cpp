#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "workbench/definition_error.h"
#include "workbench/definition_value.h"

namespace {
const char kDocument[] = R"({"tasks": [{"control": {}}, {"define": {"members": [{"item": {"name": 7}}]}}]})";

// The message of the error the value's refusal throws.
std::string refusal(const DefinitionValue& value) {
    try {
        value.refuse("refused");
    } catch (const DefinitionError& error) {
        return error.what();
    }
    return "no error";
}
}  // namespace

// A value taken through values that are gone (the document's own value, the lists and objects
// on the way, copies and moved-from values) still names its file and its whole path.
TEST(DefinitionValue, AValueKeepsItsFileAndPathWhenTheValuesItCameThroughAreGone) {
    const DefinitionJson document = DefinitionJson::parse(kDocument);
    std::optional<DefinitionValue> name;
    std::optional<DefinitionValue> members;
    {
        const DefinitionValue root(document, "run.json");
        const std::vector<DefinitionValue> tasks = root.member("tasks")->elements();
        members = tasks[1].member("define")->member("members");
        DefinitionValue item = *members->elements()[0].member("item");
        DefinitionValue moved = std::move(item);
        name = moved.member("name");
    }
    ASSERT_TRUE(name.has_value());
    EXPECT_EQ(refusal(*name), "run.json: tasks[1].define.members[0].item.name: refused");
    const DefinitionValue copy = *name;
    name.reset();
    EXPECT_EQ(refusal(copy), "run.json: tasks[1].define.members[0].item.name: refused");
    // A value taken again from a value that still lives shares its steps with the first.
    EXPECT_EQ(refusal(*members->elements()[0].member("item")), "run.json: tasks[1].define.members[0].item: refused");
    members.reset();
    EXPECT_EQ(refusal(copy), "run.json: tasks[1].define.members[0].item.name: refused");
    EXPECT_EQ(refusal(DefinitionValue(document, "run.json")), "run.json: top level: refused");
}
