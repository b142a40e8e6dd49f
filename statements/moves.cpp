// The move of one simple operand into another, shared by the assignment (once per pair or per
// like-named element), MOVE and every element of MOVEA. The two operands' kinds, data types and
// sizes choose between a plain MOVE, a MOVE of the source's bytes, a narrowing COMPUTE with its
// overflow check, a zero fill and a request to the run-time services; the follow-up lines of
// the target come after the move (sign repair, map output flag, SQL null indicator), and
// special words with a meaning to the run-time services (QYZAPP, QYZDEST, QYZLOC, QYZDESTP)
// get their folding and destination changes.
#include <optional>
#include <string>

#include "model/base.h"
#include "model/files.h"
#include "model/items.h"
#include "model/records.h"
#include "model/temporaries.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/enum_texts.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/runtime_request.h"
#include "services/target_profile.h"
#include "services/task_set.h"
#include "statements/assign_statements.h"
#include "statements/condition_statements.h"
#include "statements/move_analysis.h"
#include "statements/num_temps.h"
#include "statements/statement_writers_unit.h"
#include "statements/stmt_block.h"

namespace {
Module& module = statementGenerationUnit;

AString quoted(const AString& text) { return quotedLiteral(text, '"'); }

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

    RequestNaming naming() const {
        if (!block) internalError(module, __LINE__, "A run-time request of a move has no statement block to name");
        return {block->gexName(), line};
    }
};

// The request of the services program with the request block and both operands, its END-CALL
// and the terminate test: a failure of the services leaves the run.
RtsRequest servicesRequest(const Place& place, const char* requestBlock, const Operand& s, const Operand& t) {
    return {.naming = place.naming(),
            .program = taskSet.uxrSVC,
            .operands = {"QYZRTS-CONTROL-BLOCK", requestBlock, s.parameter(), t.parameter()},
            .endCall = true};
}

void writeMixRequest(const Place& place, const Operand& s, const Operand& t) {
    const RtsRequest request = servicesRequest(place, "QYZRTS-MIX-REQUEST-BLOCK", s, t);
    writeLines(module,
               {{col(12), "MOVE QYZRTS-MIX-VALIDATE TO QYZRTS-MIX-SVCS-NUM"},
                {col(12), "MOVE " + quoted("N") + " TO QYZRTS-MIX-CONDITIONAL"},
                {col(12), "MOVE " + s.length() + " TO QYZRTS-MIX-SRC-STR-LEN"},
                {col(12), "MOVE " + t.length() + " TO QYZRTS-MIX-TGT-STR-LEN"}});
    rtsRequest(module, __LINE__, request);
}

// HEX-MOVE, HEX-COMPRESS and HEX-EXPAND differ in their service number only.
void writeHexRequest(const char* service, const Place& place, const Operand& s, const Operand& t) {
    const RtsRequest request = servicesRequest(place, "QYZRTS-HEX-REQUEST-BLOCK", s, t);
    writeLines(module,
               {{col(12), AString("MOVE ") + service + " TO QYZRTS-HEX-SVCS-NUM"},
                {col(12), "MOVE " + s.length() + " TO QYZRTS-HEX-SRC-STR-LEN"},
                {col(12), "MOVE " + t.length() + " TO QYZRTS-HEX-TGT-STR-LEN"}});
    rtsRequest(module, __LINE__, request);
}

void writeChaToNumRequest(const Place& place, const Operand& s, const Operand& t) {
    RtsRequest request = servicesRequest(place, "QYZRTS-NUM-REQUEST-BLOCK", s, t);
    request.fields = {"MOVE " + s.length() + " TO QYZRTS-NUM-IN-LEN",
                      "MOVE " + t.length() + " TO QYZRTS-NUM-OUT-LEN",
                      "MOVE " + AString(t.decimals()) + " TO QYZRTS-NUM-DECIMAL-PLACES",
                      "MOVE " + quoted("N") + " TO QYZRTS-NUM-CONDITIONAL",
                      "MOVE " + quoted("LEA") + " TO QYZRTS-NUM-SIGN",
                      "MOVE QYZRTS-CHA-TO-NUM TO QYZRTS-NUM-SVCS-NUM"};
    rtsRequest(module, __LINE__, request);
    codeLine(module, __LINE__, col(12), "MOVE SPACES TO QYZRTS-NUM-SIGN");
}

