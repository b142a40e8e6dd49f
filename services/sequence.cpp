/*
 * Links and unlinks the nodes of intrusive lists, moves cursors over them and frees whole lists.
 * The add and unlink methods change the neighbours' links, first, last and count together, and
 * elementAtPosition relies on that agreement to pick the end it walks from.
 */
#include "services/sequence.h"

void sequence::addAsFirst(seqnode* node) {
    node->previous = nullptr;
    node->next = first;
    if (first)
        first->previous = node;
    else
        last = node;
    first = node;
    ++count;
}

void sequence::addAsLast(seqnode* node) {
    node->next = nullptr;
    node->previous = last;
    if (last)
        last->next = node;
    else
        first = node;
    last = node;
    ++count;
}

void sequence::addAsNext(seqnode* node, seqnode* after) {
    // Past this line `after` has a successor, which the relinking below dereferences; at the tail
    // there is none.
    if (after == nullptr || after == last) return addAsLast(node);
    node->previous = after;
    node->next = after->next;
    after->next->previous = node;
    after->next = node;
    ++count;
}

void sequence::addAsPrevious(seqnode* node, seqnode* before) {
    if (before == nullptr || before == first) return addAsFirst(node);
    node->next = before;
    node->previous = before->previous;
    before->previous->next = node;
    before->previous = node;
    ++count;
}

// The node must be linked in this list, since count drops for whatever non-null node is passed.
// Its own links stay, so a walk standing on it can still move on.
void sequence::unlinkNode(seqnode* node) {
    if (node == nullptr) return;
    if (first == node) first = node->next;
    if (last == node) last = node->previous;
    if (node->previous) node->previous->next = node->next;
    if (node->next) node->next->previous = node->previous;
    --count;
}

seqnode* sequence::elementAtPosition(int position) const {
    if (position < 1 || position > count) return nullptr;
    // From the nearer end: the walks that resume a list at its newest entries start near the last.
    if (position > count / 2 && last != nullptr) {
        seqnode* node = last;
        // For position 4 of 5, 4 > 5 / 2 holds and one step back from last reaches it.
        for (int i = count; i > position && node; --i) node = node->previous;
        return node;
    }
    seqnode* node = first;
    for (int i = 1; i < position && node; ++i) node = node->next;
    return node;
}

bool cursor::setToPosition(int position) {
    current_ = list_->elementAtPosition(position);
    return current_ != nullptr;
}

bool cursor::setToFirst() {
    current_ = list_->first;
    return current_ != nullptr;
}

bool cursor::setToLast() {
    current_ = list_->last;
    return current_ != nullptr;
}

bool cursor::setToNext() {
    // A cursor that has run off the end stays invalid; it does not start again at first.
    if (current_) current_ = current_->next;
    return current_ != nullptr;
}

bool cursor::setToPrevious() {
    if (current_) current_ = current_->previous;
    return current_ != nullptr;
}

void addString(sequence& list, const AString& text) { list.addAsLast(new StringNode(text)); }

void deleteStrings(sequence& list) { deleteNodes(list); }

void deleteNodes(sequence& list) {
    for (seqnode* node = list.first; node;) {
        // Read before the delete, as the link goes with the node. Deleting a ListEntryNode also
        // clears its entry's pointer, so that entry's later leave() does not touch the list.
        seqnode* next = node->next;
        delete node;
        node = next;
    }
    list.count = 0;
    list.first = list.last = nullptr;
}

void nodestack::push(stacknode* node) {
    node->next = top_;
    top_ = node;
}

stacknode* nodestack::pop() {
    // The popped node keeps its old next pointer; push overwrites it when the node is used again.
    stacknode* node = top_;
    if (node) top_ = node->next;
    return node;
}
