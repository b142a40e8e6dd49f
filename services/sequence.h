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

// A range over the nodes of a list, for lists of other node kinds: `for (seqnode* n : nodes(list))`.
// The next node is read before the body runs, so the body may unlink (not free) the current node.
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

// A range over the objects of a list of ObjectNode<T>: `for (Gex_Record* r : objects<Gex_Record>(list))`.
// It walks the list as `nodes` does.
template <class T>
class ObjectRange {
public:
    class iterator {
    public:
        explicit iterator(NodeRange::iterator at) : at_(at) {}
        T* operator*() const { return objectOf<T>(*at_); }
        iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator!=(const iterator& other) const { return at_ != other.at_; }

    private:
        NodeRange::iterator at_;
    };
    explicit ObjectRange(const sequence& list) : nodes_(list) {}
    iterator begin() const { return iterator(nodes_.begin()); }
    iterator end() const { return iterator(nodes_.end()); }

private:
    NodeRange nodes_;
};

template <class T>
ObjectRange<T> objects(const sequence& list) {
    return ObjectRange<T>(list);
}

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
// (the run's tear-down of a class list). Each node goes before its object, so that an object
// that holds its own ListEntry in this list finds it already gone.
template <class T>
void deleteObjects(sequence& list) {
    for (seqnode* node = list.first; node;) {
        seqnode* next = node->next;
        T* object = objectOf<T>(node);
        delete node;
        delete object;
        node = next;
    }
    list.count = 0;
    list.first = list.last = nullptr;
}

// A sequence that owns its nodes: its destructor frees them (not what an ObjectNode points to).
// An object whose lists are owning lists loses nothing when its constructor throws part-way:
// the lists it filled so far free themselves on the way out.
class OwnedNodes : public sequence {
public:
    OwnedNodes() = default;
    OwnedNodes(const OwnedNodes&) = delete;
    OwnedNodes& operator=(const OwnedNodes&) = delete;
    ~OwnedNodes() { deleteNodes(*this); }
};

// A sequence of ObjectNode<T> that owns the objects as well: its destructor deletes them.
template <class T>
class OwnedObjects : public sequence {
public:
    OwnedObjects() = default;
    OwnedObjects(const OwnedObjects&) = delete;
    OwnedObjects& operator=(const OwnedObjects&) = delete;
    ~OwnedObjects() { deleteObjects<T>(*this); }
};

template <class T>
class ListEntry;

// The node of a ListEntry: when a list's tear-down frees it first (deleteObjects, deleteNodes),
// it tells the entry, which then leaves the list alone.
template <class T>
class ListEntryNode : public ObjectNode<T> {
public:
    ListEntryNode(T* object, ListEntry<T>* entry) : ObjectNode<T>(object), entry_(entry) {}
    ~ListEntryNode() override;

private:
    friend class ListEntry<T>;
    ListEntry<T>* entry_;
};

// An object's place in a run-wide list (a class list, a registry) for as long as the object
// lives. The object holds the entry as a member: when the object goes — also when a constructor
// of the object, or of a class derived from it, throws after the entry was made — the entry
// unlinks and frees its node, so that no list keeps a node pointing at freed memory.
template <class T>
class ListEntry {
public:
    ListEntry() = default;
    // Appends a node pointing at the object.
    ListEntry(sequence& list, T* object) { appendTo(list, object); }
    ListEntry(const ListEntry&) = delete;
    ListEntry& operator=(const ListEntry&) = delete;
    ~ListEntry() { leave(); }

    // Links a node pointing at the object before `before`; a null `before` appends. An entry
    // that is already in a list leaves it first.
    void insertBefore(sequence& list, T* object, seqnode* before) {
        leave();
        node_ = new ListEntryNode<T>(object, this);
        list_ = &list;
        if (before)
            list.addAsPrevious(node_, before);
        else
            list.addAsLast(node_);
    }
    void appendTo(sequence& list, T* object) { insertBefore(list, object, nullptr); }
    // Unlinks and frees the node, if it is still there.
    void leave() {
        if (node_ == nullptr) return;
        list_->unlinkNode(node_);
        node_->entry_ = nullptr;
        delete node_;
        node_ = nullptr;
    }
    seqnode* node() const { return node_; }

private:
    friend class ListEntryNode<T>;
    sequence* list_ = nullptr;
    ListEntryNode<T>* node_ = nullptr;
};

template <class T>
ListEntryNode<T>::~ListEntryNode() {
    if (entry_) entry_->node_ = nullptr;
}

// The first object of a class list whose name() equals the name, or null.
template <class T>
T* findByName(const sequence& list, const AString& name) {
    for (T* object : objects<T>(list))
        if (object && object->name() == name) return object;
    return nullptr;
}
