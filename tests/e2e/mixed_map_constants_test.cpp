// A mixed constant of a terminal map on the host: the FMW source writes its text with a
// shift-out and a shift-in around each run of double-byte characters, the blanks beside a run
// kept; the format module converts it in runs, a blank beside a run taking the place of the
// run's shift code. The reader takes a text only where every part that holds it has room for it
// in the field's length, and refuses it at the field's text naming the part and its count
// otherwise: no part holds a cut character, a lost one, or the host's substitute byte X'3F'.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/codepage_conversion.h"
#include "tests/support/definition_cases.h"
#include "tests/support/map_layout_player.h"
#include "tests/support/test_paths.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

constexpr int kRefusedByReader = 2;

struct Table {
    const char* name;
    const char* host;  // the host code page of the table
};
constexpr Table kKorean{"ZQNCVKOR", "IBM933"};
constexpr Table kChinese{"ZQNCVCHS", "IBM935"};

const std::string kKoreanText = "고객 조회";
const std::string kChineseText = "订单号码表ABCDEFGHIJKLM";

// The group ORDGP of the terminal map ORDMAP with the variable ORDNO and the mixed constant at
// row 3, column 2 in a field of `length` bytes; `more` adds keys to the constant.
json mapGroupRun(const std::string& target, const Table& table, const std::string& text, int length,
                 bool genMspFmw = true, const json& more = json::object()) {
    json control = {{"targSys", target},
                    {"targetNLS", "ENU"},
                    {"language", "ENU"},
                    {"mbrName", "ORDGP"},
                    {"reservedWordsFileName", std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD"},
                    {"convTableName", table.name},
                    {"genMspFmw", genMspFmw},
                    {"devices", {{{"device", "6812-2"}, {"options", "TYPE=(6810,2),FEAT=IGNORE"}}}},
                    {"symbolicParameters", {{{"name", "QYZENV"}, {"value", target == "QDB/VS" ? "QDBVS" : target}}}}};
    if (target == "DKWTXMR") control["cobolVendor"] = "VND";
    json constant = {{"row", 3}, {"column", 2}, {"length", length}, {"text", text}, {"protected", true},
                     {"mixed", true}};
    constant.update(more);
    const json blank = {{"row", 24}, {"column", 1}, {"length", 20}, {"text", std::string(20, ' ')}};
    const json one = {{"row", 24}, {"column", 41}, {"length", 5}, {"text", "     "}};
    const json variable = {{"row", 1}, {"column", 1}, {"length", 8}, {"variable", {{"name", "ORDNO"}}}};
    const json members = json::array(
        {{{"map",
           {{"name", "ORDMAP"}, {"group", "ORDGP"}, {"rows", 24}, {"cols", 80}, {"startRow", 1}, {"startCol", 1},
            {"devices", {"6812-2"}}, {"fields", {variable, constant, blank, one}}}}},
         {{"mapGroup", {{"name", "ORDGP"}}}}});
    return {{"tasks", {{{"control", control}}, {{"define", {{"members", members}}}}, {{"genMapGroup", "ORDGP"}}}}};
}

// A text of UTF-8 in a host code page: a double-byte run between its shift-out and shift-in.
std::string host(const Table& table, const std::string& utf8) {
    std::string bytes;
    EXPECT_TRUE(platform::convertCodePage("UTF-8", table.host, utf8.data(), utf8.size(), bytes)) << utf8;
    return bytes;
}

bool holds(const std::string& part, const std::string& bytes) { return part.find(bytes) != std::string::npos; }

const std::string kField = "run.json: tasks[1].define.members[0].map.fields[1].text: the constant field ";

class MixedMapConstants : public ZqngenTest {};
}  // namespace

