// Views of the entries of the Control record's lists: call links, record-conversion links,
// transfer links, file links, devices, and functions with their parameters. Each list runs
// from its first entry along the next addresses to an entry whose next address is 0. A 4-byte
// number of an entry is read through its low byte.
#pragma once

#include <cstdint>

#include "platform/caller_memory.h"

// Every field takes a 4-byte slot, including the bytes read with u8. The link to the next entry
// sits at 20, in the middle: serverId, locationName, luwControl and remAppType follow it.
class CallLinkEntryView : public RecordView {
public:
    // The last field starts at 36 and its slot runs to the end: 36 + 4 = 40, although only one
    // byte of it is read.
    static constexpr std::uint32_t kSize = 40;
    CallLinkEntryView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "call-link entry") {}

    // A pattern: "*" any run of characters, "?" any one character.
    AString calledName() const { return textAt(0, "calledName"); }
    AString convTableName() const { return textAt(4, "convTableName"); }
    std::uint8_t linkage() const { return u8(8, "linkage"); }
    std::uint8_t location() const { return u8(12, "location"); }
    std::uint8_t parmForm() const { return u8(16, "parmForm"); }
    std::uint32_t next() const { return u32(20, "next"); }
    AString serverId() const { return textAt(24, "serverId"); }
    AString locationName() const { return textAt(28, "locationName"); }
    std::uint8_t luwControl() const { return u8(32, "luwControl"); }
    std::uint8_t remAppType() const { return u8(36, "remAppType"); }
};

// Here the pattern comes behind the linkage and location bytes, and the conversion table is the
// first field, so offsets can't be carried over from the call-link entry.
class CrtxLinkEntryView : public RecordView {
public:
    // The link at 16 is the last field: 16 + 4 = 20.
    static constexpr std::uint32_t kSize = 20;
    CrtxLinkEntryView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "record-conversion link entry") {}

    AString convTableName() const { return textAt(0, "convTableName"); }
    std::uint8_t linkage() const { return u8(4, "linkage"); }
    std::uint8_t location() const { return u8(8, "location"); }
    // A pattern: "*" any run of characters, "?" any one character.
    AString recordName() const { return textAt(12, "recordName"); }
    std::uint32_t next() const { return u32(16, "next"); }
};

// The linkage byte lies between the two names, which puts the second name at 8 rather than 4.
class DxfrLinkEntryView : public RecordView {
public:
    static constexpr std::uint32_t kSize = 16;
    DxfrLinkEntryView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "transfer link entry") {}

    AString fromApplName() const { return textAt(0, "fromApplName"); }
    std::uint8_t linkage() const { return u8(4, "linkage"); }
    AString toApplName() const { return textAt(8, "toApplName"); }
    std::uint32_t next() const { return u32(12, "next"); }
};

// Same size as the record-conversion entry but a different order: offset 4 holds a text here and
// the linkage byte there, so one view must not be used on the other's entries.
class FileLinkEntryView : public RecordView {
public:
    static constexpr std::uint32_t kSize = 20;
    FileLinkEntryView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "file link entry") {}

    AString convTableName() const { return textAt(0, "convTableName"); }
    AString fileName() const { return textAt(4, "fileName"); }
    std::uint8_t linkage() const { return u8(8, "linkage"); }
    std::uint8_t location() const { return u8(12, "location"); }
    std::uint32_t next() const { return u32(16, "next"); }
};

// Both kinds are raw bytes. A caller that casts device() to its enum must check the range first,
// as the FmwDevice constructor does.
class DeviceEntryView : public RecordView {
public:
    static constexpr std::uint32_t kSize = 16;
    DeviceEntryView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "device entry") {}

    // Enum_FmwEattr: 1 YES, 2 NO, 3 NCD.
    std::uint8_t eattr() const { return u8(0, "eattr"); }
    // Enum_Device.
    std::uint8_t device() const { return u8(4, "device"); }
    AString options() const { return textAt(8, "options"); }
    std::uint32_t next() const { return u32(12, "next"); }
};

// Unlike the link and device entries, the link comes first, at 0. Each entry also starts a second
// list, that of its parameters.
class FunctionEntryView : public RecordView {
public:
    // The entry ends with a single byte at 20, not a 4-byte slot, hence 21 and not 24.
    static constexpr std::uint32_t kSize = 21;
    FunctionEntryView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "function entry") {}

    std::uint32_t next() const { return u32(0, "next"); }
    AString name() const { return textAt(4, "name"); }
    std::uint8_t returnCodeForm() const { return u8(8, "returnCodeForm"); }
    // Address of the first ParameterEntryView entry; the Function_Node constructor walks on from
    // there.
    std::uint32_t firstParameter() const { return u32(12, "firstParameter"); }
    AString extraText() const { return textAt(16, "extraText"); }
    std::uint8_t extraByte() const { return u8(20, "extraByte"); }
};

// The two descriptor bytes are packed side by side behind the link, without slots of their own.
class ParameterEntryView : public RecordView {
public:
    // A 4-byte link and two single bytes: 4 + 1 + 1 = 6.
    static constexpr std::uint32_t kSize = 6;
    ParameterEntryView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "function parameter entry") {}

    std::uint32_t next() const { return u32(0, "next"); }
    std::uint8_t firstByte() const { return u8(4, "firstByte"); }
    std::uint8_t secondByte() const { return u8(5, "secondByte"); }
};
