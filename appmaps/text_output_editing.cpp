// The text editing of a map field that is neither numeric nor date-edited: the value is moved
// into the output field with the variable's fill character and justification. Without a fill
// character the MOVE pads the value with blanks; with one, the whole field is filled first and
// only the value's significant characters are moved, so that the fill shows in the positions the
// value leaves free.
#include <cstdint>

#include "appmaps/output_formatting.h"
#include "model/map_fields.h"
#include "model/map_variables.h"
#include "services/module.h"
#include "services/program_lines.h"

using namespace output_formatting;

namespace {
Module& module = outputFormattingUnit;

// The form of the output: the field filled first (a fill character, or right justification,
// which needs the value's last significant character), or the value padded by the MOVE.
constexpr When kFilled = When::fact(0);
constexpr When kPadded = !kFilled;
// How the value is moved: as it stands, without its leading blanks, without them and
// right-justified, right-justified.
constexpr When kAsItStands = When::fact(1);
constexpr When kLeftTrimmed = When::fact(2);
constexpr When kRightTrimmed = When::fact(3);
constexpr When kRightAligned = When::fact(4);
// A double-byte field on DKWTXMR is moved through QYZINP-DATA; any other field by its name.
constexpr When kThroughInputData = When::fact(5);
constexpr When kByName = !kThroughInputData;

constexpr unsigned char kLeft = 1;
constexpr unsigned char kRight = 2;
constexpr unsigned char kNone = 3;

constexpr Row kTextRows[] = {
    // The filled output: the fill, then the last character of the value that is not a blank.
    {Targets::all, kFilled, col(12), "MOVE ALL {fillValue}"},
    {Targets::all, kFilled, col(14), "TO {receiving}"},
    {Targets::all, kFilled, col(12), "PERFORM WITH TEST BEFORE VARYING QYZMOVE-COUNT"},
    {Targets::all, kFilled, col(14), "FROM {len} BY -1"},
    {Targets::all, kFilled, col(16), "UNTIL QYZINP-BYTE OF {var} OF {scan} NOT = SPACE"},
    {Targets::all, kFilled, col(16), "OR QYZMOVE-COUNT = 1"},
    {Targets::all, kFilled, col(16), "CONTINUE"},
    {Targets::all, kFilled, col(12), "END-PERFORM"},
    {Targets::all, kFilled && kAsItStands, col(12), "MOVE {src}(1:QYZMOVE-COUNT)"},
    {Targets::all, kFilled && kAsItStands, col(14), "TO {receiving}(1:QYZMOVE-COUNT)"},
    {Targets::all, kPadded && kAsItStands, col(12), "MOVE {var} OF {source}"},
    {Targets::all, kPadded && kAsItStands, col(14), "TO {receiving}"},
    // Left justified: the leading blanks are counted and left behind.
    {Targets::all, kLeftTrimmed, col(12), "MOVE ZERO TO QYZZERO-COUNT"},
    {Targets::all, kLeftTrimmed, col(12), "INSPECT {src}"},
    {Targets::all, kLeftTrimmed, col(14), "TALLYING QYZZERO-COUNT FOR LEADING SPACES"},
    {Targets::all, kLeftTrimmed && kFilled, col(12), "SUBTRACT QYZZERO-COUNT FROM QYZMOVE-COUNT"},
    {Targets::all, kLeftTrimmed && kPadded, col(12), "SUBTRACT QYZZERO-COUNT FROM {len} GIVING"},
    {Targets::all, kLeftTrimmed && kPadded, col(14), "QYZMOVE-COUNT"},
    {Targets::all, kLeftTrimmed, col(12), "ADD 1 TO QYZZERO-COUNT"},
    {Targets::all, kLeftTrimmed && kByName, col(12), "MOVE {var} OF {source}(QYZZERO-COUNT:QYZMOVE-COUNT)"},
    {Targets::all, kLeftTrimmed && kThroughInputData, col(12), "MOVE QYZINP-DATA OF {var} OF"},
    {Targets::all, kLeftTrimmed && kThroughInputData, col(14), "{source}(QYZZERO-COUNT:QYZMOVE-COUNT)"},
    {Targets::all, kLeftTrimmed && kFilled, col(14), "TO {receiving}(1:QYZMOVE-COUNT)"},
    {Targets::all, kLeftTrimmed && kPadded, col(14), "TO {receiving}"},
    // Right justified without the leading blanks.
    {Targets::all, kRightTrimmed, col(12), "MOVE ZERO TO QYZFROM-COUNT"},
    {Targets::all, kRightTrimmed, col(12), "INSPECT {src}"},
    {Targets::all, kRightTrimmed, col(14), "TALLYING QYZFROM-COUNT FOR LEADING SPACES"},
    {Targets::all, kRightTrimmed, col(12), "COMPUTE QYZMOVE-COUNT = QYZMOVE-COUNT - QYZFROM-COUNT"},
    {Targets::all, kRightTrimmed, col(12), "ADD 1 TO QYZFROM-COUNT"},
    {Targets::all, kRightTrimmed, col(12), "COMPUTE QYZZERO-COUNT = ({len} - QYZMOVE-COUNT) + 1"},
    {Targets::all, kRightTrimmed && kByName, col(12), "MOVE {var} OF {source} (QYZFROM-COUNT:QYZMOVE-COUNT)"},
    {Targets::all, kRightTrimmed && kThroughInputData, col(12), "MOVE QYZINP-DATA OF {var} OF"},
    {Targets::all, kRightTrimmed && kThroughInputData, col(14), "{source} (QYZFROM-COUNT:QYZMOVE-COUNT)"},
    // Right justified as the value stands.
    {Targets::all, kRightAligned, col(12), "COMPUTE QYZZERO-COUNT = ({len} -  QYZMOVE-COUNT) + 1"},
    {Targets::all, kRightAligned && kByName, col(12), "MOVE {var} OF {source}(1:QYZMOVE-COUNT)"},
    {Targets::all, kRightAligned && kThroughInputData, col(12), "MOVE QYZINP-DATA OF {var} OF"},
    {Targets::all, kRightAligned && kThroughInputData, col(14), "{source}(1:QYZMOVE-COUNT)"},
    {Targets::all, kRightTrimmed, col(14), "TO {receiving}"},
    {Targets::all, kRightTrimmed, col(14), "(QYZZERO-COUNT:QYZMOVE-COUNT)"},
    {Targets::all, kRightAligned, col(14), "TO {receiving}"},
    {Targets::all, kRightAligned, col(14), "(QYZZERO-COUNT:QYZMOVE-COUNT)"},
};

bool isFilled(const Gex_MapVarOcc& occurrence, unsigned char fill) {
    return occurrence.variable->justify == kRight || (fill != ' ' && fill != 0) || (fill == 0 && useNullFill());
}

// The move of the value by the justification; 0 for a justification that moves none.
std::uint32_t moveOf(unsigned char justify) {
    if (justify == kNone || (justify == kLeft && !leftJustify())) return kAsItStands.bits();
    if (justify == kLeft) return kLeftTrimmed.bits();
    if (justify == kRight) return (leftJustify() ? kRightTrimmed : kRightAligned).bits();
    return 0;
}

// The data group with QYZMOVE-COUNT as its last subscript, for one byte of the variable.
AString scanGroupOf(const AString& sourceGroup) {
    if (!sourceGroup.empty() && sourceGroup[sourceGroup.length()] == ')')
        return sourceGroup.plainSubString(1, sourceGroup.length() - 1) + ", QYZMOVE-COUNT)";
    return sourceGroup + "(QYZMOVE-COUNT)";
}

AString fillValueOf(unsigned char fill) {
    if (fill == 0) return useNullFill() ? "LOW-VALUES" : "SPACES";
    if (fill == ' ') return "SPACES";
    return literalOf(fill);
}
}  // namespace

