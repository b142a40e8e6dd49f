// The parts of a printed row of a print map, written as data description entries of the mapping
// program, and the numeric-edited view of a map variable's data that the parts and the map I/O
// copybooks write under a variable's QYZDATA field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/astring.h"

class Gex_MapVarOcc;
class Gex_MapVariable;
class Module;

// ZQNMPPRT: the print line parts, the map variables' edited data items and the layout records of
// print maps.
extern Module printLineUnit;

// "<level>  <name>" in the level's column (05 in 12, 10 in 14, 15 in 16, 20 in 18) and, when
// given, its clause at the PICTURE tab stop.
void lineEntry(unsigned long site, unsigned level, const AString& name, const AString& clause = AString());
// Two hexadecimal digits a byte.
std::string hexDigits(const std::string& bytes);

// The numeric-edited redefinition of a QYZDATA field of `length` bytes at `level` (10, 15 or
// 20), with the editing of the occurrence's variable: currency sign, separators, decimal point,
// trailing sign and zero suppression. Called for a NUM variable without a date format only.
void genMapVarDataItem(std::int32_t length, const Gex_MapVarOcc& occurrence, unsigned level);
// The same for the I/O item of a variable: its byte length, its first occurrence, level 15.
void genMapVarIoItem(const Gex_MapVariable& variable);
// The views under a whole occurrence's QYZDATA entry at `level`: its double-byte characters on
// DKWTXMR with the first COBOL option, the numeric-edited view of a number without a date.
void genMapVarDataViews(const Gex_MapVarOcc& occurrence, unsigned level);

class Gex_Map;
class LinePart;

// The parts of one row, left to right; the row builder owns them and frees them once written.
using LineParts = std::vector<std::unique_ptr<LinePart>>;

// A part of a printed row: the bytes it occupies in the row image and the data description
// entries that describe them.
class LinePart {
public:
    // The kind of a part.
    enum Kind : unsigned char { kFiller = 1, kText = 2, kVariable = 3, kControl = 4 };

    explicit LinePart(Kind kind) : kind(kind) {}
    LinePart(const LinePart&) = delete;
    LinePart& operator=(const LinePart&) = delete;
    virtual ~LinePart() = default;

    // The part's entries at `level` (the filler, control and variable parts keep their own);
    // `noShiftBytes` leaves out the shift-out and shift-in bytes of double-byte text.
    virtual void genData(unsigned level, ABoolean noShiftBytes) = 0;
    // The part as a member of a part group of a row that holds mixed variables: the part
    // `parts[at]` of the row `row` of the map; `partNumber` numbers the groups of the row and is
    // advanced for each group this part opens.
    virtual void genPart(const Gex_Map& map, std::uint32_t row, std::uint32_t& partNumber, const LineParts& parts,
                         std::size_t at);
    // The bytes the part occupies in the row image.
    virtual std::int32_t length() const = 0;
    virtual ABoolean isMixedVariable() const { return false; }

    // Whether the next part written through genPart opens a new part group; once a run.
    static ABoolean lp_needHeader;

    // The part groups of the row `row` of a map that holds mixed variables, numbered from 1. A
    // row that begins with a mixed variable first gets a group holding only the HIGH-VALUES
    // byte, so that every such row strings together as group 1, then two groups for each of its
    // mixed variables.
    static void genPartGroups(const Gex_Map& map, std::uint32_t row, const LineParts& parts);

    const Kind kind;

protected:
    // Closes the part group after `parts[at]` when no plain part follows it in the row.
    static void closeGroup(const Gex_Map& map, std::uint32_t row, std::uint32_t& partNumber, const LineParts& parts,
                           std::size_t at);
};

// Blanks.
class LinePartFiller : public LinePart {
public:
    explicit LinePartFiller(std::uint32_t count) : LinePart(kFiller), count(count) {}
    void genData(unsigned level, ABoolean noShiftBytes) override;
    std::int32_t length() const override { return static_cast<std::int32_t>(count); }

    std::uint32_t count;
};

// Constant text; text kind 0 single-byte, 1 double-byte, 2 mixed. A single-byte text part that
// holds double-byte characters is written as a mixed one.
class LinePartText : public LinePart {
public:
    LinePartText(const AString& text, unsigned char textKind) : LinePart(kText), text(text), textKind(textKind) {}
    void genData(unsigned level, ABoolean noShiftBytes) override;
    // A text holding double-byte characters is written, and counted, as a mixed text.
    std::int32_t length() const override;
    // Adds the text of a following text part of the same text kind.
    void append(const AString& more) { text += more; }

    AString text;
    unsigned char textKind;
};

// Double-byte text, between shift-out and shift-in bytes but on DKWTXMR. The text of a print
// map's double-byte constant fills its field with double-byte blanks; its shift bytes take the
// place of the last of them, so that the shift-out, the text and its padding and the shift-in
// together fill the field and the fields after it keep their columns.
class LinePartDbcsText : public LinePartText {
public:
    explicit LinePartDbcsText(const AString& text, ABoolean fieldText = false)
        : LinePartText(text, 1), fieldText(fieldText) {}
    void genData(unsigned level, ABoolean noShiftBytes) override;
    std::int32_t length() const override;

    // The text is a constant's text padded to its field.
    ABoolean fieldText;

private:
    // The bytes written between the shift bytes.
    AString shiftedText() const;
};

// Text of single-byte and double-byte runs; each double-byte run between its own shift bytes.
class LinePartMixedText : public LinePartText {
public:
    explicit LinePartMixedText(const AString& text) : LinePartText(text, 2) {}
    void genData(unsigned level, ABoolean noShiftBytes) override;
    std::int32_t length() const override;
};

// The outline of the field that begins here: a set-attribute order, which takes no position of
// the printed line, and one blank in the field's attribute position. An outline carried over a
// row's end has no attribute position on the next row: its control is the order alone.
class LinePartControl : public LinePart {
public:
    explicit LinePartControl(unsigned char outlineValue, ABoolean carried = false)
        : LinePart(kControl), outlineValue(outlineValue), carried(carried) {}
    void genData(unsigned level, ABoolean noShiftBytes) override;
    std::int32_t length() const override { return carried ? 3 : 4; }

    // 1 underline, 2 right line, 4 overline, 8 left line.
    unsigned char outlineValue;
    ABoolean carried;
};

// The bytes of a map variable's occurrence that lie on the row: `width` of them, after `offset`
// bytes on earlier rows. A variable that runs past the map's right edge is split.
class LinePartVariable : public LinePart {
public:
    LinePartVariable(const Gex_Map& map, const Gex_MapVarOcc& occurrence, std::uint32_t width, std::uint32_t offset);
    void genData(unsigned level, ABoolean noShiftBytes) override;
    void genPart(const Gex_Map& map, std::uint32_t row, std::uint32_t& partNumber, const LineParts& parts,
                 std::size_t at) override;
    std::int32_t length() const override;
    ABoolean isMixedVariable() const override;
    // The map row and column where this part's bytes begin: the occurrence's own for its first
    // piece, column 1 of a following row for the pieces after it.
    std::uint32_t pieceRow() const;
    std::uint32_t pieceColumn() const;

    const Gex_Map& map;
    const Gex_MapVarOcc& occurrence;
    std::uint32_t width;
    std::uint32_t offset;
    ABoolean isSplit;
};
