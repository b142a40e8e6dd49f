// The I/O processes of files with COBOL I/O (BSEQ files, dynamically allocated KIDX files and
// KIDX files off the TXMR targets): each option's COBOL verb on the file's FD, with the file's
// shared control block kept up to date and every non-zero file status handed to the run-time
// file service. The browses SCAN and SCANBACK are in cobol_scans.h; both write in one unit.
#pragma once

#include "platform/astring.h"

class Gex_Process;
class Gex_Record;
class Module;

// The unit whose tag the lines of the COBOL I/O processes and scans carry.
extern Module cobolIoUnit;

// One option each; genCobolIOProcess writes the frame around them.
void genCobolIO_Add(const Gex_Record& record, const Gex_Process& process);
void genCobolIO_Close(const Gex_Record& record, const Gex_Process& process);
void genCobolIO_Delete(const Gex_Record& record, const Gex_Process& process);
void genCobolIO_Inquiry(const Gex_Record& record, const Gex_Process& process);
void genCobolIO_Replace(const Gex_Record& record, const Gex_Process& process);
void genCobolIO_Update(const Gex_Record& record, const Gex_Process& process);
// The status epilogue after each COBOL verb: a zero status clears the statuses, any other goes
// to the run-time file service; after a read in error the rest of the option is skipped.
void genCobolIO_Error(const Gex_Record& record, const Gex_Process& process);

namespace cobol_io {
// The file of the record; message 62 naming the record and the process when it has none.
const AString& fileName(const Gex_Record& record, const Gex_Process& process);
// <prefix>-<file>: the block that holds the file's requests and status in this program.
AString controlBlock(const Gex_Record& record, const Gex_Process& process);
// The group of the record's key field in the file's buffer: QYZBUF-<file>-<suffix>G; message 62
// when the record has no file key.
AString keyGroup(const Gex_Record& record, const Gex_Process& process);
// "NO LOCK" for a read of a keyed record on the midrange target when some process updates the
// file; empty otherwise.
AString lockPhrase(const Gex_Record& record);
// The key item, or the relative key item of a RELATIVE record, to the file; message 62 naming
// record and process when the record has none.
void keyIn(const Gex_Record& record, const Gex_Process& process);
// "READ " + phrase at that column, then "INTO <record>" and "OF QYZRCD-<record>-GP" + tail two
// columns further in.
void readInto(const Gex_Record& record, const AString& phrase, unsigned column, const AString& tail);
}  // namespace cobol_io
