// The double-byte characters of a definition's texts as the reader's checks see them: the lead
// bytes that the character sets of its Control requests give (leadByteRanges). The checks walk
// a text by characters through platform/characters.h, as the generator does once the run has
// set its character set; while a `DefinitionLeadBytes` lives, that walk takes these lead bytes.
#pragma once

#include <vector>

#include "platform/codepage.h"
#include "workbench/reader/definition_value.h"

// The lead-byte ranges of the character sets of these Control requests, all together: those
// given, or those of the conversion table's workstation code page where leadByteRanges is left
// out (runLeadBytes). A range that is not [low, high] of byte numbers is left to the layout.
std::vector<platform::LeadByteRange> leadByteRangesOf(const std::vector<DefinitionValue>& controls);

// Sets the platform's lead bytes to those of the Control requests and restores the ones in
// force before when it ends, so that checks may nest and a run set up afterwards starts from
// its own.
class DefinitionLeadBytes {
public:
    explicit DefinitionLeadBytes(const std::vector<DefinitionValue>& controls);
    ~DefinitionLeadBytes();
    DefinitionLeadBytes(const DefinitionLeadBytes&) = delete;
    DefinitionLeadBytes& operator=(const DefinitionLeadBytes&) = delete;

private:
    std::vector<platform::LeadByteRange> before_;
};
