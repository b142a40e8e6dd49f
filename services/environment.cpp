/*
 * Answers questions about double-byte characters from the character-set record whose address the
 * shared env object holds. Setting the address also replaces the platform's lead-byte ranges,
 * which isDBCSChar relies on. The blank, the asterisk and the environment test read the record
 * afresh through the current caller memory, so with an address set they work only during a run;
 * the letter Y and the dash do not use the record at all.
 */
#include "services/environment.h"

#include <vector>

#include "platform/codepage.h"
#include "services/run_statics.h"
#include "services/target_conversion.h"

Environment env;

namespace {
// No double-byte characters until a Control task names the character set.
void noCharacterSet() { env.setCharacterSet(0); }
RunStep characterSetForRun(&noCharacterSet);
}  // namespace

namespace {
CharacterSetView charSet(std::uint32_t address) {
    const CallerMemory* memory = CallerMemory::current();
    if (memory == nullptr) throw CallerMemoryError("character-set record read outside a run");
    return CharacterSetView(*memory, address);
}

// Converts a host-code double-byte character once; the first byte becomes the low-order byte.
std::uint16_t convertedOnce(std::uint16_t& cached, char first, char second) {
    // Zero marks a value not yet converted, so a conversion that yields 0 is repeated on the next
    // call.
    if (cached == 0) {
        char host[2] = {first, second};
        char converted[2] = {};
        targetsetAscii(converted, host, 2);
        // Converted bytes 0x81 0x40 become 0x4081; asBytes undoes this order.
        cached = static_cast<std::uint16_t>(static_cast<unsigned char>(converted[0]) |
                                            static_cast<unsigned char>(converted[1]) << 8);
    }
    return cached;
}
}  // namespace

void Environment::setCharacterSet(std::uint32_t address) {
    charSetAddress_ = address;
    std::vector<platform::LeadByteRange> ranges;
    if (address != 0) {
        CharacterSetView view = charSet(address);
        // The table spans offsets 10 to 69, so at most 30 pairs are read: i = 29 ends at byte 69,
        // and i = 30 would need byte 71. A low byte of 0 ends it sooner.
        for (std::uint32_t i = 0; CharacterSetView::kLeadRangesOffset + 2 * i + 1 < CharacterSetView::kLeadRangesEnd; ++i) {
            if (view.leadRangeLow(i) == 0) break;
            ranges.push_back({view.leadRangeLow(i), view.leadRangeHigh(i)});
        }
    }
    // Runs for address 0 too: the empty list then replaces the ranges of an earlier record.
    platform::setLeadByteRanges(ranges.data(), ranges.size());
}

std::uint16_t Environment::DbcsBlank() const {
    return charSetAddress_ ? charSet(charSetAddress_).dbcsBlank() : 0;
}

std::uint16_t Environment::DbcsAsterik() const {
    return charSetAddress_ ? charSet(charSetAddress_).dbcsAsterisk() : 0;
}

std::uint16_t Environment::DbcsY() const { return convertedOnce(dbcsY_, '\x42', '\xE8'); }

std::uint16_t Environment::DbcsDash() const { return convertedOnce(dbcsDash_, '\x42', '\x60'); }

ABoolean Environment::isDBCSEnvironment() const {
    // The address test comes first so that no view is made at address 0. A record whose first
    // range is empty also counts as single-byte.
    return charSetAddress_ != 0 && charSet(charSetAddress_).leadRangeLow(0) != 0;
}

ABoolean Environment::isDBCSChar(unsigned char byte) const { return platform::isLeadByte(byte); }

// AString::upperCase walks the text by the run's lead bytes, which are those of the record, and
// upper-cases its single-byte characters only.
void Environment::upperCase(AString& text) const { text.upperCase(); }

AString Environment::asBytes(std::uint16_t character) {
    char pair[2] = {static_cast<char>(character & 0xFF), static_cast<char>(character >> 8)};
    // The explicit length keeps a zero byte, as in 0x0041, from ending the text early.
    return AString(std::string(pair, 2));
}
