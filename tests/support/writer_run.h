// The harness of writer tests: a run of our own, a part that a writer writes into, and the
// part's lines read back with the unit tags cut or kept.
//
// WrittenPart is the part alone, for fixtures that keep a run of their own (a caller image they
// lay out themselves). WriterRun adds the run: either one whose options come from a Control
// record the test builds (it stands from the object's construction, so that symbols and
// statements made afterwards belong to it), or the tasks of a JSON definition (runTasks), which
// run in a run of their own. Fixtures that set up domain situations (a record with a file, a
// statement tree) build on these classes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "driver/tasks.h"
#include "services/code_generator.h"
#include "templates/template_mgr.h"
#include "tests/support/message_capture.h"
#include "tests/support/resource_dir.h"
#include "tests/support/run_builder.h"
#include "tests/support/run_context.h"
#include "tests/support/task_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"

// No folder of resource modules: the run reads the message and comment texts installed beside
// the program.
inline const std::string kInstalledResources;

// A part that a writer writes into, in a fresh output folder, and its lines read back.
class WrittenPart {
public:
    // Opens a part that the writer writes into; a part of that name written before is removed.
    // The extension is the one the run's target gives the part type.
    void open(const std::string& name = "PART", Enum_PartType type = PartApplProgram) {
        part_ = out_ / (name + "." + enumToExtension(type));
        std::remove(part_.c_str());
        gen.openGen(AString(name), type);
    }
    // Closes the open part without reading it.
    void close() { gen.closeGen(); }
    // Closes the open part and reads it back.
    std::vector<std::string> lines(LineTags tags = LineTags::Cut) {
        gen.closeGen();
        return partLines(part_, tags);
    }
    // The lines of the last part opened, closed first so that what the writer wrote before a
    // severe condition ended the run is on disk; none when no part was opened.
    std::vector<std::string> writtenLines(LineTags tags = LineTags::Cut) const {
        if (part_.empty()) return {};
        gen.closeGen();
        return partLines(part_, tags);
    }
    // The lines of a part that the run wrote itself, by its file name ("PAYROLL.CBL").
    std::vector<std::string> partNamed(const std::string& file, LineTags tags = LineTags::Cut) const {
        return partLines(out_ / file, tags);
    }
    void forgetPart() { part_.clear(); }

    // The output folder: the Control record's GENOUT.
    const TempDir& out() const { return out_; }

private:
    TempDir out_;
    std::string part_;
};

class WriterRun : public WrittenPart {
public:
    // `resources` is the folder the run reads its resource modules (messages, comments) from.
    explicit WriterRun(const std::string& resources = ResourceDir::fixtures()) {
        if (!resources.empty()) resources_.emplace(resources);
        run_.emplace();
    }
    WriterRun(const WriterRun&) = delete;
    WriterRun& operator=(const WriterRun&) = delete;

    // ---- A run from a Control record
    // A Control record whose output directory is the harness's own; its fields are set by name.
    std::uint32_t addControl(const std::string& member = "RUN") { return builder_.addControl(out().path(), member); }
    // A Control record of that target (its number) and comment level.
    std::uint32_t addControl(unsigned target, unsigned commentLevel) {
        const std::uint32_t record = addControl();
        builder_.set(record, "targSys", target);
        builder_.set(record, "commentLvl", commentLevel);
        return record;
    }
    // Takes the record's options; messages go to messages().
    void useControl(std::uint32_t record) { run_->control(builder_, record, messages_); }
    // The image as it stands, without a Control task (for tests of the caller records alone).
    void useImage() { run_->useImage(builder_); }
    // Ends this run and starts the next one (the caller image stays; a new Control record is taken
    // with useControl).
    void nextRun() { run_->nextRun(); }

    // ---- A run of a JSON definition's tasks
    // Runs the tasks in a run of their own (the Control-record run ends). A manager given here
    // takes the place of the one "QYZENV" names; `between` runs after every task. A severe
    // condition ends the tasks; severeEnd() tells.
    void runTasks(const std::string& definition, std::unique_ptr<TemplateMgr> manager = nullptr,
                  const std::function<void(Task&)>& between = {}) {
        run_.reset();
        tasks_.run(definition, std::move(manager), between);
    }
    bool severeEnd() const { return tasks_.severe(); }
    TaskRun& taskRun() { return tasks_; }

    // ---- Messages
    // The capture of the run that stands: the Control-record run's, or the tasks'.
    MessageCapture& messages() { return run_ ? messages_ : tasks_.messages(); }
    // The messages the action writes; it must end the run with a severe condition.
    std::string severe(const std::function<void()>& action) { return messages().severe(action); }

    RunBuilder& builder() { return builder_; }
    RunContext& runContext() { return *run_; }

private:
    std::optional<ResourceDir> resources_;
    MessageCapture messages_;
    RunBuilder builder_;
    std::optional<RunContext> run_;
    TaskRun tasks_;
};
