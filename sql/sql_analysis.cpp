// The SQL analysis of an application: for every process with an SQL statement, its dynamic-SQL
// flag, its cursor, the clause records with their tokens and host variables, and the standins
// of the host variables.
//
// Every application's analysis starts afresh from the caller's clause lists: the clause records,
// host variables, cursors, standins, LIKE numbers and SQL row numbers of an analysis before it
// are dropped, so that a program never depends on the programs generated before it in the run.
#include <optional>
#include <string>
#include <vector>

#include "driver/tasks.h"
#include "model/application.h"
#include "model/literals.h"
#include "model/process_definition.h"
#include "model/processes.h"
#include "model/record_items.h"
#include "model/records.h"
#include "platform/characters.h"
#include "services/caller_lists.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/sequence.h"
#include "services/sosi.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/task_set.h"
#include "sql/clause_tokenizer.h"
#include "sql/sql_cursor.h"
#include "sql/sql_host_var.h"
#include "sql/sql_standin.h"
#include "sql/sql_statement.h"

namespace {
Module module("ZQNANSQL", "E7");

// A literal this long or longer is a host variable when it holds double-byte characters.
constexpr unsigned kLongLiteral = 49;

// Raw types 0 to 8 keep their value, 10 to 16 give 9 to 15; 9 and above 16 are refused.
Enum_SqlClauseType clauseTypeOf(std::uint8_t raw) {
    if (raw == 9 || raw > 16) internalError(module, __LINE__, "Invalid clause type received");
    return static_cast<Enum_SqlClauseType>(raw < 9 ? raw : raw - 1);
}

// The flags of the parenthesis levels: 1 where the level lies inside a WHERE predicate. A ")"
// beyond the opened levels leaves the stack empty, and an empty stack reads as 0.
class WhereContext {
public:
    ~WhereContext() {
        while (!stack_.isEmpty()) delete stack_.pop();
    }
    std::uint32_t top() const { return stack_.isEmpty() ? 0 : stack_.top()->value; }
    void push(std::uint32_t flag) { stack_.push(new stacknode(flag)); }
    void pop() { delete stack_.pop(); }
    void replaceTop(std::uint32_t flag) {
        pop();
        push(flag);
    }

private:
    nodestack stack_;
};

struct ScanContext {
    SqlClause& clause;
    Gex_Appl& appl;
    Gex_Process& process;
    const Enum_SqlClauseType type;
    const AString text;
    const char hostChar;
};

// The characters of a token's text without the shift-out and shift-in bytes the tokenizer put
// around its double-byte runs: a host variable or column reference names an item by its 4GL
// name, which holds none.
AString withoutShiftCodes(const std::string& text) {
    std::string characters;
    for (const platform::Character c : platform::Characters(text)) {
        const char first = text[c.at];
        if (!c.isDouble() && (first == kShiftOut || first == kShiftIn)) continue;
        characters += text.substr(c.at, c.length);
    }
    return AString(characters);
}

// The SQL column name of the SQL row item of that name in the process's object record. The
// tokenizer has put shift codes around the double-byte runs of the name, which the item's 4GL
// name does not hold: the item is looked up by the name's characters.
AString GetColumnName(const AString& name, const Gex_Record* record) {
    const Gex_RecordItem* item = record != nullptr ? record->findItem(withoutShiftCodes(name.str())) : nullptr;
    if (item == nullptr || item->symbolType() != SymSqlRowItem)
        internalError(module, __LINE__, "Symbol not found in GetColumnName");
    return item->sqlColName;
}

// The characters of a G-literal's token between G' and ', without the shift-out and shift-in
// bytes the tokenizer put around its double-byte runs: the double-byte literal brackets its
// characters itself, and a bracket kept here would be written as half a character.
AString doubleByteCharacters(const AString& token) {
    return withoutShiftCodes(token.subString(3, token.length() - 3, ' ').str());
}

// The text of a quoted literal's token between its quotes, as the data item holds it: between
// apostrophes a doubled apostrophe stands for one (a quotation mark is doubled already, as the
// double-quoted COBOL literal writes it); between quotation marks the text stands as written.
AString quotedCharacters(const AString& token) {
    const std::string inside = token.subString(2, token.length() - 2, ' ').str();
    if (token[1] != '\'') return AString(inside);
    std::string characters;
    bool secondOfPair = false;
    for (const platform::Character c : platform::Characters(inside)) {
        const bool apostrophe = !c.isDouble() && inside[c.at] == '\'';
        if (apostrophe && secondOfPair) {
            secondOfPair = false;
            continue;
        }
        secondOfPair = apostrophe;
        characters += inside.substr(c.at, c.length);
    }
    return AString(characters);
}

// The symbol of a literal of 49 or more characters that becomes a host variable: a G-literal,
// or a quoted literal holding double-byte characters; none for any other.
Gex_Symbol* longLiteral(const AString& token) {
    const char first = token[1];
    if (first == 'G' && token.length() >= 2 && (token[2] == '\'' || token[2] == '"'))
        return Gex_LitStringDBCS::create(doubleByteCharacters(token));
    if (first != '\'' && first != '"') return nullptr;
    if (!platform::holdsDoubleByte(token.str())) return nullptr;
    return Gex_LitStringMixed::create(quotedCharacters(token), !runTarget().workstation);
}

// The operators written with the not sign or the caret, as SQL writes them.
AString sqlOperator(const AString& token) {
    if (token == Task_Control::notEquals || token == Task_Control::caretEquals) return "<>";
    if (token == Task_Control::notLessThan || token == Task_Control::caretLessThan) return ">=";
    if (token == Task_Control::notGreaterThan || token == Task_Control::caretGreaterThan) return "<=";
    return token;
}

void followWhereContext(WhereContext& where, const AString& token) {
    if (token == "WHERE") where.replaceTop(1);
    else if (token == "(") where.push(where.top());
    else if (token == ")") where.pop();
    else if (token == "SELECT" || token == "GROUP" || token == "HAVING") where.replaceTop(0);
}

// One token of the clause, made into its token record.
SqlToken* makeToken(const ScanContext& context, const WhereContext& where, bool& like, const AString& token) {
    if (token[1] == context.hostChar) {
        // The item is looked up by its name's characters, as a column reference's is.
        auto* variable = new SqlHostVar(withoutShiftCodes(token.subString(2).str()), context.appl, context.process,
                                        context.clause);
        if (like) variable->likeNumber = ++SqlHostVar::max_likeNum;
        if (where.top() == 1) variable->inWhere = true;
        return new SqlToken(variable);
    }
    if (token[1] == '!') return new SqlToken(GetColumnName(token.subString(2), context.process.record));
    if (token == "LIKE" && context.type == SqlClauseWhere) {
        like = true;
        return new SqlToken(token);
    }
    if (token.length() < kLongLiteral) return new SqlToken(sqlOperator(token));
    if (Gex_Symbol* literal = longLiteral(token))
        return new SqlToken(new SqlHostVar(literal, context.appl, context.process, context.clause));
    return new SqlToken(token);
}

void scanClause(const ScanContext& context, WhereContext& where) {
    ClauseTokenizer tokenizer(module, context.text, context.hostChar);
    bool like = false;
    while (std::optional<AString> token = tokenizer.next()) {
        followWhereContext(where, *token);
        SqlToken* made = makeToken(context, where, like, *token);
        // Every host variable between LIKE and the next text is a LIKE operand.
        if (made->kind == SqlToken::Text && made->text != "LIKE") like = false;
        context.clause.tokens.addAsLast(new ObjectNode<SqlToken>(made));
    }
}

// Marks the host variables of a whole statement's INTO lists, and their indicators, as those
// that receive values: each list runs from an INTO that names host variables through host
// variables (each with its indicator after it, or after INDICATOR) separated by commas.
void markReceivingHostVariables(const SqlClause& clause) {
    std::vector<const SqlToken*> tokens;
    for (const SqlToken* token : objects<SqlToken>(clause.tokens)) tokens.push_back(token);
    const auto wordAt = [&tokens](std::size_t at) {
        return at < tokens.size() && tokens[at]->kind == SqlToken::Text ? std::string(tokens[at]->text.str())
                                                                          : std::string();
    };
    const auto receives = [&tokens](std::size_t at) {
        if (at >= tokens.size() || tokens[at]->kind != SqlToken::HostVariable) return false;
        tokens[at]->hostVar->receives = true;
        return true;
    };
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (wordAt(k) != "INTO" || !intoNamesHostVariables(wordAt, k)) continue;
        for (std::size_t at = k + 1; receives(at); at += 2) {
            if (wordAt(at + 1) == "INDICATOR") ++at;
            if (receives(at + 1)) ++at;
            if (wordAt(at + 1) != ",") break;
        }
    }
}

