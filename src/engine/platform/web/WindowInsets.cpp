// A page reads the safe area from CSS: the page's #safe-area element is padded by
// env(safe-area-inset-*), which a phone's browser fills under `viewport-fit=cover` (a notch,
// rounded corners, a home bar).

#include "engine/sdl/WindowInsets.h"

#include <emscripten.h>

namespace {
// clang-format off
EM_JS(void, ReadSafeInsets, (float* sides), {
    const probe = document.getElementById("safe-area");
    const style = probe ? getComputedStyle(probe) : {};
    const names = ["paddingTop", "paddingRight", "paddingBottom", "paddingLeft"];
    names.forEach((name, i) => { HEAPF32[(sides >> 2) + i] = parseFloat(style[name]) || 0; });
});
// clang-format on
}  // namespace

namespace engine {

Insets WindowInsets::Read() {
    float sides[4] = {};
    ReadSafeInsets(sides);
    return {sides[0], sides[1], sides[2], sides[3]};
}

}  // namespace engine
