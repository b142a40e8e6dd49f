// The line shapes that the I/O writers of files share: a statement line starting in a given
// column, and the CALL of a run-time program named as a literal.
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

}  // namespace io_lines
