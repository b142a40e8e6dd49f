// Whether a program uses SQL for its program-wide SQL pieces: the SQL communication area and
// request blocks, and the SQL error routine that every SQL statement performs.
#pragma once

class Gex_Appl;

// Some process works on an SQL row record, or the application calls the connect word; the
// request blocks also count an SQLEXEC process with a clause, the error routine any SQLEXEC
// process. A program without any process gets neither.
bool usesSqlRequestBlocks(const Gex_Appl& appl);
bool usesSqlErrorRoutine(const Gex_Appl& appl);
