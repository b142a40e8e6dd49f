// The conditions that cannot be one COBOL relation: comparisons of operands COBOL cannot compare
// directly (two literals, character against hexadecimal or numeric data, hexadecimal fields of
// different lengths), prepared through work fields or a request to the run-time services and
// then tested; and IN tests, which compare a value with one value or search an array for it
// and leave the position found in QYZTST (0 when it is not there).
#include <vector>

#include "model/base.h"
#include "model/temporaries.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/runtime_request.h"
#include "services/task_set.h"
#include "statements/condition_statements.h"
#include "statements/simple_operand.h"
#include "statements/statement_trees.h"
#include "statements/statement_writers_unit.h"
#include "statements/stmt_block.h"

namespace {
Module& module = statementGenerationUnit;

constexpr std::uint32_t kStringLiteralKinds = SymLitDbcs | SymLitMixed | SymLitSbcs;
constexpr std::uint32_t kRecordItemKinds = SymLevel77WorkStor | SymRecordItem | SymHdbSegmentItem | SymSqlRowItem;
// The operands that SPZERO reads through a numeric temporary: numeric record items and columns.
constexpr std::uint32_t kNumericTempKinds = kRecordItemKinds | SymTableColumn;

bool isStringLiteral(const Gex_Symbol& symbol) { return (symbol.symbolType() & kStringLiteralKinds) != 0; }
bool isNumericLiteral(const Gex_Symbol& symbol) { return symbol.symbolType() == SymLitNumeric; }
bool isSbcsLiteral(const Gex_Symbol& symbol) { return symbol.symbolType() == SymLitSbcs; }

bool spZero() { return taskSet.hasControl() && taskSet.ctlView().useSpZero() != 0; }

bool takesNumericTemporary(const Gex_Symbol& symbol) {
    const Enum_DataType type = symbol.dataType();
    return (type == TypeNUM || type == TypeNUMC) && (symbol.symbolType() & kNumericTempKinds) != 0;
}

AString quoted(const AString& text) { return quotedLiteral(text, '"'); }

// One operand of a compare and the texts the requests write for it.
struct Operand {
    Gex_Symbol* symbol;
    Gex_Symbol* qualifier;

