/*
 * Builds a process's segment search arguments from a list of nodes in caller memory, binds them to
 * records and data, and computes how long their text will be. buildAll starts an SSA at each
 * ordinary node and adds each continuation node to the latest one as a further qualification.
 * Names must be resolved before computeLength runs, because the length of a named value is taken
 * from the symbol found for it. The functions at the end turn operator codes into the characters
 * of the SSA text.
 */
#include "model/ssa.h"

#include <cstring>

#include "driver/tasks.h"
#include "model/literals.h"
#include "model/records.h"
#include "services/caller_lists.h"
#include "services/condition.h"
#include "services/module.h"

namespace {
Module module("ZQNMBSSA", "A0");

// The kinds a qualification value or subscript may name: items of every kind, the
// call-parameter item, map variables and table columns.
constexpr std::uint32_t kValueKinds = SymLevel77WorkStor | SymLevel77Other | SymRecordItem | SymHdbSegmentItem |
                                      SymSqlRowItem | SymCallParm | SymMapVariable | SymTableColumn;

// The text of a fixed-width field: its bytes up to the first zero byte.
AString fieldText(const AString& field) {
    const std::string& bytes = field.str();
    // The scan is bounded by the field's size, so a field filled to its full width without a zero
    // byte is taken whole.
    return AString(bytes.substr(0, ::strnlen(bytes.data(), bytes.size())));
}

void addQualification(Gex_Ssa& ssa, Gex_SsaQualification* qualification) {
    ssa.qualifications.addAsLast(new ObjectNode<Gex_SsaQualification>(qualification));
}

// The bytes of a qualification's value; a name the analysis could not resolve is severe.
std::uint32_t valueBytes(const Gex_SsaQualification& qualification, const Gex_Ssa& ssa, const AString& processName) {
    // A null value alone is no error, since a number names no data; only text that is neither a
    // number nor resolved stops here.
    if (qualification.value == nullptr && !qualification.valueIsNumber())
        internalError(module, __LINE__,
                      AString("Process ") + processName + ": the SSA value " + qualification.valueText +
                          " of segment " + ssa.segmentName + " names no data");
    return qualification.valueBytes();
}

// The relation an operator code stands for: the codes of the first repeat are the relations
// shifted by kFirstRepeat; of the second, only not-equal, not-less and not-greater repeat (at
// kSecondRepeat and on). Every other code stands for none.
constexpr unsigned kFirstRepeat = 6;
constexpr unsigned kSecondRepeat = 12;
// For example, code 8 gives 8 - 6 = 2, greater; code 13 is 12 + 1, not-equal; codes 12, 14 and 15
// match nothing and return false with `relation` left unset.
bool relationOf(Enum_SSARelOp code, Enum_SSARelOp& relation) {
    const unsigned value = code;
    if (value < kFirstRepeat) {
        relation = code;
        return true;
    }
    if (value < kSecondRepeat) {
        relation = static_cast<Enum_SSARelOp>(value - kFirstRepeat);
        return true;
    }
    for (Enum_SSARelOp repeated : {SsaRelNotEqual, SsaRelNotLess, SsaRelNotGreater}) {
        if (value == kSecondRepeat + repeated) {
            relation = repeated;
            return true;
        }
    }
    return false;
}
}  // namespace

AString SsaNodeView::commandCodes() const { return fieldText(bytes(6, 5, "commandCodes")); }
AString SsaNodeView::segmentName() const { return fieldText(bytes(11, 9, "segmentName")); }
AString SsaNodeView::fieldName() const { return fieldText(bytes(22, 9, "fieldName")); }

Gex_SsaQualification::Gex_SsaQualification(const SsaNodeView& node)
    : fieldName(node.fieldName()),
      valueText(node.valueText()),
      connector(connectorOf(node.boolOp())),
      relOp(node.relOp()) {}

Gex_SsaQualification::Gex_SsaQualification(unsigned char connector, Enum_SSARelOp relOp, const AString& fieldName,
                                           const AString& valueText)
    : fieldName(fieldName), valueText(valueText), connector(connector), relOp(relOp) {}

// Folds the repeated codes 2 and 3 into 0 and 1, so the rest of the code compares a connector with
// three values only.
unsigned char Gex_SsaQualification::connectorOf(Enum_SSABoolOp boolOp) {
    switch (static_cast<unsigned>(boolOp)) {
        case 0:
        case 2: return 0;
        case 1:
        case 3: return 1;
        default: return kSsaNoConnector;
    }
}

// Traced for "AMT(3)": the parenthesis is at 4, the name becomes "AMT", the rest "3)" is cut
// before its closing parenthesis, and "3" becomes a numeric literal. Without a closing parenthesis
// the whole rest is the subscript. A subscript that is not all digits is looked up as a name,
// without a scope.
void Gex_SsaQualification::resolve(const Gex_Symbol* firstScope, const Gex_Symbol* secondScope) {
    AString name = valueText;
    const unsigned open = valueText.indexOf('(');
    if (open != 0) {
        name = valueText.plainSubString(1, open - 1);
        AString subscriptText = valueText.subString(open + 1);
        const unsigned close = subscriptText.indexOf(')');
        if (close != 0) subscriptText = subscriptText.plainSubString(1, close - 1);
        subscript = subscriptText.isDigits() ? Gex_LitNumeric::create(subscriptText)
                                             : Gex_Symbol::find(subscriptText, kValueKinds, nullptr);
    }
    value = Gex_Symbol::find(name, kValueKinds, secondScope);
    // The first scope is tried only after the second has failed, so a name present in both
    // resolves to the second scope's item.
    if (value == nullptr) value = Gex_Symbol::find(name, kValueKinds, firstScope);
}

