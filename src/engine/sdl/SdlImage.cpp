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
    auto image = OpenLibrary<SdlImage>(kImageLibrary, [](void* library, SdlImage& functions) {
        return Bind(library, "IMG_LoadSizedSVG_RW", functions.LoadSizedSVG_RW) &&
               Bind(library, "IMG_Load_RW", functions.Load_RW) &&
               Bind(library, "IMG_SavePNG", functions.SavePNG);
    });
    return {image, image ? std::string() : SDL_GetError()};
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
