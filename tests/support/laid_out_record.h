// Caller records laid out by hand in a test image, their fields written and read by the names
// of the workbench's layout tables, so that no test repeats an offset of a documented layout.
// A name the table does not know, or a value its field cannot hold, throws std::logic_error:
// the test fails and nothing is written.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "workbench/reader/image_builder.h"
#include "workbench/reader/member_layout.h"
#include "workbench/reader/record_layout.h"

template <class T>
concept FieldNumber = std::integral<T> || std::is_enum_v<T>;

class LaidOutRecord {
public:
    // A new zero-filled record of the layout's size and `extra` bytes more (for a text that ends
    // it).
    LaidOutRecord(ImageBuilder& image, const RecordLayout& layout, std::uint32_t extra = 0);
    // The record of that layout already at `address`.
    static LaidOutRecord at(ImageBuilder& image, const RecordLayout& layout, std::uint32_t address);

    std::uint32_t address() const { return address_; }
    const RecordLayout& layout() const { return *layout_; }

    // Writes the value into every field of the name (a key that fills two fields fills both): a
    // number into a numeric, character or bit field, or the address into a text or record field;
    // a text into a text field of any kind.
    template <FieldNumber T>
    LaidOutRecord& set(const std::string& name, T value) {
        return setNumber(name, static_cast<std::int64_t>(value));
    }
    LaidOutRecord& set(const std::string& name, const std::string& text);
    LaidOutRecord& set(const std::string& name, const char* text) { return set(name, std::string(text)); }
    // An inline text that may fill its field to the last byte, with no ending zero (as a caller
    // may hand it over).
    LaidOutRecord& setUnterminated(const std::string& name, const std::string& text);
    // The whole byte of flags that holds the bit field of that name, for cases given as a byte.
    LaidOutRecord& setFlagByte(const std::string& bitName, std::uint8_t flags);
    // The bytes of a byte-run field (key codes, device rows, lead-byte ranges) from its start.
    LaidOutRecord& setBytes(const std::string& name, const std::vector<std::uint8_t>& bytes);

    // The number a numeric, character, bit or address field holds.
    std::int64_t get(const std::string& name) const;
    // The address of the field in the image.
    std::uint32_t fieldAddress(const std::string& name) const;

private:
    LaidOutRecord(ImageBuilder& image, const RecordLayout& layout, std::uint32_t address, std::uint32_t size)
        : image_(&image), layout_(&layout), address_(address), size_(size) {}
    LaidOutRecord& setNumber(const std::string& name, std::int64_t value);
    std::vector<const FieldLayout*> fieldsNamed(const std::string& name) const;

    ImageBuilder* image_;
    const RecordLayout* layout_;
    std::uint32_t address_;
    std::uint32_t size_;
};

// A member's definition record: the body, and the head that points at it.
struct LaidOutMember {
    LaidOutMember(ImageBuilder& image, const MemberLayout& layout, std::uint32_t bodyExtra = 0);
    LaidOutRecord body;
    LaidOutRecord head;
};

// Entries of one layout linked through their "next" field in the order they are added.
class LaidOutList {
public:
    LaidOutList(ImageBuilder& image, const RecordLayout& layout) : image_(image), layout_(layout) {}
    // A new entry after the last; `extra` as for LaidOutRecord.
    LaidOutRecord add(std::uint32_t extra = 0);
    // The first entry's address, 0 for an empty list.
    std::uint32_t first() const { return first_; }

private:
    ImageBuilder& image_;
    const RecordLayout& layout_;
    std::uint32_t first_ = 0;
    std::uint32_t last_ = 0;
};
