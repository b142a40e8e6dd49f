// A run as the caller hands it over: the caller image and the address of the parameter record
// in it (the task list, the message and progress handles, the trace flag).
#pragma once

#include <cstdint>
#include <vector>

#include "workbench/reader/image_builder.h"
#include "workbench/reader/record_layout.h"

struct RunImage {
    std::vector<std::uint8_t> bytes;
    std::uint32_t parameterRecord = 0;
    // The reader's warnings, each one line in UTF-8, written before the run starts.
    std::vector<std::string> warnings;
    // The workstation code page of the run (its conversion table's, as iconv names it), in which
    // the run writes its messages; null when the definition was not read.
    const char* workstationCodePage = nullptr;

    // Fills the parameter record's message and progress handles (file descriptors).
    void setHandles(int messageHandle, int progressHandle);
};

// The parameter record: the first task request (0: none), the trace flag, handles 0 until set.
std::uint32_t layOutParameterRecord(ImageBuilder& image, std::uint32_t taskList, std::uint32_t traceFlag);

// The layout table, for tests that lay the record out by hand.
const RecordLayout& parameterRecordLayout();