    AString reference() const { return symbol->qualSymIndex(qualifier); }
    AString parameter() const { return symbol->parmSymIndex(qualifier); }
    AString lengthOf() const { return symbol->genLengthOf(qualifier); }
    // A literal's text as the program writes it: digits for a number, the quoted text for a string.
    const AString& text() const { return symbol->genFullName(); }
};

// A request to the run-time services: the lines before the place, the request fields after
// it, the three parameters of the CALL and the two pieces of the result's condition name.
struct Request {
    std::vector<AString> before;
    std::vector<AString> fields;
    AString parameters[3];
    const char* firstPiece = "";
    const char* secondPiece = "";
};

// The numeric request of a numeric operand against a character one, written before the place:
// the numeric operand's length goes to QYZRTS-NUM-IN-LEN and it is passed first, the character
// operand's length goes to QYZRTS-NUM-OUT-LEN; a literal goes in through its work field.
Request numberAgainstCharacters(const Operand& number, const char* numberField, const Operand& characters,
                                const char* charactersField, const char* firstPiece, const char* secondPiece) {
    Request request{{}, {}, {"QYZRTS-NUM-REQUEST-BLOCK", number.reference(), characters.reference()}, firstPiece, secondPiece};
    std::vector<AString>& lines = request.before;
    if (isNumericLiteral(*number.symbol)) {
        lines.push_back("MOVE QYZRTS-NUM-CHA-CHA-COMPARE TO QYZRTS-NUM-SVCS-NUM");
        lines.push_back("MOVE " + quoted(number.text()) + " TO " + numberField);
        lines.push_back("MOVE " + AString(number.text().length()) + " TO QYZRTS-NUM-IN-LEN");
        request.parameters[1] = numberField;
    } else {
        lines.push_back("MOVE QYZRTS-NUM-CHA-COMPARE TO QYZRTS-NUM-SVCS-NUM");
        lines.push_back("MOVE " + number.lengthOf() + " TO QYZRTS-NUM-IN-LEN");
        lines.push_back("MOVE " + AString(number.symbol->decimals()) + " TO QYZRTS-NUM-DECIMAL-PLACES");
    }
    if (isSbcsLiteral(*characters.symbol)) {
        lines.push_back("MOVE " + characters.symbol->genFullName() + " TO " + charactersField);
        lines.push_back("MOVE " + AString(characters.symbol->bytes()) + " TO QYZRTS-NUM-OUT-LEN");
        request.parameters[2] = charactersField;
    } else {
        lines.push_back("MOVE " + characters.lengthOf() + " TO QYZRTS-NUM-OUT-LEN");
    }
    return request;
}

// The compare of two numeric literals: both texts as characters in the work fields.
Request numberLiterals(const Operand& left, const Operand& right) {
    Request request{{"MOVE " + quoted(left.text()) + " TO QYZSTRING1", "MOVE " + quoted(right.text()) + " TO QYZSTRING2"},
                    {"MOVE QYZRTS-NUM-CHA-CHA-COMPARE TO QYZRTS-NUM-SVCS-NUM",
                     "MOVE " + AString(left.text().length()) + " TO QYZRTS-NUM-IN-LEN",
                     "MOVE " + AString(right.text().length()) + " TO QYZRTS-NUM-OUT-LEN"},
                    {"QYZRTS-NUM-REQUEST-BLOCK", "QYZSTRING1", "QYZSTRING2"},
                    "NUM-",
                    "-CHA"};
    return request;
}

Request hexAgainstHex(const Operand& left, const Operand& right) {
    Request request{{"MOVE " + left.lengthOf() + " TO QYZRTS-HEX-SRC-STR-LEN",
                     "MOVE " + right.lengthOf() + " TO QYZRTS-HEX-TGT-STR-LEN"},
                    {"MOVE QYZRTS-HEX-HEX-COMPARE TO QYZRTS-HEX-SVCS-NUM"},
                    {"QYZRTS-HEX-REQUEST-BLOCK", left.parameter(), right.parameter()},
                    "HEX-",
                    "-HEX"};
    return request;
}

// A hexadecimal operand against a character one: the hexadecimal operand's length goes to
// QYZRTS-HEX-SRC-STR-LEN and it is passed first; a string literal goes in through its work field.
Request hexAgainstCharacters(const Operand& hex, const Operand& characters, const char* field, const char* firstPiece,
                             const char* secondPiece) {
    Request request{{},
                    {"MOVE QYZRTS-HEX-CHA-COMPARE TO QYZRTS-HEX-SVCS-NUM",
                     "MOVE " + hex.lengthOf() + " TO QYZRTS-HEX-SRC-STR-LEN",
                     "MOVE " + characters.lengthOf() + " TO QYZRTS-HEX-TGT-STR-LEN"},
                    {"QYZRTS-HEX-REQUEST-BLOCK", hex.parameter(), characters.reference()},
                    firstPiece,
                    secondPiece};
    if (isStringLiteral(*characters.symbol)) {
        request.before.push_back("MOVE " + characters.symbol->qualSymIndex(nullptr) + " TO " + field);
        request.parameters[2] = field;
    }
    return request;
}

// The place of the request (the block's 4GL name and the statement's line), the request
// fields, the CALL, and the tail that leaves the run on a failure and opens the IF of the result.
void writeRequest(const Request& request, const Gex_StmtBlock& block, std::uint32_t line, const AString& letters) {
    for (const AString& text : request.before) codeLine(module, __LINE__, col(12), text);
    rtsRequest(module, __LINE__,
               {.naming = RequestNaming{block.gexName(), line},
                .program = taskSet.uxrSVC,
                .operands = {"QYZRTS-CONTROL-BLOCK", request.parameters[0], request.parameters[1],
                             request.parameters[2]},
                .endCall = true,
                .fields = request.fields});
    codeLine(module, __LINE__, col(12), AString("IF QYZRTS-") + request.firstPiece + letters + request.secondPiece);
}

// The index name of an array searched by IN, and what the search does when it finds the value.
struct ArraySearch {
    AString index;
    AString found;
    AString end;  // the last occurrence
};

ArraySearch arraySearch(const Gex_Symbol& list) {
    const std::uint32_t kind = list.symbolType();
    if ((kind & kRecordItemKinds) != 0) {
        // The index named in the item's OCCURS clause.
        const AString index = "QYZIDX" + AString(list.level());
        return {index, "SET QYZWORK-INDEX TO " + index, AString(list.totalOccurs())};
    }
    if (kind == SymMapVariable) return {"QYZMAP-INDEX", "MOVE QYZMAP-INDEX TO QYZWORK-INDEX", AString(list.totalOccurs())};
    if (kind == SymTableColumn) {
        const Gex_Symbol* table = list.owner();
        if (!table) internalError(module, __LINE__, "The table column " + list.gexName() + " searched by IN has no table");
        // A table is searched up to its row count.
        const AString index = "QYZTBL-" + table->genName() + "-INDEX";
        return {index, "SET QYZWORK-INDEX TO " + index, "QYZTBL-" + table->genName() + "-COUNT"};
    }
    return {};
}
}  // namespace

