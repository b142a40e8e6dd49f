// What every statement generator writes around its own COBOL: the 4GL source lines of the
// block as numbered comment lines, the statement-trace lines that copy each source line into
// the trace request at run time, and the lines that load and address the tables a statement
// uses. The lines are read from the current text of Gex_Statement (mlecBuffer from
// offsetOfStartOfNextLine) and numbered on from lastWrittenLineNumber.
#pragma once

#include <cstdint>

#include "platform/astring.h"

class Gex_Statement;

// Source lines are wanted at comment level 4 (STATEMENTS) and above, or with the statement trace.
bool sourceLinesWanted();

// The statement's source lines up to `line`, or up to the last line of the block when `line` is
// past it, unless the statement writes no source comment or source lines are not wanted.
void genSourceComment(const Gex_Statement& statement, std::uint32_t line);

// Every source line after lastWrittenLineNumber up to `line`: "nnnnnn* " and the text from
// column 1 (a text over 64 characters on two such lines), each followed by its statement
// trace when the trace is on. Lines the text does not hold are written as the prefix alone.
void genSourceLines(std::uint32_t line);

// The statement trace of one source line: the prefix and the text moved into TRACE-STRING
// as a literal (in pieces of at most 59 characters when longer), then the trace routine.
void genStatementTrace(const AString& prefix, const AString& text);

// For each table of the statement's tablesUsed: its index into QYZTBL-INDEX and a perform of
// QYZTBL-GET-ADDRESS, under a test that the table is not accessed yet except for a MESSAGE table.
void genTableAddressing(const Gex_Statement& statement);
