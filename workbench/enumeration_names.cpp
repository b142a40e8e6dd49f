/*
 * Builds the tables that pair the names a definition may use with their enumeration numbers.
 * Except for the devices, the entries come from asking enumToString about one number after
 * another. Each table is a local static, filled on the first call and then handed out by const
 * reference, so all callers share one copy.
 */
#include "workbench/enumeration_names.h"

#include <cstring>

#include "driver/option_enums.h"
#include "services/enum_texts.h"

namespace {
// Every value below 256 that the text function names (it answers "UNKNOWN" for the others).
template <class Enum>
EnumerationNames namedValues(const char* enumeration) {
    // The argument labels the table as a whole, such as "data type"; it is not one of the names.
    EnumerationNames result{enumeration, {}};
    for (unsigned value = 0; value < 256; ++value) {
        const char* text = enumToString(static_cast<Enum>(value));
        // The contents are compared, because equal texts need not share one address. An enumerator
        // whose own text is "UNKNOWN" gets no entry either.
        if (std::strcmp(text, "UNKNOWN") != 0) result.names.push_back({text, value});
    }
    return result;
}

// The device table's names, indexed by Enum_Device.
constexpr const char* kDeviceNames[] = {
    "6812-2", "6821-2",  "6811-1",  "6821-4", "6812-1", "6812-3", "6812-4", "6812-5",
    "6812-1B", "6812-2B", "6812-3B", "6812-4B", "6812-5B", "ANY-1D", "ANY-2D", "ANY-3D",
    "ANY-4D", "ANY-5D",  "ANY-D",   "PRINTER", "PRINT-B", "6831",   "6841D",  "6841P",
};
}  // namespace

const EnumerationNames& targetSystemNames() {
    // The language runs this initializer once, even when threads make the first call together, so
    // no caller sees a half-filled table.
    static const EnumerationNames names = [] {
        // These entries come first, so a search by number that stops at the first match, as
        // targetName does, finds this spelling before the one appended below.
        EnumerationNames result = namedValues<Enum_System>("target system");
        // QDB/VS is also written without its slash, as the QYZENV parameter names it.
        result.names.push_back({"QDBVS", SysQDBVS});
        return result;
    }();
    return names;
}

const EnumerationNames& nationalLanguageNames() {
    static const EnumerationNames names = namedValues<Enum_NLS>("national language");
    return names;
}

const EnumerationNames& fmwEattrNames() {
    static const EnumerationNames names = namedValues<Enum_FmwEattr>("extended-attribute setting");
    return names;
}

const EnumerationNames& commentLevelNames() {
    static const EnumerationNames names = namedValues<Enum_CommentLevel>("comment level");
    return names;
}

const EnumerationNames& txmrEntriesNames() {
    static const EnumerationNames names = namedValues<Enum_TxmrEntries>("TXMR entries");
    return names;
}

const EnumerationNames& dataModeNames() {
    static const EnumerationNames names = namedValues<Enum_DataMode>("data mode");
    return names;
}

const EnumerationNames& inputEditNames() {
    static const EnumerationNames names = namedValues<Enum_InputEdit>("input edit");
    return names;
}

const EnumerationNames& mathNames() {
    static const EnumerationNames names = namedValues<Enum_Math>("arithmetic");
    return names;
}

const EnumerationNames& printDestNames() {
    static const EnumerationNames names = namedValues<Enum_PrintDest>("print destination");
    return names;
}

const EnumerationNames& workDbNames() {
    static const EnumerationNames names = namedValues<Enum_WorkDB>("work database");
    return names;
}

const EnumerationNames& cobolVendorNames() {
    static const EnumerationNames names = namedValues<Enum_CobolVendor>("COBOL vendor");
    return names;
}

const EnumerationNames& deviceNames() {
    static const EnumerationNames names = [] {
        EnumerationNames result{"device", {}};
        // The position in the array is the number stored: "6812-2" gets 0 and "PRINTER" gets 19. A
        // name inserted before others would therefore renumber those after it.
        for (std::uint32_t value = 0; value < std::size(kDeviceNames); ++value)
            result.names.push_back({kDeviceNames[value], value});
        return result;
    }();
    return names;
}

const EnumerationNames& dataTypeNames() {
    static const EnumerationNames names = namedValues<Enum_DataType>("data type");
    return names;
}
