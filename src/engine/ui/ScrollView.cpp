/*
 * Scrolls by changing the contentOffset of the view's own transform: 0 at the start, negative once
 * moved. Each Drag measures the active descendants again through Reach, so content that was added,
 * hidden or resized changes the limit without any notice to the view.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TreeWalk.h"

namespace engine {

namespace {
// Where a parent's content starts, relative to the scroll view's unshifted content, and its scale.
struct Placement {
    Vec2 origin;
    Vec2 scale{1, 1};
};

// Starts as the view's own box and only grows.
struct Bounds {
    float top, bottom, left, right;

    void Include(const Rect& box) {
        top = std::min(top, box.y);
        bottom = std::max(bottom, box.y + box.h);
        left = std::min(left, box.x);
        right = std::max(right, box.x + box.w);
    }
};

// Grows `bounds` to every active descendant's box, relative to the scroll view's unshifted content.
void Extend(const Transform& view, Bounds& bounds) {
    for (Transform& child : view.children()) {
        WalkActive(*child.gameObject(), Placement{}, [&](GameObject& object, Placement& at) {
            const Transform& t = object.transform();
            // A parent's scale applies to its children's positions: origin 100, local position 10
            // and scale 2 give 120.
            Vec2 position = at.origin + t.localPosition * at.scale;
            Vec2 scale = at.scale * t.localScale;
            // A widget without a size adds nothing itself, but its children are still visited.
            if (t.size.x > 0 && t.size.y > 0) {
                bounds.Include(Rect::FromCentre(position, t.size * scale));
            }
            // The children of this object start from here, its own scrolling included.
            at = {position + t.contentOffset * scale, scale};
            return Walk::Continue;
        });
    }
}
}  // namespace

float ScrollView::Reach() const {
    const Transform& t = transform();
    Vec2 view = t.size;
    // Coordinates are relative to the view's centre. A view 400 high spans -200 to 200; content
    // down to 500 makes 700, so the reach is 300.
    Bounds bounds{-view.y / 2, view.y / 2, -view.x / 2, view.x / 2};
    Extend(t, bounds);
    if (movement == Movement::Vertical) {
        return std::max(0.0f, (bounds.bottom - bounds.top) - view.y);
    }
    return std::max(0.0f, (bounds.right - bounds.left) - view.x);
}

void ScrollView::Drag(Vec2 delta) {
    Transform& t = transform();
    float reach = Reach();
    if (movement == Movement::Vertical) {
        // With a reach of 300, an offset of -250 dragged by -100 stops at -300.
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
