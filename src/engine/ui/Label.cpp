#include "engine/ui/Label.h"

#include "engine/core/Transform.h"

namespace engine {

const TextLayout& Label::Layout(TextMeasurer& measurer) const {
    Vec2 size = transform().size;
    CacheKey key{text, fontSize, size, wrap, shrinkToFit};
    if (m_CacheKey != key) {
        TextBox box{size.x, size.y, wrap, shrinkToFit};
        m_Layout = LayOutText(ParseRuns(text), fontSize, box, measurer);
        m_CacheKey = std::move(key);
    }
    return m_Layout;
}

}  // namespace engine
