// The tokenizer of SQL clause texts: host-variable references, comparison operators,
// punctuation, double-byte and quoted literals and words, with blanks and comments skipped.
// Words and host variables are upper-cased; double-byte characters keep their pairs and get
// shift-out and shift-in around their runs. The text is walked by characters: a lead byte and
// the byte after it are one double-byte character, whatever that trail byte is, so no trail
// byte is taken for a delimiter or upper-cased.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/astring.h"

class Module;

// The characters that end a host variable's name and its subscript besides the host-variable
// mark and the run's not sign and caret: line feed, carriage return, tab, ";", "+", "*", "/",
// "|", "=", "<", ">", "," and blank. With the not sign and caret they are the characters the
// Control task gives the analysis (Task_Control::stringWithNotSignInIt1), which the tokenizer
// ends a name at; the definition reader, which runs before any Control task, takes them here.
constexpr std::string_view kHostVariableEnds = "\n\r\t;+*/|=<>, ";

// The characters that end a host variable's name under the run's not sign and caret.
std::string hostVariableEnds(char notSign, char caret);

// Where the name of the host variable whose mark stands before `at` ends: at the next mark, a
// "(" (its subscript), a ")", a character of `ends` (see hostVariableEnds), a lead byte that ends
// the text, or the end of the text. Every other character belongs to the name, a double-byte
// character whole: the analysis looks the item up by all of it, and the definition reader checks
// the same stretch, so a character that no item name holds (".", "!", a quote) is refused
// where the analysis would not find the item.
std::size_t hostVariableNameEnd(std::string_view text, std::size_t at, char mark, std::string_view ends);

// Whether the word INTO at `at` of a whole statement opens a list of host variables that receive
// the columns of a row: the INTO of INSERT and MERGE names a table, INTO DESCRIPTOR and the INTO
// of DESCRIBE and PREPARE a descriptor. `wordAt` gives the word at a place in upper case (empty
// for a host variable, punctuation or a place past the end). The reader checks such a list and
// the analysis finds the host variables that receive values by this one rule.
bool intoNamesHostVariables(const std::function<std::string(std::size_t)>& wordAt, std::size_t at);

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
