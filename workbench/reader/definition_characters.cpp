/*
 * Turns the character sets of Control requests into platform lead-byte ranges and keeps them in
 * force for one scope. Both the requests' set and the platform's current state go through the same
 * 255-byte scan, so what is saved can be put back in the same form.
 */
#include "workbench/reader/definition_characters.h"

#include <nlohmann/json.hpp>

#include "workbench/reader/character_set_layout.h"

namespace {
// The ranges of the bytes for which `isLead` holds.
template <typename IsLead>
std::vector<platform::LeadByteRange> rangesOf(IsLead isLead) {
    std::vector<platform::LeadByteRange> ranges;
    for (unsigned byte = 1; byte < 256; ++byte) {
        if (!isLead(byte)) continue;
        // Neighbouring lead bytes grow the last range: 0x81, 0x82 and 0xE0 give [0x81, 0x82] and
        // [0xE0, 0xE0].
        if (!ranges.empty() && ranges.back().high + 1u == byte)
            ranges.back().high = static_cast<unsigned char>(byte);
        else
            ranges.push_back({static_cast<unsigned char>(byte), static_cast<unsigned char>(byte)});
    }
    return ranges;
}

// The ranges of the lead bytes in force.
std::vector<platform::LeadByteRange> leadBytesInForce() {
    return rangesOf([](unsigned byte) { return platform::isLeadByte(static_cast<unsigned char>(byte)); });
}
}  // namespace

std::vector<platform::LeadByteRange> leadByteRangesOf(const std::vector<DefinitionValue>& controls) {
    const LeadByteSet lead = runLeadBytes(controls);
    return rangesOf([&lead](unsigned byte) { return lead[byte]; });
}

// The ranges in force are saved in the initializer, before the body replaces them.
DefinitionLeadBytes::DefinitionLeadBytes(const std::vector<DefinitionValue>& controls) : before_(leadBytesInForce()) {
    const std::vector<platform::LeadByteRange> ranges = leadByteRangesOf(controls);
    platform::setLeadByteRanges(ranges.data(), ranges.size());
}

DefinitionLeadBytes::~DefinitionLeadBytes() { platform::setLeadByteRanges(before_.data(), before_.size()); }