// Accepts "-12.5" and "7."; rejects "1.2.3" for its second point, "5-" for its trailing sign, and
// an empty text, "+" or "." because they hold no digit.
ABoolean Gex_SsaQualification::valueIsNumber() const {
    const std::string& text = valueText.str();
    std::size_t at = text.empty() || (text[0] != '+' && text[0] != '-') ? 0 : 1;
    bool digits = false, point = false;
    for (; at < text.size(); ++at) {
        if (text[at] >= '0' && text[at] <= '9') {
            digits = true;
        } else if (text[at] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits;
}

std::uint32_t Gex_SsaQualification::valueBytes() const {
    // Sign and point count as characters, so "-12.5" takes 5 bytes. The test for a number comes
    // first, so a number never takes its size from a symbol.
    if (valueIsNumber()) return valueText.length();
    return value != nullptr ? value->bytes() : 0;
}

Gex_Ssa::Gex_Ssa(const SsaNodeView& node) : segmentName(node.segmentName()), commandCodes(node.commandCodes()) {
    // Only a command-code field that is exactly "Q" is extended; computeLength later counts both
    // characters.
    if (commandCodes == "Q") commandCodes = "QA";
    if (!node.valueText().empty()) addQualification(*this, new Gex_SsaQualification(node));
}

void Gex_Ssa::buildAll(sequence& ssas, std::uint32_t firstNode, const AString& processName) {
    // Built apart and handed over whole, so that a failure leaves nothing half-built behind.
    OwnedObjects<Gex_Ssa> built;
    const CallerMemory& image = callerImage(module);
    walkCallerList<SsaNodeView>(module, firstNode, "SSA nodes", [&](std::uint32_t address) {
        SsaNodeView node(image, address);
        // Zero starts a new SSA, whose constructor also takes the node's own qualification if it
        // has one. Every other value falls through to extend the last SSA built, which is why the
        // node order matters.
        if (node.continuation() == 0) {
            built.addAsLast(new ObjectNode<Gex_Ssa>(new Gex_Ssa(node)));
            return;
        }
        if (built.last == nullptr)
            internalError(module, __LINE__, AString("Process ") + processName + ": the first SSA node is a continuation node");
        addQualification(*objectOf<Gex_Ssa>(built.last), new Gex_SsaQualification(node));
    });
    // Each node is unlinked before it is appended, since its links can serve only one list; taking
    // the first each time keeps the node order and ends the loop when `built` is empty.
    while (seqnode* node = built.first) {
        built.unlinkNode(node);
        ssas.addAsLast(node);
    }
}

void Gex_Ssa::deleteList(sequence& ssas) { deleteObjects<Gex_Ssa>(ssas); }

Gex_Record* Gex_Ssa::findSegmentRecord(const AString& processName) {
    // The SSA only refers to the record, which belongs to the records' class list and must outlive
    // this pointer's use.
    segmentRecord = Gex_Record::find(segmentName);
    if (segmentRecord == nullptr)
        internalError(module, __LINE__, AString("Process ") + processName + ": the SSA segment " + segmentName + " has no record");
    return segmentRecord;
}

// For example, without command codes and with one unconnected qualification on a 6-byte value: 8 +
// 2 + 10 + 6 = 26, and the closing blank makes 27. The command codes "QA" would start the sum at 9
// + 2 = 11 instead of 8.
std::uint32_t Gex_Ssa::computeLength(const AString& processName) {
    std::uint32_t total = commandCodes.empty() ? 8 : 9 + commandCodes.length();
    if (isConcatKey) {
        // isConcatKey must be set before this call. Such an SSA counts just the value of its first
        // qualification, without the ten bytes and connector that an ordinary one adds.
        if (qualifications.first == nullptr)
            internalError(module, __LINE__,
                          AString("Process ") + processName + ": the concatenated-key SSA of segment " + segmentName +
                              " has no qualification");
        total += 2 + valueBytes(*objectOf<Gex_SsaQualification>(qualifications.first), *this, processName);
    } else if (qualifications.first != nullptr) {
        total += 2;
        for (const Gex_SsaQualification* qualification : objects<Gex_SsaQualification>(qualifications)) {
            total += 10 + valueBytes(*qualification, *this, processName);
            // The last qualification normally carries kSsaNoConnector, so two joined
            // qualifications add one byte, not two.
            if (qualification->connector != kSsaNoConnector) total += 1;
        }
    }
    length = total + 1;  // the closing blank
    return length;
}

char enumToChar(Enum_SSABoolOp value) {
    switch (static_cast<unsigned>(value)) {
        case 0:
        case 2: return '&';
        case 1:
        case 3: return '|';
        default: return 'X';
    }
}

const char* enumToString(Enum_SSARelOp value) {
    Enum_SSARelOp relation;
    if (!relationOf(value, relation)) return "XX";
    switch (relation) {
        case SsaRelEqual: return " =";
        // The pointer leads into the Control task's own string, so it must not be kept across a
        // change of that string.
        case SsaRelNotEqual: return Task_Control::notEquals.c_str();
        case SsaRelGreater: return " >";
        case SsaRelLess: return " <";
        case SsaRelNotLess: return "=>";
        case SsaRelNotGreater: return "=<";
    }
    // relationOf yields only the six relations handled above, so this return merely closes the
    // function.
    return "XX";
}
