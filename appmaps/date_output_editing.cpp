// The date editing of a map field whose variable has a date mask: the date is laid out as the
// mask asks and moved into the output field, and a leading zero of its first part is dropped
// unless the date begins with the year. The two system masks take their layout at run time from
// the national-language control block; any other mask is read here, letter by letter. A numeric
// date field holds the date as separate numeric parts; a character date field holds it as text
// in the system's layout.
#include <cstdint>
#include <optional>
#include <vector>

#include "appmaps/output_formatting.h"
#include "model/map_fields.h"
#include "model/map_variables.h"
#include "services/module.h"
#include "services/program_lines.h"

using namespace output_formatting;

namespace {
Module& module = outputFormattingUnit;

constexpr unsigned char kLeftJustified = 1;

// What the mask gives the statements.
struct DateMask {
    bool system = false;     // SYSGREGRN or SYSJULIAN
    bool shortYear = false;  // a two-digit year
    bool julian = false;
    bool yearFirst = false;
    AString prefix;      // of the offsets in the control block: QYZIOE-SYSGREGRS ...
    AString systemMask;  // the system mask of its kind: QYZIOE-SYSGREGRN-SHORT ...
    // 1-based positions in a letter mask, 0 where the mask lacks the part.
    unsigned year = 0, month = 0, day = 0, separator1 = 0, separator2 = 0;
    AString text;

