// Lead-byte ranges in force for a test's scope, and none again at its end.
#pragma once

#include <initializer_list>

#include "platform/codepage.h"

class LeadBytesInForce {
public:
    explicit LeadBytesInForce(std::initializer_list<platform::LeadByteRange> ranges = {}) { set(ranges); }
    ~LeadBytesInForce() { platform::setLeadByteRanges(nullptr, 0); }
    LeadBytesInForce(const LeadBytesInForce&) = delete;
    LeadBytesInForce& operator=(const LeadBytesInForce&) = delete;

    // The ranges read as they are set: the table copies them.
    void set(std::initializer_list<platform::LeadByteRange> ranges) {
        platform::setLeadByteRanges(ranges.begin(), ranges.size());
    }
    // The ranges when `inForce`, else none: the two halves of a table of cases.
    void setWhen(bool inForce, std::initializer_list<platform::LeadByteRange> ranges) {
        set(inForce ? ranges : std::initializer_list<platform::LeadByteRange>{});
    }
};
