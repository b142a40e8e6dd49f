// The segment areas of the hierarchical database in working storage, and the path pointer lists
// of the processes that retrieve or insert a path of segments. Each area carries the run-time
// header the run-time services read (an eye-catcher, the length of what follows, the status of
// the last request, the record's 4GL name, its fixed or variable form and the offset of its
// length item), then the record, the records that redefine it, and the end marker "*END".
#include <cstddef>
#include <cstdint>
#include <string>

#include "driver/tasks.h"
#include "hdb/path_lists.h"
#include "model/application.h"
#include "model/processes.h"
#include "model/record_items.h"
#include "model/records.h"
#include "platform/characters.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/sequence.h"
#include "services/task_set.h"

namespace {
Module module("ZQNHDSEG", "A3");

// The bytes of a path list's header besides its entries, and of each entry.
constexpr std::int64_t kPathListHeader = 24;
constexpr std::int64_t kPathEntry = 12;
// The bytes of a segment area's header besides the record.
constexpr std::int64_t kSegmentHeader = 24;
// The area's field of the segment record's 4GL name. Every segment record of the run gets an
// area, and one named only as a record may have a name of up to 30 characters: a longer name is
// cut after its last whole character within the field, so that the literal fits its item.
constexpr std::size_t kNameLength = 15;

AString blanks(unsigned count) { return AString(std::string(count, ' ')); }

// A text followed by its clause at the PICTURE tab stop. A text that reaches the tab stop puts
// the clause on the next line; a continuation (a text of blanks alone) then leaves a line of
// blanks before it.
void clauseLine(unsigned long site, Col column, const AString& text, const AString& clause) {
    codeLine(module, site, column, text, clause);
}
void continuation(unsigned long site, unsigned count, const AString& clause) {
    gen.Code(module, site) << blanks(count) << tabPIC << clause;
    gen.endLine();
}

AString fixedOrVariable(const Gex_Record& record) { return record.varLengthItem != nullptr ? "V" : "F"; }

void genHdbPathList(const Gex_Process& process, const std::vector<const Gex_Record*>& entries) {
    const AString& p = process.genName();
    const AString comp = taskSet.strComp;
    codeLine(module, __LINE__, col(8), "01  QYZPATH-" + p + "-GP.");
    clauseLine(__LINE__, col(12), "02  QYZPATH-ID" + blanks(18), "PIC X(08)");
    continuation(__LINE__, 43, "VALUE \"UXR1HPAT\".");
    clauseLine(__LINE__, col(12), "02  QYZPATH-" + p + "-LL" + blanks(6), "PIC S9(8) " + comp);
    const std::int64_t length = kPathEntry * static_cast<std::int64_t>(entries.size()) + kPathListHeader;
    continuation(__LINE__, 43, "VALUE " + AString(std::to_string(length)) + ".");
    clauseLine(__LINE__, col(12), "02  FILLER" + blanks(22), "PIC X(20)");
    continuation(__LINE__, 43, "VALUE \"*QYZPATH\".");
    codeLine(module, __LINE__, col(12), "02  QYZPATH-" + p + "-PTR.");
    unsigned e = 0;
    for (const Gex_Record* segment : entries) {
        if (segment == nullptr)
            internalError(module, __LINE__, AString("Process ") + process.gexName() + ": a path entry has no segment record");
        codeLine(module, __LINE__, col(14), "03 QYZPATH-" + p + "-" + AString(++e));
        continuation(__LINE__, 27, "USAGE IS POINTER.");
        clauseLine(__LINE__, col(14), "03 FILLER" + blanks(5), "PIC S9(8) " + comp);
        continuation(__LINE__, 27, "VALUE " + AString(segment->recordMaxSize) + ".");
        clauseLine(__LINE__, col(14), "03 FILLER" + blanks(17), "PIC X(4) VALUE \"" + fixedOrVariable(*segment) + "\".");
    }
    clauseLine(__LINE__, col(12), "02  FILLER" + blanks(18), "PIC X(4) VALUE \"*END\".");
}

// The offset of the record's own variable-length item; 0 without one.
std::uint32_t varLengthOffset(const Gex_Record& record) {
    if (!record.isVarLengthInRecord()) return 0;
    const auto* item = dynamic_cast<const Gex_RecordItem*>(record.varLengthItem);
    return item != nullptr ? item->offset : 0;
}

void genRedefinitions(const Gex_Record& record) {
    const AString& r = record.genName();
    for (const Gex_Record* other : record.redefiningRecords()) {
        other->genProlog();
        other->genAliasComment();
        codeLine(module, __LINE__, col(12), "02  " + other->genName() + " REDEFINES " + r + ".");
        other->genRecordItems(false);
        // A shorter record is brought to the length of the area.
        if (record.recordMaxSize > other->recordMaxSize)
            clauseLine(__LINE__, col(14), "03  FILLER",
                       "PIC X(" + AString(record.recordMaxSize - other->recordMaxSize) + ").");
    }
}

void genHdbSegmentArea(const Gex_Record& record) {
    const AString& r = record.genName();
    const std::uint32_t size = record.recordMaxSize;
    const AString comp = taskSet.strComp;
    codeLine(module, __LINE__, col(8), "01  QYZSEG-" + r + "-GP.");
    clauseLine(__LINE__, col(12), "02  QYZSEG-" + r + "-ID ", "PIC X(08)");
    continuation(__LINE__, 37, "VALUE \"UXRASGDS\".");
    clauseLine(__LINE__, col(12), "02  QYZSEG-" + r + "-LL ", "PIC S9(8) " + comp);
    continuation(__LINE__, 37, "VALUE " + AString(std::to_string(std::int64_t{size} + kSegmentHeader)) + ".");
    record.genStatusCodeArea();
    clauseLine(__LINE__, col(12), "02  FILLER" + blanks(13), "PIC X(15)");
    // The record's 4GL name, cut after its last whole character within the field.
    continuation(__LINE__, 37,
                 "VALUE " + quotedLiteralWithin(record.gexName(), kNameLength, '"') + ".");
    clauseLine(__LINE__, col(12), "02  FILLER ", "PIC X(1) VALUE \"" + fixedOrVariable(record) + "\".");
    clauseLine(__LINE__, col(12), "02  FILLER" + blanks(18), "PIC S9(4) " + comp);
    continuation(__LINE__, 39, "VALUE +" + AString(varLengthOffset(record)) + ".");
    record.genProlog();
    record.genAliasComment();
    codeLine(module, __LINE__, col(12), "02  " + r + ".");
    if (size != 0 || record.isProcessObject) {
        record.genRecordItems(false);
        genRedefinitions(record);
        clauseLine(__LINE__, col(12), "02  FILLER" + blanks(18), "PIC X(4) VALUE \"*END\".");
    } else {
        clauseLine(__LINE__, col(12), "03  FILLER" + blanks(18), "PIC X(4)");
        continuation(__LINE__, 39, "VALUE \"*END\".");
    }
}
}  // namespace

void Task_GenAppl::genHdbSegments() const {
    const Gex_Appl& appl = applInWriting();
    for (const Gex_Process* process : objects<Gex_Process>(appl.hdbProcesses)) {
        const std::vector<const Gex_Record*> entries = pathEntries(*process, appl);
        if (!entries.empty()) genHdbPathList(*process, entries);
    }
    for (const Gex_Record* record : objects<Gex_Record>(appl.segmentRecords))
        if (!record->isCallParm) genHdbSegmentArea(*record);
}
