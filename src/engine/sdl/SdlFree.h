#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace engine {

// The deleter of an SDL object: the library's own free function for it.
template <auto Free>
struct SdlFree {
    template <class T>
    void operator()(T* object) const {
        Free(object);
    }
};

using WindowPtr = std::unique_ptr<SDL_Window, SdlFree<SDL_DestroyWindow>>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlFree<SDL_DestroyRenderer>>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlFree<SDL_FreeSurface>>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlFree<SDL_DestroyTexture>>;
using FontPtr = std::unique_ptr<TTF_Font, SdlFree<TTF_CloseFont>>;

}  // namespace engine
