// Double-byte and mixed literals of SQL clauses under a double-byte conversion table: a literal
// token of 49 characters or more becomes a host variable, a data item of the program whose
// pieces hold whole characters, each DISPLAY-1 piece between one shift-out and one shift-in,
// 26 characters at most, and the pieces add up to the literal; a shorter one stays in the
// statement. The program passes the GnuCOBOL check.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/e2e/sql_programs_japanese.h"
#include "tests/support/code_columns.h"
#include "tests/support/cobol_check.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

const std::string kSO = "\x0E";
const std::string kSI = "\x0F";

// Characters of IBM943, the workstation code page of ZQNCVJPN, as the definition writes them and
// as the program holds them; 客 and 北 have the trail bytes of "q" and "k".
struct Kanji {
    const char* written;
    const char* bytes;
};
constexpr Kanji kKanji[] = {{"顧", "\x8C\xDA"}, {"客", "\x8B\x71"}, {"名", "\x96\xBC"}, {"北", "\x96\x6B"}};

// `count` characters, cycling through kKanji: as the definition writes them and in IBM943.
struct KanjiText {
    std::string written, bytes;
};
KanjiText kanji(unsigned count) {
    KanjiText result;
    for (unsigned n = 0; n < count; ++n) {
        result.written += kKanji[n % 4].written;
        result.bytes += kKanji[n % 4].bytes;
    }
    return result;
}

// The SQL definition of the end-to-end tests on the target under ZQNCVJPN, its statement process
// DROPOLD deleting the customers whose name is given by `literal`.
json definitionWith(const std::string& literal, const std::string& target = "HXABATCH") {
    json definition = sqlProgramsUnderJapanese(target);
    for (json& member : definition["tasks"][1]["define"]["members"])
        if (member.contains("process") && member["process"]["name"] == "DROPOLD")
            member["process"]["sqlClauses"] = {{{"type", "STATEMENT"}, {"text", "DELETE FROM CUSTOMERS WHERE CUST_NAME = " + literal}}};
    return definition;
}

// The FILLER items of a literal's data item, one text each: the picture, then the value as the
// literal line holds it between its delimiters ("X(1) 0E" for a shift filler).
std::vector<std::string> fillersOf(const std::vector<std::string>& lines, const std::string& name) {
    std::vector<std::string> fillers;
    std::size_t at = 0;
    while (at < lines.size() && lines[at].find("05  " + name + ".") == std::string::npos) ++at;
    for (++at; at < lines.size() && lines[at].find("05  " + name + "-HOST") == std::string::npos; ++at) {
        const std::string& line = lines[at];
        const std::size_t pic = line.find("PIC ");
        if (line.find("10  FILLER") == std::string::npos || pic == std::string::npos) continue;
        const std::string picture = line.substr(pic + 4, line.find(' ', pic + 4) - pic - 4);
        const std::size_t hex = line.find("VALUE X\"");
        if (hex != std::string::npos) {
            fillers.push_back(picture + " " + line.substr(hex + 8, 2));
            continue;
        }
        const std::string& literal = lines.at(at + 1);
        const std::size_t open = literal.find('"');
        const std::size_t close = literal.rfind('"');
        fillers.push_back(picture + " " + literal.substr(open + 1, close - open - 1));
    }
    return fillers;
}

// The line that declares the literal's whole value, "PIC ..." after its -HOST redefinition.
std::string hostPicture(const std::vector<std::string>& lines, const std::string& name) {
    for (std::size_t at = 0; at + 1 < lines.size(); ++at)
        if (lines[at].find("05  " + name + "-HOST REDEFINES " + name) != std::string::npos) {
            const std::string& next = lines[at + 1];
            return next.substr(next.find_first_not_of(' '), next.find_last_not_of(' ') - next.find_first_not_of(' ') + 1);
        }
    return std::string();
}

// The DISPLAY-1 pieces of `characters` (IBM943 bytes) by the rule of literal items: at most 26
// characters each, each between its own shift-out and shift-in; on RXMDS 27 without them.
std::vector<std::string> display1Pieces(const std::string& characters, const std::string& target = "HXABATCH") {
    const bool midrange = target == "RXMDS";
    const std::size_t bytes = midrange ? 54 : 52;
    std::vector<std::string> pieces;
    for (std::size_t at = 0; at < characters.size(); at += bytes) {
        const std::string piece = characters.substr(at, bytes);
        pieces.push_back("G(" + std::to_string(piece.size() / 2) + ") " + (midrange ? piece : kSO + piece + kSI));
    }
    return pieces;
}

bool holds(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

class SqlDoubleByteLiterals : public ZqngenTest {};
}  // namespace

