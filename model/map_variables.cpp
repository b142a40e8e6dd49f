/*
 * Builds a map variable from the caller's records, gathers its occurrences and works out how many
 * digits its edited picture can hold. The constructor reads the name, length and decimals through
 * the variable reference; addOccurrence then turns each field node into an occurrence and places
 * it in two sorted lists, by number and by position. Edits belong to the variable as a whole, so
 * takeEdits runs only for occurrence 0 or 1. The two functions at the end use plain numbers and no
 * shared state.
 */
#include "model/map_variables.h"

#include <algorithm>
#include <ostream>

#include "model/map_definition.h"
#include "model/map_fields.h"
#include "model/maps.h"
#include "services/caller_lists.h"
#include "services/files.h"
#include "services/module.h"

namespace {
Module module("ZQNMBMVR", "A0");

// One more than the largest signed halfword, 32767, so no edit order read from a definition can
// equal it.
constexpr std::int32_t kNoEditOrder = 32768;

MapVariableDefinitionView definitionOf(std::uint32_t reference) {
    const CallerMemory& image = callerImage(module);
    return MapVariableDefinitionView(image, MapVariableReferenceView(image, reference).definition());
}

unsigned char editTypeOf(std::uint8_t code) { return code == 2 || code == 3 || code == 4 ? code : 5; }

// A null map, or a symbol that is not a Gex_Map, makes the cast give null, and the answer is
// false.
ABoolean foldOf(const Gex_Symbol* map) {
    const auto* owner = dynamic_cast<const Gex_Map*>(map);
    return owner ? owner->foldVar : false;
}

void dumpLine(const char* label, const AString& value) {
    ZQN_TRACE(module, 6) << label << "(" << value << ")" << std::endl;
}
void dumpNumber(const char* label, long value) { dumpLine(label, AString(value)); }

bool isBeforeByNumber(const Gex_MapVarOcc* a, const Gex_MapVarOcc* b) { return a->occurrence < b->occurrence; }
}  // namespace

// Needs a real reference address, because the definition behind it is read for the base class
// before anything else. The fold setting starts as the map's and holds until general edits replace
// it.
Gex_MapVariable::Gex_MapVariable(std::uint32_t variableReference, std::uint32_t fieldNode, Enum_DataType dataType,
                                 Gex_Symbol* map)
    : Gex_ItemInstance(definitionOf(variableReference).name(), dataType,
                       MapFieldNodeView(callerImage(module), fieldNode).length(),
                       definitionOf(variableReference).decimals(), false, definitionOf(variableReference).description(),
                       1, map, CoreAliasable),
      editType(editTypeOf(MapVariableReferenceView(callerImage(module), variableReference).editType())),
      foldField(foldOf(map)) {}

Gex_MapVariable::~Gex_MapVariable() {
    // Both lists point to the same occurrences, so the objects are deleted through one list and
    // only the nodes of the other are freed.
    deleteObjects<Gex_MapVarOcc>(occurrencesByNumber);
    deleteNodes(occurrencesByPosition);
}

Gex_MapVarOcc* Gex_MapVariable::addOccurrence(std::uint32_t fieldNode, std::uint32_t sizeRows, std::uint32_t sizeCols) {
    const MapFieldNodeView node(callerImage(module), fieldNode);
    auto* occurrence = new Gex_MapVarOcc(node, this);
    // The data start one position after the attribute byte, wrapping at the map's edges.
    if (++occurrence->column > sizeCols) {
        // On a map of 24 rows and 80 columns, a field at row 5, column 80 has its data at row 6,
        // column 1; one at row 24, column 80 wraps to row 1, column 1.
        occurrence->column = 1;
        if (++occurrence->row > sizeRows) occurrence->row = 1;
    }
    const std::uint32_t reference = node.variableReference();
    // Without a reference the number keeps its initial 0, so such a field also passes the test
    // below and sets the edit order.
    if (reference != 0) occurrence->occurrence = static_cast<std::uint32_t>(definitionOf(reference).occurrence());
    if (occurrence->occurrence == 0 || occurrence->occurrence == 1) {
        if (reference == 0)
            editOrder = kNoEditOrder;
        else
            takeEdits(reference, node.isNumericData());
    }
    // The lists compare number, row and column at insertion and are not sorted again, so all three
    // have to be final by now.
    insertSorted(occurrencesByNumber, occurrence, isBeforeByNumber);
    insertSorted(occurrencesByPosition, occurrence, [](const Gex_MapVarOcc* a, const Gex_MapVarOcc* b) {
        return isBeforeByPosition(a, b);
    });
    return occurrence;
}

