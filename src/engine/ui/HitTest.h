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

// Looks for what a tap at `point` (design pixels) reaches. Draw order is tree order, so later
// children lie on top; a scroll view's content is reachable only inside the scroll view's box; a
// widget with a full-bleed sprite is reached anywhere, as it is drawn over the whole window.
Hit HitTest(World& world, Vec2 point);

// The topmost active widget whose Button or Collider is marked for the back key, or empty.
Ref<GameObject> BackKeyTarget(World& world);

}  // namespace engine