bool output_formatting::textEditingMovesValue(const Gex_MapVarOcc& occurrence, unsigned char fill) {
    return isFilled(occurrence, fill) || moveOf(occurrence.variable->justify) != 0;
}

void Gex_MapVarOcc::genTextFormatLogic(const AString& sourceGroup, const AString& targetQualifier,
                                       const AString& targetOuterQualifier, const AString& targetItem,
                                       unsigned char fill) const {
    const bool throughInputData = isDbcsOnDkwtxmr(*this);
    const AString& var = variable->genName();
    // A double-byte field on DKWTXMR is counted in double-byte characters.
    const std::uint32_t characters = throughInputData ? length / 2 : length;
    const std::uint32_t conditions =
        factIf(isFilled(*this, fill), kFilled) | moveOf(variable->justify) | factIf(throughInputData, kThroughInputData);
    const Fill fills[] = {{"fillValue", fillValueOf(fill)},
                          {"receiving", qualified(targetItem, targetQualifier, targetOuterQualifier)},
                          {"len", AString(characters)},
                          {"var", var},
                          {"scan", scanGroupOf(sourceGroup)},
                          {"source", sourceGroup},
                          {"src", (throughInputData ? "QYZINP-DATA OF " : "") + var + " OF " + sourceGroup}};
    writeRows(module, kTextRows, fills, conditions);
}
