// The texts that generated programs copy into comment lines: the 4GL source of processes,
// statement groups and main processes, the prologs, the descriptions, the dates and times of the
// members whose programs show them, and the texts of the Control request that the comments of a
// program's options show. Each line of a text of lines becomes a comment line of its own, whatever
// ends it (LF, CR, CR LF); any other control character would stand inside a program line, where a
// compiler stops at it or, a tab, moves the rest of the line. The shift codes are the target's own
// brackets of double-byte runs: given ones stand only around such a run, which the programs take
// as its brackets. A 4GL text read line by line for the comments ends in a whole character: a
// first byte of a double-byte character as its last byte has no second byte to take.
//
// Checked once per run over every member and Control request, for the texts whose layout rows
// cannot say what they take (texts of lines, and the names the layout writes as plain texts); the
// dates, times, descriptions and Control texts are refused a control character by their rows'
// domains.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/characters.h"
#include "services/line_ends.h"
#include "workbench/reader/definition_characters.h"
#include "workbench/reader/field_domain.h"
#include "workbench/reader/given_shift_codes.h"
#include "workbench/checks/member_checks.h"

namespace {

// A text of one line, a text of lines, or a 4GL text of lines that is read character by character.
enum class Shape { Line, Lines, SourceLines };

// A field of a record of the definition that a comment line shows; `list` names the list whose
// every element holds it (`nullptr`: the record holds it itself), `inner` the object of that
// element it stands in (`nullptr`: the element itself).
struct TextField {
    const char* list;
    const char* inner;
    const char* field;
    Shape shape;
};

// The dates, times and descriptions of members, and the Control request's texts, are refused a
// control character where the layout writes them (their rows' domains); these are the texts whose
// rows cannot say it: texts of lines, and names the layout writes as plain texts.
constexpr TextField kApplicationTexts[] = {
    {nullptr, nullptr, "prolog", Shape::Lines},
    {"mainProcesses", nullptr, "text", Shape::SourceLines},
};
constexpr TextField kRecordTexts[] = {
    {nullptr, nullptr, "prolog", Shape::Lines},
    {"items", "sqlColumn", "name", Shape::Line},
    {"sqlTables", nullptr, "name", Shape::Line},
};
constexpr TextField kTableTexts[] = {
    {nullptr, nullptr, "prolog", Shape::Lines},
};
constexpr TextField kProcessTexts[] = {
    {nullptr, nullptr, "text", Shape::SourceLines},
    {nullptr, nullptr, "afterText", Shape::SourceLines},
};
constexpr TextField kStatementGroupTexts[] = {
    {nullptr, nullptr, "text", Shape::SourceLines},
    {nullptr, nullptr, "description", Shape::Line},
};
constexpr TextField kPsbTexts[] = {
    {"entries", nullptr, "dbName", Shape::Line},
};
constexpr TextField kControlTexts[] = {
    {"devices", nullptr, "options", Shape::Line},
};

bool allowed(unsigned char byte, Shape shape) {
    if (takesInLine(static_cast<char>(byte))) return true;
    return shape != Shape::Line && (byte == '\r' || byte == '\n');
}

// Refuses a text whose last byte is the first byte of a double-byte character, read as the
// comments read it: such a byte takes the next one with it, so only the last can stand alone.
void requireWholeLastCharacter(const DefinitionValue& value, const std::string& text) {
    std::optional<platform::Character> last;
    for (const platform::Character c : platform::Characters(text)) last = c;
    if (!last || last->isDouble() || !platform::isLeadByte(static_cast<unsigned char>(text[last->at]))) return;
    value.refuse("the text ends in X'" + hexBytes(text.substr(last->at, 1)) +
                 "', the first byte of a double-byte character of the run's character set "
                 "(leadByteRanges), without its second byte: end the text with a whole character");
}

// One text: a string, or for lines a list of strings (which the reader joins with CR LF). Every
// byte is looked at: a control byte stands in the program's line as it is, whatever character
// the text's lead bytes would make it part of.
void checkText(const DefinitionValue& value, Shape shape) {
    if (shape != Shape::Line && value.json().is_array()) {
        const std::vector<DefinitionValue> lines = value.elements();
        for (std::size_t i = 0; i < lines.size(); ++i)
            // Only the last element ends the text: the others end at the CR LF that joins them.
            checkText(lines[i], i + 1 == lines.size() ? shape : Shape::Lines);
        return;
    }
    if (!value.json().is_string()) return;  // the layout refuses a value of another type
    const std::string& text = value.text();
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (allowed(byte, shape)) continue;
        value.refuse("the text holds " + controlCharacterAt(text, at) + ", which would stand inside a comment line of the program: " +
                     (shape != Shape::Line
                          ? "each of its lines becomes a comment line, and no line takes a control character but "
                            "the shift codes X'0E' and X'0F' (end lines with LF, CR or CR LF)"
                          : "a comment line takes no control character but the shift codes X'0E' and X'0F'"));
    }
    if (shape == Shape::SourceLines) requireWholeLastCharacter(value, text);
    requireShiftCodesAroundRuns(value, "the text", text, "the program that copies it into its comment lines");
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
    // The double-byte characters of any character set of the run.
    const DefinitionLeadBytes leadBytes(members.controls);
    checkAll(members.controls, kControlTexts);
    checkAll(members.records, kRecordTexts);
    checkAll(members.tables, kTableTexts);
    checkAll(members.processes, kProcessTexts);
    checkAll(members.statementGroups, kStatementGroupTexts);
    checkAll(members.psbs, kPsbTexts);
    checkAll(members.applications, kApplicationTexts);
}
