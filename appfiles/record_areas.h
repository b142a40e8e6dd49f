// The record I/O areas of native files in working storage: for each record that a process reads
// or writes on a file with COBOL I/O, transaction-monitor commands or the run-time file services,
// a frame QYZRCD-<record>-GP around the record that the run-time services find and check, and
// the one buffer of the TS queue commands.
#pragma once

class Gex_Record;

// The I/O area of one record, framed for the record's file.
void genNativeIOArea(const Gex_Record& record);
