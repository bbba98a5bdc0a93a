#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// The extent of every active descendant's box, relative to the scroll view's unshifted content.
void Extend(const Transform& t, Vec2 origin, Vec2 scale, float& top, float& bottom, float& left,
            float& right) {
    for (int i = 0; i < t.childCount(); ++i) {
        auto child = t.GetChild(i);
        if (!child->gameObject()->activeSelf()) {
            continue;
        }
        Vec2 position = origin + child->localPosition * scale;
        Vec2 childScale = scale * child->localScale;
        Rect box = Rect::FromCentre(position, child->size * childScale);
        if (child->size.x > 0 && child->size.y > 0) {
            top = std::min(top, box.y);
            bottom = std::max(bottom, box.y + box.h);
            left = std::min(left, box.x);
            right = std::max(right, box.x + box.w);
        }
        Extend(*child, position + child->contentOffset * childScale, childScale, top, bottom, left,
               right);
    }
}
}  // namespace

float ScrollView::Reach() const {
    const Transform& t = transform();
    Vec2 view = t.size;
    float top = -view.y / 2, bottom = view.y / 2, left = -view.x / 2, right = view.x / 2;
    Extend(t, {}, {1, 1}, top, bottom, left, right);
    if (movement == Movement::Vertical) {
        return std::max(0.0f, (bottom - top) - view.y);
    }
    return std::max(0.0f, (right - left) - view.x);
}

void ScrollView::Drag(Vec2 delta) {
    Transform& t = transform();
    float reach = Reach();
    if (movement == Movement::Vertical) {
        t.contentOffset.y = std::clamp(t.contentOffset.y + delta.y, -reach, 0.0f);
    } else {
        t.contentOffset.x = std::clamp(t.contentOffset.x + delta.x, -reach, 0.0f);
    }
}

void ScrollView::ResetPosition() {
    transform().contentOffset = {};
}

Vec2 ScrollView::offset() const {
    return transform().contentOffset;
}

}  // namespace engine
