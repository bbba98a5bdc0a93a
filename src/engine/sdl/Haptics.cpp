#include "engine/sdl/Haptics.h"

#include <SDL.h>

namespace engine {

namespace {
// Strength of a pulse, of SDL's 0 to 1: felt, not a buzz.
constexpr float kStrength = 0.6f;

// The first haptic device with rumble, opened once; none when there is none.
SDL_Haptic* Rumbler() {
    static SDL_Haptic* haptic = []() -> SDL_Haptic* {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() < 1) {
            return nullptr;
        }
        SDL_Haptic* opened = SDL_HapticOpen(0);
        if (opened && SDL_HapticRumbleInit(opened) != 0) {
            SDL_HapticClose(opened);
            return nullptr;
        }
        return opened;
    }();
    return haptic;
}
}  // namespace

void Haptics::Pulse(int milliseconds) {
    if (SDL_Haptic* haptic = Rumbler()) {
        SDL_HapticRumblePlay(haptic, kStrength, static_cast<Uint32>(milliseconds));
    }
}

}  // namespace engine
