#include "workbench/document_arena.h"

#include <cstdint>

#include <sys/mman.h>

namespace {
// The arenas alive on this thread, innermost first, and the one that fills.
thread_local DocumentArena* live = nullptr;
thread_local DocumentArena* filling = nullptr;

// A parsed document takes about twice the bytes of its text (its long texts and keys apart,
// which keep their own blocks); the reserve leaves room beyond that, and what does not fit
// comes from the heap.
constexpr std::size_t kReservePerTextByte = 4;
constexpr std::size_t kLeastReserve = std::size_t{1} << 20;
// From this size on the arena asks for large pages, as the heap of a large run has them.
constexpr std::size_t kLargePagesFrom = std::size_t{32} << 20;
}  // namespace

DocumentArena::DocumentArena(std::size_t textBytes) : outerLive_(live) {
    std::size_t reserve = kLeastReserve;
    if (textBytes < (static_cast<std::size_t>(-1) - reserve) / kReservePerTextByte)
        reserve += textBytes * kReservePerTextByte;
    void* region = mmap(nullptr, reserve, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (region != MAP_FAILED) {
        begin_ = next_ = static_cast<char*>(region);
        end_ = begin_ + reserve;
#ifdef MADV_HUGEPAGE
        if (reserve >= kLargePagesFrom) madvise(region, reserve, MADV_HUGEPAGE);
#endif
    }
    live = this;
}

DocumentArena::~DocumentArena() {
    if (begin_ != nullptr) munmap(begin_, static_cast<std::size_t>(end_ - begin_));
    live = outerLive_;
}

DocumentArena::Filling::Filling(DocumentArena& arena) : outer_(filling) { filling = &arena; }

DocumentArena::Filling::~Filling() { filling = outer_; }

void* DocumentArena::take(std::size_t bytes, std::size_t alignment) {
    if (DocumentArena* arena = filling; arena != nullptr && arena->begin_ != nullptr) {
        const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(arena->next_);
        const std::uintptr_t aligned = (at + alignment - 1) & ~(static_cast<std::uintptr_t>(alignment) - 1);
        const std::size_t room = static_cast<std::size_t>(arena->end_ - arena->next_);
        if (aligned - at <= room && bytes <= room - (aligned - at)) {
            arena->next_ = reinterpret_cast<char*>(aligned + bytes);
            return reinterpret_cast<void*>(aligned);
        }
    }
    if (alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__) return ::operator new(bytes);
    return ::operator new(bytes, std::align_val_t(alignment));
}

void DocumentArena::give(void* memory, std::size_t bytes, std::size_t alignment) {
    for (const DocumentArena* arena = live; arena != nullptr; arena = arena->outerLive_)
        if (arena->holds(memory)) return;
    if (alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__)
        ::operator delete(memory, bytes);
    else
        ::operator delete(memory, bytes, std::align_val_t(alignment));
}
