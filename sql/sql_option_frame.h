// What the writers of a process's SQL I/O option share: the names they build, the rebind loop
// around every statement, the status lines after it, the check that closes a cursor still open,
// the run-time error 0086 of a missing cursor, the prepare blocks of a dynamic statement and the
// exit paragraph.
#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

#include "platform/astring.h"
#include "services/program_lines.h"
#include "services/enums.h"
#include "sql/sql_clause_type.h"

class Gex_Appl;
class Gex_Process;
class Module;

// One call of an option writer: its unit, the process and the names its lines are built from.
struct SqlOptionFrame {
    // The process's record, statement and names. A process that reaches its writer without its
    // SQL statement (when `needsStatement`) or without an object record (unless `recordOptional`)
    // is an internal error of the writer's unit naming the process.
    SqlOptionFrame(Module& unit, const Gex_Process& process, Gex_Appl* appl, const char* exitPrefix,
                   bool needsStatement = true, bool recordOptional = false);

    Module& unit;
    const Gex_Process& process;
    Gex_Appl* appl;
    AString name;       // P, the process's COBOL name
    AString status;     // R, the object record's COBOL name (or P for a statement without one)
    AString statement;  // S, the name the statement is prepared under
    AString exit;       // the exit paragraph, without its period
};

// A process's cursor, or an internal error of the unit naming the process.
class SqlCursor;
const SqlCursor& ownCursor(const SqlOptionFrame& frame);

// The statement between begin and end of the rebind loop (DKWTXMR only; nothing elsewhere).
void inRebindLoop(const SqlOptionFrame& frame, const std::function<void()>& statement);

// How the status item is moved after a statement: on one line, on one that ends the sentence
// (SQLEXEC), or on two (INQUIRY's SELECT and FETCH).
enum class StatusMove : unsigned char { oneLine, oneLineEndingSentence, twoLines };
// The command literal, the error routine and the move of the status, in one column.
void statusLines(const SqlOptionFrame& frame, Col column, const char* command, StatusMove move = StatusMove::oneLine);

// Before a writer opens its own cursor: a cursor still open on the record is closed.
void closeOpenCursor(const SqlOptionFrame& frame);

// The columns of run-time error 0086 per writer (given for indentation 0).
struct MissingCursorColumns {
    Col base, c1, c2, c3;
    const char* byContent;
};
void missingCursorError(const SqlOptionFrame& frame, const MissingCursorColumns& columns);

// The exit paragraph, after "CONTINUE." when the writer's last sentence is still open.
void exitParagraph(const SqlOptionFrame& frame, bool continueFirst, Col column = col(8));

// The prepare of a dynamic statement from its template "QYZTPL-" + P.
struct SqlPrepare {
    std::span<const Enum_SqlClauseType> templateKinds;
    bool twoLineTest = true;          // else the one-line table-name test
    bool hostItemNames = true;        // the table-name test names host items, else COBOL names
    Col furtherValueColumn = col(16);  // the value line of a further alternative of the two-line test
    Col resetColumn = col(14);        // PERFORM QYZPRP-RESET-ALL-PREPARES
    Col goToColumn = col(16);         // GO TO after a failed PREPARE
    bool pushedStatement = false;     // the PREPARE lines under a relative push of 2
    bool statementTarget = false;     // SQLEXEC: the target move on one line in column 13
    std::function<void()> cursorTest = nullptr;  // REPLACE and DELETE: a change of cursor prepares again
};
// Prepared once, and again when the table named or the cursor changed, or the prepares were lost.
void prepareOnce(const SqlOptionFrame& frame, const SqlPrepare& prepare);
// Filled and prepared before every execution (a statement built per execution).
void preparePerExecution(const SqlOptionFrame& frame, std::span<const Enum_SqlClauseType> templateKinds);
// "MOVE QYZTPL-P-R TO QYZTPL-P" on the targets whose template has a length-prefixed text.
bool movesTemplateTarget();

// The process's static clause of that kind, its lines starting in the column.
void staticClause(const Gex_Process& process, Enum_SqlClauseType type, unsigned long column);
// The moves into host variables, then the length requests, for each kind in turn.
void hostVarMoves(const Gex_Process& process, std::initializer_list<Enum_SqlClauseType> kinds);
// After a whole statement: the values its INTO lists gave the standins of their host variables
// and indicators, moved back into the items.
void receivedValueMoves(const Gex_Process& process);

// The OPEN of the cursor, with the USING list of the WHERE clause of a statement prepared for a
// table-name host variable under that absolute indentation.
void openCursor(const SqlOptionFrame& frame, const SqlCursor& cursor, unsigned long usingColumn);
// The FETCH of the cursor INTO the host variables of its owner's INTO clause: EXEC SQL in the
// column, FETCH and INTO two further right, the clause four further.
void fetchInto(const SqlOptionFrame& frame, const SqlCursor& cursor, unsigned column);
// The head of the test of a hard error or no row: on two lines ("IF ... -HRD", "OR ... -NRF") or one.
void hardOrNotFoundTest(const SqlOptionFrame& frame, bool twoLines);
// "MOVE K TO QYZCRS-R-ID" and the cursor's state; "." ends the sentence when asked.
void recordOpenCursor(const SqlOptionFrame& frame, const SqlCursor& cursor, const char* state, bool endSentence);

// The template kinds of the writers that open a cursor: SETINQ and INQUIRY, SETUPD and UPDATE.
inline constexpr Enum_SqlClauseType kReadTemplateKinds[] = {SqlClauseSelect, SqlClauseFrom, SqlClauseWhere, SqlClause4};
inline constexpr Enum_SqlClauseType kUpdateTemplateKinds[] = {SqlClauseSelect, SqlClauseFrom, SqlClauseWhere,
                                                              SqlClauseForUpdateOf};
// The USING list of the clause of that kind, its line starting in the column.
void staticClauseUsing(const Gex_Process& process, Enum_SqlClauseType type, unsigned long column);

// The cursors of the process's record whose owner does one of the options, in the order they
// were made.
std::vector<const SqlCursor*> recordCursors(const SqlOptionFrame& frame, Enum_ProcOption first, Enum_ProcOption second);
