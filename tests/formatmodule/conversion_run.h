// A run with a Control record of our own for the target-conversion tests: the target system,
// the conversion table name and, when asked, the lead bytes of a double-byte workstation.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "driver/run_entry.h"
#include "platform/caller_memory.h"
#include "services/condition.h"
#include "services/task_set.h"
#include "tests/support/laid_out_record.h"
#include "tests/support/message_capture.h"
#include "tests/support/run_builder.h"
#include "tests/support/run_context.h"
#include "tests/support/task_run.h"
#include "workbench/reader/character_set_layout.h"

class ConversionRun : public ::testing::Test {
protected:
    // Takes the options of a Control record for that target and conversion table name.
    void control(unsigned target, const std::string& tableName = "", bool doubleByte = false) {
        std::uint32_t record = builder_.addControl("out", "RUN");
        builder_.set(record, "targSys", target);
        builder_.set(record, "convTableName", tableName);
        if (doubleByte) {
            LaidOutRecord::at(builder_.image, characterSetLayout(), builder_.characterSet)
                .setBytes("leadByteRanges", {0x81, 0x9F, 0xE0, 0xFC});
        }
        // The run writes no build parts (its output folder is a name, not a folder of the test).
        TemplateMgr::tm.reset(std::make_unique<NoBuildParts>());
        run_.control(builder_, record, messages_);
    }
    RunBuilder builder_;
    MessageCapture messages_;
    RunContext run_;
};
