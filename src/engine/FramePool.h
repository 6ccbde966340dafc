// Memory for routine frames and their bookkeeping: a match starts and ends thousands of short
// routines, so freed blocks are kept by size class and handed out again instead of going back
// to the general heap. Per thread; blocks larger than the classes go to the heap.
#pragma once

#include <cstddef>

namespace engine::detail {

void* AllocateFrame(std::size_t size);
void FreeFrame(void* block, std::size_t size) noexcept;

}  // namespace engine::detail
