// The move of one simple operand into another, shared by the assignment (once per pair or per
// like-named element), MOVE and every element of MOVEA. The two operands' kinds, data types and
// sizes choose between a plain MOVE, a MOVE of the source's bytes, a narrowing COMPUTE with its
// overflow check, a zero fill and a request to the run-time services; the follow-up lines of
// the target come after the move (sign repair, map output flag, SQL null indicator), and
// special words with a meaning to the run-time services (QYZAPP, QYZDEST, QYZLOC, QYZDESTP)
// get their folding and destination changes.
#include <string>
#include <vector>

#include "driver/task_set.h"
#include "model/base.h"
#include "model/files.h"
#include "model/items.h"
#include "model/quoted_text.h"
#include "model/records.h"
#include "model/temporaries.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/enum_texts.h"
#include "services/module.h"
#include "statements/assign_statements.h"
#include "statements/condition_statements.h"
#include "statements/generation_unit.h"
#include "statements/num_temps.h"
#include "statements/stmt_block.h"

namespace {
Module& module = statementGenerationUnit;

// One generated line: the column its text starts in at the outermost indent, and the text.
struct Line {
    unsigned column;
    AString text;
};
using Lines = std::vector<Line>;

// The column code that starts a text in that column at the outermost indent.
AString columnCode(unsigned column) { return AString(std::string{'\t', static_cast<char>(column - 1), '.'}); }

void writeLines(unsigned long site, const Lines& lines) {
    for (const Line& line : lines) {
        gen.Code(module, site) << columnCode(line.column) << line.text;
        gen.endLine();
    }
}

void writeLine(unsigned long site, unsigned column, const AString& text) { writeLines(site, {{column, text}}); }

AString quoted(const AString& text) { return quotedLiteral(text, '"'); }

bool isNumericType(Enum_DataType type) {
    return type == TypeBIN || type == TypeNUM || type == TypeNUMC || type == TypePACK || type == TypePACF;
}

bool isSpecialWord(const Gex_Symbol& symbol, const char* name) {
    return symbol.symbolType() == SymSpecialWord && symbol.gexName() == name;
}

// The special words whose value a section of the program fetches before it is read.
constexpr const char* kDateTimeWords[] = {"QYZDTE", "QYZDTEL", "QYZDTELC", "QYZDAY", "QYZDAYL", "QYZDAYLC", "QYZTIM"};

// One operand of the move and the texts the lines write for it.
struct Operand {
    Gex_Symbol* symbol;
    const Gex_Symbol* qualifier;

    AString text() const { return symbol->qualSymIndex(qualifier); }
    AString length() const { return symbol->genLengthOf(qualifier); }
    AString parameter() const { return symbol->parmSymIndex(qualifier); }
    Enum_DataType type() const { return symbol->dataType(); }
    std::uint32_t digits() const { return symbol->digits(false); }
    std::uint32_t decimals() const { return symbol->decimals(); }
};

// The same data type, length in bytes and decimals.
bool likeDefined(const Operand& s, const Operand& t) {
    return s.type() == t.type() && s.symbol->bytes() == t.symbol->bytes() && s.decimals() == t.decimals();
}

// Where a run-time request comes from: the block's 4GL name and the statement's line.
struct Place {
    const Gex_StmtBlock* block;
    std::uint32_t line;

