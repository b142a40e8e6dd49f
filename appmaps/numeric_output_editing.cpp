// The numeric editing of a map field: the value is moved into the numeric-edited output field,
// whose picture gives the number its digits, separators, currency sign and sign; then the edited
// text is re-aligned by the variable's justification through the field's character view, the
// positions it leaves free get the fill character, and a leading minus sign is placed.
#include <cstdint>

#include "appmaps/output_formatting.h"
#include "model/map_fields.h"
#include "model/map_variables.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_lines.h"

using namespace output_formatting;

namespace {
Module& module = outputFormattingUnit;

// The length of QYZWORK-FORMAT-FIELD in the mapping program's working storage.
constexpr std::uint32_t kWorkFieldLength = 30;

constexpr unsigned char kLeftJustified = 1;
constexpr unsigned char kRightJustified = 2;
constexpr unsigned char kLeadingSign = 1;

// Left justified: the text moves to the front through the work field.
constexpr When kLeft = When::fact(0);
// Right justified with a fill character: the leading blanks become the fill.
constexpr When kRightFilled = When::fact(1);
// Right justified without one: only the minus sign is placed.
constexpr When kRightBlank = When::fact(2);
constexpr When kSign = When::fact(3);
// The minus sign placed in each form.
constexpr When kLeftMinus = kLeft && kSign;
constexpr When kRightFilledMinus = kRightFilled && kSign;
constexpr When kRightBlankMinus = kRightBlank && kSign;

constexpr Row kNumericRows[] = {
    {Targets::all, 0, col(12), "MOVE SPACES TO {charReceiving}"},
    {Targets::all, 0, col(12), "MOVE {var} OF {source}"},
    {Targets::all, 0, col(14), "TO {receiving}"},
    // Left justified.
    {Targets::all, kLeft, col(12), "MOVE ZERO TO QYZZERO-COUNT"},
    {Targets::all, kLeft, col(12), "INSPECT {charReceiving}"},
    {Targets::all, kLeft, col(14), "TALLYING QYZZERO-COUNT"},
    {Targets::all, kLeft, col(14), "FOR LEADING SPACES"},
    {Targets::all, kLeft, col(12), "IF QYZZERO-COUNT > ZERO AND < {len}"},
    // The minus sign takes the last leading blank and is moved with the text.
    {Targets::all, kLeftMinus, col(14), "IF {var} OF {source} < 0"},
    {Targets::all, kLeftMinus, col(16), "MOVE \"-\" TO {charReceiving}"},
    {Targets::all, kLeftMinus, col(18), "(QYZZERO-COUNT:1)"},
    {Targets::all, kLeftMinus, col(16), "SUBTRACT 1 FROM QYZZERO-COUNT"},
    {Targets::all, kLeftMinus, col(14), "END-IF"},
    {Targets::all, kLeft, col(14), "SUBTRACT QYZZERO-COUNT FROM {len} GIVING"},
    {Targets::all, kLeft, col(16), "QYZMOVE-COUNT"},
    {Targets::all, kLeft, col(14), "ADD 1 TO QYZZERO-COUNT"},
    {Targets::all, kLeft, col(14), "MOVE {workFill} TO QYZWORK-FORMAT-FIELD"},
    {Targets::all, kLeft, col(14), "MOVE {receiving}"},
    {Targets::all, kLeft, col(16), "(QYZZERO-COUNT:QYZMOVE-COUNT)"},
    {Targets::all, kLeft, col(16), "TO QYZWORK-FORMAT-FIELD(1:QYZMOVE-COUNT)"},
    {Targets::all, kLeft, col(14), "MOVE QYZWORK-FORMAT-FIELD(1:{len})"},
    {Targets::all, kLeft, col(16), "TO {charReceiving}"},
    // A text without leading blanks, or all blank, takes the minus sign in its first position.
    {Targets::all, kLeftMinus, col(12), "ELSE"},
    {Targets::all, kLeftMinus, col(14), "IF {var} OF {source} < 0"},
    {Targets::all, kLeftMinus, col(16), "MOVE \"-\" TO {charReceiving}(1:1)"},
    {Targets::all, kLeftMinus, col(14), "END-IF"},
    {Targets::all, kLeft, col(12), "END-IF"},
    // Right justified with a fill character.
    {Targets::all, kRightFilledMinus, col(12), "MOVE ZERO TO QYZZERO-COUNT"},
    {Targets::all, kRightFilled, col(12), "INSPECT {charReceiving}"},
    {Targets::all, kRightFilledMinus, col(14), "TALLYING QYZZERO-COUNT FOR LEADING SPACE"},
    {Targets::all, kRightFilled, col(14), "REPLACING LEADING SPACE BY {fillValue}"},
    {Targets::all, kRightFilledMinus, col(14), "IF {var} OF {source} < 0"},
    {Targets::all, kRightFilledMinus, col(16), "IF QYZZERO-COUNT > 0"},
    {Targets::all, kRightFilledMinus, col(18), "MOVE \"-\""},
    {Targets::all, kRightFilledMinus, col(20), "TO {charReceiving}(QYZZERO-COUNT:1)"},
    {Targets::all, kRightFilledMinus, col(16), "ELSE"},
    {Targets::all, kRightFilledMinus, col(18), "MOVE \"-\" TO {charReceiving}(1:1)"},
    {Targets::all, kRightFilledMinus, col(16), "END-IF"},
    {Targets::all, kRightFilledMinus, col(14), "END-IF"},
    // Right justified without one: the minus sign before the number.
    {Targets::all, kRightBlankMinus, col(14), "IF {var} OF {source} < 0"},
    {Targets::all, kRightBlankMinus, col(16), "MOVE ZERO TO QYZZERO-COUNT"},
    {Targets::all, kRightBlankMinus, col(16), "INSPECT {charReceiving}"},
    {Targets::all, kRightBlankMinus, col(18), "TALLYING QYZZERO-COUNT"},
    {Targets::all, kRightBlankMinus, col(18), "FOR LEADING SPACES"},
    {Targets::all, kRightBlankMinus, col(16), "IF QYZZERO-COUNT > ZERO"},
    {Targets::all, kRightBlankMinus, col(18), "MOVE \"-\" TO {charReceiving}"},
    {Targets::all, kRightBlankMinus, col(20), "(QYZZERO-COUNT:1)"},
    {Targets::all, kRightBlankMinus, col(16), "ELSE"},
    {Targets::all, kRightBlankMinus, col(18), "MOVE \"-\" TO {charReceiving}(1:1)"},
    {Targets::all, kRightBlankMinus, col(16), "END-IF"},
    {Targets::all, kRightBlankMinus, col(14), "END-IF"},
};

// The justification's rows: none and any other letter keep the text as the picture aligns it.
std::uint32_t justificationOf(unsigned char justify, unsigned char fill) {
    if (justify == kLeftJustified) return kLeft.bits();
    if (justify != kRightJustified) return 0;
    return ((fill != ' ' && fill != 0) || (fill == 0 && useNullFill()) ? kRightFilled : kRightBlank).bits();
}

// What fills the work field before the text: every fill character, a blank included, as a literal.
AString workFillOf(unsigned char fill) {
    if (fill == 0) return useNullFill() ? "ALL LOW-VALUES" : "SPACES";
    return "ALL " + literalOf(fill);
}
}  // namespace

