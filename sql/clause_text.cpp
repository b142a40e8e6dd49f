// The text of one clause of a process's SQL statement, as one code line inside the EXEC SQL
// frame its caller writes: texts as the analysis left them, host variables by their SQL names
// and indicators. Host variables in an IN list and LIKE operands are written without indicator.
#include "model/processes.h"
#include "services/code_generator.h"
#include "services/module.h"
#include "sql/sql_host_var.h"
#include "sql/sql_statement.h"

namespace {
Module module("ZQNSQCLT", "A0");

void writeClause(const SqlClause& clause) {
    bool started = false;
    int inLists = 0;  // IN lists open
    int depth = 0;    // parentheses open inside them
    bool like = false;
    for (const SqlToken* token : objects<SqlToken>(clause.tokens)) {
        if (!started) {
            gen.Code(module, __LINE__);
            started = true;
        }
        if (token->kind == SqlToken::HostVariable) {
            const SqlHostVar& variable = *token->hostVar;
            gen << (inLists == 0 && !like ? variable.sqlNameWithIndicator(clause.type) : variable.sqlName());
            gen << " ";
            like = false;
            continue;
        }
        const AString& text = token->text;
        if (text == "IN") {
            gen << "IN ";
            ++inLists;
        } else if (text == "(") {
            gen << " (";
            if (inLists != 0) ++depth;
        } else if (text == ")") {
            gen << ") ";
            if (inLists != 0 && --depth == 0) --inLists;
        } else if (text == "LIKE") {
            gen << "LIKE ";
            like = true;
        } else if (text == ",") {
            gen << ", ";
        } else {
            gen << text << " ";
            like = false;
        }
    }
    if (started) gen.endLine();
}
}  // namespace

void Gex_Process::genSqlStaticClause(Enum_SqlClauseType type) const {
    if (sqlStatement == nullptr) return;
    const SqlClause* clause = sqlStatement->findClause(type);
    if (clause == nullptr) return;
    writeClause(*clause);
    // The column list that follows the target of an INSERT.
    if (type == SqlClauseInsertInto) {
        if (const SqlClause* columns = sqlStatement->findClause(SqlClauseColumns)) writeClause(*columns);
    }
}