    Lines naming() const {
        if (!block) internalError(module, 600, "A run-time request of a move has no statement block to name");
        return {{12, "MOVE " + quoted(block->gexName()) + " TO QYZRTS-PRC-NAME"},
                {12, "MOVE " + AString(line) + " TO QYZRTS-PRC-NUM"}};
    }
};

Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

AString servicesCall() { return "CALL " + quoted(taskSet.uxrSVC) + " USING QYZRTS-CONTROL-BLOCK"; }

// After a request: a failure of the services leaves the run.
const Lines kTermination = {{12, "IF QYZRTS-TERMINATE"}, {14, "GO TO QYZTERMINATE"}, {12, "END-IF"}};

// The CALL of the services program with the request block and both operands, and its end.
Lines requestCall(const char* requestBlock, const Operand& s, const Operand& t) {
    return Lines{{12, servicesCall()}, {34, requestBlock}, {34, s.parameter()}, {34, t.parameter()}, {12, "END-CALL"}} +
           kTermination;
}

Lines mixRequest(const Place& place, const Operand& s, const Operand& t) {
    return Lines{{12, "MOVE QYZRTS-MIX-VALIDATE TO QYZRTS-MIX-SVCS-NUM"},
                 {12, "MOVE " + quoted("N") + " TO QYZRTS-MIX-CONDITIONAL"},
                 {12, "MOVE " + s.length() + " TO QYZRTS-MIX-SRC-STR-LEN"},
                 {12, "MOVE " + t.length() + " TO QYZRTS-MIX-TGT-STR-LEN"}} +
           place.naming() + requestCall("QYZRTS-MIX-REQUEST-BLOCK", s, t);
}

// HEX-MOVE, HEX-COMPRESS and HEX-EXPAND differ in their service number only.
Lines hexRequest(const char* service, const Place& place, const Operand& s, const Operand& t) {
    return Lines{{12, AString("MOVE ") + service + " TO QYZRTS-HEX-SVCS-NUM"},
                 {12, "MOVE " + s.length() + " TO QYZRTS-HEX-SRC-STR-LEN"},
                 {12, "MOVE " + t.length() + " TO QYZRTS-HEX-TGT-STR-LEN"}} +
           place.naming() + requestCall("QYZRTS-HEX-REQUEST-BLOCK", s, t);
}

Lines chaToNumRequest(const Place& place, const Operand& s, const Operand& t) {
    return place.naming() +
           Lines{{12, "MOVE " + s.length() + " TO QYZRTS-NUM-IN-LEN"},
                 {12, "MOVE " + t.length() + " TO QYZRTS-NUM-OUT-LEN"},
                 {12, "MOVE " + AString(t.decimals()) + " TO QYZRTS-NUM-DECIMAL-PLACES"},
                 {12, "MOVE " + quoted("N") + " TO QYZRTS-NUM-CONDITIONAL"},
                 {12, "MOVE " + quoted("LEA") + " TO QYZRTS-NUM-SIGN"},
                 {12, "MOVE QYZRTS-CHA-TO-NUM TO QYZRTS-NUM-SVCS-NUM"}} +
           requestCall("QYZRTS-NUM-REQUEST-BLOCK", s, t) + Lines{{12, "MOVE SPACES TO QYZRTS-NUM-SIGN"}};
}

// QYZTIM holds the time as characters: into any other type it is run-time error 27.
Lines timeIntoNonCharacters(const Place& place) {
    Lines lines = place.naming() + Lines{{12, "MOVE 27 TO QYZRTS-ERROR-NUM"}};
    if (taskSet.targetSystem() == SysRXMDS) {
        lines.push_back({12, "CALL " + quoted(taskSet.uxrERR) + " USING QYZRTS-CONTROL-BLOCK"});
        lines.push_back({26, "BY CONTENT  " + quoted("C0x01, M0027;")});
    } else {
        lines.push_back({12, servicesCall()});
        lines.push_back({34, "QYZRTS-ERROR-REQUEST-BLOCK"});
    }
    return lines + kTermination;
}

// A MOVE that may be too long for one line: the target on a line of its own.
Lines twoLineMove(const Operand& s, const Operand& t) { return {{12, "MOVE " + s.text()}, {14, "TO " + t.text()}}; }

// A move COBOL does by itself: the source written by what it is and what it goes into.
AString plainMove(const Operand& s, const Operand& t) {
    AString source;
    if (s.symbol->symbolType() == SymLitDbcs) {
        source = s.symbol->genName() + "-HOST";
    } else if (t.type() == TypeCHA && s.type() == TypeNUM && s.symbol->symbolType() == SymLitNumeric) {
        source = quoted(s.symbol->genFullName());
    } else if (t.type() == TypeCHA && s.type() == TypeNUM) {
        // The digits as they stand, not an edited number.
        source = s.text() + "(1:LENGTH OF " + s.text() + ")";
    } else {
        source = s.text();
    }
    return "MOVE " + source + " TO " + t.text();
}

// The lines after a request or COMPUTE that found the value too large for the target.
Lines overflowLines(const Place& place, unsigned column) {
    Lines lines = place.naming();
    for (Line& line : lines) line.column = column;
    lines.push_back({column, "PERFORM QYZOVER-ROUTINE"});
    return lines;
}

bool numericOverflowChecked() { return taskSet.ctlView().useNumOverflow() != 0; }

// Row 13: a number with more integer digits than the target: a COMPUTE that checks the size.
// A binary target is filled through a general temporary one digit wider, compared afterwards.
void narrowingCompute(const Operand& s, const Operand& t, const Place& place, std::uint32_t& nextTempIndex) {
    const bool binary = t.type() == TypeBIN;
    Gex_Symbol* temporary = nullptr;
    if (binary) {
        unsigned long index = nextTempIndex;
        temporary = Gex_TempVars::find(t.digits() + 1, t.decimals(), index);
        if (!temporary)
            internalError(module, 620, "No temporary of " + AString(t.digits() + 1) + " digits and " +
                                           AString(t.decimals()) + " decimals for " + t.symbol->gexName());
        nextTempIndex = static_cast<std::uint32_t>(index);
        ZQN_TRACE(module, 2) << "Basic binary move" << std::endl;
    }
    const AString into = binary ? temporary->genFullName() : t.text();
    writeLine(__LINE__, 12, "COMPUTE " + into + " = " + s.text());
    if (numericOverflowChecked()) {
        writeLine(__LINE__, 14, "ON SIZE ERROR");
        writeLines(__LINE__, overflowLines(place, 16));
    }
    writeLine(__LINE__, 12, "END-COMPUTE");
    if (!binary) return;
    --nextTempIndex;  // the temporary is free again
    writeLine(__LINE__, 12, "MOVE " + into + " TO " + t.text());
    if (numericOverflowChecked()) {
        writeLine(__LINE__, 12, "IF " + t.text() + " NOT EQUAL " + into);
        writeLines(__LINE__, overflowLines(place, 14));
        writeLine(__LINE__, 12, "END-IF");
    }
}

// The fold of a field to upper case by the services: its service and type lines, its length.
Lines foldRequest(const AString& bytes) {
    return {{12, "MOVE QYZRTS-FOLD-STRING TO QYZRTS-FLD-SVCS-NUM"},
            {12, "SET QYZRTS-FLD-TYPE-SCHA TO TRUE"},
            {12, "MOVE " + bytes + " TO QYZRTS-FLD-BYTES"}};
}

Gex_File& fileOfRecordOf(const Gex_Symbol& target) {
    auto* record = dynamic_cast<Gex_Record*>(target.owner());
    if (!record) internalError(module, 601, "The special word " + target.gexName() + " belongs to no record");
    // Before the file analysis links them, the record names its file (as the word's reference does).
    Gex_File* file = record->file ? record->file : Gex_File::find(record->fileName);
    if (!file) internalError(module, 602, "The record " + record->gexName() + " of " + target.gexName() + " has no file");
    return *file;
}

bool isQueue(const Gex_File& file) { return file.fileType == FileSingleSegQueue || file.fileType == FileMultiSegQueue; }

// QYZAPP outside the transaction monitors: the value is folded to upper case.
Lines applicationFold(const Operand& t) {
    return Lines{{12, "MOVE QYZRTS-FOLD-STRING TO QYZRTS-FLD-SVCS-NUM"},
                 {12, "SET QYZRTS-FLD-TYPE-SCHA TO TRUE"},
                 {12, "MOVE " + t.length()},
                 {14, "TO QYZRTS-FLD-BYTES"},
                 {12, servicesCall()},
                 {34, "QYZRTS-FLD-REQUEST-BLOCK"},
                 {32, t.text()},
                 {12, "END-CALL"}};
}

// A new destination of a file that is not a message queue: folded, and marked for the file to
// be closed and opened at the new destination.
Lines destinationChange(const AString& f) {
    const AString file = "QYZFILE-" + f;
    if (taskSet.targetSystem() == SysRXMDS)
        return foldRequest("65") +
               Lines{{12, servicesCall()},
                     {38, "QYZRTS-FLD-REQUEST-BLOCK"},
                     {38, file + "-QYZDEST"},
                     {12, "END-CALL"},
                     {12, "IF " + file + "-QYZDEST IS NOT EQUAL TO"},
                     {15, file + "-QYZDEST-FLD"},
                     {14, "MOVE " + quoted("Y") + " TO " + file + "-DEST-DIFF"},
                     {14, "MOVE " + quoted("Y") + " TO " + file + "-CLOSE-DEST"},
                     {12, "END-IF"}};
    return Lines{{12, "IF " + file + "-DESTC = " + quoted("N")},
                 {14, "AND " + file + "-DEST-DIFF = " + quoted("Y")},
                 {14, "MOVE " + quoted("Y") + " TO " + file + "-CLOSE-DEST"},
                 {12, "END-IF"},
                 {12, "MOVE " + quoted("Y") + " TO " + file + "-DESTC"},
                 {12, "MOVE " + file + "-QYZDEST"},
                 {14, "TO " + file + "-QYZDEST-FLD"}} +
           foldRequest("65") +
           Lines{{12, servicesCall()}, {34, "QYZRTS-FLD-REQUEST-BLOCK"}, {28, file + "-QYZDEST-FLD"}, {12, "END-CALL"}};
}

// A new location of a file whose record is used with QYZLOC: kept and folded when not blank.
Lines locationChange(const AString& f) {
    const AString file = "QYZFILE-" + f;
    return {{12, "MOVE QYZLOC TO " + file + "-QYZLOC"},
            {12, "IF " + file + "-QYZLOC NOT = SPACES"},
            {16, "MOVE " + file + "-QYZLOC"},
            {18, "TO " + file + "-QYZLOC-FLD"},
            {16, "MOVE QYZRTS-FOLD-STRING TO QYZRTS-FLD-SVCS-NUM"},
            {16, "SET QYZRTS-FLD-TYPE-SCHA TO TRUE"},
            {16, "MOVE 8 TO QYZRTS-FLD-BYTES"},
            {16, servicesCall()},
            {36, "QYZRTS-FLD-REQUEST-BLOCK"},
            {24, file + "-QYZLOC-FLD"},
            {16, "END-CALL"},
            {12, "END-IF"}};
}

// A new printer destination: folded on the midrange target, marked for the printer to be opened
// anew elsewhere.
Lines printerDestinationChange() {
    if (taskSet.targetSystem() == SysRXMDS)
        return foldRequest("65") + Lines{{12, servicesCall()},
                                         {38, "QYZRTS-FLD-REQUEST-BLOCK"},
                                         {38, "QYZAPP-QYZDESTP"},
                                         {12, "END-CALL"},
                                         {12, "IF QYZAPP-QYZDESTP IS NOT EQUAL TO"},
                                         {15, "QYZAPP-QYZDESTP-FLD"},
                                         {14, "MOVE " + quoted("Y") + " TO QYZAPP-QYZDESTP-DIFF"},
                                         {14, "MOVE QYZAPP-QYZDESTP TO QYZAPP-QYZDESTP-FLD"},
                                         {12, "END-IF"}};
    return {{12, "IF QYZAPP-QYZDESTP-CHANGED = " + quoted("N")},
            {14, "AND QYZAPP-QYZDESTP-DIFF = " + quoted("Y")},
            {14, "MOVE " + quoted("Y") + " TO QYZAPP-OPEN-NEW-DESTP"},
            {12, "END-IF"},
            {12, "MOVE " + quoted("Y") + " TO QYZAPP-QYZDESTP-CHANGED"}};
}

// The special words whose new value the services must hear of.
void writeSpecialTarget(const Operand& t) {
    const AString& name = t.symbol->gexName();
    if (name == "QYZAPP") {
        if (!taskSet.isAnyTXMR()) writeLines(__LINE__, applicationFold(t));
    } else if (name == "QYZDEST") {
        const Gex_File& file = fileOfRecordOf(*t.symbol);
        if (!isQueue(file)) writeLines(__LINE__, destinationChange(file.genName()));
    } else if (name == "QYZLOC") {
        auto* record = dynamic_cast<Gex_Record*>(t.symbol->owner());
        if (record && record->usedWithQYZLOC) writeLines(__LINE__, locationChange(fileOfRecordOf(*t.symbol).genName()));
    } else if (name == "QYZDESTP") {
        const Gex_File* printer = Gex_File::find("QYZPRINT");
        if (printer && printer->fileType != FileSingleSegQueue) writeLines(__LINE__, printerDestinationChange());
    }
}

// A pair no row of conversions covers (character data into a binary, signed-zoned or packed
// field, hexadecimal or double-byte data into any number) would lose the assignment without a
// word; it is refused instead.
[[noreturn]] void noMoveFor(const Operand& s, const Operand& t, std::uint32_t line) {
    internalError(module, 603,
                  "No move of " + s.symbol->gexFullName() + " (" + enumToString(s.type()) + ") into " +
                      t.symbol->gexFullName() + " (" + enumToString(t.type()) + ") in the statement on line " +
                      AString(line));
}
}  // namespace

