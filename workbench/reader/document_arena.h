// The memory of a parsed definition document. A definition is parsed into millions of small
// values that live exactly as long as the document; taking each from the general heap costs an
// allocation and a free apiece and scatters the values of one member over the heap. While an
// arena is filling, the document's values (its objects, lists, texts and their blocks) are laid
// one after another in the arena's blocks instead, in the order of the file, so that walking a
// member reads memory in order, and the blocks go back in one piece with the arena.
// What is taken while no arena fills comes from the heap as before, so that a value made or
// copied from the document later is a value like any other.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

class DocumentArena {
public:
    // An arena for the document parsed from `textBytes` bytes of text.
    explicit DocumentArena(std::size_t textBytes);
    ~DocumentArena();
    DocumentArena(const DocumentArena&) = delete;
    DocumentArena& operator=(const DocumentArena&) = delete;

    // While a Filling lives, what a document's value takes on this thread comes from the arena.
    class Filling {
    public:
        explicit Filling(DocumentArena& arena);
        ~Filling();
        Filling(const Filling&) = delete;
        Filling& operator=(const Filling&) = delete;

    private:
        DocumentArena* outer_;
    };

    static void* take(std::size_t bytes, std::size_t alignment);
    // Gives back what take() gave: memory of a live arena stays there until the arena goes.
    static void give(void* memory, std::size_t bytes, std::size_t alignment);

private:
    struct Block {
        char* begin;
        std::size_t bytes;
    };

    // Memory from the current block; none when it has no room.
    char* fromBlock(std::size_t bytes, std::size_t alignment);
    void addBlock();
    // Whether the memory lies in one of the arena's blocks.
    bool holds(const void* memory) const;

    std::vector<Block> blocks_;  // by address
    mutable std::size_t lastHeld_ = 0;  // the block of the last memory holds() found in the arena
    std::size_t firstBlockBytes_;
    char* next_ = nullptr;  // the free part of the current block
    char* end_ = nullptr;
    DocumentArena* outerLive_;  // the arena that lived on this thread before this one
};

// The allocator of the document's values (DefinitionJson).
template <typename T>
class DocumentAllocator {
public:
    using value_type = T;

    DocumentAllocator() noexcept = default;
    template <typename U>
    DocumentAllocator(const DocumentAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(DocumentArena::take(count * sizeof(T), alignof(T)));
    }
    void deallocate(T* memory, std::size_t count) noexcept {
        DocumentArena::give(memory, count * sizeof(T), alignof(T));
    }

    template <typename U>
    bool operator==(const DocumentAllocator<U>&) const noexcept {
        return true;
    }
    template <typename U>
    bool operator!=(const DocumentAllocator<U>&) const noexcept {
        return false;
    }
};
