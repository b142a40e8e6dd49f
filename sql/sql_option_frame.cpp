// The pieces every SQL I/O option writer is built from. Each writes its lines with the unit of
// the writer that asks for them, so that a line's tag names the option it belongs to.
#include "sql/sql_option_frame.h"

#include "model/processes.h"
#include "model/records.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/runtime_request.h"
#include "services/target_profile.h"
#include "services/task_set.h"
#include "sql/sql_cursor.h"
#include "sql/sql_host_var.h"
#include "sql/sql_statement.h"

namespace {
// The table-name host variables of the statement, in clause order and in each clause in the
// order of its host variables.
std::vector<const SqlHostVar*> tableNameVars(const Gex_Process& process) {
    std::vector<const SqlHostVar*> found;
    // A process may reach its writer without a statement; the list is then empty, and the test and
    // the checks built on it write no lines.
    if (process.sqlStatement == nullptr) return found;
    for (const SqlClause* clause : objects<SqlClause>(process.sqlStatement->clauses))
        for (const SqlHostVar* variable : objects<SqlHostVar>(clause->hostVars))
            if (variable->isTableNameVar) found.push_back(variable);
    return found;
}

// The test whether a table-name host variable no longer holds the value the template was
// prepared with. False when the statement has no table-name host variable.
bool tableNameTest(const SqlOptionFrame& frame, const SqlPrepare& prepare) {
    // Writes only the head of an IF, one alternative for each variable, and any one difference
    // makes it true. With variables numbered 3 and 5 in process P the values compared are
    // QYZTPL-P-V3 after "IF" and QYZTPL-P-V5 after "OR".
    const std::vector<const SqlHostVar*> variables = tableNameVars(frame.process);
    bool first = true;
    for (const SqlHostVar* variable : variables) {
        const AString name = prepare.hostItemNames ? variable->hostItemName() : variable->cobolName();
        const AString value = "QYZTPL-" + frame.name + "-V" + AString(variable->number);
        const AString lead = first ? "IF " : "OR ";
        const Col column = first ? col(12) : col(14);
        if (prepare.twoLineTest) {
            codeLine(frame.unit, __LINE__, column, lead + name + " NOT =");
            // The first value stands in column 14 in every writer; only the values after an "OR"
            // follow the writer's own column.
            codeLine(frame.unit, __LINE__, first ? col(14) : prepare.furtherValueColumn, value);
        } else {
            codeLine(frame.unit, __LINE__, column, lead + name + " NOT = " + value);
        }
        first = false;
    }
    // True means that an IF is now open in the generated program, so the caller has to write its
    // body and its END-IF.
    return !variables.empty();
}

void templateMoves(const Gex_Process& process, std::span<const Enum_SqlClauseType> kinds) {
    for (Enum_SqlClauseType kind : kinds) process.genSqlTemplateMoves(kind);
}

// A failed PREPARE leaves the option.
void hardErrorExit(const SqlOptionFrame& frame, unsigned column, unsigned goTo) {
    // Reads the hard-error condition of the status item, so it must come after the lines that set
    // the status. closeOpenCursor uses it too, after its PERFORM, so the exit does not belong to
    // PREPARE alone.
    codeLine(frame.unit, __LINE__, col(column), "IF QYZSTA-" + frame.status + "-HRD");
    codeLine(frame.unit, __LINE__, col(goTo), "GO TO " + frame.exit);
    codeLine(frame.unit, __LINE__, col(column), "END-IF");
}

// The value of a table-name host variable goes into the statement text that is prepared: before
// it is moved there, the generated program makes sure it is a table name (letters, digits, "_",
// "$", "#" and "@", up to three parts joined by single periods, no blank inside), and leaves the
// option with a hard error otherwise, so that no other text reaches the PREPARE. The counts: the
// characters before the first blank plus all blanks, which is the item's length only when no
// blank stands inside; the periods; the faults of form (a leading blank or period, two periods
// together, a period at the end). The characters of a table name are then blanked out, and any
// other character is left.
constexpr Row kTableNameCheck[] = {
    {col(14), "MOVE {name} TO QYZTNM-VALUE"},
    {col(14), "MOVE ZERO TO QYZTNM-CHARS QYZTNM-DOTS QYZTNM-FAULTS"},
    {col(14), "INSPECT QYZTNM-VALUE TALLYING QYZTNM-CHARS"},
    {col(16), "FOR CHARACTERS BEFORE INITIAL SPACE"},
    {col(14), "INSPECT QYZTNM-VALUE TALLYING QYZTNM-CHARS FOR ALL SPACE"},
    {col(14), "INSPECT QYZTNM-VALUE TALLYING QYZTNM-DOTS FOR ALL \".\""},
    {col(14), "INSPECT QYZTNM-VALUE TALLYING QYZTNM-FAULTS"},
    {col(16), "FOR LEADING SPACE LEADING \".\" ALL \"..\" ALL \". \""},
    {col(14), "INSPECT QYZTNM-VALUE CONVERTING"},
    {col(16), "\"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\" TO SPACE"},
    {col(14), "INSPECT QYZTNM-VALUE CONVERTING"},
    {col(16), "\"abcdefghijklmnopqrstuvwxyz_$#@.\" TO SPACE"},
    {col(14), "IF QYZTNM-CHARS NOT = LENGTH OF QYZTNM-VALUE"},
    {col(16), "OR QYZTNM-DOTS > 2 OR QYZTNM-FAULTS > ZERO"},
    {col(16), "OR QYZTNM-VALUE NOT = SPACES"},
    {col(16), "SET QYZSTA-{status}-HRD TO TRUE"},
    {col(16), "GO TO {exit}"},
    {col(14), "END-IF"},
};

// Checks each table-name variable, changed or not. For a ten-character value, "AB.CD" counts 5
// characters before the first blank plus 5 blanks, which is 10 and passes; "AB CD" counts 2 plus
// 6, which is 8 and fails. An all-blank value also reaches 10, but its leading blanks count as
// faults. The counts have to come before the CONVERTING lines, which blank out the characters
// counted.
void tableNameChecks(const SqlOptionFrame& frame) {
    for (const SqlHostVar* variable : tableNameVars(frame.process)) {
        const Fill fills[] = {{"name", variable->hostItemName()}, {"status", frame.status}, {"exit", frame.exit}};
        writeRows(frame.unit, kTableNameCheck, fills);
    }
}

AString templateTarget(const SqlOptionFrame& frame) { return "MOVE QYZTPL-" + frame.name + "-R TO QYZTPL-" + frame.name; }
}  // namespace

