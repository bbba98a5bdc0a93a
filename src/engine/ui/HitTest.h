#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class World;
class GameObject;
class ScrollView;

struct Hit {
    // The topmost active widget under the point with a Button, Collider or Input.
    Ref<GameObject> target;
    // The scroll view a drag from the point moves: the topmost one under the point that lies
    // above the target (a list over a modal backdrop), else the one around the target.
    Ref<ScrollView> scroll;
};

// The side, in design pixels, below which a button is smaller than a thumb: 48 dp on a phone
// 360 dp wide, as the 720-wide design is drawn there.
constexpr float kMinTouchSide = 96;

// Where a widget with `box` takes taps when it is a button: the box, grown about its centre to
// kMinTouchSide on a side that is shorter.
Rect TouchArea(const Rect& box);

// Looks for what a tap at `point` (design pixels) reaches. Draw order is tree order, so later
// children lie on top; a scroll view's content is reachable only inside the scroll view's box; a
// widget with a full-bleed sprite is reached anywhere, as it is drawn over the whole window.
//   the point on a widget's own box          the topmost such widget
//   else, or on a box that is no button's,   the topmost button whose touch area holds the point,
//   near a small button drawn above it       if it is drawn above that widget
// so a tap on a picture always goes to what it shows, and one beside a small button to it.
Hit HitTest(World& world, Vec2 point);

// The topmost active widget whose Button or Collider is marked for the back key, or empty.
Ref<GameObject> BackKeyTarget(World& world);

// The topmost active scroll view whose content runs past it, which the scrolling keys move, or
// empty.
Ref<ScrollView> ScrollKeyTarget(World& world);

}  // namespace engine
