// The keyword that leads a clause of a statement's text template; the clauses without one
// carry their own words.
#include <iterator>

#include "model/processes.h"
#include "services/condition.h"
#include "services/module.h"
#include "sql/sql_unit.h"

Module sqlDeclarationsUnit("ZQNSQCLS", "E4");

namespace {
Module& module = sqlDeclarationsUnit;

// By clause type 0 to 15; null: none.
constexpr const char* kKeywords[] = {
    "SELECT ", "INTO ",   "SET ",         nullptr, nullptr, nullptr,  "FOR UPDATE OF ", "VALUES ",
    nullptr,   "FROM ",   "UPDATE ",      "DELETE FROM ", nullptr, "INSERT INTO ", nullptr, nullptr,
};
}  // namespace

AString Gex_Process::sqlClauseKeyword(Enum_SqlClauseType type) const {
    if (type >= std::size(kKeywords)) internalError(module, __LINE__, "Undefined clause type encountered");
    const char* keyword = kKeywords[type];
    return keyword != nullptr ? AString(keyword) : AString();
}
