/*
 * Puts the lead bytes named by a definition's Control records in force for the lifetime of a
 * DefinitionLeadBytes object, and the earlier ones back when it ends. The setting is shared by the
 * whole process, so objects whose lifetimes overlap must end in the reverse order of their
 * creation.
 */
#include "workbench/definition_characters.h"

#include <nlohmann/json.hpp>

namespace {
// The ranges of the lead bytes in force, read back byte by byte.
std::vector<platform::LeadByteRange> leadBytesInForce() {
    std::vector<platform::LeadByteRange> ranges;
    for (unsigned byte = 1; byte < 256; ++byte) {
        if (!platform::isLeadByte(static_cast<unsigned char>(byte))) continue;
        // Extends the last range when this byte follows it directly. Ranges 129-140 and 141-159
        // therefore come back as one, 129-159: the same bytes, not the same list.
        if (!ranges.empty() && ranges.back().high + 1u == byte)
            ranges.back().high = static_cast<unsigned char>(byte);
        else
            ranges.push_back({static_cast<unsigned char>(byte), static_cast<unsigned char>(byte)});
    }
    return ranges;
}
}  // namespace

std::vector<platform::LeadByteRange> leadByteRangesOf(const std::vector<DefinitionValue>& controls) {
    std::vector<platform::LeadByteRange> ranges;
    for (const DefinitionValue& control : controls) {
        if (!control.json().is_object()) continue;
        const std::optional<DefinitionValue> set = control.member("characterSet");
        if (!set || !set->json().is_object()) continue;
        const std::optional<DefinitionValue> given = set->member("leadByteRanges");
        // elements() throws on anything but a list, so the type is tested first: malformed input
        // is skipped here, not refused.
        if (!given || !given->json().is_array()) continue;
        for (const DefinitionValue& range : given->elements()) {
            const DefinitionJson& bounds = range.json();
            if (!bounds.is_array() || bounds.size() != 2 || !bounds[0].is_number_unsigned() ||
                !bounds[1].is_number_unsigned())
                continue;
            const std::uint64_t low = bounds[0].get<std::uint64_t>(), high = bounds[1].get<std::uint64_t>();
            // Zero is never accepted as a lead byte, which is why leadBytesInForce can start at 1.
            if (low == 0 || high < low || high > 255) continue;
            ranges.push_back({static_cast<unsigned char>(low), static_cast<unsigned char>(high)});
        }
    }
    return ranges;
}

// before_ is filled in the initializer list, before the body replaces the ranges; read later, it
// would hold the new ones.
DefinitionLeadBytes::DefinitionLeadBytes(const std::vector<DefinitionValue>& controls) : before_(leadBytesInForce()) {
    const std::vector<platform::LeadByteRange> ranges = leadByteRangesOf(controls);
    platform::setLeadByteRanges(ranges.data(), ranges.size());
}

DefinitionLeadBytes::~DefinitionLeadBytes() { platform::setLeadByteRanges(before_.data(), before_.size()); }
