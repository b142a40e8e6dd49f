// A run of our own around tests that call parts of the generator directly: the statics are
// reset as a run starts, a Control record built with RunBuilder takes the options, and the
// end of the test ends the run.
#pragma once

#include <memory>

#include "driver/run_entry.h"
#include "platform/caller_memory.h"
#include "services/condition.h"
#include "services/task_set.h"
#include "tests/support/message_capture.h"
#include "tests/support/run_builder.h"

class RunContext {
public:
    RunContext() { initRun(); }
    ~RunContext() {
        endRun();
        CallerMemory::setCurrent(nullptr);
    }
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;

    // Ends this run and starts the next one; the image stays the caller memory, and messages go
    // nowhere until the next `control` or Condition::setup.
    void nextRun() {
        endRun();
        initRun();
    }

    // Makes the builder's image the run's caller memory and takes the Control record's options;
    // messages go to `messages`.
    void control(RunBuilder& builder, std::uint32_t record, MessageCapture& messages) {
        memory_ = std::make_unique<CallerMemory>(builder.image.image());
        CallerMemory::setCurrent(memory_.get());
        Condition::setup(messages.handle());
        taskSet.control(record);
    }
    // The image as it stands, without a Control task (for tests of the caller records alone).
    void useImage(RunBuilder& builder) {
        memory_ = std::make_unique<CallerMemory>(builder.image.image());
        CallerMemory::setCurrent(memory_.get());
    }

private:
    std::unique_ptr<CallerMemory> memory_;
};
