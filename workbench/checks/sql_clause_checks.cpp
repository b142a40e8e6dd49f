// The subscripts of the host variables of SQL clauses and the parentheses of each clause: the
// analysis moves the item with the subscript as written into a standin, so a subscript that the
// item cannot have would reach the program; it reads an unclosed subscript as none (dropping its
// "(") and copies the other parentheses into the statement as they stand, so a clause whose
// parentheses do not pair would reach the program as SQL that no precompiler takes. A column
// reference (!NAME) becomes the SQL column of the item NAME of the process's SQL row record, so
// the process must have such a record with such an item. The program writes a clause's words
// into its statement as they stand, after the keyword it writes itself or after the clause
// before it, and leaves out the clause types that its statement has no place for: a text must
// open as its place in the statement asks, and a clause of such a type must hold no words. SQL's
// "--" comment is no comment to the analysis, which would write it as two minus signs. Where the
// Control request gives charSqlHostVar as byte 0 the analysis reads no host variable and would
// copy one into the statement as it stands, so a clause with a host variable needs the mark.
// An INTO list (the INTO clause, or one of a whole statement) is host variables separated by
// commas, and no other clause holds one.
//
// Also refused: a host variable's subscript that is not one number within the occurrences or the
// name of an item that holds a whole number and is no array, or that holds blanks; in an INTO list
// (IntoLists), a literal, number, NULL, word or sign where a host variable is due, and an indicator
// that is no BIN item of 2 bytes of a record that is no SQL row record (HostVariableItems), or that
// follows an SQL row record's item; the word INTO in any other clause; a control character but tab,
// CR and LF; a word of more than 61 bytes (one glued to a literal included); clause type 9, and a
// clause of type 4, 13, 15 or 16 that the statement leaves out; a REPLACE whose update process does
// not read through a cursor; a host-variable mark not followed by a name that ends where the
// analysis ends it (hostVariableNameEnd of sql/clause_tokenizer.h).
#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/characters.h"
#include "platform/codepage.h"
#include "services/line_formats.h"
#include "services/sosi.h"
#include "sql/clause_tokenizer.h"
#include "workbench/reader/enumeration_names.h"
#include "workbench/reader/field_domain.h"
#include "workbench/reader/given_shift_codes.h"
#include "workbench/checks/member_checks.h"
#include "workbench/checks/move_checks.h"

namespace {
// The record type SQLROW.
constexpr std::uint32_t kSqlRowRecord = 6;
// The clause type that codes no clause.
constexpr std::uint32_t kNoClauseType = 9;
// The most occurrences an item can have.
constexpr std::uint64_t kMostOccurrences = 65535;

bool isNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '#' || c == '@' || c == '$';
}

// The bytes of the character at `at` where it goes on with a name or word: 2 for a double-byte
// character (an item's name may hold them, and the analysis takes each whole), 1 for a
// single-byte character that `belongs`, 0 where the name or word ends.
std::size_t characterIn(const std::string& text, std::size_t at, bool (*belongs)(char)) {
    if (at >= text.size()) return 0;
    const std::size_t length = platform::characterLength(text, at);
    return length == 2 || belongs(text[at]) ? length : 0;
}

std::size_t nameCharacterAt(const std::string& clause, std::size_t at) { return characterIn(clause, at, isNameCharacter); }

// The bytes of the character at `at` where it goes on with a host variable's name: a name
// character, or a shift code that brackets a run of its double-byte characters (the clause's
// shift codes are checked to bracket runs, and the analysis finds the item by the name without
// them).
std::size_t hostNameCharacterAt(const std::string& clause, std::size_t at) {
    if (at < clause.size() && (clause[at] == kShiftOut || clause[at] == kShiftIn)) return 1;
    return nameCharacterAt(clause, at);
}

// The mark of host variables a Control request leaves out, as the reader lays it out.
constexpr char kDefaultMark = ':';

// The host-variable marks of the run's Control requests: charSqlHostVar, ":" where it is left
// out; none where it is byte 0.
std::set<char> hostVariableMarks(const DefinedMembers& members) {
    std::set<char> marks;
    for (const DefinitionValue& control : members.controls) {
        const std::optional<DefinitionValue> mark = control.member("charSqlHostVar");
        if (!mark) marks.insert(kDefaultMark);
        else if (const char c = static_cast<char>(mark->character())) marks.insert(c);
    }
    return marks;
}

// The not sign and the caret of the Control request's character set, "~" and "^" where it
// leaves them out.
std::array<char, 2> signsOf(const DefinitionValue& control) {
    const std::optional<DefinitionValue> set = control.member("characterSet");
    const std::optional<DefinitionValue> notSign = set ? set->member("notSign") : std::nullopt;
    const std::optional<DefinitionValue> caret = set ? set->member("caret") : std::nullopt;
    return {notSign ? static_cast<char>(notSign->character()) : '~', caret ? static_cast<char>(caret->character()) : '^'};
}

// The not sign and the caret of the run's character set: a "!" that is one of them begins an
// operator, not a column reference.
std::set<char> operatorSigns(const DefinedMembers& members) {
    std::set<char> signs;
    for (const DefinitionValue& control : members.controls)
        for (const char sign : signsOf(control)) signs.insert(sign);
    return signs;
}

// What ends a host variable's name in the analysis of every generation request: the characters
// of hostVariableEnds with the not sign and caret that every Control request has in common, so
// that a name the reader takes is the name the analysis reads under each of them.
std::string hostVariableNameEnds(const DefinedMembers& members) {
    if (members.controls.empty()) return hostVariableEnds('~', '^');
    std::string ends(kHostVariableEnds);
    for (const char sign : operatorSigns(members))
        if (std::all_of(members.controls.begin(), members.controls.end(), [&](const DefinitionValue& control) {
                const std::array<char, 2> own = signsOf(control);
                return own[0] == sign || own[1] == sign;
            }))
            ends += sign;
    return ends;
}

// Whether `c` ends a word of a clause (a name after "!" runs up to one of these).
bool endsWord(char c, const std::set<char>& marks, const std::set<char>& signs) {
    return std::string("\n\r\t;()+-*/=<> ,").find(c) != std::string::npos || marks.count(c) != 0 ||
           signs.count(c) != 0;
}

// The most occurrences of an item of each name among the records (1 for an item of no array).
const NameTable<std::uint64_t>& occurrences(const DefinedMembers& members) {
    return members.occurrences().most;
}

// The clause's type as the definition names it: its keyword, or the number it is coded by.
std::string clauseTypeOf(const DefinitionValue& clause) {
    const std::optional<DefinitionValue> type = clause.member("type");
    if (!type) return "SELECT";
    if (type->json().is_string()) return type->text();
    const std::uint32_t number = type->number();
    for (const EnumerationName& name : sqlClauseTypeNames().names)
        if (name.value == number) return name.name;
    return std::to_string(number);
}

