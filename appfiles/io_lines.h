// The line shapes that the I/O writers of files share: a statement line starting in a given
// column, the CALL of a run-time program named as a literal, and the file service request.
#pragma once

#include "model/quoted_text.h"
#include "platform/astring.h"
#include "services/code_generator.h"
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

// The request of the run-time file service on the file's control block, at column 14: the
// service number, the CALL and its two further operands.
inline void txmrFileServiceCall(Module& module, unsigned long site, const AString& file, const AString& program) {
    codeLine(module, site, 14, "MOVE QYZRTS-TXMR-FILE TO QYZRTS-SVCS-NUM");
    codeLine(module, site, 14, callUsingControlBlock(program));
    codeLine(module, site, 36, "QYZRTS-REQUEST-BLOCK");
    codeLine(module, site, 36, "QYZFILE-" + file + "-CONTROL");
}

}  // namespace io_lines
