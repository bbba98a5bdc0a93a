#include "engine/core/Platform.h"

#include <algorithm>

namespace engine {

Rect SafeDesignArea(Vec2 screenSize, const Insets& insets) {
    float scale = std::min(screenSize.x / kDesignSize.x, screenSize.y / kDesignSize.y);
    if (scale <= 0) {
        return Rect::FromCentre({}, kDesignSize);
    }
    Vec2 half = screenSize * 0.5f;
    Rect window{-half.x, -half.y, screenSize.x, screenSize.y};
    Rect safe{window.x + insets.left, window.y + insets.top,
              std::max(0.0f, window.w - insets.left - insets.right),
              std::max(0.0f, window.h - insets.top - insets.bottom)};
    return {safe.x / scale, safe.y / scale, safe.w / scale, safe.h / scale};
}

}  // namespace engine
