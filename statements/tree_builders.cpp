/*
 * Lays out statement-tree nodes byte by byte and stores them through CallerMemory::addOwn, handing
 * back the address that a parent node then takes as one of its words. Trees therefore grow from
 * the leaves up: tokens first, then the nodes that point to them. Most builders pass a list of
 * words to one shared routine; the name token and the assignment place their fields by offset.
 */
#include "statements/tree_builders.h"

#include <initializer_list>
#include <vector>

#include "statements/tree_views.h"

namespace {
// The bytes of a new node, zero-filled, with its little-endian words put in place.
class NodeBytes {
public:
    explicit NodeBytes(std::uint32_t size) : bytes_(size, 0) {}
    // Low byte first: put(14, 0x38C4, 2) stores C4 at 14 and 38 at 15. The caller keeps offset +
    // width within the node's size.
    void put(std::uint32_t offset, std::uint32_t value, int width = 4) {
        for (int i = 0; i < width; ++i) bytes_[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    void putByte(std::uint32_t offset, std::uint8_t value) { bytes_[offset] = value; }
    std::uint32_t keep(CallerMemory& memory) const {
        return memory.addOwn(bytes_.data(), static_cast<std::uint32_t>(bytes_.size()));
    }

private:
    std::vector<std::uint8_t> bytes_;
};

// A node of `size` bytes: the kind, then the words in order, then zeros.
std::uint32_t buildNode(CallerMemory& memory, std::uint32_t size, std::uint32_t kind,
                        std::initializer_list<std::uint32_t> words) {
    NodeBytes node(size);
    node.put(0, kind);
    std::uint32_t offset = 4;
    for (std::uint32_t word : words) {
        node.put(offset, word);
        offset += 4;
    }
    return node.keep(memory);
}
}  // namespace

std::uint32_t buildNameToken(CallerMemory& memory, const AString& text) {
    const std::string& chars = text.str();
    // The text is stored first because the token needs its address. "ABC" takes 4 bytes with its
    // terminator, while the length field gets 3.
    const std::uint32_t textAddress = memory.addOwn(chars.c_str(), static_cast<std::uint32_t>(chars.size()) + 1);
    NodeBytes token(TokenView::kSize);
    token.put(0, kTokenTree);
    token.put(14, TokenView::kName, 2);
    token.put(16, static_cast<std::uint32_t>(chars.size()), 2);
    // rfind from position 0 matches at the very start, so "AQYZ" gets no flag.
    if (chars.rfind("QYZ", 0) == 0) token.putByte(18, TokenView::kSpecialWord);
    token.put(20, textAddress);
    return token.keep(memory);
}

std::uint32_t buildTreeListCell(CallerMemory& memory, std::uint32_t tree, std::uint32_t next) {
    // A cell needs its successor's address, so a list is built from its last cell backwards.
    return buildNode(memory, TreeListCellView::kSize, kTreeListCell, {tree, next});
}

std::uint32_t buildCondition(CallerMemory& memory, std::uint32_t operatorToken, std::uint32_t left,
                             std::uint32_t right) {
    return buildNode(memory, ConditionTreeView::kSize, kConditionTree, {operatorToken, left, right});
}

std::uint32_t buildDot(CallerMemory& memory, std::uint32_t qualifierToken, std::uint32_t nameToken) {
    return buildNode(memory, DotTreeView::kSize, kDotTree, {qualifierToken, nameToken});
}

std::uint32_t buildUncondBranch(CallerMemory& memory, std::uint32_t targetToken) {
    return buildNode(memory, UncondBranchTreeView::kSize, kUncondBranchTree, {targetToken, 0});
}

std::uint32_t buildSubscript(CallerMemory& memory, std::uint32_t name, std::uint32_t subscriptToken) {
    return buildNode(memory, SubscriptTreeView::kSize, kSubscriptTree, {name, subscriptToken});
}

std::uint32_t buildIf(CallerMemory& memory, std::uint32_t condition, std::uint32_t thenList, std::uint32_t elseList) {
    return buildNode(memory, IfTreeView::kSize, kIfTree, {condition, thenList, elseList});
}

std::uint32_t buildAssign(CallerMemory& memory, std::uint32_t target, std::uint32_t source, bool moveForm) {
    // Filled by hand because the move flag is a single byte at 36, far beyond the consecutive
    // words.
    NodeBytes assign(AssignTreeView::kSize);
    assign.put(0, kAssignTree);
    assign.put(4, target);
    assign.put(8, source);
    if (moveForm) assign.putByte(36, AssignTreeView::kMoveForm);
    return assign.keep(memory);
}
