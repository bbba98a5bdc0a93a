#pragma once

#include <SDL.h>

namespace engine {

// Binds `function` to the symbol `name` of a library opened with SDL_LoadObject; false when the
// library has no such symbol.
template <class Function>
bool Bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
    return function != nullptr;
}

}  // namespace engine
