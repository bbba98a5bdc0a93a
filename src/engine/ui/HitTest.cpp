#include "engine/ui/HitTest.h"

#include <optional>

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

struct Search {
    Vec2 point;
    Hit hit;
    Ref<ScrollView> topmostScroll;

    Walk Visit(GameObject& object, Around& around) {
        Rect box = object.transform().WorldRect();
        bool inside = CoversWindow(object) ||
                      (box.Contains(point) && (!around.clip || around.clip->Contains(point)));
        if (inside && CatchesTaps(object)) {
            hit = {object.self(), around.scroll};
            topmostScroll = {};  // the target lies on top of the scroll views seen so far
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
};
}  // namespace

Hit HitTest(World& world, Vec2 point) {
    Search search{point, {}, {}};
    WalkActive(world.Roots(), Around{},
               [&](GameObject& object, Around& around) { return search.Visit(object, around); });
    if (search.topmostScroll) {
        search.hit.scroll = search.topmostScroll;
    }
    return search.hit;
}

namespace {
bool TakesBackKey(const GameObject& object) {
    auto button = object.GetComponent<Button>();
    auto collider = object.GetComponent<Collider>();
    return (button && button->backKey) || (collider && collider->backKey);
}
}  // namespace

Ref<GameObject> BackKeyTarget(World& world) {
    Ref<GameObject> topmost;
    WalkActive(world.Roots(), [&](GameObject& object) {
        if (TakesBackKey(object)) {
            topmost = object.self();
        }
        return Walk::Continue;
    });
    return topmost;
}

}  // namespace engine
