#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

class FontLibrary;
class GameObject;
class TextMeasurer;

// A part of a scene drawn into a picture of its own, offscreen, by SDL's software renderer with
// the real fonts and sprites: the same pixels on every platform, whatever the window shows.
class OffscreenPicture {
public:
    // `root`'s active subtree, its box filling `pixels` (WorldPainter::PaintTree), as PNG bytes.
    // Empty, and `why` says why, when it cannot be drawn (a size of no pixels, no memory).
    static std::string Draw(GameObject& root, Vec2 pixels, FontLibrary& fonts,
                            TextMeasurer& measurer, std::string& why);
};

}  // namespace engine
