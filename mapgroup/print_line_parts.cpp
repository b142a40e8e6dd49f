// The parts of a printed row of a print map. A row record describes the row image byte for
// byte: blank fillers, constant text (single-byte, double-byte or mixed, each double-byte run
// between its shift bytes but on DKWTXMR), the outline orders of fields and the pieces of the
// variables on the row. A row that holds mixed variables is also written as part groups, each
// closed by a HIGH-VALUES byte, which the print logic joins around the variables' values.
#include "mapgroup/print_line_parts.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

#include "mapgroup/print_line_cells.h"
#include "model/map_fields.h"
#include "model/map_variables.h"
#include "model/maps.h"
#include "platform/characters.h"
#include "services/condition.h"
#include "services/environment.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/run_statics.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/task_set.h"

Module printLineUnit("ZQNMPPRT", "G0");

ABoolean LinePart::lp_needHeader = true;
namespace {
RunValue partHeaderForRun(LinePart::lp_needHeader, ABoolean{true});

Module& module = printLineUnit;

constexpr char kQuote = '"';
constexpr char kShiftOut = '\x0E';
constexpr char kShiftIn = '\x0F';
// A literal piece of single-byte text, of double-byte text in bytes.
constexpr std::uint32_t kTextPiece = 56;
constexpr std::uint32_t kDbcsPiece = 54;

// The two-digit level number of an entry and the column it begins in.
AString levelText(unsigned level) { return level < 10 ? "0" + AString(level) : AString(level); }
Col levelColumn(unsigned level) { return col(level / 5 * 2 + 10); }

// The text without its trailing white space, and how many characters that removes. Only
// single-byte characters are white space: a double-byte character stays whole.
std::uint32_t cutTrailingSpace(AString& text) {
    std::string s = text.c_str();
    std::size_t end = 0;  // after the last character that is no white space
    for (const platform::Character c : platform::Characters(s))
        if (c.isDouble() || std::isspace(static_cast<unsigned char>(s[c.at])) == 0) end = c.at + c.length;
    const auto removed = static_cast<std::uint32_t>(s.size() - end);
    text = AString(s.substr(0, end));
    return removed;
}

void spacesFiller(unsigned level, std::uint32_t count) {
    if (count > 0) lineEntry(__LINE__, level, "FILLER ", "PIC X(" + AString(count) + ") VALUE SPACES.");
}

void shiftFiller(unsigned level, const char* hex) {
    lineEntry(__LINE__, level, "FILLER ", AString("PIC X(1)  VALUE X\"") + hex + "\".");
}

// The pieces of a text whose quotation marks are written twice: at most 56 characters each, and
// one fewer where the 56th is the first mark of a doubled pair.
void writeTextPieces(unsigned level, const std::string& doubled) {
    std::size_t start = 0;
    while (start < doubled.size()) {
        std::size_t k = std::min<std::size_t>(doubled.size() - start, kTextPiece);
        std::size_t marks = 0;
        while (marks < k && doubled[start + k - 1 - marks] == kQuote) ++marks;
        if (marks % 2 == 1) --k;
        const std::string piece = doubled.substr(start, k);
        std::uint32_t pairs = 0;
        for (std::size_t i = 0; i + 1 < piece.size(); ++i)
            if (piece[i] == kQuote && piece[i + 1] == kQuote) {
                ++pairs;
                ++i;
            }
        lineEntry(__LINE__, level, "FILLER ", "PIC X(" + AString(static_cast<std::uint32_t>(k) - pairs) + ") VALUE");
        codeLine(module, __LINE__, col(13), quotedLiteral(literalContent(AString(piece), kQuote), kQuote) + ".");
        start += k;
    }
}

// The header of a part group of a mixed row.
void partHeader(const Gex_Map& map, std::uint32_t row, std::uint32_t& partNumber) {
    codeLine(module, __LINE__, col(12),
             "05  QYZ-" + map.genName() + "-" + AString(row) + "-PART-" + AString(partNumber) + ".");
    LinePart::lp_needHeader = false;
    ++partNumber;
}
}  // namespace

