// The working storage of the program's SQL row records: a control group with the record's status
// area, the record as the 4GL statements see it, the host structure through which embedded SQL
// reads and writes the row, an indicator view with a null indicator per column, and the records
// that redefine the row. On the HXB and ZV targets the host structure is the record itself in a
// declare section and the 4GL view redefines it; elsewhere the 4GL record comes first and the
// host and indicator views redefine it.
#include <cstdint>

#include "driver/tasks.h"
#include "model/application.h"
#include "model/data_clauses.h"
#include "model/record_items.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/option_enums.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "sql/sql_host_var.h"
#include "services/task_set.h"

namespace {
// Writes the COBOL storage of each SQL row record that the application uses. For one record the
// order is comments, control group, record with its host and indicator views, redefining records
// and end marker, and it matters because a REDEFINES must follow the storage it redefines. All
// views lay the same bytes over each other: normally a column takes its data length plus four, two
// for the null indicator and two for a length field or filler. A change to a width in one view
// therefore has to be matched in the others. The target decides which of the two layouts is
// written.
Module module("ZQNSQDEF", "G0");

constexpr unsigned long kAliasComment = 65;
constexpr unsigned long kRecordComment = 413;
constexpr unsigned long kHostVarTableComment = 414;
constexpr unsigned long kTableComment = 415;
constexpr unsigned long kColumnsHeadComment = 416;
constexpr unsigned long kColumnComment = 417;

// A mask, not a count: either of the two low trace bits is enough to make the level 01 names
// GLOBAL.
constexpr std::uint32_t kSqlTraceBits = 3;
// The longest fixed character and graphic columns that the host structure keeps fixed.
constexpr std::int64_t kMaxFixedChars = 254;
constexpr std::int64_t kMaxFixedGraphics = 127;

// The values must agree with the numbers in an item's sqlTypeClass, because classOf returns that
// field unchanged. A class without a case of its own in the switches below is declared with the
// item's own picture and usage.
enum SqlClass : unsigned char { kOwnPicture = 0, kVarChar = 1, kVarGraphic = 2, kFloat = 3, kLargeInt = 4,
                                kSmallInt = 5, kFixedGraphic = 6, kDecimal = 7 };


// The length is made signed so that the subtractions and divisions on it below stay in signed
// arithmetic.
std::int64_t lengthOf(const Gex_RecordItem& item) { return static_cast<std::int64_t>(item.bytes()); }
bool isHex(const Gex_RecordItem& item) { return item.dataType() == TypeHEX; }
AString number(std::int64_t value) { return AString(value); }

// The column's SQL class, where `longAsVarying` declares a nullable fixed character or graphic
// column too long to stay fixed as a varying one (453 as 457, 469 as 473).
unsigned char classOf(const Gex_RecordItem& item, bool longAsVarying) {
    // A code 453 column of 254 bytes stays fixed, while one of 255 becomes varying. Its total
    // width does not change, since the length field takes the two bytes that a fixed column has as
    // filler.
    if (longAsVarying && item.sqlCode == 453 && lengthOf(item) > kMaxFixedChars) return kVarChar;
    if (longAsVarying && item.sqlCode == 469 && lengthOf(item) > kMaxFixedGraphics) return kVarGraphic;
    return item.sqlTypeClass;
}
// Both classes put a two-byte length in front of the data, which is why the views reserve only the
// indicator's two bytes ahead of them instead of four.
bool isVarying(unsigned char sqlClass) { return sqlClass == kVarChar || sqlClass == kVarGraphic; }

// Called before floatUsage, which takes every length other than 4 for a double and so cannot
// notice a wrong one itself.
void floatLengthError(const Gex_RecordItem& item) {
    if (lengthOf(item) != 4 && lengthOf(item) != 8)
        internalError(module, __LINE__, "Invalid byte length specified for LONG FLOAT SQL data type");
}
const char* floatUsage(const Gex_RecordItem& item) { return lengthOf(item) == 4 ? "USAGE COMP-1." : "USAGE COMP-2."; }

// Text, then a clause at a tab stop, on one line.
void tabbedLine(unsigned long site, Col column, const AString& text, const GenTab& tab, const AString& clause) {
    // Callers end the name with a blank, so that the name and the clause stay apart even if a long
    // name reaches the tab stop.
    gen.Code(module, site) << column << text << tab << clause;
    gen.endLine();
}

// The caller decides whether the names differ, because the names compared are not always the ones
// printed: for a column the SQL name is printed but the 4GL name is compared.
void aliasComment(const AString& first, const AString& second, bool differ) {
    if (!differ) return;
    gen.Comment(module, __LINE__, kAliasComment) << first << second;
    gen.endLine();
}

// Comment 64 with the item's description and comment 65 with its column and COBOL names.
void itemComments(const Gex_RecordItem& item) {
    item.genDescription();
    aliasComment(item.sqlColName, item.genName(), item.gexName() != item.genName());
}

// The picture is written without a delimiter because the usage clause after it supplies the period
// that ends the COBOL entry.
void ownClauses(const Gex_RecordItem& item) {
    item.genPicClause(true, DelimNone);
    item.genUsageClause(DelimPeriod);
}

// The picture of a varying column's data: its own for a character column, else the width
// without the length field (a HEX item holds it) in characters or in double bytes.
void varyingData(const Gex_RecordItem& item, bool graphic, Col column) {
    // A HEX item of 42 bytes holds 2 bytes of length and 40 of data, so it gives PIC G(20) when
    // graphic and PIC X(40) otherwise. A graphic item that is not HEX has 40 bytes for the same
    // PIC G(20).
    const std::int64_t bytes = isHex(item) ? lengthOf(item) - 2 : lengthOf(item);
    if (graphic) {
        codeLine(module, __LINE__, column, "PIC G(" + number(bytes / 2) + ")");
        codeLine(module, __LINE__, column, "USAGE DISPLAY-1.");
    } else if (isHex(item)) {
        codeLine(module, __LINE__, column, "PIC X(" + number(bytes) + ").");
    } else {
        item.genPicClause(true, DelimPeriod);
    }
}

// Serves both the length fields and the null indicators. The period is included, so nothing may be
// added to the entry after it.
AString binaryLength() { return "PIC S9(4) " + taskSet.strComp + "."; }

void comments(const Gex_Record& record) {
    // Below the data comment level the whole block is left out, separators included; the
    // declarations themselves do not depend on it.
    if (taskSet.commentLvl < CommentDATA) return;
    gen.CommentSeparator(module, __LINE__);
    gen.Comment(module, __LINE__, kRecordComment) << record.gexName();
    gen.endLine();
    for (const seqnode* node : nodes(record.sqlTables)) {
        const auto& table = *static_cast<const SqlTableEntry*>(node);
        // A table whose name comes from a host variable is listed with the SQL host variable
        // character in front of the name.
        if (table.isHostVar)
            gen.Comment(module, __LINE__, kHostVarTableComment) << AString(taskSet.ctlView().charSqlHostVar()) << table.name;
        else
            gen.Comment(module, __LINE__, kTableComment) << table.name;
        gen.endLine();
    }
    gen.Comment(module, __LINE__, kColumnsHeadComment) << tabPIC;
    gen.endLine();
    for (const Gex_RecordItem* item : objects<Gex_RecordItem>(*record.items)) {
        gen.Comment(module, __LINE__, kColumnComment) << item->gexName() << tabPIC << item->sqlColName;
        gen.endLine();
    }
    gen.CommentSeparator(module, __LINE__);
}

void controlGroup(const Gex_Record& record, const AString& global) {
    const AString& r = record.genName();
    const std::int64_t size = record.recordMaxSize;
    codeLine(module, __LINE__, col(8), "01  QYZSTA-" + r + "-GP" + global + ".");
    codeLine(module, __LINE__, col(12), "02  QYZSTA-ID", "PIC X(8)");
    codeLine(module, __LINE__, col(40), "VALUE \"UXRASGSR\".");
    codeLine(module, __LINE__, col(12), "02  QYZSTA-" + r + "-LL ", "PIC S9(8) " + taskSet.strComp);
    // The value is the row size plus 28, so a row of 100 bytes gives VALUE +128. The sign and the
    // period are part of the text, and the picture before it is left open for this clause.
    gen.Code(module, __LINE__) << tabPIC << "VALUE +" << number(size + 28) << ".";
    gen.endLine();
    record.genStatusCodeArea();
    codeLine(module, __LINE__, col(12), "02  FILLER", "PIC X(18)");
    codeLine(module, __LINE__, col(40), "VALUE \"" + r + "\".");
    // On the other targets the record follows as a level 02 item inside this same group, and the
    // end marker is written after it. On HXB and ZV the record is a level 01 of its own, so the
    // group gets an area of the row's size and its end marker here.
    if (!Targets::hxbAndZv.hasRunTarget()) return;
    codeLine(module, __LINE__, col(12), "02  QYZSTA-" + r + "-SEG");
    codeLine(module, __LINE__, col(40), "PIC X(" + number(size) + ").");
    codeLine(module, __LINE__, col(12), "02  FILLER", "PIC X(4)");
    codeLine(module, __LINE__, col(40), "VALUE \"*END\".");
}

// The host structure on HXB and ZV, its indicator view and the 4GL record's view.
void genSqlHostStructureZv(const Gex_Record& record, const AString& global) {
    const AString& r = record.genName();
    // The section is left open on purpose: the caller ends it only after the redefining records,
    // which must also stand inside it.
    codeLine(module, __LINE__, col(12), "EXEC SQL BEGIN DECLARE SECTION END-EXEC.");
    codeLine(module, __LINE__, col(8), "01  QYZSQL-" + r + "-H" + global + ".");
    const AString filler = "02  FILLER";
    std::int64_t n = 0;
    for (const Gex_RecordItem* item : objects<Gex_RecordItem>(*record.items)) {
        const AString& i = item->genName();
        const std::int64_t length = lengthOf(*item);
        // The indicator stands directly in front of its column and is numbered by position,
        // starting at 1, because the column's own name is needed for the data item that follows.
        tabbedLine(__LINE__, col(12), "02  QYZSQL-" + r + "-I-" + number(++n) + " ", tabPIC, "PIC S9(4) COMP.");
        // Long fixed columns are always declared as varying here. The two views below use the
        // item's own class instead, which still fits: a 300-byte column takes 2 + 2 + 300 bytes
        // here, 2 + 302 in the indicator view and 4 + 300 in the 4GL view.
        const unsigned char sqlClass = classOf(*item, true);
        if (isVarying(sqlClass)) {
            codeLine(module, __LINE__, col(12), "02  " + i + ".");
            codeLine(module, __LINE__, col(14), "49  QYZSQL-VAR-LENGTH", binaryLength());
            codeLine(module, __LINE__, col(14), "49  QYZSQL-VAR-DATA");
            varyingData(*item, sqlClass == kVarGraphic, col(40));
            continue;
        }
        // Fills the place where a varying column has its length field, so that the data starts
        // four bytes after the start of the indicator in both cases.
        codeLine(module, __LINE__, col(12), filler, "PIC X(2).");
        switch (sqlClass) {
        case kFloat:
            floatLengthError(*item);
            tabbedLine(__LINE__, col(12), "02  " + i + " ", tabPIC, floatUsage(*item));
            break;
        case kLargeInt:
            tabbedLine(__LINE__, col(12), "02  " + i + " ", tabPIC, "PIC S9(9) USAGE " + taskSet.strComp + ".");
            break;
        case kSmallInt:
            tabbedLine(__LINE__, col(12), "02  " + i + " ", tabPIC, "PIC S9(4) USAGE " + taskSet.strComp + ".");
            break;
        case kFixedGraphic:
            tabbedLine(__LINE__, col(12), "02  " + i + " ", tabPIC, "PIC G(" + number(length / 2) + ") USAGE DISPLAY-1.");
            break;
        default:
            if (sqlClass == kDecimal && isHex(*item)) {
                // Packed decimal holds two digits a byte, less one half byte for the sign: a HEX
                // item of 5 bytes becomes PIC S9(9) COMP-3, which again takes 5 bytes.
                tabbedLine(__LINE__, col(12), "02  " + i + " ", tabPIC, "PIC S9(" + number(2 * length - 1) + ") USAGE COMP-3.");
                break;
            }
            codeLine(module, __LINE__, col(12), "02  " + i);
            ownClauses(*item);
        }
    }

    // This view gives each indicator the name of its column. The same names occur in the host
    // structure and in the 4GL view, so a reference to one has to be qualified with its group.
    codeLine(module, __LINE__, col(9), "01  QYZSQL-" + r + "-I REDEFINES QYZSQL-" + r + "-H.");
    std::int64_t k = 0;
    for (const Gex_RecordItem* item : objects<Gex_RecordItem>(*record.items)) {
        tabbedLine(__LINE__, col(12), "02  " + item->genName() + " ", tabPIC, binaryLength());
        if (isVarying(item->sqlTypeClass)) {
            codeLine(module, __LINE__, col(12), "02  DUMMY-" + number(++k) + ".");
            codeLine(module, __LINE__, col(14), "49  QYZSQL-VAR-LENGTH", binaryLength());
            codeLine(module, __LINE__, col(14), "49  QYZSQL-VAR-DATA");
            // A HEX length already includes the two-byte length field written above, so it is
            // taken off to keep this column as wide as in the host structure.
            const std::int64_t bytes = isHex(*item) ? lengthOf(*item) - 2 : lengthOf(*item);
            if (item->sqlTypeClass == kVarGraphic) {
                codeLine(module, __LINE__, col(40), "PIC G(" + number(bytes / 2) + ")");
                codeLine(module, __LINE__, col(40), "USAGE DISPLAY-1.");
            } else {
                codeLine(module, __LINE__, col(40), "PIC X(" + number(bytes) + ").");
            }
        } else {
            // Covers the two filler bytes and the data: with the indicator, a 10-byte column takes
            // 2 + 12 = 14 bytes, as in the host structure.
            codeLine(module, __LINE__, col(12), filler, "PIC X(" + number(lengthOf(*item) + 2) + ").");
        }
    }

    codeLine(module, __LINE__, col(8), "01  " + r + " REDEFINES QYZSQL-" + r + "-H" + global + ".");
    // Starting again from zero gives a varying column the same DUMMY number in this view as in the
    // indicator view, since both count by the same class.
    k = 0;
    for (const Gex_RecordItem* item : objects<Gex_RecordItem>(*record.items)) {
        itemComments(*item);
        if (isVarying(item->sqlTypeClass)) {
            // Skips just the indicator, because the length field is declared next. The 4GL name
            // goes to the data alone, so 4GL statements do not see the length.
            codeLine(module, __LINE__, col(12), filler, "PIC X(2).");
            codeLine(module, __LINE__, col(12), "02  DUMMY-" + number(++k) + ".");
            codeLine(module, __LINE__, col(14), "49  QYZSQL-VAR-LENGTH", binaryLength());
            codeLine(module, __LINE__, col(14), "49  " + item->genName());
            varyingData(*item, item->sqlTypeClass == kVarGraphic, col(40));
        } else {
            codeLine(module, __LINE__, col(12), filler, "PIC X(4).");
            codeLine(module, __LINE__, col(12), "02  " + item->genName());
            ownClauses(*item);
        }
    }
}

// The host and indicator views on the other targets, after the record's own items; the PC
// forms stand in declare sections and number their fillers.
class OtherHostStructure {
public:
    // The PC choice is made once for the whole record; columns, filler names, declare sections and
    // the treatment of long fixed columns all follow from it.
    explicit OtherHostStructure(const Gex_Record& record) : record_(record), pc_(hasPcDeclareSectionSql()) {}

