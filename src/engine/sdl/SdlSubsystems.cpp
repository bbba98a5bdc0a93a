/*
 * Pairs SDL_InitSubSystem with SDL_QuitSubSystem on the same flags; a constructor that throws
 * leaves nothing for the destructor to quit.
 */
#include "engine/sdl/SdlSubsystems.h"

#include <stdexcept>
#include <string>

namespace engine {

SdlSubsystems::SdlSubsystems(Uint32 flags) : m_Flags(flags) {
    if (SDL_InitSubSystem(flags) != 0) {
        throw std::runtime_error(std::string("SDL cannot start: ") + SDL_GetError());
    }
}

SdlSubsystems::~SdlSubsystems() {
    SDL_QuitSubSystem(m_Flags);
}

}  // namespace engine