    const char* yearPart() const { return shortYear ? "YY" : "YYYY"; }
    unsigned yearLength() const { return shortYear ? 2 : 4; }
};

bool isDateLetter(char c) { return c == 'M' || c == 'D' || c == 'Y'; }

DateMask analysed(const AString& mask, std::uint32_t fieldLength) {
    DateMask m;
    m.text = mask;
    if (mask.indexOf("SYSGREGRN") == 1) {
        m.system = true;
        m.shortYear = fieldLength == 8;
    } else if (mask.indexOf("SYSJULIAN") == 1) {
        m.system = true;
        m.julian = true;
        m.shortYear = fieldLength == 6;
    } else {
        m.shortYear = mask.indexOf("YY") != 0 && mask.indexOf("YYYY") == 0;
        m.julian = mask.indexOf("MM") == 0;
        m.year = mask.indexOf("YYYY") != 0 ? mask.indexOf("YYYY") : mask.indexOf("YY");
        m.month = mask.indexOf("MM");
        m.day = mask.indexOf(m.julian ? "DDD" : "DD");
        for (unsigned position = 1; position <= mask.length(); ++position) {
            if (isDateLetter(mask[position])) continue;
            if (m.separator1 == 0)
                m.separator1 = position;
            else if (m.separator2 == 0)
                m.separator2 = position;
        }
        m.yearFirst = m.year == 1;
    }
    const char* size = m.shortYear ? "SHORT" : "LONG";
    if (m.julian) {
        m.prefix = m.shortYear ? "QYZIOE-SYSJULS" : "QYZIOE-SYSJULL";
        m.systemMask = AString("QYZIOE-SYSJULIAN-") + size;
    } else {
        m.prefix = m.shortYear ? "QYZIOE-SYSGREGRS" : "QYZIOE-SYSGREGRL";
        m.systemMask = AString("QYZIOE-SYSGREGRN-") + size;
    }
    return m;
}

// One part of the date moved into the work mask.
struct Placement {
    AString from;
    AString to;
};

AString workMaskAt(const AString& start, unsigned length) {
    return "QYZDTW-WORK-MASK(" + start + ":" + AString(length) + ")";
}

// A numeric date laid out by a system mask, at the offsets the control block gives, with the
// separators of the system mask.
std::vector<Placement> systemMaskParts(const DateMask& m, const AString& sending) {
    const auto part = [&](const char* name, unsigned length) {
        return Placement{"QYZDATE-FORMAT-" + AString(name) + " OF " + sending,
                         workMaskAt(m.prefix + "-" + name + "-OFF", length)};
    };
    const auto separator = [&](const char* name) {
        const AString offset = m.prefix + "-" + name + "-OFF";
        return Placement{m.systemMask + "(" + offset + ":1)", workMaskAt(offset, 1)};
    };
    if (m.julian) return {part(m.yearPart(), m.yearLength()), separator("SEP"), part("DDD", 3)};
    return {part(m.yearPart(), m.yearLength()), separator("S1"), separator("S2"), part("MM", 2), part("DD", 2)};
}

// A date laid out by a letter mask, at the mask's own positions: the numeric parts of a numeric
// field, or of a character field the parts at the offsets of the system layout. Only the parts
// the mask holds are placed; a Julian mask has one separator.
std::vector<Placement> letterMaskParts(const DateMask& m, const AString& sending, bool numericField) {
    const auto part = [&](const char* name, unsigned length, unsigned position) {
        const AString from = numericField ? "QYZDATE-FORMAT-" + AString(name) + " OF " + sending
                                          : sending + "(" + m.prefix + "-" + name + "-OFF:" + AString(length) + ")";
        return Placement{from, workMaskAt(AString(position), length)};
    };
    const auto separator = [&](unsigned position) {
        return Placement{literalOf(static_cast<unsigned char>(m.text[position])), workMaskAt(AString(position), 1)};
    };
    std::vector<Placement> parts;
    if (m.year != 0) parts.push_back(part(m.yearPart(), m.yearLength(), m.year));
    if (m.month != 0) parts.push_back(part("MM", 2, m.month));
    if (m.day != 0) parts.push_back(m.julian ? part("DDD", 3, m.day) : part("DD", 2, m.day));
    if (m.separator1 != 0) parts.push_back(separator(m.separator1));
    if (!m.julian && m.separator2 != 0) parts.push_back(separator(m.separator2));
    return parts;
}

void writePlacements(const std::vector<Placement>& parts, Col moveColumn, Col toColumn) {
    for (const Placement& part : parts) {
        codeLine(module, __LINE__, moveColumn, "MOVE " + part.from);
        codeLine(module, __LINE__, toColumn, "TO " + part.to);
    }
}

// The date is tested and moved from the work mask, or from the character field itself.
constexpr When kFromWorkMask = When::fact(0);
constexpr When kFromField = !kFromWorkMask;
// A system mask may begin with the year at run time.
constexpr When kSystemMask = When::fact(1);
constexpr When kJulian = When::fact(2);
constexpr When kGregorian = !kJulian;
// The receiving reference of a numeric field on one line; of a character field split.
constexpr When kOneLine = When::fact(3);
constexpr When kSplit = !kOneLine;

// The move into the output field when the date does not begin with the year: the leading zero
// of the first part (two of a Julian day) is dropped. The columns are those of a numeric field;
// a character field writes them two further right.
constexpr Row kZeroDroppingRows[] = {
    {Targets::all, kFromWorkMask, col(14), "IF QYZDTW-WORK-MASK(1:1) = \"0\""},
    {Targets::all, kFromWorkMask && kSystemMask, col(16), "AND {prefix}-{year}-OFF > 1"},
    {Targets::all, kFromField, col(14), "IF {prefix}-{year}-OFF > 1"},
    {Targets::all, kFromField, col(16), "AND {whole} (1:1) = \"0\""},
    {Targets::all, 0, col(16), "MOVE ALL {fillValue}"},
    {Targets::all, 0, col(18), "TO {receiving}"},
    {Targets::all, kJulian, col(16), "MOVE 1 TO QYZZERO-COUNT"},
    {Targets::all, kJulian, col(16), "IF {whole}(1:2) = \"00\""},
    {Targets::all, kJulian, col(18), "MOVE 2 TO QYZZERO-COUNT"},
    {Targets::all, kJulian, col(16), "END-IF"},
    {Targets::all, kJulian, col(16), "SUBTRACT QYZZERO-COUNT FROM {len}"},
    {Targets::all, kJulian, col(18), "GIVING QYZMOVE-COUNT"},
    {Targets::all, kJulian, col(16), "ADD 1 TO QYZZERO-COUNT"},
    {Targets::all, kJulian && kFromWorkMask, col(16), "MOVE {whole}(QYZZERO-COUNT:QYZMOVE-COUNT)"},
    {Targets::all, kJulian && kFromField, col(16), "MOVE {whole}"},
    {Targets::all, kJulian && kFromField, col(18), "(QYZZERO-COUNT:QYZMOVE-COUNT)"},
    {Targets::all, kJulian, col(18), "TO {charTarget} {qual}"},
    {Targets::all, kJulian, col(18), "{outer}{julianPlace}"},
    {Targets::all, kGregorian, col(16), "MOVE {whole}(2:{shorter})"},
    {Targets::all, kGregorian && kOneLine, col(18), "TO {receiving}{gregorianPlace}"},
    {Targets::all, kGregorian && kSplit, col(18), "TO {receiving}"},
    {Targets::all, kGregorian && kSplit, col(18), "{gregorianPlace}"},
    {Targets::all, 0, col(14), "ELSE"},
    {Targets::all, 0, col(16), "MOVE {whole}"},
    {Targets::all, 0, col(18), "TO {receiving}"},
    {Targets::all, 0, col(14), "END-IF"},
};

struct Receiving {
    const AString& charTarget;
    const AString& qualifier;
    const AString& outer;
};

// The move of the laid-out date (or, for a character field with a system mask, of the field)
// into the output field. A left-justified date shifts left over its dropped zero unless the
// fill is the digit zero, which takes the zero's place.
void writeDateMove(const Gex_MapVarOcc& occurrence, const DateMask& m, const Receiving& to, bool fromWorkMask,
                   const AString& whole, unsigned char fill) {
    const bool numericField = occurrence.dataType == TypeNUM;
    const AString receiving = qualified(to.charTarget, to.qualifier, to.outer);
    if (m.yearFirst) {
        codeLine(module, __LINE__, col(numericField ? 14 : 16), "MOVE QYZDTW-WORK-MASK");
        codeLine(module, __LINE__, col(18), "TO " + receiving);
        return;
    }
    std::optional<IndentScope> characterColumns;
    if (!numericField) characterColumns.emplace(IndentScope::relative(2));
    const bool shiftsLeft = occurrence.variable->justify == kLeftJustified && fill != '0';
    const AString shorter(occurrence.length - 1);
    const Fill fills[] = {{"prefix", m.prefix},
                          {"year", m.yearPart()},
                          {"whole", whole},
                          {"fillValue", fill == 0 ? AString("LOW-VALUES") : literalOf(fill)},
                          {"receiving", receiving},
                          {"charTarget", to.charTarget},
                          {"qual", to.qualifier},
                          {"outer", to.outer},
                          {"len", AString(occurrence.length)},
                          {"shorter", shorter},
                          {"julianPlace", shiftsLeft ? "(1:QYZMOVE-COUNT)" : "(QYZZERO-COUNT:QYZMOVE-COUNT)"},
                          {"gregorianPlace", (shiftsLeft ? "(1:" : "(2:") + shorter + ")"}};
    const std::uint32_t conditions =
        factIf(fromWorkMask, kFromWorkMask) | factIf(m.system, kSystemMask) | factIf(m.julian, kJulian) |
        factIf(numericField, kOneLine);
    writeRows(module, kZeroDroppingRows, fills, conditions);
}
}  // namespace