    void write() const {
        // The record's own items have to come first, as they complete the level 02 record that
        // both views then redefine.
        recordItems();
        hostView();
        indicatorView();
    }

private:
    Col itemColumn() const { return col(pc_ ? 16 : 14); }
    Col dataColumn() const { return col(pc_ ? 18 : 16); }

    // The counter belongs to the calling view and advances only in the PC form. Each view starts
    // it at zero, so filler names are unique within a view but repeat between the two.
    void filler(std::int64_t& f, std::int64_t bytes) const {
        const AString picture = "PIC X(" + number(bytes) + ").";
        if (pc_) codeLine(module, __LINE__, col(16), "10  FILLER-" + number(++f) + " " + picture);
        else codeLine(module, __LINE__, col(14), "10  FILLER", picture);
    }
    void lengthLine() const {
        codeLine(module, __LINE__, dataColumn(), "49  QYZSQL-VAR-LENGTH   " + binaryLength());
    }
    void declareHead(const char* view) const {
        const AString& r = record_.genName();
        if (!pc_) {
            codeLine(module, __LINE__, col(12), "02  QYZSQL-" + r + "-" + view + " REDEFINES " + r + ".");
            return;
        }
        // In the PC form the REDEFINES stays on an outer group ahead of the declare section, and
        // the section itself begins with a plain level 03 group. A call of declareEnd must follow
        // once the items are written.
        codeLine(module, __LINE__, col(12), "02  QYZSQL-" + r + "-" + view + "-R REDEFINES " + r + ".");
        codeLine(module, __LINE__, col(12), "EXEC SQL BEGIN DECLARE SECTION END-EXEC.");
        codeLine(module, __LINE__, col(14), "03  QYZSQL-" + r + "-" + view + ".");
    }
    void declareEnd() const {
        if (pc_) codeLine(module, __LINE__, col(12), "EXEC SQL END DECLARE SECTION END-EXEC.");
    }

