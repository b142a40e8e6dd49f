/*
 * Cuts an SQL clause text into tokens, one for each call of `next()`. The call skips blanks and
 * comments, picks a scanner by the first character left, and the scanner moves the shared position
 * `at_` past what it took. The scanners assume that `next()` has already tested that first
 * character, so they read it without a bounds check. Two free functions stand beside the class:
 * one finds the end of a host variable's name, which the tokenizer uses too, and one decides
 * whether an INTO receives values.
 */
#include "sql/clause_tokenizer.h"

#include <cctype>

#include "driver/tasks.h"
#include "platform/characters.h"
#include "services/condition.h"
#include "services/sosi.h"
#include "services/task_set.h"

namespace {
// `indexOf` gives 0 when the character is absent, so a nonzero result means membership.
bool isIn(char c, const AString& set) { return set.indexOf(c, 1) != 0; }
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
}  // namespace

std::string hostVariableEnds(char notSign, char caret) {
    return std::string(kHostVariableEnds) + notSign + caret;
}

bool intoNamesHostVariables(const std::function<std::string(std::size_t)>& wordAt, std::size_t at) {
    // The test `at > 0` comes first because `at` is unsigned and `at - 1` would wrap around at the
    // first word. In INSERT INTO T the INTO is word 1, and word 0 rules it out.
    if (at > 0 && (wordAt(at - 1) == "INSERT" || wordAt(at - 1) == "MERGE")) return false;
    return wordAt(at + 1) != "DESCRIPTOR" && wordAt(0) != "DESCRIBE" && wordAt(0) != "PREPARE";
}

// With the text ":AB(3)" and `at` 1 the result is 3, the place of the parenthesis. An `at` at or
// past the end comes back unchanged.
std::size_t hostVariableNameEnd(std::string_view text, std::size_t at, char mark, std::string_view ends) {
    while (at < text.size()) {
        if (platform::characterLength(text, at) == 2) {
            at += 2;
            continue;
        }
        const char c = text[at];
        // Stopping at a cut-off pair leaves the lone lead byte for the caller to report.
        if (c == mark || c == '(' || c == ')' || ends.find(c) != std::string_view::npos || platform::isCutOffPair(text, at))
            break;
        ++at;
    }
    return at;
}

// The text is copied into the object, but the module is held by reference and must outlive the
// tokenizer.
ClauseTokenizer::ClauseTokenizer(Module& unit, const AString& text, char hostVariableCharacter)
    : unit_(unit), text_(text.str()), hostChar_(hostVariableCharacter) {}

bool ClauseTokenizer::isLineEnd(std::size_t at) const {
    return at < text_.size() && (text_[at] == '\n' || text_[at] == '\r');
}

bool ClauseTokenizer::isLead(std::size_t at) const {
    return at < text_.size() && platform::isLeadByte(static_cast<unsigned char>(text_[at]));
}

void ClauseTokenizer::takePair(std::string& token, const char* endError) {
    if (platform::characterLength(text_, at_) != 2) internalError(unit_, __LINE__, endError);
    token += text_.substr(at_, 2);
    at_ += 2;
}

