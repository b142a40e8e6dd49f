// The tokenizer of SQL clause texts: host-variable references, comparison operators,
// punctuation, double-byte and quoted literals and words, with blanks and comments skipped.
// Words and host variables are upper-cased; double-byte characters keep their pairs and get
// shift-out and shift-in around their runs. The text is walked by characters: a lead byte and
// the byte after it are one double-byte character, whatever that trail byte is, so no trail
// byte is taken for a delimiter or upper-cased.
#pragma once

#include <optional>
#include <string>

#include "platform/astring.h"

class Module;

class ClauseTokenizer {
public:
    // The clause text and the run's host-variable character; errors are reported for `unit`.
    ClauseTokenizer(Module& unit, const AString& text, char hostVariableCharacter);

    // The next token, or none at the end of the text.
    std::optional<AString> next();

private:
    void skipBlanksAndComments();
    AString hostVariable();
    AString operatorToken();
    AString doubleByteLiteral();
    AString quotedLiteral();
    AString word();
    // The comma at the position belongs to a number (with a comma as decimal point or thousands
    // mark), so that it does not end a word.
    bool commaInNumber(std::size_t at) const;
    bool isLineEnd(std::size_t at) const;
    // Whether a double-byte character starts at the position: a lead byte, also one that ends
    // the text (which `takePair` refuses).
    bool isLead(std::size_t at) const;
    // Appends the double-byte pair at the position; a lead byte at the end of the text is the
    // error of that text.
    void takePair(std::string& token, const char* endError);

    Module& unit_;
    const std::string text_;
    const char hostChar_;
    std::size_t at_ = 0;
};