// How an error names a clause of the type: "the WHERE clause", "the clause of type 4".
std::string called(const std::string& type) {
    const bool number = !type.empty() && std::all_of(type.begin(), type.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
    return number ? "the clause of type " + type : "the " + type + " clause";
}

// The clause's type as the definition codes it (a left-out type is SELECT's, 0).
std::uint32_t clauseNumberOf(const DefinitionValue& clause) {
    const std::optional<DefinitionValue> type = clause.member("type");
    return type ? type->enumeration(sqlClauseTypeNames()) : 0;
}

// A piece of a clause's text as the analysis cuts it into tokens, from its first byte to its end:
// a host variable with its subscript, a literal (with the letters of its word before it, X'41',
// and what follows it in that word), a column reference, a word, or a character that stands
// alone ("," "(" ")" and the operators).
struct ClauseToken {
    enum class Kind { hostVariable, literal, column, word, character };
    Kind kind;
    std::size_t from;
    std::size_t end;
};

struct ClauseReader {
    const DefinitionValue& text;
    const std::string& process;
    const std::string& type;
    const std::set<char>& marks;
    const NameTable<std::uint64_t>& occurs;
    std::vector<std::string>* found = nullptr;  // collects the host variables when given
    std::vector<std::string>* columns = nullptr;  // collects the names of column references when given
    std::set<char> signs = {};                    // the not sign and caret (see operatorSigns)
    // Collects the host variables with the names that subscript them (HOST, SUBSCRIPT), when given.
    std::vector<std::pair<std::string, std::string>>* indexes = nullptr;
    // Where the Control request marks no host variable (charSqlHostVar byte 0): the mark a
    // host variable of the clause would have, which the program would copy into the statement.
    bool unmarked = false;
    // Collects the tokens of the clause, when given.
    std::vector<ClauseToken>* tokens = nullptr;
    // What ends a host variable's name besides its mark (see hostVariableNameEnds).
    std::string hostEnds = hostVariableEnds('~', '^');

    [[noreturn]] void refuse(const std::string& what) const {
        text.refuse("the SQL clause of process " + process + " " + what);
    }

    // The end of a host variable's name that begins at `at`.
    static std::size_t nameEnd(const std::string& clause, std::size_t at) {
        while (const std::size_t length = hostNameCharacterAt(clause, at)) at += length;
        return at;
    }

    // A parenthesis that pairs with none, at `at` (from 0) of the clause.
    [[noreturn]] void refuseParenthesis(const std::string& clause, std::size_t at, const std::string& what) const {
        text.refuse(called(type) + " " + quoted(clause) + " of process " + process + " " + what + " at column " +
                    std::to_string(at + 1) + ": give each \"(\" of the clause its \")\"");
    }

    // The subscript after the host variable NAME, from the "(" at `at`; returns the place after ")".
    // The analysis takes the host variable up to the first blank, comma or operator, and its
    // subscript up to the first ")": a subscript is one number or one name, without blanks, and
    // anything else would leave the rest of the parentheses in the statement and the host
    // variable at its first occurrence.
    std::size_t subscript(const std::string& clause, const std::string& name, std::size_t at) const {
        const std::size_t close = clause.find(')', at);
        if (close == std::string::npos)
            refuseParenthesis(clause, at, "opens a subscript of the host variable " + name + " that no \")\" closes");
        std::string inside = clause.substr(at + 1, close - at - 1);
        const std::string said = "gives the host variable " + name + " the subscript " + ::quoted(inside);
        if (inside.empty())
            refuse("gives the host variable " + name + " empty parentheses at column " + std::to_string(at + 1) +
                   ": a subscript is a number or the name of an item");
        if (inside.find(',') != std::string::npos)
            refuse(said + ", and a host variable takes one subscript, a number or the name of an item: in a table "
                          "within a table it names the occurrence of the innermost table, and each table around it "
                          "takes its first");
        const std::size_t odd = std::find_if(inside.begin(), inside.end(), [](char c) { return !isNameCharacter(c); }) -
                                inside.begin();
        if (odd != inside.size())
            refuse(said + ", which holds " + ::quoted(inside.substr(odd, platform::characterLength(inside, odd))) + " at column " +
                   std::to_string(at + 2 + odd) + ": a subscript is a number or the name of an item, written "
                   "between the parentheses without blanks");
        const bool digits = std::all_of(inside.begin(), inside.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        });
        if (!digits && indexes != nullptr) {
            platform::mapCase(inside.data(), inside.size());
            indexes->emplace_back(name, inside);
        }
        // An item of an array is checked against its occurrences (its own, or those of the group
        // above it); an item of no array takes no subscript; a name no record item has is left to
        // the check that it could name an occurrence at all.
        const auto found = occurs.find(name);
        const bool array = found != occurs.end() && found->second > 1;
        const std::uint64_t most = array ? found->second : kMostOccurrences;
        const std::string number = inside.substr(0, std::min<std::size_t>(inside.size(), 12));
        const bool beyond = digits && (inside.size() > 12 || std::stoull(number) == 0 || std::stoull(number) > most);
        if (beyond && !array)
            refuse("gives the host variable " + name + " the subscript " + inside + ", but " + name +
                   " can occur at most " + std::to_string(most) + " times");
        if (found != occurs.end() && !array)
            refuse("gives the host variable " + name + " a subscript, but " + name + " occurs once, and so does " +
                   "every group above it: only an item that occurs, or an item of a group that occurs, takes a " +
                   "subscript");
        if (beyond)
            refuse("gives the host variable " + name + " the subscript " + inside + ", but " + name + " occurs " +
                   std::to_string(most) + " times");
        return close + 1;
    }

    // A G'...' literal (from `at`, its quote at `close`) holds whole double-byte characters: the
    // program writes it between shift codes of its own, where a single-byte character would be
    // read as half of one. A run without double-byte characters (no leadByteRanges) tells none
    // from its bytes: they pair up as they stand.
    void checkDoubleByteLiteral(const std::string& clause, std::size_t at, std::size_t close) const {
        const std::string inside = clause.substr(at + 2, close - at - 2);
        const bool shiftCode = inside.find_first_of(std::string{kShiftOut, kShiftIn}) != std::string::npos;
        bool singleByte = false;
        if (platform::hasLeadBytes())
            for (const platform::Character character : platform::Characters(inside)) singleByte |= !character.isDouble();
        const bool odd = !platform::hasLeadBytes() && inside.size() % 2 != 0;
        if (!shiftCode && !singleByte && !odd) return;
        text.refuse(called(type) + " " + quoted(clause) + " of process " + process + " has the double-byte literal " +
                    ::quoted(clause.substr(at, close + 1 - at)) + " at column " + std::to_string(at + 1) +
                    (shiftCode    ? ", which holds a shift code"
                     : singleByte ? ", which holds single-byte text"
                                  : " of " + std::to_string(inside.size()) + " bytes") +
                    ": a G'...' literal holds whole double-byte characters of two bytes each, without shift codes "
                    "(the program writes its own)");
    }

    // A literal that a word begins with ('...', "...", G'...') ends at its own quote on its
    // line (a doubled quote stays inside); a quoted stretch inside a word (X'41') runs to its
    // quote on any line. Returns the place after the literal that begins at `at`.
    // `beginsWord` tells whether the character before it ends a word; `shownFrom` is where the
    // letters before its quote begin (X'41'), which an error shows with it.
    std::size_t literal(const std::string& clause, std::size_t at, bool beginsWord, std::size_t shownFrom) const {
        const bool doubleByte = clause[at] == 'G';
        const char quote = clause[doubleByte ? at + 1 : at];
        const std::size_t from = at;
        for (std::size_t i = (doubleByte ? at + 2 : at + 1); i < clause.size(); ++i) {
            if (beginsWord && (clause[i] == '\n' || clause[i] == '\r')) break;
            if (clause[i] != quote) continue;
            if (!doubleByte && i + 1 < clause.size() && clause[i + 1] == quote) {
                ++i;
                continue;
            }
            if (doubleByte) checkDoubleByteLiteral(clause, at, i);
            // A literal that begins a word is a token of its own; one inside a word (X'41') makes
            // the word a literal, shown from the letters before it.
            if (tokens != nullptr && (beginsWord || tokens->empty()))
                tokens->push_back({ClauseToken::Kind::literal, shownFrom, i + 1});
            else if (tokens != nullptr)
                tokens->back() = {ClauseToken::Kind::literal, shownFrom, i + 1};
            return i + 1;
        }
        text.refuse(called(type) + " " + quoted(clause) + " of process " + process + " opens a literal at column " +
                    std::to_string(from + 1) + " that no " + std::string(1, quote) + " closes" +
                    (beginsWord ? " on its line" : "") + ": close the literal with " + std::string(1, quote) +
                    " (a " + std::string(1, quote) + " inside it is written twice)");
    }

    // The end of the name of the host variable whose mark is at `mark`, as the analysis reads it
    // (up to the next blank, comma, operator, parenthesis or mark). Refuses a name that holds a
    // character no item's name holds: the analysis would look for an item of that whole name,
    // which the definition cannot define.
    std::size_t hostVariableName(const std::string& clause, std::size_t mark) const {
        const std::size_t readEnd = hostVariableNameEnd(clause, mark + 1, clause[mark], hostEnds);
        const std::size_t nameEnd = std::min(this->nameEnd(clause, mark + 1), readEnd);
        if (nameEnd == readEnd) return readEnd;
        std::string name = withoutShiftCodes(clause.substr(mark + 1, nameEnd - mark - 1));
        platform::mapCase(name.data(), name.size());
        text.refuse(called(type) + " " + quoted(clause) + " of process " + process + " has the host variable " + name +
                    " followed directly by " + ::quoted(clause.substr(nameEnd, platform::characterLength(clause, nameEnd))) +
                    " at column " + std::to_string(nameEnd + 1) + ", which the program would read as part of its name " +
                    ::quoted(clause.substr(mark + 1, readEnd - mark - 1)) + ", the name of no item: a host variable's "
                    "name ends at a blank, a comma, an operator, a parenthesis or the next host variable; put a blank "
                    "after the name");
    }

    // A character of a word, from `at` to `end`: it begins a word token, or goes on with the
    // token before it.
    void word(bool beginsWord, std::size_t at, std::size_t end) const {
        if (tokens == nullptr) return;
        if (beginsWord || tokens->empty()) tokens->push_back({ClauseToken::Kind::word, at, end});
        else tokens->back().end = end;
    }

    void read(const std::string& clause) const {
        // The places of the "(" not yet closed, outside literals and comments.
        std::vector<std::size_t> open;
        // Whether the character before `i` ends a word (or `i` begins the clause), and where the
        // single-byte letters right before `i` begin (`i` when none stands there).
        bool boundary = true;
        std::size_t letters = 0;
        for (std::size_t i = 0; i < clause.size();) {
            // A double-byte character outside a literal or a host variable stands in a word as it
            // is; its second byte is no character of its own.
            if (platform::characterLength(clause, i) == 2) {
                word(boundary, i, i + 2);
                i += 2;
                boundary = false;
                letters = i;
                continue;
            }
            const char c = clause[i];
            const std::size_t at = i;
            const bool beginsWord = boundary;
            const bool doubleByteLiteral = c == 'G' && i + 1 < clause.size() &&
                                           (clause[i + 1] == '\'' || clause[i + 1] == '"') && beginsWord;
            bool literalToken = false;
            if (c == '\'' || c == '"' || doubleByteLiteral) {
                i = literal(clause, i, beginsWord, beginsWord ? i : letters);
                literalToken = beginsWord;
            } else if (unmarked && c == kDefaultMark && hostNameCharacterAt(clause, i + 1) != 0) {
                const std::size_t end = nameEnd(clause, i + 1);
                refuse("has the host variable " + ::quoted(clause.substr(i, end - i)) + " at column " + std::to_string(i + 1) +
                       ", and the Control request gives charSqlHostVar as byte 0, which marks no host variable: the "
                       "program would write the clause into its statement as it stands. Leave charSqlHostVar out, "
                       "or give it " + ::quoted(std::string(1, kDefaultMark)));
            } else if (marks.count(c) != 0 && hostNameCharacterAt(clause, i + 1) == 0) {
                refuse("has the host-variable mark " + quoted(std::string(1, c)) + " at column " + std::to_string(i + 1) +
                       " without the name of a host variable after it");
            } else if (c == '-' && i + 1 < clause.size() && clause[i + 1] == '-') {
                text.refuse(called(type) + " " + quoted(clause) + " of process " + process + " has \"--\" at column " +
                            std::to_string(i + 1) + ", which the program would write as two minus signs inside the " +
                            "statement: comment with /* or ; (each comments out the rest of its line)");
            } else if ((c == '/' && i + 1 < clause.size() && clause[i + 1] == '*') || c == ';') {
                const std::size_t end = clause.find('\n', i);
                i = end == std::string::npos ? clause.size() : end + 1;
            } else if (marks.count(c) != 0) {
                const std::size_t end = hostVariableName(clause, i);
                std::string name = withoutShiftCodes(clause.substr(i + 1, end - i - 1));
                platform::mapCase(name.data(), name.size());
                if (found != nullptr) found->push_back(name);
                i = end < clause.size() && clause[end] == '(' ? subscript(clause, name, end) : end;
                if (tokens != nullptr) tokens->push_back({ClauseToken::Kind::hostVariable, at, i});
            } else if (c == '!' && columns != nullptr && signs.count(c) == 0 && beginsWord) {
                // A double-byte character goes on with the name whatever its trail byte.
                std::size_t end = i + 1;
                while (end < clause.size() && (platform::characterLength(clause, end) == 2 || !endsWord(clause[end], marks, signs)))
                    end += platform::characterLength(clause, end);
                std::string name = clause.substr(i + 1, end - i - 1);
                // Upper-cased as the analysis reads it: its single-byte letters only, not the
                // trail bytes of its double-byte characters.
                platform::mapCase(name.data(), name.size());
                columns->push_back(name);
                if (tokens != nullptr) tokens->push_back({ClauseToken::Kind::column, i, end});
                i = end;
            } else {
                if (c == '(') open.push_back(i);
                if (c == ')' && open.empty()) refuseParenthesis(clause, i, "closes a parenthesis that no \"(\" opens");
                if (c == ')') open.pop_back();
                if (!endsWord(c, marks, signs)) word(beginsWord, i, i + 1);
                else if (tokens != nullptr && c != ' ' && c != '\n' && c != '\r' && c != '\t')
                    tokens->push_back({ClauseToken::Kind::character, i, i + 1});
                ++i;
            }
            // After a character that ends a word, a host variable, a comment or a literal that
            // began a word (the analysis ends its token at the closing quote) a word begins; a
            // literal inside a word and a column reference go on as a word does.
            const bool single = i == at + 1;
            boundary = single ? endsWord(c, marks, signs) : c == '/' || c == ';' || marks.count(c) != 0 || literalToken;
            if (!single || !std::isalpha(static_cast<unsigned char>(c))) letters = i;
        }
        if (!open.empty()) refuseParenthesis(clause, open.back(), "opens a parenthesis that no \")\" closes");
    }
};

