// The I/O writers' shared shapes: the requests of the run-time services on a file's control
// block, and the frame of a process's file I/O (open section, open test, exit paragraph).
#pragma once

#include <optional>
#include <vector>

#include "model/files.h"
#include "model/processes.h"
#include "model/records.h"
#include "platform/astring.h"
#include "services/condition.h"
#include "services/enums.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/runtime_request.h"
#include "services/target_profile.h"
#include "services/task_set.h"

namespace io_lines {

// The soft close of a file whose open its users share: the file is closed for this user, and
// when the open is still the one this user made, one user fewer counts, or the last user ends
// the open (the caller writes what the last user does after the ELSE, then writeSharedCloseEnd
// the END-IFs). Places: {f} the file's name. `unit` names the caller in messages.
void writeSharedClose(Module& unit, std::span<const Fill> fills);
void writeSharedCloseEnd(Module& unit, std::span<const Fill> fills);

// The transaction-monitor file service's request for a failed command, in that column, and the
// terminate test.
inline void txmrFileFailure(Module& module, unsigned long site, const AString& file, unsigned column) {
    servicesRequest(module, site,
                    {.service = "QYZRTS-TXMR-FILE",
                     .operands = {"QYZFILE-" + file + "-CONTROL"},
                     .column = col(column),
                     .terminate = TerminateTest{.column = col(column)}});
}

// The file service's request after a COBOL verb's non-zero status, in that column, and the
// terminate test unless the caller has none. The midrange target keeps the file's shared fields
// in the program's own block.
inline void fileStatusFailure(Module& module, unsigned long site, const AString& file, unsigned column,
                              bool terminate = true) {
    std::vector<AString> blocks;
    if (!runTarget().midrange) blocks.push_back("QYZFILEX-" + file + "-CONTROL");
    blocks.push_back("QYZFILE-" + file + "-CONTROL");
    servicesRequest(module, site,
                    {.service = "QYZRTS-FILE",
                     .operands = blocks,
                     .column = col(column),
                     .terminate = terminate ? std::optional(TerminateTest{.column = col(column)}) : std::nullopt});
}

// A run-time file service's request on the file with the record's area, in that column, and the
// terminate test.
inline void recordServiceRequest(Module& module, unsigned long site, const AString& service, const AString& file,
                                 const AString& record, unsigned column) {
    servicesRequest(module, site,
                    {.service = service,
                     .operands = {"QYZFILE-" + file + "-CONTROL", record, "OF QYZRCD-" + record + "-GP"},
                     .column = col(column),
                     .terminate = TerminateTest{.column = col(column)}});
}

// The paragraph that ends a process's file I/O: every GO TO of the option's lines leads there.
inline AString ioExitLabel(const AString& process) { return "QYZIOPR-" + process + "-END"; }

// The start of an option's lines on the file of the process's record, reached through its XCB:
// the PERFORM of the file's open section, then the skip of the option when the file is not open.
// CLOSE needs neither; DELETE and REPLACE test the open file in their key check. Returns the
// option's exit paragraph. A record without a file is a severe internal error.
inline AString ioOptionStart(Module& module, unsigned long site, const Gex_Record& record, const Gex_Process& process) {
    if (record.file == nullptr) internalError(module, static_cast<int>(site), "Record without a file: " + record.gexName());
    const AString& file = record.file->genName();
    const AString exitLabel = ioExitLabel(process.genName());
    const Enum_ProcOption option = process.procOption;
    if (option == OptCLOSE) return exitLabel;
    codeLine(module, site, col(12), "PERFORM QYZOPEN-" + file);
    if (option == OptDELETE || option == OptREPLACE) return exitLabel;
    codeLine(module, site, col(12), "IF NOT QYZFILEX-" + file + "-OPEN");
    codeLine(module, site, col(14), "GO TO " + exitLabel);
    codeLine(module, site, col(12), "END-IF");
    return exitLabel;
}

// The name of the record an UPDATE read, for the key check of a later DELETE or REPLACE.
inline void ioRecordReadForUpdate(Module& module, unsigned long site, const Gex_Record& record) {
    codeLine(module, site, col(12), "MOVE " + quotedLiteral(record.genName(), '"'));
    codeLine(module, site, col(14), "TO QYZFILEX-" + record.file->genName() + "-CURRENT");
}

// The end of an option's lines: the exit paragraph.
inline void ioExitParagraph(Module& module, unsigned long site, const AString& exitLabel) {
    codeLine(module, site, col(12), "CONTINUE.");
    codeLine(module, site, col(8), exitLabel + ".");
}

}  // namespace io_lines
