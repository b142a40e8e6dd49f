// The names under which a definition file may give the values of the enumerations it uses:
// the texts the generator itself shows for them (target systems, languages, the options of the
// Control record) and the device names of the device table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct EnumerationName {
    std::string name;
    std::uint32_t value;
};

struct EnumerationNames {
    const char* enumeration;
    std::vector<EnumerationName> names;
};

const EnumerationNames& targetSystemNames();
const EnumerationNames& nationalLanguageNames();
const EnumerationNames& fmwEattrNames();
const EnumerationNames& commentLevelNames();
const EnumerationNames& txmrEntriesNames();
const EnumerationNames& dataModeNames();
const EnumerationNames& inputEditNames();
const EnumerationNames& mathNames();
const EnumerationNames& printDestNames();
const EnumerationNames& workDbNames();
const EnumerationNames& cobolVendorNames();
const EnumerationNames& deviceNames();
const EnumerationNames& dataTypeNames();
const EnumerationNames& recordTypeNames();
const EnumerationNames& procOptionNames();
const EnumerationNames& tableTypeNames();
const EnumerationNames& appTypeNames();
const EnumerationNames& callParameterKindNames();
const EnumerationNames& additionalMemberKindNames();
const EnumerationNames& fileKindNames();
const EnumerationNames& pcbTypeNames();
const EnumerationNames& ssaRelOpNames();
const EnumerationNames& ssaBoolOpNames();
const EnumerationNames& sqlClauseTypeNames();
const EnumerationNames& mapHighlightNames();
const EnumerationNames& mapIntensityNames();
const EnumerationNames& mapColourNames();
