// Literals of statements and the programs they call, which the program writes as they stand: an
// empty literal is no COBOL literal (MOVE "" TO ...), nor is one of more than 160 characters; a
// called name is moved into the 8-byte program name of the call or written in CALL "name", so it
// is a program name. A literal given field by field has the form its class says: the analysis
// takes the first and last characters of a quoted literal for its delimiters and a delimiter
// inside it for the first of a doubled pair, and copies a number into the program as it stands,
// so a number has at most the 18 digits of a COBOL number, and a double-byte literal whole
// double-byte characters.
//
// Refused: a literal of no characters or of more than 160, delimiters that do not close or are not
// doubled inside, a number that is not digits with at most one decimal point (none after the last
// digit), a number passed to a called program that its nine-digit binary argument item cannot hold,
// a called name that is no program name, and a transfer target longer than the run-time's field.
// The texts a program writes as literals take what a line takes (firstByteOutOfLine,
// controlCharacterAt of field_domain.h), as in the text and table-value checks, and the target of a
// transfer is refused as returnTransID is (transferTarget).
#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/characters.h"
#include "statements/tree_views.h"
#include "workbench/reader/definition_characters.h"
#include "workbench/reader/field_domain.h"
#include "workbench/reader/given_shift_codes.h"
#include "workbench/checks/member_checks.h"
#include "workbench/checks/name_kinds.h"
#include "workbench/checks/statement_lists.h"
#include "workbench/reader/statement_trees_layout.h"

namespace {
using json = DefinitionJson;

// The most characters a COBOL literal holds.
constexpr std::size_t kLongestLiteral = 160;
// The most digits of a COBOL numeric literal, which is also the most a temporary of the program
// that computes with it holds: a longer number would be cut.
constexpr std::size_t kMostLiteralDigits = 18;
constexpr char kShiftOut = 0x0E;
constexpr char kShiftIn = 0x0F;
// The digits of the binary item a number passed to a program is declared as.
constexpr std::size_t kArgumentDigits = 9;
// The most characters of a program name.
constexpr std::size_t kLongestProgramName = 8;

bool holdsStatements(const std::string& key) { return key == "then" || key == "else" || key == "body"; }

// The text and class of a token: a string, or an explicit token object.
std::pair<std::string, std::uint16_t> tokenOf(const json& token) {
    if (token.is_string()) return {token.get<std::string>(), tokenClassOf(token)};
    if (!token.is_object() || !token.contains("token") || !token["token"].is_object()) return {std::string(), 0};
    const json& fields = token["token"];
    if (!fields.contains("text") || !fields["text"].is_string()) return {std::string(), 0};
    return {fields["text"].get<std::string>(), tokenClassOf(token)};
}

// The characters of a literal's text from its opening delimiter on (after the letter of a
// double-byte literal): a delimiter is a single-byte character, never the second byte of a
// double-byte one.
std::vector<platform::Character> charactersFrom(const std::string& text, std::size_t open) {
    const platform::Characters walk(std::string_view(text).substr(std::min(open, text.size())));
    std::vector<platform::Character> characters;
    for (const platform::Character c : walk) characters.push_back({open + c.at, c.length});
    return characters;
}

bool isSingle(const std::string& text, const platform::Character& c, char byte) {
    return !c.isDouble() && text[c.at] == byte;
}

// The bytes of a quoted literal between its delimiters, a doubled delimiter counting once.
std::size_t literalLength(const std::string& text, std::size_t open) {
    const std::vector<platform::Character> characters = charactersFrom(text, open);
    if (characters.size() < 2) return 0;
    const char delimiter = text[open];
    std::size_t length = 0;
    for (std::size_t i = 1; i + 1 < characters.size(); ++i) {
        if (isSingle(text, characters[i], delimiter) && i + 2 < characters.size() &&
            isSingle(text, characters[i + 1], delimiter))
            ++i;
        length += characters[i].length;
    }
    return length;
}

// Whether the text is delimited from `open` on: the delimiter (an apostrophe or a double quote)
// first and last, and inside it only doubled.
bool isDelimited(const std::string& text, std::size_t open) {
    const std::vector<platform::Character> characters = charactersFrom(text, open);
    if (characters.size() < 2) return false;
    const char delimiter = text[open];
    if ((delimiter != '\'' && delimiter != '"') || characters.front().isDouble() ||
        !isSingle(text, characters.back(), delimiter))
        return false;
    for (std::size_t i = 1; i + 1 < characters.size(); ++i)
        if (isSingle(text, characters[i], delimiter) &&
            (i + 2 >= characters.size() || !isSingle(text, characters[++i], delimiter)))
            return false;
    return true;
}

// Whether a double-byte literal's text between its delimiters holds a single-byte character. A
// run without double-byte characters (no leadByteRanges) tells none from its bytes: they pair up
// as they stand.
bool holdsSingleByteCharacter(const std::string& text) {
    if (!platform::hasLeadBytes()) return false;
    const std::vector<platform::Character> characters = charactersFrom(text, 1);
    return characters.size() > 2 && std::any_of(characters.begin() + 1, characters.end() - 1,
                                                [](const platform::Character& c) { return !c.isDouble(); });
}

// Digits with at most one decimal point: a point, or a comma where the run's decimal point is one.
bool isNumberText(const std::string& text, char decimalPoint) {
    std::size_t digits = 0, points = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.' || c == decimalPoint)
            ++points;
        else
            return false;
    }
    return digits > 0 && points <= 1;
}

