#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class World;

// Placement of a scene object and its ordered children. Positions are design pixels from the
// parent's centre, y down; a child's world placement follows its parent's position and scale.
class Transform {
public:
    explicit Transform(GameObject* owner) : m_Owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec2 localPosition;
    // The widget's size in design pixels, before scaling.
    Vec2 size;
    Vec2 localScale{1, 1};
    // Shift applied to every child (a scroll view's drag).
    Vec2 contentOffset;

    Ref<GameObject> gameObject() const;
    // The parent, or nullptr for a root.
    Transform* parent() const { return m_Parent; }

    int childCount() const { return static_cast<int>(m_Children.size()); }
    // Child i, or an empty reference when i is out of range.
    Ref<Transform> GetChild(int i) const;
    // This transform's place among its parent's children (or the roots).
    int GetSiblingIndex() const;

    // Moves this object under `parent` (nullptr: a root of its world), last among the children.
    // With worldPositionStays false the local placement is kept as it is.
    void SetParent(Transform* parent, bool worldPositionStays = false);
    // Makes every child a root of the world, in order.
    void DetachChildren();

    Vec2 WorldPosition() const;
    Vec2 WorldScale() const;
    // The widget's on-screen rectangle in design pixels.
    Rect WorldRect() const;

private:
    friend class GameObject;
    friend class World;

    std::shared_ptr<GameObject> TakeFromOwner();

    GameObject* m_Owner;
    Transform* m_Parent = nullptr;
    std::vector<std::shared_ptr<GameObject>> m_Children;
};

}  // namespace engine
