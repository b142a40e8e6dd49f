/*
 * Maps enumeration values and booleans to fixed texts, abbreviations and letters. Each enumeration
 * has a constant table whose rows begin with the numeric value; one linear search serves all of
 * them, and the public functions pick the column they need and supply the fall-back. The returned
 * pointers refer to string literals, so they are never null and must not be freed.
 */
#include "services/enum_texts.h"

namespace {
// Works for any row type with a value member. It searches by value rather than by index because
// the numbers may have gaps: systems go from 8 to 11 and then to 16. With duplicate values the
// first row wins; with no match the result is null, which each caller must test.
template <class Row>
const Row* lookup(const Row* rows, std::size_t count, unsigned value) {
    for (std::size_t i = 0; i < count; ++i)
        if (rows[i].value == value) return &rows[i];
    return nullptr;
}

struct SystemRow { unsigned value; const char* text; char letter; };
// Letters are not unique (3 and 5 both give C, 1 and 17 both give B), so a letter cannot be turned
// back into a system.
constexpr SystemRow kSystems[] = {
    {1, "QDBBMP", 'B'},   {2, "QDB/VS", 'I'}, {3, "HXATXMR", 'C'}, {4, "HXABATCH", 'M'},
    {5, "DKWTXMR", 'C'},  {6, "JRW", 'T'},    {7, "HXBBATCH", 'E'}, {8, "HXBTXMR", 'S'},
    {11, "RXMDS", '?'},   {16, "ZVDTL", 'V'}, {17, "ZVBATCH", 'B'},
};

struct TextRow { unsigned value; const char* text; };
// Numbering starts at 0, so a zeroed record type reads as INDEXED and not as UNKNOWN.
constexpr TextRow kRecordTypes[] = {
    {0, "INDEXED"}, {1, "RELATIVE"}, {2, "SERIAL"}, {3, "WORKSTOR"}, {4, "REDEFREC"}, {5, "HDBSEG"}, {6, "SQLROW"},
};
constexpr TextRow kFmwEattr[] = {{1, "YES"}, {2, "NO"}, {3, "NCD"}};

struct ProcOptionRow { unsigned value; const char* text; const char* abbrev; };
// The abbreviations are not always the first four letters (DELETE gives DELT, SCANBACK gives
// SCNB), so they are listed instead of being cut from the text.
constexpr ProcOptionRow kProcOptions[] = {
    {1, "ADD", "ADD"},        {2, "CLOSE", "CLOS"},    {3, "CONVERSE", "CONV"}, {4, "DELETE", "DELT"},
    {5, "DISPLAY", "DISP"},   {6, "EXECUTE", "EXEC"},  {7, "INQUIRY", "INQU"},  {8, "REPLACE", "REPL"},
    {9, "SCAN", "SCAN"},      {10, "SCANBACK", "SCNB"}, {11, "SETINQ", "SETI"}, {12, "SETUPD", "SETU"},
    {13, "SQLEXEC", "SQLE"},  {14, "UPDATE", "UPDT"},
};

struct LetterRow { unsigned value; const char* text; char letter; };
constexpr LetterRow kLanguages[] = {
    {1, "DES", 'W'}, {2, "DEU", 'G'}, {3, "ENU", 'E'}, {4, "ESP", 'S'}, {5, "JPN", 'J'},
    {6, "KOR", 'K'}, {7, "PTB", 'P'}, {8, "CHS", 'C'}, {9, "ENP", 'U'},
};
// NUM and NUMC share N, PACK and PACF share P; only the text tells them apart.
constexpr LetterRow kDataTypes[] = {
    {0, "BIN", 'B'}, {1, "CHA", 'C'}, {2, "DBCS", 'D'}, {3, "HEX", 'H'}, {4, "MIX", 'M'},
    {5, "NUM", 'N'}, {6, "NUMC", 'N'}, {7, "PACK", 'P'}, {8, "PACF", 'P'},
};

constexpr const char* kUnknown = "UNKNOWN";

// N is deduced from the array, so a row added to a table is searched without a count to update.
template <class Row, std::size_t N>
const char* textOf(const Row (&rows)[N], unsigned value) {
    const Row* row = lookup(rows, N, value);
    return row ? row->text : kUnknown;
}
}  // namespace

const char* enumToString(Enum_System value) { return textOf(kSystems, value); }
const char* enumToString2(Enum_System value) { return value == SysQDBVS ? "QDBVS" : enumToString(value); }
char enumToChar(Enum_System value) {
    const SystemRow* row = lookup(kSystems, std::size(kSystems), value);
    // RXMDS has '?' in its own row, so this letter alone does not show that a value is unlisted.
    return row ? row->letter : '?';
}
const char* enumToString(Enum_RecordType value) { return textOf(kRecordTypes, value); }
const char* enumToString(Enum_ProcOption value) { return textOf(kProcOptions, value); }
const char* enumToAbbrev(Enum_ProcOption value) {
    const ProcOptionRow* row = lookup(kProcOptions, std::size(kProcOptions), value);
    return row ? row->abbrev : kUnknown;
}
const char* enumToString(Enum_NLS value) { return textOf(kLanguages, value); }
char enumToChar(Enum_NLS value) {
    const LetterRow* row = lookup(kLanguages, std::size(kLanguages), value);
    // No language row uses X, so here the letter does mark an unlisted value.
    return row ? row->letter : 'X';
}
const char* enumToQYZAPP(Enum_NLS value) { return enumToString(value); }
const char* enumToString(Enum_DataType value) { return textOf(kDataTypes, value); }
char enumToChar(Enum_DataType value) {
    const LetterRow* row = lookup(kDataTypes, std::size(kDataTypes), value);
    return row ? row->letter : 'U';
}
const char* enumToString(Enum_FmwEattr value) { return textOf(kFmwEattr, value); }

const char* BooleanTo01(ABoolean value) { return value ? "1" : "0"; }
const char* BooleanToYesNo(ABoolean value) { return value ? "YES" : "NO"; }
const char* BooleanToYN(ABoolean value) { return value ? "Y" : "N"; }

// These const objects have external linkage only because the included header declares them extern;
// without that they would be local to this source.
const AString uxrAbendFastpath("5502");
const AString uxrAbendStandard("693");
const AString uxrAbendTXMR("UXR7");
const AString uxrAbendDKW("UXRZ");
const AString uxrAbendTXMRReturn("UXRA");
const AString qyzdlpcbName("QYZPCB-");
const std::uint32_t ssmAreaLength = 10;
