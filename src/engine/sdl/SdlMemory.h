#pragma once

#include <cstddef>

#include "engine/services/ProcessHeap.h"

namespace engine {

// SDL's memory, with its large blocks (the canvas, full-screen textures, big text surfaces) on
// huge pages of their own where the system offers them: a 720x1280 texture takes two page faults
// instead of nine hundred. Smaller blocks stay with the C library's allocator.
//
//   block of kLargeBlock bytes or more   its own mapping, aligned to kHugePage, asked for huge
//                                        pages; zero from the start (calloc costs nothing more)
//   smaller block                        malloc, calloc, realloc, free
//   realloc of or to a large block       a new block of the new size's kind, the bytes copied
//   free of a block made before Install  free: Install may come after SDL's first allocations
class SdlMemory {
public:
    static constexpr size_t kHugePage = ProcessHeap::kHugePage;
    static constexpr size_t kLargeBlock = size_t{1} << 20;

    // Hands SDL these functions, once per process; later calls do nothing.
    static void Install();
    // Large blocks alive now.
    static size_t LargeBlocks();
};

}  // namespace engine