void Gex_ConditionStatement::genPlainCompare(Gex_Symbol* left, Gex_Symbol* leftQualifier, const AString& operatorSymbols,
                                             Gex_Symbol* right, Gex_Symbol* rightQualifier) {
    gen << left->qualSymIndex(leftQualifier) << " " << operatorSymbols << " " << right->qualSymIndex(rightQualifier);
}

void Gex_ConditionStatement::generateConvertedCompare(Gex_Symbol* left, Gex_Symbol* leftQualifier, int code,
                                                      Gex_Symbol* right, Gex_Symbol* rightQualifier,
                                                      const Gex_StmtBlock* block) {
    if (!left || !right) internalError(module, __LINE__, "Invalid condition operand in Gex_ConditionStatement::generateConvertedCompare.");
    const Operand l{left, leftQualifier};
    const Operand r{right, rightQualifier};
    const AString symbols = getComparisonOperatorSymbols(code);

    if (isStringLiteral(*left) && isStringLiteral(*right)) {
        codeLine(module, __LINE__, col(12), "MOVE " + l.reference() + " TO QYZSTRING1");
        codeLine(module, __LINE__, col(12), "MOVE " + r.reference() + " TO QYZSTRING2");
        codeLine(module, __LINE__, col(12), "IF QYZSTRING1 " + symbols + " QYZSTRING2");
        return;
    }

    const Enum_DataType leftType = left->dataType();
    const Enum_DataType rightType = right->dataType();
    Request request;
    if (isNumericLiteral(*left) && isNumericLiteral(*right)) {
        request = numberLiterals(l, r);
    } else if (leftType == TypeHEX && rightType == TypeHEX && left->bytes() != right->bytes()) {
        request = hexAgainstHex(l, r);
    } else if (leftType == TypeCHA && rightType == TypeHEX) {
        request = hexAgainstCharacters(r, l, "QYZSTRING1", "CHA-", "-HEX");
    } else if (leftType == TypeHEX && rightType == TypeCHA) {
        request = hexAgainstCharacters(l, r, "QYZSTRING2", "HEX-", "-CHA");
    } else if (leftType == TypeCHA && rightType == TypeNUM) {
        request = numberAgainstCharacters(r, "QYZSTRING2", l, "QYZSTRING1", "CHA-", "-NUM");
    } else if (leftType == TypeNUM && rightType == TypeCHA) {
        request = numberAgainstCharacters(l, "QYZSTRING1", r, "QYZSTRING2", "NUM-", "-CHA");
    } else {
        gen.Code(module, __LINE__) << col(12) << "IF ";
        genPlainCompare(left, leftQualifier, symbols, right, rightQualifier);
        gen.endLine();
        return;
    }
    if (!block) internalError(module, __LINE__, "No statement block for the run-time request of a compare on line " + AString(startLine));
    writeRequest(request, *block, startLine, getComparisonOperatorLetters(code));
}

