// The definition head of the members that hold statements (processes and statement groups):
// the common head, then the address of the member's statement tree list.
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "platform/caller_memory.h"

class StatementMemberDefinitionView : public RecordView {
public:
    static constexpr std::uint32_t kSize = 20;
    StatementMemberDefinitionView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "member definition") {}

    std::uint32_t body() const { return u32(0, "body"); }
    AString name() const { return textAt(4, "name"); }
    AString date() const { return textAt(8, "date"); }
    AString time() const { return textAt(12, "time"); }
    // The statement tree list (_TREE_LIST), 0 for none.
    std::uint32_t treeList() const { return u32(16, "treeList"); }
};
