#include "engine/sdl/SdlImage.h"

#include <optional>
#include <string>

#include "engine/sdl/SdlLibrary.h"
#include "engine/services/RegularFile.h"

namespace engine {

namespace {
constexpr const char* kImageLibrary = "libSDL2_image-2.0.so.0";

// The library's functions, or why there are none (SDL's error text is per thread: kept for all).
struct Opened {
    std::optional<SdlImage> image;
    std::string error;
};

Opened Open() {
    auto image = OpenLibrary<SdlImage>(kImageLibrary, [](void* library, SdlImage& functions) {
        return Bind(library, "IMG_LoadSizedSVG_RW", functions.LoadSizedSVG_RW) &&
               Bind(library, "IMG_Load_RW", functions.Load_RW) &&
               Bind(library, "IMG_SavePNG_RW", functions.SavePNG_RW);
    });
    return {image, image ? std::string() : SDL_GetError()};
}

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

const SdlImage* SdlImage::Get() {
    static const Opened opened = Open();
    if (!opened.image) {
        SDL_SetError("%s", opened.error.c_str());
        return nullptr;
    }
    return &*opened.image;
}

std::string SdlImage::SavePng(SDL_Surface* surface, const std::string& path) {
    const SdlImage* image = Get();
    if (!image) {
        return SDL_GetError();
    }
    // Encoded in memory first: the file is then written whole, or not at all.
    std::string png;
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) {
        return SDL_GetError();
    }
    stream->hidden.unknown.data1 = &png;
    stream->write = AppendWritten;
    stream->seek = TellWritten;
    int saved = image->SavePNG_RW(surface, stream, 0);
    SDL_FreeRW(stream);
    return saved == 0 ? RegularFile::WriteWhole(path, png) : std::string(SDL_GetError());
}

}  // namespace engine
