// The DFLD statements of a device page: the hidden fields of a terminal map, the constant pieces
// and the variable occurrences, each at its place on the device with the ATTR and EATTR operands
// that carry its protection, intensity, highlight, outline and colour; and the blank fields that
// give a print page its depth.
#include <cctype>

#include "driver/fmw_devices.h"
#include "formatmodule/map_orders.h"
#include "mapgroup/fmw_source.h"
#include "model/devices.h"
#include "model/map_fields.h"
#include "model/map_group.h"
#include "model/map_variables.h"
#include "model/maps.h"
#include "services/condition.h"
#include "services/enum_texts.h"
#include "services/module.h"
#include "services/quoted_text.h"
#include "services/target_conversion.h"
#include "services/task_set.h"

namespace {
// Message numbers: 18 and 19 go out once per device kind and map, 20 for each differing pair
// whenever eattrMode finds the settings mixed.
constexpr int kMixedEattrSettings = 20;
constexpr int kDbcsWithoutEattr = 18;
constexpr int kEattrIgnored = 19;

// The codes belong to separate attributes of a field, so equal numbers do not clash: 2 is
// unprotected as a protection and dark as an intensity.
constexpr unsigned char kProtected = 1;
constexpr unsigned char kUnprotected = 2;
constexpr unsigned char kSkip = 3;
constexpr unsigned char kDark = 2;
constexpr unsigned char kBright = 3;
constexpr unsigned char kHighlightDefault = 4;
constexpr unsigned char kColourDefault = 8;
constexpr unsigned char kColourOther = 9;
constexpr unsigned char kBox = 15;

struct CodeText {
    unsigned char code;
    const char* text;
};
// Highlight and outline texts bring their own comma because a keyword may follow; the colour is
// written last and has none.
constexpr CodeText kHighlights[] = {{1, "HBLINK,"}, {2, "HREV,"}, {3, "HUL,"}};
constexpr CodeText kOutlines[] = {{kBox, "BOX,"}, {8, "LEFT,"}, {4, "OVER,"}, {2, "RIGHT,"}, {1, "UNDER,"}};
constexpr CodeText kColours[] = {{1, "RED"},  {2, "PINK"},   {3, "BLUE"},   {4, "GREEN"},
                                 {5, "TURQ"}, {6, "YELLOW"}, {7, "NEUTRAL"}};

// A code without a row yields otherwise, which is how the default highlight 4 becomes "HD," in
// fmwExtendedAttributes.
const char* textOf(const CodeText* begin, const CodeText* end, unsigned char code, const char* otherwise) {
    for (const CodeText* row = begin; row != end; ++row)
        if (row->code == code) return row->text;
    return otherwise;
}
template <std::size_t N>
const char* textOf(const CodeText (&rows)[N], unsigned char code, const char* otherwise) {
    return textOf(rows, rows + N, code, otherwise);
}

// "ATTR=(" + keywords + ")" without the last keyword's comma; empty without keywords.
AString attrOperand(AString keywords) {
    // Keywords arrive each with its comma, so "PROT,HI," gives "ATTR=(PROT,HI)".
    keywords.strip(",", 1, 1);
    return keywords.empty() ? AString() : "ATTR=(" + keywords + ")";
}

AString intensityKeyword(const Gex_MapField& field) {
    if (field.intensity == kDark) return "NODISP,";
    if (field.intensity == kBright) return "HI,";
    return AString();
}

AString flagKeywords(const Gex_MapField& field) {
    return AString(field.isModified ? "MOD," : "") + (field.isDetectable ? "DET,NOSTRIP," : "");
}

// One departure from highlight 4, outline 0 or colour 8 is enough. The outline is a parameter
// because a constant's comes from its piece, not from the field.
bool hasExtendedAttribute(const Gex_MapField& field, unsigned char outline) {
    return field.highlight != kHighlightDefault || outline != 0 || field.colour != kColourDefault;
}

bool isDoubleByteKind(const Gex_MapField& field) { return field.dataType == TypeDBCS; }

AString position(std::uint32_t row, std::uint32_t column) {
    return "POS=(" + AString(row) + "," + AString(column) + ")";
}

// An empty operand adds no comma either, so callers may pass attributes that came out empty.
AString withOperand(const AString& operands, const AString& operand) {
    return operand.empty() ? operands : operands + "," + operand;
}

// Gives AStringTest a function with one signature; std::isspace can also name a locale template,
// which is ambiguous as an argument.
int isWhiteSpace(int c) { return std::isspace(c); }

// A constant piece that shows nothing: blank, not adorned and not protected.
bool isOmittedFmwPiece(const FmwPiece& piece) {
    AString text = piece.text;
    // Stripping the leading side alone empties a text that is all white space. It works on a copy,
    // so the piece keeps its blanks.
    text.strip(AStringTest(isWhiteSpace), 0);
    return text.empty() && piece.length != 0 && !isAdornedField(*piece.field) && piece.field->protection != kProtected;
}
}  // namespace

