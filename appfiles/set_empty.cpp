// The set-empty sections. Gex_Record::setEmptyNumber numbers the sections of a run, so that the
// paragraphs QYZLABEL-SETEMP-<section>-<k> that break long sections on DKWTXMR are unique.
#include "appfiles/set_empty.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "appfiles/io_lines.h"
#include "driver/tasks.h"
#include "model/files.h"
#include "model/occurs_levels.h"
#include "model/record_items.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/sequence.h"
#include "services/target_profile.h"
#include "services/task_set.h"

namespace {
Module module("ZQNRCSTE", "C1");

constexpr unsigned long kSectionComment = 396;
constexpr std::uint32_t kLevel77 = 77;
// Up to this many occurrences get a statement each; more get a loop.
constexpr std::uint32_t kUnrolledOccurrences = 10;
constexpr unsigned kStatementsPerParagraph = 10;

// The targets on which a record is named without its group.
bool namesRecordsAlone() {
    const Enum_System system = runTarget().system;
    return system == SysHXBBATCH || system == SysHXBTXMR || system == SysZVDTL || system == SysZVBATCH;
}

// The writer of one section's body, counting its statements for the paragraph breaks.
class SetEmptyBody {
public:
    explicit SetEmptyBody(const Gex_Record& record) : record_(record) {}

    void write() {
        if (record_.recordType == RecSQLROW) writeSqlRow();
        else writeGeneral();
    }

private:
    // On DKWTXMR a paragraph ends after every tenth statement.
    void statementDone() {
        if (!runTarget().workstation) return;
        if (++statements_ % kStatementsPerParagraph != 0) return;
        codeLine(module, __LINE__, col(12), "CONTINUE.");
        codeLine(module, __LINE__, col(8),
             "QYZLABEL-SETEMP-" + AString(Gex_Record::setEmptyNumber) + "-" +
                 AString(statements_ / kStatementsPerParagraph) + ".");
    }

    void writeSqlRow() {
        const AString& r = record_.genName();
        codeLine(module, __LINE__, col(12),
             namesRecordsAlone() ? "MOVE LOW-VALUES TO " + r
                                 : "MOVE LOW-VALUES TO " + r + " OF " + recordGroupPrefix(record_) + "-" + r + "-GP");
        if (!record_.items) return;
        for (const Gex_RecordItem* item : objects<Gex_RecordItem>(*record_.items)) {
            switch (item->dataType()) {
            case TypePACK: codeLine(module, __LINE__, col(12), "MOVE 0 TO " + item->genFullName()); break;
            case TypeCHA:
            case TypeDBCS:
            case TypeMIX: codeLine(module, __LINE__, col(12), "MOVE SPACES TO " + item->genFullName()); break;
            default: continue;
            }
            statementDone();
        }
    }

    // A redefining record is cleared inside the group of the record it redefines.
    void writeClearing() {
        const AString& r = record_.genName();
        if (const Gex_Record* base = record_.redefinedRecord) {
            if (namesRecordsAlone()) codeLine(module, __LINE__, col(12), "INITIALIZE " + r);
            else codeLine(module, __LINE__, col(12), "INITIALIZE " + r + " OF " + recordGroupPrefix(*base) + "-" + base->genName() + "-GP");
            return;
        }
        codeLine(module, __LINE__, col(12), "INITIALIZE " + r + " OF " + recordGroupPrefix(record_) + "-" + r + "-GP");
    }

    static bool isTaken(const Gex_RecordItem& item) {
        const Enum_DataType type = item.dataType();
        if (item.inGroup) return true;
        if (type == TypeNUM) return !runTarget().workstation;
        if (type == TypePACF || type == TypeHEX) return true;
        return runTarget().midrange && (type == TypeNUMC || type == TypePACK);
    }

    void writeGeneral() {
        writeClearing();
        if (!record_.items) return;
        for (const Gex_RecordItem* item : objects<Gex_RecordItem>(*record_.items)) {
            if (item->level_ == kLevel77) break;
            if (item->firstChild != nullptr || !isTaken(*item)) continue;
            writeItem(*item);
        }
    }

    // One dimension of an item's table: its occurrences and the index that its OCCURS clause
    // declares.
    struct Dimension {
        std::uint32_t count;
        AString index;
    };

    // The dimensions of the item, outermost first: one for each of its enclosing items and
    // itself that occurs more than once. An item in a single table (or none) has one dimension
    // of the larger of its own and its total occurrences, whose loop runs over QYZWORK-INDEX;
    // in nested tables every dimension is its own item's, and the loops of the outer ones run
    // over those items' indexes.
    static std::vector<Dimension> dimensionsOf(const Gex_RecordItem& item) {
        std::vector<Dimension> dimensions;
        for (const Gex_RecordTableItem* level : occursLevels(item))
            dimensions.push_back({level->occurs(), AString("QYZIDX") + AString(level->level())});
        if (dimensions.size() <= 1) return {{std::max(item.occurs(), item.totalOccurs()), "QYZWORK-INDEX"}};
        dimensions.back().index = "QYZWORK-INDEX";
        return dimensions;
    }

