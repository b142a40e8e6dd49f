// A condition label of the label form: its level (0 for the labels an IF or WHILE makes, the
// nesting level for those of AND and OR) and its name, given the first time something jumps
// to it. Numbers run on through the whole run, so labels are unique within every program.
#pragma once

#include <cstdint>

#include "platform/astring.h"

class Gex_Label {
public:
    explicit Gex_Label(std::uint32_t level) : level(level) {}

    // "QYZCONDLBL-" and the next number of the run.
    static AString newConditionLabel();

    std::uint32_t level;
    AString name;  // empty until first jumped to

    // The number of the next condition label; 1 at the start of every run.
    static std::uint32_t nextLabel;
};
