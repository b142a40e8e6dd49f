// A map variable: a named variable field of a map, perhaps shown several times (its
// occurrences), with the edits the generated programs apply to its input and output. The
// edits are those of its first occurrence.
#pragma once

#include <cstdint>

#include "model/items.h"
#include "platform/astring.h"
#include "services/enums.h"
#include "services/sequence.h"

class Gex_MapVarOcc;

class Gex_MapVariable : public Gex_ItemInstance {
public:
    // From the variable reference and the field node of its first field (addresses in the
    // caller image), with the data type the map chose and the map as owner.
    Gex_MapVariable(std::uint32_t variableReference, std::uint32_t fieldNode, Enum_DataType dataType, Gex_Symbol* map);
    // Deletes the occurrences.
    ~Gex_MapVariable() override;

    Enum_Symbol symbolType() const override { return SymMapVariable; }
    std::uint32_t occurs() const override { return static_cast<std::uint32_t>(occurrencesByNumber.count); }
    std::uint32_t totalOccurs() const override { return occurs(); }

    // Makes the occurrence of a field node, placed on the map of that size, and lists it.
    Gex_MapVarOcc* addOccurrence(std::uint32_t fieldNode, std::uint32_t sizeRows, std::uint32_t sizeCols);
    // The trace dump (at trace level 6).
    void dump() const;

    // Output formatting of the variable in a mapping program: the block of each occurrence, in
    // ascending occurrence number (Gex_MapVarOcc::genFormatLogic has the arguments).
    void genFormatLogic(const AString& mapName, unsigned char indexMode, const AString& sourceGroup,
                        const AString& targetItem, const AString& targetQualifier,
                        const AString& targetOuterQualifier) const;
    // The variable's data item (level 15, with PICTURE and USAGE): named FILLER and without its
    // comments when `asFiller`; in the form of a mapping program's linkage when `forLinkage`.
    void genItemPicture(ABoolean asFiller, ABoolean forLinkage) const;

    // A variable without a 4GL name (the map analysis reports it) has no place in the data the
    // programs generate for its map: the internal map, its lengths and field count, its
    // adjuncts, and every writer that follows their layout asks this before taking the variable.
    ABoolean isNamed() const { return !gexName().empty(); }

    // The room the variable's data item takes in one entry of the internal map: its length in
    // bytes (18 digits at most for a numeric variable) and a pad byte after an item of even
    // length, which keeps every entry (31 adjunct bytes, the item, the pad) at an even length.
    struct ItemStorage {
        std::int32_t length;
        ABoolean padded;
    };
    ItemStorage itemStorage() const;

    // The texts of the codes: justification "L" 1, "R" 2, none 3, other 4; sign "L" 1,
    // "T" 2, none 3, other 4.
    static unsigned char justifyOf(std::uint8_t code);
    static unsigned char signOf(std::uint8_t code);

    unsigned char editType;
    std::int32_t editOrder = 0;
    ABoolean hasCurrSymb = false;
    ABoolean hasNumSep = false;
    ABoolean useZeroEdit = false;
    unsigned char sign = 3;
    AString maxValue;
    AString minValue;
    std::int16_t msgNum_range = 0;
    ABoolean foldField;
    ABoolean reqValidInput = false;
    ABoolean useHexEdit = false;
    ABoolean useSOSIedit = false;
    unsigned char justify = 1;
    AString dateFormat;
    AString editRtnName;
    unsigned char fillChar = 0;
    std::uint32_t minInputLen = 0;
    std::int16_t msgNum_edit = 0;
    std::int16_t msgNum_invalid = 0;
    std::int16_t msgNum_minInput = 0;
    std::int16_t msgNum_req = 0;
    // Both own nothing; the occurrences are deleted through occurrencesByNumber.
    sequence occurrencesByNumber{};
    sequence occurrencesByPosition{};

private:
    void takeEdits(std::uint32_t variableReference, ABoolean numericData);
};

// The numeric-edited view that a mapping program gives a numeric variable's field: the digit
// positions of its integer part in a field of `length` bytes, after the decimal point and the
// decimals, a trailing sign (`sign` 2) and the currency sign, cut to the 18 digits a picture
// holds (with separators, a third of the cut positions become separators). A field has room
// for the view when this is at least 0 and the view has a digit, before or after the point.
std::int32_t editedIntegerDigits(std::int32_t length, std::int32_t decimals, unsigned char sign, ABoolean currency,
                                 ABoolean separators);
ABoolean hasRoomForEditedView(std::int32_t length, std::int32_t decimals, unsigned char sign, ABoolean currency,
                              ABoolean separators);
