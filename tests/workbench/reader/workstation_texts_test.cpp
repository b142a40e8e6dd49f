#include "workbench/reader/workstation_texts.h"

#include <gtest/gtest.h>

#include <string>

// The parser notes only the texts with a byte outside printable ASCII: every workstation code
// page must read those characters as ASCII does.
TEST(WorkstationCodePage, EveryWorkstationCodePageReadsPrintableAsciiAsAsciiDoes) {
    for (const ConversionTable& table : conversionTables()) {
        WorkstationCodePage codePage(table);
        EXPECT_TRUE(codePage.sharesPrintableAscii()) << table.name;
        EXPECT_TRUE(codePage.reads("A b~\r\n")) << table.name;
    }
}

TEST(WorkstationCodePage, ConvertsEachCharacterOrNamesTheFirstTheCodePageLacks) {
    struct Case {
        const char* table;
        std::string utf8;
        std::string converted;  // empty: refused
        std::size_t failedAt;
    };
    const Case cases[] = {
        {"ZQNCVENU", "Ordé ¬", "Ord\x82 \xAA", 0},
        {"ZQNCVDEU", "Straße", "Stra\xE1" "e", 0},
        {"ZQNCVJPN", "注文\u3000", "\x92\x8D\x95\xB6\x81\x40", 0},
        // IBM943 swaps the controls X'1A', X'1C' and X'7F' with those of ASCII.
        {"ZQNCVJPN", "A\x7F", "A\x1C", 0},
        {"ZQNCVENU", "Pałka", "", 2},
        // IBM943 has no é: iconv gives its substitute X'7F'.
        {"ZQNCVJPN", "Abé", "", 2},
        {"ZQNCVKOR", "한글", "\xC7\xD1\xB1\xDB", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        WorkstationCodePage codePage(*findConversionTable(c.table));
        std::string text = c.utf8;
        std::size_t failedAt = 99;
        const bool converted = codePage.convert(text, failedAt);
        EXPECT_EQ(converted, !c.converted.empty());
        EXPECT_EQ(text, converted ? c.converted : c.utf8);
        if (converted) {
            EXPECT_EQ(codePage.shown(text), c.utf8);
        } else {
            EXPECT_EQ(failedAt, c.failedAt);
        }
    }
}