// G'...' of n characters is a token of 2n + 5 characters once its run has its shift bytes: 22
// characters and more make a double-byte literal.
TEST_F(SqlDoubleByteLiterals, AGLiteralIsSplitIntoWholeCharactersBetweenOneShiftPairAPiece) {
    struct Case {
        unsigned characters;
        bool item;  // it becomes the data item QYZDBC-1
        const char* target = "HXABATCH";
    };
    const Case cases[] = {{21, false}, {22, true}, {25, true}, {26, true},          {27, true},
                          {52, true},  {53, true}, {59, true}, {60, true},          {61, true},
                          {27, true, "RXMDS"},     {28, true, "RXMDS"},             {61, true, "RXMDS"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.characters) + " characters on " + c.target);
        const KanjiText text = kanji(c.characters);
        const std::vector<std::string> lines = generatedPart(dir, definitionWith("G'" + text.written + "'", c.target));
        EXPECT_EQ(holds(lines, "05  QYZDBC-1."), c.item);
        EXPECT_EQ(holds(lines, ":QYZDBCS-ITEMS.QYZDBC-1-HOST"), c.item);
        if (c.item) {
            EXPECT_EQ(fillersOf(lines, "QYZDBC-1"), display1Pieces(text.bytes, c.target));
            EXPECT_EQ(hostPicture(lines, "QYZDBC-1"), "PIC G(" + std::to_string(c.characters) + ")");
        }
        EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL", dialectOf(c.target)), "");
    }
}

// '...' holding double-byte characters, of 49 characters or more with its shift bytes, is a mixed
// literal: its single-byte pieces, the shift fillers around its run and the run's DISPLAY-1
// pieces; its whole value counts the shift bytes. Between apostrophes a doubled apostrophe is one
// character of the value and a quotation mark is written twice.
TEST_F(SqlDoubleByteLiterals, AMixedLiteralKeepsItsRunsWholeAndItsValue) {
    struct Case {
        const char* label;
        std::string before, after;  // single-byte text around the run
        unsigned characters;        // of the run
        std::vector<std::string> single;  // the single-byte fillers before the run, as written
        std::vector<std::string> singleAfter;
        unsigned hostBytes;  // 0: the literal stays in the statement
    };
    const Case cases[] = {
        {"below the literal length", "A", "B", 20, {}, {}, 0},
        {"a run of 22", "AB", "CD", 22, {"X(2) AB"}, {"X(2) CD"}, 50},
        {"a run of 26", "AB", "CD", 26, {"X(2) AB"}, {"X(2) CD"}, 58},
        {"a run of 27", "AB", "CD", 27, {"X(2) AB"}, {"X(2) CD"}, 60},
        {"a doubled apostrophe", "IT''S", "", 22, {"X(4) IT'S"}, {}, 50},
        {"a quotation mark", "SAY \"HI\"", "", 22, {"X(8) SAY \"\"HI\"\""}, {}, 54},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const KanjiText run = kanji(c.characters);
        const std::vector<std::string> lines = generatedPart(dir, definitionWith("'" + c.before + run.written + c.after + "'"));
        EXPECT_EQ(holds(lines, "05  QYZMIX-1."), c.hostBytes != 0);
        if (c.hostBytes != 0) {
            EXPECT_TRUE(holds(lines, ":QYZMIX-ITEMS.QYZMIX-1-HOST"));
            const Lines expected =
                c.single + Lines{"X(1) 0E"} + display1Pieces(run.bytes) + Lines{"X(1) 0F"} + c.singleAfter;
            EXPECT_EQ(fillersOf(lines, "QYZMIX-1"), expected);
            EXPECT_EQ(hostPicture(lines, "QYZMIX-1"), "PIC X(" + std::to_string(c.hostBytes) + ").");
        }
        EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL"), "");
    }
}

// A G'...' literal holds whole double-byte characters only: a single-byte character or a shift
// code inside it, or (without leadByteRanges) an odd number of bytes, is refused at the clause.
TEST_F(SqlDoubleByteLiterals, AGLiteralWithOtherThanWholeDoubleByteCharactersIsRefused) {
    struct Case {
        std::string literal;
        bool leadBytes;
        std::string fault;  // "" where the run takes it
        std::string shown;  // the literal as the message shows it, where not as given
    };
    const Case cases[] = {
        {"G'" + kanji(3).written + "'", true, "", ""},
        {"G'" + std::string(kKanji[1].written) + "A" + kKanji[3].written + "'", true, ", which holds single-byte text", ""},
        {"G' " + kanji(2).written + "'", true, ", which holds single-byte text", ""},
        {"G'" + kSO + kanji(2).written + kSI + "'", true, ", which holds a shift code",
         "G'\\u000e" + kanji(2).written + "\\u000f'"},
        // Without lead bytes the bytes pair up as they stand.
        {"G'ABCD'", false, "", ""},
        {"G'ABC'", false, " of 3 bytes", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.literal);
        json definition = definitionWith(c.literal);
        if (!c.leadBytes) definition["tasks"][0]["control"]["characterSet"]["leadByteRanges"] = json::array();
        const ZqngenResult result = runZqngenOn(dir, definition);
        if (c.fault.empty()) {
            EXPECT_EQ(result.status, 0) << result.err;
            continue;
        }
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find("process DROPOLD has the double-byte literal \"" + (c.shown.empty() ? c.literal : c.shown) + "\" at column 41" + c.fault +
                                  ": a G'...' literal holds whole double-byte characters of two bytes each, without "
                                  "shift codes (the program writes its own)"),
                  std::string::npos)
            << result.err;
    }
}

