/*
 * Turns columns, texts and tables of rows into generated COBOL lines, all sent through the shared
 * generator `gen`. A line is opened by `gen.Code` or `gen.Comment`, extended with `<<` and closed
 * by `gen.endLine`, so text streamed between those calls lands on the line still open. Table rows
 * are first tested against the run's target and the writer's facts, then have their places filled.
 * The section helpers are built from the same single-line functions.
 */
#include "services/program_lines.h"

#include <string>

#include "services/condition.h"
#include "services/module.h"
#include "services/task_set.h"

// The target is read from `taskSet` at each call, so one constant table serves whichever target
// the run has.
bool TargetSet::hasRunTarget() const { return has(taskSet.targetSystem()); }

// The count is stored as one raw byte, not as digits: col(12) gives a tab, a byte of value 11 and
// a period. The column must be at least 1, since 0 would wrap below zero; the table writers
// therefore branch on column 0 first.
AString columnCode(Col column) {
    // The column code: TAB, the number of blanks before the text, ".".
    return AString('\t') + static_cast<char>(column.value - 1) + ".";
}

CodeGenerator& operator<<(CodeGenerator& g, Col column) { return g << columnCode(column); }

void codeLine(Module& unit, unsigned long site, Col column, const AString& text) {
    gen.Code(unit, site) << column << text;
    gen.endLine();
}

void codeLine(Module& unit, unsigned long site, Col column, const AString& text, const AString& clause) {
    gen.Code(unit, site) << column << text << tabPIC << clause;
    gen.endLine();
}

void emptyLine(Module& unit, unsigned long site) {
    gen.Code(unit, site);
    gen.endLine();
}

IndentScope IndentScope::relative(unsigned long columns) {
    gen.pushRelativeIndent(columns);
    return IndentScope();
}

IndentScope IndentScope::absolute(unsigned long column) {
    gen.pushAbsoluteIndent(column);
    return IndentScope();
}

// A moved-from scope is inactive, so each push is popped once.
IndentScope::~IndentScope() {
    if (active_) gen.popIndent();
}

AString filledText(Module& unit, unsigned long site, const char* text, std::span<const Fill> fills) {
    const std::string pattern(text);
    std::string result;
    std::string::size_type from = 0;
    // For "QYZFILE-{file}-CONTROL" `open` is 8 and `close` 13, so the name is the 4 characters
    // from 9 and the search resumes at 14. It resumes in the pattern, not the result, so braces
    // inside a value are never taken for places.
    for (std::string::size_type open; (open = pattern.find('{', from)) != std::string::npos;) {
        const std::string::size_type close = pattern.find('}', open);
        if (close == std::string::npos)
            internalError(unit, static_cast<int>(site), AString("Unclosed place in the line text: ") + text);
        result += pattern.substr(from, open - from);
        const std::string name = pattern.substr(open + 1, close - open - 1);
        const Fill* found = nullptr;
        // There is no early exit: of two fills with one name the later wins.
        for (const Fill& fill : fills)
            if (name == fill.name) found = &fill;
        if (found == nullptr)
            internalError(unit, static_cast<int>(site), "No value for {" + AString(name) + "} in the line text: " + text);
        result += found->value.str();
        from = close + 1;
    }
    return AString(result + pattern.substr(from));
}

bool rowApplies(const Row& row, std::uint32_t conditions) {
    return row.when.holds(conditions) && row.targets.hasRunTarget();
}

namespace {
void writeRow(Module& unit, const Row& row, std::span<const Fill> fills) {
    const unsigned long site = row.site();
    Module& tagged = Module::ofFile(row.column.file, unit);
    // An empty row returns before its text or clause is read.
    if (row.column.value == 0) {
        emptyLine(tagged, site);
        return;
    }
    gen.Code(tagged, site) << row.column << filledText(unit, site, row.text, fills);
    if (row.clause != nullptr) {
        gen << tabPIC << filledText(unit, site, row.clause, fills);
        // `end` counts only for a row that has a clause.
        if (row.end != ClauseEnd::asIs) gen << taskSet.strComp << (row.end == ClauseEnd::binary ? "." : "");
    }
    gen.endLine();
}
}  // namespace

void writeRows(Module& unit, std::span<const Row> rows, std::span<const Fill> fills, std::uint32_t conditions) {
    for (const Row& row : rows)
        if (rowApplies(row, conditions)) writeRow(unit, row, fills);
}

// The spans borrow the braced lists' arrays, which live until the call returns.
void writeRows(Module& unit, std::initializer_list<Row> rows, Fills fills, std::uint32_t conditions) {
    writeRows(unit, std::span<const Row>(rows.begin(), rows.size()), std::span<const Fill>(fills.begin(), fills.size()),
              conditions);
}

// These texts do not pass through `filledText`, so braces in them are written as they stand.
void writeLines(Module& unit, std::initializer_list<TextLine> lines) {
    for (const TextLine& line : lines) {
        Module& tagged = Module::ofFile(line.column.file, unit);
        if (line.column.value == 0)
            emptyLine(tagged, line.column.line);
        else
            codeLine(tagged, line.column.line, line.column, line.text);
    }
}

void sectionHead(Module& unit, unsigned long site, unsigned long comment) {
    gen.CommentSeparator(unit, site);
    gen.Comment(unit, site, comment);
    gen.endLine();
    gen.CommentSeparator(unit, site);
}

void sectionHead(Module& unit, unsigned long site, unsigned long comment, const AString& subject) {
    gen.CommentSeparator(unit, site);
    // The subject must be streamed before `endLine`, while the comment line is open.
    gen.Comment(unit, site, comment) << subject;
    gen.endLine();
    gen.CommentSeparator(unit, site);
}

void sectionLine(Module& unit, unsigned long site, const AString& name) {
    codeLine(unit, site, col(8), name + " SECTION.");
}

void sectionExit(Module& unit, unsigned long site, const AString& section) {
    sectionExit(unit, site, section, "EXIT.");
}

void sectionExit(Module& unit, unsigned long site, const AString& section, const char* statement) {
    codeLine(unit, site, col(8), section + "-X.");
    codeLine(unit, site, col(12), statement);
    emptyLine(unit, site);
}
