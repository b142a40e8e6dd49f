// Runs a definition's Control, Define and GenAppl tasks and, once the GenAppl task has analysed
// the application, one writer of the application program into a part of its own; the test reads
// the part's lines without their tags. It can also read the program the GenAppl task wrote.
// A run that ends before the writer ran reads as no lines.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/application.h"
#include "services/code_generator.h"
#include "services/program_in_writing.h"
#include "tests/support/writer_run.h"
#include "tests/support/test_paths.h"

struct ApplRunOptions {
    std::string target = "HXABATCH";
    std::string commentLevel = "STATEMENTS";
    // Further Control fields, written as JSON members with a leading comma.
    std::string controlFields;
    // Sets analysis facts of PAYROLL after the Define task, before the GenAppl task runs.
    std::function<void(Gex_Appl&)> facts = nullptr;
    // Further symbolic parameters, written as JSON objects with a leading comma.
    std::string parameters = std::string();
};

// The binary usage word of each target.
inline std::string compOf(const std::string& target) {
    if (target == "DKWTXMR") return "COMP-5";
    if (target == "RXMDS") return "COMP-4";
    return "COMP";
}

// The application PAYROLL of a definition's members, analysed by the GenAppl task, and one
// writer run for it on the writer harness.
class ApplWriterRun {
public:
    using Writer = std::function<void(Task_GenAppl&)>;

    // `resources` is the folder the runs read their message and comment texts from: by default
    // the texts installed beside the program.
    explicit ApplWriterRun(const std::string& resources = kInstalledResources) : run_(resources) {}

    // The lines the writer wrote for the application PAYROLL of the members.
    std::vector<std::string> lines(const std::string& members, const Writer& writer, const ApplRunOptions& options = {}) {
        run(members, writer, options);
        EXPECT_FALSE(run_.severeEnd()) << run_.messages().raw();
        return run_.writtenLines();
    }

    // The program the GenAppl task wrote for the application PAYROLL.
    std::vector<std::string> programLines(const std::string& members, const ApplRunOptions& options = {}) {
        run(members, [](Task_GenAppl&) {}, options);
        EXPECT_FALSE(run_.severeEnd()) << run_.messages().raw();
        return run_.partNamed(std::string("PAYROLL.") + enumToExtension(PartApplProgram));
    }

    // Runs the tasks and the writer; the part holds what the writer wrote before a severe
    // condition ended the run.
    void run(const std::string& members, const Writer& writer, const ApplRunOptions& options = {}) {
        const std::string definition =
            R"({"tasks": [{"control": {"targSys": ")" + options.target + R"(", "language": "ENU", "genOut": ")" +
            run_.out().path() + R"(", "mbrName": "RUN", "commentLvl": ")" + options.commentLevel +
            R"(", "reservedWordsFileName": ")" + ZQN_TEST_FIXTURES + R"(/ZQNRES.WRD")" + options.controlFields +
            R"(, "symbolicParameters": [{"name": "QYZENV", "value": ")" + options.target + R"("})" + options.parameters + R"(]}},)" +
            R"( {"define": {"members": )" + members + R"(}}, {"genAppl": "PAYROLL"}]})";
        run_.forgetPart();
        run_.runTasks(definition, nullptr, [&](Task& task) {
            if (dynamic_cast<Task_Define*>(&task) != nullptr && options.facts) options.facts(*Gex_Appl::find("PAYROLL"));
            auto* genAppl = dynamic_cast<Task_GenAppl*>(&task);
            if (genAppl == nullptr) return;
            // The GenAppl task has written the program already; the writer writes again into a
            // part of its own, as at the start of a program: opening the program part starts the
            // per-program values afresh.
            run_.open("WRITER" + std::to_string(++parts_));
            try {
                WritingProgram writing(*genAppl->pAppl);
                writer(*genAppl);
            } catch (...) {
                // A severe condition ends the run: what the writer wrote before it stays readable.
                run_.close();
                throw;
            }
            run_.lines();
        });
    }

    // Runs the tasks and the writer, which must end the run with a severe condition; the
    // messages of the run.
    std::string severeMessages(const std::string& members, const Writer& writer, const ApplRunOptions& options = {}) {
        run(members, writer, options);
        EXPECT_TRUE(run_.severeEnd());
        return run_.messages().raw();
    }

    TaskRun& taskRun() { return run_.taskRun(); }
    // What the writer of the last run wrote, also when a severe condition ended it.
    std::vector<std::string> writtenLines() const { return run_.writtenLines(); }

private:
    WriterRun run_;
    unsigned parts_ = 0;
};
