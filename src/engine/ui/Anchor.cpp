#include "engine/ui/Anchor.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {
struct AxisPlacement {
    float shift;
    float growth;
};

// One axis: `moved` is how far the box's centre moved, `grown` how much longer it became.
AxisPlacement Place(Anchor::Edge edge, float moved, float grown) {
    switch (edge) {
        case Anchor::Edge::Start:
            return {moved - grown / 2, 0};
        case Anchor::Edge::End:
            return {moved + grown / 2, 0};
        case Anchor::Edge::Stretch:
            return {moved, grown};
        case Anchor::Edge::Centre:
            break;
    }
    return {moved, 0};
}
}  // namespace

bool HasSize(const Transform& widget) {
    return widget.size.x > 0 && widget.size.y > 0;
}

const Transform* Anchor::SizedAncestor(const Transform& widget) {
    const Transform* at = widget.parent();
    while (at && !HasSize(*at)) {
        at = at->parent();
    }
    return at;
}

void Anchor::LateArrange() {
    Transform& t = transform();
    Placement target = Target();
    t.localPosition = t.localPosition + target.shift - m_Applied.shift;
    t.size = t.size + target.growth - m_Applied.growth;
    m_Applied = target;
}

Anchor::Placement Anchor::Target() const {
    Rect box = Box();
    Vec2 moved = box.Centre();
    Vec2 grown = Vec2{box.w, box.h} - designBox;
    AxisPlacement x = Place(horizontal, moved.x, grown.x);
    AxisPlacement y = Place(vertical, moved.y, grown.y);
    return {{x.shift, y.shift}, {x.growth, y.growth}};
}

Rect Anchor::Box() const {
    const Transform* parent = transform().parent();
    if (!toWindow) {
        const Transform* sized = SizedAncestor(transform());
        return Rect::FromCentre({}, sized ? sized->size : designBox);
    }
    // The safe area is in window design units; the widget moves in its parent's.
    Rect safe = World::Current()->platform().SafeArea();
    Vec2 scale = parent ? parent->WorldScale() : Vec2{1, 1};
    if (scale.x == 0 || scale.y == 0) {
        return Rect::FromCentre({}, designBox);
    }
    Vec2 inverse{1 / scale.x, 1 / scale.y};
    return Rect::FromCentre(safe.Centre() * inverse, Vec2{safe.w, safe.h} * inverse);
}

}  // namespace engine