// Builds the names once, so that all lines of an option agree: prefix "X-" and process name P give
// the exit X-P-ERR. The frame keeps references to the unit and the process and must not outlive
// them.
SqlOptionFrame::SqlOptionFrame(Module& unit, const Gex_Process& process, Gex_Appl* appl, const char* exitPrefix,
                               bool needsStatement, bool recordOptional)
    : unit(unit), process(process), appl(appl), name(process.genName()), exit(exitPrefix + process.genName() + "-ERR") {
    if (needsStatement && process.sqlStatement == nullptr)
        internalError(unit, __LINE__, "Process " + process.gexName() + " has no SQL statement");
    if (process.record == nullptr && !recordOptional)
        internalError(unit, __LINE__, "Process " + process.gexName() + " has no SQL row record");
    // Without a record the status items take the process's name, so the QYZSTA- lines still have a
    // name to use.
    status = process.record != nullptr ? process.record->genName() : name;
    statement = process.SqlStatementName(appl);
}

const SqlCursor& ownCursor(const SqlOptionFrame& frame) {
    if (frame.process.sqlCursor == nullptr)
        internalError(frame.unit, __LINE__, "Process " + frame.process.gexName() + " has no SQL cursor");
    return *frame.process.sqlCursor;
}

// The callback runs before this returns, so callers may capture their locals by reference. They
// pass only the statement itself and write the status lines after the call, outside the loop.
void inRebindLoop(const SqlOptionFrame& frame, const std::function<void()>& statement) {
    frame.process.genSqlRebindLoopBegin(frame.appl);
    statement();
    frame.process.genSqlRebindLoopEnd(frame.appl);
}

