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
#include "driver/task_set.h"
#include "libraries/library_init.h"
#include "platform/caller_memory.h"
#include "services/files.h"
#include "services/module.h"
#include "services/run_statics.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "workbench/image_builder.h"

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

    // A list of entries of `size` bytes each, linked through the next address at `nextOffset`;
    // `fill` writes the fields of entry i. Returns the first entry's address.
    template <class Fill>
    std::uint32_t list(std::size_t count, std::uint32_t size, std::uint32_t nextOffset, Fill fill) {
        std::uint32_t first = 0, previous = 0;
        for (std::size_t i = 0; i < count; ++i) {
            std::uint32_t entry = image_.allocate(size);
            fill(i, entry);
            if (previous) image_.putU32(previous + nextOffset, entry);
            else first = entry;
            previous = entry;
        }
        return first;
    }

    // A Control record naming the target; taskSet points at it once the image is installed.
    void target(Enum_System system) {
        std::uint32_t record = image_.allocate(ControlRecordView::kSize);
        image_.putU32(record + 200, system);
        controlRecord_ = record;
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
