// The output formatting of a map variable in a mapping program: for each occurrence, the block
// that carries the variable's value from the map's data area into its output field when the
// program selected the variable for output, edited as the variable's edit attributes ask; the
// fill of the field when the value is zero or blank; and the map's default text for the field
// when the variable was not selected. The caller names the sending group and the receiving item
// with its qualifications, and says how the internal map is subscripted.
#include <optional>

#include "appmaps/output_formatting.h"
#include "model/map_fields.h"
#include "model/map_variables.h"
#include "services/code_generator.h"
#include "services/environment.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/sequence.h"
#include "services/target_profile.h"
#include "services/task_set.h"

Module outputFormattingUnit("ZQNMPEDO", "E0");

namespace output_formatting {

bool useNullFill() { return taskSet.ctlView().useNullFill() != 0; }
bool useSetFull() { return taskSet.ctlView().useSetFull() != 0; }
bool leftJustify() { return taskSet.ctlView().leftJustify() != 0; }

bool isDbcsOnDkwtxmr(const Gex_MapVarOcc& occurrence) {
    return occurrence.dataType == TypeDBCS && runTarget().workstation;
}

AString literalOf(unsigned char character) { return characterLiteral(character, '"'); }

AString qualified(const AString& item, const AString& qualifier, const AString& outerQualifier) {
    return item + " " + qualifier + " " + outerQualifier;
}

}  // namespace output_formatting

using namespace output_formatting;

namespace {
Module& module = outputFormattingUnit;

// "Entering <writer>()" when the writer starts and "Leaving <writer>()" when it ends. A trace
// line that cannot be written ends the run with a severe condition, so the destructor may throw:
// a destructor that may not would end the process instead. While another condition unwinds,
// the trace file reports its failure without throwing (services/files.cpp).
class WriterTrace {
public:
    explicit WriterTrace(const char* writer) : writer_(writer) {
        ZQN_TRACE(module, 2) << "Entering " << writer_ << "()" << std::endl;
    }
    WriterTrace(const WriterTrace&) = delete;
    WriterTrace& operator=(const WriterTrace&) = delete;
    ~WriterTrace() noexcept(false) { ZQN_TRACE(module, 2) << "Leaving " << writer_ << "()" << std::endl; }

private:
    const char* writer_;
};

// The effective fill character: none becomes a blank on DKWTXMR.
unsigned char effectiveFill(const Gex_MapVarOcc& occurrence) {
    const unsigned char fill = occurrence.variable->fillChar;
    return fill == 0 && runTarget().workstation ? ' ' : fill;
}

// The character view of the receiving item: QYZDATA-R and what follows it become QYZDATA and
// the same text.
AString charTargetOf(const AString& targetItem) {
    if (targetItem.plainSubString(1, 9) == "QYZDATA-R") return "QYZDATA" + targetItem.subString(10);
    return targetItem;
}

// The subscript of the variable's attributes in the internal map: none for a variable shown
// once, QYZMAP-INDEX inside the caller's loop, else the occurrence's own number.
AString attributeSubscript(const Gex_MapVarOcc& occurrence, unsigned char indexMode) {
    if (occurrence.variable->occurs() < 2) return AString();
    return indexMode == 1 ? AString("(QYZMAP-INDEX)") : "(" + AString(occurrence.occurrence) + ")";
}

// The fill without a fill character: low values for a date or when the run asks for them.
const char* noFillMove(const Gex_MapVarOcc& occurrence) {
    return occurrence.variable->dateFormat.empty() && !useNullFill() ? "MOVE ALL SPACES" : "MOVE ALL LOW-VALUES";
}

// How the value reaches the output field; a one-byte field takes a plain MOVE whatever its edits.
enum class Editing { plainMove, date, numeric, text };
Editing editingOf(const Gex_MapVarOcc& occurrence) {
    if (occurrence.length == 1) return Editing::plainMove;
    if (!occurrence.variable->dateFormat.empty()) return Editing::date;
    if (occurrence.dataType == TypeNUM) return Editing::numeric;
    return Editing::text;
}

// Whether the value is tested first, so that a zero or blank value gets the fill instead: a
// numeric field unless zeros are shown, any other field when something fills its blanks.
bool opensValueTest(const Gex_MapVarOcc& occurrence, unsigned char fill) {
    if (occurrence.dataType == TypeNUM) return !occurrence.variable->useZeroEdit;
    return ((fill != 0 || useNullFill()) && fill != ' ') || useSetFull() || leftJustify();
}
}  // namespace