// Refuses a column reference !COLUMN in a clause (`text`) of the process unless its object is an
// SQL row record with an item of that name.
void requireColumn(const DefinedMembers& members, const DefinitionValue& text, const DefinitionValue& process,
                   const std::string& column) {
    const std::string name = textOf(process.member("name"));
    const std::string object = textOf(process.member("procObjectName"));
    const std::string said = "the SQL clause of process " + name + " refers to the column of the item " + column;
    if (object.empty()) text.refuse(said + ", but the process has no procObjectName, the SQL row record it is from");
    const DefinitionValue* record = members.record(object);
    if (record == nullptr) text.refuse(said + ", but its object " + quoted(object) + " is no record the definition defines");
    if (recordTypeOf(*record) != kSqlRowRecord)
        text.refuse(said + ", but its object " + object + " is no SQL row record (recordType SQLROW)");
    if (const std::optional<DefinitionValue> items = record->member("items"))
        for (const DefinitionValue& item : items->elements())
            if (textOf(item.member("name")) == column) return;
    text.refuse(said + ", which is no item of its SQL row record " + object);
}

// A REPLACE that names its update process changes the row that process's cursor stands on
// (WHERE CURRENT OF): the named process reads through a cursor of the same SQL row record, a
// SETUPD or UPDATE with clauses of its own.
void requireUpdateCursor(const DefinedMembers& members, const DefinitionValue& process) {
    const std::optional<DefinitionValue> options = process.member("sqlOptions");
    const std::optional<DefinitionValue> named = options ? options->member("updateProcessName") : std::nullopt;
    const std::string update = textOf(named);
    if (update.empty() || procOptionOf(process) != "REPLACE") return;
    const std::string name = textOf(process.member("name"));
    const std::string object = textOf(process.member("procObjectName"));
    const std::string said = "the REPLACE process " + name + " names the update process " + quoted(update);
    const DefinitionValue* found = members.process(update);
    if (found == nullptr) named->refuse(said + ", which no process member defines");
    const std::string option = procOptionOf(*found);
    const std::optional<DefinitionValue> clauses = found->member("sqlClauses");
    const bool readsThroughCursor = (option == "SETUPD" || option == "UPDATE") && clauses && !clauses->elements().empty();
    if (readsThroughCursor && textOf(found->member("procObjectName")) == object) return;
    named->refuse(said + ", " +
                  (readsThroughCursor ? "whose cursor is one of the record " + textOf(found->member("procObjectName"))
                                      : "which opens no cursor to change a row through") +
                  ": name a SETUPD or UPDATE process with sqlClauses on the SQL row record " + object);
}

