// The opening of a mapping program: its heading comment, on the midrange target the compiler
// options, the identification division and the environment division up to the end of the
// SPECIAL-NAMES paragraph.
#include <ostream>

#include "driver/symparm.h"
#include "driver/tasks.h"
#include "mapgroup/mapping_program.h"
#include "model/files.h"
#include "services/code_generator.h"
#include "services/files.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/task_set.h"

namespace {
Module module("ZQNMPIDN", "G0");

constexpr unsigned long kProgramComment = 230;
constexpr unsigned long kFileFormComment = 231;

bool someFileChecksDuplicateKeys() {
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll))
        if (file->dupKeyCheck != 0) return true;
    return false;
}

void writeCompilerOptions() {
    if (taskSet.hasCobolRxmOPM())
        writeRows(module, {{col(8), "PROCESS COPY JXVOPMOP."}, {col(16), "NOTRUNC NOTRUNCMOVE"}});
    else
        writeRows(module, {{col(8), "PROCESS COPY JXVCBLOP."}, {col(16), "NOSTDTRUNC"}});
    if (someFileChecksDuplicateKeys()) codeLine(module, __LINE__, col(16), "DUPKEYCHK");
    codeLine(module, __LINE__, col(16), taskSet.ctlView().changePosSign() != 0 ? "CHGPOSSGN" : "NOCHGPOSSGN");
}

// The clauses of SPECIAL-NAMES; a period line ends the paragraph when one is written.
void writeSpecialNames() {
    bool clauses = false;
    // A run that sets no currency sign keeps the compiler's own.
    if (!taskSet.currencySign.str().empty() && taskSet.currencySign != "$") {
        AString clause = "CURRENCY SIGN IS " + taskSet.currencySignString();
        if (taskSet.currencySignSet() != 1) clause += " WITH PICTURE SYMBOL \"$\"";
        codeLine(module, __LINE__, col(12), clause);
        clauses = true;
    }
    if (taskSet.ctlView().decimalPoint() == ',') {
        codeLine(module, __LINE__, col(14), "DECIMAL-POINT IS COMMA");
        clauses = true;
    }
    if (runTarget().midrange && !taskSet.hasCobolRxmOPM()) {
        writeRows(module, {{col(12), "LINKAGE TYPE IS PROCEDURE FOR \"JXVRSVCS\""},
                                     {col(12), "LINKAGE TYPE IS PROCEDURE FOR \"JXVRSERR\""},
                                     {col(12), "LINKAGE TYPE IS PROCEDURE FOR \"JXVRSSGN\""}});
        clauses = true;
    }
    if (clauses) codeLine(module, __LINE__, col(12), ".");
}
}  // namespace

void Task_GenMapGroup::genMspIdentification() const {
    ZQN_TRACE(module, 1) << "Entering Task_GenMapGroup::genMspIdentification()" << std::endl;
    gen.Comment(module, __LINE__, mspKind() == MspBatchFile ? kFileFormComment : kProgramComment);
    gen.endLine();
    gen.CommentSeparator(module, __LINE__);
    if (runTarget().midrange) writeCompilerOptions();
    // The values of the paragraphs start in column 32.
    writeLines(module,
               {{col(8), "IDENTIFICATION DIVISION."},
                {col(8), "PROGRAM-ID.             " + mspName() + "."},
                {col(8), AString("AUTHOR.                 ") + SymParm::getValue("QYUAUTH,NONE")},
                {col(12), AString("INSTALLATION.       ") + SymParm::getValue("QYUINST,NONE")},
                {col(12), AString("DATE WRITTEN.       ") + taskSet.genDate + "."},
                {col(12), "DATE COMPILED."},
                {col(8), "ENVIRONMENT DIVISION."},
                {col(8), "CONFIGURATION SECTION."},
                {col(8), "SPECIAL-NAMES."}});
    writeSpecialNames();
    ZQN_TRACE(module, 1) << "Leaving Task_GenMapGroup::genMspIdentification()" << std::endl;
}
