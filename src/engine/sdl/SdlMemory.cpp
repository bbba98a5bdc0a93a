#include "engine/sdl/SdlMemory.h"

#include <SDL.h>

#include <mutex>
#include <optional>

#if defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#endif

namespace engine {

#if defined(__linux__)
namespace {
// Where a large block's bytes start in its mapping: past SDL's widest SIMD alignment, and a mark
// no ordinary pointer is likely to bear.
constexpr uintptr_t kOffset = 64;

struct Mapping {
    void* start = nullptr;
    size_t length = 0;
    size_t size = 0;
};

// Never destroyed: SDL may free a block while the process's statics are going.
struct Registry {
    std::mutex lock;
    std::unordered_map<uintptr_t, Mapping> blocks;
};

Registry& Large() {
    static auto* registry = new Registry;
    return *registry;
}

size_t RoundUp(size_t value, size_t step) {
    return (value + step - 1) / step * step;
}

bool MayBeLarge(void* p) {
    return (reinterpret_cast<uintptr_t>(p) & (SdlMemory::kHugePage - 1)) == kOffset;
}

// A mapping of whole huge pages starting on one: over-map by a page, cut the ends off.
void* MapLarge(size_t size) {
    size_t length = RoundUp(size + kOffset, SdlMemory::kHugePage);
    void* raw = mmap(nullptr, length + SdlMemory::kHugePage, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) {
        return nullptr;
    }
    auto base = reinterpret_cast<uintptr_t>(raw);
    uintptr_t start = RoundUp(base, SdlMemory::kHugePage);
    if (start > base) {
        munmap(raw, start - base);
    }
    if (size_t tail = base + SdlMemory::kHugePage - start) {
        munmap(reinterpret_cast<void*>(start + length), tail);
    }
    // Refused where the system has no huge pages: the block still works, on small pages.
    madvise(reinterpret_cast<void*>(start), length, MADV_HUGEPAGE);
    Registry& large = Large();
    std::lock_guard guard(large.lock);
    large.blocks[start + kOffset] = {reinterpret_cast<void*>(start), length, size};
    return reinterpret_cast<void*>(start + kOffset);
}

// The large block at `p`, if it is one; `forget`: it is one no more.
std::optional<Mapping> LargeAt(void* p, bool forget) {
    if (!MayBeLarge(p)) {
        return std::nullopt;
    }
    Registry& large = Large();
    std::lock_guard guard(large.lock);
    auto at = large.blocks.find(reinterpret_cast<uintptr_t>(p));
    if (at == large.blocks.end()) {
        return std::nullopt;
    }
    Mapping found = at->second;
    if (forget) {
        large.blocks.erase(at);
    }
    return found;
}

void* SDLCALL Malloc(size_t size) {
    return size >= SdlMemory::kLargeBlock ? MapLarge(size) : std::malloc(size);
}

void* SDLCALL Calloc(size_t count, size_t size) {
    if (size && count > SIZE_MAX / size) {
        return nullptr;
    }
    size_t total = count * size;
    return total >= SdlMemory::kLargeBlock ? MapLarge(total) : std::calloc(count, size);
}

void SDLCALL Free(void* p) {
    if (!p) {
        return;
    }
    if (auto mapping = LargeAt(p, /*forget=*/true)) {
        munmap(mapping->start, mapping->length);
    } else {
        std::free(p);
    }
}

void* SDLCALL Realloc(void* p, size_t size) {
    if (!p) {
        return Malloc(size);
    }
    std::optional<Mapping> mapping = LargeAt(p, /*forget=*/false);
    if (!mapping && size < SdlMemory::kLargeBlock) {
        return std::realloc(p, size);
    }
    size_t had = mapping ? mapping->size : malloc_usable_size(p);
    void* moved = Malloc(size);
    if (moved) {
        std::memcpy(moved, p, std::min(had, size));
        Free(p);
    }
    return moved;
}
}  // namespace

void SdlMemory::Install() {
    static std::once_flag once;
    std::call_once(once, [] { SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, Free); });
}

size_t SdlMemory::LargeBlocks() {
    Registry& large = Large();
    std::lock_guard guard(large.lock);
    return large.blocks.size();
}
#else
void SdlMemory::Install() {}

size_t SdlMemory::LargeBlocks() {
    return 0;
}
#endif

}  // namespace engine
