#include "engine/services/ProcessHeap.h"

#ifdef __GLIBC__
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#endif

namespace engine {

#ifdef __GLIBC__
namespace {
uintptr_t Break() {
    return reinterpret_cast<uintptr_t>(sbrk(0));
}

// The heap made to grow by a step now: a block its top cannot hold, freed at once. (Volatile, so
// that the compiler does not drop the pair.)
void GrowNow() {
    void* volatile block = std::malloc(ProcessHeap::kOwn - 4096);
    std::free(block);
}

void MarkHugePages(uintptr_t from, uintptr_t to) {
    uintptr_t first =
        (from + ProcessHeap::kHugePage - 1) / ProcessHeap::kHugePage * ProcessHeap::kHugePage;
    uintptr_t last = to / ProcessHeap::kHugePage * ProcessHeap::kHugePage;
    if (last > first) {
        // Refused where the system has no huge pages: the heap still works, on small pages.
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
}
}  // namespace

void ProcessHeap::Tune() {
    mallopt(M_ARENA_MAX, kArenas);
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwn));
    mallopt(M_TOP_PAD, static_cast<int>(kStep));
    uintptr_t before = Break();
    GrowNow();
    MarkHugePages(before, Break());
}
#else
void ProcessHeap::Tune() {}
#endif

}  // namespace engine
