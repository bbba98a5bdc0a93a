#include "engine/sdl/DesignMapping.h"

#include <algorithm>

namespace engine {

DesignMapping DesignMapping::Letterbox(Vec2 screenSize, Rect viewport) {
    Rect pixels{viewport.x * screenSize.x, viewport.y * screenSize.y, viewport.w * screenSize.x,
                viewport.h * screenSize.y};
    return Fit(Rect::FromCentre({}, kDesignSize), pixels);
}

DesignMapping DesignMapping::Fit(const Rect& design, const Rect& pixels) {
    if (design.w <= 0 || design.h <= 0) {
        return DesignMapping(0, pixels.Centre());
    }
    float scale = std::max(std::min(pixels.w / design.w, pixels.h / design.h), 0.0f);
    return DesignMapping(scale, pixels.Centre() - design.Centre() * scale);
}

Rect DesignMapping::ToPixels(const Rect& design) const {
    Vec2 corner = ToPixels(Vec2{design.x, design.y});
    return {corner.x, corner.y, design.w * m_Scale, design.h * m_Scale};
}

Vec2 DesignMapping::ToDesign(Vec2 pixels) const {
    // A zero scale has no inverse.
    if (m_Scale <= 0) {
        return {};
    }
    return (pixels - m_Centre) * (1 / m_Scale);
}

Rect DesignMapping::DesignArea() const {
    return ToPixels(Rect::FromCentre({}, kDesignSize));
}

// At scale 2, halving about a pivot at 100 moves the centre by 100, so the pivot stays 200 pixels
// from the old centre.
DesignMapping DesignMapping::ScaledAbout(Vec2 pivot, float factor) const {
    // The pivot stays where it is on the screen; everything else moves towards it.
    return DesignMapping(m_Scale * factor, m_Centre + pivot * (m_Scale * (1 - factor)));
}

}  // namespace engine