void lineEntry(unsigned long site, unsigned level, const AString& name, const AString& clause) {
    const AString text = levelText(level) + "  " + name;
    if (clause.empty())
        codeLine(module, site, levelColumn(level), text);
    else
        codeLine(module, site, levelColumn(level), text, clause);
}

std::string hexDigits(const std::string& bytes) {
    std::string digits;
    for (const char byte : bytes) {
        char two[3];
        std::snprintf(two, sizeof two, "%02X", static_cast<unsigned char>(byte));
        digits += two;
    }
    return digits;
}

void LinePart::genPart(const Gex_Map& map, std::uint32_t row, std::uint32_t& partNumber, const LineParts& parts,
                       std::size_t at) {
    if (lp_needHeader) partHeader(map, row, partNumber);
    genData(10, false);
    closeGroup(map, row, partNumber, parts, at);
}

void LinePart::genPartGroups(const Gex_Map& map, std::uint32_t row, const LineParts& parts) {
    std::uint32_t partNumber = 1;
    if (!parts.empty() && parts.front()->isMixedVariable()) {
        if (lp_needHeader) partHeader(map, row, partNumber);
        lineEntry(__LINE__, 10, "FILLER ", "PIC X(1)  VALUE HIGH-VALUES.");
        lp_needHeader = true;
    }
    for (std::size_t at = 0; at < parts.size(); ++at) parts[at]->genPart(map, row, partNumber, parts, at);
}

void LinePart::closeGroup(const Gex_Map& map, std::uint32_t row, std::uint32_t& partNumber, const LineParts& parts,
                          std::size_t at) {
    const std::size_t next = at + 1;
    if (next < parts.size() && !parts[next]->isMixedVariable()) return;
    if (lp_needHeader) partHeader(map, row, partNumber);
    lineEntry(__LINE__, 10, "FILLER ", "PIC X(1)  VALUE HIGH-VALUES.");
    lp_needHeader = true;
}

void LinePartFiller::genData(unsigned, ABoolean) { spacesFiller(10, count); }

void LinePartText::genData(unsigned level, ABoolean noShiftBytes) {
    if (text.empty()) return;
    // Double-byte characters stand between shift bytes on the host, in DISPLAY-1 pieces of
    // their own, as in a mixed text: a single-byte literal would hold two bytes more than its
    // picture for each run.
    if (platform::holdsDoubleByte(text.str())) {
        LinePartMixedText(text).genData(level, noShiftBytes);
        return;
    }
    const AString literal = quotedLiteral(text, kQuote);
    text = literal.subString(2, literal.length() - 2);
    const std::uint32_t trailing = cutTrailingSpace(text);
    writeTextPieces(level, text.c_str());
    spacesFiller(level, trailing);
}

AString LinePartDbcsText::shiftedText() const {
    if (!fieldText || !runTarget().shiftBytesInData) return text;
    const AString blank = Environment::asBytes(env.DbcsBlank());
    const std::uint32_t n = text.length();
    if (n < 2 || text.plainSubString(n - 1, 2) != blank) return text;
    return text.plainSubString(1, n - 2);
}

void LinePartDbcsText::genData(unsigned level, ABoolean noShiftBytes) {
    AString shown = shiftedText();
    if (shown.empty()) return;
    const std::uint32_t trailing = cutTrailingSpace(shown);
    const bool shifts = runTarget().shiftBytesInData && !noShiftBytes;
    if (shifts) shiftFiller(level, "0E");
    const std::string bytes = shown.c_str();
    for (std::size_t start = 0; start < bytes.size();) {
        // A piece ends between characters; a lone byte (no double-byte text) still makes one.
        const std::string_view rest = std::string_view(bytes).substr(start);
        const std::size_t k = std::max<std::size_t>(platform::wholeCharactersWithin(rest, kDbcsPiece), 1);
        const std::string piece = bytes.substr(start, k);
        start += k;
        lineEntry(__LINE__, level, "FILLER ", "PIC G(" + AString(static_cast<std::uint32_t>(piece.size() / 2)) + ") VALUE");
        // RXMDS takes the characters of a G literal without shift bytes.
        const std::string body = runTarget().midrange ? piece : kShiftOut + piece + kShiftIn;
        codeLine(module, __LINE__, col(12), "G" + quotedLiteral(AString(body), kQuote));
        codeLine(module, __LINE__, col(40), "USAGE DISPLAY-1.");
    }
    if (shifts) shiftFiller(level, "0F");
    spacesFiller(level, trailing);
}