    void recordItems() const {
        for (const Gex_RecordItem* item : objects<Gex_RecordItem>(*record_.items)) {
            // A varying HEX item already contains its length field, so only the indicator is
            // skipped before it. A 42-byte item takes 2 + 42 bytes here, and 2 + 2 + 40 in the
            // host view.
            const bool narrow = isHex(*item) && isVarying(item->sqlTypeClass);
            codeLine(module, __LINE__, col(14), "10  FILLER", narrow ? "PIC X(2)." : "PIC X(4).");
            itemComments(*item);
            codeLine(module, __LINE__, col(14), "10  " + item->genName());
            ownClauses(*item);
        }
    }

    void hostView() const {
        declareHead("H");
        std::int64_t f = 0;
        for (const Gex_RecordItem* item : objects<Gex_RecordItem>(*record_.items)) {
            const AString& i = item->genName();
            const std::int64_t length = lengthOf(*item);
            // Only the PC form turns long fixed columns into varying ones; elsewhere they keep
            // their fixed class and the four-byte filler.
            const unsigned char sqlClass = classOf(*item, pc_);
            // For a varying column the length field follows as an item of its own, so the filler
            // covers the indicator only.
            filler(f, isVarying(sqlClass) ? 2 : 4);
            switch (sqlClass) {
            case kVarChar:
            case kVarGraphic:
                codeLine(module, __LINE__, itemColumn(), "10  " + i + ".");
                lengthLine();
                codeLine(module, __LINE__, dataColumn(), "49  QYZSQL-VAR-DATA");
                varyingData(*item, sqlClass == kVarGraphic, col(40));
                break;
            case kFloat:
                floatLengthError(*item);
                tabbedLine(__LINE__, itemColumn(), "10  " + i + " ", tabPIC, floatUsage(*item));
                break;
            case kLargeInt:
            case kSmallInt:
                tabbedLine(__LINE__, itemColumn(), "10  " + i + " ", tabPIC, sqlClass == kLargeInt ? "PIC S9(9)" : "PIC S9(4)");
                codeLine(module, __LINE__, col(40), "USAGE " + taskSet.strComp + ".");
                break;
            case kFixedGraphic:
                tabbedLine(__LINE__, itemColumn(), "10  " + i + " ", tabPIC, "PIC G(" + number(length / 2) + ")");
                codeLine(module, __LINE__, col(40), "USAGE DISPLAY-1.");
                break;
            default:
                if (sqlClass == kDecimal && isHex(*item)) {
                    tabbedLine(__LINE__, itemColumn(), "10  " + i + " ", tabPIC, "PIC S9(" + number(2 * length - 1) + ")");
                    codeLine(module, __LINE__, col(40), "USAGE COMP-3.");
                    break;
                }
                // The name is written without a period because the item's picture and usage
                // clauses complete the entry.
                codeLine(module, __LINE__, itemColumn(), "10  " + i);
                ownClauses(*item);
            }
        }
        declareEnd();
    }

