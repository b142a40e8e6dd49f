// After a statement that returns values: for each host variable the check of its null
// indicator, which empties the item of a null value, and the move of a value back from the
// standin that received it, or the padding of a varying column for its fixed-length item; then
// the item's sign repair.
#include "model/items.h"
#include "model/processes.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "sql/sqi_requests.h"
#include "sql/sql_host_var.h"
#include "sql/sql_statement.h"

namespace {
Module module("ZQNSQIND", "A1");

const char* emptyValue(Enum_DataType type) {
    switch (type) {
    case TypeHEX: return "LOW-VALUES";
    case TypeCHA:
    case TypeDBCS:
    case TypeMIX: return "SPACES";
    default: return "ZERO";
    }
}
}  // namespace

void Gex_Process::genSqlNullIndicators(Enum_SqlClauseType type) const {
    const SqlClause* clause = findClause(sqlStatement.get(), type);
    if (clause == nullptr) return;
    for (const SqlHostVar* variable : objects<SqlHostVar>(clause->hostVars)) {
        const Gex_Symbol& symbol = *variable->symbol;
        const AString item = variable->hostItemName();
        if (symbol.symbolType() == SymMapVariable)
            codeLine(module, __LINE__, col(12), "SET QYZHAST-OUTPUT-SELECTED OF " + variable->internalMapName() + " TO TRUE");
        codeLine(module, __LINE__, col(12), "IF " + variable->indicatorCobolName() + " NEGATIVE");
        codeLine(module, __LINE__, col(14), AString("MOVE ") + emptyValue(symbol.dataType()) + " TO " + item);
        const unsigned char sqlClass = sqlClassOf(*variable);
        if (variable->standin != nullptr) {
            codeLine(module, __LINE__, col(12), "ELSE");
            codeLine(module, __LINE__, col(14), "MOVE " + variable->cobolName() + " TO " + item);
        } else if (sqlClass == 1 || sqlClass == 2) {
            codeLine(module, __LINE__, col(12), "ELSE");
            codeLine(module, __LINE__, col(14), "MOVE LENGTH OF QYZSQL-VAR-DATA OF " + variable->cobolName());
            codeLine(module, __LINE__, col(16), "TO QYZRTS-SQI-CHARS");
            sqiRequest(module, __LINE__, col(14), sqlClass == 2, "QYZRTS-PAD-SQL-ITEM", variable->cobolName());
        }
        codeLine(module, __LINE__, col(12), "END-IF");
        if (const auto* instance = dynamic_cast<const Gex_ItemInstance*>(&symbol)) instance->genSignFixup(item);
    }
}
