// The double-byte environment of the run: which bytes start a double-byte character and what
// the double-byte blank and asterisk are, from the caller's character-set record.
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "platform/caller_memory.h"

// The workbench's character-set record (the Control record points to it).
class CharacterSetView : public RecordView {
public:
    static constexpr std::uint32_t kSize = 102;
    static constexpr std::uint32_t kDbcsBlankOffset = 8;
    static constexpr std::uint32_t kLeadRangesOffset = 10;
    static constexpr std::uint32_t kLeadRangesEnd = 70;
    static constexpr std::uint32_t kDbcsAsteriskOffset = 100;

    CharacterSetView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "character-set record") {}

    std::uint16_t dbcsBlank() const { return u16(kDbcsBlankOffset, "dbcsBlank"); }
    // The lead-byte range pair at index i (low, high); the list ends at a low byte of 0.
    std::uint8_t leadRangeLow(std::uint32_t i) const { return u8(kLeadRangesOffset + 2 * i, "leadByteLow"); }
    std::uint8_t leadRangeHigh(std::uint32_t i) const { return u8(kLeadRangesOffset + 2 * i + 1, "leadByteHigh"); }
    std::uint8_t dashLike(std::uint32_t i) const { return u8(70 + i, "dashLikeCharacter"); }
    std::uint8_t caret() const { return u8(73, "caret"); }
    std::uint8_t notSign() const { return u8(74, "notSign"); }
    std::uint16_t dbcsAsterisk() const { return u16(kDbcsAsteriskOffset, "dbcsAsterisk"); }
};

class Environment {
public:
    // The character-set record of the run; 0 means none (no double-byte characters).
    void setCharacterSet(std::uint32_t address);

    // Two-byte characters as 16-bit values, the first byte in the low-order position.
    std::uint16_t DbcsBlank() const;
    std::uint16_t DbcsAsterik() const;
    // The double-byte letter Y and dash of the host code (X'42E8', X'4260') converted to the
    // workstation's code page. Converted on first use and kept for the library's life: the
    // start of a run does not clear them.
    std::uint16_t DbcsY() const;
    std::uint16_t DbcsDash() const;
    ABoolean isDBCSEnvironment() const;
    ABoolean isDBCSChar(unsigned char byte) const;
    // Upper-cases in place without breaking double-byte characters.
    void upperCase(AString& text) const;

    // The two bytes of a 16-bit double-byte character in stored order.
    static AString asBytes(std::uint16_t character);

private:
    std::uint32_t charSetAddress_ = 0;
    // 0 until first converted.
    mutable std::uint16_t dbcsY_ = 0;
    mutable std::uint16_t dbcsDash_ = 0;
};

extern Environment env;
