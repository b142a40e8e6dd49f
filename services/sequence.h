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

// The object an ObjectNode<T> of a class list points at.
template <class T>
T* objectOf(const seqnode* node) {
    return static_cast<const ObjectNode<T>*>(node)->object;
}

// A range over the objects of a list of ObjectNode<T>: `for (Gex_Record* r : objects<Gex_Record>(list))`.
// The next node is read before the body runs, so the body may unlink (not free) the current node.
template <class T>
class ObjectRange {
public:
    class iterator {
    public:
        explicit iterator(const seqnode* node) : node_(node), next_(node ? node->next : nullptr) {}
        T* operator*() const { return objectOf<T>(node_); }
        iterator& operator++() {
            node_ = next_;
            next_ = node_ ? node_->next : nullptr;
            return *this;
        }
        bool operator!=(const iterator& other) const { return node_ != other.node_; }
        const seqnode* node() const { return node_; }

    private:
        const seqnode* node_;
        const seqnode* next_;
    };
    explicit ObjectRange(const sequence& list) : first_(list.first) {}
    iterator begin() const { return iterator(first_); }
    iterator end() const { return iterator(nullptr); }

private:
    const seqnode* first_;
};

template <class T>
ObjectRange<T> objects(const sequence& list) {
    return ObjectRange<T>(list);
}

// A range over the nodes of a list, for lists of other node kinds: `for (seqnode* n : nodes(list))`.
class NodeRange {
public:
    class iterator {
    public:
        explicit iterator(seqnode* node) : node_(node), next_(node ? node->next : nullptr) {}
        seqnode* operator*() const { return node_; }
        iterator& operator++() {
            node_ = next_;
            next_ = node_ ? node_->next : nullptr;
            return *this;
        }
        bool operator!=(const iterator& other) const { return node_ != other.node_; }

    private:
        seqnode* node_;
        seqnode* next_;
    };
    explicit NodeRange(const sequence& list) : first_(list.first) {}
    iterator begin() const { return iterator(first_); }
    iterator end() const { return iterator(nullptr); }

private:
    seqnode* first_;
};

inline NodeRange nodes(const sequence& list) { return NodeRange(list); }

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
    for (T* object : objects<T>(list))
        if (object && object->name() == name) return object;
    return nullptr;
}
