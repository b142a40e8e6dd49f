// The writers of the host and midrange forms of a format module file: the raw image, and the
// host object deck that the linkage editor turns into a load module of one control section
// named after the format module.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "formatmodule/format_module.h"
#include "services/condition.h"
#include "services/files.h"
#include "services/module.h"
#include "services/target_conversion.h"

namespace {
Module module("ZQNMOOBJ", "A0");

constexpr std::uint32_t kLengthOffset = 8;
constexpr std::uint32_t kDirectoryOffset = 12;
constexpr std::uint32_t kDeviceCountOffset = 16;
constexpr std::uint32_t kFirstDeviceBlockWord = 56;
constexpr std::uint32_t kDeviceEntrySize = 16;
constexpr std::uint32_t kDirectoryHeaderSize = 4;
constexpr std::uint32_t kDirectoryEntrySize = 24;
// The trailer, device-block and edit-table words of a directory entry, from the entry's start.
constexpr std::uint32_t kDirectoryEntryWords[] = {12, 16, 20};
// The generation stamp copied to the END card: the clock time and the first version character.
constexpr std::uint32_t kStampOffset = 28;
constexpr unsigned kStampLength = 9;

constexpr unsigned kCardLength = 80;
constexpr unsigned kTxtDataLength = 56;
// Offsets and the length are 24-bit numbers on the cards.
constexpr std::uint32_t kCardAddressLimit = 0x1000000;
constexpr unsigned char kBlank = 0x40;

using Card = std::array<unsigned char, kCardLength>;

// Card columns count from 1.
unsigned char* column(Card& card, unsigned n) { return card.data() + n - 1; }

void putText(Card& card, unsigned col, const char* text, unsigned n) {
    asciiToEbcdic(reinterpret_cast<char*>(column(card, col)), text, n);
}

void putU16(Card& card, unsigned col, std::uint32_t value) {
    column(card, col)[0] = static_cast<unsigned char>(value >> 8);
    column(card, col)[1] = static_cast<unsigned char>(value);
}

void putU24(Card& card, unsigned col, std::uint32_t value) {
    column(card, col)[0] = static_cast<unsigned char>(value >> 16);
    putU16(card, col + 1, value);
}

// A card of blanks with X'02' and the card type in columns 1 to 4.
Card blankCard(const char* type) {
    Card card;
    card.fill(kBlank);
    card[0] = 0x02;
    putText(card, 2, type, 3);
    return card;
}
}  // namespace

void FormatModuleRaw::generate() {
    const std::uint32_t length = readU32BE(image().data() + kLengthOffset);
    open();
    write(image().data(), length);
    close();
}

void FormatModuleDeck::generate() {
    const unsigned char* bytes = image().data();
    const std::uint32_t length = readU32BE(bytes + kLengthOffset);
    if (length >= kCardAddressLimit)
        internalError(module, __LINE__,
                      title() + ": image length " + AString(length) +
                          " does not fit in the 24 bits of the offsets on an object deck's cards");
    if (length > image().size())
        internalError(module, __LINE__, title() + " states a length past its image");
    open();
    writeESD(bytes);
    writeTXT(bytes);
    // The relocated words of the image, in the order of the image: the directory's offset, the
    // device blocks' offsets, then per directory entry its trailer, device block and edit table.
    writeRLD(kDirectoryOffset);
    const std::uint32_t devices = readU16BE(bytes + kDeviceCountOffset);
    for (std::uint32_t i = 0; i < devices; ++i) writeRLD(kFirstDeviceBlockWord + kDeviceEntrySize * i);
    const std::uint32_t directory = readU32BE(bytes + kDirectoryOffset);
    const std::uint32_t entries = readU16BE(bytes + directory);
    for (std::uint32_t j = 0; j < entries; ++j)
        for (std::uint32_t word : kDirectoryEntryWords)
            writeRLD(directory + kDirectoryHeaderSize + kDirectoryEntrySize * j + word);
    writeEND(bytes);
    close();
}

void FormatModuleDeck::writeESD(const unsigned char* bytes) {
    ZQN_TRACE(module, 2) << "Writing ESD Card" << std::endl;
    Card card = blankCard("ESD");
    putU16(card, 11, 0x0010);
    putU16(card, 15, 0x0001);
    putText(card, 17, moduleName().str().c_str(), 8);
    std::memset(column(card, 25), 0x00, 5);
    std::memcpy(column(card, 30), bytes + kLengthOffset + 1, 3);
    writeCard(card.data());
}

void FormatModuleDeck::writeTXT(const unsigned char* bytes) {
    const std::uint32_t length = readU32BE(bytes + kLengthOffset);
    for (std::uint32_t offset = 0; offset < length; offset += kTxtDataLength) {
        const std::uint32_t n = std::min<std::uint32_t>(kTxtDataLength, length - offset);
        Card card = blankCard("TXT");
        putU24(card, 6, offset);
        putU16(card, 11, n);
        putU16(card, 15, 0x0001);
        std::memcpy(column(card, 17), bytes + offset, n);
        writeCard(card.data());
    }
}

void FormatModuleDeck::writeRLD(std::uint32_t offset) {
    ZQN_TRACE(module, 2) << "Writing RLD Card" << std::endl;
    Card card = blankCard("RLD");
    putU16(card, 11, 0x0008);
    putU16(card, 17, 0x0001);
    putU16(card, 19, 0x0001);
    *column(card, 21) = 0x0C;
    putU24(card, 22, offset);
    writeCard(card.data());
}

void FormatModuleDeck::writeEND(const unsigned char* bytes) {
    ZQN_TRACE(module, 2) << "Writing END Card" << std::endl;
    Card card = blankCard("END");
    putU16(card, 15, 0x0001);
    *column(card, 33) = 0x01;
    putText(card, 34, "OBJDECKPRODUCT", 9);
    std::memcpy(column(card, 44), bytes + kStampOffset, kStampLength);
    writeCard(card.data());
}

void FormatModuleDeck::writeCard(unsigned char* card) {
    char sequence[9];
    std::snprintf(sequence, sizeof sequence, "%08u", static_cast<unsigned>(cardSequence % 100000000));
    asciiToEbcdic(reinterpret_cast<char*>(card + 72), sequence, 8);
    ++cardSequence;
    write(card, kCardLength);
}
