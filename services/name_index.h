// Indexes over the run-wide lists of the model. A lookup by name that walked a list from its
// head once per object made the analysis grow with the square of the definition's size; these
// answer what that walk answers without walking. Each index is filled as its list is, in the
// list's order, and emptied with it.
#pragma once

#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/astring.h"
#include "services/name_table.h"
#include "services/sequence.h"

// The objects of a list that only grows at its end, by name: `first` is the object of that name
// that a walk from the head finds first. An object that leaves the list (one whose constructor
// failed after it was listed) leaves the index too, and the next object of its name takes its
// place.
template <class T>
class NameIndex {
public:
    void add(const AString& name, T* object) { objects_[name.str()].push_back(object); }
    T* first(const AString& name) const {
        auto found = objects_.find(name.str());
        return found == objects_.end() ? nullptr : found->second.front();
    }
    void remove(const AString& name, const T* object) {
        if (objects_.empty()) return;  // emptied at once as the run ends
        auto found = objects_.find(name.str());
        if (found == objects_.end()) return;
        std::vector<T*>& named = found->second;
        for (auto it = named.begin(); it != named.end(); ++it) {
            if (*it != object) continue;
            named.erase(it);
            break;
        }
        if (named.empty()) objects_.erase(found);
    }
    void clear() { objects_.clear(); }

private:
    NameTable<std::vector<T*>> objects_;
};

// A class list in name order (byte order of the names, as AString compares them). A new object
// goes after every object whose name sorts before or equal to its own, so objects of one name
// keep their order of arrival and `first` answers what a walk from the head finds first.
template <class T>
class NameOrder {
public:
    // Links a new node for the object into the list at its place.
    void insert(sequence& list, const AString& name, T* object) {
        auto* node = new ObjectNode<T>(object);
        auto after = names_.upper_bound(name);
        if (after == names_.begin()) {
            list.addAsFirst(node);
        } else {
            list.addAsNext(node, std::prev(after)->second.last);
        }
        auto [entry, isNew] = names_.try_emplace(name, Span{node, node});
        if (!isNew) entry->second.last = node;
    }
    T* first(const AString& name) const {
        auto found = names_.find(name);
        return found == names_.end() ? nullptr : objectOf<T>(found->second.first);
    }
    // The nodes of the objects of one name, in list order; an empty range for none.
    std::pair<const seqnode*, const seqnode*> named(const AString& name) const {
        auto found = names_.find(name);
        if (found == names_.end()) return {nullptr, nullptr};
        return {found->second.first, found->second.last->next};
    }
    void clear() { names_.clear(); }

private:
    struct Span {
        seqnode* first;
        seqnode* last;
    };
    std::map<AString, Span> names_;
};
