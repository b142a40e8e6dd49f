#include "tests/support/program_check.h"

#include "tests/support/stand_ins.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// The transaction monitor's translator declares its interface block and the values of its
// response conditions in every program it translates: their stand-ins (KQFEIBLK.cpy and
// KQFRESP.cpy) give those names with the run-time copybooks'. It declares a communication area
// only in a program that declares none.
const char* const kTranslatorNames[] = {"KQFCOMMAREA"};

// Figurative constants: operands that name no item.
const char* const kFigurativeConstants[] = {
    "ZERO", "ZEROS", "ZEROES", "SPACE", "SPACES", "HIGH-VALUE", "HIGH-VALUES", "LOW-VALUE", "LOW-VALUES",
    "QUOTE", "QUOTES", "NULL", "NULLS",
};

// The words of conditions that name no item: relations, classes and signs.
const char* const kConditionWords[] = {
    "GREATER", "LESS", "EQUAL", "THAN", "NUMERIC", "ALPHABETIC", "ALPHABETIC-LOWER", "ALPHABETIC-UPPER",
    "DBCS", "KANJI", "POSITIVE", "NEGATIVE",
};

// Words that are never data or procedure names in the statements read here: verbs, scope
// terminators, the words of the statements' own syntax and of conditions, figurative constants
// and special registers.
const std::set<std::string>& reservedWords() {
    static const std::set<std::string> words = [] {
        std::set<std::string> all = {
            // verbs and scope terminators
            "ACCEPT", "ADD", "ALTER", "CALL", "CANCEL", "CLOSE", "COMPUTE", "CONTINUE", "DELETE", "DISPLAY", "DIVIDE",
            "ENTRY", "EVALUATE", "EXEC", "EXIT", "GO", "GOBACK", "IF", "INITIALIZE", "INSPECT", "MERGE", "MOVE",
            "MULTIPLY", "OPEN", "PERFORM", "READ", "RELEASE", "RETURN", "REWRITE", "SEARCH", "SET", "SORT", "START",
            "STOP", "STRING", "SUBTRACT", "UNSTRING", "WRITE", "ELSE", "WHEN", "THEN", "NEXT", "SENTENCE",
            "END-ADD", "END-CALL", "END-COMPUTE", "END-DELETE", "END-DIVIDE", "END-EVALUATE", "END-EXEC", "END-IF",
            "END-MULTIPLY", "END-PERFORM", "END-READ", "END-RETURN", "END-REWRITE", "END-SEARCH", "END-START",
            "END-STRING", "END-SUBTRACT", "END-UNSTRING", "END-WRITE",
            // words of the statements' syntax
            "TO", "FROM", "BY", "GIVING", "INTO", "USING", "UP", "DOWN", "TRUE", "FALSE", "ON", "OFF", "OF", "IN",
            "THRU", "THROUGH", "TIMES", "UNTIL", "VARYING", "WITH", "TEST", "BEFORE", "AFTER", "DEPENDING", "NOT",
            "AND", "OR", "IS", "ADDRESS", "LENGTH", "FUNCTION", "CORRESPONDING", "CORR", "ALL", "RUN", "SECTION",
            "DIVISION", "FILLER", "REFERENCE", "CONTENT", "VALUE", "SIZE", "ERROR", "EXCEPTION", "OVERFLOW", "AT",
            "END", "INVALID", "KEY", "ROUNDED", "REMAINDER", "OTHER", "ALSO", "ANY", "OMITTED",
            // special registers of the compiler
            "RETURN-CODE", "SORT-RETURN", "TALLY", "WHEN-COMPILED",
        };
        all.insert(std::begin(kFigurativeConstants), std::end(kFigurativeConstants));
        all.insert(std::begin(kConditionWords), std::end(kConditionWords));
        return all;
    }();
    return words;
}

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_'; }

bool isNumber(const std::string& token) {
    std::size_t i = token[0] == '+' || token[0] == '-' ? 1 : 0;
    if (i == token.size()) return false;
    for (; i < token.size(); ++i)
        if (std::isdigit(static_cast<unsigned char>(token[i])) == 0 && token[i] != '.' && token[i] != ',') return false;
    return true;
}

bool isLiteral(const std::string& token) { return token.find_first_of("\"'") != std::string::npos; }

// A COBOL word that can name a data item or a procedure.
bool isName(const std::string& token) {
    if (token.empty() || !isWordChar(token[0]) || token[0] == '-' || token.back() == '-') return false;
    if (isLiteral(token) || isNumber(token)) return false;
    if (!std::all_of(token.begin(), token.end(), isWordChar)) return false;
    return reservedWords().count(token) == 0;
}

