#pragma once

#include <cstddef>
#include <string_view>

#include "data/RecordText.h"

// Packs the texts of records end to end in large blocks, each counting the fields that view it:
// a block goes with the last of them. A store holds its latest block while it writes into it.
// Empty texts take no room, and a text past kLargestKept is a field's own copy.
class TextStore {
public:
    static constexpr size_t kBlockSize = 256 * 1024;
    static constexpr size_t kLargestKept = kBlockSize / 4;

    TextStore() = default;
    TextStore(const TextStore&) = delete;
    TextStore& operator=(const TextStore&) = delete;
    ~TextStore();

    // A field holding `text`.
    RecordText Keep(std::string_view text);

    // One more, or one fewer, field views `kept`, text kept by a store.
    static void Hold(const char* kept) noexcept;
    static void Drop(const char* kept) noexcept;

private:
    struct Block;
    static Block* BlockOf(const char* kept) noexcept;

    // Where `size` bytes go, in the block held.
    char* Room(size_t size);

    Block* m_Block = nullptr;  // the latest, held
    char* m_Next = nullptr;    // its free end
    size_t m_Free = 0;         // and the size of that
};
