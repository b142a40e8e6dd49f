// The body of a statement-group member: its statement text and its description.
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "platform/caller_memory.h"

class StmtGrpBodyView : public RecordView {
public:
    static constexpr std::uint32_t kSize = 12;
    StmtGrpBodyView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "statement group body") {}

    std::uint32_t textLength() const { return u32(0, "textLength"); }
    std::uint32_t text() const { return u32(4, "text"); }
    AString description() const { return textAt(8, "description"); }
};
