#pragma once

#include "engine/core/Component.h"

namespace engine {

// A widget that catches taps and does nothing with them, so they never reach what lies beneath.
class Collider : public ComponentOf<Collider> {
public:
    // Marked, it also keeps the back key from the widgets beneath (see PointerInput).
    bool backKey = false;
};

}  // namespace engine
