#include "workbench/reader/document_arena.h"

#include <algorithm>
#include <cstdint>

namespace {
// The arenas alive on this thread, innermost first, and the one that fills. Every node of a
// document reads them: the initial-exec model reads them at a fixed offset of the thread (see
// the free steps of definition_value.cpp).
[[gnu::tls_model("initial-exec")]] thread_local DocumentArena* live = nullptr;
[[gnu::tls_model("initial-exec")]] thread_local DocumentArena* filling = nullptr;

// The arena's memory comes from the heap in blocks: its first block holds about the document of
// its text (which takes about twice the bytes of the text), the others are of the largest size
// the heap still gives from its own space. When the document goes, the blocks go back to the
// heap, whose later work takes them up again.
constexpr std::size_t kBlockBytes = std::size_t{16} << 20;
constexpr std::size_t kFirstBlockLeast = std::size_t{64} << 10;

char* alignedUp(char* at, std::size_t alignment) {
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(at);
    return reinterpret_cast<char*>((address + alignment - 1) & ~(static_cast<std::uintptr_t>(alignment) - 1));
}
}  // namespace

DocumentArena::DocumentArena(std::size_t textBytes) : outerLive_(live) {
    firstBlockBytes_ = textBytes < kBlockBytes / 2 ? std::max(kFirstBlockLeast, textBytes * 2) : kBlockBytes;
    live = this;
}

DocumentArena::~DocumentArena() {
    for (const Block& block : blocks_) ::operator delete(block.begin);
    live = outerLive_;
}

DocumentArena::Filling::Filling(DocumentArena& arena) : outer_(filling) { filling = &arena; }

DocumentArena::Filling::~Filling() { filling = outer_; }

void* DocumentArena::take(std::size_t bytes, std::size_t alignment) {
    // A block larger than a quarter of an arena's block (a list of a great many elements) comes
    // from the heap, so that no block is left mostly empty for it.
    if (DocumentArena* arena = filling; arena != nullptr && bytes <= kBlockBytes / 4) {
        if (char* memory = arena->fromBlock(bytes, alignment)) return memory;
        arena->addBlock();
        if (char* memory = arena->fromBlock(bytes, alignment)) return memory;
    }
    if (alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__) return ::operator new(bytes);
    return ::operator new(bytes, std::align_val_t(alignment));
}

void DocumentArena::give(void* memory, std::size_t, std::size_t alignment) {
    for (const DocumentArena* arena = live; arena != nullptr; arena = arena->outerLive_)
        if (arena->holds(memory)) return;
    if (alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__)
        ::operator delete(memory);
    else
        ::operator delete(memory, std::align_val_t(alignment));
}

char* DocumentArena::fromBlock(std::size_t bytes, std::size_t alignment) {
    if (next_ == nullptr) return nullptr;
    char* at = alignedUp(next_, alignment);
    if (at > end_ || bytes > static_cast<std::size_t>(end_ - at)) return nullptr;
    next_ = at + bytes;
    return at;
}

void DocumentArena::addBlock() {
    const std::size_t bytes = blocks_.empty() ? firstBlockBytes_ : kBlockBytes;
    char* begin = static_cast<char*>(::operator new(bytes));
    const Block block{begin, bytes};
    blocks_.insert(std::upper_bound(blocks_.begin(), blocks_.end(), block,
                                    [](const Block& a, const Block& b) { return a.begin < b.begin; }),
                   block);
    next_ = begin;
    end_ = begin + bytes;
}

bool DocumentArena::holds(const void* memory) const {
    const char* at = static_cast<const char*>(memory);
    // A document goes back value by value in the order it was laid out, block after block: the
    // block that held the last value asked for most often holds this one too.
    if (lastHeld_ < blocks_.size()) {
        const Block& last = blocks_[lastHeld_];
        if (at >= last.begin && at < last.begin + last.bytes) return true;
    }
    auto after = std::upper_bound(blocks_.begin(), blocks_.end(), at,
                                  [](const char* address, const Block& block) { return address < block.begin; });
    if (after == blocks_.begin()) return false;
    const Block& block = *(after - 1);
    if (at >= block.begin + block.bytes) return false;
    lastHeld_ = static_cast<std::size_t>(after - 1 - blocks_.begin());
    return true;
}