void Gex_MapVariable::takeEdits(std::uint32_t variableReference, ABoolean numericData) {
    const MapVariableDefinitionView definition = definitionOf(variableReference);
    editOrder = definition.editOrder();
    // A zero address means no general edits; the fields then keep what they held, including the
    // fold setting taken from the map.
    if (definition.generalEdits() != 0) {
        const MapGeneralEditsView edits(definition.memory(), definition.generalEdits());
        msgNum_invalid = edits.msgInvalid();
        msgNum_minInput = edits.msgMinInput();
        msgNum_req = edits.msgRequired();
        msgNum_edit = edits.msgEdit();
        editRtnName = edits.editRoutine();
        fillChar = edits.fillChar();
        dateFormat = edits.dateFormat();
        reqValidInput = edits.required();
        useHexEdit = edits.hexEdit();
        // Replaces the map's setting in both directions: a clear bit here turns folding off even
        // where the map asks for it.
        foldField = edits.foldUpper();
        useSOSIedit = edits.sosiEdit();
        minInputLen = edits.minInputLength();
        justify = justifyOf(edits.justification());
        // Has to follow the line above, since it overrides the record's code: QYZMSG is treated as
        // if no justification were given.
        if (gexName() == "QYZMSG") justify = 3;
    }
    if (numericData && definition.numericEdits() != 0) {
        const MapNumericEditsView edits(definition.memory(), definition.numericEdits());
        sign = signOf(edits.sign());
        msgNum_range = edits.msgRange();
        minValue = edits.minValue();
        maxValue = edits.maxValue();
        hasCurrSymb = edits.currencySymbol();
        hasNumSep = edits.numericSeparators();
        useZeroEdit = edits.zeroEdit();
        // The constructor used the decimals of its own reference; those of the occurrence that
        // supplies the edits take over here.
        setDecimals(definition.decimals());
    }
}

// A zero byte, meaning nothing was specified, stays distinct (3) from an unknown code (4).
unsigned char Gex_MapVariable::justifyOf(std::uint8_t code) {
    switch (code) {
        case 'L': return 1;
        case 'R': return 2;
        case 0: return 3;
        default: return 4;
    }
}

unsigned char Gex_MapVariable::signOf(std::uint8_t code) {
    switch (code) {
        case 'L': return 1;
        case 'T': return 2;
        case 0: return 3;
        default: return 4;
    }
}

void Gex_MapVariable::dump() const {
    ZQN_TRACE(module, 6) << "========" << "Gex_MapVariable::dump()" << "========" << std::endl;
    dumpNumber("dataType", dataType());
    dumpNumber("occurs", occurs());
    dumpNumber("editType", editType);
    dumpNumber("editOrder", editOrder);
    dumpNumber("msgNum_range", msgNum_range);
    dumpNumber("sign", sign);
    dumpLine("minValue", minValue);
    dumpLine("maxValue", maxValue);
    dumpNumber("hasCurrSymb", hasCurrSymb);
    dumpNumber("hasNumSep", hasNumSep);
    dumpNumber("useZeroEdit", useZeroEdit);
    dumpNumber("msgNum_minInput", msgNum_minInput);
    dumpNumber("msgNum_invalid", msgNum_invalid);
    dumpNumber("msgNum_req", msgNum_req);
    dumpNumber("msgNum_edit", msgNum_edit);
    dumpNumber("fillChar", fillChar);
    dumpNumber("justify", justify);
    dumpLine("editRtnName", editRtnName);
    dumpLine("dateFormat", dateFormat);
    dumpNumber("reqValidInput", reqValidInput);
    dumpNumber("useHexEdit", useHexEdit);
    dumpNumber("foldField", foldField);
    dumpNumber("useSOSIedit", useSOSIedit);
    dumpNumber("minInputLen", minInputLen);
}

namespace {
// A numeric-edited picture holds at most 18 digits.
constexpr std::int32_t kMostEditedDigits = 18;
constexpr unsigned char kLeadingSign = 1;
constexpr unsigned char kTrailingSign = 2;
}  // namespace

// Takes from the field length what is not an integer position: the decimals, the decimal point, a
// trailing sign and a currency symbol. Length 10 with 2 decimals and both extras leaves 10 - 2 - 1
// - 1 - 1 = 5. The result can be negative for a short field, so hasRoomForEditedView tests it.
std::int32_t editedIntegerDigits(std::int32_t length, std::int32_t decimals, unsigned char sign, ABoolean currency,
                                 ABoolean separators) {
    const std::int32_t d = decimals;
    std::int32_t n = length - d;
    if (d > 0) --n;
    if (sign == kTrailingSign) --n;
    if (currency) --n;
    if (n + d > kMostEditedDigits) {
        if (separators) {
            // With separators the result counts their positions too. With 2 decimals, 16 integer
            // digits remain and g = 16 / 3 = 5, so n is held to 16 + 5 = 21.
            const std::int32_t g = (kMostEditedDigits - d) / 3;
            // A leading sign costs a position only in this branch: length 22 without decimals
            // gives 21, below the limit of 18 + 6 = 24.
            if (sign == kLeadingSign) --n;
            n = std::min(n, kMostEditedDigits - d + g);
        } else {
            n = kMostEditedDigits - d;
        }
    }
    return n;
}

ABoolean hasRoomForEditedView(std::int32_t length, std::int32_t decimals, unsigned char sign, ABoolean currency,
                              ABoolean separators) {
    const std::int32_t n = editedIntegerDigits(length, decimals, sign, currency, separators);
    // No integer digits is acceptable if there are decimals: length 3 with 2 decimals gives n = 0
    // and passes, while length 2 gives -1 and fails. Length 1 with only a currency symbol leaves
    // no digit at all and fails too.
    return n >= 0 && n + decimals > 0;
}