// QYZTIM holds the time as characters: into any other type it is run-time error 27.
void writeTimeIntoNonCharacters(const Place& place) {
    RtsRequest request{.naming = place.naming(),
                       .program = taskSet.uxrSVC,
                       .operands = {"QYZRTS-CONTROL-BLOCK", "QYZRTS-ERROR-REQUEST-BLOCK"},
                       .fields = {"MOVE 27 TO QYZRTS-ERROR-NUM"}};
    if (runTarget().midrange) {
        request.program = taskSet.uxrERR;
        request.operands = {"QYZRTS-CONTROL-BLOCK", "BY CONTENT  " + quoted("C0x01, M0027;")};
        request.operandColumn = col(26);
    }
    rtsRequest(module, __LINE__, request);
}

// A MOVE that may be too long for one line: the target on a line of its own.
void writeTwoLineMove(const Operand& s, const Operand& t) {
    writeLines(module, {{col(12), "MOVE " + s.text()}, {col(14), "TO " + t.text()}});
}

// A number with decimals going into a text item, which COBOL moves only as the bytes it holds:
// a plain MOVE of a non-integer into an alphanumeric item is no valid COBOL.
bool hasDecimalsForText(const Operand& s, const Operand& t) {
    return !isNumericType(t.type()) && isNumericType(s.type()) && s.decimals() > 0 &&
           s.symbol->symbolType() != SymLitNumeric;
}

// A move COBOL does by itself: the source written by what it is and what it goes into.
AString plainMove(const Operand& s, const Operand& t) {
    AString source;
    if (s.symbol->symbolType() == SymLitDbcs) {
        source = s.symbol->genName() + "-HOST";
    } else if (t.type() == TypeCHA && s.type() == TypeNUM && s.symbol->symbolType() == SymLitNumeric) {
        source = quoted(s.symbol->genFullName());
    } else if ((t.type() == TypeCHA && s.type() == TypeNUM) || hasDecimalsForText(s, t)) {
        // The digits as they stand, not an edited number.
        source = s.text() + "(1:LENGTH OF " + s.text() + ")";
    } else {
        source = s.text();
    }
    return "MOVE " + source + " TO " + t.text();
}

// The lines after a request or COMPUTE that found the value too large for the target.
void writeOverflowLines(const Place& place, Col column) {
    const RequestNaming naming = place.naming();
    requestNamingLines(module, __LINE__, column, {naming.block, naming.line.value_or(0)});
    codeLine(module, __LINE__, column, "PERFORM QYZOVER-ROUTINE");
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
            internalError(module, __LINE__, "No temporary of " + AString(t.digits() + 1) + " digits and " +
                                                AString(t.decimals()) + " decimals for " + t.symbol->gexName());
        nextTempIndex = static_cast<std::uint32_t>(index);
        ZQN_TRACE(module, 2) << "Basic binary move" << std::endl;
    }
    const AString into = binary ? temporary->genFullName() : t.text();
    codeLine(module, __LINE__, col(12), "COMPUTE " + into + " = " + s.text());
    if (numericOverflowChecked()) {
        codeLine(module, __LINE__, col(14), "ON SIZE ERROR");
        writeOverflowLines(place, col(16));
    }
    codeLine(module, __LINE__, col(12), "END-COMPUTE");
    if (!binary) return;
    --nextTempIndex;  // the temporary is free again
    codeLine(module, __LINE__, col(12), "MOVE " + into + " TO " + t.text());
    if (numericOverflowChecked()) {
        codeLine(module, __LINE__, col(12), "IF " + t.text() + " NOT EQUAL " + into);
        writeOverflowLines(place, col(14));
        codeLine(module, __LINE__, col(12), "END-IF");
    }
}

// The fold of a field to upper case by the services: its service and type lines, its length.
void writeFoldRequest(const AString& bytes) {
    writeLines(module,
               {{col(12), "MOVE QYZRTS-FOLD-STRING TO QYZRTS-FLD-SVCS-NUM"},
                {col(12), "SET QYZRTS-FLD-TYPE-SCHA TO TRUE"},
                {col(12), "MOVE " + bytes + " TO QYZRTS-FLD-BYTES"}});
}

