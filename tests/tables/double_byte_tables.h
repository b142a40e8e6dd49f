// The double-byte conversion tables of the run, each with its workstation code page's lead bytes
// and characters whose second byte is an ASCII letter or one of @ [ \ ] ^ _ { | } (those the
// code page has: CP949 has no such second bytes besides the letters), for tests of table values
// written in them.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/code_page_service.h"
#include "platform/codepage_conversion.h"
#include "tests/tables/table_run.h"

struct DoubleByteTable {
    const char* name;            // convTableName
    const char* leadByteRanges;  // the workstation code page's, as JSON
    // UTF-8: a character for each second byte A to Z, a to z, then @ [ \ ] ^ _ { | }.
    const char* characters;
    const char* blank;  // the ideographic blank in the workstation code page
};

inline const std::vector<DoubleByteTable>& doubleByteTables() {
    static const std::vector<DoubleByteTable> tables = {
        {"ZQNCVJPN", "[[129, 159], [224, 252]]",
         "陰隠韻吋右宇烏羽迂雨卯鵜窺丑碓臼渦嘘唄欝蔚鰻仝厩浦瓜餌叡営嬰影映曳栄永泳洩瑛盈穎頴英衛詠鋭液疫益駅悦謁越院閏噂"
         "云運雲閲榎厭",
         "\x81\x40"},
        {"ZQNCVJPK", "[[129, 159], [224, 252]]",
         "陰隠韻吋右宇烏羽迂雨卯鵜窺丑碓臼渦嘘唄欝蔚鰻仝厩浦瓜餌叡営嬰影映曳栄永泳洩瑛盈穎頴英衛詠鋭液疫益駅悦謁越院閏噂"
         "云運雲閲榎厭",
         "\x81\x40"},
        {"ZQNCVKOR", "[[129, 254]]",
         "갂갃갅갆갋갌갍갎갏갘갞갟갡갢갣갥갦갧갨갩갪갫갮갲갳갴갵갶갷갺갻갽갾갿걁걂걃걄걅걆걇걈걉걊걌걎걏걐걑걒걓걕",
         "\xA1\xA1"},
        {"ZQNCVCHS", "[[129, 254]]",
         "丄丅丆丏丒丗丟丠両丣並丩丮丯丱丳丵丷丼乀乁乂乄乆乊乑乤乥乧乨乪乫乬乭乮乯乲乴乵乶乷乸乹乺乻乼乽乿亀亁亂亃丂乕乗乚乛"
         "乢亄亅亇",
         "\xA1\xA1"},
        {"ZQNCVCHT", "[[161, 249]]",
         "乙丁七乃九了二人儿入八几刀刁力匕十卜又三下丈上丫兙兛糎刃勺千叉口土士夕大女子孑孓寸小尢尸山川工己已巳巾干一兞兝"
         "兡兣嗧廾弋弓",
         "\xA1\x40"},
    };
    return tables;
}

// The text in the table's workstation code page.
inline std::string workstationBytes(const DoubleByteTable& table, const std::string& utf8) {
    std::string bytes;
    EXPECT_TRUE(platform::convertCodePage("UTF-8", findConversionTable(table.name)->workstation, utf8.data(),
                                          utf8.size(), bytes))
        << table.name;
    return bytes;
}

// A run under the table, its workstation's lead bytes given; the double-byte blank given too
// unless `withBlank` is false.
inline TableRunOptions doubleByteRun(const DoubleByteTable& table, bool withBlank = true) {
    TableRunOptions options;
    options.controlFields = std::string(R"(, "convTableName": ")") + table.name +
                            R"(", "characterSet": {"leadByteRanges": )" + table.leadByteRanges +
                            (withBlank ? R"(, "dbcsBlank": "\u3000")" : "") + "}";
    return options;
}