void Gex_AssignLikeStatement::generateMove(Gex_Symbol* source, Gex_Symbol* sourceQualifier, Gex_Symbol* target,
                                           Gex_Symbol* targetQualifier, const Gex_StmtBlock* block) {
    if (!source || !target) internalError(module, 610, "A move without a resolved source or target");
    const Place place{block, startLine};
    Operand s{source, sourceQualifier};
    Operand t{target, targetQualifier};
    ABoolean indicatorMoved = false;
    ABoolean noSignFixup = false;

    // Blanks in a numeric item read as zero: the item is read through its numeric temporary.
    if (numTempsWanted() && t.type() != TypeCHA && NumTempList::isNumericItem(*source)) {
        Gex_Symbol* temporary = Gex_TempNumVars::find(s.digits(), s.decimals());
        if (!temporary)
            internalError(module, 611, "No numeric temporary of " + AString(s.digits()) + " digits and " +
                                           AString(s.decimals()) + " decimals for " + source->gexName());
        Gex_ConditionStatement::genTempNumMove(source, sourceQualifier, temporary);
        s = {temporary, nullptr};
    }
    s.symbol->defaultSubscript(s.qualifier, true);
    t.symbol->defaultSubscript(t.qualifier, true);
    if (s.symbol->symbolType() == SymSqlRowItem && t.symbol->symbolType() == SymSqlRowItem) {
        writeLine(__LINE__, 12,
                  "MOVE " + s.symbol->qualSQLIndicator(s.qualifier) + " TO " + t.symbol->qualSQLIndicator(t.qualifier));
        indicatorMoved = true;
    }
    for (const char* word : kDateTimeWords)
        if (isSpecialWord(*s.symbol, word)) writeLine(__LINE__, 12, "PERFORM QYZGET-" + AString(std::string(word, 6)));

    const Enum_DataType st = s.type();
    const Enum_DataType tt = t.type();
    if (isSpecialWord(*s.symbol, "QYZTIM")) {
        if (tt == TypeCHA)
            writeLine(__LINE__, 12, "MOVE QYZTIM TO " + t.text());
        else
            writeLines(__LINE__, timeIntoNonCharacters(place));
    } else if (st == TypeMIX || tt == TypeMIX) {
        if (taskSet.ctlView().validateMix() == 0 && s.symbol->bytes() <= t.symbol->bytes())
            writeLines(__LINE__, twoLineMove(s, t));
        else
            writeLines(__LINE__, mixRequest(place, s, t));
    } else if (st == TypeHEX && tt == TypeHEX) {
        if (s.symbol->bytes() < t.symbol->bytes()) {
            writeLines(__LINE__, hexRequest("QYZRTS-HEX-MOVE", place, s, t));
        } else {
            ZQN_TRACE(module, 2) << "MOVE hex but not with RTS" << std::endl;
            writeLines(__LINE__, twoLineMove(s, t));
        }
    } else if (st == TypeCHA && tt == TypeHEX) {
        writeLines(__LINE__, hexRequest("QYZRTS-HEX-COMPRESS-STR", place, s, t));
    } else if (st == TypeHEX && tt == TypeCHA) {
        writeLines(__LINE__, hexRequest("QYZRTS-HEX-EXPAND-STR", place, s, t));
    } else if (!isNumericType(tt) || likeDefined(s, t)) {
        ZQN_TRACE(module, 2) << "MOVE non-numeric and like-defined numeric" << std::endl;
        writeLine(__LINE__, 12, plainMove(s, t));
    } else if (st == TypeCHA && tt == TypeNUM) {
        writeLines(__LINE__, chaToNumRequest(place, s, t));
        noSignFixup = true;
    } else if (isNumericType(st)) {
        if ((s.digits() == 0 && t.decimals() == 0) || (s.decimals() == 0 && t.digits() == 0))
            writeLine(__LINE__, 12, "MOVE 0 TO " + t.text());
        else if (s.digits() <= t.digits())
            writeLine(__LINE__, 12, "MOVE " + s.text() + " TO " + t.text());
        else
            narrowingCompute(s, t, place, nextTempIndex);
    } else {
        noMoveFor(s, t, startLine);
    }
    generateTargetFixups(t.symbol, const_cast<Gex_Symbol*>(t.qualifier), indicatorMoved, noSignFixup);
    writeSpecialTarget(t);
}

void Gex_AssignLikeStatement::generateTargetFixups(Gex_Symbol* target, Gex_Symbol* targetQualifier,
                                                   ABoolean indicatorMoved, ABoolean noSignFixup) {
    if (!target) internalError(module, 630, "The follow-up lines of a move without a target");
    if (!noSignFixup)
        if (auto* item = dynamic_cast<Gex_ItemInstance*>(target)) item->genSignFixup(target->qualSymIndex(targetQualifier));
    if (target->symbolType() == SymMapVariable)
        writeLines(__LINE__, {{12, "SET QYZHAST-OUTPUT-SELECTED"}, {14, "OF " + target->qualMapInternal(targetQualifier) + " TO TRUE"}});
    if (target->gexName() == "QYZMNO") writeLine(__LINE__, 12, "SET QYZMNO-APP-MSG-FILE TO TRUE");
    if (target->symbolType() == SymSqlRowItem && !indicatorMoved)
        writeLine(__LINE__, 12, "MOVE ZEROS TO " + target->qualSQLIndicator(targetQualifier));
}
