#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A camera: its aspect ratio (width / height) and its viewport, a rectangle in fractions of the
// screen (0..1). The main camera's aspect follows the screen; the UI is drawn in the viewport of
// the first camera that is not the main one (or of the main one when it is alone).
class Camera : public ComponentOf<Camera> {
public:
    bool isMain = false;
    float aspect = 720.0f / 1280.0f;
    Rect rect{0, 0, 1, 1};
};

}  // namespace engine