// The first device speaks for the whole entry; when it has no device, the entry counts as no
// printer.
bool FmwDeviceEntry::isPrinter() const { return first->device() && first->device()->isPrintDevice(); }

bool FmwDeviceEntry::hasDbcsDevice() const {
    for (const FmwDevice* device : devices)
        if (device->device() && device->device()->isDbcsDevice()) return true;
    return false;
}

// Maps are compared by address, so another map object of the same name is not held.
bool FmwDeviceEntry::holds(const Gex_Map& map) const {
    for (const Gex_Map* held : maps)
        if (held == &map) return true;
    return false;
}

// The emplace inserts nothing for a pair already noted, and its second member then turns false,
// which suppresses the repeated message.
bool FmwReported::firstTime(unsigned char deviceKind, const Gex_Map& map) {
    return pairs_.emplace(deviceKind, map.genName().str()).second;
}

// On a terminal a constant has at least PROT, so the operand is never empty: a protected bright
// field gives "ATTR=(ALPHA,PROT,HI)".
AString fmwConstantAttributes(const FmwDeviceEntry& entry, const Gex_MapField& field) {
    if (entry.isPrinter()) return "ATTR=(NO)";
    const AString keywords = AString(field.protection == kProtected ? "ALPHA," : "") + "PROT," +
                             intensityKeyword(field) + flagKeywords(field);
    return attrOperand(keywords);
}

// Being numeric counts only for an unprotected field, since skip brings its own NUM. An
// unprotected field that is not numeric, of normal intensity and without flags gets no ATTR
// operand at all.
AString fmwVariableAttributes(const FmwDeviceEntry& entry, const Gex_MapField& field) {
    if (entry.isPrinter()) return "ATTR=(NO)";
    AString keywords;
    if (field.protection == kSkip)
        keywords = "NUM,PROT,";
    else if (field.protection == kProtected)
        keywords = "PROT,";
    else if (field.protection == kUnprotected && field.isNumeric)
        keywords = "NUM,";
    return attrOperand(keywords + intensityKeyword(field) + flagKeywords(field));
}

// Builds the keywords in a fixed order: data type, highlight, outline, colour. Default highlight
// with outline 15 and colour 1 gives "EATTR=(HD,BOX,RED)". The mode matters only for the default
// colours.
AString fmwExtendedAttributes(const FmwDeviceEntry& entry, const Gex_MapField& field, unsigned char outline,
                              const Gex_Map& map, Enum_FmwEattr mode) {
    const AString& options = entry.first->options();
    AString keywords;
    if (options.indexOf("6810P") != 0) {
        keywords = "HD,";
    } else {
        if (field.dataType == TypeDBCS) keywords += "EGCS,";
        if (field.dataType == TypeMIX) keywords += options.indexOf("WDP1") != 0 && !map.SOSIhasPos ? "MIXS," : "MIX,";
        keywords += textOf(kHighlights, field.highlight, "HD,");
        keywords += textOf(kOutlines, outline, "");
        // Under EattrNCD the default colours add nothing, which leaves "HD," with a trailing comma
        // for the strip below to remove. A colour code outside the table becomes MONO.
        if (field.colour == kColourDefault || field.colour == kColourOther)
            keywords += mode == EattrNCD ? "" : "CD";
        else
            keywords += textOf(kColours, field.colour, "MONO");
    }
    keywords.strip(",", 1, 1);
    return "EATTR=(" + keywords + ")";
}