class LiteralChecker {
public:
    LiteralChecker(char decimalPoint, std::vector<DefinitionValue> controls)
        : decimalPoint_(decimalPoint), controls_(std::move(controls)) {}

    void check(const OwnedStatements& list) {
        const DefinitionLeadBytes leadBytes(controls_);
        forEachStatement(list, [&](std::string_view kind, const DefinitionValue& parts) {
            statement_ = StatementAt(parts, list.owner);
            if (!parts.json().is_object()) return;
            for (const auto& entry : parts.json().items())
                if (!holdsStatements(entry.key())) operand(*parts.member(entry.key()));
            if (const std::optional<DefinitionValue> target = transferTargetOf(kind, parts)) transferTarget(*target);
            if (kind == "call") {
                calledName(*parts.member("name"));
                numberArguments(parts.member("arguments"));
            }
        });
    }

private:
    void operand(const DefinitionValue& value) {
        const json& tree = value.json();
        if (tree.is_array()) {
            for (const DefinitionValue& element : value.elements()) operand(element);
            return;
        }
        if (tree.is_object() && tree.size() == 1 && !tree.contains("token")) {
            operand(*value.member(tree.begin().key()));
            return;
        }
        if (tree.is_number_integer()) {
            digitsOfNumber(value, tree.dump());
            return;
        }
        const auto [text, tokenClass] = tokenOf(tree);
        if (tokenClass == TokenView::kQuotedLiteral || tokenClass == TokenView::kDoubleByteLiteral) {
            const std::size_t open = tokenClass == TokenView::kDoubleByteLiteral ? 1 : 0;
            if (!isDelimited(text, open))
                value.refuse(statement_.place() + " gives the " + (open ? "double-byte" : "quoted") + " literal " +
                             quoted(text) + ", which is not written as one: " +
                             (open ? "a letter, then the text " : "the text ") +
                             "between apostrophes or double quotes, a delimiter inside it doubled");
            literal(value, text, open);
            if (open)
                doubleByteCharacters(value, text);
            else
                // The closing delimiter ends a run left open, as the end of a text does: the program
                // closes the run before it.
                requireShiftCodesAroundRuns(value, statement_.place() + " gives the quoted literal " + quoted(text),
                                            text.substr(0, text.size() - 1), "the program");
        } else if (tokenClass == TokenView::kNumber || tokenClass == TokenView::kNumber2) {
            if (!isNumberText(text, decimalPoint_))
                value.refuse(statement_.place() + " gives the number " + quoted(text) + ", which is not written as one: " +
                             "digits with at most one decimal point, in this run \"" + std::string(1, decimalPoint_) + "\"");
            // The program writes the number as it stands, and COBOL reads a point (or a comma)
            // followed by a blank as the end of the sentence, not as the number's.
            if (text.back() == decimalPoint_)
                value.refuse(statement_.place() + " gives the number " + quoted(text) + ", which ends with its decimal " +
                             "point, and the program would read it as the end of a sentence: give a digit after the " +
                             "point, or leave the point out");
            digitsOfNumber(value, text);
        }
    }

