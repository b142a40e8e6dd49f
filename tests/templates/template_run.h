// A run of our own for the template tests: a Control record with the options a test sets, a
// folder for the generated parts ("out") and the small echo templates of tests/templates/echo,
// each of which writes one line naming its part type, its member and itself.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "services/message_text.h"
#include "services/task_set.h"
#include "templates/template_mgr.h"
#include "tests/support/message_capture.h"
#include "tests/support/run_builder.h"
#include "tests/support/run_context.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_paths.h"
#include "tests/support/written_lines.h"

inline std::string echoTemplates() { return std::string(ZQN_TEST_FIXTURES) + "/../templates/echo"; }

class TemplateRun : public ::testing::Test {
protected:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    explicit TemplateRun(const Parameters& parameters = {{"QYZENV", "HXABATCH"},
                                                         {"QYZUSRID", "usr1"},
                                                         {"QYZGDATE", "2026-12-12"},
                                                         {"QYZGTIME", "10.11.12"}})
        : control_(builder_.addControl(dir_ / "out", "RUN1", parameters)) {
        option("templateDirectory", echoTemplates());
    }

    // Control options; set before start().
    template <class Value>
    void option(const std::string& name, const Value& value) {
        builder_.set(control_, name, value);
    }
    // The Control task's options; a manager given here takes the place of the one "QYZENV"
    // names. Messages come without the catalogue: "0WNQ.CG.000.e <number>, <inserts>".
    void start(std::unique_ptr<TemplateMgr> manager = nullptr) {
        TemplateMgr::tm.reset(std::move(manager));
        run_.control(builder_, control_, messages_);
        setMessageModuleName("NOSUCHMODULE");
    }
    std::string out(const std::string& name = std::string()) const {
        return name.empty() ? dir_ / "out" : dir_ / ("out/" + name);
    }
    std::vector<std::string> lines(const std::string& name) const { return fileLines(out(name)); }

    MessageCapture messages_;
    TempDir dir_;
    RunBuilder builder_;
    std::uint32_t control_;
    RunContext run_;
};
