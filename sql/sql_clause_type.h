// The types of the clauses of an embedded SQL statement. The writers fix the meaning of most of
// them; the others pass through unchanged from the definition.
#pragma once

enum Enum_SqlClauseType : unsigned char {
    SqlClauseSelect = 0,       // the SELECT list
    SqlClauseInto = 1,         // the INTO list
    SqlClauseSet = 2,          // the SET list
    SqlClauseWhere = 3,        // the WHERE condition
    SqlClause4 = 4,            // follows WHERE in a cursor that is not for update
    SqlClauseStatement = 5,    // the whole statement text of an SQLEXEC process
    SqlClauseForUpdateOf = 6,  // the FOR UPDATE OF column list
    SqlClauseValues = 7,       // the VALUES list
    SqlClauseColumns = 8,      // the column list after the target of an INSERT
    SqlClauseFrom = 9,         // the FROM list
    SqlClauseUpdate = 10,      // the UPDATE target
    SqlClauseDeleteFrom = 11,  // the DELETE FROM target
    SqlClause12 = 12,
    SqlClauseInsertInto = 13,  // the INSERT INTO target
    SqlClause14 = 14,
    SqlClause15 = 15,
};