namespace {
// The text as an error quotes it: between quotation marks, a quotation mark inside with a
// backslash before it.
std::string quotedInError(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
    return quoted + "\"";
}

// The SQL definition under ZQNCVJPN on HXABATCH with two more processes of CUSTREC: the
// single-row INQUIRY GETNAME, whose SELECT list, INTO list and WHERE clause are given, and the
// REPLACE SETNAME, whose SET list is given.
json definitionWithClauses(const std::string& select, const std::string& into, const std::string& where,
                           const std::string& set) {
    json definition = sqlProgramsUnderJapanese("HXABATCH");
    json& members = definition["tasks"][1]["define"]["members"];
    for (json& member : members)
        if (member.contains("application")) {
            member["application"]["mainProcesses"].push_back({{"name", "GETNAME"}});
            member["application"]["mainProcesses"].push_back({{"name", "SETNAME"}});
        }
    members.push_back(getNameInquiry(select, into, where));
    members.push_back(custrecProcess("SETNAME", "REPLACE", {{{"type", "UPDATE"}, {"text", "CUSTOMERS"}}, {{"type", "SET"}, {"text", set}}}));
    return definition;
}
}  // namespace

// An INTO clause names the host variables that receive the row's columns: a literal there, short
// or long, double-byte, mixed or single-byte, is refused at the clause (a long one ended the run
// at 12, a short one was written into the INTO list). A quote inside a comment is no literal.
TEST_F(SqlDoubleByteLiterals, ALiteralInAnIntoClauseIsRefused) {
    struct Case {
        std::string into;
        std::string literal;  // "" where the run takes it
        unsigned column;
    };
    const std::string g25 = "G'" + kanji(25).written + "'";
    const std::string mixed30 = "'AB" + kanji(28).written + "'";
    const Case cases[] = {
        {":CNO, " + g25, g25, 7},
        {":CNO, G'" + kanji(3).written + "'", "G'" + kanji(3).written + "'", 7},
        {":CNO, " + mixed30, mixed30, 7},
        {"'IT''S', :CNAME", "'IT''S'", 1},
        {":CNO, X'41'", "X'41'", 7},
        {":CNO, \"A\" /* 'B' */", "\"A\"", 7},
        {":CNO, :CNAME /* or 'A' */", "", 0},
        {":CNO, :CNAME ; 'A'", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.into);
        const json definition = definitionWithClauses("CUST_NO, CUST_NAME", c.into, "WHERE CUST_NO = :LOWNO", "CUST_NAME = :PATTERN");
        if (c.literal.empty()) {
            generatedPart(dir, definition);
            continue;
        }
        runDefinitionCase(dir, definition, 2,
                          "sqlClauses[1].text: the INTO clause " + quotedInError(c.into) +
                              " of process GETNAME holds the literal " + quotedInError(c.literal) + " at column " +
                              std::to_string(c.column) +
                              ": an INTO clause names the host variables that receive the columns of the row, and a "
                              "literal is no place a value can go; name a host variable there",
                          c.into);
        EXPECT_FALSE(std::filesystem::exists(dir / "out"));
    }
}

// The same literals in a SELECT list, a WHERE clause and a SET list are values the statement
// uses: a long one becomes a data item, a short one stays in the statement, and the program
// passes the GnuCOBOL check.
TEST_F(SqlDoubleByteLiterals, LiteralsInSelectWhereAndSetListsAreWritten) {
    const std::string g25 = "G'" + kanji(25).written + "'";
    const std::string mixed30 = "'AB" + kanji(28).written + "'";
    const std::string g3 = "G'" + kanji(3).written + "'";
    struct Case {
        std::string literal;
        const char* item;  // the host variable a long literal becomes, "" for a short one
    };
    const Case cases[] = {{g25, ":QYZDBCS-ITEMS.QYZDBC-"}, {mixed30, ":QYZMIX-ITEMS.QYZMIX-"}, {g3, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.literal);
        const std::vector<std::string> lines =
            generatedPart(dir, definitionWithClauses("CUST_NO, " + c.literal, ":CNO, :CNAME",
                                                     "WHERE CUST_NAME = " + c.literal, "CUST_NAME = " + c.literal));
        const std::string item = c.item;
        if (!item.empty()) {
            for (const char* place : {"CUST_NO , ", "WHERE CUST_NAME = ", "CUST_NAME = "})
                EXPECT_TRUE(holds(lines, place + item)) << place;
        }
        EXPECT_EQ(holds(lines, "QYZDBCS-ITEMS") || holds(lines, "QYZMIX-ITEMS"), !item.empty());
        EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL"), "");
    }
}