// The clause types as the definition codes them.
constexpr std::uint32_t kWhereClause = 3;
constexpr std::uint32_t kClause4 = 4;
constexpr std::uint32_t kClause13 = 13;
constexpr std::uint32_t kClause15 = 15;
constexpr std::uint32_t kClause16 = 16;

// The words that open the clauses that may follow a WHERE condition, or stand in its place.
const std::vector<std::string> kAfterCondition = {"GROUP", "HAVING",    "ORDER", "UNION", "EXCEPT",
                                                  "INTERSECT", "FOR", "WITH",  "FETCH", "OPTIMIZE"};

// How a clause's text opens. Where the program writes the clause's keyword before the text, the
// text begins with none of its words; where it writes none, the text carries its own words and
// begins with one of them: the analysis copies the text's words into the statement as they stand.
struct ClauseOpening {
    std::uint32_t type;               // as the definition codes it
    const char* keyword;              // the keyword the program writes before the text, or null
    std::vector<std::string> begins;  // else the words the text may begin with
    const char* after;                // and what the program writes the text after
};

const std::vector<ClauseOpening>& clauseOpenings() {
    static const std::vector<ClauseOpening> openings = [] {
        std::vector<std::string> where = {"WHERE"};
        where.insert(where.end(), kAfterCondition.begin(), kAfterCondition.end());
        return std::vector<ClauseOpening>{
            {0, "SELECT", {}, nullptr},
            {1, "INTO", {}, nullptr},
            {2, "SET", {}, nullptr},
            {kWhereClause, nullptr, where, "the FROM list"},
            {kClause4, nullptr, kAfterCondition, "the WHERE clause"},
            {6, "FOR UPDATE OF", {}, nullptr},
            {7, "VALUES", {}, nullptr},
            {8, nullptr, {"("}, "the INSERT INTO target"},
            {10, "FROM", {}, nullptr},
            {11, "UPDATE", {}, nullptr},
            {12, "DELETE FROM", {}, nullptr},
            {14, "INSERT INTO", {}, nullptr},
        };
    }();
    return openings;
}

bool isWordCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '#' || c == '@' || c == '$';
}

