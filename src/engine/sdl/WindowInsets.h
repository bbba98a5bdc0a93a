#pragma once

#include "engine/core/Platform.h"

namespace engine {

// What the platform tells of the window's safe area, in window coordinates (a page's CSS
// pixels): a desktop window has none; a page reads its env(safe-area-inset-*).
class WindowInsets {
public:
    static Insets Read();
};

}  // namespace engine