void ClauseTokenizer::skipBlanksAndComments() {
    for (;;) {
        while (at_ < text_.size() && !isLead(at_) && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
        const bool comment = text_.compare(at_, 2, "/*") == 0 || (at_ < text_.size() && text_[at_] == ';');
        if (!comment) return;
        while (at_ < text_.size() && !isLineEnd(at_)) at_ += platform::characterLength(text_, at_);
    }
}

std::optional<AString> ClauseTokenizer::next() {
    skipBlanksAndComments();
    if (at_ >= text_.size()) return std::nullopt;
    const char c = text_[at_];
    AString token;
    if (isLead(at_)) {
        // A double-byte character begins a word, whatever byte its lead byte shares with a mark.
        token = word();
    } else if (c == hostChar_) {
        // Tested before the operators and punctuation, so a host-variable character that is also
        // in one of those sets still opens a reference.
        token = hostVariable();
    } else if (isIn(c, Task_Control::stringWithNotSignInIt2)) {
        token = operatorToken();
    } else if (c == '|') {
        // Adjacent bars make one token, so "||" comes out whole.
        std::size_t end = at_;
        while (end < text_.size() && text_[end] == '|') ++end;
        token = AString(text_.substr(at_, end - at_));
        at_ = end;
    } else if (AString("()+-*/").indexOf(c, 1) != 0 || (c == ',' && !commaInNumber(at_))) {
        token = AString(c);
        ++at_;
    } else if (c == 'G' && at_ + 1 < text_.size() && (text_[at_ + 1] == '\'' || text_[at_ + 1] == '"')) {
        token = doubleByteLiteral();
    } else if (c == '\'' || c == '"') {
        token = quotedLiteral();
    } else {
        // A comma that belongs to a number, as in ",5" with a decimal comma, also comes here.
        token = word();
    }
    // The scanners copy bare pairs; the shift characters go in here, in one place for every kind
    // of token.
    return insertSOSI(token);
}

// The character, then the name up to the next host-variable character or delimiter
// (hostVariableNameEnd); a subscript in parentheses belongs to the reference.
AString ClauseTokenizer::hostVariable() {
    std::string token(1, text_[at_++]);
    const std::string& ends = Task_Control::stringWithNotSignInIt1.str();
    const std::size_t nameEnd = hostVariableNameEnd(text_, at_, hostChar_, ends);
    while (at_ < nameEnd) {
        if (isLead(at_)) {
            takePair(token, "Hit end of string inside of DBCS pair");
            continue;
        }
        token += upper(text_[at_++]);
    }
    // The name can end at a lead byte only when its pair is cut off, so this call serves to raise
    // the error.
    if (isLead(at_)) takePair(token, "Hit end of string inside of DBCS pair");
    if (at_ >= text_.size() || text_[at_] != '(') return AString(token);
    // The first round takes the "(" itself. The ")" is appended before the loop ends, so ":a(i)"
    // gives ":A(I)".
    while (at_ < text_.size()) {
        if (isLead(at_)) {
            takePair(token, "Hit end of string inside of DBCS pair");
            continue;
        }
        const char c = text_[at_];
        if (c == hostChar_ || isIn(c, Task_Control::stringWithNotSignInIt1)) break;
        token += upper(c);
        ++at_;
        if (c == ')') break;
    }
    return AString(token);
}

AString ClauseTokenizer::operatorToken() {
    // The first character is known to be in the set, so the run is never empty.
    std::size_t end = at_;
    while (end < text_.size() && !isLead(end) && isIn(text_[end], Task_Control::stringWithNotSignInIt2)) ++end;
    AString token(text_.substr(at_, end - at_));
    at_ = end;
    return token;
}

// G'...' or G"...", written G'...' in the token.
AString ClauseTokenizer::doubleByteLiteral() {
    // `next()` has checked that a quote follows the G, which keeps this read inside the text.
    const char quote = text_[at_ + 1];
    at_ += 2;
    std::string token = "G'";
    while (at_ < text_.size() && text_[at_] != quote && !isLineEnd(at_)) {
        if (isLead(at_)) {
            takePair(token, "Hit end of string inside of DBCS pair");
        } else {
            token += text_[at_++];
        }
    }
    if (at_ >= text_.size()) internalError(unit_, __LINE__, "Hit end of string inside of DBCS literal");
    if (text_[at_] == quote) ++at_;
    token += '\'';
    return AString(token);
}

// A literal up to its own quote; a doubled quote stays inside. In an apostrophe literal each
// quotation mark is doubled.
AString ClauseTokenizer::quotedLiteral() {
    const char quote = text_[at_++];
    std::string token(1, quote);
    for (;;) {
        // This check must precede the read of `text_[at_]`; apart from it the loop ends only at
        // the closing quote.
        if (at_ >= text_.size() || isLineEnd(at_)) internalError(unit_, __LINE__, "Hit end of string inside of literal");
        const char c = text_[at_];
        if (isLead(at_)) {
            takePair(token, "Hit end of string inside of DBCS literal");
            continue;
        }
        ++at_;
        if (c == quote) {
            token += c;
            // `at_` already stands behind the quote. A second one continues the literal, so
            // 'it''s' stays one token, while '' followed by anything else is the empty literal.
            if (at_ < text_.size() && text_[at_] == quote) {
                token += text_[at_++];
                continue;
            }
            return AString(token);
        }
        token += c;
        // 'a"b' becomes 'a""b'.
        if (c == '"' && quote == '\'') token += c;
    }
}

// Only the character after the comma counts, not the one before. With a comma as decimal point or
// thousands mark, the comma of "1,2" is part of a number and that of "1, 2" is a separator. With
// neither setting, or at the end of the text, a comma always separates.
bool ClauseTokenizer::commaInNumber(std::size_t at) const {
    const ControlRecordView control = taskSet.ctlView();
    const bool hasNext = at + 1 < text_.size();
    const char next = hasNext ? text_[at + 1] : '\0';
    if (control.decimalPoint() == ',') return hasNext && (isDigit(next) || next == ',' || next == ')');
    if (control.thousandMark() == ',') return hasNext && isDigit(next);
    return false;
}

// Up to a delimiter, the host-variable character or a comma that is no part of a number; a
// quoted stretch inside the word runs to its own quote whatever it holds. Double-byte characters
// are copied as they stand, inside a quoted stretch too.
AString ClauseTokenizer::word() {
    std::string token;
    while (at_ < text_.size()) {
        if (isLead(at_)) {
            takePair(token, "DBCS character pair missing second character");
            continue;
        }
        const char c = text_[at_];
        if (isLineEnd(at_) || c == hostChar_ || isIn(c, Task_Control::stringWithNotSignInIt3)) break;
        if (c == ',' && !commaInNumber(at_)) break;
        // The word goes on after the closing quote, and letters inside are upper-cased, unlike
        // those of a literal that starts a token: x'0a' becomes X'0A'.
        if (c == '\'' || c == '"') {
            token += text_[at_++];
            while (at_ < text_.size()) {
                if (isLead(at_)) {
                    takePair(token, "DBCS character pair missing second character");
                    continue;
                }
                const char inside = text_[at_++];
                token += upper(inside);
                if (inside != c) continue;
                if (at_ < text_.size() && text_[at_] == c) {
                    token += text_[at_++];
                    continue;
                }
                break;
            }
            continue;
        }
        token += upper(c);
        ++at_;
    }
    // Taking one character here guarantees that each call of `next()` moves forward; otherwise a
    // caller that loops until the end would never finish.
    if (token.empty()) token += text_[at_++];  // a character no rule takes stands alone
    return AString(token);
}
