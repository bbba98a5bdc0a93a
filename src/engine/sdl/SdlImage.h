#pragma once

#include <SDL_image.h>

#include <string>

namespace engine {

// The SDL2_image functions the backend calls. The library is opened when they are first needed,
// not linked: a start whose sprites all come from the raster folder never loads it, nor the
// image codecs (and the C++ runtime one of them needs) it brings.
struct SdlImage {
    decltype(&IMG_LoadSizedSVG_RW) LoadSizedSVG_RW = nullptr;
    decltype(&IMG_Load_RW) Load_RW = nullptr;
    decltype(&IMG_SavePNG_RW) SavePNG_RW = nullptr;

    // Opened once and kept for the run; null when it cannot be (SDL_GetError says why). Safe to
    // call from several threads at once.
    static const SdlImage* Get();
    // Writes `surface` as a PNG file at `path`, whole or not at all (RegularFile::WriteWhole):
    // why it cannot, or an empty text when it was written.
    static std::string SavePng(SDL_Surface* surface, const std::string& path);
};

}  // namespace engine
