// A double-byte constant of a terminal map shorter than its field, under the Japanese table
// without a characterSet: the field is filled with double-byte blanks around the text, so that
// the format module holds the text as double-byte characters of the host code page (the field's
// character set makes it double-byte: no shift codes) and the FMW source as a G literal between
// shift-out and shift-in. A byte that an odd length or position leaves outside whole characters
// is a blank.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/definition_cases.h"
#include "tests/support/test_paths.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

json constant(int row, int column, int length, const std::string& text) {
    return {{"row", row}, {"column", column}, {"length", length}, {"text", text}, {"protected", true}};
}

// The group ORDGP of the terminal map ORDMAP with the variable ORDNO and the double-byte constant
// 漢字 at row 3, column 2 in a field of `length` bytes from `position` on.
json mapGroupRun(const std::string& target, int length, int position) {
    json control = {{"targSys", target},
                    {"targetNLS", "ENU"},
                    {"language", "ENU"},
                    {"mbrName", "ORDGP"},
                    {"reservedWordsFileName", std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD"},
                    {"convTableName", "ZQNCVJPN"},
                    {"genMspFmw", true},
                    {"devices", {{{"device", "6812-2"}, {"options", "TYPE=(6810,2),FEAT=IGNORE"}}}},
                    {"symbolicParameters", {{{"name", "QYZENV"}, {"value", target == "QDB/VS" ? "QDBVS" : target}}}}};
    if (target == "DKWTXMR") control["cobolVendor"] = "VND";
    json text = constant(3, 2, length, "漢字");
    text["dbcs"] = true;
    text["textPosition"] = position;
    const json variable = {{"row", 1}, {"column", 1}, {"length", 8}, {"variable", {{"name", "ORDNO"}}}};
    const json members = json::array(
        {{{"map",
           {{"name", "ORDMAP"}, {"group", "ORDGP"}, {"rows", 24}, {"cols", 80}, {"startRow", 1}, {"startCol", 1},
            {"devices", {"6812-2"}},
            {"fields", {variable, text, constant(24, 1, 20, std::string(20, ' ')), constant(24, 41, 5, "     ")}}}}},
         {{"mapGroup", {{"name", "ORDGP"}}}}});
    return {{"tasks", {{{"control", control}}, {{"define", {{"members", members}}}}, {{"genMapGroup", "ORDGP"}}}}};
}

bool holds(const std::string& part, const std::string& bytes) { return part.find(bytes) != std::string::npos; }

class DoubleByteMapConstants : public ZqngenTest {};

// 漢字 is 8A BF 8E 9A in IBM943, 4F 58 48 F2 in IBM939; the double-byte blank X'8140' is X'4040'
// there, whose bytes are the host blank: the constant-text orders skip them (Skip is X'03' and
// a count, Text X'05', a length and the bytes).
TEST_F(DoubleByteMapConstants, AShortDoubleByteConstantIsPaddedWithDoubleByteBlanks) {
    const std::string kanji = "\x4F\x58\x48\xF2";
    struct Case {
        int length;
        int position;
        std::string orders;  // from the first position of the field's text
    };
    const Case cases[] = {
        {8, 0, "\x05\x04" + kanji + "\x03\x04"},                  // two double-byte blanks after
        {9, 0, "\x05\x04" + kanji + "\x03\x05"},                  // and a blank in the odd last byte
        {8, 2, std::string("\x03\x02\x05\x04", 4) + kanji + "\x03\x02"},  // one double-byte blank before
        {9, 1, std::string("\x03\x01\x05\x04", 4) + kanji + "\x03\x04"},  // a blank before, two after
    };
    for (const char* target : {"QDB/VS", "ZVDTL", "HXBTXMR", "RXMDS", "JRW"})
        for (const Case& c : cases) {
            const std::string what = std::string(target) + ", length " + std::to_string(c.length) + " from " +
                                     std::to_string(c.position);
            runDefinitionCase(dir, mapGroupRun(target, c.length, c.position), 0, "ZQN0022I", what);
            EXPECT_TRUE(holds(fileText(dir / "out/ORDGPFM.FMT"), c.orders)) << what;
        }
}

// DKWTXMR converts nothing: the orders hold the workstation's bytes, the double-byte blank 81 40
// as text and a single-byte blank as a skip.
TEST_F(DoubleByteMapConstants, OnDkwtxmrTheDoubleByteBlanksAreTheWorkstations) {
    runDefinitionCase(dir, mapGroupRun("DKWTXMR", 9, 0), 0, "ZQN0022I", "DKWTXMR");
    EXPECT_TRUE(holds(fileText(dir / "out/ORDGPFM.OBJ"), "\x05\x08\x8A\xBF\x8E\x9A\x81\x40\x81\x40\x03\x01"));
}

// The FMW source holds the field's text as a G literal: shift-out, the characters and the
// double-byte blanks, shift-in.
TEST_F(DoubleByteMapConstants, TheFmwSourceHoldsTheBlanksBetweenTheShiftCodes) {
    runDefinitionCase(dir, mapGroupRun("QDB/VS", 8, 0), 0, "ZQN0022I", "QDB/VS");
    EXPECT_TRUE(holds(fileText(dir / "out/ORDGP.FMW"), "\xC7\x7D\x0E\x4F\x58\x48\xF2\x40\x40\x40\x40\x0F\x7D"));
}
}  // namespace
