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

    // The children in order, for `for (Transform& child : t.children())`. Each step reads the
    // list afresh, so a loop whose body adds or moves children stays safe: a child added is
    // reached, one moved from ahead of the loop is missed.
    class Children;
    Children children() const;
    int childCount() const { return static_cast<int>(m_Children.size()); }
    // Child i, or an empty reference when i is out of range.
    Ref<Transform> GetChild(int i) const;
    // This transform's place among its parent's children (or the roots).
    int GetSiblingIndex() const;

    // Moves this object under `parent` (nullptr: a root of its world), last among the children.
    // With worldPositionStays false the local placement is kept as it is. Nothing happens when
    // either object is owned by nothing (the stand-in of an empty reference), when this object is
    // destroyed, or when `parent` lies in its own subtree.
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

    bool CanMoveUnder(const Transform* parent) const;
    std::shared_ptr<GameObject> TakeFromOwner();

    GameObject* m_Owner;
    Transform* m_Parent = nullptr;
    std::vector<std::shared_ptr<GameObject>> m_Children;
};

class Transform::Children {
public:
    struct End {};
    class Iterator {
    public:
        explicit Iterator(const Transform& parent) : m_Parent(&parent) {}
        Transform& operator*() const;
        Iterator& operator++() {
            ++m_Index;
            return *this;
        }
        bool operator==(End) const { return m_Index >= m_Parent->m_Children.size(); }

    private:
        const Transform* m_Parent;
        size_t m_Index = 0;
    };

    explicit Children(const Transform& parent) : m_Parent(parent) {}
    Iterator begin() const { return Iterator(m_Parent); }
    End end() const { return {}; }

private:
    const Transform& m_Parent;
};

inline Transform::Children Transform::children() const {
    return Children(*this);
}

}  // namespace engine