// The command literal is moved before the PERFORM, so that it is in place when the error routine
// runs, and the status is copied only after the routine has returned.
void statusLines(const SqlOptionFrame& frame, Col column, const char* command, StatusMove move) {
    codeLine(frame.unit, __LINE__, column, AString("MOVE \"") + command + "\" TO QYZRTS-SQL-COMMAND");
    codeLine(frame.unit, __LINE__, column, "PERFORM QYZSQL-ERROR-ROUTINE");
    // The form that ends the sentence must not be used inside an open IF: in COBOL the period
    // closes every IF still open.
    if (move != StatusMove::twoLines) {
        codeLine(frame.unit, __LINE__, column,
                 "MOVE QYZRTS-SQLERR-STATUS TO QYZSTA-" + frame.status + "-RC" +
                     (move == StatusMove::oneLineEndingSentence ? "." : ""));
    } else {
        codeLine(frame.unit, __LINE__, column, "MOVE QYZRTS-SQLERR-STATUS");
        codeLine(frame.unit, __LINE__, col(column.value + 2), "TO QYZSTA-" + frame.status + "-RC");
    }
}

void closeOpenCursor(const SqlOptionFrame& frame) {
    codeLine(frame.unit, __LINE__, col(12), "IF NOT QYZCRS-" + frame.status + "-CLOS");
    codeLine(frame.unit, __LINE__, col(14), "PERFORM QYZCLOSCU-" + frame.status);
    // Stands inside the outer IF, so a close that fails leaves the option before the new cursor is
    // opened.
    hardErrorExit(frame, 14, 16);
    codeLine(frame.unit, __LINE__, col(12), "END-IF");
}

// The error number is set before the branch because both ways of reporting need it, and both end
// in the jump to QYZTERMINATE. The columns c1 and c2 and the byContent text serve only the
// midrange call, c3 only the services request.
void missingCursorError(const SqlOptionFrame& frame, const MissingCursorColumns& columns) {
    codeLine(frame.unit, __LINE__, columns.base, "MOVE 0086 TO QYZRTS-ERROR-NUM");
    if (runTarget().midrange) {
        codeLine(frame.unit, __LINE__, columns.base, callProgram(taskSet.uxrERR, ""));
        codeLine(frame.unit, __LINE__, columns.c1, "QYZRTS-CONTROL-BLOCK");
        codeLine(frame.unit, __LINE__, columns.c2, columns.byContent);
        codeLine(frame.unit, __LINE__, columns.c1, "QYZRTS-PRC-OBJ");
        codeLine(frame.unit, __LINE__, columns.c1, "LENGTH OF QYZRTS-PRC-OBJ");
    } else {
        servicesRequest(frame.unit, __LINE__,
                        {.column = columns.base, .operandColumn = columns.c3, .requestBlock = "QYZRTS-ERROR-REQUEST-BLOCK"});
    }
    codeLine(frame.unit, __LINE__, columns.base, "GO TO QYZTERMINATE");
}

// A COBOL paragraph name can only follow a completed sentence; without the period of "CONTINUE."
// the name would be read as part of the open statement. hardErrorExit and tableNameChecks jump to
// this paragraph, so a writer that uses them has to write it as well.
void exitParagraph(const SqlOptionFrame& frame, bool continueFirst, Col column) {
    if (continueFirst) codeLine(frame.unit, __LINE__, col(12), "CONTINUE.");
    codeLine(frame.unit, __LINE__, column, frame.exit + ".");
}

bool movesTemplateTarget() { return Targets::hxbAndZv.hasRunTarget(); }

