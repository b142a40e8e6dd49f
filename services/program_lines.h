// The line layer that every writer of generated COBOL writes through: a column given as the
// 1-based column the text starts in, an indent that a scope opens and closes, one row type for
// tables of lines, the frame of a section (its head comment, its name and its exit paragraph),
// and lines whose texts hold named places ("QYZFILE-{file}-CONTROL") filled by the writer.
//
// A column is counted from the current indent: col(12) puts the text eleven blanks after it,
// which is column 12 when no indent is pushed.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <source_location>
#include <span>

#include "platform/astring.h"
#include "services/code_generator.h"
#include "services/row_condition.h"
#include "services/target_set.h"

class Module;

// The column a text starts in, 1-based; col(0) stands for an empty line in a row table.
// `file` and `line` are where col() was written: a row of a table and a line of writeLines are
// tagged with them (the unit of that file, the line), so that the tag leads to the entry that
// holds the line's text. The place is taken by the call of col() because a default argument of
// the row's own constructor gives every brace-initialised row of a table the line where the
// table ends (g++ 12).
struct Col {
    unsigned value;
    unsigned line = 0;
    const char* file = "";
};
constexpr Col col(unsigned column, std::source_location at = std::source_location::current()) {
    return Col{column, at.line(), at.file_name()};
}

// Appends the column code that moves the text to that column.
CodeGenerator& operator<<(CodeGenerator& g, Col column);
// The column code of `column` as text, for writers that build a line in pieces.
AString columnCode(Col column);

// One code line: the text from that column on.
void codeLine(Module& unit, unsigned long site, Col column, const AString& text);
// One code line that goes on with a clause at the PICTURE tab stop.
void codeLine(Module& unit, unsigned long site, Col column, const AString& text, const AString& clause);
// An empty code line.
void emptyLine(Module& unit, unsigned long site);

// The indent of the lines written while the scope lives: `relative` columns further right, or
// at an absolute column. The indent before it comes back when the scope ends.
class IndentScope {
public:
    static IndentScope relative(unsigned long columns);
    static IndentScope absolute(unsigned long column);
    IndentScope(IndentScope&& other) noexcept : active_(other.active_) { other.active_ = false; }
    IndentScope(const IndentScope&) = delete;
    IndentScope& operator=(const IndentScope&) = delete;
    IndentScope& operator=(IndentScope&&) = delete;
    ~IndentScope();

private:
    IndentScope() = default;
    bool active_ = true;
};

// A value for the places "{name}" of a row's text. Only the texts of rows are read for places;
// the values are copied as they are, whatever characters they hold.
struct Fill {
    const char* name;
    AString value;
};
using Fills = std::initializer_list<Fill>;

// The text with every place replaced by its value. A place without a value, or one left open,
// is a fault of the writer's table: an internal error (message 62) of its unit.
AString filledText(Module& unit, unsigned long site, const char* text, std::span<const Fill> fills);

// How a row's clause ends: as written, or with the run's binary usage and a period, or with the
// binary usage and no period because a further clause of the item follows on a line of its own.
enum class ClauseEnd : unsigned char { asIs, binary, binaryOpen };

// One generated line of a table: on which targets and under which of the writer's conditions it
// is written, the column, the text with its places and, when given, a clause at the PICTURE tab
// stop. `when` is a condition on facts of the writer's own (services/row_condition.h); a row is
// written when it holds for the facts the writer passes (no condition: always). col(0) is an
// empty line. The row's line tag carries the source line of its column, that of its own entry.
struct Row {
    constexpr Row(Col column, const char* text, const char* clause = nullptr, ClauseEnd end = ClauseEnd::asIs)
        : column(column), text(text), clause(clause), end(end) {}
    constexpr Row(TargetSet targets, When when, Col column, const char* text, const char* clause = nullptr,
                  ClauseEnd end = ClauseEnd::asIs)
        : targets(targets), when(when), column(column), text(text), clause(clause), end(end) {}

    TargetSet targets = Targets::all;
    When when;
    Col column;
    const char* text;
    const char* clause = nullptr;
    ClauseEnd end = ClauseEnd::asIs;

    // The source line of the row's entry in its table: the site of its line tag.
    constexpr unsigned long site() const { return column.line; }
};

// Whether a row applies on this run's target when the writer's facts `conditions` hold.
bool rowApplies(const Row& row, std::uint32_t conditions);
// The rows that apply, in order, each tagged with the source line of its own entry.
void writeRows(Module& unit, std::span<const Row> rows, std::span<const Fill> fills = {}, std::uint32_t conditions = 0);
void writeRows(Module& unit, std::initializer_list<Row> rows, Fills fills = {}, std::uint32_t conditions = 0);

// A line of varying text in a block of rows: a column and a text that is already whole.
struct TextLine {
    Col column;
    AString text;
};
// The lines in order, each tagged with the source line of its column.
void writeLines(Module& unit, std::initializer_list<TextLine> lines);

// The head of a section: a separator, the comment line of that number and a second separator.
void sectionHead(Module& unit, unsigned long site, unsigned long comment);
// The same with the subject (a file, a record, a process) written after the comment's text.
void sectionHead(Module& unit, unsigned long site, unsigned long comment, const AString& subject);
// "<name> SECTION." in column 8.
void sectionLine(Module& unit, unsigned long site, const AString& name);
// The end of a section: its exit paragraph ("<name>-X."), "EXIT." and an empty line.
void sectionExit(Module& unit, unsigned long site, const AString& section);
// The same with the exit paragraph's own statement in place of "EXIT." (as "GO TO QYZTRACEBACK.").
void sectionExit(Module& unit, unsigned long site, const AString& section, const char* statement);