    void indicatorView() const {
        declareHead("I");
        std::int64_t f = 0;
        for (const Gex_RecordItem* item : objects<Gex_RecordItem>(*record_.items)) {
            const std::int64_t length = lengthOf(*item);
            tabbedLine(__LINE__, itemColumn(), "10  " + item->genName() + " ", tabPIC, binaryLength());
            // Long fixed columns count as varying here on every target. Outside the PC form this
            // changes nothing in the layout, as a column that is not HEX gets a filler of its
            // length plus two either way.
            const unsigned char sqlClass = classOf(*item, true);
            if (!isVarying(sqlClass)) {
                filler(f, length + 2);
                continue;
            }
            if (!pc_) {
                // One filler spans length field and data. A HEX item needs no extra two bytes
                // because its length includes the field: 42 bytes stay 42, while 40 bytes of plain
                // data become 42.
                codeLine(module, __LINE__, col(14), "10  FILLER", "PIC X(" + number(isHex(*item) ? length : length + 2) + ").");
                continue;
            }
            const std::int64_t bytes = isHex(*item) ? length - 2 : length;
            // The PC form repeats the length and data structure of the host view under a numbered
            // filler group, which takes its number from the same counter as the simple fillers.
            codeLine(module, __LINE__, col(16), "10  FILLER-" + number(++f) + ".");
            lengthLine();
            if (sqlClass == kVarGraphic) {
                tabbedLine(__LINE__, col(18), "49  QYZSQL-VAR-DATA", GenTab(42), "PIC G(" + number(bytes / 2) + ")");
                codeLine(module, __LINE__, col(42), "USAGE DISPLAY-1.");
            } else {
                tabbedLine(__LINE__, col(18), "49  QYZSQL-VAR-DATA", GenTab(42), "PIC X(" + number(bytes) + ").");
            }
        }
        declareEnd();
    }

