#include "engine/ui/Label.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

namespace {
// What a sized box keeps for its text when the padding takes it all: a width of 0 would set no
// limit at all.
constexpr float kNarrowestText = 1;
}  // namespace

TextBox Label::Box() const {
    Vec2 size = transform().size;
    float width = size.x > 0 ? std::max(kNarrowestText, size.x - padLeft - padRight) : 0;
    // No height limit with growHeight: the height follows the text.
    float height = growHeight ? 0 : size.y;
    return {width, height, wrap, shrinkToFit, minFontSize};
}

Rect Label::WorldTextRect() const {
    const Transform& t = transform();
    Rect rect = t.WorldRect();
    float scale = t.WorldScale().x;
    rect.x += padLeft * scale;
    rect.w = Box().width * scale;
    return rect;
}

const TextLayout& Label::Layout(TextMeasurer& measurer) const {
    CacheKey key{text, fontSize, Box()};
    if (m_CacheKey != key) {
        m_Layout = LayOutText(ParseRuns(text), fontSize, key.box, measurer);
        m_CacheKey = std::move(key);
    }
    return m_Layout;
}

void Label::LateFit(TextMeasurer& measurer) {
    if (!growHeight) {
        return;
    }
    Transform& t = transform();
    float height = Layout(measurer).Height();
    if (height != t.size.y) {
        // Growing from 40 to 100 at scale 1 adds 30, since the position is the box's centre.
        t.localPosition.y += (height - t.size.y) / 2 * t.localScale.y;
        t.size.y = height;
    }
}

}  // namespace engine
