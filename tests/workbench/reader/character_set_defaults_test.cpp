// The character-set record under each conversion table: the fields left out are those of the
// table's workstation code page (its lead bytes, ideographic blank and full-width asterisk), the
// fields given stand.
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include "platform/code_page_service.h"
#include "platform/caller_memory.h"
#include "platform/codepage_conversion.h"
#include "services/control_record.h"
#include "services/environment.h"
#include "workbench/reader/character_set_layout.h"
#include "workbench/zqngen/definition_reader.h"

namespace {
using Ranges = std::vector<std::pair<int, int>>;

struct Record {
    Ranges ranges;
    std::string blank;
    std::string asterisk;
};

// The character-set record of a run with the Control fields given, read back.
Record characterSetOf(const std::string& controlFields) {
    DefinitionOverrides overrides;
    overrides.checkMembers = false;
    RunImage run = readDefinitionText(R"({"tasks": [{"control": {"mbrName": "RUN")" + controlFields + "}}]}",
                                      "run.json", overrides);
    const CallerMemory memory(std::move(run.bytes));
    const ParameterRecordView parameters(memory, run.parameterRecord);
    const ControlRecordView control(memory, TaskRequestView(memory, parameters.taskList()).data());
    const CharacterSetView set(memory, control.characterSet());
    Record record{{}, Environment::asBytes(set.dbcsBlank()).str(), Environment::asBytes(set.dbcsAsterisk()).str()};
    for (std::uint32_t i = 0; set.leadRangeLow(i) != 0; ++i) record.ranges.push_back({set.leadRangeLow(i), set.leadRangeHigh(i)});
    return record;
}

const Ranges kShiftJis = {{0x81, 0x9F}, {0xE0, 0xFC}};
const Ranges kKoreanAndGbk = {{0x81, 0xFE}};
const Ranges kBig5 = {{0xA1, 0xF9}};

TEST(CharacterSetDefaults, FieldsLeftOutAreThoseOfTheTablesWorkstationCodePage) {
    struct Case {
        const char* fields;
        Record expected;
    };
    const Case cases[] = {
        // Left out: the code page's own.
        {R"(, "convTableName": "ZQNCVJPN")", {kShiftJis, "\x81\x40", "\x81\x96"}},
        {R"(, "convTableName": "ZQNCVJPK")", {kShiftJis, "\x81\x40", "\x81\x96"}},
        {R"(, "convTableName": "ZQNCVKOR")", {kKoreanAndGbk, "\xA1\xA1", "\xA3\xAA"}},
        {R"(, "convTableName": "ZQNCVCHS")", {kKoreanAndGbk, "\xA1\xA1", "\xA3\xAA"}},
        {R"(, "convTableName": "zqncvcht", "characterSet": {"caret": "^"})", {kBig5, "\xA1\x40", "\xA1\xAF"}},
        // Tables without double-byte characters keep the record's own defaults.
        {R"(, "convTableName": "ZQNCVDEU")", {{}, "  ", "**"}},
        {"", {{}, "  ", "**"}},
        // Given fields stand, the others are the code page's.
        {R"(, "convTableName": "ZQNCVJPN", "characterSet": {"leadByteRanges": []})", {{}, "\x81\x40", "\x81\x96"}},
        {R"(, "convTableName": "ZQNCVKOR", "characterSet": {"leadByteRanges": [[176, 200]], "dbcsAsterisk": "**"})",
         {{{0xB0, 0xC8}}, "\xA1\xA1", "**"}},
        {R"(, "convTableName": "ZQNCVCHS", "characterSet": {"dbcsBlank": [161, 64]})", {kKoreanAndGbk, "\xA1\x40", "\xA3\xAA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        const Record record = characterSetOf(c.fields);
        EXPECT_EQ(record.ranges, c.expected.ranges);
        EXPECT_EQ(record.blank, c.expected.blank);
        EXPECT_EQ(record.asterisk, c.expected.asterisk);
    }
}

// The defaults are what the code page itself makes of the ideographic space and the full-width
// asterisk, and its characters whose second byte is an ASCII letter start with a lead byte.
TEST(CharacterSetDefaults, DefaultsAgreeWithTheCodePages) {
    struct Case {
        const char* table;
        const char* character;  // UTF-8, a second byte among the ASCII letters in the code page
    };
    const Case cases[] = {{"ZQNCVJPN", "客"}, {"ZQNCVKOR", "걉"}, {"ZQNCVCHS", "乹"}, {"ZQNCVCHT", "字"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const ConversionTable& table = *findConversionTable(AString(c.table));
        const CodePageCharacters& characters = codePageCharacters(table);
        const auto converted = [&](const std::string& utf8) {
            std::string bytes;
            EXPECT_TRUE(platform::convertCodePage("UTF-8", table.workstation, utf8.data(), utf8.size(), bytes));
            return bytes;
        };
        EXPECT_EQ(Environment::asBytes(characters.dbcsBlank).str(), converted("\u3000"));
        EXPECT_EQ(Environment::asBytes(characters.dbcsAsterisk).str(), converted("\uFF0A"));
        const std::string bytes = converted(c.character);
        ASSERT_EQ(bytes.size(), 2u);
        EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(bytes[1])));
        bool lead = false;
        for (const platform::LeadByteRange& range : characters.leadByteRanges)
            lead = lead || (static_cast<unsigned char>(bytes[0]) >= range.low && static_cast<unsigned char>(bytes[0]) <= range.high);
        EXPECT_TRUE(lead);
    }
}

}  // namespace
