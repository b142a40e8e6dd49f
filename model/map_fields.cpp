#include "model/map_fields.h"

#include <algorithm>

#include "model/map_definition.h"
#include "services/environment.h"
#include "services/module.h"

namespace {
Module module("ZQNMBMFD", "A0");
}  // namespace

// A field's text: `length` blanks with the constant (or initial text) written over them from its
// position; a text that runs past the field's end is kept whole (the definition's text is not
// cut). A double-byte field is filled with double-byte blanks; where its position or its length
// leaves a byte outside whole characters, that byte is a single-byte blank, so that no
// double-byte blank is cut in two.
AString mapFieldText(std::uint32_t length, ABoolean doubleByte, const AString& constant, std::uint32_t position) {
    if (!doubleByte) {
        AString text = AString().leftJustify(length);
        if (!constant.empty()) text.overlayWith(constant, position + 1u);
        return text;
    }
    const AString blank = Environment::asBytes(env.DbcsBlank());
    AString text;
    const auto fillTo = [&](std::uint32_t end) {
        while (text.length() + 2 <= end) text += blank;
        if (text.length() < end) text += ' ';
    };
    if (!constant.empty()) {
        fillTo(position);
        text += constant;
    }
    fillTo(length);
    return text;
}

Gex_MapField::Gex_MapField(const MapFieldNodeView& node, ABoolean variable)
    : dataType(dataTypeOf(node)),
      length(node.length()),
      isNumeric(node.isNumericAttribute()),
      text(mapFieldText(node.length(), node.isDbcs(), node.constantText(), node.textPosition())),
      column(node.column()),
      row(node.row()),
      mandatoryFill(node.mandatoryFill()),
      mandatoryEntry(node.mandatoryEntry()),
      isDetectable(node.isDetectable()),
      isVariable(variable),
      isModified(node.isModified()),
      hasCursor(node.hasCursor()),
      colour(colourOf(node.colour())),
      highlight(highlightOf(node.highlight())),
      intensity(intensityOf(node.intensity())),
      outline(0),
      protection(node.isSkip() ? 3 : node.isProtected() ? 1 : 2) {
    // Row and column 0 count as 1, for every field, so that every part places the field where
    // the others do (a constant at row 0 and column 0 too, which the FMW source cannot place
    // without an attribute position).
    row = std::max(row, 1u);
    column = std::max(column, 1u);
    if (node.outlineOver()) outline |= 4;
    if (node.outlineUnder()) outline |= 1;
    if (node.outlineRight()) outline |= 2;
    if (node.outlineLeft()) outline |= 8;
}

unsigned char Gex_MapField::colourOf(std::uint8_t code) {
    static const unsigned char kColours[] = {8, 3, 1, 2, 4, 5, 6, 7};
    return code < sizeof kColours ? kColours[code] : 9;
}

unsigned char Gex_MapField::highlightOf(std::uint8_t code) {
    static const unsigned char kHighlights[] = {4, 1, 2, 3};
    return code < sizeof kHighlights ? kHighlights[code] : 5;
}

unsigned char Gex_MapField::intensityOf(std::uint8_t code) {
    static const unsigned char kIntensities[] = {1, 2, 3};
    return code < sizeof kIntensities ? kIntensities[code] : 4;
}

Enum_DataType Gex_MapField::dataTypeOf(const MapFieldNodeView& node) {
    if (node.isDbcs()) return TypeDBCS;
    if (node.isMixed()) return TypeMIX;
    if (node.isNumericData()) return TypeNUM;
    return TypeCHA;
}

Gex_MapVarOcc::Gex_MapVarOcc(const MapFieldNodeView& node, Gex_MapVariable* owner)
    : Gex_MapField(node, true), variable(owner) {}

ABoolean Gex_MapVarOcc::hasDefaultText() const {
    // A double-byte field without a text holds double-byte blanks (see mapFieldText).
    AString content(text);
    content.strip();
    if (dataType == TypeDBCS) {
        const AString blank = Environment::asBytes(env.DbcsBlank());
        while (content.length() >= 2 && content.plainSubString(1, 2) == blank) content.remove(1, 2);
        while (content.length() >= 2 && content.plainSubString(content.length() - 1, 2) == blank)
            content.remove(content.length() - 1, 2);
        content.strip();
    }
    return !content.empty();
}

AString Gex_MapVarOcc::defaultValueName() const {
    // Row and column in three digits at least; a number past 999 keeps all its digits, so that
    // no two fields share a name.
    const auto digits = [](std::uint32_t number) {
        AString text(number);
        return text.length() < 3 ? text.rightJustify(3, '0') : text;
    };
    return "QYZVALUE-R" + digits(row) + "-C" + digits(column);
}
