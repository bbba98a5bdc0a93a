#pragma once

#include <cstddef>

namespace engine {

// The C library's heap set up for a game's start, once, before anything else runs. Where the
// heap is glibc's:
//
//   threads' heaps         at most kArenas: each thread would keep a heap of its own (glibc
//                          makes up to eight a core), which doubled the resident memory
//   blocks under kOwn      from the heap, whose pages are already there, not from a mapping of
//                          their own that goes back to the system when freed
//   the heap's growth      kStep at a time, and the whole huge pages of the step made now are
//                          marked for transparent huge pages: a start touches megabytes of fresh
//                          heap, a fault per 4 KB page otherwise
//
// Elsewhere, nothing changes.
class ProcessHeap {
public:
    static constexpr int kArenas = 4;
    static constexpr size_t kOwn = size_t{1} << 20;
    static constexpr size_t kStep = size_t{6} << 20;
    static constexpr size_t kHugePage = size_t{2} << 20;

    static void Tune();
};

}  // namespace engine