    const Gex_Record& record_;
    const bool pc_;
};

void genSqlHostStructure(const Gex_Record& record) { OtherHostStructure(record).write(); }

// The level decides where the marker belongs: 02 places it beside the record, 03 inside it.
void endFiller(Col column, const char* level) {
    codeLine(module, __LINE__, column, AString(level) + "  FILLER", "PIC X(4)");
    codeLine(module, __LINE__, col(40), "VALUE \"*END\".");
}

void redefiningRecords(const Gex_Record& record) {
    const AString& r = record.genName();
    for (const Gex_Record* other : record.redefiningRecords()) {
        other->genProlog();
        aliasComment(other->gexName(), other->genName(), other->gexName() != other->genName());
        // On HXB and ZV the redefined item is the level 01 host structure, so the other record
        // must be a level 01 too; elsewhere both are level 02 items of the control group.
        if (Targets::hxbAndZv.hasRunTarget()) codeLine(module, __LINE__, col(8), "01  " + other->genName() + " REDEFINES QYZSQL-" + r + "-H.");
        else codeLine(module, __LINE__, col(12), "02  " + other->genName() + " REDEFINES " + r + ".");
        other->genRecordItems(false);
        const std::int64_t shortBy =
            static_cast<std::int64_t>(record.recordMaxSize) - static_cast<std::int64_t>(other->recordMaxSize);
        // A shorter record is padded to the size of the row: 100 bytes over a row of 120 get a
        // filler of 20. An equal or longer one gives zero or a negative difference and no filler.
        if (shortBy > 0) codeLine(module, __LINE__, col(14), "03  FILLER", "PIC X(" + number(shortBy) + ").");
    }
}

// A row record is declared when a process works on it or the application lists it among its
// additional records. One marked as a call parameter is left out even then.
bool isDeclared(const Gex_Record& record, const Gex_Appl& appl) {
    return record.recordType == RecSQLROW && (record.isProcessObject || appl.isRecordInAddlRecords(record.gexName())) &&
           !record.isCallParm;
}
}  // namespace

