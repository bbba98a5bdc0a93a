#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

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

float ScrollView::reach() const {
    const Transform& t = transform();
    Vec2 view = t.size;
    Bounds bounds{-view.y / 2, view.y / 2, -view.x / 2, view.x / 2};
    Extend(t, bounds);
    if (movement == Movement::Vertical) {
        return std::max(0.0f, (bounds.bottom - bounds.top) - view.y);
    }
    return std::max(0.0f, (bounds.right - bounds.left) - view.x);
}

float ScrollView::length() const {
    return movement == Movement::Vertical ? transform().size.y : transform().size.x;
}

float ScrollView::position() const {
    Vec2 offset = transform().contentOffset;
    return -(movement == Movement::Vertical ? offset.y : offset.x);
}

Vec2 ScrollView::offset() const {
    return transform().contentOffset;
}

bool ScrollView::MoveTo(float position) {
    float to = std::clamp(position, 0.0f, reach());
    Vec2& offset = transform().contentOffset;
    (movement == Movement::Vertical ? offset.y : offset.x) = -to;
    return to == position;
}

void ScrollView::ScrollTo(float position) {
    m_Speed = 0;
    MoveTo(position);
}

void ScrollView::ScrollBy(float distance) {
    ScrollTo(position() + distance);
}

void ScrollView::Drag(Vec2 delta) {
    ScrollBy(-(movement == Movement::Vertical ? delta.y : delta.x));
}

void ScrollView::ResetPosition() {
    ScrollTo(0);
}

void ScrollView::ScrollIntoView(const Rect& box) {
    Rect view = transform().WorldRect();
    bool vertical = movement == Movement::Vertical;
    float scale = vertical ? transform().WorldScale().y : transform().WorldScale().x;
    if (scale == 0) {
        return;
    }
    float boxStart = vertical ? box.y : box.x;
    float boxLength = vertical ? box.h : box.w;
    float viewStart = vertical ? view.y : view.x;
    float viewLength = vertical ? view.h : view.w;
    // On screen the content moves `scale` pixels for each of its own.
    float past = boxStart + boxLength - (viewStart + viewLength);
    float before = viewStart - boxStart;
    if (before > 0 || boxLength > viewLength) {
        ScrollBy(-before / scale);
    } else if (past > 0) {
        ScrollBy(past / scale);
    }
}

void ScrollView::Press(double time) {
    m_Speed = 0;
    m_Samples.clear();
    Record(time);
}

void ScrollView::Follow(Vec2 delta, double time) {
    Drag(delta);
    Record(time);
}

void ScrollView::Release(double time) {
    Record(time);
    m_Speed = ReleaseSpeed();
    m_Samples.clear();
}

void ScrollView::Record(double time) {
    m_Samples.push_back({time, position()});
    std::erase_if(m_Samples,
                  [time](const Sample& sample) { return sample.time < time - kSpeedWindow; });
}

float ScrollView::ReleaseSpeed() const {
    const Sample& first = m_Samples.front();
    const Sample& last = m_Samples.back();
    double span = last.time - first.time;
    if (span <= 0) {
        return 0;
    }
    float speed = static_cast<float>((last.position - first.position) / span);
    if (std::abs(speed) < kMinFlingSpeed) {
        return 0;
    }
    return std::clamp(speed, -kMaxFlingSpeed, kMaxFlingSpeed);
}

void ScrollView::LateAnimate(float delta) {
    if (m_Speed == 0 || delta <= 0) {
        return;
    }
    // The speed decays exponentially in time, so a fling covers the same ground at any frame rate:
    // over `delta` it moves the integral of that speed.
    float rate = -std::log(kFlingDecay) / kDecayStep;
    float decay = std::exp(-rate * delta);
    float travel = m_Speed * (1 - decay) / rate;
    m_Speed *= decay;
    bool free = MoveTo(position() + travel);
    if (!free || std::abs(m_Speed) < kStopSpeed) {
        m_Speed = 0;
    }
}

ScrollView::Cues ScrollView::cues() const {
    Cues cues;
    float reach = this->reach();
    if (movement != Movement::Vertical || reach <= 0) {
        return cues;
    }
    float left = reach - position();
    cues.strength = fadeLength > 0 ? std::clamp(left / fadeLength, 0.0f, 1.0f) : (left > 0 ? 1 : 0);
    Rect view = transform().WorldRect();
    float scale = transform().WorldScale().y;
    float fade = fadeLength * scale;
    cues.fade = {view.x, view.y + view.h - fade, view.w, fade};
    cues.indicator = IndicatorBox(view, scale, reach);
    return cues;
}

Rect ScrollView::IndicatorBox(const Rect& view, float scale, float reach) const {
    float inset = indicatorInset * scale;
    float width = indicatorWidth * scale;
    float track = std::max(0.0f, view.h - 2 * inset);
    float shown = length() / (length() + reach);
    float bar = std::min(track, std::max(kMinIndicatorLength * scale, track * shown));
    float travelled = position() / reach;
    return {view.x + view.w - inset - width, view.y + inset + (track - bar) * travelled, width,
            bar};
}

}  // namespace engine
