// Memory for routine frames and their bookkeeping: a match starts and ends thousands of short
// routines, so freed blocks are kept by size class and handed out again instead of going back
// to the general heap. Per thread; blocks larger than the classes go to the heap. Inline: a
// block is taken and given back for every routine started.
#pragma once

#include <array>
#include <cstddef>
#include <new>

namespace engine::detail {

// Under AddressSanitizer every block goes back to the heap, so that a use after free of a
// routine's frame is caught, not hidden by reuse.
#if defined(__SANITIZE_ADDRESS__)

inline void* AllocateFrame(std::size_t size) { return ::operator new(size); }
inline void FreeFrame(void* block, std::size_t /*size*/) noexcept { ::operator delete(block); }

#else

inline constexpr std::size_t FRAME_GRAIN = 64;    // bytes; sizes round up to a multiple of this
inline constexpr std::size_t FRAME_CLASSES = 32;  // so blocks up to 2 KiB are kept

struct FreeFrameBlock {
    FreeFrameBlock* next;
};

// Never handed back: the pool holds at most what the most routines alive at once needed.
inline constinit thread_local std::array<FreeFrameBlock*, FRAME_CLASSES> t_freeFrames{};

inline std::size_t FrameClassOf(std::size_t size) { return (size + FRAME_GRAIN - 1) / FRAME_GRAIN - 1; }

inline void* AllocateFrame(std::size_t size) {
    const std::size_t c = FrameClassOf(size);
    if (c >= FRAME_CLASSES) return ::operator new(size);
    if (FreeFrameBlock* block = t_freeFrames[c]) {
        t_freeFrames[c] = block->next;
        return block;
    }
    return ::operator new((c + 1) * FRAME_GRAIN);
}

inline void FreeFrame(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    const std::size_t c = FrameClassOf(size);
    if (c >= FRAME_CLASSES) {
        ::operator delete(block);
        return;
    }
    auto* freed = static_cast<FreeFrameBlock*>(block);
    freed->next = t_freeFrames[c];
    t_freeFrames[c] = freed;
}

#endif

}  // namespace engine::detail
