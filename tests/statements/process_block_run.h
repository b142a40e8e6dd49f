// The block of the process THISPROC of the application PAYROLL written again into a part of its
// own, after the tasks of a run on the writer harness have analysed the application.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/application.h"
#include "model/processes.h"
#include "services/condition.h"
#include "services/program_in_writing.h"
#include "statements/statement.h"
#include "statements/stmt_tree.h"
#include "tests/support/writer_run.h"

// The lines THISPROC's block writes into the part THISPROC. The GenAppl task has written the
// program already; the block is written on its own, as at the start of a program. A severe end
// of the writer fails the test, and the lines written up to it are returned.
inline std::vector<std::string> processBlockLines(WriterRun& run, LineTags tags = LineTags::Cut) {
    Gex_Process* process = Gex_Process::find("THISPROC");
    EXPECT_NE(process, nullptr);
    if (process == nullptr) return {};
    run.open("THISPROC");
    try {
        Gex_Statement::startProgram();
        Gex_Appl& appl = *Gex_Appl::find("PAYROLL");
        WritingProgram writing(appl);
        process->stmtTree->generate(appl, process, process);
    } catch (const CndSevereError&) {
        ADD_FAILURE() << run.messages().raw();
    }
    return run.lines(tags);
}
