// The item that holds the name of an SQL row record's table: an sqlTables entry with hostVariable
// names it as a host variable (":TABNAME"), and the analysis of the SQL of a process on the record
// looks it up like any host variable.
#include <cctype>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/codepage.h"
#include "workbench/checks/member_checks.h"

namespace {
bool isNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '#' || c == '@' || c == '$';
}
}  // namespace

void checkSqlTableVariables(const DefinedMembers& members) {
    const NameScopes& scopes = members.scopes();
    std::set<std::string> queried;  // the records of processes with SQL clauses
    for (const DefinitionValue& process : members.processes) {
        const std::optional<DefinitionValue> clauses = process.member("sqlClauses");
        if (clauses && !clauses->elements().empty()) queried.insert(textOf(process.member("procObjectName")));
    }
    for (const DefinitionValue& record : members.records) {
        const std::optional<DefinitionValue> tables = record.member("sqlTables");
        if (!tables || queried.count(textOf(record.member("name"))) == 0) continue;
        for (const DefinitionValue& table : tables->elements()) {
            const std::optional<DefinitionValue> flag = table.member("hostVariable");
            if (!flag || flag->flag() == 0) continue;
            const std::optional<DefinitionValue> given = table.member("name");
            std::string name = textOf(given);
            if (!name.empty() && !isNameCharacter(name.front())) name.erase(0, 1);
            name = name.substr(0, name.find('('));
            platform::mapCase(name.data(), name.size());
            if (!name.empty() && scopes.isKnownItem(name)) continue;
            (given ? *given : table)
                .refuse("the SQL table " + quoted(textOf(given)) + " of record " + textOf(record.member("name")) +
                        " is held by a host variable, and " + ::quoted(name) +
                        " is no item the definition defines: name the item that holds the table's name");
        }
    }
}
