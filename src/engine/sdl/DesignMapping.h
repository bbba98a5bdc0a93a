#pragma once

#include "engine/core/Math.h"
#include "engine/core/Platform.h"

namespace engine {

// A uniform scale and shift from design pixels (origin at the centre, y down) to screen pixels,
// and back.
class DesignMapping {
public:
    static constexpr Vec2 kDesignSize = engine::kDesignSize;

    // The 720x1280 design space fitted into `viewport` (fractions of a screen of `screenSize`
    // pixels): scaled uniformly as large as fits, centred, bars on the other sides.
    static DesignMapping Letterbox(Vec2 screenSize, Rect viewport);
    // The design rectangle `design` fitted into the screen rectangle `pixels`: scaled uniformly as
    // large as fits, centred.
    static DesignMapping Fit(const Rect& design, const Rect& pixels);

    Vec2 ToPixels(Vec2 design) const { return m_Centre + design * m_Scale; }
    Rect ToPixels(const Rect& design) const;
    // The design point under a screen pixel; the origin when the mapping is degenerate.
    Vec2 ToDesign(Vec2 pixels) const;
    // The design space's own rectangle on the screen.
    Rect DesignArea() const;
    // This mapping shrunk (or grown) by `factor` about the design point `pivot`.
    DesignMapping ScaledAbout(Vec2 pivot, float factor) const;

    // Screen pixels per design pixel.
    float scale() const { return m_Scale; }

private:
    DesignMapping(float scale, Vec2 centre) : m_Scale(scale), m_Centre(centre) {}

    float m_Scale;
    Vec2 m_Centre;  // where the design origin lands
};

}  // namespace engine
