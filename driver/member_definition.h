// The member definitions of a Define request: a singly linked list of nodes, each naming the
// member's type and its definition record, whose head all member types share.
#pragma once

#include <cstdint>

#include "platform/caller_memory.h"

class MemberDefinitionNodeView : public RecordView {
public:
    static constexpr std::uint32_t kSize = 12;
    enum Type : std::uint8_t {
        kApplication = 1,
        kItem = 2,
        kMap = 3,
        kMapGroup = 4,
        kProcess = 5,
        kPsb = 6,
        kRecord = 7,
        kStmtGroup = 8,
        kTable = 9,
    };

    MemberDefinitionNodeView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "member definition node") {}

    std::uint32_t next() const { return u32(0, "next"); }
    std::uint8_t type() const { return u8(4, "type"); }
    std::uint32_t definition() const { return u32(8, "definition"); }
};

// The head of every member's definition record; the words after it belong to the member type.
class MemberDefinitionView : public RecordView {
public:
    static constexpr std::uint32_t kSize = 16;
    MemberDefinitionView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "member definition") {}

    std::uint32_t body() const { return u32(0, "body"); }
    AString name() const { return textAt(4, "name"); }
    AString date() const { return textAt(8, "date"); }
    AString time() const { return textAt(12, "time"); }
};