    void writeItem(const Gex_RecordItem& item) {
        const std::vector<Dimension> dimensions = dimensionsOf(item);
        if (dimensions.front().count == 0) return;
        if (dimensions.size() == 1 && dimensions.front().count == 1) {
            writeStatement(item, item.genFullName());
            statementDone();
            return;
        }
        writeDimension(item, dimensions, 0, AString(), false);
    }

    // The statements of one dimension, with the subscripts of the outer ones in `subscripts`:
    // up to ten occurrences one after the other, more in a loop. A paragraph break may only
    // follow a statement or a whole loop outside every loop.
    void writeDimension(const Gex_RecordItem& item, const std::vector<Dimension>& dimensions, std::size_t depth,
                        const AString& subscripts, bool inLoop) {
        const Dimension& dimension = dimensions[depth];
        const auto inner = [&](const AString& subscript, bool loop) {
            const AString all = subscripts.empty() ? subscript : subscripts + ", " + subscript;
            if (depth + 1 < dimensions.size()) {
                writeDimension(item, dimensions, depth + 1, all, loop);
                return;
            }
            writeStatement(item, item.genFullName() + "(" + all + ")");
            if (!loop) statementDone();
        };
        if (dimension.count <= kUnrolledOccurrences) {
            for (std::uint32_t i = 1; i <= dimension.count; ++i) inner(AString(i), inLoop);
            return;
        }
        codeLine(module, __LINE__, col(12), "PERFORM WITH TEST BEFORE");
        codeLine(module, __LINE__, col(14), "VARYING " + dimension.index + " FROM 1 BY 1");
        codeLine(module, __LINE__, col(14), "UNTIL " + dimension.index + " > " + AString(dimension.count));
        {
            const auto scope = IndentScope::relative(2);
            inner(dimension.index, true);
        }
        codeLine(module, __LINE__, col(14), "CONTINUE");
        codeLine(module, __LINE__, col(12), "END-PERFORM");
        if (!inLoop) statementDone();
    }

    // The empty value of the item's data type into one occurrence.
    static void writeStatement(const Gex_RecordItem& item, const AString& reference) {
        switch (item.dataType()) {
        case TypeBIN: codeLine(module, __LINE__, col(12), "MOVE ZERO TO " + reference); break;
        case TypeCHA:
        case TypeDBCS:
        case TypeMIX: codeLine(module, __LINE__, col(12), "MOVE SPACES TO " + reference); break;
        case TypeHEX: codeLine(module, __LINE__, col(12), "MOVE LOW-VALUES TO " + reference); break;
        case TypeNUMC:
        case TypePACK:
            if (!runTarget().midrange) {
                codeLine(module, __LINE__, col(12), "MOVE ZERO TO " + reference);
                break;
            }
            [[fallthrough]];
        case TypeNUM:
        case TypePACF:
            if (item.inGroup) codeLine(module, __LINE__, col(12), "MOVE ZERO TO " + reference);
            item.genSignFixup(reference);
            break;
        }
    }

    const Gex_Record& record_;
    unsigned statements_ = 0;
};
}  // namespace

AString recordGroupPrefix(const Gex_Record& record) {
    if (record.isCallParm) return "QYZRCD";
    switch (record.recordType) {
    case RecSERIAL: {
        const FileKind kind = record.file != nullptr ? record.file->fileType : FileKind{};
        if (kind == FileSingleSegQueue || kind == FileMultiSegQueue) return "QYZMSQ";
        if (kind == FileLSQF) return "QYZLSQ";
        return "QYZRCD";
    }
    case RecWORKSTOR: return "QYZWS";
    case RecHDBSEG: return "QYZSEG";
    case RecSQLROW: return "QYZSTA";
    default: return "QYZRCD";
    }
}

void genSetEmptySection(const Gex_Record& record) {
    ++Gex_Record::setEmptyNumber;
    const AString section = "QYZSETEMP-" + record.genName();
    sectionHead(module, __LINE__, kSectionComment, record.genName());
    sectionLine(module, __LINE__, section);
    SetEmptyBody(record).write();
    codeLine(module, __LINE__, col(12), "CONTINUE.");
    sectionExit(module, __LINE__, section);
}

void Task_GenAppl::genAllSetEmpty() const {
    for (const Gex_Record* record : objects<Gex_Record>(Gex_Record::class_list))
        if (record->usedInSetEmpty) genSetEmptySection(*record);
}
