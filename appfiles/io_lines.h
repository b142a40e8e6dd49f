// The line shapes that the I/O writers of files share: a statement line starting in a given
// column, the CALL of a run-time program named as a literal, the file service request, and the
// frame of a process's file I/O (open section, open test, exit paragraph).
#pragma once

#include "model/files.h"
#include "model/processes.h"
#include "model/quoted_text.h"
#include "model/records.h"
#include "platform/astring.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/enums.h"
#include "services/module.h"

namespace io_lines {

// One code line of the writer's unit: the text starts in that column, plus the current indent.
inline void codeLine(Module& module, unsigned long site, unsigned column, const AString& text) {
    gen.Code(module, site) << (AString('\t') + static_cast<char>(column - 1) + ".") << text;
    gen.endLine();
}

// "CALL " + the program as a literal + " USING QYZRTS-CONTROL-BLOCK".
inline AString callUsingControlBlock(const AString& program) {
    return AString("CALL ") + quotedLiteral(program, '"') + " USING QYZRTS-CONTROL-BLOCK";
}

// The request of the run-time file service on the file's control block, at column 14 unless
// given: the service number, the CALL and its two further operands, 22 columns further right.
inline void txmrFileServiceCall(Module& module, unsigned long site, const AString& file, const AString& program,
                                unsigned column = 14) {
    codeLine(module, site, column, "MOVE QYZRTS-TXMR-FILE TO QYZRTS-SVCS-NUM");
    codeLine(module, site, column, callUsingControlBlock(program));
    codeLine(module, site, column + 22, "QYZRTS-REQUEST-BLOCK");
    codeLine(module, site, column + 22, "QYZFILE-" + file + "-CONTROL");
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
    codeLine(module, site, 12, "PERFORM QYZOPEN-" + file);
    if (option == OptDELETE || option == OptREPLACE) return exitLabel;
    codeLine(module, site, 12, "IF NOT QYZFILEX-" + file + "-OPEN");
    codeLine(module, site, 14, "GO TO " + exitLabel);
    codeLine(module, site, 12, "END-IF");
    return exitLabel;
}

// The name of the record an UPDATE read, for the key check of a later DELETE or REPLACE.
inline void ioRecordReadForUpdate(Module& module, unsigned long site, const Gex_Record& record) {
    codeLine(module, site, 12, "MOVE " + quotedLiteral(record.genName(), '"'));
    codeLine(module, site, 14, "TO QYZFILEX-" + record.file->genName() + "-CURRENT");
}

// The end of an option's lines: the exit paragraph.
inline void ioExitParagraph(Module& module, unsigned long site, const AString& exitLabel) {
    codeLine(module, site, 12, "CONTINUE.");
    codeLine(module, site, 8, exitLabel + ".");
}

}  // namespace io_lines
