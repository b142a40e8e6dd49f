// The row-control sections of a mapping program: they keep the printer's line count and the
// carriage-control character (ASA) of the next line. Every program gets the current row after
// a full page, the rows left in the group's floating print area and the lines to skip before a
// map; the forms that write print lines themselves also count the lines each carriage-control
// character advances and adjust the character after a form feed and over skipped lines.
#include <ostream>
#include <span>

#include "driver/tasks.h"
#include "mapgroup/mapping_program.h"
#include "model/map_group.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_lines.h"

namespace {
Module module("ZQNMPROW", "A2");

// A section: its comment text, its name and the statements of its body.
struct RowSection {
    unsigned long comment;
    const char* name;
    std::span<const Row> body;
};

constexpr Row kAdjustCurrentRow[] = {
    {col(12), "EVALUATE TRUE"},
    {col(14), "WHEN QYZPRINT-LAST-LINE-PRINTED = QYZMPC-DEV-ROWS"},
    {col(16), "SET QYZPRINT-DEV-FULL TO TRUE"},
    {col(14), "WHEN QYZPRINT-LAST-LINE-PRINTED > QYZMPC-DEV-ROWS"},
    {col(16), "SUBTRACT QYZMPC-DEV-ROWS FROM QYZPRINT-LAST-LINE-PRINTED"},
    {col(12), "END-EVALUATE."},
};
constexpr Row kRemainingFloat[] = {
    {col(12), "COMPUTE QYZFLOAT-AREA-REMAINING ="},
    {col(19), "(QYZMGC-FLT-AREA-ST-ROW +"},
    {col(20), "QYZMGC-FLT-AREA-DEPTH - 1) -"},
    {col(20), "QYZPRINT-LAST-LINE-PRINTED."},
};
constexpr Row kSkipToFloatStart[] = {
    {col(12), "COMPUTE QYZPRINT-SKIP-COUNT ="},
    {col(20), "QYZMGC-FLT-AREA-ST-ROW  -"},
    {col(20), "QYZPRINT-LAST-LINE-PRINTED -"},
    {col(20), "1."},
};
constexpr Row kSkipToMapStart[] = {
    {col(12), "COMPUTE QYZPRINT-SKIP-COUNT ="},
    {col(20), "QYZMPC-ST-ROW -"},
    {col(20), "QYZPRINT-LAST-LINE-PRINTED -"},
    {col(20), "1."},
};
constexpr Row kIncrementLineCount[] = {
    {col(14), "EVALUATE TRUE"},
    {col(16), "WHEN QYZLINE-BUFFER-ASA = SPACES"},
    {col(18), "ADD +1 TO QYZPRINT-LAST-LINE-PRINTED"},
    {col(16), "WHEN QYZLINE-BUFFER-ASA = \"0\""},
    {col(18), "ADD +2 TO QYZPRINT-LAST-LINE-PRINTED"},
    {col(16), "WHEN QYZLINE-BUFFER-ASA = \"-\""},
    {col(18), "ADD +3 TO QYZPRINT-LAST-LINE-PRINTED"},
    {col(14), "END-EVALUATE."},
};
constexpr Row kAfterFormFeed[] = {
    {col(12), "EVALUATE TRUE"},
    {col(14), "WHEN QYZLINE-BUFFER-ASA = SPACES"},
    {col(16), "MOVE \"+\" TO QYZLINE-BUFFER-ASA"},
    {col(14), "WHEN QYZLINE-BUFFER-ASA = \"0\""},
    {col(16), "MOVE SPACE TO QYZLINE-BUFFER-ASA"},
    {col(14), "WHEN QYZLINE-BUFFER-ASA = \"-\""},
    {col(16), "MOVE \"0\" TO QYZLINE-BUFFER-ASA"},
    {col(14), "WHEN OTHER"},
    {col(16), "MOVE \"+\" TO QYZLINE-BUFFER-ASA"},
    {col(12), "END-EVALUATE."},
};

constexpr RowSection kEverySection[] = {
    {313, "QYZADJUST-CURRENT-ROW-COUNT", kAdjustCurrentRow},
    {314, "QYZCOMPUTE-REMAINING-FLOAT", kRemainingFloat},
    {315, "QYZCALC-SKIP-TO-FLOAT-START", kSkipToFloatStart},
    {316, "QYZCALC-SKIP-TO-MAP-START", kSkipToMapStart},
};
constexpr RowSection kLineWriterSections[] = {
    {317, "QYZINCREMENT-LINE-COUNT", kIncrementLineCount},
    {318, "QYZADJ-NEXT-CC-FOR-FORM-FEED", kAfterFormFeed},
};

// Skipped lines: the carriage control of the next line and the skipped line's own give the
// character that advances over both, and the lines it advances less the skip count.
struct SkipCase {
    const char* current;
    const char* skipped;
    const char* next;
    unsigned advanced;
};
constexpr SkipCase kSkipCases[] = {
    {"\"0\"", "SPACE", "\"-\"", 1}, {"SPACE", "SPACE", "\"0\"", 1}, {"SPACE", "\"0\"", "\"-\"", 2},
    {"\"+\"", "SPACE", "SPACE", 1}, {"\"+\"", "\"0\"", "\"0\"", 2}, {"\"+\"", "\"-\"", "\"-\"", 3},
};
constexpr const char* kSkippedLinesSection = "QYZADJ-CC-FOR-SKIPPED-LINES";

void genSections(std::span<const RowSection> sections) {
    for (const RowSection& section : sections) {
        sectionHead(module, __LINE__, section.comment);
        sectionLine(module, __LINE__, section.name);
        writeRows(module, section.body);
        sectionExit(module, __LINE__, section.name);
    }
}

void genSkippedLinesSection() {
    sectionLine(module, __LINE__, kSkippedLinesSection);
    codeLine(module, __LINE__, col(12), "EVALUATE TRUE");
    for (const SkipCase& c : kSkipCases) {
        codeLine(module, __LINE__, col(14), AString("WHEN QYZLINE-BUFFER-ASA = ") + c.current + " AND");
        codeLine(module, __LINE__, col(19), AString("QYZPRINT-SKIP-LINE-ASA = ") + c.skipped);
        codeLine(module, __LINE__, col(16), AString("MOVE ") + c.next + " TO QYZLINE-BUFFER-ASA");
        codeLine(module, __LINE__, col(16), "SUBTRACT +" + AString(c.advanced) + " FROM QYZPRINT-SKIP-COUNT");
    }
    codeLine(module, __LINE__, col(12), "END-EVALUATE.");
    codeLine(module, __LINE__, col(8), AString(kSkippedLinesSection) + "-X.");
    codeLine(module, __LINE__, col(12), "EXIT.");
}
}  // namespace

void Task_GenMapGroup::genMspRowControl() const {
    ZQN_TRACE(module, 1) << "Task_GenMapGroup::genMspRowControl()" << std::endl;
    if (pMapGroup == nullptr) internalError(module, __LINE__, "No map group for the mapping program of " + memberName);
    if (!pMapGroup->hasPrintMaps) return;
    genSections(kEverySection);
    if (mspKind() == MspMessageQueue) return;
    genSections(kLineWriterSections);
    genSkippedLinesSection();
}
