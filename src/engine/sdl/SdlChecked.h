#pragma once

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace engine {

// What SDL made; throws std::runtime_error "what: SDL's reason" when it made nothing.
template <class T>
T Checked(T made, const char* what) {
    if (!made) {
        throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
    }
    return made;
}

}  // namespace engine
