#include "data/TextStore.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>

// A block starts at a multiple of its size, so a text finds its block from its own address.
struct TextStore::Block {
    std::atomic<size_t> holds{1};
};

namespace {
constexpr std::align_val_t kAlignment{TextStore::kBlockSize};
}  // namespace

TextStore::~TextStore() {
    if (m_Block) {
        Drop(reinterpret_cast<const char*>(m_Block));
    }
}

RecordText TextStore::Keep(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    if (text.size() > kLargestKept) {
        return RecordText(text);
    }
    char* room = Room(text.size());
    std::copy(text.begin(), text.end(), room);
    Hold(room);
    return RecordText::Viewing({room, text.size()});
}

void TextStore::Hold(const char* kept) noexcept {
    BlockOf(kept)->holds.fetch_add(1, std::memory_order_relaxed);
}

void TextStore::Drop(const char* kept) noexcept {
    Block* block = BlockOf(kept);
    if (block->holds.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        block->~Block();
        ::operator delete(block, kAlignment);
    }
}

TextStore::Block* TextStore::BlockOf(const char* kept) noexcept {
    auto address = reinterpret_cast<uintptr_t>(kept);
    return reinterpret_cast<Block*>(address & ~(uintptr_t{kBlockSize} - 1));
}

char* TextStore::Room(size_t size) {
    if (size > m_Free) {
        Block* block = new (::operator new(kBlockSize, kAlignment)) Block;
        if (m_Block) {
            Drop(reinterpret_cast<const char*>(m_Block));
        }
        m_Block = block;
        m_Next = reinterpret_cast<char*>(block + 1);
        m_Free = kBlockSize - sizeof(Block);
    }
    char* room = m_Next;
    m_Next += size;
    m_Free -= size;
    return room;
}