std::int32_t LinePartDbcsText::length() const {
    const std::uint32_t bytes = shiftedText().length();
    if (bytes == 0) return 0;  // writes nothing
    return static_cast<std::int32_t>(printDoubleBytePositions(bytes, runTarget().shiftBytesInData));
}

// A text of single-byte and double-byte runs, each written by a part of its kind.
void LinePartMixedText::genData(unsigned level, ABoolean) {
    const std::uint32_t trailing = cutTrailingSpace(text);
    const std::string bytes = text.c_str();
    std::string run;
    bool doubleRun = false;
    const auto writeRun = [&] {
        if (run.empty()) return;
        if (doubleRun)
            LinePartDbcsText(AString(run)).genData(level, false);
        else
            LinePartText(AString(run), 0).genData(level, false);
        run.clear();
    };
    for (const platform::Character c : platform::Characters(bytes)) {
        if (c.isDouble() != doubleRun) writeRun();
        doubleRun = c.isDouble();
        run += bytes.substr(c.at, c.length);
    }
    writeRun();
    spacesFiller(level, trailing);
}

namespace {
// The bytes of a text with a shift-out byte before each double-byte run and a shift-in byte
// after it, as the host holds it; on DKWTXMR its bytes alone.
std::int32_t mixedLength(const AString& text) {
    return static_cast<std::int32_t>(printTextPositions(text.c_str(), runTarget().shiftBytesInData));
}
}  // namespace

std::int32_t LinePartText::length() const {
    return platform::holdsDoubleByte(text.str()) ? mixedLength(text) : static_cast<std::int32_t>(text.length());
}

std::int32_t LinePartMixedText::length() const { return mixedLength(text); }

void LinePartControl::genData(unsigned, ABoolean) {
    lineEntry(__LINE__, 10, "FILLER ", "PIC X(" + AString(static_cast<std::uint32_t>(length())) + ") VALUE");
    const std::string order = "28C2" + hexDigits(std::string(1, static_cast<char>(outlineValue)));
    codeLine(module, __LINE__, col(12), AString("X\"" + order + (carried ? "" : "40") + "\"."));
}

LinePartVariable::LinePartVariable(const Gex_Map& map, const Gex_MapVarOcc& occurrence, std::uint32_t width,
                                   std::uint32_t offset)
    : LinePart(kVariable), map(map), occurrence(occurrence), width(width), offset(offset),
      isSplit(width != occurrence.length) {}

std::int32_t LinePartVariable::length() const {
    const auto bytes = static_cast<std::int32_t>(width);
    if (occurrence.dataType == TypeMIX) return 2 * bytes;
    if (occurrence.dataType == TypeDBCS)
        return static_cast<std::int32_t>(printDoubleBytePositions(width, runTarget().shiftBytesInData));
    return bytes;
}

ABoolean LinePartVariable::isMixedVariable() const { return occurrence.dataType == TypeMIX; }

namespace {
// The 0-based position in the map where the bytes after `offset` of the occurrence begin.
std::uint32_t piecePosition(const Gex_Map& map, const Gex_MapVarOcc& occurrence, std::uint32_t offset) {
    const std::uint32_t w = map.sizeCols;
    if (w == 0) internalError(module, __LINE__, "The map " + map.gexName() + " has no columns");
    return (occurrence.row - 1) * w + occurrence.column - 1 + offset;
}
}  // namespace

std::uint32_t LinePartVariable::pieceRow() const {
    if (!isSplit) return occurrence.row;
    return piecePosition(map, occurrence, offset) / map.sizeCols + 1;
}

std::uint32_t LinePartVariable::pieceColumn() const {
    if (!isSplit) return occurrence.column;
    return piecePosition(map, occurrence, offset) % map.sizeCols + 1;
}