// The CALL of the fold on the midrange target: the field one under the other, no test after it.
void writeMidrangeFoldCall(const AString& field) {
    rtsRequest(module, __LINE__,
               {.naming = std::nullopt,
                .program = taskSet.uxrSVC,
                .operands = {"QYZRTS-CONTROL-BLOCK", "QYZRTS-FLD-REQUEST-BLOCK", field},
                .operandColumn = col(38),
                .endCall = true,
                .terminate = std::nullopt});
}

Gex_File& fileOfRecordOf(const Gex_Symbol& target) {
    auto* record = dynamic_cast<Gex_Record*>(target.owner());
    if (!record) internalError(module, __LINE__, "The special word " + target.gexName() + " belongs to no record");
    // Before the file analysis links them, the record names its file (as the word's reference does).
    Gex_File* file = record->file ? record->file : Gex_File::find(record->fileName);
    if (!file) internalError(module, __LINE__, "The record " + record->gexName() + " of " + target.gexName() + " has no file");
    return *file;
}

bool isQueue(const Gex_File& file) { return file.fileType == FileSingleSegQueue || file.fileType == FileMultiSegQueue; }

// QYZAPP outside the transaction monitors: the value is folded to upper case.
void writeApplicationFold(const Operand& t) {
    writeLines(module,
               {{col(12), "MOVE QYZRTS-FOLD-STRING TO QYZRTS-FLD-SVCS-NUM"},
                {col(12), "SET QYZRTS-FLD-TYPE-SCHA TO TRUE"},
                {col(12), "MOVE " + t.length()},
                {col(14), "TO QYZRTS-FLD-BYTES"},
                {col(12), callProgram(taskSet.uxrSVC, "QYZRTS-CONTROL-BLOCK")},
                {col(34), "QYZRTS-FLD-REQUEST-BLOCK"},
                {col(32), t.text()},
                {col(12), "END-CALL"}});
}

// A new destination of a file that is not a message queue: folded, and marked for the file to
// be closed and opened at the new destination.
void writeDestinationChange(const AString& f) {
    const AString file = "QYZFILE-" + f;
    if (runTarget().midrange) {
        writeFoldRequest("65");
        writeMidrangeFoldCall(file + "-QYZDEST");
        writeLines(module,
                   {{col(12), "IF " + file + "-QYZDEST IS NOT EQUAL TO"},
                    {col(15), file + "-QYZDEST-FLD"},
                    {col(14), "MOVE " + quoted("Y") + " TO " + file + "-DEST-DIFF"},
                    {col(14), "MOVE " + quoted("Y") + " TO " + file + "-CLOSE-DEST"},
                    {col(12), "END-IF"}});
        return;
    }
    writeLines(module,
               {{col(12), "IF " + file + "-DESTC = " + quoted("N")},
                {col(14), "AND " + file + "-DEST-DIFF = " + quoted("Y")},
                {col(14), "MOVE " + quoted("Y") + " TO " + file + "-CLOSE-DEST"},
                {col(12), "END-IF"},
                {col(12), "MOVE " + quoted("Y") + " TO " + file + "-DESTC"},
                {col(12), "MOVE " + file + "-QYZDEST"},
                {col(14), "TO " + file + "-QYZDEST-FLD"}});
    writeFoldRequest("65");
    writeLines(module,
               {{col(12), callProgram(taskSet.uxrSVC, "QYZRTS-CONTROL-BLOCK")},
                {col(34), "QYZRTS-FLD-REQUEST-BLOCK"},
                {col(28), file + "-QYZDEST-FLD"},
                {col(12), "END-CALL"}});
}

