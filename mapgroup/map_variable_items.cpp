// The numeric-edited view of a map variable's data: the QYZDATA field of a NUM variable is
// redefined by a numeric-edited item whose picture carries the variable's editing, so that the
// print and display logic can move the value into it. An edited item shorter than the field
// stands right-aligned behind a filler.
#include <algorithm>
#include <cstdint>
#include <string>

#include "mapgroup/print_line_parts.h"
#include "model/map_fields.h"
#include "model/map_variables.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/task_set.h"

namespace {
// Builds a COBOL PICTURE string for one map variable and writes it as a redefinition of that
// variable's field. genMapVarIoItem takes the first occurrence and the variable's byte length and
// hands them to genMapVarDataItem at level 15. That function lays out currency sign, integer
// digits, decimals and sign as plain nines, then turns nines into suppression or floating symbols,
// and last overwrites some positions with separators. The string's length never changes after the
// first step, so positions measured early stay valid to the end.
Module& module = printLineUnit;

// Compared with the variable's sign only to decide zero suppression; it adds no character to the
// picture.
constexpr unsigned char kLeadingSign = 1;
constexpr unsigned char kTrailingSign = 2;

// The two-digit level number of an entry and the column it begins in.
AString levelText(unsigned level) { return level < 10 ? "0" + AString(level) : AString(level); }
Col levelColumn(unsigned level) { return col(level / 5 * 2 + 10); }

// Every "9" among the 1-based positions first to last becomes `by`.
void replaceNines(std::string& picture, std::int32_t first, std::int32_t last, char by) {
    // Positions that hold anything but a nine are skipped, so a range may run across the decimal
    // point or the sign. A last position below the first, as with a single integer digit, changes
    // nothing.
    for (std::int32_t position = std::max(first, 1); position <= last; ++position)
        if (picture[static_cast<std::size_t>(position - 1)] == '9') picture[static_cast<std::size_t>(position - 1)] = by;
}
}  // namespace

void genMapVarDataItem(std::int32_t length, const Gex_MapVarOcc& occurrence, unsigned level) {
    ZQN_TRACE(module, 1) << "genMapVarDataItem()" << std::endl;
    const Gex_MapVariable& variable = *occurrence.variable;
    const auto d = static_cast<std::int32_t>(variable.decimals());
    if (!hasRoomForEditedView(length, d, variable.sign, variable.hasCurrSymb, variable.hasNumSep)) {
        const Gex_Symbol* map = variable.owner();
        internalError(module, __LINE__,
                      "The field of the map variable " + variable.gexName() + " of the map " +
                          (map == nullptr ? AString() : map->gexName()) +
                          " is too short for a digit beside its decimal point, sign and currency sign");
    }
    // The count includes the positions that separators later take over.
    const std::int32_t n = editedIntegerDigits(length, d, variable.sign, variable.hasCurrSymb, variable.hasNumSep);
    const char decimalPoint = taskSet.ctlView().decimalPoint() == ',' ? ',' : '.';
    const AString currencyPicture = taskSet.currencySignPicture();
    const char currency = currencyPicture.empty() ? '$' : currencyPicture[1];

    std::string picture;
    if (variable.hasCurrSymb) picture += currency;
    picture += std::string(static_cast<std::size_t>(n), '9');
    // The 1-based position of the last integer digit, counting a leading currency sign.
    const auto integerEnd = static_cast<std::int32_t>(picture.size());
    if (d > 0) picture += decimalPoint + std::string(static_cast<std::size_t>(d), '9');
    if (variable.sign == kTrailingSign) picture += '+';
    const auto pictureEnd = static_cast<std::int32_t>(picture.size());

    const bool zeroFill = variable.fillChar == '0';
    // Even with fill character 0, zeros are suppressed in a plain integer without separators or
    // leading sign.
    const bool suppressZeros = (!variable.hasNumSep && d == 0 && variable.sign != kLeadingSign) || !zeroFill;
    if (variable.useZeroEdit) {
        // A zero value keeps its last integer digit.
        if (variable.hasCurrSymb) {
            if (!zeroFill) replaceNines(picture, 2, integerEnd - 1, currency);
        } else if (suppressZeros) {
            replaceNines(picture, 1, integerEnd - 1, 'Z');
        }
    } else if (variable.hasCurrSymb) {
        // Repeating the currency symbol makes it float up to the first significant digit; the
        // decimals stay nines.
        if (!zeroFill) replaceNines(picture, 1, integerEnd, currency);
    } else if (suppressZeros) {
        // The decimals are suppressed too, so a zero value shows as blanks.
        replaceNines(picture, 1, pictureEnd, 'Z');
    }

    if (variable.hasNumSep && n > 3) {
        const char separator = decimalPoint == ',' ? '.' : ',';
        // Steps over three digits and a separator: ZZZZZZ9.99 has its integer end at 7, so
        // position 4 becomes the separator and the result is ZZZ,ZZ9.99.
        for (std::int32_t position = integerEnd - 3; position >= 2; position -= 4)
            picture[static_cast<std::size_t>(position - 1)] = separator;
    }

    const AString pictureClause = AString("PIC " + picture + ".");
    // A field of 15 bytes with an 11-character picture gets a filler of 4 bytes. QYZDATA-R is the
    // edited item's name in both shapes, so users of it need not know which was written.
    if (pictureEnd < length) {
        const unsigned sub = level + 5;
        codeLine(module, __LINE__, levelColumn(level), levelText(level) + "  QYZDATA-Q REDEFINES QYZDATA.");
        codeLine(module, __LINE__, levelColumn(sub), levelText(sub) + "  FILLER",
                 "PIC X(" + AString(length - pictureEnd) + ").");
        codeLine(module, __LINE__, levelColumn(sub), levelText(sub) + "  QYZDATA-R ", pictureClause);
    } else {
        codeLine(module, __LINE__, levelColumn(level), levelText(level) + "  QYZDATA-R REDEFINES QYZDATA ",
                 pictureClause);
    }
}

void genMapVarIoItem(const Gex_MapVariable& variable) {
    for (const Gex_MapVarOcc* occurrence : objects<Gex_MapVarOcc>(variable.occurrencesByNumber)) {
        genMapVarDataItem(static_cast<std::int32_t>(variable.bytes()), *occurrence, 15);
        // One redefinition serves the variable, so the loop ends at its first occurrence; the
        // error below is reached only when there is none.
        return;
    }
    internalError(module, __LINE__, "The map variable " + variable.gexName() + " has no field");
}