void scanStatement(Gex_Appl& appl, Gex_Process& process) {
    SqlStatement& statement = *process.sqlStatement;
    const CallerMemory& image = callerImage(module);
    const char hostChar = taskSet.ctlView().charSqlHostVar();
    WhereContext where;
    walkCallerList<SqlClauseNodeView>(module, statement.clauseList, "SQL clauses", [&](std::uint32_t address) {
        const SqlClauseNodeView node(image, address);
        const Enum_SqlClauseType type = clauseTypeOf(node.rawType());
        auto* clause = new SqlClause(type);
        statement.clauses.addAsLast(new ObjectNode<SqlClause>(clause));
        where.push(type == SqlClauseWhere ? 1 : 0);
        scanClause({*clause, appl, process, type, node.text(), hostChar}, where);
        if (type == SqlClauseStatement) markReceivingHostVariables(*clause);
    });
}

// REPLACE takes the flag of the update process it names; REPLACE and DELETE otherwise that of
// the first SETUPD or UPDATE process on the same record that builds its statement at run time.
void inheritDynamicSql(Gex_Process& process) {
    if (process.buildDynSql) return;
    if (process.procOption == OptREPLACE && process.updateProcess != nullptr) {
        process.buildDynSql = process.updateProcess->buildDynSql;
        return;
    }
    if (process.procOption != OptREPLACE && process.procOption != OptDELETE) return;
    for (const Gex_Process* other : objects<Gex_Process>(Gex_Process::list_pAll)) {
        if ((other->procOption == OptSETUPD || other->procOption == OptUPDATE) && other->record == process.record &&
            other->buildDynSql) {
            process.buildDynSql = true;
            return;
        }
    }
}

