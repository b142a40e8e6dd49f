// One run's worth of statics with a caller image that holds entries of the Control record's
// lists, for the tests of the objects built from them.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/control_lists.h"
#include "libraries/library_init.h"
#include "platform/caller_memory.h"
#include "services/files.h"
#include "services/module.h"
#include "services/run_statics.h"
#include "services/task_set.h"
#include "tests/support/laid_out_record.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "workbench/reader/control_layout.h"
#include "workbench/reader/control_lists_layout.h"
#include "workbench/reader/image_builder.h"

class ControlListRun : public ::testing::Test {
protected:
    void SetUp() override {
        CR1initDLL();
        CR2initDLL();
        constructRunStatics(kDriverLibrary);
        Module::bShowTrace = false;
        Module::traceLevel = 0;
    }

    void TearDown() override {
        CallLink::deleteAll();
        CrtxLink::deleteAll();
        DxfrLink::deleteAll();
        FileLink::deleteAll();
        FmwDevice::deleteAll();
        Function_Node::deleteAll();
        Operand_Description::deleteAll();
        Module::bShowTrace = false;
        Module::traceLevel = 0;
        taskSet.ctl = 0;
        destroyRunStatics(kDriverLibrary);
        CR2termDLL();
        CR1termDLL();
        CallerMemory::setCurrent(nullptr);
    }

    // A text in the image; an empty text is stored as a null address.
    std::uint32_t text(const std::string& value) { return value.empty() ? 0 : image_.addText(value); }

    // A list of `count` entries of the layout, linked in order; `fill` sets the fields of entry i.
    // Returns the first entry's address.
    template <class Fill>
    std::uint32_t list(std::size_t count, const RecordLayout& layout, Fill fill) {
        LaidOutList entries(image_, layout);
        for (std::size_t i = 0; i < count; ++i) {
            LaidOutRecord entry = entries.add();
            fill(i, entry);
        }
        return entries.first();
    }

    // A Control record naming the target; taskSet points at it once the image is installed.
    void target(Enum_System system) {
        controlRecord_ = LaidOutRecord(image_, controlRecordLayout()).set("targSys", system).address();
    }

    // Makes the image the current caller image (entries added later are not in it).
    void install() {
        memory_ = std::make_unique<CallerMemory>(image_.image());
        CallerMemory::setCurrent(memory_.get());
        taskSet.ctl = controlRecord_;
    }

    // Traces at the given level into a file of the temporary folder.
    void traceAt(unsigned level) {
        Module("ZQNTSCTL", "T1", kOtherUnits).start(AString(tracePath()), level);
    }
    std::string tracePath() const { return dir_ / "run.trc"; }
    // The trace lines after the module-tags table.
    std::vector<std::string> traceLines() { return traceLinesAfterTags(tracePath()); }

    ImageBuilder image_;
    std::unique_ptr<CallerMemory> memory_;
    std::uint32_t controlRecord_ = 0;
    TempDir dir_;
};
