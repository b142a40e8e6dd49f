/*
 * Pins the texts and letters that enumeration values turn into. The tables pair values with
 * expected results, and values outside an enumeration are cast in as well, because the functions
 * must answer those with a placeholder. The placeholder text is UNKNOWN, but the letter differs:
 * '?' for systems, 'X' for languages and 'U' for data types.
 */
#include "services/enum_texts.h"

#include <string>

#include <gtest/gtest.h>

TEST(EnumTexts, TargetSystems) {
    struct Row { unsigned value; const char* text; const char* text2; char letter; };
    // The second text differs only for 2, where the slash is dropped. Letters do not identify a
    // system: 3 and 5 share 'C', 1 and 17 share 'B', and 11 has a text but the letter '?'. The
    // values 9, 10, 12 and 15 are gaps in the numbering.
    const Row rows[] = {
        {1, "QDBBMP", "QDBBMP", 'B'},   {2, "QDB/VS", "QDBVS", 'I'},      {3, "HXATXMR", "HXATXMR", 'C'},
        {4, "HXABATCH", "HXABATCH", 'M'}, {5, "DKWTXMR", "DKWTXMR", 'C'}, {6, "JRW", "JRW", 'T'},
        {7, "HXBBATCH", "HXBBATCH", 'E'}, {8, "HXBTXMR", "HXBTXMR", 'S'}, {11, "RXMDS", "RXMDS", '?'},
        {16, "ZVDTL", "ZVDTL", 'V'},    {17, "ZVBATCH", "ZVBATCH", 'B'},
        {0, "UNKNOWN", "UNKNOWN", '?'}, {9, "UNKNOWN", "UNKNOWN", '?'},   {10, "UNKNOWN", "UNKNOWN", '?'},
        {12, "UNKNOWN", "UNKNOWN", '?'}, {15, "UNKNOWN", "UNKNOWN", '?'},
    };
    for (const Row& r : rows) {
        auto v = static_cast<Enum_System>(r.value);
        EXPECT_STREQ(enumToString(v), r.text) << r.value;
        EXPECT_STREQ(enumToString2(v), r.text2) << r.value;
        EXPECT_EQ(enumToChar(v), r.letter) << r.value;
    }
}

TEST(EnumTexts, OtherEnumerations) {
    // The position in the array is the enumeration value. Here 0 is a real record type, unlike
    // systems, options and languages, where 0 is UNKNOWN.
    const char* records[] = {"INDEXED", "RELATIVE", "SERIAL", "WORKSTOR", "REDEFREC", "HDBSEG", "SQLROW", "UNKNOWN"};
    for (unsigned v = 0; v < 8; ++v) EXPECT_STREQ(enumToString(static_cast<Enum_RecordType>(v)), records[v]);

    struct Option { unsigned value; const char* text; const char* abbrev; };
    // An abbreviation is not simply the first four letters: SCANBACK becomes SCNB and UPDATE
    // becomes UPDT, while UNKNOWN is not shortened.
    const Option options[] = {
        {1, "ADD", "ADD"},       {2, "CLOSE", "CLOS"},     {3, "CONVERSE", "CONV"}, {4, "DELETE", "DELT"},
        {5, "DISPLAY", "DISP"},  {6, "EXECUTE", "EXEC"},   {7, "INQUIRY", "INQU"},  {8, "REPLACE", "REPL"},
        {9, "SCAN", "SCAN"},     {10, "SCANBACK", "SCNB"}, {11, "SETINQ", "SETI"},  {12, "SETUPD", "SETU"},
        {13, "SQLEXEC", "SQLE"}, {14, "UPDATE", "UPDT"},   {0, "UNKNOWN", "UNKNOWN"}, {15, "UNKNOWN", "UNKNOWN"},
    };
    for (const Option& o : options) {
        EXPECT_STREQ(enumToString(static_cast<Enum_ProcOption>(o.value)), o.text);
        EXPECT_STREQ(enumToAbbrev(static_cast<Enum_ProcOption>(o.value)), o.abbrev);
    }

    const char* languages[] = {"UNKNOWN", "DES", "DEU", "ENU", "ESP", "JPN", "KOR", "PTB", "CHS", "ENP", "UNKNOWN"};
    const char languageLetters[] = "XWGESJKPCUX";
    for (unsigned v = 0; v <= 10; ++v) {
        EXPECT_STREQ(enumToString(static_cast<Enum_NLS>(v)), languages[v]);
        EXPECT_STREQ(enumToQYZAPP(static_cast<Enum_NLS>(v)), languages[v]);
        EXPECT_EQ(enumToChar(static_cast<Enum_NLS>(v)), languageLetters[v]);
    }

    const char* types[] = {"BIN", "CHA", "DBCS", "HEX", "MIX", "NUM", "NUMC", "PACK", "PACF"};
    // NUM and NUMC share a letter, as do PACK and PACF, so the letter alone does not give the type
    // back.
    const char typeLetters[] = "BCDHMNNPP";
    for (unsigned v = 0; v < 9; ++v) {
        EXPECT_STREQ(enumToString(static_cast<Enum_DataType>(v)), types[v]);
        EXPECT_EQ(enumToChar(static_cast<Enum_DataType>(v)), typeLetters[v]);
    }
    for (unsigned v = 9; v < 256; ++v) EXPECT_EQ(enumToChar(static_cast<Enum_DataType>(v)), 'U');
    EXPECT_STREQ(enumToString(static_cast<Enum_DataType>(9)), "UNKNOWN");

    EXPECT_STREQ(enumToString(EattrYES), "YES");
    EXPECT_STREQ(enumToString(EattrNO), "NO");
    EXPECT_STREQ(enumToString(EattrNCD), "NCD");
    EXPECT_STREQ(enumToString(static_cast<Enum_FmwEattr>(0)), "UNKNOWN");

    // Nonzero values other than 1, such as 2 here and 255 below, count as true.
    EXPECT_STREQ(BooleanTo01(2), "1");
    EXPECT_STREQ(BooleanTo01(0), "0");
    EXPECT_STREQ(BooleanToYesNo(1), "YES");
    EXPECT_STREQ(BooleanToYesNo(0), "NO");
    EXPECT_STREQ(BooleanToYN(255), "Y");
    EXPECT_STREQ(BooleanToYN(0), "N");
    EXPECT_EQ(uxrAbendFastpath, "5502");
    EXPECT_EQ(uxrAbendStandard, "693");
    EXPECT_EQ(uxrAbendTXMR, "UXR7");
    EXPECT_EQ(uxrAbendDKW, "UXRZ");
    EXPECT_EQ(uxrAbendTXMRReturn, "UXRA");
    EXPECT_EQ(qyzdlpcbName, "QYZPCB-");
}
