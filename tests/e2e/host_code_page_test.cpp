// Texts that a run converts into the host code page of its conversion table (a generated map
// group's format module and FMW source, the programs' currency sign): a character the host
// code page lacks, or one that does not fit the form the text is converted in (a double-byte
// character in a single-byte text, a single-byte one in a double-byte field), is refused by
// the reader at the text's path, naming the character and both code pages, before any part is
// written. The run's messages reach standard error in UTF-8 whatever the workstation code page.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/small_definition.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

json constant(int row, int column, int length, const std::string& text) {
    return {{"row", row}, {"column", column}, {"length", length}, {"text", text}};
}

// A terminal map of group HOSTGRP: its first field as given, a constant whose blanks give the
// FMW source room for its hidden fields, and a variable.
json terminalMap(const json& first) {
    return {{"map",
             {{"name", "HOSTMAP"},
              {"group", "HOSTGRP"},
              {"headerByte", 1},
              {"rows", 24},
              {"cols", 80},
              {"startRow", 1},
              {"startCol", 1},
              {"devices", {"6812-2"}},
              {"fields",
               {first, constant(3, 1, 30, "ORDERS"),
                {{"row", 5}, {"column", 2}, {"length", 8}, {"variable", {{"name", "ORDNO"}}}}}}}}};
}

// A run that generates group HOSTGRP with the map on the target, the Control request changed.
json groupRun(const std::string& target, const json& firstField, const json& controlChanges = json::object()) {
    json control = {{"targSys", target},
                    {"language", "ENU"},
                    {"mbrName", "RUN"},
                    {"targetNLS", "ENU"},
                    {"devices", {{{"eattr", "NO"}, {"device", "6812-2"}, {"options", ""}}}},
                    {"reservedWordsFileName", std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD"},
                    {"symbolicParameters", {{{"name", "QYZENV"}, {"value", target}}}}};
    control.update(controlChanges);
    json members = json::array({terminalMap(firstField), {{"mapGroup", {{"name", "HOSTGRP"}}}}});
    return {{"tasks", {{{"control", control}}, {{"define", {{"members", members}}}}, {{"genMapGroup", "HOSTGRP"}}}}};
}

// Whether the text is valid UTF-8: every sequence whole, none longer than it must be, no
// surrogate and nothing past U+10FFFF.
bool validUtf8(const std::string& text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                             : lead >= 0xF0 && lead < 0xF5                   ? 4
                                                                             : 0;
        if (length == 0 || at + length > text.size()) return false;
        std::uint32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) {
            const auto byte = static_cast<unsigned char>(text[at + i]);
            if ((byte & 0xC0) != 0x80) return false;
            point = point << 6 | (byte & 0x3F);
        }
        const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < least[length] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) return false;
        at += length;
    }
    return true;
}

// The files the run left in the folder of parts.
std::vector<std::string> partsLeft(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    if (!std::filesystem::exists(folder)) return names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    return names;
}

json doubleByte(json field) {
    field["dbcs"] = true;
    return field;
}

const json kTitle = constant(1, 1, 30, "ORDERS");

// The Japanese table with the lead bytes of its workstation code page, IBM943.
const json kJapanese = {{"convTableName", "ZQNCVJPN"}, {"characterSet", {{"leadByteRanges", {{129, 159}, {224, 252}}}}}};

class HostCodePage : public ZqngenTest {};
}  // namespace

