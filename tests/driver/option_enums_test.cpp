/*
 * Pins the texts and profile characters that option values are turned into, including the answer
 * for values that match no option. Text cases go through one helper as pairs of value and text;
 * character cases use a string whose index is the value.
 */
#include "services/option_enums.h"

#include <string>

#include <gtest/gtest.h>

namespace {
struct TextCase { unsigned value; const char* text; };

// E has to be named by the caller, while N is deduced from the array. Casting from unsigned lets a
// case try numbers that have no enumerator.
template <class E, std::size_t N>
void expectTexts(const TextCase (&cases)[N]) {
    for (const TextCase& c : cases) EXPECT_STREQ(enumToString(static_cast<E>(c.value)), c.text) << c.value;
}

TEST(OptionEnums, Texts) {
    const TextCase vendors[] = {{1, "VND"}, {2, "MF"}, {0, "UNKNOWN"}, {3, "UNKNOWN"}};
    expectTexts<Enum_CobolVendor>(vendors);
    const TextCase workDbs[] = {{1, "AUX"}, {2, "HDB"}, {3, "MAIN"}, {4, "SQL"}, {0, "UNKNOWN"}, {5, "UNKNOWN"}};
    expectTexts<Enum_WorkDB>(workDbs);
    const TextCase inputEdits[] = {{1, "ALL"}, {2, "INONLY"}, {0, "UNKNOWN"}, {3, "UNKNOWN"}};
    expectTexts<Enum_InputEdit>(inputEdits);
    const TextCase dataModes[] = {{24, "24"}, {31, "31"}, {0, "UNKNOWN"}, {1, "UNKNOWN"}, {32, "UNKNOWN"}};
    expectTexts<Enum_DataMode>(dataModes);
    const TextCase printDests[] = {{1, "QYZP"}, {2, "TERMID"}, {0, "UNKNOWN"}, {3, "UNKNOWN"}};
    expectTexts<Enum_PrintDest>(printDests);
    const TextCase maths[] = {{1, "COBOL"}, {2, "GEX"}, {0, "UNKNOWN"}, {3, "UNKNOWN"}};
    expectTexts<Enum_Math>(maths);
    for (const TextCase& c : maths) EXPECT_STREQ(mathText(static_cast<Enum_Math>(c.value)), c.text);
    // These values are single bits, and a combination has no text of its own: 3 is 1 with 2, 5 is
    // 1 with 4, and both give UNKNOWN.
    const TextCase traces[] = {{1, "SQLERR"}, {2, "SQLIO"}, {4, "STMT"}, {8, "ITEM"},
                               {0, "UNKNOWN"}, {3, "UNKNOWN"}, {5, "UNKNOWN"}, {16, "UNKNOWN"}};
    expectTexts<Enum_TraceType>(traces);
    const TextCase levels[] = {{0, "MINIMUM"}, {1, "INFO"}, {2, "LOGIC"}, {3, "DATA"}, {4, "STATEMENTS"}, {5, "UNKNOWN"}};
    expectTexts<Enum_CommentLevel>(levels);
    const TextCase entries[] = {{1, "NONE"}, {2, "RDO"}, {3, "MACRO"}, {0, "UNKNOWN"}, {4, "UNKNOWN"}};
    expectTexts<Enum_TxmrEntries>(entries);
}

TEST(OptionEnums, ProfileCharacters) {
    // Value 1 gives '3' and value 2 gives '1'; the blanks stand at 0 and 5.
    const std::string workDb = " 3142 ";  // values 0 to 5
    for (unsigned v = 0; v < workDb.size(); ++v) EXPECT_EQ(enumToChar(static_cast<Enum_WorkDB>(v)), workDb[v]) << v;
    const std::string parmForm = "042130";  // values 0 to 5
    for (unsigned v = 0; v < parmForm.size(); ++v) EXPECT_EQ(enumToChar(static_cast<Enum_ParmForm>(v)), parmForm[v]) << v;
    const std::string linkage = "0420310";  // values 0 to 6
    for (unsigned v = 0; v < linkage.size(); ++v) EXPECT_EQ(enumToChar(static_cast<Enum_Linkage>(v)), linkage[v]) << v;
    // The fallback differs by type: a blank here, the digit 0 for linkage.
    EXPECT_EQ(enumToChar(static_cast<Enum_WorkDB>(255)), ' ');
    EXPECT_EQ(enumToChar(static_cast<Enum_Linkage>(255)), '0');
}
}  // namespace
