#include "statements/simple_operand.h"

#include <memory>

#include "model/application.h"
#include "model/application_analysis.h"
#include "model/literals.h"
#include "model/maps.h"
#include "model/occurs_levels.h"
#include "model/qyz_words.h"
#include "platform/characters.h"
#include "services/caller_lists.h"
#include "services/condition.h"
#include "services/enum_texts.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/target_profile.h"
#include "services/task_set.h"
#include "statements/statement_trees.h"
#include "statements/statements_unit.h"
#include "statements/tree_views.h"

namespace {
Module& module = statementsUnit;

const char* const kInvalidTree = "Invalid tree in Stmt_SimpleOperand::reader";

std::uint32_t kindOf(const CallerMemory& memory, std::uint32_t tree) {
    return tree == 0 ? 0 : TreeNodeView(memory, tree).kind();
}

// The text of a literal without its prefix letter (double-byte literals) and its delimiters,
// in the double-quote form of the generated COBOL: between double quotes the text stands as
// written, doubled quotes and all; between apostrophes a doubled apostrophe becomes one and a
// double quote is doubled. Double-byte characters are copied whole, so that neither of their
// bytes is taken for a delimiter.
AString unquoted(const AString& text, bool hasPrefixLetter) {
    AString quoted = hasPrefixLetter && !text.empty() ? text.subString(2) : text;
    if (quoted.length() < 2) return AString();
    const unsigned last = quoted.length() - 1;  // the last character inside the delimiters
    if (quoted[1] == '"') return quoted.plainSubString(2, last - 1);
    const std::string_view inside = std::string_view(quoted.str()).substr(1, last - 1);
    AString result;
    for (std::size_t at = 0; at < inside.size();) {
        const std::size_t length = platform::characterLength(inside, at);
        const char c = inside[at];
        if (length == 2) {
            result += c;
            result += inside[at + 1];
        } else if (c == '"') {
            result += "\"\"";
        } else if (c == '\'') {
            result += c;
            ++at;  // the second apostrophe of the pair
        } else {
            result += c;
        }
        at += length;
    }
    return result;
}

// The model's literal object for a literal operand (or subscript) of that kind and text.
Gex_Symbol* literalSymbol(unsigned char kind, const AString& text) {
    switch (kind) {
    case Stmt_SimpleOperand::kDoubleByteLiteral:
        return Gex_LitStringDBCS::create(text);
    case Stmt_SimpleOperand::kCharacterLiteral:
        // Only on DKWTXMR do the shift bytes not count in a mixed literal's length.
        if (text.includesDBCS()) return Gex_LitStringMixed::create(text, runTarget().shiftBytesInData);
        return Gex_LitStringSBCS::create(text);
    default:
        return Gex_LitNumeric::create(text);
    }
}

[[noreturn]] void findFailed(const AString& text, std::uint32_t mask) {
    internalError(module, __LINE__,
                  AString("Stmt_SimpleOperand::fixSimpleOperand's find for ") + text + " failed!  Mask = " + AString(mask));
}

// The number of a PCB mask written as a subscript of QYZDLPCB: leading zeros dropped, at least
// one digit left.
AString pcbNumber(const AString& subscript) {
    AString number = subscript;
    number.strip("0", 1, 0);
    return number.empty() ? AString("0") : number;
}

// A statement that names a map of the application's group, or a variable of one, works on the
// map's internal definition: the program declares the map then, whatever its header byte and
// whether a process converses it.
void declareNamedMap(const Gex_Symbol& symbol) {
    const Gex_Symbol* map = symbol.symbolType() == SymMapVariable ? symbol.owner()
                            : symbol.symbolType() == SymMap       ? &symbol
                                                                  : nullptr;
    const auto* named = dynamic_cast<const Gex_Map*>(map);
    Gex_Appl* appl = applInWritingIfAny();
    if (named != nullptr && appl != nullptr) addUsedGroupMap(*appl, *named);
}

// A PCB word (QYZPCB-n, or the mask QYZDLPCB(n)) is the PCB's mask in the PSB's linkage, which a
// program declares where it needs its PSB: naming one needs it, as a PCB mask parameter does.
void notePcbWord(const Gex_Symbol& symbol) {
    Gex_Appl* appl = applInWritingIfAny();
    if (appl != nullptr && !runTarget().workstation && dynamic_cast<const Gex_QyzPcbWord*>(&symbol) != nullptr)
        appl->requiresPSB = true;
}
}  // namespace

