#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/sdl/SdlFree.h"

namespace engine {

// Sprite rasters kept on disk between runs, so that a later start draws none of them again: one
// file for each sprite file's content (a hash of its bytes) and drawn size, its ARGB8888 pixels
// raw behind a small header, so that it loads in one read with nothing to decode. A file that is
// missing, cut short, damaged or not one of ours is passed over, and the caller draws the sprite
// and stores it again. Files are written whole under a name of their own and then renamed; past
// the folder's bound the least recently used go. Only files named as this cache names them are ever
// replaced or removed. Usable from several threads and processes at once.
class RasterDiskCache {
public:
    // Some seventeen full-screen backgrounds at 720x1280, far more than a run draws.
    static constexpr uintmax_t kMaxBytes = 64 * 1024 * 1024;

    // Keeps nothing.
    RasterDiskCache() = default;
    // Keeps rasters in `folder`, made when the first is stored, up to `maxBytes`. Nothing when
    // the folder is empty or relative: a cache never lands in whatever the working folder is.
    explicit RasterDiskCache(std::filesystem::path folder, uintmax_t maxBytes = kMaxBytes)
        : m_Folder(folder.is_absolute() ? std::move(folder) : std::filesystem::path()),
          m_MaxBytes(maxBytes) {}

    // The raster stored for a sprite file of these bytes at `width` x `height`, or nothing.
    SurfacePtr Load(std::string_view source, int width, int height) const;
    // Stores the ARGB8888 raster of a sprite file of these bytes; false when it cannot be.
    bool Store(std::string_view source, const SDL_Surface& pixels) const;

private:
    std::filesystem::path FileFor(uint64_t key, int width, int height) const;
    // Removes the least recently used files until the folder holds m_MaxBytes or less.
    void Trim() const;

    std::filesystem::path m_Folder;
    uintmax_t m_MaxBytes = kMaxBytes;
};

}  // namespace engine
