// The texts that generated programs copy into comment lines: the 4GL source of processes,
// statement groups and main processes, the prologs, the descriptions, the dates and times of the
// members whose programs show them, and the texts of the Control request that the comments of a
// program's options show. Each line of a text of lines becomes a comment line of its own, whatever
// ends it (LF, CR, CR LF); any other control character would stand inside a program line, where a
// compiler stops at it or, a tab, moves the rest of the line. The shift codes are the target's own
// brackets of double-byte runs, which the programs hold as they stand.
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "workbench/member_checks.h"

namespace {
constexpr unsigned char kShiftOut = 0x0E;
constexpr unsigned char kShiftIn = 0x0F;

enum class Shape { Line, Lines };

// A field of a record of the definition that a comment line shows; `list` names the list whose
// every element holds it (`nullptr`: the record holds it itself), `inner` the object of that
// element it stands in (`nullptr`: the element itself).
struct TextField {
    const char* list;
    const char* inner;
    const char* field;
    Shape shape;
};

constexpr TextField kApplicationTexts[] = {
    {nullptr, nullptr, "prolog", Shape::Lines},
    {nullptr, nullptr, "date", Shape::Line},
    {nullptr, nullptr, "time", Shape::Line},
    {"mainProcesses", nullptr, "text", Shape::Lines},
};
constexpr TextField kRecordTexts[] = {
    {nullptr, nullptr, "prolog", Shape::Lines},
    {nullptr, nullptr, "date", Shape::Line},
    {nullptr, nullptr, "time", Shape::Line},
    {"items", nullptr, "description", Shape::Line},
    {"items", "sqlColumn", "name", Shape::Line},
    {"sqlTables", nullptr, "name", Shape::Line},
};
constexpr TextField kTableTexts[] = {
    {nullptr, nullptr, "prolog", Shape::Lines},
    {nullptr, nullptr, "date", Shape::Line},
    {nullptr, nullptr, "time", Shape::Line},
    {"columns", nullptr, "description", Shape::Line},
};
constexpr TextField kItemTexts[] = {
    {nullptr, nullptr, "description", Shape::Line},
};
constexpr TextField kProcessTexts[] = {
    {nullptr, nullptr, "text", Shape::Lines},
    {nullptr, nullptr, "afterText", Shape::Lines},
    {nullptr, nullptr, "description", Shape::Line},
};
constexpr TextField kStatementGroupTexts[] = {
    {nullptr, nullptr, "text", Shape::Lines},
    {nullptr, nullptr, "description", Shape::Line},
};
constexpr TextField kMapTexts[] = {
    {"fields", "variable", "description", Shape::Line},
};
constexpr TextField kMapGroupTexts[] = {
    {nullptr, nullptr, "date", Shape::Line},
    {nullptr, nullptr, "time", Shape::Line},
};
constexpr TextField kPsbTexts[] = {
    {"entries", nullptr, "dbName", Shape::Line},
};
constexpr TextField kControlTexts[] = {
    {nullptr, nullptr, "genDate", Shape::Line},     {nullptr, nullptr, "genTime", Shape::Line},
    {nullptr, nullptr, "userID", Shape::Line},      {nullptr, nullptr, "convTableName", Shape::Line},
    {nullptr, nullptr, "qdbErrDest", Shape::Line},  {nullptr, nullptr, "qdbLogID", Shape::Line},
    {nullptr, nullptr, "returnTransID", Shape::Line}, {nullptr, nullptr, "applTransID", Shape::Line},
    {nullptr, nullptr, "applTransID2", Shape::Line}, {"devices", nullptr, "options", Shape::Line},
};

bool allowed(unsigned char byte, Shape shape) {
    if (byte >= 0x20 && byte != 0x7F) return true;
    if (byte == kShiftOut || byte == kShiftIn) return true;
    return shape == Shape::Lines && (byte == '\r' || byte == '\n');
}

std::string hexByte(unsigned char byte) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", byte);
    return hex;
}

// One text: a string, or for lines a list of strings (which the reader joins with CR LF).
void checkText(const DefinitionValue& value, Shape shape) {
    if (shape == Shape::Lines && value.json().is_array()) {
        for (const DefinitionValue& line : value.elements()) checkText(line, shape);
        return;
    }
    if (!value.json().is_string()) return;  // the layout refuses a value of another type
    const std::string& text = value.text();
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (allowed(byte, shape)) continue;
        value.refuse("the text holds the control character X'" + hexByte(byte) + "' at byte " +
                     std::to_string(at + 1) + ", which would stand inside a comment line of the program: " +
                     (shape == Shape::Lines
                          ? "each of its lines becomes a comment line, and no line takes a control character but "
                            "the shift codes X'0E' and X'0F' (end lines with LF, CR or CR LF)"
                          : "a comment line takes no control character but the shift codes X'0E' and X'0F'"));
    }
}

template <std::size_t N>
void checkRecord(const DefinitionValue& record, const TextField (&fields)[N]) {
    for (const TextField& field : fields) {
        if (field.list == nullptr) {
            if (const std::optional<DefinitionValue> text = record.member(field.field)) checkText(*text, field.shape);
            continue;
        }
        const std::optional<DefinitionValue> list = record.member(field.list);
        if (!list || !list->json().is_array()) continue;
        for (const DefinitionValue& element : list->elements()) {
            if (!element.json().is_object()) continue;
            const std::optional<DefinitionValue> holder = field.inner ? element.member(field.inner) : element;
            if (!holder || !holder->json().is_object()) continue;
            if (const std::optional<DefinitionValue> text = holder->member(field.field)) checkText(*text, field.shape);
        }
    }
}

template <std::size_t N>
void checkAll(const std::vector<DefinitionValue>& records, const TextField (&fields)[N]) {
    for (const DefinitionValue& record : records) checkRecord(record, fields);
}
}  // namespace

void checkCommentTexts(const DefinedMembers& members) {
    checkAll(members.controls, kControlTexts);
    checkAll(members.items, kItemTexts);
    checkAll(members.records, kRecordTexts);
    checkAll(members.tables, kTableTexts);
    checkAll(members.processes, kProcessTexts);
    checkAll(members.statementGroups, kStatementGroupTexts);
    checkAll(members.maps, kMapTexts);
    checkAll(members.mapGroups, kMapGroupTexts);
    checkAll(members.psbs, kPsbTexts);
    checkAll(members.applications, kApplicationTexts);
}
