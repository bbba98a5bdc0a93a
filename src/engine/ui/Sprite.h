#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A picture from the sprite folder, drawn in the widget's size.
class Sprite : public ComponentOf<Sprite> {
public:
    std::string spriteName;
    Color color{255, 255, 255, 255};
    // Grown, about its centre and keeping its shape, until it covers the whole window: a screen
    // background or a backdrop never leaves a band on a screen of another shape.
    bool fullBleed = false;

    // Sizes the widget to the sprite's own size; a missing sprite leaves the size as it is.
    void MakePixelPerfect();
    // Drawn over the whole window: full-bleed, with a picture and a box of some size to grow.
    bool CoversWindow() const;
};

}  // namespace engine
