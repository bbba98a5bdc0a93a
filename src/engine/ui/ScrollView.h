#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Clips its children to its own box and lets a drag move them along one axis, as far as their
// extent allows.
class ScrollView : public ComponentOf<ScrollView> {
public:
    enum class Movement { Vertical, Horizontal };

    Movement movement = Movement::Vertical;

    // Moves the content by a drag of `delta` design pixels, kept within the content's extent.
    void Drag(Vec2 delta);
    // Puts the content back to where it started.
    void ResetPosition();
    // The content's offset from its start.
    Vec2 offset() const;

private:
    // How far the content may move from its start: 0 down to -(content length - view length).
    float Reach() const;
};

}  // namespace engine
