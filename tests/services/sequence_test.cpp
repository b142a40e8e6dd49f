/*
 * Checks a doubly linked list whose nodes are supplied by the caller, the cursor that walks it,
 * its string nodes and a simple stack. The tests keep most nodes as local variables and the list
 * only links them, so the same node can be taken out and put back. Contents are read in both
 * directions, since a link set wrongly on one side shows in only one of them. Positions count from
 * 1, and a failed lookup gives null or an invalid cursor.
 */
#include "services/sequence.h"

#include <vector>

#include <gtest/gtest.h>

namespace {
struct Item {
    int id;
};
using ItemNode = ObjectNode<Item>;

// The cast is unchecked: the list may hold nothing but ItemNodes.
std::vector<int> ids(const sequence& list) {
    std::vector<int> out;
    for (seqnode* n = list.first; n; n = n->next) out.push_back(static_cast<ItemNode*>(n)->object->id);
    return out;
}

std::vector<int> idsBackwards(const sequence& list) {
    std::vector<int> out;
    for (seqnode* n = list.last; n; n = n->previous) out.push_back(static_cast<ItemNode*>(n)->object->id);
    return out;
}
}  // namespace

// The new node comes first in the arguments, then the one it is placed beside. The order grows
// from 1 2 to 1 2 4, then 1 2 3 4, then 5 1 2 3 4.
TEST(Sequence, AddsAtBothEndsAndAroundNodes) {
    Item items[5] = {{1}, {2}, {3}, {4}, {5}};
    ItemNode n1(&items[0]), n2(&items[1]), n3(&items[2]), n4(&items[3]), n5(&items[4]);
    sequence list{};  // zero-filled is a valid empty list
    EXPECT_EQ(list.count, 0);
    list.addAsLast(&n2);
    EXPECT_EQ(list.first, &n2);
    EXPECT_EQ(list.last, &n2);
    list.addAsFirst(&n1);
    list.addAsNext(&n4, &n2);       // after the last: becomes last
    list.addAsPrevious(&n3, &n4);   // in the middle
    list.addAsPrevious(&n5, &n1);   // before the first: becomes first
    EXPECT_EQ(ids(list), (std::vector<int>{5, 1, 2, 3, 4}));
    EXPECT_EQ(idsBackwards(list), (std::vector<int>{4, 3, 2, 1, 5}));
    EXPECT_EQ(list.count, 5);
    EXPECT_EQ(list.first, &n5);
    EXPECT_EQ(list.last, &n4);

    // A null node is ignored; then the first, a middle and the last node go, so that both ends and
    // an inner link are mended.
    list.unlinkNode(nullptr);
    list.unlinkNode(&n5);
    list.unlinkNode(&n3);
    list.unlinkNode(&n4);
    EXPECT_EQ(ids(list), (std::vector<int>{1, 2}));
    EXPECT_EQ(idsBackwards(list), (std::vector<int>{2, 1}));
    EXPECT_EQ(list.count, 2);
    // An unlinked node keeps its own links and its payload.
    EXPECT_EQ(n3.previous, &n2);
    EXPECT_EQ(n3.object, &items[2]);

    // n3 and n5 come back with links left from their earlier places, which adding has to
    // overwrite.
    list.addAsNext(&n3, nullptr);  // null means last
    list.addAsPrevious(&n5, nullptr);  // null means first
    EXPECT_EQ(ids(list), (std::vector<int>{5, 1, 2, 3}));
}

// The node is first and last at once, so both ends must be cleared.
TEST(Sequence, UnlinkingTheOnlyNodeEmptiesTheList) {
    Item item{7};
    ItemNode node(&item);
    sequence list;
    list.addAsLast(&node);
    list.unlinkNode(&node);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.first, nullptr);
    EXPECT_EQ(list.last, nullptr);
}

TEST(Sequence, PositionsAndCursorWalk) {
    Item items[3] = {{10}, {20}, {30}};
    ItemNode a(&items[0]), b(&items[1]), c(&items[2]);
    sequence list;
    list.addAsLast(&a);
    EXPECT_EQ(list.elementAtPosition(1), &a);
    list.addAsLast(&b);
    list.addAsLast(&c);
    for (int bad : {0, -1, 4}) EXPECT_EQ(list.elementAtPosition(bad), nullptr) << bad;
    EXPECT_EQ(list.elementAtPosition(3), &c);

    cursor at(list);
    EXPECT_TRUE(at.setToPosition(2));
    EXPECT_EQ(at.node(), &b);
    // A position past the end does not leave the cursor on its old node but makes it invalid;
    // setToFirst below makes it usable again.
    EXPECT_FALSE(at.setToPosition(4));
    EXPECT_FALSE(at.isValid());

    std::vector<int> walked;
    for (bool ok = at.setToFirst(); ok; ok = at.setToNext())
        walked.push_back(static_cast<ItemNode*>(at.node())->object->id);
    EXPECT_EQ(walked, (std::vector<int>{10, 20, 30}));
    EXPECT_TRUE(at.setToLast());
    EXPECT_TRUE(at.setToPrevious());
    EXPECT_EQ(at.node(), &b);
}

// The text is changed after it was added, and the list must still hold the old value. AString(12)
// is the text "12" of a number.
TEST(Sequence, StringNodesHoldCopies) {
    sequence inserts;
    AString text("PAY01");
    addString(inserts, text);
    addString(inserts, AString(12));
    text = "changed";
    ASSERT_EQ(inserts.count, 2);
    EXPECT_EQ(static_cast<StringNode*>(inserts.first)->value, "PAY01");
    EXPECT_EQ(static_cast<StringNode*>(inserts.last)->value, "12");
    deleteStrings(inserts);
    EXPECT_EQ(inserts.count, 0);
    EXPECT_EQ(inserts.first, nullptr);
    EXPECT_EQ(inserts.last, nullptr);
}

// Popping an empty stack gives null, both before the first push and after the last node has gone.
// Nodes come back in reverse order of pushing.
TEST(NodeStack, PushesAndPops) {
    nodestack stack;
    EXPECT_EQ(stack.pop(), nullptr);
    EXPECT_TRUE(stack.isEmpty());
    stacknode a(8), b(12);
    stack.push(&a);
    stack.push(&b);
    EXPECT_EQ(stack.top(), &b);
    EXPECT_EQ(stack.pop(), &b);
    EXPECT_EQ(stack.pop(), &a);
    EXPECT_EQ(stack.pop(), nullptr);
    EXPECT_EQ(stack.top(), nullptr);
}
