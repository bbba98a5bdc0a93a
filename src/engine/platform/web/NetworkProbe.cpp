// A page has no network interfaces to list; the browser says whether it is online.

#include "engine/sdl/NetworkProbe.h"

#include <emscripten.h>

namespace {
// clang-format off
EM_JS(int, BrowserOnline, (), {
    return navigator.onLine ? 1 : 0;
});
// clang-format on
}  // namespace

namespace engine {

NetworkReachability NetworkProbe::Probe() {
    return BrowserOnline() ? NetworkReachability::ReachableViaLocalAreaNetwork
                           : NetworkReachability::NotReachable;
}

}  // namespace engine
