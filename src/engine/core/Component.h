#pragma once

#include <memory>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;

// A part of a scene object: a widget, a camera, an audio source, a behaviour.
class Component {
public:
    Component() = default;
    Component(const Component&) = default;
    Component& operator=(const Component&) = default;
    virtual ~Component() = default;

    // The object this component is on; empty for an inert stand-in.
    Ref<GameObject> gameObject() const;
    // The transform of that object.
    Transform& transform() const;

    // A copy for a copied object (Instantiate).
    virtual std::unique_ptr<Component> Clone() const = 0;

private:
    friend class GameObject;
    GameObject* m_GameObject = nullptr;
};

// Gives a component kind its Clone by copy construction.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
