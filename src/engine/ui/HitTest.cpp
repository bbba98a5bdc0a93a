#include "engine/ui/HitTest.h"

#include <optional>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Input.h"
#include "engine/ui/ScrollView.h"

namespace engine {

namespace {
bool CatchesTaps(const GameObject& object) {
    return object.GetComponent<Button>() || object.GetComponent<Collider>() ||
           object.GetComponent<Input>();
}

struct Search {
    Vec2 point;
    Hit hit;
    Ref<ScrollView> topmostScroll;

    void Visit(GameObject& object, std::optional<Rect> clip, Ref<ScrollView> enclosing) {
        if (!object.activeSelf()) {
            return;
        }
        Rect box = object.transform().WorldRect();
        bool inside = box.Contains(point) && (!clip || clip->Contains(point));
        if (inside && CatchesTaps(object)) {
            hit = {object.self(), enclosing};
            topmostScroll = {};  // the target lies on top of the scroll views seen so far
        }
        if (auto scroll = object.GetComponent<ScrollView>()) {
            if (inside) {
                topmostScroll = scroll;
            }
            clip = clip ? clip->Intersect(box) : box;
            enclosing = scroll;
        }
        Transform& t = object.transform();
        for (int i = 0; i < t.childCount(); ++i) {
            if (auto child = t.GetChild(i)) {
                Visit(*child->gameObject().Get(), clip, enclosing);
            }
        }
    }
};
}  // namespace

Hit HitTest(World& world, Vec2 point) {
    Search search{point, {}, {}};
    auto roots = world.Roots();
    for (auto& root : roots) {
        search.Visit(*root, std::nullopt, {});
    }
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

void FindBackKeyTarget(GameObject& object, Ref<GameObject>& topmost) {
    if (!object.activeSelf()) {
        return;
    }
    if (TakesBackKey(object)) {
        topmost = object.self();
    }
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        if (auto child = t.GetChild(i)) {
            FindBackKeyTarget(*child->gameObject().Get(), topmost);
        }
    }
}
}  // namespace

Ref<GameObject> BackKeyTarget(World& world) {
    Ref<GameObject> topmost;
    auto roots = world.Roots();
    for (auto& root : roots) {
        FindBackKeyTarget(*root, topmost);
    }
    return topmost;
}

}  // namespace engine
