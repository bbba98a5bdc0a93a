// The program runs its own frames, paced by the platform's sleeps; scripts come by its command
// line.

#include "engine/sdl/FrameLoop.h"

namespace engine {

void FrameLoop::Run(std::function<bool()> frame, std::function<void()> finish, Script) {
    while (frame()) {
    }
    finish();
}

}  // namespace engine
