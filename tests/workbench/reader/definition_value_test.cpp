#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/codepage.h"
#include "workbench/reader/definition_error.h"
#include "workbench/reader/definition_value.h"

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

// A quoted text keeps each double-byte character whole: a trail byte X'5C' (表 in Shift-JIS is
// X'955C') is no backslash of its own, while a backslash and a quotation mark standing alone are
// escaped. A long value shown in an error is cut between whole characters.
TEST(DefinitionValue, AQuotedTextKeepsEachDoubleByteCharacterWhole) {
    const platform::LeadByteRange shiftJis[] = {{0x81, 0x9F}, {0xE0, 0xFC}};
    platform::setLeadByteRanges(shiftJis, 2);
    struct Case {
        std::string text, quoted;
    };
    const Case cases[] = {
        {"D\x95\x5CX", "\"D\x95\x5CX\""},
        {"\x95\x5C\\\"", "\"\x95\x5C\\\\\\\"\""},
        {"A\\B", "\"A\\\\B\""},
        {"\x95", "\"\x95\""},  // a lead byte that ends the text stands alone
    };
    for (const Case& c : cases) EXPECT_EQ(quotedText(c.text), c.quoted) << c.quoted;

    // The quotation mark and 38 letters take 39 bytes, and the character after them would take
    // bytes 40 and 41 of the 40 shown: the value shown ends before it.
    DefinitionJson document = DefinitionJson::parse(R"({"v": ""})");
    document["v"] = std::string(38, 'A') + "\x95\x5C" + "BB";
    const std::optional<DefinitionValue> value = DefinitionValue(document, "doc.json").member("v");
    std::string message;
    try {
        value->expected("a number");
    } catch (const DefinitionError& error) {
        message = error.what();
    }
    EXPECT_NE(message.find("found \"" + std::string(38, 'A') + "..."), std::string::npos) << message;
    platform::setLeadByteRanges(nullptr, 0);
}
