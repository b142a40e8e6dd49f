// The FILE-CONTROL paragraph of an application program: a SELECT entry for each used file that
// the program reads and writes with COBOL's own I/O statements; on RXMDS also I-O-CONTROL.
#pragma once

class Gex_File;

// The SELECT entry of one file, with the clauses its kind, organisation and the target need.
void genSelectEntry(const Gex_File& file);
// The ALTERNATE RECORD KEY clauses of an indexed file's alternate keys.
void genAlternateKeys(const Gex_File& file);