// One statement line after joining its continuations: the text of columns 8 to 72 and whether
// it starts in area A (columns 8 to 11), where section and paragraph headers stand.
struct CodeLine {
    std::string text;
    bool startsInAreaA = false;
};

// True when the text ends inside an alphanumeric literal that the next line continues.
bool endsInOpenLiteral(const std::string& text) {
    char open = 0;
    for (char c : text) {
        if (open == 0 && (c == '"' || c == '\'')) open = c;
        else if (open != 0 && c == open) open = 0;  // a doubled quote closes and reopens
    }
    return open != 0;
}

std::vector<CodeLine> codeLines(const std::vector<std::string>& lines) {
    std::vector<CodeLine> code;
    for (const std::string& raw : lines) {
        const std::string line = raw.substr(0, std::min<std::size_t>(raw.size(), 72));
        if (line.size() < 7) {
            if (line.find_first_not_of(' ') == std::string::npos) continue;
            code.push_back({line, false});
            continue;
        }
        const char indicator = line[6];
        if (indicator == '*' || indicator == '/') continue;
        std::string text = line.substr(7);
        const std::size_t first = text.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        if (indicator == '-' && !code.empty()) {
            // A continued literal goes on after the quote that opens the continuation; a continued
            // word goes on from the first character of the continuation.
            std::string& previous = code.back().text;
            if (endsInOpenLiteral(previous) && (text[first] == '"' || text[first] == '\'')) {
                previous += text.substr(first + 1);
            } else {
                previous.erase(previous.find_last_not_of(' ') + 1);
                previous += text.substr(first);
            }
            continue;
        }
        code.push_back({text, first < 4});
    }
    return code;
}

// The tokens of a text: words and numbers, literals (with their quotes and any prefix letter),
// parentheses, separator periods and the other punctuation one character each.
std::vector<std::string> tokensOf(const std::string& text) {
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == ',' || c == ';') {
            ++i;
            continue;
        }
        if (c == '"' || c == '\'') {
            std::size_t end = i + 1;
            while (end < text.size()) {
                if (text[end] == c && end + 1 < text.size() && text[end + 1] == c) end += 2;
                else if (text[end] == c) break;
                else ++end;
            }
            tokens.push_back(text.substr(i, end + 1 - i));
            i = end + 1;
            continue;
        }
        if (isWordChar(c) || ((c == '+' || c == '-') && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])))) {
            std::size_t end = i + 1;
            while (end < text.size() &&
                   (isWordChar(text[end]) ||
                    (text[end] == '.' && end + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[end + 1])))))
                ++end;
            // A prefix letter of a literal (X"..", N"..", G"..", Z"..") belongs to the literal.
            if (end < text.size() && (text[end] == '"' || text[end] == '\'')) {
                const std::size_t start = i;
                const std::vector<std::string> rest = tokensOf(text.substr(end));
                tokens.push_back(text.substr(start, end - start) + (rest.empty() ? std::string() : rest.front()));
                i = end + (rest.empty() ? 0 : rest.front().size());
                continue;
            }
            tokens.push_back(text.substr(i, end - i));
            i = end;
            continue;
        }
        tokens.push_back(std::string(1, c));
        ++i;
    }
    return tokens;
}

bool isLevelNumber(const std::string& token) {
    if (token.empty() || token.size() > 2 || !std::all_of(token.begin(), token.end(), ::isdigit)) return false;
    const int level = std::stoi(token);
    return (level >= 1 && level <= 49) || level == 66 || level == 77 || level == 88;
}

// The headers and data entries of one line.
void collectDeclarations(const CodeLine& line, std::set<std::string>& declared) {
    const std::vector<std::string> tokens = tokensOf(line.text);
    if (tokens.empty()) return;
    if (line.startsInAreaA) {
        // "NAME SECTION." and "NAME." alone are procedure headers.
        if (tokens.size() == 3 && tokens[1] == "SECTION" && tokens[2] == "." && isName(tokens[0])) declared.insert(tokens[0]);
        if (tokens.size() == 2 && tokens[1] == "." && isName(tokens[0])) declared.insert(tokens[0]);
    }
    if (tokens.size() >= 2 && (isLevelNumber(tokens[0]) || tokens[0] == "FD" || tokens[0] == "SD") && isName(tokens[1]))
        declared.insert(tokens[1]);
    // "INDEXED BY" declares the index names of a table, on the entry's line or a line after it.
    for (std::size_t i = 0; i + 2 < tokens.size(); ++i) {
        if (tokens[i] != "INDEXED" || tokens[i + 1] != "BY") continue;
        for (std::size_t j = i + 2; j < tokens.size() && isName(tokens[j]); ++j) declared.insert(tokens[j]);
    }
}

