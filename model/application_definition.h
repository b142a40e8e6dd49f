// The caller's records of an application member: the definition head with its flow word, the
// application body and the entries of its table-option, call-parameter and additional-member
// lists. (The main-process descriptors are read by model/process_definition.h.)
#pragma once

#include <cstdint>

#include "model/process_definition.h"
#include "platform/astring.h"
#include "platform/caller_memory.h"

// The common head and the word after it: non-zero asks for direct transfers in the flow.
class ApplDefinitionView : public RecordView {
public:
    static constexpr std::uint32_t kSize = 20;
    ApplDefinitionView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "application definition") {}

    std::uint32_t body() const { return u32(0, "body"); }
    AString name() const { return textAt(4, "name"); }
    AString date() const { return textAt(8, "date"); }
    AString time() const { return textAt(12, "time"); }
    std::uint32_t flowWord() const { return u32(16, "goToFlow"); }
};

class ApplBodyView : public RecordView {
public:
    static constexpr std::uint32_t kSize = 98;
    static constexpr unsigned kBypassKeys = 5;
    ApplBodyView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "application body") {}

    // `prologLength` bytes from the prolog address; empty without an address.
    AString prolog() const {
        const std::uint32_t text = u32(4, "prolog");
        return text == 0 ? AString() : memory().bytes(text, u32(0, "prologLength"), "application prolog");
    }
    std::uint32_t tableOptions() const { return u32(12, "tableOptions"); }
    std::uint32_t callParameters() const { return u32(20, "callParameters"); }
    std::uint32_t mainProcesses() const { return u32(24, "mainProcesses"); }
    std::uint32_t additionalMembers() const { return u32(28, "additionalMembers"); }
    std::uint8_t appType() const { return u8(32, "appType"); }
    std::uint8_t helpKey() const { return u8(33, "helpKey"); }
    // Slot 0 to 4.
    std::uint8_t bypassKey(unsigned slot) const { return u8(35 + slot, "bypassKeys"); }
    AString workStorName() const { return textBeforeNul(bytes(40, 19, "workStorName")); }
    AString mapGroupName() const { return textBeforeNul(bytes(59, 7, "mapGroupName")); }
    AString helpGroupName() const { return textBeforeNul(bytes(66, 7, "helpGroupName")); }
    AString firstMapName() const { return textBeforeNul(bytes(73, 9, "firstMapName")); }
    AString msgTablePrefix() const { return textBeforeNul(bytes(82, 5, "msgTablePrefix")); }
    AString psbName() const { return textBeforeNul(bytes(87, 9, "psbName")); }
    std::uint8_t execMode() const { return u8(96, "execMode"); }
    ABoolean usePFEquate() const { return (u8(97, "flags") & 0x01) != 0; }
};

class ApplTableOptionView : public RecordView {
public:
    static constexpr std::uint32_t kSize = 14;
    ApplTableOptionView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "table option") {}

    std::uint32_t next() const { return u32(0, "next"); }
    AString tableName() const { return textBeforeNul(bytes(4, 9, "tableName")); }
    ABoolean keepAfterUse() const { return (u8(13, "flags") & 0x02) != 0; }
};

class ApplCallParameterView : public RecordView {
public:
    // Up to the first byte of the name, which runs on to its zero byte.
    static constexpr std::uint32_t kSize = 6;
    ApplCallParameterView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "call parameter") {}

    std::uint32_t next() const { return u32(0, "next"); }
    std::uint8_t kind() const { return u8(4, "kind"); }
    AString name() const { return inlineText(5, "name"); }
};

class ApplAdditionalMemberView : public RecordView {
public:
    static constexpr std::uint8_t kTable = 1;
    static constexpr std::uint32_t kSize = 6;
    ApplAdditionalMemberView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "additional member") {}

    std::uint32_t next() const { return u32(0, "next"); }
    std::uint8_t kind() const { return u8(4, "kind"); }
    AString name() const { return inlineText(5, "name"); }
};
