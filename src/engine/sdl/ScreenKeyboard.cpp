// SDL alone opens what a platform has for text.

#include "engine/sdl/ScreenKeyboard.h"

#include <SDL.h>

namespace engine {

void ScreenKeyboard::Show(bool shown) {
    shown ? SDL_StartTextInput() : SDL_StopTextInput();
}

}  // namespace engine
