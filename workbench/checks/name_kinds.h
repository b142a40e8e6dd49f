// What each name of a definition stands for: a record, a map, a map variable, an item of an SQL
// row record, another item, a table or something that is no data. The statement checks ask it
// of the names that operands give.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "workbench/checks/member_checks.h"

// The kinds of data a name may stand for; a name may stand for several at once.
enum NameKind : unsigned {
    kRecord = 1,
    kMap = 2,
    kMapVariable = 4,
    kSqlRowItem = 8,
    kItem = 16,  // an item of a record, a table column, a global item
    kTable = 32,
    kOther = 64,  // a process, a statement group, a file, a segment, ...
};

// Every name the definition defines, with the kinds it stands for (member_checks.cpp).
// Worked out once for all the checks that ask (DefinedMembers::nameKinds).
NameTable<unsigned> namesOf(const DefinedMembers& members);
// Adds to `names` the names of the members that `taken` has not taken in yet, and takes them in.
void addNamesOf(const DefinedMembers& members, NameKindsTaken& taken, NameTable<unsigned>& names);

// Whether the record is an SQL row record.
bool isSqlRowRecord(const DefinitionValue& record);

// Whether the name is one of the generator's own words ("QYZ..."), which the definition does not
// define (statement_checks.cpp).
bool isSpecialWord(const std::string& name);

// The text of a token place, and whether it is a name to look up.
std::pair<std::string, bool> tokenText(const DefinitionValue& value);
// The same, a name token marked as a special word included: the analysis takes such a name for
// what the definition defines by it, where it defines one.
std::pair<std::string, bool> tokenNameText(const DefinitionValue& value);