const std::set<std::string>& figurativeConstants() {
    static const std::set<std::string> words(std::begin(kFigurativeConstants), std::end(kFigurativeConstants));
    return words;
}

// The words and operators between the operands of a condition or an arithmetic expression, and
// the values of EVALUATE's subjects and WHEN phrases. Any other token ends the expression.
const std::set<std::string>& expressionWords() {
    static const std::set<std::string> words = [] {
        std::set<std::string> all = {"(", ")", "+", "-", "*", "/", "=", ">", "<", "AND", "OR", "NOT", "IS", "TO",
                                     "TRUE", "FALSE", "ALSO", "ANY", "OTHER", "THRU", "THROUGH"};
        all.insert(std::begin(kConditionWords), std::end(kConditionWords));
        return all;
    }();
    return words;
}

// Reads the statements of a token stream and collects the names they use.
class StatementReader {
public:
    StatementReader(const std::vector<std::string>& tokens, std::set<std::string>& used, std::set<std::string>& declared)
        : t_(tokens), used_(used), declared_(declared) {}

    void read() {
        while (p_ < t_.size()) {
            const std::string& token = t_[p_++];
            if (token == "EXEC") exec();
            else if (token == "PERFORM") perform();
            else if (token == "GO") goTo();
            else if (token == "MOVE") move();
            else if (token == "SET") set();
            else if (token == "IF" || token == "EVALUATE" || token == "WHEN" || token == "UNTIL") expression();
            else if (token == "VARYING") varying();
            else if (token == "COMPUTE") compute();
            else if (token == "CALL") call();
        }
    }

private:
    bool at(const char* word) const { return p_ < t_.size() && t_[p_] == word; }
    bool atName() const { return p_ < t_.size() && isName(t_[p_]); }

    // Of the EXEC blocks only SQL is read: its host variables, a name after the host-variable
    // character, taken without the qualifiers that lead to it (":RECORD.ITEM" uses ITEM; an
    // indicator follows its host variable in the same form); the cursors that OPEN, FETCH, CLOSE
    // and WHERE CURRENT OF use and DECLARE ... CURSOR declares; the statements that EXECUTE and
    // a cursor's FOR use and PREPARE declares.
    void exec() {
        const bool sql = at("SQL");
        for (; p_ < t_.size() && t_[p_] != "END-EXEC"; ++p_) {
            if (!sql) continue;
            const std::string& word = t_[p_];
            const bool nameFollows = p_ + 1 < t_.size() && isName(t_[p_ + 1]);
            if (word == ":" && nameFollows) {
                ++p_;
                while (p_ + 2 < t_.size() && t_[p_ + 1] == "." && isName(t_[p_ + 2])) p_ += 2;
                used_.insert(t_[p_]);
            } else if (nameFollows && (word == "OPEN" || word == "FETCH" || word == "CLOSE" || word == "EXECUTE" ||
                                       (word == "OF" && p_ > 0 && t_[p_ - 1] == "CURRENT"))) {
                if (t_[p_ + 1] != "IMMEDIATE") used_.insert(t_[p_ + 1]);
            } else if (nameFollows && word == "FOR" && p_ > 0 && (t_[p_ - 1] == "CURSOR" || t_[p_ - 1] == "HOLD")) {
                if (t_[p_ + 1] != "SELECT") used_.insert(t_[p_ + 1]);
            } else if (nameFollows && (word == "PREPARE" || word == "DECLARE")) {
                declared_.insert(t_[p_ + 1]);
            }
        }
    }

    // A name with its qualifiers, subscripts and reference modification; the name alone is used.
    void nameOperand() {
        used_.insert(t_[p_++]);
        for (;;) {
            if ((at("OF") || at("IN")) && p_ + 1 < t_.size()) {
                p_ += 2;
            } else if (at("(")) {
                skipParentheses();
            } else {
                return;
            }
        }
    }

    void skipParentheses() {
        int depth = 0;
        do {
            if (t_[p_] == "(") ++depth;
            else if (t_[p_] == ")") --depth;
            ++p_;
        } while (p_ < t_.size() && depth > 0);
    }