bool output_formatting::dateEditingMovesValue(const Gex_MapVarOcc& occurrence) {
    return occurrence.dataType == TypeNUM || occurrence.dataType == TypeCHA;
}

void Gex_MapVarOcc::genDateFormatLogic(const AString& sourceGroup, const AString& targetQualifier,
                                       const AString& targetOuterQualifier, const AString& targetCharItem,
                                       unsigned char fill) const {
    if (!dateEditingMovesValue(*this)) return;
    const DateMask mask = analysed(variable->dateFormat, length);
    const AString sending = variable->genName() + " OF " + sourceGroup;
    const Receiving to{targetCharItem, targetQualifier, targetOuterQualifier};
    if (dataType == TypeNUM) {
        codeLine(module, __LINE__, col(14), "MOVE SPACE TO QYZDTW-WORK-MASK");
        writePlacements(mask.system ? systemMaskParts(mask, sending) : letterMaskParts(mask, sending, true), col(14),
                        col(16));
        writeDateMove(*this, mask, to, true, "QYZDTW-WORK-MASK", fill);
    } else if (mask.system) {
        // The field holds the date in the system's layout already.
        writeDateMove(*this, mask, to, false, sending, fill);
    } else {
        writePlacements(letterMaskParts(mask, sending, false), col(mask.julian ? 13 : 14), col(mask.julian ? 15 : 16));
        writeDateMove(*this, mask, to, true, "QYZDTW-WORK-MASK", fill);
    }
}
