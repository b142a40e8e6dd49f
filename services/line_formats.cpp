#include "services/line_formats.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "services/files.h"
#include "services/module.h"
#include "services/sosi.h"
#include "services/target_conversion.h"
#include "services/target_profile.h"
#include "services/task_set.h"

CobolLineFormat cobolLineFormat;
FmwLineFormat fmwLineFormat;
DdsLineFormat ddsLineFormat;
PlainLineFormat plainLineFormat;

namespace {
Module module("ZQNSVGRA", "H0");

constexpr unsigned kLastColumn = 72;
constexpr char kHostBlank = '\x40';
constexpr char kHostX = '\xE7';
constexpr char kHostApostrophe = '\x7D';
// An FMW line goes on in this column of the next.
constexpr unsigned kContinuedColumn = 16;

// The byte at a 1-based column, NUL past the end.
char at(const std::string& s, unsigned column) { return column >= 1 && column <= s.size() ? s[column - 1] : '\0'; }

// What the scan of a COBOL line found open at column 72.
struct ScanState {
    bool dbcs = false;
    bool quote = false;
    bool apostrophe = false;
    bool pseudoText = false;
    bool betweenDoubled = false;       // between the two delimiters of a doubled delimiter
    unsigned breakColumn = 0;
    bool nothingOpen() const { return !dbcs && !quote && !apostrophe && !pseudoText; }
};

// Scans a literal opened at column i; returns the column the scan goes on with.
unsigned scanLiteral(const std::string& s, unsigned i, char delimiter, bool& open, bool& betweenDoubled) {
    open = true;
    for (unsigned d = i + 1; d <= kLastColumn; ++d) {
        if (at(s, d) != delimiter) continue;
        if (at(s, d + 1) == delimiter) {
            if (d + 1 > kLastColumn) {
                betweenDoubled = true;
                return kLastColumn + 1;
            }
            ++d;  // a doubled delimiter inside the literal
            continue;
        }
        open = false;
        return d + 1;
    }
    return kLastColumn + 1;
}

// A comment line holds no literal or pseudo-text: its quotation marks, apostrophes and "==" are
// text (`literals` false), so that a cut adds no delimiter to the comment's text.
ScanState scanCobolLine(const std::string& s, unsigned t, bool literals) {
    ScanState st;
    for (unsigned i = t; i <= kLastColumn;) {
        const char c = at(s, i);
        if (c == kShiftOut) {
            st.dbcs = true;
            ++i;
            while (i <= kLastColumn && at(s, i) != kShiftIn) i += 2;
            if (i <= kLastColumn) {
                st.dbcs = false;
                ++i;
            }
        } else if (c == ' ') {
            st.breakColumn = i++;
        } else if (!literals) {
            ++i;
        } else if (c == '=') {
            if (at(s, i + 1) != '=') {
                ++i;
                continue;
            }
            st.pseudoText = true;
            i += 2;
            while (i < kLastColumn && !(at(s, i) == '=' && at(s, i + 1) == '=')) ++i;
            if (i < kLastColumn) {
                st.pseudoText = false;
                i += 2;
            } else {
                ++i;  // column 72 taken as ordinary text
            }
        } else if (c == '"') {
            i = scanLiteral(s, i, '"', st.quote, st.betweenDoubled);
        } else if (c == '\'') {
            i = scanLiteral(s, i, '\'', st.apostrophe, st.betweenDoubled);
        } else {
            ++i;
        }
    }
    return st;
}
}  // namespace

bool lineInfoOn() { return taskSet.hasControl() && taskSet.ctlView().useLineTrace() != 0; }

ABoolean LineFormat::splitLine(AString&, AString&) { return false; }

void LineFormat::splitPieces(AString& line, const std::function<void(AString&)>& writePiece) {
    AString piece;
    while (splitLine(line, piece)) writePiece(piece);
}
void LineFormat::convertLine(AString&) {}
void LineFormat::startCodeLine(AString& line) { line = AString(); }
void LineFormat::startCommentLine(AString& line) { line = AString(); }

