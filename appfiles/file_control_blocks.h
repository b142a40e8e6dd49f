// The shared control block (XCB) of a native file, QYZFILEX-<file>-CONTROL: the one block that
// every program of a run unit and the run-time services see for the file. A file the program
// opens itself has it in working storage as an EXTERNAL item; a dynamically allocated file has it
// in linkage, addressed through its file information block. Its layout is shared with the
// run-time services, so every field keeps its offset whichever form a field takes.
#pragma once

class Gex_File;

// The body of the file's block, below its 01-level line. A linkage block of an indexed file holds
// the file's primary key; a key longer than the block's 256-byte key area is reported.
void genXCB(const Gex_File& file);