TEST_F(HostCodePage, ATextTheHostCodePageCannotTakeIsRefusedWhereItStands) {
    struct Case {
        const char* what;
        json definition;
        std::string message;
    };
    const json jpn = {{"convTableName", "ZQNCVJPN"}};
    const Case cases[] = {
        {"box drawing in a constant under the default table", groupRun("QDBVS", constant(1, 1, 30, "ORD\u2500R:")),
         "run.json: tasks[1].define.members[0].map.fields[0].text: the character \"\u2500\" (U+2500) is not in IBM037, "
         "the host code page of the run's conversion table (the default conversion table, none named: IBM437 to "
         "IBM037), in which the format module of map group HOSTGRP holds this text: no conversion table's code pages "
         "hold this text as single-byte characters: leave the character out"},
        {"box drawing on HXATXMR, whose format module is an object deck",
         groupRun("HXATXMR", constant(1, 1, 30, "\u2502 ORDERS")),
         "run.json: tasks[1].define.members[0].map.fields[0].text: the character \"\u2502\" (U+2502) is not in IBM037"},
        {"a full-width digit in genVersion under ZQNCVJPN",
         groupRun("QDBVS", kTitle, {{"convTableName", "ZQNCVJPN"}, {"genVersion", "\u7248\uFF11"}}),
         "run.json: tasks[0].control.genVersion: the character \"\u7248\" (U+7248) is a double-byte character, and "
         "the format module of map group HOSTGRP holds this text as single-byte characters of IBM939, the host code "
         "page of the run's conversion table (ZQNCVJPN: IBM943 to IBM939): give it single-byte characters only"},
        {"a kanji constant not flagged mixed or double-byte",
         groupRun("QDBVS", constant(1, 1, 30, "\u9867\u5BA2\u540D"), jpn),
         "run.json: tasks[1].define.members[0].map.fields[0].text: the character \"\u9867\" (U+9867) is a double-byte "
         "character, and the format module of map group HOSTGRP holds this text as single-byte characters of IBM939, "
         "the host code page of the run's conversion table (ZQNCVJPN: IBM943 to IBM939): flag the field mixed (or "
         "dbcs, for double-byte characters only)"},
        {"a double-byte constant with a character of IBM943 that IBM939 lacks",
         groupRun("QDBVS", doubleByte(constant(1, 1, 4, "\u9867\u2460")), jpn),
         "run.json: tasks[1].define.members[0].map.fields[0].text: the character \"\u2460\" (U+2460) is not in IBM939, "
         "the host code page of the run's conversion table (ZQNCVJPN: IBM943 to IBM939)"},
        {"a single-byte character in a double-byte constant",
         groupRun("QDBVS", doubleByte(constant(1, 1, 6, "\u9867A\u5BA2")), jpn),
         "run.json: tasks[1].define.members[0].map.fields[0].text: the character \"A\" (U+0041) is a single-byte "
         "character, and the field is double-byte: the format module of map group HOSTGRP holds its text as "
         "double-byte characters of IBM939"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ZqngenResult result = runDefinitionCase(dir, c.definition, 2, c.message, c.what);
        EXPECT_EQ(partsLeft(dir / "out"), std::vector<std::string>{}) << result.err;
        EXPECT_TRUE(validUtf8(result.err)) << result.err;
    }
}

// A text the run's conversion table cannot hold, in its workstation or its host code page: the
// refusal names the tables whose code pages hold it as the field holds it, and a run under the
// first of them takes the text; where no table holds it, it says to leave the character out.
TEST_F(HostCodePage, ATextTheTableCannotHoldNamesTheTablesThatHoldIt) {
    struct Case {
        const char* what;
        json field;
        const char* table;  // the run's convTableName
        std::string message;
        const char* takenUnder;  // a table the run takes the text under; none where no table holds it
    };
    const auto mixed = [](json field) {
        field["mixed"] = true;
        return field;
    };
    const std::string atText = "run.json: tasks[1].define.members[0].map.fields[0].text: ";
    const Case cases[] = {
        {"Korean text under the Japanese table", mixed(constant(1, 1, 30, "\uACE0\uAC1D")), "ZQNCVJPN",
         atText + "the character \"\uACE0\" (U+ACE0) is not in IBM943, the workstation code page of the run's "
                  "conversion table (ZQNCVJPN): give convTableName ZQNCVKOR, a conversion table whose code pages hold "
                  "this text",
         "ZQNCVKOR"},
        {"Korean text under the default table", mixed(constant(1, 1, 30, "\uACE0\uAC1D")), "",
         atText + "the character \"\uACE0\" (U+ACE0) is not in IBM437, the workstation code page of the run's "
                  "conversion table (the default conversion table, none named): give convTableName ZQNCVKOR",
         "ZQNCVKOR"},
        {"a circled digit the Japanese host lacks, in a mixed constant", mixed(constant(1, 1, 30, "No\u2460")),
         "ZQNCVJPN",
         atText + "the character \"\u2460\" (U+2460) is not in IBM939, the host code page of the run's conversion "
                  "table (ZQNCVJPN: IBM943 to IBM939), in which the format module of map group HOSTGRP holds this "
                  "text: give convTableName ZQNCVKOR or ZQNCVCHS, conversion tables whose code pages hold this text",
         "ZQNCVKOR"},
        {"box drawing in a mixed constant under the default table", mixed(constant(1, 1, 30, "\u2500")), "",
         atText + "the character \"\u2500\" (U+2500) is not in IBM037, the host code page of the run's conversion "
                  "table (the default conversion table, none named: IBM437 to IBM037), in which the format module of "
                  "map group HOSTGRP holds this text: give convTableName ZQNCVJPN, ZQNCVJPK, ZQNCVKOR, ZQNCVCHS or "
                  "ZQNCVCHT, conversion tables whose code pages hold this text",
         "ZQNCVJPN"},
        {"box drawing in a single-byte constant, which no host holds as one byte", constant(1, 1, 30, "\u2502 ORDERS"),
         "",
         atText + "the character \"\u2502\" (U+2502) is not in IBM037, the host code page of the run's conversion "
                  "table (the default conversion table, none named: IBM437 to IBM037), in which the format module of "
                  "map group HOSTGRP holds this text: no conversion table's code pages hold this text as single-byte "
                  "characters: leave the character out",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ZqngenResult result =
            runDefinitionCase(dir, groupRun("QDBVS", c.field, {{"convTableName", c.table}}), 2, c.message, c.what);
        EXPECT_EQ(result.err.find("leave it out"), std::string::npos) << result.err;
        if (c.takenUnder == nullptr) continue;
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult taken = runZqngenOn(dir, groupRun("QDBVS", c.field, {{"convTableName", c.takenUnder}}));
        EXPECT_EQ(taken.status, 0) << taken.err;
    }
}

// What the host code page holds is taken, and the format module holds it in the host's bytes.
TEST_F(HostCodePage, ATextTheHostCodePageHoldsIsWrittenInItsBytes) {
    struct Case {
        const char* what;
        json definition;
        std::string hostBytes;
    };
    const Case cases[] = {
        {"a Latin-1 letter under the German table", groupRun("QDBVS", constant(1, 1, 30, "K\u00E9"), {{"convTableName", "ZQNCVDEU"}}),
         "\xD2\x51"},  // K and é in IBM273
        {"a flagged double-byte constant under the Japanese table",
         groupRun("QDBVS", doubleByte(constant(1, 1, 6, "\u9867\u5BA2\u540D")), kJapanese),
         "\x4E\xEE\x4A\xDE\x45\xF3"},  // 顧客名 in IBM939
        {"a mixed constant under the Japanese table",
         groupRun("QDBVS", [] { json f = constant(1, 1, 30, "No \u9867\u5BA2"); f["mixed"] = true; return f; }(),
                  kJapanese),
         "\x0E\x4E\xEE\x4A\xDE\x0F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result = runZqngenOn(dir, c.definition);
        EXPECT_EQ(result.status, 0) << result.err;
        const std::string module = fileText(dir / "out/HOSTGRPFM.FMT");
        EXPECT_NE(module.find(c.hostBytes), std::string::npos) << c.what;
        EXPECT_TRUE(validUtf8(result.err)) << result.err;
    }
}

// The programs hold the currency sign's first character in one byte of the host code page.
TEST_F(HostCodePage, TheCurrencySignIsOneCharacterOfTheHostCodePage) {
    json definition = e2eDefinitionJson("../../examples/batch_application.json");
    definition["tasks"][0]["control"]["currencySign"] = "\u20A7";  // ₧: IBM437 has it, IBM037 not
    runDefinitionCase(dir, definition, 2,
                      "tasks[0].control.currencySign: the character \"\u20A7\" (U+20A7) is not in IBM037, the host code "
                      "page of the run's conversion table (the default conversion table, none named: IBM437 to IBM037), "
                      "in which each program (its currency sign, the first character of currencySign, in one byte) "
                      "holds this text",
                      "a currency sign the host code page lacks");
    EXPECT_EQ(partsLeft(dir / "out"), std::vector<std::string>{});
    definition["tasks"][0]["control"]["currencySign"] = "\u00A3";  // £ is in both
    const ZqngenResult taken = runZqngenOn(dir, definition);
    EXPECT_EQ(taken.status, 0) << taken.err;
}

// The reader's errors and warnings and the run's own messages name the definition's names and
// texts in UTF-8 on standard error, though the run works in the workstation code page (here
// IBM943, in which these names are Shift-JIS).
TEST_F(HostCodePage, MessagesNameJapaneseNamesInUtf8) {
    const std::string name = "\u9867\u5BA2\u51E6\u7406";  // 顧客処理
    json definition = small_definition::fileDefinition("HXBBATCH", "BSEQ", "SERIAL", "SCAN");
    json& control = definition["tasks"][0]["control"];
    control.update(kJapanese);
    control["reservedWordsFileName"] = std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD";
    json& process = small_definition::members(definition)[1]["process"];
    process["name"] = name;
    process["statements"] = json::array();  // no processOption statement: a warning
    small_definition::application(definition)["mainProcesses"] = {{{"name", name}}};

    const ZqngenResult warned = runZqngenOn(dir, definition);
    EXPECT_EQ(warned.status, 4) << warned.err;
    EXPECT_NE(warned.err.find("warning: the SCAN process " + name + " holds no processOption statement"),
              std::string::npos)
        << warned.err;
    // The run's own message of the name it replaces.
    EXPECT_NE(warned.err.find("ZQN0011I Name " + name + " is replaced by the generated name"), std::string::npos)
        << warned.err;
    EXPECT_TRUE(validUtf8(warned.err)) << warned.err;

    // A constant of that text, not flagged mixed, fails in the reader, its error in UTF-8 too.
    const ZqngenResult failed = runZqngenOn(
        dir, groupRun("QDBVS", constant(1, 1, 30, name), kJapanese));
    EXPECT_EQ(failed.status, 2) << failed.err;
    EXPECT_NE(failed.err.find("the character \"\u9867\" (U+9867) is a double-byte character"), std::string::npos)
        << failed.err;
    EXPECT_TRUE(validUtf8(failed.err)) << failed.err;
}

// The naming of items tells the double-byte letters and digits of a name it keeps by their host
// codes: a name with a double-byte character the host code page lacks is refused at the name,
// where the run ended with an internal error; a name of the host's characters is taken.
TEST_F(HostCodePage, ADoubleByteItemNameIsOfCharactersOfTheHostCodePage) {
    json definition = small_definition::fileDefinition("HXBBATCH", "BSEQ", "SERIAL", "SCAN");
    definition["tasks"][0]["control"].update(kJapanese);
    definition["tasks"][0]["control"]["reservedWordsFileName"] = std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD";
    json& item = small_definition::members(definition)[0]["record"]["items"][1];
    item["name"] = "\u9867\u2460";  // ① is in IBM943, not in IBM939
    const ZqngenResult refused = runDefinitionCase(
        dir, definition, 2,
        "run.json: tasks[1].define.members[0].record.items[1].name: the name holds the double-byte character "
        "\"\u2460\" (U+2460), which is not in IBM939, the host code page of the run's conversion table (ZQNCVJPN: "
        "IBM943 to IBM939)",
        "an item name with a character IBM939 lacks");
    EXPECT_EQ(partsLeft(dir / "out"), std::vector<std::string>{}) << refused.err;
    item["name"] = "\u9867\u5BA2";
    const ZqngenResult taken = runZqngenOn(dir, definition);
    EXPECT_EQ(taken.status, 0) << taken.err;
    EXPECT_TRUE(validUtf8(taken.err)) << taken.err;
}
