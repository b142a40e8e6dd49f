// Runs the tasks of a JSON definition inside a run of our own, one task after the other, so
// that a test can look at (or change) the model between the tasks and after the last one. The
// run ends when the object goes or the next definition is run.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "driver/tasks.h"
#include "platform/caller_memory.h"
#include "services/condition.h"
#include "services/control_record.h"
#include "services/sequence.h"
#include "services/task_set.h"
#include "templates/template_mgr.h"
#include "tests/support/message_capture.h"
#include "tests/support/run_context.h"
#include "workbench/zqngen/definition_reader.h"

// A template manager that writes no build parts: a test that looks at the program alone.
class NoBuildParts : public TemplateMgr {
public:
    ABoolean open() override { return true; }
    ABoolean close() override { return true; }
    ABoolean add(const Gex_Appl*) override { return true; }
    ABoolean add(const Gex_MapGroup*) override { return true; }
    ABoolean add(const Gex_Table*) override { return true; }
    ABoolean processTemplate(const AString&, const char*, const AString&, OutputFile&) override { return true; }
};

class TaskRun {
public:
    TaskRun() = default;
    ~TaskRun() { finish(); }
    TaskRun(const TaskRun&) = delete;
    TaskRun& operator=(const TaskRun&) = delete;

    // Starts a run of the definition's tasks, messages going to a fresh capture. A manager
    // given here takes the place of the one "QYZENV" names (the Control task keeps a manager
    // that exists). `between` runs after every task. A severe condition ends the task loop as
    // it ends a run; `severe()` tells.
    void run(const std::string& definition, std::unique_ptr<TemplateMgr> manager = nullptr,
             const std::function<void(Task&)>& between = {}) {
        DefinitionOverrides overrides;
        overrides.checkMembers = checkMembers_;
        RunImage image = readDefinitionText(definition, "tasks.json", overrides);
        finish();
        messages_ = std::make_unique<MessageCapture>();
        run_.emplace();
        memory_ = std::make_unique<CallerMemory>(std::move(image.bytes));
        CallerMemory::setCurrent(memory_.get());
        Condition::setup(messages_->handle());
        TemplateMgr::tm.reset(std::move(manager));
        try {
            taskSet.acceptTasks(ParameterRecordView(*memory_, image.parameterRecord).taskList());
            for (Task* task : objects<Task>(taskSet.tasks)) {
                task->execute();
                if (between) between(*task);
            }
        } catch (const CndSevereError&) {
            severe_ = true;
        }
    }

    // Ends the run: the template manager is closed and deleted, the run's objects go.
    void finish() {
        run_.reset();
        severe_ = false;
    }

    bool severe() const { return severe_; }
    // The definitions that follow skip the reader's checks of what they name: for a test of
    // the generator's own defence against what the reader refuses.
    void skipReaderChecks() { checkMembers_ = false; }
    MessageCapture& messages() { return *messages_; }

private:
    std::unique_ptr<CallerMemory> memory_;
    std::unique_ptr<MessageCapture> messages_;
    std::optional<RunContext> run_;
    bool severe_ = false;
    bool checkMembers_ = true;
};