// The reset, the cursor test and the table-name test come first because the block under the NEED
// switch must see what they decide. The PREPARE and its status check stand in that block, and its
// last line sets the switch to SKIP.
void prepareOnce(const SqlOptionFrame& frame, const SqlPrepare& prepare) {
    Module& unit = frame.unit;
    codeLine(unit, __LINE__, col(12), "IF QYZPRP-PREP-DESTROYED");
    codeLine(unit, __LINE__, prepare.resetColumn, "PERFORM QYZPRP-RESET-ALL-PREPARES");
    codeLine(unit, __LINE__, col(12), "END-IF");
    // An empty function counts as false, so a writer without a cursor test gets no lines here.
    if (prepare.cursorTest) prepare.cursorTest();
    // tableNameTest writes lines as well as giving an answer, so it must stay behind the flag, and
    // the END-IF below belongs to its true result only.
    if (frame.process.hasHostVarTableName && tableNameTest(frame, prepare)) {
        codeLine(unit, __LINE__, col(14), "SET QYZPRP-" + frame.name + "-NEED TO TRUE");
        // The checks precede the template moves: a name that is refused jumps to the exit before
        // any move has touched the template.
        tableNameChecks(frame);
        {
            // Pushes the moves two columns to the right, inside the IF; the scope ends before the
            // END-IF, which stays in column 12.
            const IndentScope moves = IndentScope::relative(2);
            templateMoves(frame.process, prepare.templateKinds);
        }
        codeLine(unit, __LINE__, col(12), "END-IF");
    }
    codeLine(unit, __LINE__, col(12), "IF QYZPRP-" + frame.name + "-NEED");
    {
        // The writers that open a cursor push their PREPARE; the others give its deeper columns.
        const unsigned shift = prepare.pushedStatement ? 2 : 0;
        // The columns below subtract what the push adds, so EXEC SQL lands in column 14 either
        // way: 14 + 0, or 12 + 2. What does shift is the text the process writes itself, such as
        // the begin and end of the rebind loop.
        const IndentScope pushed = IndentScope::relative(shift);
        inRebindLoop(frame, [&] {
            if (movesTemplateTarget())
                codeLine(unit, __LINE__, prepare.statementTarget ? col(13) : col(14 - shift), templateTarget(frame));
            codeLine(unit, __LINE__, col(14 - shift), "EXEC SQL");
            codeLine(unit, __LINE__, col(16 - shift), "PREPARE " + frame.statement);
            codeLine(unit, __LINE__, col(16 - shift), "FROM :QYZTPL-" + frame.name);
            codeLine(unit, __LINE__, col(14 - shift), "END-EXEC");
        });
        statusLines(frame, col(14 - shift), "PREPARE");
        hardErrorExit(frame, 14 - shift, prepare.goToColumn.value - shift);
    }
    // Reached only when the hard-error exit was not taken, so a failed PREPARE leaves the switch
    // at NEED.
    codeLine(unit, __LINE__, col(14), "SET QYZPRP-" + frame.name + "-SKIP TO TRUE");
    codeLine(unit, __LINE__, col(12), "END-IF");
}

// There is no switch and no table-name test here: the moves and the PREPARE run each time. No IF
// surrounds them, so the lines stand two columns further left than in prepareOnce.
void preparePerExecution(const SqlOptionFrame& frame, std::span<const Enum_SqlClauseType> templateKinds) {
    Module& unit = frame.unit;
    templateMoves(frame.process, templateKinds);
    inRebindLoop(frame, [&] {
        if (movesTemplateTarget()) codeLine(unit, __LINE__, col(12), templateTarget(frame));
        codeLine(unit, __LINE__, col(12), "EXEC SQL");
        codeLine(unit, __LINE__, col(14), "PREPARE " + frame.statement);
        codeLine(unit, __LINE__, col(14), "FROM :QYZTPL-" + frame.name);
        codeLine(unit, __LINE__, col(12), "END-EXEC");
    });
    statusLines(frame, col(12), "PREPARE");
    hardErrorExit(frame, 12, 14);
}

void staticClause(const Gex_Process& process, Enum_SqlClauseType type, unsigned long column) {
    // The process writes the clause lines itself, so the column reaches them through the
    // indentation, which is restored on return.
    const IndentScope clause = IndentScope::absolute(column);
    process.genSqlStaticClause(type);
}

