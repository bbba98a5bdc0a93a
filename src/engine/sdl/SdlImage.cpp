/*
 * Loads the SDL2_image library at run time on first use and gives callers one table of its
 * functions, shared by the whole process. The outcome is settled once, so a failed load is not
 * tried again and later callers get the same reason.
 */
#include "engine/sdl/SdlImage.h"

#include <optional>
#include <string>

#include "engine/sdl/SdlLibrary.h"

namespace engine {

namespace {
constexpr const char* kImageLibrary = "libSDL2_image-2.0.so.0";

// The library's functions, or why there are none (SDL's error text is per thread: kept for all).
struct Opened {
    std::optional<SdlImage> image;
    std::string error;
};

Opened Open() {
    void* library = SDL_LoadObject(kImageLibrary);
    if (!library) {
        return {std::nullopt, SDL_GetError()};
    }
    SdlImage image;
    if (!Bind(library, "IMG_LoadSizedSVG_RW", image.LoadSizedSVG_RW) ||
        !Bind(library, "IMG_Load_RW", image.Load_RW) ||
        !Bind(library, "IMG_SavePNG", image.SavePNG)) {
        // Copied before the unload, since a later SDL call may replace the error text.
        std::string error = SDL_GetError();
        SDL_UnloadObject(library);
        return {std::nullopt, error};
    }
    return {image, {}};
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

bool SdlImage::SavePng(SDL_Surface* surface, const std::string& path) {
    const SdlImage* image = Get();
    return image && image->SavePNG(surface, path.c_str()) == 0;
}

}  // namespace engine
