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

// A field's text of `length` positions: the constant (or initial text) from its position, the
// rest blanks; a double-byte field's blanks are double-byte ones where whole ones fit. A text
// already of that length or longer comes back as it stands.
AString mapFieldText(std::uint32_t length, ABoolean doubleByte, const AString& constant, std::uint32_t position);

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

    // Output formatting of the occurrence in a mapping program. The caller names the map, how the
    // internal map is subscripted (`indexMode` 1: with QYZMAP-INDEX, any other value: with the
    // occurrence's number), the data group that qualifies the variable as the sending item, and
    // the receiving item with its two qualifications.
    void genFormatLogic(const AString& mapName, unsigned char indexMode, const AString& sourceGroup,
                        const AString& targetItem, const AString& targetQualifier,
                        const AString& targetOuterQualifier) const;
    // The ELSE branch of the value test: the output field filled as the fill character `fill`
    // asks; `fillText` is its literal.
    void genFillData(const AString& mapName, unsigned char indexMode, const AString& targetCharItem,
                     const AString& targetQualifier, const AString& targetOuterQualifier, const AString& fillText,
                     unsigned char fill) const;
    // The ELSE branch of the output-selected test: the field's default text, or blanks.
    void genDefaultData(const AString& mapName, const AString& targetCharItem, const AString& targetQualifier,
                        const AString& targetOuterQualifier) const;
    // The value moved into the output field of a character, double-byte or mixed field, of a
    // numeric field, and of a field whose variable has a date mask; `fill` is the effective fill
    // character (0: none).
    void genTextFormatLogic(const AString& sourceGroup, const AString& targetQualifier,
                            const AString& targetOuterQualifier, const AString& targetItem, unsigned char fill) const;
    void genNumericFormatLogic(const AString& sourceGroup, const AString& targetQualifier,
                               const AString& targetOuterQualifier, const AString& targetItem,
                               const AString& targetCharItem, unsigned char fill) const;
    void genDateFormatLogic(const AString& sourceGroup, const AString& targetQualifier,
                            const AString& targetOuterQualifier, const AString& targetCharItem,
                            unsigned char fill) const;

    // Whether the map definition gives the field a text (blanks do not count), and the name of
    // the group QYZVALUE-R<row>-C<column> that holds it in a mapping program's default-text
    // record: the writer of that record and the output formatting that reads it ask these two.
    ABoolean hasDefaultText() const;
    AString defaultValueName() const;

    std::uint32_t occurrence = 0;
    Gex_MapVariable* variable;
};

// Inserts before the first element that `less(new, element)` orders after it, else at the
// end: elements with equal keys keep their order of insertion. The list is sorted (it is only
// ever filled this way), so that place lies right after the last element not ordered after the
// new one; the search starts from the end, where fields given in map order go, so that filling
// a list of n elements in order takes n steps, not n squared.
template <class T, class Less>
void insertSorted(sequence& list, T* object, Less less) {
    seqnode* notGreater = list.last;
    while (notGreater && less(object, objectOf<T>(notGreater))) notGreater = notGreater->previous;
    auto* node = new ObjectNode<T>(object);
    if (notGreater)
        list.addAsNext(node, notGreater);
    else
        list.addAsFirst(node);
}

// By row, then column.
inline bool isBeforeByPosition(const Gex_MapField* a, const Gex_MapField* b) {
    return a->row < b->row || (a->row == b->row && a->column < b->column);
}
