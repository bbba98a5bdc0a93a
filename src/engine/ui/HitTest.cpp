#include "engine/ui/HitTest.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/TreeWalk.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Input.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"

namespace engine {

namespace {
bool CatchesTaps(const GameObject& object) {
    return object.GetComponent<Button>() || object.GetComponent<Collider>() ||
           object.GetComponent<Input>();
}

// A full-bleed picture is seen over the whole window, past every clip, so every tap lands on it.
bool CoversWindow(const GameObject& object) {
    auto sprite = object.GetComponent<Sprite>();
    return sprite && sprite->CoversWindow();
}

// The scroll views around a subtree: the box they leave visible, and the nearest one.
struct Around {
    std::optional<Rect> clip;
    Ref<ScrollView> scroll;
};

// A hit and where it stands in draw order.
struct Found {
    Hit hit;
    int order = -1;
};

struct Search {
    Vec2 point;
    Found exact;
    Found near;  // a small button whose touch area, not its box, holds the point
    Ref<ScrollView> topmostScroll;
    int order = 0;

    Walk Visit(GameObject& object, Around& around) {
        Rect box = object.transform().WorldRect();
        bool visible = !around.clip || around.clip->Contains(point);
        bool inside = CoversWindow(object) || (box.Contains(point) && visible);
        ++order;
        if (inside && CatchesTaps(object)) {
            exact = {{object.self(), around.scroll}, order};
            topmostScroll = {};  // the target lies on top of the scroll views seen so far
        } else if (visible && object.GetComponent<Button>() && TouchArea(box).Contains(point)) {
            near = {{object.self(), around.scroll}, order};
        }
        if (auto scroll = object.GetComponent<ScrollView>()) {
            if (inside) {
                topmostScroll = scroll;
            }
            around.clip = around.clip ? around.clip->Intersect(box) : box;
            around.scroll = scroll;
        }
        return Walk::Continue;
    }

    Hit Result() const {
        bool onButton = exact.hit.target && exact.hit.target->GetComponent<Button>();
        if (near.hit.target && !onButton && near.order > exact.order) {
            return near.hit;
        }
        Hit hit = exact.hit;
        if (topmostScroll) {
            hit.scroll = topmostScroll;
        }
        return hit;
    }
};
}  // namespace

Rect TouchArea(const Rect& box) {
    Vec2 size{std::max(box.w, kMinTouchSide), std::max(box.h, kMinTouchSide)};
    return Rect::FromCentre(box.Centre(), size);
}

Hit HitTest(World& world, Vec2 point) {
    Search search{point, {}, {}, {}};
    WalkActive(world.Roots(), Around{},
               [&](GameObject& object, Around& around) { return search.Visit(object, around); });
    return search.Result();
}

namespace {
bool TakesBackKey(const GameObject& object) {
    auto button = object.GetComponent<Button>();
    auto collider = object.GetComponent<Collider>();
    return (button && button->backKey) || (collider && collider->backKey);
}

// The last active object in draw order, the topmost, for which `pick` gives a reference.
template <class Pick>
auto Topmost(World& world, Pick pick) {
    decltype(pick(std::declval<GameObject&>())) topmost;
    WalkActive(world.Roots(), [&](GameObject& object) {
        if (auto picked = pick(object)) {
            topmost = picked;
        }
        return Walk::Continue;
    });
    return topmost;
}
}  // namespace

Ref<GameObject> BackKeyTarget(World& world) {
    return Topmost(world, [](GameObject& object) {
        return TakesBackKey(object) ? object.self() : Ref<GameObject>{};
    });
}

Ref<ScrollView> ScrollKeyTarget(World& world) {
    return Topmost(world, [](GameObject& object) {
        auto scroll = object.GetComponent<ScrollView>();
        return scroll && scroll->reach() > 0 ? scroll : Ref<ScrollView>{};
    });
}

}  // namespace engine