AString& LineFormat::finishLine(AString& line, const AString& tag) {
    if (taskSet.hasControl() && runTarget().workstation) {
        line.change(&kShiftOut, 1, "", 0);
        line.change(&kShiftIn, 1, "", 0);
    }
    if (lineInfoOn()) {
        line.leftJustify(80, ' ');
        line.overlayWith(tag.plainSubString(1, 8), 73);
    }
    return line;
}

ABoolean CobolLineFormat::isCommentLine(const AString& line) const {
    return line.length() >= indicatorColumn && line[indicatorColumn] == '*';
}

void CobolLineFormat::startCodeLine(AString& line) { line = AString(std::string(areaB - 1, ' ')); }
void CobolLineFormat::startCommentLine(AString& line) { line = AString("*").rightJustify(indicatorColumn, ' '); }

// A long line as the splitting sees it: a short front, the columns that a cut reads and edits,
// and the rest of the text behind it, read in place. Cutting a piece off the front costs the
// piece, not the line, so a line of n characters is cut in n steps, not n squared.
class CobolLineFormat::LongLine {
public:
    explicit LongLine(const std::string& text) : text_(text), end_(text.size()) {}

    std::size_t size() const { return front_.size() + (end_ - pos_); }
    // The byte at a 1-based column, NUL past the end.
    char at(std::size_t column) const {
        if (column == 0) return '\0';
        if (column <= front_.size()) return front_[column - 1];
        const std::size_t index = pos_ + (column - 1 - front_.size());
        return index < end_ ? text_[index] : '\0';
    }
    // The first n columns (or all there are) into the front.
    std::string& front(std::size_t n) {
        if (front_.size() < n) {
            const std::size_t k = std::min(n - front_.size(), end_ - pos_);
            front_.append(text_, pos_, k);
            pos_ += k;
        }
        return front_;
    }
    // The front replaced; the rest stays behind it.
    void setFront(std::string front) { front_ = std::move(front); }
    void trimTrailingSpace() {
        while (size() != 0) {
            const char last = end_ > pos_ ? text_[end_ - 1] : front_.back();
            if (!std::isspace(static_cast<unsigned char>(last))) return;
            if (end_ > pos_)
                --end_;
            else
                front_.pop_back();
        }
    }
    std::string str() const { return front_ + text_.substr(pos_, end_ - pos_); }

private:
    const std::string& text_;
    std::string front_;
    std::size_t pos_ = 0;
    std::size_t end_;
};

ABoolean CobolLineFormat::splitLine(AString& line, AString& piece) {
    const std::string text = line.str();
    LongLine rest(text);
    std::string cut;
    const bool split = cutPiece(rest, cut);
    line = AString(rest.str());
    if (split) piece = AString(cut);
    return split;
}

void CobolLineFormat::splitPieces(AString& line, const std::function<void(AString&)>& writePiece) {
    // Nearly every line fits: it stays as it is, without a copy.
    if (line.length() <= kLastColumn) return;
    const std::string text = line.str();
    LongLine rest(text);
    std::string cut;
    while (cutPiece(rest, cut)) {
        AString piece(cut);
        writePiece(piece);
    }
    line = AString(rest.str());
}

