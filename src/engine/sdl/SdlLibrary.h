#pragma once

#include <SDL.h>

#include <optional>
#include <string>

namespace engine {

// Binds `function` to the symbol `name` of a library opened with SDL_LoadObject; false when the
// library has no such symbol.
template <class Function>
bool Bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
    return function != nullptr;
}

// The functions of the library `name`, opened with SDL_LoadObject and bound by
// `bindAll(library, functions)`. Nothing when the library cannot be opened or lacks a function
// (SDL_GetError says why); the library is then closed again.
template <class Functions, class BindAll>
std::optional<Functions> OpenLibrary(const char* name, BindAll bindAll) {
    void* library = SDL_LoadObject(name);
    if (!library) {
        return std::nullopt;
    }
    Functions functions;
    if (!bindAll(library, functions)) {
        std::string error = SDL_GetError();
        SDL_UnloadObject(library);
        SDL_SetError("%s", error.c_str());
        return std::nullopt;
    }
    return functions;
}

}  // namespace engine
