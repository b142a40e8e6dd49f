// Builds the caller image of a run for tests: a parameter record, a task-request list and
// Control records with every text present, a character-set record and the given options.
// Fields of the Control record are set by their names in the workbench's layout table.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/laid_out_record.h"
#include "workbench/reader/control_layout.h"
#include "workbench/reader/image_builder.h"

// The symbolic parameters a caller gives every run: the target family, and the user and the
// generation date and time that the parts control file names.
inline const std::vector<std::pair<std::string, std::string>> kCallerParameters = {
    {"QYZENV", "HXABATCH"}, {"QYZUSRID", "TESTER"}, {"QYZGDATE", "2026-01-02"}, {"QYZGTIME", "03.04.05"}};

// A Control record laid out in `image` as RunBuilder::addControl lays it out, for fixtures that
// build their own image; returns its address.
std::uint32_t layOutControl(ImageBuilder& image, const std::string& genOut, const std::string& member,
                            std::uint32_t characterSet = 0,
                            const std::vector<std::pair<std::string, std::string>>& parameters = kCallerParameters);

class RunBuilder {
public:
    RunBuilder();
    RunBuilder(const RunBuilder&) = delete;
    RunBuilder& operator=(const RunBuilder&) = delete;

    // A Control record; every text field holds an empty text unless set. Returns its address.
    std::uint32_t addControl(const std::string& genOut, const std::string& member,
                             const std::vector<std::pair<std::string, std::string>>& parameters = kCallerParameters);
    // Sets a field of a Control record by its name ("commentLvl"): a number, or a text.
    template <class Value>
    void set(std::uint32_t control, const std::string& name, const Value& value) {
        LaidOutRecord::at(image, controlRecordLayout(), control).set(name, value);
    }
    void addRequest(std::uint8_t type, std::uint32_t data);
    void addGen(std::uint8_t type, const std::string& member) { addRequest(type, image.addText(member)); }
    void setTrace(bool on) { traceFlag_ = on; }
    std::uint32_t firstRequest() const { return requests_.first(); }

    // Runs ZQNCLMCP with the message and progress handles given; returns its result.
    std::int32_t run(int messageHandle, int progressHandle);

    ImageBuilder image;
    std::uint32_t characterSet = 0;

private:
    LaidOutList requests_;
    bool traceFlag_ = false;
};