bool CobolLineFormat::cutPiece(LongLine& line, std::string& piece) {
    if (line.size() <= kLastColumn) return false;
    line.trimTrailingSpace();
    if (line.size() <= kLastColumn) return false;
    unsigned t = areaA;
    while (t <= line.size() && line.at(t) == ' ') ++t;
    if (t > areaB) {
        line.front(t - 1).erase(areaB - 1, t - areaB);
        t = areaB;
        if (line.size() <= kLastColumn) return false;
    }
    // Every column a cut reads lies in the front from here on.
    std::string& s = line.front(kLastColumn + 1);
    const bool comment = isCommentLine(AString(s));
    ScanState st = scanCobolLine(s, t, !comment);
    // Where columns t to 72 end between whole characters, with a shift-in closing a run that goes
    // on: a cut after column 72 that would part a character or leave a run open is made there.
    const std::size_t width = kLastColumn - (t - 1);
    const ShiftedCut whole = cutShiftedText(std::string_view(s).substr(t - 1), width);
    const bool cutsAt72 = whole.keep == width && !whole.closesRun;
    if (st.nothingOpen() && cutsAt72 &&
        (at(s, kLastColumn + 1) == ' ' || at(s, kLastColumn) == '(' || at(s, kLastColumn) == ')' || comment))
        st.breakColumn = kLastColumn + 1;

    if (st.breakColumn != 0) {
        const unsigned b = st.breakColumn;
        piece = s.substr(0, b - 1);
        std::string prefix = comment ? s.substr(0, t - 1) : std::string(areaB - 1, ' ');
        line.setFront(prefix + s.substr(b - 1));
        return true;
    }

    // Blanks before column t bring the piece's end to column 72, so that a literal or word that
    // goes on ends there: as many as the characters moved to the next line leave free.
    std::string lead;
    std::string closing;
    std::size_t restFrom = kLastColumn;
    if (!cutsAt72) {
        lead.assign(width - whole.keep - (whole.closesRun ? 1 : 0), ' ');
        if (whole.closesRun) closing = kShiftIn;
        restFrom = t - 1 + whole.keep;
    } else if (st.betweenDoubled) {
        lead = " ";
        restFrom = kLastColumn - 1;
    } else if (st.nothingOpen() && (at(s, kLastColumn) == '"' || at(s, kLastColumn) == '\'')) {
        lead = " ";
        restFrom = kLastColumn - 1;
        (at(s, kLastColumn) == '"' ? st.quote : st.apostrophe) = true;
    }
    piece = s.substr(0, t - 1) + lead + s.substr(t - 1, restFrom - (t - 1)) + closing;
    std::string rest = s.substr(0, t - 1);
    if (st.apostrophe)
        rest += '\'';
    else if (st.quote)
        rest += '"';
    if (whole.closesRun) rest += kShiftOut;
    line.setFront(rest + s.substr(restFrom));
    if (!comment) {
        std::string& front = line.front(indicatorColumn);
        if (front.size() < indicatorColumn) front.resize(indicatorColumn, ' ');
        front[indicatorColumn - 1] = '-';
    }
    return true;
}

ABoolean FmwLineFormat::isCommentLine(const AString& line) const { return !line.empty() && line[1] == '*'; }

void FmwLineFormat::startCommentLine(AString& line) { line = "*"; }

void FmwLineFormat::convertLine(AString& line) {
    std::vector<char> buffer(line.length() + 1, '\0');
    targetcpy(buffer.data(), line, static_cast<unsigned short>(line.length()),
              line.includesDBCS() ? TypeMIX : TypeCHA);
    line = AString(buffer.data());
}

namespace {
// The apostrophe that opens the literal still open before byte `end` of a host line read from its
// first byte outside literals, or npos; a doubled apostrophe stands inside a literal, and the
// bytes of double-byte characters, which may be an apostrophe's, are passed over.
std::size_t openLiteralAt(std::string_view line, std::size_t end) {
    std::size_t opening = std::string::npos;
    bool inRun = false;
    for (std::size_t at = 0; at < end; ++at) {
        if (line[at] == kShiftOut || line[at] == kShiftIn) {
            inRun = line[at] == kShiftOut;
        } else if (!inRun && line[at] == kHostApostrophe) {
            if (opening == std::string::npos)
                opening = at;
            else if (at + 1 < end && line[at + 1] == kHostApostrophe)
                ++at;  // an apostrophe inside the literal
            else
                opening = std::string::npos;
        }
    }
    return opening;
}
}  // namespace