// The first word of a clause's text as the analysis reads it: after white space and the comments
// that run from "/*" or ";" to the end of their line, a word in upper case (its single-byte
// letters), or the one character that begins anything else ("(", ":", "!"); empty when the text
// holds nothing else.
std::string firstWord(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
        } else if (text[i] == ';' || text.compare(i, 2, "/*") == 0) {
            const std::size_t end = text.find_first_of("\r\n", i);
            i = end == std::string::npos ? text.size() : end;
        } else {
            break;
        }
    }
    if (i == text.size()) return "";
    // A word runs by characters: a double-byte character begins or goes on with a word, as the
    // analysis reads it, and an error quotes it whole.
    if (characterIn(text, i, isWordCharacter) == 0) return std::string(1, text[i]);
    std::string word;
    while (const std::size_t length = characterIn(text, i, isWordCharacter)) {
        word += text.substr(i, length);
        i += length;
    }
    platform::mapCase(word.data(), word.size());
    return word;
}

// Refuses a clause's text that repeats the keyword the program writes before it, or that lacks
// the words it must carry itself. A clause of type 4 may also go on with the condition (AND, OR)
// where the statement has a WHERE clause, and open with WHERE where it has none.
void requireOpening(const DefinitionValue& text, const std::string& process, const std::string& type,
                    std::uint32_t number, bool statementHasWhere) {
    const std::string word = firstWord(text.text());
    if (word.empty()) return;
    const auto opening = std::find_if(clauseOpenings().begin(), clauseOpenings().end(),
                                      [&](const ClauseOpening& o) { return o.type == number; });
    if (opening == clauseOpenings().end()) return;
    const std::string said = called(type) + " " + quoted(text.text()) + " of process " + process + " begins with " + word;
    if (opening->keyword != nullptr) {
        if ((" " + std::string(opening->keyword) + " ").find(" " + word + " ") != std::string::npos)
            text.refuse(said + ", and the program writes " + opening->keyword +
                        " before the clause's text: leave it out of the text");
        return;
    }
    if (std::find(opening->begins.begin(), opening->begins.end(), word) != opening->begins.end()) return;
    if (number == kClause4 && (statementHasWhere ? word == "AND" || word == "OR" : word == "WHERE")) return;
    std::vector<std::string> words;
    for (const std::string& begin : opening->begins) words.push_back(isWordCharacter(begin[0]) ? begin : quoted(begin));
    text.refuse(said + ", and the program writes the clause's text as it stands after " + opening->after +
                ": begin it with " + alternatives(words) + (number == kWhereClause ? " (WHERE before a condition)" : ""));
}

bool hasFlag(const DefinitionValue& process, const char* options, const char* flag) {
    const std::optional<DefinitionValue> record = process.member(options);
    const std::optional<DefinitionValue> value = record ? record->member(flag) : std::nullopt;
    return value && value->flag() != 0;
}

// Whether the process's statement holds its clause of the type (4, 13, 15 or 16, which no writer
// names): the cursor of a SETINQ process on an SQL row record, or of an INQUIRY there that is not
// single-row or builds its statement per execution, holds its clause of type 4 after the WHERE
// clause; no statement holds the others.
bool writesClause(const DefinedMembers& members, const DefinitionValue& process, std::uint32_t type) {
    if (type != kClause4) return type != kClause13 && type != kClause15 && type != kClause16;
    const DefinitionValue* record = members.record(textOf(process.member("procObjectName")));
    if (record == nullptr || recordTypeOf(*record) != kSqlRowRecord) return false;
    const std::string option = procOptionOf(process);
    if (option == "SETINQ") return true;
    return option == "INQUIRY" &&
           (!hasFlag(process, "sqlOptions", "hasSqlSingleRow") || hasFlag(process, "sqlOptions", "buildDynSql"));
}

// Refuses a clause with words that the process's statement leaves out.
void requireWritten(const DefinedMembers& members, const DefinitionValue& clause, const DefinitionValue& process,
                    const std::string& type, std::uint32_t number) {
    const std::optional<DefinitionValue> text = clause.member("text");
    if (!text || firstWord(text->text()).empty() || writesClause(members, process, number)) return;
    const std::string said = "process " + textOf(process.member("name")) + " gives " + called(type) + " " +
                             quoted(text->text()) + ", which ";
    if (number != kClause4) clause.refuse(said + "no statement of a program holds: its text would be left out");
    const std::string option = procOptionOf(process);
    clause.refuse(said + "only the cursor of a SETINQ process, or of an INQUIRY process that is not single-row, on "
                         "an SQL row record holds (after its WHERE clause): the statement of the " +
                  (option.empty() ? "" : option + " ") + "process would leave its text out");
}

// A host variable, and a name that subscripts one, is an item of the process's object, or one
// each generated application finds by its name.
void requireFound(const NameScopes& scopes, const DefinitionValue& text, const std::string& object,
                  const std::string& variable, const std::string& said) {
    if (scopes.holds(object, variable)) return;
    if (!scopes.isKnownItem(variable)) text.refuse(said + ", which is no item the definition defines");
    for (const ApplicationScope& scope : scopes.scopes())
        if (!scopes.finds(scope, variable)) text.refuse(said + ", " + scopes.whyNotFound(scope, variable));
}

// The program moves the host variable's element into its standin with the subscript's name as
// the index: the item it names (of the process's object first, as the analysis finds it) holds
// a whole number, and is no array itself.
void requireIndex(const DataTypes& types, const NameScopes& scopes, const DefinitionValue& text,
                  const std::string& object, const std::string& index, const std::string& said) {
    std::vector<MoveOperand> meant;
    if (scopes.holds(object, index)) meant.push_back(types.qualified(object, index));
    else
        for (const ApplicationScope& scope : scopes.scopes()) meant.push_back(types.named(index, &scope));
    for (const MoveOperand& operand : meant) {
        const bool someText = std::any_of(operand.types.begin(), operand.types.end(),
                                          [](std::uint32_t type) { return !DataTypes::isNumericType(type); });
        const bool everywhere = someText ? DataTypes::holdsText(operand) : operand.fraction;
        if (someText || operand.someFraction || operand.fraction)
            text.refuse(said + ", which " + (someText ? "holds no number" : "holds a number with decimals") +
                        (everywhere ? "" : " in one of the items of its name that the program may find") +
                        ": a subscript is a whole number or a name that holds one");
        if (operand.array)
            text.refuse(said + ", which is an array (an item that occurs, or an item of a group that occurs) and takes "
                               "a subscript itself: a subscript is a number or a name of one value");
    }
}