// A text that a part cannot hold in the field's length is refused, naming the part and its count:
// the FMW source keeps the blank beside a run (13 bytes for 고객 조회), the format module gives it
// to the shift code (12); without blanks beside its run, 订单号码表 and 13 letters take 25 in
// both. Where the parts hold it, the group is written.
TEST_F(MixedMapConstants, TheTextFitsItsFieldAsEachPartCountsIt) {
    struct Case {
        const char* target;
        const Table& table;
        const std::string& text;
        int length;
        bool genMspFmw;
        std::string error;  // empty: the group is written
    };
    const std::string korean = "\"고객 조회\" at row 3, column 2 of map ORDMAP has a text of 9 bytes, which ";
    const std::string chinese =
        "\"订单号码表ABCDEFGHIJKLM\" at row 3, column 2 of map ORDMAP has a text of 23 bytes, which ";
    const std::string fmwCount = " bytes, with a shift-out and a shift-in around each run of double-byte characters, "
                                 "and the field's length is ";
    const std::string moduleCount = " bytes, with a shift-out and a shift-in around each run of double-byte "
                                    "characters, each in the place of a blank beside the run where there is one, and "
                                    "the field's length is ";
    const Case cases[] = {
        {"QDB/VS", kKorean, kKoreanText, 12, true,
         korean + "the FMW source of map group ORDGP holds in 13" + fmwCount + "12: give the field a length of 13"},
        {"QDB/VS", kKorean, kKoreanText, 13, true, ""},
        {"QDBBMP", kKorean, kKoreanText, 12, true,
         korean + "the FMW source of map group ORDGP holds in 13" + fmwCount + "12: give the field a length of 13"},
        // Without the FMW source the format module alone holds it.
        {"QDBBMP", kKorean, kKoreanText, 12, false, ""},
        {"HXBTXMR", kKorean, kKoreanText, 12, true, ""},
        {"QDB/VS", kChinese, kChineseText, 24, true,
         chinese + "the FMW source of map group ORDGP holds in 25" + fmwCount + "24: give the field a length of 25"},
        {"HXBTXMR", kChinese, kChineseText, 24, true,
         chinese + "the format module of map group ORDGP holds in 25" + moduleCount + "24: give the field a length of 25"},
        {"RXMDS", kChinese, kChineseText, 24, true,
         chinese + "the format module of map group ORDGP holds in 25" + moduleCount + "24: give the field a length of 25"},
        {"HXBTXMR", kChinese, kChineseText, 25, true, ""},
        // DKWTXMR's format module holds the workstation's bytes.
        {"DKWTXMR", kChinese, kChineseText, 23, true, ""},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.target) + " " + c.table.name + " " + c.text + " in " +
                                 std::to_string(c.length) + (c.genMspFmw ? "" : " without genMspFmw");
        if (c.error.empty())
            checkDefinitionCase(dir, mapGroupRun(c.target, c.table, c.text, c.length, c.genMspFmw), 0, "ZQN0022I", what);
        else
            checkDefinitionCase(dir, mapGroupRun(c.target, c.table, c.text, c.length, c.genMspFmw), kRefusedByReader,
                                kField + c.error, what);
    }
}

namespace {
// The image a host format module's object deck holds: its text records' bytes joined, so that an
// order the deck cuts between two records is read whole.
std::string moduleImage(const std::filesystem::path& deck) {
    const std::string file = fileText(deck);
    const map_layout::Bytes image = map_layout::imageOf(map_layout::Bytes(file.begin(), file.end()), map_layout::ModuleForm::deck);
    return std::string(image.begin(), image.end());
}
}  // namespace

// Held whole: the FMW literal has both runs between their shift codes with the blank between
// them, and the source no substitute byte; the format module's text order has both runs, the
// blank given to the first run's shift-in (a Text order X'05' with its length, then the bytes).
TEST_F(MixedMapConstants, EachPartHoldsTheTextWhole) {
    const std::string first = host(kKorean, "고객"), second = host(kKorean, "조회");
    checkDefinitionCase(dir, mapGroupRun("QDB/VS", kKorean, kKoreanText, 13), 0, "ZQN0022I", "QDB/VS");
    const std::string fmw = fileText(dir / "out/ORDGP.FMW");
    EXPECT_TRUE(holds(fmw, "\x7D" + first + "\x40" + second + "\x7D")) << "the DFLD literal";
    EXPECT_EQ(fmw.find('\x3F'), std::string::npos);
    EXPECT_TRUE(holds(moduleImage(dir / "out/ORDGPFM.FMT"), "\x05\x0C" + first + second)) << "the text order";

    const std::string chinese = host(kChinese, "订单号码表") + host(kChinese, "ABCDEFGHIJKLM");
    checkDefinitionCase(dir, mapGroupRun("HXBTXMR", kChinese, kChineseText, 25), 0, "ZQN0022I", "HXBTXMR");
    EXPECT_TRUE(holds(moduleImage(dir / "out/ORDGPFM.FMT"), "\x05\x19" + chinese)) << "the text order with its M";
}

// An outlined constant keeps its trailing blanks in the FMW literal: the literal ends with the
// field, the blanks that the shift codes push past it left out (they stood over the positions
// after the field).
TEST_F(MixedMapConstants, AnOutlinedConstantsLiteralEndsWithItsField) {
    checkDefinitionCase(dir, mapGroupRun("QDB/VS", kKorean, "고객", 8, true, {{"outlineUnder", true}}), 0, "ZQN0022I",
                        "QDB/VS, 고객 in 8, outlined");
    const std::string fmw = fileText(dir / "out/ORDGP.FMW");
    EXPECT_TRUE(holds(fmw, "\x7D" + host(kKorean, "고객") + "\x40\x40\x7D\x6B")) << "the DFLD literal of 8 bytes";
}