// A new location of a file whose record is used with QYZLOC: kept and folded when not blank.
void writeLocationChange(const AString& f) {
    const AString file = "QYZFILE-" + f;
    writeLines(module,
               {{col(12), "MOVE QYZLOC TO " + file + "-QYZLOC"},
                {col(12), "IF " + file + "-QYZLOC NOT = SPACES"},
                {col(16), "MOVE " + file + "-QYZLOC"},
                {col(18), "TO " + file + "-QYZLOC-FLD"},
                {col(16), "MOVE QYZRTS-FOLD-STRING TO QYZRTS-FLD-SVCS-NUM"},
                {col(16), "SET QYZRTS-FLD-TYPE-SCHA TO TRUE"},
                {col(16), "MOVE 8 TO QYZRTS-FLD-BYTES"},
                {col(16), callProgram(taskSet.uxrSVC, "QYZRTS-CONTROL-BLOCK")},
                {col(36), "QYZRTS-FLD-REQUEST-BLOCK"},
                {col(24), file + "-QYZLOC-FLD"},
                {col(16), "END-CALL"},
                {col(12), "END-IF"}});
}

// A new printer destination: folded on the midrange target, marked for the printer to be opened
// anew elsewhere.
void writePrinterDestinationChange() {
    if (runTarget().midrange) {
        writeFoldRequest("65");
        writeMidrangeFoldCall("QYZAPP-QYZDESTP");
        writeLines(module,
                   {{col(12), "IF QYZAPP-QYZDESTP IS NOT EQUAL TO"},
                    {col(15), "QYZAPP-QYZDESTP-FLD"},
                    {col(14), "MOVE " + quoted("Y") + " TO QYZAPP-QYZDESTP-DIFF"},
                    {col(14), "MOVE QYZAPP-QYZDESTP TO QYZAPP-QYZDESTP-FLD"},
                    {col(12), "END-IF"}});
        return;
    }
    writeLines(module,
               {{col(12), "IF QYZAPP-QYZDESTP-CHANGED = " + quoted("N")},
                {col(14), "AND QYZAPP-QYZDESTP-DIFF = " + quoted("Y")},
                {col(14), "MOVE " + quoted("Y") + " TO QYZAPP-OPEN-NEW-DESTP"},
                {col(12), "END-IF"},
                {col(12), "MOVE " + quoted("Y") + " TO QYZAPP-QYZDESTP-CHANGED"}});
}

// The special words whose new value the services must hear of.
void writeSpecialTarget(const Operand& t) {
    const AString& name = t.symbol->gexName();
    if (name == "QYZAPP") {
        if (!taskSet.isAnyTXMR()) writeApplicationFold(t);
    } else if (name == "QYZDEST") {
        const Gex_File& file = fileOfRecordOf(*t.symbol);
        if (!isQueue(file)) writeDestinationChange(file.genName());
    } else if (name == "QYZLOC") {
        auto* record = dynamic_cast<Gex_Record*>(t.symbol->owner());
        if (record && record->usedWithQYZLOC) writeLocationChange(fileOfRecordOf(*t.symbol).genName());
    } else if (name == "QYZDESTP") {
        const Gex_File* printer = Gex_File::find("QYZPRINT");
        if (printer && printer->fileType != FileSingleSegQueue) writePrinterDestinationChange();
    }
}

// A pair no row of conversions covers (character data into a binary, signed-zoned or packed
// field, hexadecimal or double-byte data into any number) would lose the assignment without a
// word; it is refused instead.
[[noreturn]] void noMoveFor(const Operand& s, const Operand& t, std::uint32_t line) {
    internalError(module, __LINE__,
                  "No move of " + s.symbol->gexFullName() + " (" + enumToString(s.type()) + ") into " +
                      t.symbol->gexFullName() + " (" + enumToString(t.type()) + ") in the statement on line " +
                      AString(line));
}
}  // namespace