// Refuses a control character in a clause's text: the program writes the text's lines into its
// EXEC SQL statement, where a tab or a line end is white space between words and any other
// control character would stand inside a line of the program, which no precompiler or compiler
// takes. The shift codes bracket runs of double-byte characters (checked with the clause's words).
void requireNoControlCharacters(const DefinitionValue& text, const std::string& process, const std::string& type) {
    const std::string& s = text.text();
    char quote = 0;  // the delimiter of the string or delimited name the byte stands in
    for (std::size_t at = 0; at < s.size(); ++at) {
        const char c = s[at];
        if (platform::characterLength(s, at) == 2) {
            ++at;
            continue;
        }
        if (c == '\'' || c == '"') quote = quote == 0 ? c : quote == c ? 0 : quote;
        // Inside a string a tab is no white space but a byte of the string, which a line holds no
        // more than another control character.
        if (c == '\t' && quote != 0)
            text.refuse(called(type) + " of process " + process + " holds the control character X'09' (a tab) at " +
                        "byte " + std::to_string(at + 1) + " inside a quoted string or name, which would stand " +
                        "inside a line of the program's EXEC SQL statement: give a blank there, or the string's " +
                        "bytes as a hexadecimal string (X'09')");
        if (takesInLine(c) || c == '\t' || c == '\r' || c == '\n') continue;
        text.refuse(called(type) + " of process " + process + " holds the control character X'" +
                    hexBytes(s.substr(at, 1)) + "' at byte " + std::to_string(at + 1) +
                    ", which would stand inside a line of the program's EXEC SQL statement: a clause takes no control "
                    "character but the tab and the line ends LF and CR (white space between its words) and the shift "
                    "codes X'0E' and X'0F' around a run of double-byte characters");
    }
}

// Refuses a word of a clause's text longer than a line of the statement holds: the program writes
// the statement from column 12 to 72 and goes on to the next line between words, and no SQL
// precompiler takes a name or keyword cut by a continuation line. A quoted literal is continued
// by the rules of COBOL literals, which the precompilers take; what stands before or after it
// without a blank ('AB'||NAME) is a word of its own, which the program writes on a line of its own.
void requireWordsFit(const DefinitionValue& text, const std::string& process, const std::string& type) {
    const std::string& s = text.text();
    std::size_t lineStart = 0;
    const auto measure = [&](std::size_t start, std::size_t end) {
        if (end - start <= kLongestCodeWord) return;
        text.refuse(called(type) + " of process " + process + " holds a word of " + std::to_string(end - start) +
                    " bytes at column " + std::to_string(start - lineStart + 1) + ", " +
                    quoted(s.substr(start, platform::wholeCharactersWithin(s.substr(start, end - start), 20)) + "...") +
                    ": a word of an SQL statement takes at most " + std::to_string(kLongestCodeWord) +
                    " bytes, the columns 12 to 72 of a line, as the statement goes on to the next line only between "
                    "words");
    };
    for (std::size_t i = 0; i < s.size();) {
        if (std::isspace(static_cast<unsigned char>(s[i]))) {
            if (s[i] == '\n') lineStart = i + 1;
            ++i;
            continue;
        }
        std::size_t start = i;
        while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) {
            const char quote = s[i];
            if (quote != '\'' && quote != '"') {
                ++i;
                continue;
            }
            measure(start, i);
            ++i;
            while (i < s.size() && s[i] != '\n' && !(s[i] == quote && (i + 1 >= s.size() || s[i + 1] != quote)))
                i += s[i] == quote ? 2 : 1;
            if (i < s.size() && s[i] == quote) ++i;
            start = i;
        }
        measure(start, i);
    }
}

// A stretch of a clause's text (from, end) that the clause's reader found: a literal (shown with
// the letters that begin its word, G'...', X'...') or a word.
using Stretch = std::pair<std::size_t, std::size_t>;

// The word of the stretch in upper case (its single-byte letters).
std::string wordOf(const std::string& clause, const Stretch& word) {
    std::string text = clause.substr(word.first, word.second - word.first);
    platform::mapCase(text.data(), text.size());
    return text;
}

// Whether the word is a number as SQL writes one: digits with a decimal point, or a decimal
// point and digits, and an exponent (a comma too where it is the decimal point).
bool isNumberWord(const std::string& word) {
    const bool digitFirst = !word.empty() && (std::isdigit(static_cast<unsigned char>(word[0])) ||
                                              (word[0] == '.' && word.size() > 1 &&
                                               std::isdigit(static_cast<unsigned char>(word[1]))));
    return digitFirst && std::all_of(word.begin(), word.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == ',' || c == 'E';
           });
}

// The items a host variable's name may stand for in a process, as an INTO list's indicator needs
// them: the item of the process's object where the object has one of the name, else those of
// the records whose items the generated applications find by their names, or the item member
// an ITEM call parameter names.
class HostVariableItems {
public:
    HostVariableItems(const DefinedMembers& members, const NameScopes& scopes, const std::string& object)
        : members_(members), scopes_(scopes), object_(object) {}

    // The SQL row record of an item the name may stand for; empty for none. The program writes
    // such an item with the null indicator of its row after it, in every clause.
    std::string rowRecordOf(const std::string& name) const {
        for (const std::string& record : recordsOf(name))
            if (scopes_.isSqlRow(record)) return record;
        return std::string();
    }

    // Whether no generated application finds the name: the host variables' own check refuses it.
    bool unknown(const std::string& name) const {
        return !scopes_.holds(object_, name) &&
               std::none_of(scopes_.scopes().begin(), scopes_.scopes().end(),
                            [&](const ApplicationScope& scope) { return scopes_.finds(scope, name); });
    }

    // Whether every item the name may stand for is one SQL takes as an indicator: a whole number
    // of type BIN of 2 bytes (PIC S9(4) COMP, SQL's SMALLINT), of no SQL row record.
    bool isIndicator(const std::string& name) const {
        const std::vector<DefinitionValue> items = definitionsOf(name);
        return !items.empty() && rowRecordOf(name).empty() &&
               std::all_of(items.begin(), items.end(), [](const DefinitionValue& item) {
                   const std::optional<DefinitionValue> type = item.member("dataType");
                   const std::optional<DefinitionValue> bytes = item.member("bytes");
                   const std::optional<DefinitionValue> decimals = item.member("decimals");
                   return (!type || type->enumeration(dataTypeNames()) == kBinaryType) && bytes &&
                          bytes->json().is_number_unsigned() && bytes->number() == kIndicatorBytes &&
                          (!decimals || decimals->number() == 0);
               });
    }

private:
    static constexpr std::uint32_t kBinaryType = 0;
    static constexpr std::uint32_t kIndicatorBytes = 2;

    std::vector<std::string> recordsOf(const std::string& name) const {
        if (scopes_.holds(object_, name)) return {object_};
        std::vector<std::string> records;
        for (const std::string* owner : scopes_.ownersOf(name)) {
            const bool found = std::any_of(scopes_.scopes().begin(), scopes_.scopes().end(),
                                           [&](const ApplicationScope& scope) { return scope.records.count(*owner) != 0; });
            if (found) records.push_back(*owner);
        }
        return records;
    }

