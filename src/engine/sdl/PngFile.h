#pragma once

#include <string>

struct SDL_Surface;

namespace engine {

// Pictures written as PNG files by SDL2_image.
class PngFile {
public:
    // Writes `surface` as a PNG file at `path`, whole or not at all (RegularFile::WriteWhole):
    // why it cannot, or an empty text when it was written.
    static std::string Write(SDL_Surface* surface, const std::string& path);
    // Encodes `surface` as a PNG into `png`: why it cannot, or an empty text when it was.
    static std::string Encode(SDL_Surface* surface, std::string& png);
};

}  // namespace engine