void Gex_MapVariable::genFormatLogic(const AString& mapName, unsigned char indexMode, const AString& sourceGroup,
                                     const AString& targetItem, const AString& targetQualifier,
                                     const AString& targetOuterQualifier) const {
    const WriterTrace trace("Gex_MapVariable::genFormatLogic");
    // A field that cannot be edited is refused before the block of any occurrence.
    for (const Gex_MapVarOcc* occurrence : objects<Gex_MapVarOcc>(occurrencesByNumber))
        if (editingOf(*occurrence) == Editing::numeric) refuseOverlongWorkField(*occurrence);
    for (const Gex_MapVarOcc* occurrence : objects<Gex_MapVarOcc>(occurrencesByNumber))
        occurrence->genFormatLogic(mapName, indexMode, sourceGroup, targetItem, targetQualifier, targetOuterQualifier);
}

void Gex_MapVarOcc::genFormatLogic(const AString& mapName, unsigned char indexMode, const AString& sourceGroup,
                                   const AString& targetItem, const AString& targetQualifier,
                                   const AString& targetOuterQualifier) const {
    const WriterTrace trace("Gex_MapVarOcc::genFormatLogic");
    const Editing editing = editingOf(*this);
    if (editing == Editing::numeric) refuseOverlongWorkField(*this);
    const unsigned char fill = effectiveFill(*this);
    const AString targetCharItem = charTargetOf(targetItem);
    const AString& var = variable->genName();
    const Fills fills = {{"var", var},
                         {"map", mapName},
                         {"subscript", attributeSubscript(*this, indexMode)},
                         {"source", sourceGroup},
                         {"receiving", qualified(targetItem, targetQualifier, targetOuterQualifier)}};
    writeRows(module,
              {{col(12), "IF QYZHAST-OUTPUT-SELECTED OF {var}"}, {col(14), "OF QYZIMAP-{map}{subscript}"}}, fills);
    {
        const bool valueTest = opensValueTest(*this, fill);
        std::optional<IndentScope> insideValueTest;
        if (valueTest) {
            if (dataType == TypeNUM)
                writeRows(module, {{col(14), "IF {var} OF {source} NOT = ZERO"}}, fills);
            else if (isDbcsOnDkwtxmr(*this))
                writeRows(module, {{col(14), "IF QYZINP-DATA OF  {var} OF {source} NOT = SPACE"}}, fills);
            else
                writeRows(module, {{col(14), "IF {var} OF {source} NOT = SPACE"}}, fills);
            insideValueTest.emplace(IndentScope::relative(2));
        }
        switch (editing) {
            case Editing::plainMove:
                writeRows(module, {{col(14), "MOVE {var} OF {source}"}, {col(16), "TO {receiving}"}}, fills);
                break;
            case Editing::date:
                genDateFormatLogic(sourceGroup, targetQualifier, targetOuterQualifier, targetCharItem, fill);
                // A field that the date editing gives no value still needs a statement in its IF.
                if (!dateEditingMovesValue(*this)) codeLine(module, __LINE__, col(14), "CONTINUE");
                break;
            case Editing::numeric:
                genNumericFormatLogic(sourceGroup, targetQualifier, targetOuterQualifier, targetItem, targetCharItem,
                                      fill);
                break;
            case Editing::text:
                genTextFormatLogic(sourceGroup, targetQualifier, targetOuterQualifier, targetItem, fill);
                if (!textEditingMovesValue(*this, fill)) codeLine(module, __LINE__, col(14), "CONTINUE");
                break;
        }
        if (valueTest)
            genFillData(mapName, indexMode, targetCharItem, targetQualifier, targetOuterQualifier, literalOf(fill),
                        fill);
    }
    genDefaultData(mapName, targetCharItem, targetQualifier, targetOuterQualifier);
    codeLine(module, __LINE__, col(12), "END-IF");
}

