/*
 * Converts one field in place between a table's workstation and host code pages. convertField
 * looks the table up by name and hands the field to the single-byte or the double-byte routine.
 * Both convert into a buffer kept per thread, check the result's length, and only then copy it
 * over the field, so a failure leaves the field as it was.
 */
#include "platform/code_page_service.h"

#include <cstring>
#include <string>

#include "platform/codepage_conversion.h"

namespace {
constexpr std::size_t kNameLength = 8;
constexpr char kShiftOut = '\x0E';
constexpr char kShiftIn = '\x0F';

// Stands apart from kTables, so conversionTables() does not list it and a lookup reaches it only
// through the test for an empty name.
constexpr ConversionTable kDefaultTable{"", "IBM437", "IBM037", false};

constexpr ConversionTable kTables[] = {
    {"ZQNCVENU", "IBM437", "IBM037", false}, {"ZQNCVENP", "IBM437", "IBM037", false},
    {"ZQNCVPTB", "IBM850", "IBM037", false}, {"ZQNCVDEU", "IBM850", "IBM273", false},
    {"ZQNCVDES", "IBM850", "IBM500", false}, {"ZQNCVESP", "IBM850", "IBM284", false},
    {"ZQNCVJPN", "IBM943", "IBM939", true},  {"ZQNCVJPK", "IBM943", "IBM930", true},
    {"ZQNCVKOR", "CP949", "IBM933", true},   {"ZQNCVCHS", "GBK", "IBM935", true},
    {"ZQNCVCHT", "BIG5", "IBM937", true},
};

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The lengths must agree first, so a shortened name such as ZQNCV matches no row.
bool sameName(const std::string& given, const char* tableName) {
    if (given.size() != std::strlen(tableName)) return false;
    for (std::size_t i = 0; i < given.size(); ++i)
        if (upper(given[i]) != upper(tableName[i])) return false;
    return true;
}

// The room of the last conversion, kept for the next: a format module converts field after field.
std::string& convertedRoom() {
    // One buffer per thread: the next conversion on the thread overwrites it, so a result must be
    // copied out before then.
    thread_local std::string room;
    return room;
}

bool convertSingleByte(const ConversionTable& table, ConversionDirection direction, char* field, std::size_t n) {
    const char* from = direction == kToTarget ? table.workstation : table.host;
    const char* to = direction == kToTarget ? table.host : table.workstation;
    std::string& converted = convertedRoom();
    // The size test guards the copy below, which writes exactly n bytes into the caller's field.
    if (!platform::convertCodePage(from, to, field, n, converted) || converted.size() != n) return false;
    std::memcpy(field, converted.data(), n);
    return true;
}

// The host code page holds double-byte text between shift-out and shift-in, the workstation
// code page without them: the field's characters are wrapped for the host side of the
// conversion and unwrapped from its result.
bool convertDoubleByte(const ConversionTable& table, ConversionDirection direction, char* field, std::size_t n) {
    if (!table.doubleByte) return false;
    const void* end = std::memchr(field, 0, n);
    std::size_t length = end ? static_cast<std::size_t>(static_cast<const char*>(end) - field) : n;
    // A field that starts with X'00' has nothing to convert and counts as success.
    if (length == 0) return true;
    std::string& converted = convertedRoom();
    if (direction == kToTarget) {
        if (!platform::convertCodePage(table.workstation, table.host, field, length, converted)) return false;
        // Two double-byte characters, 4 bytes, must come back as 6: shift-out, 4 bytes, shift-in.
        // A single-byte character among them changes the size or takes an end position from a
        // shift code, so mixed text is refused here.
        if (converted.size() != length + 2 || converted.front() != kShiftOut || converted.back() != kShiftIn)
            return false;
        std::memcpy(field, converted.data() + 1, length);
        return true;
    }
    std::string wrapped = kShiftOut + std::string(field, length) + kShiftIn;
    if (!platform::convertCodePage(table.host, table.workstation, wrapped.data(), wrapped.size(), converted) ||
        converted.size() != length)
        return false;
    std::memcpy(field, converted.data(), length);
    return true;
}
}  // namespace

const ConversionTable* findConversionTable(const AString& name) {
    // Cutting comes before the comparison, so ZQNCVDEUX selects ZQNCVDEU.
    std::string given = name.str().substr(0, kNameLength);
    if (given.empty()) return &kDefaultTable;
    for (const ConversionTable& table : kTables)
        if (sameName(given, table.name)) return &table;
    return nullptr;
}

std::span<const ConversionTable> conversionTables() { return kTables; }

bool convertField(const AString& tableName, ConversionDirection direction, ConversionFieldKind kind, char* field,
                  std::size_t n) {
    const ConversionTable* table = findConversionTable(tableName);
    if (table == nullptr) return false;
    return kind == kDoubleByteField ? convertDoubleByte(*table, direction, field, n)
                                    : convertSingleByte(*table, direction, field, n);
}
