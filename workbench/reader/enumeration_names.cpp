#include "workbench/reader/enumeration_names.h"

#include <cstring>

#include "services/enum_texts.h"
#include "services/option_enums.h"

namespace {
// Every value below 256 that the text function names (it answers "UNKNOWN" for the others).
template <class Enum>
EnumerationNames namedValues(const char* enumeration) {
    EnumerationNames result{enumeration, {}};
    for (unsigned value = 0; value < 256; ++value) {
        const char* text = enumToString(static_cast<Enum>(value));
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
    static const EnumerationNames names = [] {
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

const EnumerationNames& recordTypeNames() {
    static const EnumerationNames names = namedValues<Enum_RecordType>("record type");
    return names;
}

const EnumerationNames& procOptionNames() {
    static const EnumerationNames names = namedValues<Enum_ProcOption>("process option");
    return names;
}

// The kinds of application.
const EnumerationNames& appTypeNames() {
    static const EnumerationNames names{"application type", {{"MAIN", 0}, {"MAINBATCH", 1}, {"CALLED", 2}, {"CALLEDBATCH", 3}}};
    return names;
}

// What a call parameter of an application names.
const EnumerationNames& callParameterKindNames() {
    static const EnumerationNames names{"call parameter kind", {{"RECORD", 1}, {"MAP", 2}, {"ITEM", 3}}};
    return names;
}

// What an additional member of an application is.
const EnumerationNames& additionalMemberKindNames() {
    static const EnumerationNames names{"additional member kind", {{"TABLE", 1}, {"RECORD", 2}}};
    return names;
}

// The texts the table program's heading shows for the table types.
const EnumerationNames& tableTypeNames() {
    static const EnumerationNames names{"table type", {
        {"UNSPECIFIED", 0}, {"MATCHVALID", 1}, {"MATCHINVALID", 2}, {"RANGEMATCH", 3}, {"MESSAGE", 4},
    }};
    return names;
}

// The kinds of the Control record's file entries.
const EnumerationNames& fileKindNames() {
    static const EnumerationNames names{"file kind", {
        {"TDQUEUE", 1},  {"KIDX", 3},          {"MSGQ-SINGLE", 8}, {"MSGQ-MULTI", 9},
        {"BSEQ", 10},    {"LSQF", 11},         {"KIDX-DYNAMIC", 12}, {"SERIAL-RTS", 13},
        {"SPOOL", 14},   {"TSAUX", 15},        {"TSMAIN", 16},     {"KIDX-RTS", 17},
    }};
    return names;
}

// 0: the entry adds a segment to the PCB before it.
const EnumerationNames& pcbTypeNames() {
    static const EnumerationNames names{"PCB type", {{"SEGMENT", 0}, {"TP", 1}, {"DB", 2}, {"LSQF", 3}}};
    return names;
}

// The relational operators of a segment search argument: 0 to 5 by name, the other codes
// (6 to 17) by number.
const EnumerationNames& ssaRelOpNames() {
    static const EnumerationNames names = [] {
        EnumerationNames result{"SSA operator", {{"EQ", 0}, {"NE", 1}, {"GT", 2}, {"LT", 3}, {"GE", 4}, {"LE", 5}}};
        for (std::uint32_t value = 6; value <= 17; ++value) result.names.push_back({std::to_string(value), value});
        return result;
    }();
    return names;
}

// NONE: no qualification follows.
const EnumerationNames& ssaBoolOpNames() {
    static const EnumerationNames names{"SSA connector", {{"AND", 0}, {"OR", 1}, {"2", 2}, {"3", 3}, {"NONE", 255}}};
    return names;
}

// The clause types as the clause node codes them (0 to 16): by the keyword that leads the
// clause, or by number.
const EnumerationNames& sqlClauseTypeNames() {
    static const EnumerationNames names{"SQL clause type", {
        {"SELECT", 0},        {"INTO", 1},   {"SET", 2},     {"WHERE", 3},   {"4", 4},
        {"STATEMENT", 5},     {"FOR UPDATE OF", 6}, {"VALUES", 7}, {"COLUMNS", 8}, {"9", 9},
        {"FROM", 10},         {"UPDATE", 11}, {"DELETE FROM", 12}, {"13", 13}, {"INSERT INTO", 14},
        {"15", 15},           {"16", 16},
    }};
    return names;
}

// The highlight, intensity and colour codes of a map field.
const EnumerationNames& mapHighlightNames() {
    static const EnumerationNames names{"highlight", {{"DEFAULT", 0}, {"BLINK", 1}, {"REVERSE", 2}, {"UNDERSCORE", 3}}};
    return names;
}

const EnumerationNames& mapIntensityNames() {
    static const EnumerationNames names{"intensity", {{"NORMAL", 0}, {"DARK", 1}, {"BRIGHT", 2}}};
    return names;
}

const EnumerationNames& mapColourNames() {
    static const EnumerationNames names{"colour", {
        {"DEFAULT", 0}, {"BLUE", 1}, {"RED", 2}, {"PINK", 3}, {"GREEN", 4}, {"TURQUOISE", 5}, {"YELLOW", 6}, {"NEUTRAL", 7},
    }};
    return names;
}