void Gex_MapVarOcc::genFillData(const AString& mapName, unsigned char indexMode, const AString& targetCharItem,
                                const AString& targetQualifier, const AString& targetOuterQualifier,
                                const AString& fillText, unsigned char fill) const {
    const WriterTrace trace("Gex_MapVarOcc::genFillData");
    const AString receiving = "TO " + qualified(targetCharItem, targetQualifier, targetOuterQualifier);
    codeLine(module, __LINE__, col(12), "ELSE");
    if (useSetFull() && (fill == ' ' || fill == 0)) {
        // The program may ask for asterisks in place of the blank or zero value.
        codeLine(module, __LINE__, col(14),
                 "IF QYZHAST-ASTERISK-FILL OF " + variable->genName() + " OF QYZIMAP-" + mapName);
        if (variable->occurs() > 1) codeLine(module, __LINE__, col(16), attributeSubscript(*this, indexMode));
        if (dataType != TypeDBCS)
            codeLine(module, __LINE__, col(16), "MOVE ALL \"*\"");
        else if (runTarget().workstation)
            codeLine(module, __LINE__, col(16), "MOVE ALL G\"" + Environment::asBytes(env.DbcsAsterik()) + "\"");
        else
            codeLine(module, __LINE__, col(16), "MOVE ALL X\"425C\"");
        codeLine(module, __LINE__, col(16), receiving);
        codeLine(module, __LINE__, col(14), "ELSE");
        codeLine(module, __LINE__, col(16), fill == 0 ? noFillMove(*this) : "MOVE ALL SPACES");
        codeLine(module, __LINE__, col(18), receiving);
        codeLine(module, __LINE__, col(14), "END-IF");
    } else {
        if (fill == 0)
            codeLine(module, __LINE__, col(16), noFillMove(*this));
        else if (fill == ' ')
            codeLine(module, __LINE__, col(14), "MOVE ALL SPACES");
        else
            codeLine(module, __LINE__, col(14), "MOVE ALL " + fillText);
        codeLine(module, __LINE__, col(16), receiving);
    }
    codeLine(module, __LINE__, col(12), "END-IF");
}

void Gex_MapVarOcc::genDefaultData(const AString& mapName, const AString& targetCharItem,
                                   const AString& targetQualifier, const AString& targetOuterQualifier) const {
    const WriterTrace trace("Gex_MapVarOcc::genDefaultData");
    const AString receiving = qualified(targetCharItem, targetQualifier, targetOuterQualifier);
    codeLine(module, __LINE__, col(12), "ELSE");
    if (!hasDefaultText()) {
        codeLine(module, __LINE__, col(14), "MOVE ALL SPACES TO " + receiving);
        return;
    }
    // The message field shows its default text only when the program cleared the map.
    const bool messageField = variable->gexName().indexOf("QYZMSG") == 1;
    if (messageField) codeLine(module, __LINE__, col(14), "IF QYZHEB-SET-CLEARED");
    writeRows(
        module,
        {{col(14), "MOVE {var} OF"}, {col(16), "{value} OF QYZMAP-DEFAULT-{map}"}, {col(16), "TO {receiving}"}},
        {{"var", variable->genName()}, {"value", defaultValueName()}, {"map", mapName}, {"receiving", receiving}});
    if (messageField)
        writeLines(module,
                   {{col(14), "ELSE"}, {col(16), "MOVE ALL SPACES TO " + receiving}, {col(14), "END-IF"}});
}
