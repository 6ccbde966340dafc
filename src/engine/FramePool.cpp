#include "engine/FramePool.h"

#include <array>
#include <new>

namespace engine::detail {

// Under AddressSanitizer every block goes back to the heap, so that a use after free of a
// routine's frame is caught, not hidden by reuse.
#if defined(__SANITIZE_ADDRESS__)

void* AllocateFrame(std::size_t size) { return ::operator new(size); }
void FreeFrame(void* block, std::size_t /*size*/) noexcept { ::operator delete(block); }

#else

namespace {

constexpr std::size_t GRAIN = 64;    // bytes; sizes round up to a multiple of this
constexpr std::size_t CLASSES = 32;  // so blocks up to 2 KiB are kept

struct FreeBlock {
    FreeBlock* next;
};

// Never handed back: the pool holds at most what the most routines alive at once needed.
thread_local std::array<FreeBlock*, CLASSES> t_free{};

std::size_t ClassOf(std::size_t size) { return (size + GRAIN - 1) / GRAIN - 1; }

}  // namespace

void* AllocateFrame(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= CLASSES) return ::operator new(size);
    if (FreeBlock* block = t_free[c]) {
        t_free[c] = block->next;
        return block;
    }
    return ::operator new((c + 1) * GRAIN);
}

void FreeFrame(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    const std::size_t c = ClassOf(size);
    if (c >= CLASSES) {
        ::operator delete(block);
        return;
    }
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = t_free[c];
    t_free[c] = freed;
}

#endif

}  // namespace engine::detail