void Stmt_SimpleOperand::reader(std::uint32_t tree) {
    const CallerMemory& memory = callerImage(module);
    switch (kindOf(memory, tree)) {
    case kDotTree: {
        DotTreeView dot(memory, tree);
        if (kindOf(memory, dot.qualifier()) != kTokenTree) internalError(module, __LINE__, "Left tree of DOT_OP isn't a TOKEN_TREE!");
        if (kindOf(memory, dot.name()) != kTokenTree) internalError(module, __LINE__, "Right tree of DOT_OP isn't a TOKEN_TREE!");
        kind = kName;
        qualifier = getTokenName(memory, dot.qualifier());
        name = getTokenName(memory, dot.name());
        return;
    }
    case kSubscriptTree: {
        SubscriptTreeView subscripted(memory, tree);
        readSubscript(subscripted.subscript());
        // The subscripted part is a name, plain or qualified; anything else (a SUBSCRIPT in
        // particular, which would overwrite the subscript just read) is malformed.
        const std::uint32_t nameKind = kindOf(memory, subscripted.name());
        if (nameKind != kTokenTree && nameKind != kDotTree) internalError(module, __LINE__, kInvalidTree);
        reader(subscripted.name());
        return;
    }
    case kTokenTree:
        readToken(tree);
        return;
    case kUnaryMinusTree:
        readSignedNumber(tree, "-");
        return;
    case kUnaryPlusTree:
        readSignedNumber(tree, "+");
        return;
    default:
        internalError(module, __LINE__, kInvalidTree);
    }
}

void Stmt_SimpleOperand::readToken(std::uint32_t token) {
    const CallerMemory& memory = callerImage(module);
    const TokenOperandKind tokenKind = tokenOperandKind(memory, token);
    const TokenView view(memory, token);
    switch (tokenKind) {
    case TokenOperandKind::kName:
        kind = kName;
        name = view.text();
        if (view.isSpecialWord()) isSpecialWord = true;
        return;
    case TokenOperandKind::kCharacterLiteral:
        kind = kCharacterLiteral;
        literal = unquoted(view.text(), false);
        return;
    case TokenOperandKind::kDoubleByteLiteral:
        kind = kDoubleByteLiteral;
        literal = unquoted(view.text(), true);
        return;
    case TokenOperandKind::kNumber:
        kind = kNumber;
        literal = view.text();
        return;
    }
}

void Stmt_SimpleOperand::readSignedNumber(std::uint32_t tree, const char* sign) {
    const CallerMemory& memory = callerImage(module);
    const std::uint32_t operand = UnaryTreeView(memory, tree).operand();
    if (kindOf(memory, operand) != kTokenTree || tokenOperandKind(memory, operand) != TokenOperandKind::kNumber)
        internalError(module, __LINE__, "Invalid tree passed to Stmt_SimpleOperand::reader");
    kind = kSignedNumber;
    literal = AString(sign) + getTokenName(memory, operand);
}

void Stmt_SimpleOperand::readSubscript(std::uint32_t tree) {
    const CallerMemory& memory = callerImage(module);
    const std::uint32_t treeKind = kindOf(memory, tree);
    // A subscript is a name, a literal or a signed number; a qualified or subscripted one would
    // leave its qualifier or subscript in the operand.
    if (treeKind != kTokenTree && treeKind != kUnaryMinusTree && treeKind != kUnaryPlusTree)
        internalError(module, __LINE__, kInvalidTree);
    reader(tree);
    subscriptKind = kind;
    kind = kNone;
    if (!name.empty()) {
        subscript = name;
        name = AString();
    } else {
        subscript = literal;
        literal = AString();
    }
}