void Gex_AssignLikeStatement::generateMove(Gex_Symbol* source, Gex_Symbol* sourceQualifier, Gex_Symbol* target,
                                           Gex_Symbol* targetQualifier, const Gex_StmtBlock* block) {
    if (!source || !target) internalError(module, __LINE__, "A move without a resolved source or target");
    const Place place{block, startLine};
    Operand s{source, sourceQualifier};
    Operand t{target, targetQualifier};
    ABoolean indicatorMoved = false;
    ABoolean noSignFixup = false;

    // Blanks in a numeric item read as zero: the item is read through its numeric temporary.
    if (numTempsWanted() && t.type() != TypeCHA && NumTempList::isNumericItem(*source)) {
        Gex_Symbol* temporary = Gex_TempNumVars::find(s.digits(), s.decimals());
        if (!temporary)
            internalError(module, __LINE__, "No numeric temporary of " + AString(s.digits()) + " digits and " +
                                           AString(s.decimals()) + " decimals for " + source->gexName());
        Gex_ConditionStatement::genTempNumMove(source, sourceQualifier, temporary);
        s = {temporary, nullptr};
    }
    s.symbol->defaultSubscript(s.qualifier, true);
    t.symbol->defaultSubscript(t.qualifier, true);
    if (s.symbol->symbolType() == SymSqlRowItem && t.symbol->symbolType() == SymSqlRowItem) {
        codeLine(module, __LINE__, col(12),
                 "MOVE " + s.symbol->qualSQLIndicator(s.qualifier) + " TO " + t.symbol->qualSQLIndicator(t.qualifier));
        indicatorMoved = true;
    }
    for (const char* word : kDateTimeWords)
        if (isSpecialWord(*s.symbol, word)) codeLine(module, __LINE__, col(12), "PERFORM QYZGET-" + AString(std::string(word, 6)));

    const Enum_DataType st = s.type();
    const Enum_DataType tt = t.type();
    if (isSpecialWord(*s.symbol, "QYZTIM")) {
        if (tt == TypeCHA)
            codeLine(module, __LINE__, col(12), "MOVE QYZTIM TO " + t.text());
        else
            writeTimeIntoNonCharacters(place);
    } else if (st == TypeMIX || tt == TypeMIX) {
        if (taskSet.ctlView().validateMix() == 0 && s.symbol->bytes() <= t.symbol->bytes())
            writeTwoLineMove(s, t);
        else
            writeMixRequest(place, s, t);
    } else if (st == TypeHEX && tt == TypeHEX) {
        if (s.symbol->bytes() < t.symbol->bytes()) {
            writeHexRequest("QYZRTS-HEX-MOVE", place, s, t);
        } else {
            ZQN_TRACE(module, 2) << "MOVE hex but not with RTS" << std::endl;
            writeTwoLineMove(s, t);
        }
    } else if (st == TypeCHA && tt == TypeHEX) {
        writeHexRequest("QYZRTS-HEX-COMPRESS-STR", place, s, t);
    } else if (st == TypeHEX && tt == TypeCHA) {
        writeHexRequest("QYZRTS-HEX-EXPAND-STR", place, s, t);
    } else if (!isNumericType(tt) || likeDefined(s, t)) {
        ZQN_TRACE(module, 2) << "MOVE non-numeric and like-defined numeric" << std::endl;
        codeLine(module, __LINE__, col(12), plainMove(s, t));
    } else if (st == TypeCHA && tt == TypeNUM) {
        writeChaToNumRequest(place, s, t);
        noSignFixup = true;
    } else if (isNumericType(st)) {
        if ((s.digits() == 0 && t.decimals() == 0) || (s.decimals() == 0 && t.digits() == 0))
            codeLine(module, __LINE__, col(12), "MOVE 0 TO " + t.text());
        else if (s.digits() <= t.digits())
            codeLine(module, __LINE__, col(12), "MOVE " + s.text() + " TO " + t.text());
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
    if (!target) internalError(module, __LINE__, "The follow-up lines of a move without a target");
    if (!noSignFixup)
        if (auto* item = dynamic_cast<Gex_ItemInstance*>(target)) item->genSignFixup(target->qualSymIndex(targetQualifier));
    if (target->symbolType() == SymMapVariable)
        writeLines(module,
                   {{col(12), "SET QYZHAST-OUTPUT-SELECTED"},
                    {col(14), "OF " + target->qualMapInternal(targetQualifier) + " TO TRUE"}});
    if (target->gexName() == "QYZMNO") codeLine(module, __LINE__, col(12), "SET QYZMNO-APP-MSG-FILE TO TRUE");
    if (target->symbolType() == SymSqlRowItem && !indicatorMoved)
        codeLine(module, __LINE__, col(12), "MOVE ZEROS TO " + target->qualSQLIndicator(targetQualifier));
}
