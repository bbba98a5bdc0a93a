#include "engine/sdl/WindowInsets.h"

namespace engine {

// A desktop window is all safe: SDL 2 tells of no notch.
Insets WindowInsets::Read() {
    return {};
}

}  // namespace engine
