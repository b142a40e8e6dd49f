// A table of values by name for the large indexes of a run (symbols, members, items by name).
// A lookup in std::unordered_map goes from the bucket to the node before, to the node, and then
// to the name: with a definition of many thousand members each of these is a cache miss, and
// the lookups grew with the definition faster than their number. This table keeps a flat array
// of slots, each the hash of a name with the place of its entry, so that a lookup reads one
// slot (a run of neighbours at most) and then the one entry whose hash matches.
//
// The entries keep their order of arrival and their addresses: a reference to a value stays
// good while others are added, as in std::unordered_map. Erasing an entry moves the last one
// into its place: what referred to either no longer holds.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

template <class V>
class NameTable {
public:
    // The name of an entry is not to be changed through an iterator.
    using Entry = std::pair<std::string, V>;
    using iterator = typename std::deque<Entry>::iterator;
    using const_iterator = typename std::deque<Entry>::const_iterator;

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    iterator find(std::string_view name) {
        const std::size_t slot = slotOf(name, hashOf(name));
        return slot == kNone ? end() : entries_.begin() + static_cast<std::ptrdiff_t>(entryAt(slot));
    }
    const_iterator find(std::string_view name) const {
        const std::size_t slot = slotOf(name, hashOf(name));
        return slot == kNone ? end() : entries_.begin() + static_cast<std::ptrdiff_t>(entryAt(slot));
    }
    std::size_t count(std::string_view name) const { return find(name) == end() ? 0 : 1; }

    // The value of the name; a value-initialised one is added for a name not yet in the table.
    V& operator[](std::string_view name) { return tryEmplace(name).first->second; }
    std::pair<iterator, bool> tryEmplace(std::string_view name) {
        const std::uint32_t hash = hashOf(name);
        const std::size_t found = slotOf(name, hash);
        if (found != kNone) return {entries_.begin() + static_cast<std::ptrdiff_t>(entryAt(found)), false};
        if (entries_.size() >= kMaxEntries) throw std::length_error("name table full");
        if ((entries_.size() + 1) * 2 > slots_.size()) grow(slots_.empty() ? 16 : slots_.size() * 2);
        entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(name), std::forward_as_tuple());
        place(hash, entries_.size() - 1);
        return {entries_.end() - 1, true};
    }

    void erase(iterator entry) {
        const std::size_t index = static_cast<std::size_t>(entry - entries_.begin());
        removeSlot(slotOf(entry->first, hashOf(entry->first)));
        const std::size_t last = entries_.size() - 1;
        if (index != last) {
            // The last entry takes the place of the one that goes; its slot points there.
            const std::size_t slot = slotOf(entries_[last].first, hashOf(entries_[last].first));
            slots_[slot] = (slots_[slot] & ~kIndexBits) | (index + 1);
            entries_[index] = std::move(entries_[last]);
        }
        entries_.pop_back();
    }
    std::size_t erase(std::string_view name) {
        iterator found = find(name);
        if (found == end()) return 0;
        erase(found);
        return 1;
    }

    // Room for `names` entries without growing the slots.
    void reserve(std::size_t names) {
        std::size_t wanted = 16;
        while (wanted < names * 2) wanted *= 2;
        if (wanted > slots_.size()) grow(wanted);
    }
    void clear() {
        entries_.clear();
        slots_.clear();
        slots_.shrink_to_fit();
    }

private:
    // A slot: the 32 bits of its name's hash above the place of its entry (from 1; 0 for none).
    static constexpr std::uint64_t kIndexBits = 0xffffffffu;
    static constexpr std::size_t kMaxEntries = 0x7fffffffu;
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    static std::uint32_t hashOf(std::string_view name) {
        const std::size_t full = std::hash<std::string_view>()(name);
        return static_cast<std::uint32_t>(full ^ (full >> 32));
    }
    static std::uint32_t hashAt(std::uint64_t slot) { return static_cast<std::uint32_t>(slot >> 32); }
    std::size_t entryAt(std::size_t slot) const { return static_cast<std::size_t>(slots_[slot] & kIndexBits) - 1; }
    std::size_t mask() const { return slots_.size() - 1; }

    // The slot that holds the name, or kNone.
    std::size_t slotOf(std::string_view name, std::uint32_t hash) const {
        if (slots_.empty()) return kNone;
        for (std::size_t at = hash & mask();; at = (at + 1) & mask()) {
            const std::uint64_t slot = slots_[at];
            if (slot == 0) return kNone;
            if (hashAt(slot) == hash && entries_[static_cast<std::size_t>(slot & kIndexBits) - 1].first == name)
                return at;
        }
    }
    void place(std::uint32_t hash, std::size_t entry) {
        std::size_t at = hash & mask();
        while (slots_[at] != 0) at = (at + 1) & mask();
        slots_[at] = (static_cast<std::uint64_t>(hash) << 32) | (entry + 1);
    }
    void grow(std::size_t slots) {
        std::vector<std::uint64_t> old(slots, 0);
        old.swap(slots_);
        for (std::uint64_t slot : old)
            if (slot != 0) place(hashAt(slot), static_cast<std::size_t>(slot & kIndexBits) - 1);
    }
    // Empties a slot and moves up the slots after it that a lookup would no longer reach.
    void removeSlot(std::size_t hole) {
        for (std::size_t at = (hole + 1) & mask(); slots_[at] != 0; at = (at + 1) & mask()) {
            const std::size_t home = hashAt(slots_[at]) & mask();
            // The slot may move to the hole unless its home lies after the hole, up to it.
            const bool reachable = hole <= at ? (home <= hole || home > at) : (home <= hole && home > at);
            if (!reachable) continue;
            slots_[hole] = slots_[at];
            hole = at;
        }
        slots_[hole] = 0;
    }

    std::deque<Entry> entries_;
    std::vector<std::uint64_t> slots_;
};

// A set of names: a table whose values are not used (`tryEmplace` adds a name, `count` asks).
using NameSet = NameTable<char>;