// Finds the one setting that holds for a map on this entry. Only entry devices whose kind the map
// also names count; if there are none, the answer is EattrNO.
Enum_FmwEattr FmwGroupSource::eattrMode(const FmwDeviceEntry& entry, const Gex_Map& map) {
    struct Pair {
        const FmwDevice* entryDevice;
        const Gex_Device* mapDevice;
    };
    std::vector<Pair> pairs;
    for (const FmwDevice* device : entry.devices)
        for (const Gex_Device* mapDevice : objects<Gex_Device>(map.devices))
            if (mapDevice->device() == device->deviceKind()) pairs.push_back({device, mapDevice});
    if (pairs.empty()) return EattrNO;

    Enum_FmwEattr mode = pairs.front().entryDevice->eattr();
    bool mixed = false;
    for (const Pair& pair : pairs) mixed = mixed || pair.entryDevice->eattr() != mode;
    // When the paired devices disagree, the control record's setting replaces them all, and each
    // pair that loses its own setting is reported.
    if (mixed) {
        mode = static_cast<Enum_FmwEattr>(taskSet.ctlView().FmwEattr());
        for (const Pair& pair : pairs)
            if (pair.entryDevice->eattr() != mode)
                ::report(fmwUnit, __LINE__, kMixedEattrSettings, kSevInfo,
                         {enumToString(pair.entryDevice->eattr()), enumToString(mode), pair.mapDevice->deviceName(),
                          map.gexName(), group_.name()});
    }
    // Tested after the replacement above, so a mixed entry that falls back to EattrNO is covered
    // too.
    if (mode == EattrNO)
        for (const Pair& pair : pairs)
            if (pair.mapDevice->device() == Dev6841D || pair.mapDevice->device() == Dev6841P)
                report(reported18_, __LINE__, kDbcsWithoutEattr, *pair.mapDevice, map);
    return mode;
}

// A double-byte device gets EATTR operands even under EattrNO.
bool FmwGroupSource::writesEattr(const FmwDeviceEntry& entry, Enum_FmwEattr mode) const {
    return mode != EattrNO || entry.hasDbcsDevice();
}

// The test is keyed by device kind, so of several devices of one kind only the first is named for
// a map.
void FmwGroupSource::report(FmwReported& reported, int site, int number, const Gex_Device& device,
                            const Gex_Map& map) {
    if (reported.firstTime(static_cast<unsigned char>(device.device()), map))
        ::report(fmwUnit, site, number, kSevInfo, {device.deviceName(), map.gexName(), group_.name()});
}

// Callers run this for every affected field; reported19_ keeps the message to one per device kind
// and map.
void FmwGroupSource::reportDeviceCondition(const FmwDeviceEntry& entry, const Gex_Map& map) {
    for (const FmwDevice* device : entry.devices)
        if (device->device()) report(reported19_, __LINE__, kEattrIgnored, *device->device(), map);
}

// Both pieces are dereferenced without a test, so the map must have them. Positions within the map
// count from 1: row 1 of a map placed at row 5 is device row 5 + 1 - 1 = 5.
void FmwGroupSource::genHiddenFields(const FmwMap& map) const {
    struct Hidden {
        const FmwPiece* piece;
        const char* length;
    };
    for (const Hidden& hidden : {Hidden{map.namePiece, "8"}, Hidden{map.oneCharPiece, "1"}}) {
        const FmwPiece& piece = *hidden.piece;
        fmwStatement(__LINE__, map.label(piece),
                     "DFLD " + position(piece.row + map.row - 1, piece.column + map.column - 1) +
                         ",ATTR=(NODISP,PROT,NUM,MOD),LTH=" + hidden.length);
    }
}