bool readsThroughCursor(const Gex_Process& process) {
    switch (process.procOption) {
    case OptSETINQ:
    case OptSETUPD:
    case OptUPDATE: return true;
    // A prepared SELECT is read through a cursor: a statement built per execution or one that
    // names its table through a host variable.
    case OptINQUIRY: return !process.hasSqlSingleRow || process.buildDynSql || process.hasHostVarTableName;
    default: return false;
    }
}

// A record item at level 77, in a group or a group itself cannot be a host variable.
bool isGroupOrLevel77(const Gex_Symbol& symbol) {
    const auto* item = dynamic_cast<const Gex_RecordTableItem*>(&symbol);
    return item != nullptr && (item->level_ == 77 || item->parentItem != nullptr || item->firstChild != nullptr);
}

bool needsStandin(const SqlHostVar& variable) {
    const Gex_Symbol& symbol = *variable.symbol;
    const std::uint32_t kind = symbol.symbolType();
    const std::uint32_t recordItemKinds = SymLevel77WorkStor | SymRecordItem | SymHdbSegmentItem | SymSqlRowItem;
    const Enum_SqlClauseType type = variable.clause->type;
    if (variable.subscript != nullptr) return true;
    if (kind == SymTableColumn) return true;
    if ((kind & recordItemKinds) != 0 && isGroupOrLevel77(symbol)) return true;
    if ((type == SqlClauseWhere || type == SqlClauseStatement) && symbol.evenSql() &&
        (symbol.dataType() == TypePACK || symbol.dataType() == TypePACF))
        return true;
    if (symbol.wasAliased() || (symbol.owner() != nullptr && symbol.owner()->wasAliased())) return true;
    return hasDeclareSectionSql() && kind != SymSqlRowItem;
}

void assignStandins(Gex_Process& process) {
    for (SqlHostVar* variable : objects<SqlHostVar>(process.hostVars)) {
        if (variable->likeNumber != 0 || (variable->symbol->symbolType() & (SymLitDbcs | SymLitMixed)) != 0) continue;
        if (needsStandin(*variable)) variable->assignStandin();
        if (variable->symbol->symbolType() != SymSqlRowItem && variable->clause->type == SqlClauseInto)
            variable->assignIndicatorStandin();
    }
}

// Drops what an analysis before this one made, back to the processes' definitions.
void startAfresh() {
    for (Gex_Process* process : objects<Gex_Process>(Gex_Process::list_pAll)) {
        if (process->sqlStatement == nullptr) continue;
        deleteNodes(process->hostVars);
        process->sqlStatement->clearClauses();
        process->sqlCursor.reset();
        process->buildDynSql = process->definedBuildDynSql;
        process->hasHostVarColName = false;
        process->hasHostVarTableName = false;
    }
    for (Gex_Record* record : objects<Gex_Record>(Gex_Record::class_list)) {
        deleteNodes(record->sqlCursors);
        record->sqlRowNumber = 0;
    }
    Gex_Record::_numberOfSqlRows = 0;
    StandinSqlHostVar::deleteAll();
    SqlHostVar::max_likeNum = 0;
}
}  // namespace

void Task_GenAppl::analyzeSQL() {
    Gex_Appl& appl = applInWriting();
    startAfresh();
    for (Gex_Process* process : objects<Gex_Process>(Gex_Process::list_pAll)) {
        if (process->sqlStatement == nullptr) continue;
        StandinSqlHostVar::resetUseCounts();
        appl.hasSQLProcess = true;
        inheritDynamicSql(*process);
        if (process->buildDynSql) appl.requiresSQLPREPARE = true;
        // After the clause scan, which finds the table-name host variables.
        scanStatement(appl, *process);
        if (process->record != nullptr && readsThroughCursor(*process)) {
            SqlCursor::makeFor(*process);
            appl.hasSQLCursors = true;
        }
        assignStandins(*process);
    }
}
