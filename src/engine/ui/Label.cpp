/*
 * Lays out text, reusing the result while its inputs stay equal, and fits the widget's height to
 * it.
 */
#include "engine/ui/Label.h"

#include "engine/core/Transform.h"

namespace engine {

const TextLayout& Label::Layout(TextMeasurer& measurer) const {
    Vec2 size = transform().size;
    if (growHeight) {
        // Zero in the key too, so LateFit's resizing forces no new layout.
        size.y = 0;  // no height limit: the height follows the text
    }
    CacheKey key{text, fontSize, size, wrap, shrinkToFit, minFontSize};
    if (m_CacheKey != key) {
        TextBox box{size.x, size.y, wrap, shrinkToFit, minFontSize};
        m_Layout = LayOutText(ParseRuns(text), fontSize, box, measurer);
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
