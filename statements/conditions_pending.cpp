// Stand-ins for the condition writers the IS, NOT and IN writers call, until those writers
// land: the operator texts and the move of an operand into its numeric temporary.
#include "model/base.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "statements/condition_statements.h"
#include "statements/generation_unit.h"

namespace {
Module& module = statementGenerationUnit;

struct OperatorTexts {
    const char* letters;
    const char* symbols;
};
// Indexed by comparison code less 3, so the rows have to stay in code order: code 3 reads "EQ",
// code 6 reads row 3, "LT" and "<".
constexpr OperatorTexts kOperators[] = {
    {"EQ", "="}, {"NE", "NOT ="}, {"GT", ">"}, {"LT", "<"}, {"GE", ">="}, {"LE", "<="},
};
constexpr int kFirstComparison = 3;
}  // namespace

AString Gex_ConditionStatement::getComparisonOperatorSymbols(int code) {
    // Only codes 3 to 8 have a row. IS, NOT and IN have lower codes, and without this test they
    // would index before the table.
    if (code < kFirstComparison || code > kFirstComparison + 5)
        internalError(module, 498, "Invalid comparison operator in Gex_ConditionStatement::getComparisonOperatorSymbols.");
    return kOperators[code - kFirstComparison].symbols;
}

AString Gex_ConditionStatement::getComparisonOperatorLetters(int code) {
    if (code < kFirstComparison || code > kFirstComparison + 5)
        internalError(module, 499, "Invalid comparison operator in Gex_ConditionStatement::getComparisonOperatorLetters.");
    return kOperators[code - kFirstComparison].letters;
}

void Gex_ConditionStatement::genTempNumMove(Gex_Symbol* symbol, Gex_Symbol* qualifier, Gex_Symbol* temporary) {
    // The qualifier gives the subscript, so the source text names one element; it is used twice,
    // as the field and inside LENGTH OF.
    const AString source = symbol->qualSymIndex(qualifier);
    const AString target = temporary->genFullName();
    // With reference modification COBOL moves the bytes as characters, so a field of blanks
    // arrives as blanks. The IF below can then find them and put zeros in the temporary before it
    // is used as a number.
    gen.Code(module, 490) << "\t\v.MOVE " << source << "(1:LENGTH OF " << source << ")";
    gen.endLine();
    gen.Code(module, 491) << "\t\r.TO " << target << "(1:LENGTH OF " << target << ")";
    gen.endLine();
    gen.Code(module, 492) << "\t\v.IF " << target << "(1:LENGTH OF " << target << ") = SPACES";
    gen.endLine();
    gen.Code(module, 493) << "\t\r.MOVE ZEROS TO " << target;
    gen.endLine();
    gen.Code(module, 494) << "\t\v.END-IF";
    gen.endLine();
}