    // The definitions of the items: an item that gives none of its own fields is the item member
    // of its name, as an ITEM call parameter is.
    std::vector<DefinitionValue> definitionsOf(const std::string& name) const {
        std::vector<DefinitionValue> items;
        const auto add = [&](const DefinitionValue& item) {
            const bool own = item.has("bytes") || item.has("dataType") || item.has("decimals");
            if (own) items.push_back(item);
            else if (const DefinitionValue* member = members_.item(name)) items.push_back(*member);
        };
        const std::vector<std::string> records = recordsOf(name);
        for (const std::string& record : records) {
            // A record that uses another's items (altSpecRecordName) finds them there.
            std::set<std::string> seen;
            for (const DefinitionValue* at = members_.record(record); at != nullptr && seen.insert(textOf(at->member("name"))).second;
                 at = members_.record(textOf(at->member("altSpecRecordName")))) {
                const std::optional<DefinitionValue> list = at->member("items");
                const std::size_t before = items.size();
                if (list)
                    for (const DefinitionValue& item : list->elements())
                        if (textOf(item.member("name")) == name) add(item);
                if (items.size() != before) break;
            }
        }
        if (records.empty())
            if (const DefinitionValue* member = members_.item(name)) items.push_back(*member);
        return items;
    }

    const DefinedMembers& members_;
    const NameScopes& scopes_;
    const std::string& object_;
};

// The INTO lists of a clause: the list names the host variables that receive the columns of the
// row the statement reads. The program writes an INTO clause (type 1) after the INTO it writes
// itself, each host variable with a null indicator of its own, and a whole statement (type 5) as
// it stands; it writes any other clause where its statement takes no INTO list.
class IntoLists {
public:
    // `names` holds the names of the clause's host variables in their order, `items` what they stand for.
    IntoLists(const DefinitionValue& text, const std::string& process, const std::string& type, std::uint32_t number,
              const std::vector<ClauseToken>& tokens, char mark, const std::vector<std::string>& names,
              const HostVariableItems& items)
        : text_(text), clause_(text.text()), type_(type), number_(number), tokens_(tokens), mark_(mark),
          said_(called(type) + " " + quoted(text.text()) + " of process " + process), names_(names), items_(items) {}

    // Refuses what no INTO list of the clause can hold.
    void check() const {
        if (number_ == kIntoClause) {
            if (!tokens_.empty()) list(0, std::nullopt);
            return;
        }
        for (std::size_t k = 0; k < tokens_.size(); ++k) {
            if (!isWord(k, "INTO")) continue;
            if (number_ != kStatementClause)
                text_.refuse(said_ + " holds INTO at column " + column(k) + ", and the program writes the text of " +
                             called(type_) + " where its statement takes no INTO list (it writes a statement's INTO "
                             "list from the INTO clause): name the host variables that receive the row's columns in "
                             "the INTO clause");
            if (!intoNamesHostVariables([this](std::size_t at) { return is(at, Kind::word) ? upper(at) : std::string(); }, k))
                continue;
            list(k + 1, k);
        }
    }

private:
    static constexpr std::uint32_t kIntoClause = 1;
    static constexpr std::uint32_t kStatementClause = 5;

    using Kind = ClauseToken::Kind;

    std::string textOf(std::size_t k) const { return clause_.substr(tokens_[k].from, tokens_[k].end - tokens_[k].from); }
    std::string upper(std::size_t k) const { return wordOf(clause_, {tokens_[k].from, tokens_[k].end}); }
    std::string column(std::size_t k) const { return std::to_string(tokens_[k].from + 1); }
    bool is(std::size_t k, Kind kind) const { return k < tokens_.size() && tokens_[k].kind == kind; }
    bool isWord(std::size_t k, const char* word) const { return is(k, Kind::word) && upper(k) == word; }
    bool isComma(std::size_t k) const { return is(k, Kind::character) && clause_[tokens_[k].from] == ','; }

    // What a value in the list is ("literal", "number", "NULL"); empty for no value.
    std::string valueKind(std::size_t k) const {
        if (is(k, Kind::literal)) return "literal";
        if (!is(k, Kind::word)) return "";
        const std::string word = upper(k);
        return word == "NULL" ? "NULL" : isNumberWord(word) ? "number" : "";
    }

    // Where the list stands and what it is, after the column of what is wrong in it.
    std::string inList() const {
        return number_ == kIntoClause ? ": an INTO clause" : " in its INTO list: an INTO list";
    }

    // A literal, a number or NULL: no place a value can go. The program would write a short
    // literal or a number into the list as it stands, which no precompiler takes, and turn a long
    // literal into a data item of its own that has no null indicator.
    [[noreturn]] void refuseValue(std::size_t k, const std::string& kind) const {
        const std::string shown = quoted(textOf(k));
        text_.refuse(said_ + " holds " + (kind == "NULL" ? shown : "the " + kind + " " + shown) + " at column " +
                     column(k) + inList() + " names the host variables that receive the columns of the row, and " +
                     (kind == "NULL" ? kind : "a " + kind) + " is no place a value can go; name a host variable there");
    }

    // Refuses what stands at `k` where a host variable is due: after INTO (`into`), after a comma,
    // or at the beginning of an INTO clause.
    [[noreturn]] void refuseDue(std::size_t k, std::optional<std::size_t> into) const {
        if (k >= tokens_.size()) {
            const std::size_t last = k - 1;
            text_.refuse(said_ + (into && *into == last ? " has no host variable after its INTO at column " + column(last)
                                                        : " ends its INTO list with the comma at column " + column(last)) +
                         ": an INTO list names the host variables that receive the columns of the row; name one there");
        }
        if (const std::string kind = valueKind(k); !kind.empty()) refuseValue(k, kind);
        const std::string what = is(k, Kind::word)     ? "the word " + quoted(textOf(k))
                                 : is(k, Kind::column) ? "the column reference " + quoted(textOf(k))
                                                       : quoted(textOf(k));
        text_.refuse(said_ + " holds " + what + " at column " + column(k) + inList() +
                     " names the host variables that receive the columns of the row, each a name after " +
                     quoted(std::string(1, mark_)) + ", separated by commas; name a host variable there");
    }

    // The list from `k`: host variables separated by commas. In a whole statement each may have
    // its null indicator after it (:AMOUNT:IND, :AMOUNT INDICATOR :IND); the list ends at the
    // first host variable that no comma follows. In an INTO clause the program writes each
    // indicator itself, and the clause holds nothing else.
    void list(std::size_t k, std::optional<std::size_t> into) const {
        for (;;) {
            if (!is(k, Kind::hostVariable)) refuseDue(k, into);
            const std::size_t variable = k++;
            if (number_ == kIntoClause) {
                if (k >= tokens_.size()) return;
                if (isComma(k)) {
                    ++k;
                    continue;
                }
                if (const std::string kind = valueKind(k); !kind.empty()) refuseValue(k, kind);
                text_.refuse(said_ + " holds " + quoted(textOf(k)) + " at column " + column(k) + " after the host "
                             "variable " + textOf(variable) + ": an INTO clause names the host variables that "
                             "receive the columns of the row, separated by commas, and the program writes a null "
                             "indicator of its own after each");
            }
            if (isWord(k, "INDICATOR")) {
                if (!is(++k, Kind::hostVariable)) refuseDue(k, into);
                requireIndicator(variable, k++);
            } else if (is(k, Kind::hostVariable)) {
                requireIndicator(variable, k++);
            }
            if (isComma(k)) {
                ++k;
                continue;
            }
            if (const std::string kind = valueKind(k); !kind.empty()) refuseValue(k, kind);
            return;
        }
    }

