// The fields of a map: constant texts and the occurrences of variable fields, each with its
// position, length, text and the display attributes mapped from the definition's codes; and
// the sorted lists that hold them.
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "services/enums.h"
#include "services/sequence.h"

class MapFieldNodeView;
class Gex_MapVariable;

class Gex_MapField {
public:
    // From a field node; `isVariable` false for a constant.
    Gex_MapField(const MapFieldNodeView& node, ABoolean isVariable);
    Gex_MapField(const Gex_MapField&) = delete;
    Gex_MapField& operator=(const Gex_MapField&) = delete;
    virtual ~Gex_MapField() = default;

    // The display attributes as the generators number them.
    static unsigned char colourOf(std::uint8_t code);
    static unsigned char highlightOf(std::uint8_t code);
    static unsigned char intensityOf(std::uint8_t code);
    // The data type a field node gives: DBCS, MIX, NUM, else CHA.
    static Enum_DataType dataTypeOf(const MapFieldNodeView& node);

    Enum_DataType dataType;
    std::uint32_t length;
    ABoolean isNumeric;
    AString text;
    std::uint32_t column;
    std::uint32_t row;
    ABoolean mandatoryFill;
    ABoolean mandatoryEntry;
    ABoolean isDetectable;
    ABoolean isVariable;
    ABoolean isModified;
    ABoolean hasCursor;
    unsigned char colour;
    unsigned char highlight;
    unsigned char intensity;
    unsigned char outline;
    unsigned char protection;
};

// One occurrence of a map variable on the map.
class Gex_MapVarOcc : public Gex_MapField {
public:
    Gex_MapVarOcc(const MapFieldNodeView& node, Gex_MapVariable* owner);

    // Output formatting of the occurrence (map handling in application programs).
    void genFormatLogic() const;
    void genDefaultData() const;
    void genFillData() const;

    std::uint32_t occurrence = 0;
    Gex_MapVariable* variable;
};

// Inserts before the first element that `less(new, element)` orders after it, else at the
// end: elements with equal keys keep their order of insertion.
template <class T, class Less>
void insertSorted(sequence& list, T* object, Less less) {
    seqnode* greater = list.first;
    while (greater && !less(object, objectOf<T>(greater))) greater = greater->next;
    auto* node = new ObjectNode<T>(object);
    if (greater)
        list.addAsPrevious(node, greater);
    else
        list.addAsLast(node);
}

// By row, then column.
inline bool isBeforeByPosition(const Gex_MapField* a, const Gex_MapField* b) {
    return a->row < b->row || (a->row == b->row && a->column < b->column);
}
