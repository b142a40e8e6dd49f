// Intrusive doubly linked lists of counted nodes. A sequence links nodes it never allocates,
// copies or frees: whoever creates a node frees it. Every class instance list, the inserts of
// a condition and the module registry are sequences. A zero-filled sequence is an empty list.
#pragma once

#include <cstdint>

#include "platform/astring.h"

class seqnode {
public:
    seqnode() = default;
    seqnode(const seqnode&) = delete;
    seqnode& operator=(const seqnode&) = delete;
    virtual ~seqnode() = default;

    seqnode* next = nullptr;
    seqnode* previous = nullptr;
};

class sequence {
public:
    void addAsFirst(seqnode* node);
    void addAsLast(seqnode* node);
    // After `after`; a null `after` means addAsLast.
    void addAsNext(seqnode* node, seqnode* after);
    // Before `before`; a null `before` means addAsFirst.
    void addAsPrevious(seqnode* node, seqnode* before);
    // Null is ignored. The node keeps its own links; it is not freed.
    void unlinkNode(seqnode* node);
    // 1-based; null below 1 or above the count.
    seqnode* elementAtPosition(int position) const;

    std::int32_t count = 0;
    seqnode* first = nullptr;
    seqnode* last = nullptr;
};

// A position in a sequence.
class cursor {
public:
    explicit cursor(const sequence& list) : list_(&list) {}

    // Clears the current node, then moves to the 1-based position; true when a node is current.
    bool setToPosition(int position);
    bool setToFirst();
    bool setToLast();
    bool setToNext();
    bool setToPrevious();
    bool isValid() const { return current_ != nullptr; }
    void invalidate() { current_ = nullptr; }
    seqnode* node() const { return current_; }

private:
    const sequence* list_;
    seqnode* current_ = nullptr;
};

// A node whose payload is a string held by value.
class StringNode : public seqnode {
public:
    explicit StringNode(const AString& text) : value(text) {}
    AString value;
};

// A node whose payload points to an object it does not own (class lists, the module registry).
template <class T>
class ObjectNode : public seqnode {
public:
    explicit ObjectNode(T* pointee) : object(pointee) {}
    T* object;
};

// Appends a StringNode holding a copy of the text.
void addString(sequence& list, const AString& text);
// Empties a list of StringNodes: frees every node, then count 0 and first and last null.
void deleteStrings(sequence& list);
// The same for nodes of any kind: frees every node (not what a node points to).
void deleteNodes(sequence& list);

// A singly linked stack of unsigned 32-bit values.
class stacknode {
public:
    explicit stacknode(std::uint32_t v) : value(v) {}
    stacknode* next = nullptr;
    std::uint32_t value;
};

class nodestack {
public:
    void push(stacknode* node);
    // The top node, unlinked; null when empty. The caller frees it.
    stacknode* pop();
    stacknode* top() const { return top_; }
    bool isEmpty() const { return top_ == nullptr; }

private:
    stacknode* top_ = nullptr;
};

// Deletes the object of every ObjectNode<T> of a list and the nodes, then empties the list
// (the run's tear-down of a class list).
template <class T>
void deleteObjects(sequence& list) {
    for (seqnode* node = list.first; node;) {
        seqnode* next = node->next;
        delete static_cast<ObjectNode<T>*>(node)->object;
        delete node;
        node = next;
    }
    list.count = 0;
    list.first = list.last = nullptr;
}

// The first object of a class list whose name() equals the name, or null.
template <class T>
T* findByName(const sequence& list, const AString& name) {
    for (seqnode* node = list.first; node; node = node->next) {
        T* object = static_cast<ObjectNode<T>*>(node)->object;
        if (object && object->name() == name) return object;
    }
    return nullptr;
}
