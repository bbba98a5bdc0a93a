/*
 * Finds the overlap of two rectangles from their edges.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace engine {

Rect Rect::Intersect(const Rect& o) const {
    float left = std::max(x, o.x);
    float top = std::max(y, o.y);
    float right = std::min(x + w, o.x + o.w);
    float bottom = std::min(y + h, o.y + o.h);
    // Spans 0 to 2 and 5 to 7 give left 5 and right 2; the width becomes 0, not -3.
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

}  // namespace engine
