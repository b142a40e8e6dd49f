// Builds the caller image of a run for tests: a parameter record, a task-request list and
// Control records with every text present, a character-set record and the given options.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "workbench/image_builder.h"

class RunBuilder {
public:
    RunBuilder();

    // A Control record; every text field holds an empty text unless set. Returns its address.
    std::uint32_t addControl(const std::string& genOut, const std::string& member,
                             const std::vector<std::pair<std::string, std::string>>& parameters = {{"QYZENV", "HXABATCH"}});
    void setWord(std::uint32_t control, std::uint32_t offset, std::uint32_t value) { image.putU32(control + offset, value); }
    void setText(std::uint32_t control, std::uint32_t offset, const std::string& text);
    void addRequest(std::uint8_t type, std::uint32_t data);
    void addGen(std::uint8_t type, const std::string& member) { addRequest(type, image.addText(member)); }
    void setTrace(bool on) { traceFlag_ = on; }
    std::uint32_t firstRequest() const { return firstRequest_; }

    // Runs ZQNCLMCP with the message and progress handles given; returns its result.
    std::int32_t run(int messageHandle, int progressHandle);

    ImageBuilder image;
    std::uint32_t characterSet = 0;

private:
    std::uint32_t firstRequest_ = 0;
    std::uint32_t lastRequest_ = 0;
    bool traceFlag_ = false;
};