    // A number is written into the program as a numeric literal, or computed in a temporary of
    // at most as many digits: every digit counts, before and after the point, leading zeros too.
    void digitsOfNumber(const DefinitionValue& at, const std::string& text) const {
        const auto digits = static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
            return c >= '0' && c <= '9';
        }));
        if (digits <= kMostLiteralDigits) return;
        at.refuse(statement_.place() + " gives the number " + text + " of " + std::to_string(digits) + " digits, and a " +
                  "COBOL number holds at most " + std::to_string(kMostLiteralDigits) + ": give at most " +
                  std::to_string(kMostLiteralDigits) + " digits, before and after the decimal point together");
    }

    // A double-byte literal is written between shift codes of its own, and its picture counts
    // its bytes two to a character: its text holds whole double-byte characters, an even number
    // of bytes without shift codes.
    void doubleByteCharacters(const DefinitionValue& at, const std::string& text) const {
        const std::size_t bytes = literalLength(text, 1);
        const bool shiftCode = text.find(kShiftOut) != std::string::npos || text.find(kShiftIn) != std::string::npos;
        const bool singleByte = !shiftCode && holdsSingleByteCharacter(text);
        if (bytes % 2 == 0 && !shiftCode && !singleByte) return;
        at.refuse(statement_.place() + " gives the double-byte literal " + quoted(text) +
                  (shiftCode    ? ", which holds a shift code"
                   : singleByte ? ", which holds single-byte text"
                                : " of " + std::to_string(bytes) + " bytes") +
                  ", and a double-byte literal holds whole double-byte characters of two bytes each, without shift "
                  "codes (the program writes its own): give whole characters, or a quoted literal for single-byte text");
    }

    void literal(const DefinitionValue& at, const std::string& text, std::size_t open) const {
        // Every byte is looked at: a control byte stands in the program's line as it is, whatever
        // character the run's lead bytes would make it part of.
        if (const std::size_t control = firstByteOutOfLine(text); control != std::string::npos)
            at.refuse(statement_.place() + " gives the literal " + quoted(text) + ", which holds " +
                      controlCharacterAt(text, control) + ": the program writes a literal into its line as it "
                      "stands, and a line takes no control character but the shift codes X'0E' and X'0F' (a line "
                      "feed would end the line inside the literal, a tab move the rest of it): give the text "
                      "without it");
        const std::size_t length = literalLength(text, open);
        if (length == 0)
            at.refuse(statement_.place() + " gives the empty literal " + quoted(text) + ", and a COBOL literal holds at least " +
                      "one character: give SPACE for a blank, or a literal of one blank");
        if (length > kLongestLiteral)
            at.refuse(statement_.place() + " gives a literal of " + std::to_string(length) + " characters, and a COBOL literal " +
                      "holds at most " + std::to_string(kLongestLiteral) + ": move it in pieces into the parts of " +
                      "a group item");
    }

    // A number passed to a called program is passed in a binary item of nine digits without
    // decimals (PIC S9(9)), which the program declares with the number as its value.
    void numberArguments(const std::optional<DefinitionValue>& arguments) const {
        if (!arguments || arguments->json().is_null()) return;
        for (const DefinitionValue& argument :
             arguments->json().is_array() ? arguments->elements() : std::vector<DefinitionValue>{*arguments}) {
            const json& tree = argument.json();
            const bool sign = tree.is_object() && tree.size() == 1 && (tree.contains("unaryMinus") || tree.contains("unaryPlus"));
            const json& number = sign ? tree.begin().value() : tree;
            const std::uint16_t tokenClass = tokenClassOf(number);
            std::string text;
            if (number.is_number_integer())
                text = number.dump().substr(number.dump()[0] == '-' ? 1 : 0);
            else if (tokenClass == TokenView::kNumber || tokenClass == TokenView::kNumber2)
                text = tokenOf(number).first;
            else
                continue;
            const std::size_t first = text.find_first_not_of('0');
            const bool whole = text.find_first_not_of("0123456789") == std::string::npos;
            if (whole && (first == std::string::npos || text.size() - first <= kArgumentDigits)) continue;
            argument.refuse(statement_.place() + " passes the number " + text + ", and a program is passed a number in " +
                            "a binary item of " + std::to_string(kArgumentDigits) + " digits without decimals: pass a " +
                            "whole number of at most " + std::to_string(kArgumentDigits) + " digits, or an item");
        }
    }

    // The program moves the target of a transfer into the run-time's transfer field, which holds it
    // as it holds returnTransID; QYZAPP names the program that the special word holds at run time.
    void transferTarget(const DefinitionValue& target) const {
        const std::string text = transferTargetText(target);
        const Domain domain = ::transferTarget();
        if (text.empty() || text == "QYZAPP" || domainTakes(domain, text)) return;
        const std::size_t control = firstByteOutOfLine(text);
        const std::size_t special = std::min(control, text.find_first_of(std::string(" \x0e\x0f", 3)));
        const std::string fault = special == std::string::npos ? std::to_string(text.size()) + " bytes"
                                  : text[special] == ' '      ? "the blank at byte " + std::to_string(special + 1)
                                                               : controlCharacterAt(text, special);
        target.refuse(statement_.place() + " transfers to " + quoted(text) + ", and the run-time's transfer field " +
                      "takes " + describeDomain(domain) + ": " + fault);
    }

    // A program name: 1 to 8 letters, digits, "#", "@" and "$", no digit first.
    void calledName(const DefinitionValue& name) const {
        const auto [text, isName] = tokenText(name);
        const bool valid = isName && !text.empty() && text.size() <= kLongestProgramName &&
                           !(text[0] >= '0' && text[0] <= '9') && std::all_of(text.begin(), text.end(), [](char c) {
                               return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '#' || c == '@' ||
                                      c == '$';
                           });
        if (valid) return;
        const std::string shown = isName ? quoted(text) : quoted(tokenOf(name.json()).first);
        name.refuse(statement_.place() + " calls " + shown + ", which is no program name: name the program as a word of 1 to " +
                    std::to_string(kLongestProgramName) + " letters A to Z, digits, \"#\", \"@\" and \"$\", no " +
                    "digit first, without quotes");
    }

    char decimalPoint_;      // the run's decimal point
    std::vector<DefinitionValue> controls_;  // the Control request in force: its character set
    StatementAt statement_;  // the statement being checked
};
}  // namespace

StatementListCheck literalsAndCallsCheck(const DefinedMembers& members) {
    auto checker = std::make_shared<LiteralChecker>(decimalPointOf(members), members.controls);
    return [checker](const OwnedStatements& list) { checker->check(list); };
}
