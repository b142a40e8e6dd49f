// The sections that close a native file: the end of a browse and the release of a held record for
// a file with transaction-monitor I/O, the soft close a program makes for itself, and the hard
// close that closes the file for the whole run unit.
#pragma once

class Gex_File;

// Every close section of the file, in the order end-browse and unlock, soft close, hard close.
void genNativeCloseSections(const Gex_File& file);
