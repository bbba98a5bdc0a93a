// A page pulses through navigator.vibrate, where the browser has it (Android's do; others ignore
// it).

#include "engine/sdl/Haptics.h"

#include <emscripten.h>

namespace {
// clang-format off
EM_JS(void, VibrateDevice, (int milliseconds), {
    if (navigator.vibrate) {
        navigator.vibrate(milliseconds);
    }
});
// clang-format on
}  // namespace

namespace engine {

void Haptics::Pulse(int milliseconds) {
    VibrateDevice(milliseconds);
}

}  // namespace engine
