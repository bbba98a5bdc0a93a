#include "engine/sdl/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/services/RegularFile.h"

namespace engine {

namespace {
// A stream that keeps what is written to it in the text its data points at.
size_t AppendWritten(SDL_RWops* stream, const void* bytes, size_t size, size_t count) {
    static_cast<std::string*>(stream->hidden.unknown.data1)
        ->append(static_cast<const char*>(bytes), size * count);
    return count;
}

// Where such a stream stands: at the end of what was written. It cannot move.
Sint64 TellWritten(SDL_RWops* stream, Sint64 offset, int whence) {
    if (offset != 0 || whence != RW_SEEK_CUR) {
        return SDL_SetError("a stream into memory only grows");
    }
    return static_cast<Sint64>(static_cast<std::string*>(stream->hidden.unknown.data1)->size());
}
}  // namespace

std::string PngFile::Write(SDL_Surface* surface, const std::string& path) {
    // Encoded in memory first: the file is then written whole, or not at all.
    std::string png;
    std::string why = Encode(surface, png);
    return why.empty() ? RegularFile::WriteWhole(path, png) : why;
}

std::string PngFile::Encode(SDL_Surface* surface, std::string& png) {
    png.clear();
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) {
        return SDL_GetError();
    }
    stream->hidden.unknown.data1 = &png;
    stream->write = AppendWritten;
    stream->seek = TellWritten;
    int saved = IMG_SavePNG_RW(surface, stream, 0);
    SDL_FreeRW(stream);
    return saved == 0 ? std::string() : std::string(SDL_GetError());
}

}  // namespace engine