void output_formatting::refuseOverlongWorkField(const Gex_MapVarOcc& occurrence) {
    if (occurrence.variable->justify != kLeftJustified || occurrence.length <= kWorkFieldLength) return;
    internalError(module, __LINE__,
                  "The left-justified numeric map variable " + occurrence.variable->gexName() + " has a field of " +
                      AString(occurrence.length) + " bytes, longer than the " + AString(kWorkFieldLength) +
                      " bytes of QYZWORK-FORMAT-FIELD that its text passes through");
}

void Gex_MapVarOcc::genNumericFormatLogic(const AString& sourceGroup, const AString& targetQualifier,
                                          const AString& targetOuterQualifier, const AString& targetItem,
                                          const AString& targetCharItem, unsigned char fill) const {
    refuseOverlongWorkField(*this);
    const std::uint32_t conditions =
        justificationOf(variable->justify, fill) | factIf(variable->sign == kLeadingSign, kSign);
    const Fill fills[] = {{"var", variable->genName()},
                          {"source", sourceGroup},
                          {"receiving", qualified(targetItem, targetQualifier, targetOuterQualifier)},
                          {"charReceiving", qualified(targetCharItem, targetQualifier, targetOuterQualifier)},
                          {"len", AString(length)},
                          {"workFill", workFillOf(fill)},
                          {"fillValue", fill == 0 ? AString("LOW-VALUES") : literalOf(fill)}};
    writeRows(module, kNumericRows, fills, conditions);
}
