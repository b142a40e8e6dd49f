// The open sections of native files: KIDX and BSEQ files with COBOL I/O or transaction-monitor
// I/O, and the files of the run-time services. Every I/O option but CLOSE performs the file's
// QYZOPEN-<file>, which joins the file's shared state in its XCB, follows a changed destination,
// re-opens the file when its open mode does not suit the option and opens it when it is closed
// in the run unit or was re-opened since this program last used it.
#pragma once

class Gex_File;

// The sections of one file: QYZOPEN, QYZOPENXCB for a dynamically allocated file, and the mode
// sections QYZOPENI, QYZOPENIO and QYZOPENO that its use needs.
void genNativeOpenSections(const Gex_File& file);
// The reset of the file's relative key or key value before a mode section opens it.
void genOpenKeyInit(const Gex_File& file);
