/*
 * Checks the allocator put behind SDL's memory functions, which gives blocks from a size threshold
 * upwards a mapping of their own and counts those alive. The tests allocate through SDL, judge a
 * block by its address and by the change in that count, and write a byte pattern to see that
 * contents survive. The allocator has to be installed before the allocations under test, which the
 * fixture does.
 */
#include "engine/sdl/SdlMemory.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace engine {
namespace {

constexpr size_t kLarge = SdlMemory::kLargeBlock;

// Recognises a large block by an address a little past a multiple of kHugePage: 64 bytes past
// passes, 0 or 4096 bytes past does not. An ordinary block may lie there by chance, so the tests
// expect this of large blocks and make no opposite claim about small ones.
bool OnItsOwnMapping(const void* p) {
    return reinterpret_cast<uintptr_t>(p) % SdlMemory::kHugePage != 0 &&
           reinterpret_cast<uintptr_t>(p) % SdlMemory::kHugePage < 4096;
}

void Fill(void* p, size_t size) {
    auto* bytes = static_cast<unsigned char*>(p);
    for (size_t i = 0; i < size; ++i) {
        // Seven is odd, so the pattern runs through 256 different values before it repeats: 1, 8,
        // 15 and so on, with byte 37 wrapping to 4. Bytes moved by a small offset therefore do not
        // match.
        bytes[i] = static_cast<unsigned char>(i * 7 + 1);
    }
}

bool Holds(const void* p, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < size; ++i) {
        if (bytes[i] != static_cast<unsigned char>(i * 7 + 1)) {
            return false;
        }
    }
    return true;
}

class SdlMemoryTest : public ::testing::Test {
protected:
    void SetUp() override { SdlMemory::Install(); }
};

TEST_F(SdlMemoryTest, LargeBlocksHaveMappingsOfTheirOwnAndSmallOnesDoNot) {
    // SDL may hold large blocks already, so counts are compared with this starting value and not
    // with zero.
    size_t before = SdlMemory::LargeBlocks();
    void* large = SDL_malloc(kLarge);
    // One byte under the threshold. Both blocks are alive when the count is read, so a rise of one
    // shows that this block is not counted.
    void* small = SDL_malloc(kLarge - 1);
    ASSERT_TRUE(large && small);
    EXPECT_TRUE(OnItsOwnMapping(large));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(large) % 64, 0u) << "SIMD alignment";
    EXPECT_EQ(SdlMemory::LargeBlocks(), before + 1);
    Fill(large, kLarge);
    EXPECT_TRUE(Holds(large, kLarge));
    SDL_free(large);
    SDL_free(small);
    EXPECT_EQ(SdlMemory::LargeBlocks(), before);
}

TEST_F(SdlMemoryTest, CallocIsZeroOfEitherKindAndRefusesAnOverflowingCount) {
    for (size_t size : {size_t{1000}, kLarge, 3 * kLarge + 5}) {
        auto* bytes = static_cast<unsigned char*>(SDL_calloc(size, 1));
        ASSERT_NE(bytes, nullptr);
        std::vector<unsigned char> zero(size, 0);
        EXPECT_EQ(std::memcmp(bytes, zero.data(), size), 0) << size;
        SDL_free(bytes);
    }
    // The true product is about twice SIZE_MAX, so it cannot fit in size_t.
    EXPECT_EQ(SDL_calloc(SIZE_MAX / 2, 4), nullptr);
}

TEST_F(SdlMemoryTest, ReallocKeepsTheBytesAcrossTheThreshold) {
    size_t before = SdlMemory::LargeBlocks();
    struct Step {
        size_t size;
        bool large;
    };
    // The sizes go from small to large, stay large, return to small, stay small and end large,
    // which covers each kind of move.
    const Step steps[] = {{100, false},        {kLarge + 100, true}, {3 * kLarge, true},
                          {kLarge / 2, false}, {200, false},         {kLarge, true}};
    void* p = nullptr;
    size_t kept = 0;
    for (const Step& step : steps) {
        p = SDL_realloc(p, step.size);
        ASSERT_NE(p, nullptr) << step.size;
        // Only the shorter of the old and new sizes can survive: going from 3 * kLarge to kLarge /
        // 2 keeps the first kLarge / 2 bytes. The first step starts from null and has nothing to
        // keep.
        EXPECT_TRUE(Holds(p, std::min(kept, step.size))) << step.size;
        // The count is at most one above the start, so a move must also release the block it left.
        EXPECT_EQ(SdlMemory::LargeBlocks(), before + (step.large ? 1 : 0)) << step.size;
        Fill(p, step.size);
        kept = step.size;
    }
    SDL_free(p);
    EXPECT_EQ(SdlMemory::LargeBlocks(), before);
}

TEST_F(SdlMemoryTest, FreesWhatTheLibraryAllocatedBeforeAndNothing) {
    // This size would make a large block if SDL_malloc had been asked, so SDL_free cannot go by
    // size to tell whose block it is.
    SDL_free(std::malloc(kLarge + 64));
    SDL_free(std::malloc(64));
    SDL_free(nullptr);
    // 720 x 1280 pixels of 4 bytes are 3,686,400 bytes, requested by SDL itself and not by the
    // test.
    SDL_Surface* canvas =
        SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(OnItsOwnMapping(canvas->pixels)) << "a full-screen surface is a large block";
    SDL_FreeSurface(canvas);
}

}  // namespace
}  // namespace engine