void Task_GenAppl::genSqlRecordDefs() const {
    const AString global = (traceBits() & kSqlTraceBits) != 0 ? " GLOBAL" : "";
    for (const Gex_Record* record : objects<Gex_Record>(Gex_Record::class_list)) {
        if (!isDeclared(*record, applInWriting())) continue;
        // The item list is dereferenced from the comments onward, so a record without one is
        // reported before anything is written for it.
        if (!record->items) internalError(module, __LINE__, "The SQL row record " + record->gexName() + " has no items");
        comments(*record);
        controlGroup(*record, global);
        record->genProlog();
        aliasComment(record->gexName(), record->genName(), record->gexName() != record->genName());
        // Opens the record inside the control group. On HXB and ZV the name is declared later, as
        // the view that redefines the host structure.
        if (!Targets::hxbAndZv.hasRunTarget()) codeLine(module, __LINE__, col(12), "02  " + record->genName() + ".");
        if (record->recordMaxSize == 0) {
            // An empty record gets no views and no redefining records. Where its level 02 name was
            // just written, the level 03 marker gives that group the content it would otherwise
            // lack.
            endFiller(col(12), "03");
            continue;
        }
        if (Targets::hxbAndZv.hasRunTarget()) genSqlHostStructureZv(*record, global);
        else genSqlHostStructure(*record);
        redefiningRecords(*record);
        // Ends the section that genSqlHostStructureZv began. Empty records never get here, and
        // they have not opened one.
        if (Targets::hxbAndZv.hasRunTarget()) codeLine(module, __LINE__, col(12), "EXEC SQL END DECLARE SECTION END-EXEC.");
        else endFiller(col(12), "02");
    }
}
