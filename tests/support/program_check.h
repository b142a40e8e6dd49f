// The completeness check of a generated COBOL program: a program never performs, branches to,
// moves, tests, computes, passes or hands to SQL a name it does not declare. The check reads the
// lines of a part (as `partLines` returns them, with or without line tags) and lists the names
// used and not declared, less the names the run-time copybooks declare.
#pragma once

#include <set>
#include <string>
#include <vector>

struct ProgramNames {
    // Section and paragraph headers, data items (FILLER excluded) and FD/SD names.
    std::set<std::string> declared;
    // Targets of PERFORM and GO TO; sending and receiving data names of MOVE, SET and COMPUTE;
    // the index of VARYING with its start and step; the operands of the conditions of IF,
    // EVALUATE, WHEN and UNTIL, of COMPUTE's expression and of
    // CALL ... USING; the host variables of EXEC SQL.
    std::set<std::string> used;
    // Every name that the code lines hold outside literals, in any statement.
    std::set<std::string> words;
};

// The names a program declares and uses. Comment lines and line tags are ignored, continuation
// lines are joined to the line they continue, EXEC ... END-EXEC blocks other than SQL are not
// read, and a name is taken without its qualifiers (OF/IN), subscripts and reference modification.
ProgramNames namesOf(const std::vector<std::string>& lines);

// The names used and not declared, in order.
std::vector<std::string> undeclaredNames(const std::vector<std::string>& lines);

// True for a name that the target's run-time copybooks (their stand-ins in tests/cobol/copybooks)
// or its transaction monitor's translator declare: the program uses their names and never
// declares them itself.
bool isRunTimeName(const std::string& name);

// The undeclared names that are not run-time names: empty for a complete program.
std::vector<std::string> unexplainedNames(const std::vector<std::string>& lines);