void Stmt_SimpleOperand::fixSimpleOperand(std::uint32_t mask, const Gex_Symbol* scope, std::uint32_t secondMask,
                                          const Gex_Symbol* secondScope) {
    if (isLiteral()) {
        symbol = literalSymbol(kind, literal);
        return;
    }
    if (name == "QYZDLPCB") {
        if (!subscript.empty()) {
            name = qyzdlpcbName + pcbNumber(subscript);
            subscript = AString();
        } else {
            name = qyzdlpcbName + "1";
        }
    }
    const AString text = lookupText();
    symbol = nullptr;
    if (secondMask != 0) symbol = Gex_Symbol::find(text, secondMask, secondScope);
    if (!symbol) symbol = Gex_Symbol::find(text, mask, scope);
    if (!symbol) findFailed(text, mask);
    declareNamedMap(*symbol);
    notePcbWord(*symbol);

    if (kind != kName || subscript.empty()) return;
    if (subscriptKind == kName) {
        subscriptSymbol = Gex_Symbol::find(subscript, kDataOrNumberMask, scope);
        if (!subscriptSymbol) findFailed(subscript, kDataOrNumberMask);
    } else {
        subscriptSymbol = literalSymbol(subscriptKind, subscript);
    }
}

AString Stmt_SimpleOperand::lookupText() const {
    if (isLiteral()) return literal;
    return qualifier.empty() ? name : qualifier + "." + name;
}

AString Stmt_SimpleOperand::fullText() const {
    AString text = lookupText();
    if (!isLiteral() && !subscript.empty()) text += AString("(") + subscript + ")";
    return text;
}

const Gex_Symbol& Stmt_SimpleOperand::resolved() const {
    if (!symbol) internalError(module, __LINE__, AString("The operand ") + fullText() + " was used before it was resolved");
    return *symbol;
}

AString Stmt_SimpleOperand::genFullName() const {
    AString text = resolved().genFullName();
    if (subscriptSymbol) text += AString("(") + occurrenceSubscripts(resolved(), *subscriptSymbol) + ")";
    return text;
}

AString Stmt_SimpleOperand::genCallArgName(ABoolean plainNumeric) const {
    const Gex_Symbol& resolvedSymbol = resolved();
    switch (resolvedSymbol.symbolType()) {
    case SymMap:
        return AString("QYZAE-") + resolvedSymbol.genName();
    case SymLitSbcs:
        return resolvedSymbol.genName();
    case SymLitNumeric:
        return plainNumeric ? resolvedSymbol.genName() : resolvedSymbol.genFullName();
    case SymLitDbcs: case SymLitMixed:
        return resolvedSymbol.genFullName();
    case SymSpecialWord:
        if (resolvedSymbol.gexName() == "QYZDLPSB") return "QYZRTS-PSB-CONTROL";
        return genFullName();
    default:
        return genFullName();
    }
}

void readOperandList(std::uint32_t tree, OwnedObjects<Stmt_SimpleOperand>& list) {
    const CallerMemory& memory = callerImage(module);
    auto append = [&list](std::uint32_t element) {
        auto operand = std::make_unique<Stmt_SimpleOperand>();
        operand->reader(element);
        list.addAsLast(new ObjectNode<Stmt_SimpleOperand>(operand.release()));
    };
    if (tree == 0) return;  // no arguments, no options
    if (kindOf(memory, tree) != kLinkedListTree) {
        append(tree);
        return;
    }
    // More cells than the image can hold means the list comes back on itself.
    const std::uint32_t mostCells = memory.size() / LinkedListCellView::kSize;
    std::uint32_t cells = 0;
    for (std::uint32_t cell = LinkedListTreeView(memory, tree).firstCell(); cell != 0;
         cell = LinkedListCellView(memory, cell).next()) {
        if (++cells > mostCells) internalError(module, __LINE__, "A LINKED LIST of operands does not end");
        append(LinkedListCellView(memory, cell).tree());
    }
}

ABoolean isContainerOperand(const Stmt_SimpleOperand& operand) {
    return operand.kind == Stmt_SimpleOperand::kName && operand.qualifier.empty() && !operand.isSpecialWord &&
           Gex_Symbol::find(operand.name, kContainerMask, nullptr) != nullptr;
}

ABoolean isItemOperand(const Stmt_SimpleOperand& operand) {
    if (operand.kind != Stmt_SimpleOperand::kName) return false;
    const Gex_Symbol* qualifier = nullptr;
    if (!operand.qualifier.empty()) {
        qualifier = Gex_Symbol::find(operand.qualifier, kQualifierMask, nullptr);
        if (!qualifier)
            internalError(module, __LINE__, AString("Could not find qualifier: ") + operand.qualifier +
                                          " using the following mask: " + AString(kQualifierMask));
    }
    return Gex_Symbol::find(operand.name, kItemKindsMask, qualifier) != nullptr;
}