void Gex_ConditionStatement::expandIN(std::uint32_t left, std::uint32_t right, const Gex_StmtBlock* block) {
    const Stmt_SimpleOperand* sought = resolvedOperands.find(left);
    const Stmt_SimpleOperand* list = resolvedOperands.find(right);
    if (!sought || !list || !sought->symbol || !list->symbol)
        internalError(module, __LINE__, "Invalid condition operand in Gex_ConditionStatement::expandIN.");
    Gex_Symbol* value = sought->symbol;
    Gex_Symbol* array = list->symbol;

    // The analysis put QYZTST2 in place of a sought QYZTST, which the expansion overwrites.
    if (value->gexName() == "QYZTST2") codeLine(module, __LINE__, col(12), "MOVE QYZTST TO QYZTST2");

    // With SPZERO a numeric item is read through a numeric temporary, blanks becoming zeros.
    auto throughTemporary = [&](Gex_Symbol*& symbol, Gex_Symbol*& qualifier) {
        if (!spZero() || !takesNumericTemporary(*symbol)) return;
        Gex_Symbol* temporary = Gex_TempNumVars::find(symbol->digits(false), symbol->decimals());
        if (!temporary)
            internalError(module, __LINE__, "No numeric temporary for " + symbol->gexName() + " in Gex_ConditionStatement::expandIN");
        genTempNumMove(symbol, qualifier, temporary);
        symbol = temporary;
        qualifier = nullptr;
    };

    if (array->totalOccurs() == 1) {
        codeLine(module, __LINE__, col(12), "MOVE 0 TO QYZWORK-INDEX");
        Gex_Symbol* compared = array;
        Gex_Symbol* comparedQualifier = list->subscriptSymbol;
        throughTemporary(compared, comparedQualifier);
        generateConvertedCompare(value, sought->subscriptSymbol, kCompareEqual, compared, comparedQualifier, block);
        codeLine(module, __LINE__, col(14), "MOVE 1 TO QYZWORK-INDEX");
        codeLine(module, __LINE__, col(12), "END-IF");
        codeLine(module, __LINE__, col(12), "MOVE QYZWORK-INDEX TO QYZTST");
        return;
    }

    const ArraySearch search = arraySearch(*array);
    Gex_Symbol* index = search.index.empty() ? nullptr : Gex_Symbol::find(search.index, SymSpecialWord, nullptr);
    if (!index) internalError(module, __LINE__, "No Gex_Symbol found for symbol_QyzWord, \"" + search.index + "\"");
    const AString start = list->subscriptSymbol ? list->subscriptSymbol->genFullName() : AString("1");

    codeLine(module, __LINE__, col(12), "MOVE 0 TO QYZWORK-INDEX");
    codeLine(module, __LINE__, col(12), "PERFORM WITH TEST BEFORE");
    codeLine(module, __LINE__, col(14), "VARYING " + search.index + " FROM " + start + " BY 1");
    codeLine(module, __LINE__, col(14), "UNTIL " + search.index + " > " + search.end);
    codeLine(module, __LINE__, col(14), "OR QYZWORK-INDEX > 0");
    Gex_Symbol* compared = array;
    Gex_Symbol* comparedQualifier = index;
    throughTemporary(compared, comparedQualifier);
    {
        const IndentScope searchBody = IndentScope::relative(2);
        generateConvertedCompare(value, sought->subscriptSymbol, kCompareEqual, compared, comparedQualifier, block);
        codeLine(module, __LINE__, col(14), search.found);
        codeLine(module, __LINE__, col(12), "END-IF");
    }
    codeLine(module, __LINE__, col(12), "END-PERFORM");
    codeLine(module, __LINE__, col(12), "MOVE QYZWORK-INDEX TO QYZTST");
}
