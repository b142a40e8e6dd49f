// The caller's memory as a 32-bit image. Every record, list and node that the caller hands
// over keeps its byte layout, with 32-bit little-endian addresses that are offsets into one
// image; address 0 is null. Every read is bounds-checked: an address or a text that leaves
// the image raises CallerMemoryError naming what was read, never a crash.
//
// Beside the caller's bytes the image keeps records of the system's own in the same layouts
// (the statement nodes that analysis builds), at addresses from kOwnBase up. They are read
// like the caller's records, so a tree may mix the two, and they leave the caller's bytes
// untouched. They live as long as the image.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/astring.h"

class CallerMemoryError : public std::runtime_error {
public:
    explicit CallerMemoryError(const std::string& what) : std::runtime_error(what) {}
};

class CallerMemory {
public:
    CallerMemory() = default;
    // Owns a copy of the image.
    explicit CallerMemory(std::vector<std::uint8_t> image);
    // A view over the caller's own bytes, which must outlive this object.
    CallerMemory(std::uint8_t* data, std::uint32_t size);
    CallerMemory(const CallerMemory&) = delete;
    CallerMemory& operator=(const CallerMemory&) = delete;

    // The first address of the system's own records.
    static constexpr std::uint32_t kOwnBase = 0x80000000u;

    // The size of the caller's bytes.
    std::uint32_t size() const { return size_; }
    // The bytes of the system's own records so far.
    std::uint32_t ownSize() const { return static_cast<std::uint32_t>(own_.size()); }
    static bool isOwn(std::uint32_t address) { return address >= kOwnBase; }

    // Keeps a copy of the bytes as a record of the system's own, 4-byte aligned; its address.
    std::uint32_t addOwn(const void* data, std::uint32_t length);

    std::uint8_t u8(std::uint32_t address, const char* what) const { return *span(address, 1, what); }
    std::uint16_t u16(std::uint32_t address, const char* what) const {
        const std::uint8_t* p = span(address, 2, what);
        return static_cast<std::uint16_t>(p[0] | p[1] << 8);
    }
    std::uint32_t u32(std::uint32_t address, const char* what) const {
        const std::uint8_t* p = span(address, 4, what);
        return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
               static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    }
    std::int32_t i32(std::uint32_t address, const char* what) const;
    // A NUL-terminated text that must end inside the image.
    AString text(std::uint32_t address, const char* what) const;
    // `length` bytes as they stand (a fixed-width field).
    AString bytes(std::uint32_t address, std::uint32_t length, const char* what) const;
    // Checked access to `length` bytes starting at an address.
    const std::uint8_t* span(std::uint32_t address, std::uint32_t length, const char* what) const {
        check(address, length, what);
        return isOwn(address) ? own_.data() + (address - kOwnBase) : data_ + address;
    }
    // Whether `length` bytes from the address lie in the image (the caller's bytes or the
    // system's own records); address 0 never does.
    bool holds(std::uint32_t address, std::uint32_t length) const {
        if (address == 0) return false;
        if (isOwn(address)) {
            const std::uint32_t offset = address - kOwnBase;
            return offset < own_.size() && length <= own_.size() - offset;
        }
        return address < size_ && length <= size_ - address;
    }

    // The only writes into the caller's memory: fields the system hands back to the caller.
    void putU32(std::uint32_t address, std::uint32_t value, const char* what);
    void putBytes(std::uint32_t address, const void* data, std::uint32_t length, const char* what);

    // The image of the current run (set by the run entry, cleared at its end).
    static const CallerMemory* current();
    static void setCurrent(CallerMemory* memory);
    static CallerMemory& currentForWrite();

private:
    // Every read passes here, so the test stays inline and only the error is made elsewhere.
    void check(std::uint32_t address, std::uint32_t length, const char* what) const {
        if (!holds(address, length)) refuse(address, length, what);
    }
    [[noreturn]] void refuse(std::uint32_t address, std::uint32_t length, const char* what) const;

    std::vector<std::uint8_t> owned_;
    std::uint8_t* data_ = nullptr;
    std::uint32_t size_ = 0;
    std::vector<std::uint8_t> own_;
};

// A fixed-width text field: the bytes before its first NUL (all of them without one).
inline AString textBeforeNul(const AString& field) {
    const unsigned nul = field.indexOf('\0');
    return nul == 0 ? field : field.plainSubString(1, nul - 1);
}

// A record in the image: its address, and reads of its fields at their offsets. Record views
// derive from it and name their fields; no code outside the views does offset arithmetic.
class RecordView {
public:
    std::uint32_t address() const { return address_; }
    bool isNull() const { return address_ == 0; }
    const CallerMemory& memory() const { return *memory_; }

protected:
    // A null address gives a null view; any other address must hold `size` bytes.
    RecordView(const CallerMemory& memory, std::uint32_t address, std::uint32_t size, const char* record)
        : memory_(&memory), address_(address), size_(size), record_(record) {
        if (address != 0 && !memory.holds(address, size)) memory.span(address, size, record);
    }

    // A field that lies in its record and in the image is read here; any other goes to the
    // read that names the field in its error.
    std::uint8_t u8(std::uint32_t offset, const char* field) const {
        return readable(offset, 1) ? memory_->u8(address_ + offset, "") : namedU8(offset, field);
    }
    std::uint16_t u16(std::uint32_t offset, const char* field) const {
        return readable(offset, 2) ? memory_->u16(address_ + offset, "") : namedU16(offset, field);
    }
    std::uint32_t u32(std::uint32_t offset, const char* field) const {
        return readable(offset, 4) ? memory_->u32(address_ + offset, "") : namedU32(offset, field);
    }
    std::int32_t i32(std::uint32_t offset, const char* field) const;
    // The text that the address stored in a field points to; empty for a null address.
    AString textAt(std::uint32_t offset, const char* field) const;
    // A fixed-width field, bytes as they stand.
    AString bytes(std::uint32_t offset, std::uint32_t length, const char* field) const;
    // A NUL-terminated text stored in the record itself.
    AString inlineText(std::uint32_t offset, const char* field) const;

private:
    bool readable(std::uint32_t offset, std::uint32_t width) const {
        return address_ != 0 && offset <= size_ && width <= size_ - offset && memory_->holds(address_ + offset, width);
    }
    std::uint8_t namedU8(std::uint32_t offset, const char* field) const;
    std::uint16_t namedU16(std::uint32_t offset, const char* field) const;
    std::uint32_t namedU32(std::uint32_t offset, const char* field) const;
    std::string describe(const char* field) const;
    std::uint32_t fieldAddress(std::uint32_t offset, std::uint32_t width, const char* field) const;

    const CallerMemory* memory_;
    std::uint32_t address_;
    std::uint32_t size_;
    const char* record_;
};