    // The name of the host variable of the token `k`: the names are in the order of the tokens.
    const std::string& nameOf(std::size_t k) const {
        const auto n = std::count_if(tokens_.begin(), tokens_.begin() + static_cast<std::ptrdiff_t>(k),
                                     [](const ClauseToken& token) { return token.kind == Kind::hostVariable; });
        return names_[static_cast<std::size_t>(n)];
    }

    // The indicator `indicator` of the host variable `variable` in a whole statement's INTO list:
    // the item in which SQL gives -1 for a null value, written after the host variable as it
    // stands. The program writes an SQL row record's item with its row's null indicator after it,
    // so a second one would stand beside that, and an item of another type is no indicator SQL
    // takes.
    void requireIndicator(std::size_t variable, std::size_t indicator) const {
        const std::string said = said_ + " gives the host variable " + textOf(variable) + " the indicator " +
                                 textOf(indicator) + " at column " + column(indicator);
        if (const std::string row = items_.rowRecordOf(nameOf(variable)); !row.empty())
            text_.refuse(said + ", but " + nameOf(variable) + " is an item of the SQL row record " + row +
                         ", which the program writes with the null indicator of its row after it itself: give it no "
                         "indicator");
        if (!items_.unknown(nameOf(indicator)) && !items_.isIndicator(nameOf(indicator)))
            text_.refuse(said + ", which is no item of type BIN of 2 bytes without decimals of a record that is no "
                                "SQL row record: an indicator is the whole number of 2 bytes (PIC S9(4) COMP) in "
                                "which SQL gives -1 for a null value");
    }

    const DefinitionValue& text_;
    const std::string& clause_;
    const std::string& type_;
    std::uint32_t number_;
    const std::vector<ClauseToken>& tokens_;
    char mark_;
    std::string said_;
    const std::vector<std::string>& names_;
    const HostVariableItems& items_;
};
}  // namespace

void checkSqlClauses(const DefinedMembers& members) {
    const std::set<char> marks = hostVariableMarks(members);
    // A Control request that gives charSqlHostVar as byte 0 marks no host variable.
    const bool unmarked = !members.controls.empty() && marks.empty();
    std::optional<DataTypes> types;  // made when a name subscripts a host variable
    const NameTable<std::uint64_t>& occurs = occurrences(members);
    const std::set<char> signs = operatorSigns(members);
    const std::string hostEnds = hostVariableNameEnds(members);
    const NameScopes& scopes = members.scopes();
    for (const DefinitionValue& process : members.processes) {
        const std::optional<DefinitionValue> clauses = process.member("sqlClauses");
        if (!clauses) continue;
        const std::string name = textOf(process.member("name"));
        const std::string object = textOf(process.member("procObjectName"));
        if (!clauses->elements().empty()) requireUpdateCursor(members, process);
        bool statementHasWhere = false;
        for (const DefinitionValue& clause : clauses->elements())
            if (clauseNumberOf(clause) == kWhereClause && !firstWord(textOf(clause.member("text"))).empty())
                statementHasWhere = true;
        for (const DefinitionValue& clause : clauses->elements()) {
            const std::optional<DefinitionValue> text = clause.member("text");
            const std::string type = clauseTypeOf(clause);
            const std::uint32_t number = clauseNumberOf(clause);
            if (number == kNoClauseType)
                clause.member("type")->refuse("process " + name + " gives an SQL clause of type 9, which is the type of no clause: "
                              "the clause types are SELECT (0), INTO (1), SET (2), WHERE (3), STATEMENT (5), "
                              "FOR UPDATE OF (6), VALUES (7), COLUMNS (8), FROM (10), UPDATE (11), DELETE FROM (12) "
                              "and INSERT INTO (14), and 4, 13, 15 and 16");
            if (!text) continue;
            std::vector<std::string> variables;
            std::vector<std::string> columns;
            std::vector<std::pair<std::string, std::string>> indexes;
            requireNoControlCharacters(*text, name, type);
            // The program writes the clause into its statement, a run of double-byte characters
            // (of a literal, or of a name) between shift codes.
            requireShiftCodesAroundRuns(*text, called(type) + " " + quoted(text->text()) + " of process " + name,
                                        text->text(), "the program");
            std::vector<ClauseToken> tokens;
            ClauseReader reader{*text, name, type, marks, occurs, &variables, &columns, signs, &indexes, unmarked,
                                &tokens, hostEnds};
            reader.read(text->text());
            requireWritten(members, clause, process, type, number);
            requireOpening(*text, name, type, number, statementHasWhere);
            requireWordsFit(*text, name, type);
            IntoLists(*text, name, type, number, tokens, marks.empty() ? kDefaultMark : *marks.begin(), variables,
                      HostVariableItems(members, scopes, object))
                .check();
            for (const std::string& column : columns) requireColumn(members, *text, process, column);
            for (const std::string& variable : variables)
                requireFound(scopes, *text, object, variable, "the SQL clause of process " + name + " names the host variable " + variable);
            for (const auto& [variable, index] : indexes) {
                const std::string said = "the SQL clause of process " + name + " subscripts the host variable " +
                                         variable + " with " + index;
                requireFound(scopes, *text, object, index, said);
                if (!types) types.emplace(members);
                requireIndex(*types, scopes, *text, object, index, said);
            }
        }
    }
}

std::vector<std::string> hostVariablesOf(const DefinedMembers& members, const DefinitionValue& process) {
    std::vector<std::string> found;
    const std::optional<DefinitionValue> clauses = process.member("sqlClauses");
    if (!clauses) return found;
    const std::set<char> marks = hostVariableMarks(members);
    const NameTable<std::uint64_t>& occurs = occurrences(members);
    const std::set<char> signs = operatorSigns(members);
    const std::string hostEnds = hostVariableNameEnds(members);
    const std::string name = textOf(process.member("name"));
    for (const DefinitionValue& clause : clauses->elements()) {
        const std::optional<DefinitionValue> text = clause.member("text");
        const std::string type = clauseTypeOf(clause);
        if (text)
            ClauseReader{*text, name, type, marks, occurs, &found, nullptr, signs, nullptr, false, nullptr, hostEnds}
                .read(text->text());
    }
    return found;
}
