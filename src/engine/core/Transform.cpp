/*
 * Moves scene objects between the lists that own them and works out their world placement from the
 * chain of parents. An attached object sits in one list, its parent's m_Children or its world's
 * m_Roots, and m_Parent is a bare pointer that must change together with that list. SetParent asks
 * CanMoveUnder, takes the object out with TakeFromOwner and then adds it to the new list. World
 * position and scale are not cached: each call climbs the parents again.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Only an object some tree or holder owns has a place to leave or to offer; the stand-in of an
// empty reference has neither, and ownership calls on it would throw.
bool IsOwned(const GameObject& object) {
    return !object.weak_from_this().expired();
}
}  // namespace

Ref<GameObject> Transform::gameObject() const {
    return m_Owner->self();
}

Transform& Transform::Children::Iterator::operator*() const {
    return m_Parent->m_Children[m_Index]->transform();
}

Ref<Transform> Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) {
        return {};
    }
    GameObject* child = m_Children[static_cast<size_t>(i)].get();
    return Ref<Transform>(child->weak_from_this(), &child->transform());
}

int Transform::GetSiblingIndex() const {
    const auto* siblings = m_Parent ? &m_Parent->m_Children
                                    : (m_Owner->m_World ? &m_Owner->m_World->m_Roots : nullptr);
    // No parent and no world means no list to search.
    if (!siblings) {
        return 0;
    }
    auto it = std::find_if(siblings->begin(), siblings->end(),
                           [&](const auto& sibling) { return sibling.get() == m_Owner; });
    return static_cast<int>(it - siblings->begin());
}

std::shared_ptr<GameObject> Transform::TakeFromOwner() {
    std::vector<std::shared_ptr<GameObject>>* siblings = nullptr;
    if (m_Parent) {
        siblings = &m_Parent->m_Children;
    } else if (m_Owner->m_World) {
        siblings = &m_Owner->m_World->m_Roots;
    }
    // Taken before the erase, which may drop the last other owner and would then destroy the
    // object in the middle of this call. The caller has to store or hold the result for the same
    // reason.
    std::shared_ptr<GameObject> self = m_Owner->shared_from_this();
    if (siblings) {
        std::erase(*siblings, self);
    }
    m_Parent = nullptr;
    return self;
}

bool Transform::CanMoveUnder(const Transform* parent) const {
    // The present parent is refused too, so setting it again neither moves the object to the end
    // of the list nor touches its placement.
    if (m_Owner->IsDestroyed() || parent == m_Parent || !IsOwned(*m_Owner)) {
        return false;
    }
    if (parent && !IsOwned(*parent->m_Owner)) {
        return false;
    }
    for (const Transform* t = parent; t; t = t->m_Parent) {
        if (t == this) {
            return false;  // an object cannot move under its own subtree
        }
    }
    return true;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (!CanMoveUnder(parent)) {
        return;
    }
    // Read before the move, since both climb the m_Parent chain that TakeFromOwner cuts.
    Vec2 worldPosition = WorldPosition();
    Vec2 worldScale = WorldScale();
    std::shared_ptr<GameObject> self = TakeFromOwner();
    if (parent) {
        m_Parent = parent;
        parent->m_Children.push_back(self);
    } else if (m_Owner->m_World) {
        m_Owner->m_World->m_Roots.push_back(self);
    }
    // Solves WorldPosition for localPosition. With the parent at (100, 0), scale 2 and
    // contentOffset (0, 10), a world position of (140, 60) gives an offset of (40, 60), divided to
    // (20, 30), less the content offset: (20, 20).
    if (worldPositionStays) {
        Vec2 parentScale = parent ? parent->WorldScale() : Vec2{1, 1};
        Vec2 parentPosition = parent ? parent->WorldPosition() : Vec2{};
        Vec2 parentOffset = parent ? parent->contentOffset : Vec2{};
        Vec2 offset = worldPosition - parentPosition;
        localScale = {worldScale.x / parentScale.x, worldScale.y / parentScale.y};
        localPosition = Vec2{offset.x / parentScale.x, offset.y / parentScale.y} - parentOffset;
    }
}

void Transform::DetachChildren() {
    // A copy, because SetParent erases each child from m_Children while the loop runs.
    auto children = m_Children;
    for (auto& child : children) {
        child->transform().SetParent(nullptr);
    }
}

Vec2 Transform::WorldScale() const {
    Vec2 scale = localScale;
    for (const Transform* t = m_Parent; t; t = t->m_Parent) {
        scale = scale * t->localScale;
    }
    return scale;
}

Vec2 Transform::WorldPosition() const {
    if (!m_Parent) {
        return localPosition;
    }
    return m_Parent->WorldPosition() +
           (localPosition + m_Parent->contentOffset) * m_Parent->WorldScale();
}

Rect Transform::WorldRect() const {
    return Rect::FromCentre(WorldPosition(), size * WorldScale());
}

}  // namespace engine
