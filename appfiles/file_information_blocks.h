// The file information blocks of dynamically allocated files, declared in the LINKAGE SECTION:
// the run-time services keep one block per open file and hand the program its address.
#pragma once

class Gex_File;

// The block of one file.
void genFIB(const Gex_File& file);