    // One operand of a statement; false (and nothing read) when the next token starts none.
    bool operand() {
        if (p_ >= t_.size()) return false;
        const std::string& token = t_[p_];
        if (isLiteral(token) || isNumber(token) || figurativeConstants().count(token) != 0) {
            ++p_;
            return true;
        }
        if (token == "ALL" && p_ + 1 < t_.size()) {
            p_ += 2;
            return true;
        }
        if ((token == "ADDRESS" || token == "LENGTH") && p_ + 2 < t_.size() && t_[p_ + 1] == "OF") {
            p_ += 2;
            if (atName()) nameOperand();
            return true;
        }
        if (token == "FUNCTION" && p_ + 1 < t_.size()) {
            p_ += 2;
            if (at("(")) skipParentheses();
            return true;
        }
        if (!atName()) return false;
        nameOperand();
        return true;
    }

    // The operands of a condition (IF, EVALUATE and WHEN) or of an arithmetic expression; a
    // condition name alone is an operand like any other name.
    void expression() {
        for (;;) {
            if (p_ < t_.size() && expressionWords().count(t_[p_]) != 0) ++p_;
            else if (!operand()) return;
        }
    }

    void perform() {
        // An inline PERFORM (WITH TEST, VARYING, UNTIL, n TIMES) names no procedure.
        if (!atName() || (p_ + 1 < t_.size() && t_[p_ + 1] == "TIMES")) return;
        nameOperand();
        if ((at("THRU") || at("THROUGH")) && p_ + 1 < t_.size()) {
            ++p_;
            if (atName()) nameOperand();
        }
    }

    // The index of an inline PERFORM (or a SEARCH) and the values it starts from and steps by.
    void varying() {
        operand();
        if (at("FROM")) {
            ++p_;
            operand();
        }
        if (at("BY")) {
            ++p_;
            operand();
        }
    }

    void goTo() {
        if (at("TO")) ++p_;
        while (atName()) used_.insert(t_[p_++]);
    }

    void move() {
        if (at("CORRESPONDING") || at("CORR")) ++p_;
        if (!operand() || !at("TO")) return;
        ++p_;
        while (operand()) {}
    }

    // SET receivers TO a value, a switch state (TRUE, FALSE, ON, OFF) or UP/DOWN BY a value.
    void set() {
        while (operand() && !at("TO") && !at("UP") && !at("DOWN")) {}
        if (!at("TO")) return;
        ++p_;
        if (at("TRUE") || at("FALSE") || at("ON") || at("OFF")) ++p_;
        else operand();
    }

    // COMPUTE receivers [ROUNDED] = expression.
    void compute() {
        while (operand()) {
            if (at("ROUNDED")) ++p_;
        }
        if (!at("=") && !at("EQUAL")) return;
        ++p_;
        expression();
    }

    // CALL program USING [[BY] REFERENCE | [BY] CONTENT | [BY] VALUE] operands [RETURNING name];
    // the program is a literal or a name that holds it.
    void call() {
        static const std::set<std::string> passingWords = {"BY", "REFERENCE", "CONTENT", "VALUE", "OMITTED",
                                                           "RETURNING"};
        if (!operand() || !at("USING")) return;
        ++p_;
        for (;;) {
            if (p_ < t_.size() && passingWords.count(t_[p_]) != 0) ++p_;
            else if (!operand()) return;
        }
    }

    const std::vector<std::string>& t_;
    std::set<std::string>& used_;
    std::set<std::string>& declared_;
    std::size_t p_ = 0;
};

bool listed(const char* const* begin, const char* const* end, const std::string& name) {
    return std::find_if(begin, end, [&](const char* entry) { return name == entry; }) != end;
}

}  // namespace

ProgramNames namesOf(const std::vector<std::string>& lines) {
    ProgramNames names;
    std::vector<std::string> tokens;
    for (const CodeLine& line : codeLines(lines)) {
        collectDeclarations(line, names.declared);
        const std::vector<std::string> lineTokens = tokensOf(line.text);
        tokens.insert(tokens.end(), lineTokens.begin(), lineTokens.end());
    }
    for (const std::string& token : tokens)
        if (isName(token)) names.words.insert(token);
    StatementReader(tokens, names.used, names.declared).read();
    return names;
}

std::vector<std::string> undeclaredNames(const std::vector<std::string>& lines) {
    const ProgramNames names = namesOf(lines);
    std::vector<std::string> undeclared;
    std::set_difference(names.used.begin(), names.used.end(), names.declared.begin(), names.declared.end(),
                        std::back_inserter(undeclared));
    return undeclared;
}

bool isRunTimeName(const std::string& name) {
    return runTimeStandInNames().count(name) != 0 || listed(std::begin(kTranslatorNames), std::end(kTranslatorNames), name);
}

std::vector<std::string> unexplainedNames(const std::vector<std::string>& lines) {
    std::vector<std::string> unexplained;
    for (const std::string& name : undeclaredNames(lines))
        if (!isRunTimeName(name)) unexplained.push_back(name);
    return unexplained;
}
