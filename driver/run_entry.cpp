// The run entry: one call is one generation run. It resets every static of the libraries,
// reports progress, accepts and runs the tasks, closes the template manager, deletes everything
// the run created and returns the highest severity reported, the close included.
#include "driver/run_entry.h"

#include <exception>
#include <ostream>

#include "driver/symparm.h"
#include "libraries/library_init.h"
#include "platform/caller_memory.h"
#include "platform/system.h"
#include "services/caller_lists.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/control_record.h"
#include "services/files.h"
#include "services/message_text.h"
#include "services/module.h"
#include "services/run_statics.h"
#include "services/task_set.h"
#include "templates/template_mgr.h"

namespace {
Module module("ZQNCLMCP", "H3");

constexpr std::uint8_t kStartRecord = 52;
constexpr std::uint8_t kPhaseRecord = 53;

class ProgressWriter {
public:
    explicit ProgressWriter(int handle) : handle_(handle) {}
    void write(std::uint8_t code, std::uint32_t value) const {
        const std::uint8_t record[5] = {code, static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                        static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
        platform::writeHandle(handle_, record, sizeof record);
    }

private:
    int handle_;
};

void reportThread(const ProgressWriter& progress, std::uint32_t threadId) { progress.write(kStartRecord, threadId); }
void reportPhase(const ProgressWriter& progress, std::uint32_t phase) { progress.write(kPhaseRecord, phase); }

// The trace file: the member of the last Control request, ".trc", in the folder its parts go
// to. The trace starts before the Control task defines the run's symbolic parameters, so the
// output directory is substituted with the parameters of the request's own list.
AString traceFileName(const CallerMemory& memory, std::uint32_t taskList) {
    AString name;
    walkCallerList<TaskRequestView>(module, taskList, "task requests", [&](std::uint32_t request) {
        TaskRequestView node(memory, request);
        if (node.type() != TaskRequestView::kControl) return;
        ControlRecordView control(memory, node.data());
        SymParm::resolvePath(control.symbolicParameters(), control.genOut(), name);
        if (!name.empty() && name[name.length()] != '/') name += "/";
        AString member = control.mbrName();
        name += member + ".trc";
        refuseNameOutsideFolder(member, name);
    });
    return name;
}

// The message module of the run's first Control request, opened before anything of the run can
// fail (the trace file is opened before the Control task runs): every message of the run has
// its text. The Control task opens the module of each request again.
void openFirstMessageModule(const CallerMemory& memory, std::uint32_t taskList) {
    bool opened = false;
    walkCallerList<TaskRequestView>(module, taskList, "task requests", [&](std::uint32_t request) {
        TaskRequestView node(memory, request);
        if (opened || node.type() != TaskRequestView::kControl) return;
        openMessageModule(ControlRecordView(memory, node.data()).language());
        opened = true;
    });
}
}  // namespace

// Every static of the three libraries registers itself with its library (services/run_statics.h):
// constructing the libraries' statics gives each its start value.
void initRun() {
    constructRunStatics(kDriverLibrary);
    CR1initDLL();
    CR2initDLL();
}

namespace {
void termRun() {
    CR2termDLL();
    CR1termDLL();
    destroyRunStatics(kDriverLibrary);
}

// Reports an unexpected failure as a severe internal error without ending anything further.
void reportUnexpected(const char* what) {
    report(module, 9, 62, kSevSevere, {module.name(), AString("Unexpected failure: ") + what});
}

// What fails while the last build parts are written is reported (the manager reports its own
// severe conditions) and counts in the run's return code like any other failure.
void closeTemplateManager() {
    try {
        TemplateMgr::deleteTemplateMgr();
    } catch (const CndSevereError&) {
    } catch (const std::exception& e) {
        reportUnexpected(e.what());
    } catch (...) {
        reportUnexpected("unknown exception");
    }
}

// The objects of the run are deleted class list by class list, in the fixed order of their
// registration ranks. A failure there changes neither the return code nor the messages; it is
// traced, and the statics are destroyed all the same.
void deleteRunObjectsGuarded() {
    try {
        deleteRunObjects();
    } catch (const std::exception& e) {
        ZQN_TRACE(module, 1) << "Deleting the objects of the run failed: " << e.what() << std::endl;
    } catch (...) {
        ZQN_TRACE(module, 1) << "Deleting the objects of the run failed: unknown exception" << std::endl;
    }
}

void beepSevere() {
    for (unsigned frequency = 50; frequency < 400; frequency += 10) platform::beep(frequency, 25);
}
}  // namespace

void endRun() {
    closeTemplateManager();
    deleteRunObjectsGuarded();
    termRun();
}

extern "C" std::int32_t ZQNCLMCP(std::uint8_t* image, std::uint32_t imageSize, std::uint32_t parameterRecord) {
    CallerMemory memory(image, imageSize);
    CallerMemory::setCurrent(&memory);
    initRun();

    std::uint32_t taskList = 0, messageHandle = 0, progressHandle = 0, traceFlag = 0;
    try {
        ParameterRecordView parameters(memory, parameterRecord);
        taskList = parameters.taskList();
        messageHandle = parameters.messageHandle();
        progressHandle = parameters.progressHandle();
        traceFlag = parameters.traceFlag();
    } catch (const CallerMemoryError&) {
        // Without a parameter record there is no handle to report to.
        termRun();
        CallerMemory::setCurrent(nullptr);
        return 12;
    }
    Condition::setup(static_cast<int>(messageHandle));
    ProgressWriter progress(static_cast<int>(progressHandle));
    reportThread(progress, platform::threadId());

    std::string beepSetting;
    const bool beepOn = platform::scanEnv("ZQN_BEEP", beepSetting) && beepSetting == "YES";
    reportPhase(progress, 1);

    bool severe = false;
    try {
        openFirstMessageModule(memory, taskList);
        if (traceFlag != 0) module.start(traceFileName(memory, taskList), 6);
        reportPhase(progress, 2);
        taskSet.acceptTasks(taskList);
        reportPhase(progress, 3);
        taskSet.execute();
    } catch (const CndSevereError&) {
        severe = true;
    } catch (const CallerMemoryError& e) {
        reportUnexpected(e.what());
        severe = true;
    } catch (const std::exception& e) {
        reportUnexpected(e.what());
        severe = true;
    } catch (...) {
        reportUnexpected("unknown exception");
        severe = true;
    }
    if (severe && beepOn) beepSevere();
    // The program part the run failed in was never finished. Its writer outlives the run's
    // return code, which the teardown clears, so it is discarded here, before the teardown could
    // complete it.
    if (Condition::returnCode >= kSevSevere) gen.discardGen();

    closeTemplateManager();
    deleteRunObjectsGuarded();
    // Taken after the last build parts are written: the highest severity of every message the
    // run wrote, to its end.
    const std::int32_t returnCode = Condition::returnCode;
    reportPhase(progress, 4);
    termRun();
    CallerMemory::setCurrent(nullptr);
    return returnCode;
}