// Each piece passes through the omission tests, the trimming of blanks and the move to device
// coordinates before its statement is written.
void FmwGroupSource::genConstantFields(const FmwDeviceEntry& entry, const FmwMap& map, Enum_FmwEattr mode) {
    for (const FmwPiece& piece : map.pieces) {
        const Gex_MapField& field = *piece.field;
        if (isOmittedFmwPiece(piece)) continue;
        if (&piece == map.namePiece && piece.length == 8) continue;
        const AString attributes = fmwConstantAttributes(entry, field);
        if (hasExtendedAttribute(field, piece.outline) && !entry.hasDbcsDevice() && mode == EattrNO)
            reportDeviceCondition(entry, map.map);

        AString text;
        std::uint32_t row = piece.row, column = piece.column;
        // The name piece and the one-character piece keep an empty text and so drop out below;
        // genHiddenFields writes their statements.
        if (&piece != map.namePiece && &piece != map.oneCharPiece) {
            text = piece.text;
            // Only in a plain piece are the outer blanks invisible; with adornment, an outline on
            // the map or double-byte text they must stay.
            const bool plain = !isAdornedField(field) && !map.hasOutlinedPiece && !isDoubleByteKind(field);
            if (plain && field.protection != kProtected && !field.isDetectable) {
                const std::uint32_t before = text.length();
                text.strip(AStringTest(isWhiteSpace), 0);
                // Dropped leading blanks move the start by as many positions, so that "   TOTAL"
                // still shows its T in the same place, three further on. Trailing blanks need no
                // such step.
                if (before != text.length()) advanceRowCol(row, column, before - text.length(), map.map);
            }
            if (plain) text.strip(AStringTest(isWhiteSpace), 1);
        }
        const std::uint32_t absoluteRow = row + map.row - 1, absoluteColumn = column + map.column - 1;
        // Also catches a plain protected piece of blanks, which isOmittedFmwPiece lets through but
        // the trailing strip empties.
        if (text.empty()) continue;
        const AString literal = quotedLiteral(text, '\'');
        // The two enclosing quotes are not printed, hence the deduction.
        if (entry.isPrinter()) notePrintRow(absoluteRow, absoluteColumn, literal.length() - 2);

        AString operands = withOperand(position(absoluteRow, absoluteColumn), attributes);
        if (writesEattr(entry, mode))
            operands = withOperand(operands, fmwExtendedAttributes(entry, field, piece.outline, map.map, mode));
        // The line goes into the host code page as it is written.
        const ConversionSubject subject(fieldTextSubject(map.map, field));
        fmwStatement(__LINE__, "DFLD " + AString(isDoubleByteKind(field) ? "G" : "") + literal + "," + operands);
    }
}

void FmwGroupSource::genVariableFields(const FmwDeviceEntry& entry, const FmwMap& map, Enum_FmwEattr mode) {
    // This setting decides only the report below; whether and how EATTR is written follows the
    // entry's mode.
    const bool eattrOff = taskSet.ctlView().FmwEattr() == EattrNO;
    for (const Gex_MapVarOcc* occurrence : objects<Gex_MapVarOcc>(map.map.varOccurrences)) {
        const AString attributes = fmwVariableAttributes(entry, *occurrence);
        if (hasExtendedAttribute(*occurrence, occurrence->outline) && !entry.hasDbcsDevice() && eattrOff)
            reportDeviceCondition(entry, map.map);
        const AString extended = writesEattr(entry, mode)
                                     ? fmwExtendedAttributes(entry, *occurrence, occurrence->outline, map.map, mode)
                                     : AString();
        const std::uint32_t row = occurrence->row + map.row - 1, column = occurrence->column + map.column - 1;
        if (entry.isPrinter()) notePrintRow(row, column, occurrence->length);
        const AString operands = "DFLD LTH=" + AString(occurrence->length) + "," + position(row, column);
        // The label is formed from the position within the map, while POS carries the device
        // position.
        fmwStatement(__LINE__, map.label(occurrence->row, occurrence->column),
                     withOperand(withOperand(operands, attributes), extended));
    }
}

// The endings follow fmwExtendedAttributes and writesEattr for a field with defaults: no CD under
// EattrNCD, and no EATTR under EattrNO unless a double-byte device needs it.
void FmwGroupSource::genBlankPrintField(const FmwDeviceEntry& entry, const FmwMap& map, Enum_FmwEattr mode) const {
    const char* closing = "),ATTR=(NO),EATTR=(HD,CD)";
    if (mode == EattrNCD)
        closing = "),ATTR=(NO),EATTR=(HD)";
    else if (mode == EattrNO && !entry.hasDbcsDevice())
        closing = "),ATTR=(NO)";
    fmwStatement(__LINE__, "DFLD ' ',POS=(" + AString(map.row) + "," + AString(map.column) + closing);
}

// A blank on the last row of the limit makes the page reach its full depth when no field does.
void FmwGroupSource::genPrintDepth(const FmwMap& map) const {
    fmwStatement(__LINE__, "DFLD ' ',POS=(" + AString(printRowLimit_) + "," + AString(map.column) + "),ATTR=(NO)");
}

// Clears printDepthOpen_ once a field reaches the row limit; nothing here sets it again, so the
// order of the fields does not matter.
void FmwGroupSource::notePrintRow(std::uint32_t row, std::uint32_t column, std::uint32_t length) {
    // Without a width there is no wrapping to work out, and the division below would be by zero.
    if (printColumnWidth_ == 0) return;
    // A long field runs on into later rows: with width 132, column 130 and length 10 give 139 /
    // 132 = 1, one row further down.
    const std::uint32_t lastRow = row + (column + length - 1) / printColumnWidth_;
    if (lastRow >= printRowLimit_) printDepthOpen_ = false;
}