ABoolean FmwLineFormat::splitLine(AString& line, AString& piece) {
    if (line.length() < kLastColumn) return false;
    const std::string& text = line.str();
    std::string first = text.substr(0, kLastColumn - 1);
    std::string rest = text.substr(kLastColumn - 1);
    // The line is in the host code page: double-byte characters stand only inside runs. A cut
    // inside a run closes it with its shift-in in column 71 and opens it again in column 16.
    const ShiftedCut whole = cutShiftedText(text, kLastColumn - 1, ShiftedBytes::host);
    if (whole.keep != kLastColumn - 1 || whole.closesRun) {
        first = text.substr(0, whole.keep) + (whole.closesRun ? std::string(1, kShiftIn) : std::string());
        rest = (whole.closesRun ? std::string(1, kShiftOut) : std::string()) + text.substr(whole.keep);
        // The characters that go on leave columns free: blanks before the apostrophe of the
        // literal the cut falls in keep its text whole; they stand before the continuation mark
        // where the cut falls in no literal that opens on the line (a line that goes on from the
        // one before may be inside a literal already).
        const std::string blanks(kLastColumn - 1 - first.size(), kHostBlank);
        const bool goesOn = text.find_first_not_of(kHostBlank) >= kContinuedColumn - 1;
        const std::size_t literal = goesOn ? std::string::npos : openLiteralAt(text, whole.keep);
        first.insert(literal == std::string::npos ? first.size() : literal, blanks);
    }
    piece = AString(first + kHostX);
    line = AString(std::string(kContinuedColumn - 1, kHostBlank) + rest);
    return true;
}

AString& FmwLineFormat::finishLine(AString& line, const AString& tag) {
    std::string record(80, kHostBlank);
    record.replace(0, std::min<std::size_t>(line.length(), 80), line.str(), 0, std::min<std::size_t>(line.length(), 80));
    if (lineInfoOn()) {
        char converted[9] = {};
        targetcpy(converted, tag, 8, TypeCHA);
        record.replace(72, 8, converted, 8);
    }
    line = AString(record);
    return line;
}

ABoolean DdsLineFormat::isCommentLine(const AString&) const { return false; }
AString& DdsLineFormat::finishLine(AString& line, const AString&) { return line; }

ABoolean PlainLineFormat::isCommentLine(const AString&) const { return false; }

unsigned LineFormat::scanTokenX(const AString& line, unsigned start, const AString& delims) const {
    ZQN_TRACE(module, 5) << "scanTokenX(" << AString(start) << ")(" << line << ")" << std::endl;
    unsigned i = start == 0 ? 1 : start;
    while (i <= line.length() && delims.indexOf(line[i]) != 0) ++i;
    bool inQuote = false, inApostrophe = false;
    int depth = 0;
    for (; i <= line.length(); ++i) {
        const char c = line[i];
        if (!inQuote && !inApostrophe && depth == 0 && delims.indexOf(c) != 0) break;
        const bool escaped = i > 1 && line[i - 1] == '\\';
        if (c == '"' && !inApostrophe) {
            if (!inQuote)
                inQuote = true;
            else if (!escaped)
                inQuote = false;
        } else if (c == '\'' && !inQuote) {
            if (!inApostrophe)
                inApostrophe = true;
            else if (!escaped)
                inApostrophe = false;
        } else if (!inQuote && !inApostrophe) {
            if (c == '(') ++depth;
            if (c == ')') --depth;
        }
    }
    return i;
}

void LineFormat::tokenX(AString& token, const AString& line, unsigned start, const AString& delims) const {
    ZQN_TRACE(module, 5) << "tokenX(" << AString(start) << ")(" << line << ")" << std::endl;
    unsigned end = scanTokenX(line, start, delims);
    token = end > start ? line.plainSubString(start, end - start) : AString();
    token.strip(delims.c_str(), delims.length(), 0);
}

void LineFormat::nextTokenX(AString& token, const AString& line, unsigned start, unsigned& end,
                            const AString& delims) const {
    ZQN_TRACE(module, 5) << "nextTokenX(" << AString(start) << ")(" << line << ")" << std::endl;
    end = scanTokenX(line, start, delims);
    token = end > start ? line.plainSubString(start, end - start) : AString();
    token.strip(delims.c_str(), delims.length(), 0);
    ZQN_TRACE(module, 5) << "nextTokenX - return(" << token << ")" << std::endl;
}

void LineFormat::listTokensX(sequence& tokens, const AString& line, const AString& delims, unsigned start) const {
    ZQN_TRACE(module, 5) << "listTokensX(" << AString(start) << ")(" << line << ")" << std::endl;
    for (unsigned i = start; i <= line.length();) {
        AString token;
        unsigned end = 0;
        nextTokenX(token, line, i, end, delims);
        addString(tokens, token);
        i = end + 1;
    }
}