void hostVarMoves(const Gex_Process& process, std::initializer_list<Enum_SqlClauseType> kinds) {
    for (Enum_SqlClauseType kind : kinds) {
        process.genSqlMovesToHostVars(kind);
        process.genSqlLengthRequests(kind);
    }
}

void openCursor(const SqlOptionFrame& frame, const SqlCursor& cursor, unsigned long usingColumn) {
    inRebindLoop(frame, [&] {
        codeLine(frame.unit, __LINE__, col(12), "EXEC SQL");
        codeLine(frame.unit, __LINE__, col(14), "OPEN " + cursor.Name(frame.appl));
        // The values for the parameter markers of a prepared statement are supplied at OPEN, hence
        // the USING list. A dynamically built statement gets none here, nor does one without a
        // table-name host variable.
        if (frame.process.hasHostVarTableName && !frame.process.buildDynSql) {
            const IndentScope usingList = IndentScope::absolute(usingColumn);
            frame.process.genSqlUsingList(SqlClauseWhere);
        }
        codeLine(frame.unit, __LINE__, col(12), "END-EXEC");
    });
}

void fetchInto(const SqlOptionFrame& frame, const SqlCursor& cursor, unsigned column) {
    inRebindLoop(frame, [&] {
        codeLine(frame.unit, __LINE__, col(column), "EXEC SQL");
        codeLine(frame.unit, __LINE__, col(column + 2), "FETCH " + cursor.Name(frame.appl));
        codeLine(frame.unit, __LINE__, col(column + 2), "INTO");
        // The list comes from the process that owns the cursor, not from the frame's, because the
        // two may differ and the INTO list has to match the columns that the cursor selects.
        staticClause(*cursor.process, SqlClauseInto, column + 4);
        codeLine(frame.unit, __LINE__, col(column), "END-EXEC");
    });
}

// Leaves the IF open in both forms; the caller writes the body and closes it.
void hardOrNotFoundTest(const SqlOptionFrame& frame, bool twoLines) {
    const AString hard = "QYZSTA-" + frame.status + "-HRD";
    const AString notFound = "QYZSTA-" + frame.status + "-NRF";
    if (twoLines) {
        codeLine(frame.unit, __LINE__, col(12), "IF " + hard);
        codeLine(frame.unit, __LINE__, col(14), "OR " + notFound);
    } else {
        codeLine(frame.unit, __LINE__, col(12), "IF " + hard + " OR " + notFound);
    }
}

// The fields carry the status name, normally the record's, so options of different processes on
// one record share them, and closeOpenCursor tests a name of the same group. Only the second move
// may end the sentence, since a period after the first would close an enclosing IF too early.
void recordOpenCursor(const SqlOptionFrame& frame, const SqlCursor& cursor, const char* state, bool endSentence) {
    codeLine(frame.unit, __LINE__, col(12), "MOVE " + AString(cursor.number) + " TO QYZCRS-" + frame.status + "-ID");
    codeLine(frame.unit, __LINE__, col(12),
             AString("MOVE \"") + state + "\" TO QYZCRS-" + frame.status + "-TYP" + (endSentence ? "." : ""));
}

void staticClauseUsing(const Gex_Process& process, Enum_SqlClauseType type, unsigned long column) {
    const IndentScope usingList = IndentScope::absolute(column);
    process.genSqlUsingList(type);
}

// Reads the record without a test, so a frame built with recordOptional must have one before it
// comes here. A caller interested in one option can pass it twice; a cursor is still listed once.
std::vector<const SqlCursor*> recordCursors(const SqlOptionFrame& frame, Enum_ProcOption first, Enum_ProcOption second) {
    std::vector<const SqlCursor*> found;
    for (const SqlCursor* cursor : objects<SqlCursor>(frame.process.record->sqlCursors))
        if (cursor->process->procOption == first || cursor->process->procOption == second) found.push_back(cursor);
    return found;
}