namespace {
// The character table over a mixed variable's bytes: "<level>  <name>" at the level's column,
// "REDEFINES <var>" four columns further right.
void mixedTable(unsigned level, const AString& name, const AString& var, std::uint32_t bytes) {
    codeLine(module, __LINE__, levelColumn(level), levelText(level) + "  " + name);
    codeLine(module, __LINE__, col(levelColumn(level).value + 3), "REDEFINES " + var);
    codeLine(module, __LINE__, col(40), "PIC X(1) OCCURS " + AString(bytes) + " TIMES.");
}

}  // namespace

void genMapVarDataViews(const Gex_MapVarOcc& occurrence, unsigned level) {
    if (occurrence.dataType == TypeDBCS && runTarget().workstation &&
        taskSet.ctlView().cobolVendorOption() == CobolVND) {
        codeLine(module, __LINE__, levelColumn(level), levelText(level) + "  QYZDATA-DBCS REDEFINES QYZDATA");
        codeLine(module, __LINE__, col(40), "PIC G(" + AString(occurrence.length / 2) + ")");
        codeLine(module, __LINE__, col(40), "USAGE DISPLAY-1.");
    }
    if (occurrence.dataType == TypeNUM && occurrence.variable->dateFormat.empty())
        genMapVarDataItem(static_cast<std::int32_t>(occurrence.length), occurrence, level);
}

void LinePartVariable::genData(unsigned, ABoolean) {
    const bool shifts = occurrence.dataType == TypeDBCS && runTarget().shiftBytesInData;
    if (shifts) shiftFiller(10, "0E");
    const AString mapName = map.genName();
    const AString var = occurrence.variable->genName();
    const AString length = AString(occurrence.length);
    if (isSplit) {
        const AString place = AString(pieceRow()) + "-" + AString(pieceColumn());
        codeLine(module, __LINE__, col(14), "10  QYZ-SPLTVAR-" + mapName + "-" + place + ".");
        lineEntry(__LINE__, 15, var + " ", "PIC X(" + AString(width) + ").");
        if (isMixedVariable()) mixedTable(15, "QYZ-" + mapName + "-MIXVAR-" + place, var, width);
    } else {
        const AString place = AString(occurrence.row) + "-" + AString(occurrence.column);
        // An occurrence of an array stands in a group of its own, one level deeper.
        const bool inArray = occurrence.occurrence != 0;
        const unsigned group = inArray ? 15 : 10;
        if (inArray) codeLine(module, __LINE__, col(14), "10  QYZ-IDXVAR-" + place + ".");
        codeLine(module, __LINE__, levelColumn(group), levelText(group) + "  " + var + ".");
        lineEntry(__LINE__, group + 5, "QYZDATA", "PIC X(" + length + ").");
        genMapVarDataViews(occurrence, group + 5);
        if (isMixedVariable()) mixedTable(group, "QYZ-" + mapName + "-MIXVAR-" + place, var, occurrence.length);
    }
    if (shifts) shiftFiller(10, "0F");
}

void LinePartVariable::genPart(const Gex_Map& map, std::uint32_t row, std::uint32_t& partNumber, const LineParts& parts,
                               std::size_t at) {
    if (!isMixedVariable()) {
        LinePart::genPart(map, row, partNumber, parts, at);
        return;
    }
    const AString size = AString(2 * occurrence.length + 1);
    const AString prefix = "QYZ-" + map.genName() + "-" + AString(row);
    const AString part = prefix + "-PART-" + AString(partNumber);
    lineEntry(__LINE__, 5, part + " ", "PIC X(" + size + ").");
    codeLine(module, __LINE__, col(12), "05  " + prefix + "-MVC-" + AString(pieceColumn()) + " REDEFINES");
    codeLine(module, __LINE__, col(16), part);
    codeLine(module, __LINE__, col(40), "PIC X(1) OCCURS " + size + " TIMES.");
    lp_needHeader = true;
    ++partNumber;
    closeGroup(map, row, partNumber, parts, at);
}
