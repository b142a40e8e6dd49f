// A definition is UTF-8; the run takes its texts in the workstation code page of its conversion
// table and writes what the target reads in the table's host code page. A map group on QDBBMP
// with genMspFmw: the terminal map's constant reaches the FMW source and the format module in the
// host code page, the print map's constant the mapping program in the workstation code page.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/definition_cases.h"
#include "tests/support/test_paths.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

constexpr int kRefusedByReader = 2;

json constant(int row, int column, int length, const std::string& text) {
    return {{"row", row}, {"column", column}, {"length", length}, {"text", text}, {"protected", true}};
}

// The group ORDGP of a terminal map ORDMAP and a print map ORDLIST, each with the constant `text`
// of `length` bytes (a mixed field's, with `mixed`), as the docs' map-group run.
json mapGroupRun(const std::string& text, int length, const json& controlChanges = json::object(), bool mixed = false) {
    json control = {{"targSys", "QDBBMP"},
                    {"targetNLS", "ENU"},
                    {"language", "ENU"},
                    {"mbrName", "ORDGP"},
                    {"reservedWordsFileName", std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD"},
                    {"genMspFmw", true},
                    {"genMspSeq", true},
                    {"devices",
                     {{{"device", "6812-2"}, {"options", "TYPE=(6810,2),FEAT=IGNORE"}},
                      {{"device", "PRINTER"}, {"options", "TYPE=6841,WIDTH=132"}}}},
                    {"symbolicParameters", {{{"name", "QYZENV"}, {"value", "QDBBMP"}}}}};
    control.update(controlChanges);
    const json variable = {{"row", 1}, {"column", 1}, {"length", 8}, {"variable", {{"name", "ORDNO"}}}};
    json printed = variable;
    printed["row"] = 2;
    json shown = constant(3, 2, length, text);
    shown["mixed"] = mixed;
    json printedText = constant(1, 1, length, text);
    printedText["mixed"] = mixed;
    json members = json::array(
        {{{"map",
           {{"name", "ORDMAP"}, {"group", "ORDGP"}, {"rows", 24}, {"cols", 80}, {"startRow", 1}, {"startCol", 1},
            {"devices", {"6812-2"}},
            {"fields", {variable, shown, constant(24, 1, 20, std::string(20, ' ')),
                        constant(24, 41, 5, "     ")}}}}},
         {{"map",
           {{"name", "ORDLIST"}, {"group", "ORDGP"}, {"rows", 2}, {"cols", 80}, {"startRow", 1}, {"startCol", 1},
            {"devices", {"PRINTER"}}, {"fields", {printedText, printed}}}}},
         {{"mapGroup",
           {{"name", "ORDGP"},
            {"areas", {{{"device", "PRINTER"}, {"startRow", 1}, {"startCol", 1}, {"rows", 60}, {"cols", 132}}}}}}}});
    return {{"tasks", {{{"control", control}}, {{"define", {{"members", members}}}}, {{"genMapGroup", "ORDGP"}}}}};
}

// The Japanese table with the lead bytes of IBM943.
const json kJapanese = {{"convTableName", "ZQNCVJPN"},
                        {"characterSet", {{"leadByteRanges", {{0x81, 0x9F}, {0xE0, 0xFC}}}}}};

json& control(json& d) { return d["tasks"][0]["control"]; }

bool holds(const std::string& part, const std::string& bytes) { return part.find(bytes) != std::string::npos; }

class WorkstationTexts : public ZqngenTest {
protected:
    // Generates the group and gives its parts' bytes.
    struct Parts {
        std::string fmw, formatModule, mappingProgram;
    };
    Parts generate(const json& definition) {
        const ZqngenResult result = runDefinitionCase(dir, definition, 0, "ZQN0022I", "the group");
        return {fileText(dir / "out/ORDGP.FMW"), fileText(dir / "out/ORDGPFM.FMT"), fileText(dir / "out/ORDGP.CBL")};
    }
};

// "Ordé" is four bytes in the workstation code pages of Latin-1 (é is 0x82 in IBM437 and IBM850),
// so it fills a constant of four; the host code pages 037 and 273 hold é at 0x51.
TEST_F(WorkstationTexts, ALatinConstantReachesTheHostPartsInTheHostCodePage) {
    for (const char* table : {"", "ZQNCVENU", "ZQNCVDEU"}) {
        SCOPED_TRACE(table);
        const Parts parts = generate(mapGroupRun("Ordé", 4, {{"convTableName", table}}));
        EXPECT_TRUE(holds(parts.fmw, "\xD6\x99\x84\x51"));
        EXPECT_TRUE(holds(parts.formatModule, "\xD6\x99\x84\x51"));
        EXPECT_FALSE(holds(parts.formatModule, "Ord"));
        EXPECT_TRUE(holds(parts.mappingProgram, "Ord\x82"));
    }
}

// 注文 is 92 8D 95 B6 in IBM943; in IBM939 it is 49 44 45 CA between shift-out and shift-in, which
// a mixed field of six bytes holds.
TEST_F(WorkstationTexts, AJapaneseConstantReachesTheHostPartsBetweenShiftCodes) {
    const Parts parts = generate(mapGroupRun("注文", 6, kJapanese, true));
    const std::string host = "\x0E\x49\x44\x45\xCA\x0F";
    EXPECT_TRUE(holds(parts.fmw, host));
    EXPECT_TRUE(holds(parts.formatModule, host));
    EXPECT_TRUE(holds(parts.mappingProgram, "\x92\x8D\x95\xB6"));
}

TEST_F(WorkstationTexts, WhatTheCodePageOrTheTablesCannotTakeIsRefusedWithItsPath) {
    const std::string text = "tasks[1].define.members[0].map.fields[1].text: ";
    const std::string expectedTable =
        "tasks[0].control.convTableName: expected the name of a conversion table (only its first 8 characters count, "
        "in either case): one of ZQNCVENU (IBM437 to IBM037), ZQNCVENP (IBM437 to IBM037), ";
    struct Case {
        const char* what;
        json definition;
        int status;
        std::string message;
    };
    json secondControl = mapGroupRun("Ord", 3);
    json later = control(secondControl);
    later["convTableName"] = "ZQNCVJPN";
    secondControl["tasks"].push_back({{"control", later}});
    json password = mapGroupRun("Ord", 3);
    control(password)["preparationRecord"] = {{"databasePassword", "pałka"}};
    const Case cases[] = {
        {"a host code page for a table", mapGroupRun("Ord", 3, {{"convTableName", "IBM037"}}), kRefusedByReader,
         expectedTable},
        {"a table of another system", mapGroupRun("Ord", 3, {{"convTableName", "ELCHTCON"}}), kRefusedByReader,
         expectedTable},
        {"no table at all", mapGroupRun("Ord", 3, {{"convTableName", "ZZZ"}}), kRefusedByReader,
         "ZQNCVCHT (BIG5 to IBM937), or an empty text for the default (IBM437 to IBM037), found \"ZZZ\""},
        {"a name whose first eight characters name a table, in small letters",
         mapGroupRun("Ordé", 4, {{"convTableName", "zqncvdeu-extra"}}), 0, "ZQN0022I"},
        {"a later Control request of another workstation code page", secondControl, kRefusedByReader,
         "tasks[3].control.convTableName: ZQNCVJPN converts from the workstation code page IBM943, the run's first "
         "Control request's table (the default conversion table, none named) from IBM437"},
        {"a Polish letter under the default table", mapGroupRun("Pałka", 5), kRefusedByReader,
         text + "the character \"ł\" (U+0142) is not in IBM437, the workstation code page of the run's conversion "
                "table (the default conversion table, none named)"},
        {"a Japanese character under a Latin table", mapGroupRun("注文", 4, {{"convTableName", "ZQNCVDEU"}}),
         kRefusedByReader, text + "the character \"注\" (U+6CE8) is not in IBM850"},
        // IBM943 has no é: the conversion gives its substitute, which counts as none.
        {"a Latin letter under the Japanese table", mapGroupRun("Ordé", 4, kJapanese), kRefusedByReader,
         text + "the character \"é\" (U+00E9) is not in IBM943"},
        {"a password with a letter the code page lacks", password, kRefusedByReader,
         "tasks[0].control.preparationRecord.databasePassword: a character is not in IBM437"},
        // The width of a field counts the workstation's bytes: four for "Ordé", five in UTF-8.
        {"a Latin text one byte wider than its field", mapGroupRun("Ordés", 4), kRefusedByReader,
         text + "the constant field \"Ordés\" at row 3, column 2 of map ORDMAP has a text of 5 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        checkDefinitionCase(dir, c.definition, c.status, c.message, c.what);
    }
    EXPECT_EQ(runZqngenOn(dir, password).err.find("ł"), std::string::npos) << "the password is shown";
}
}  // namespace
