#pragma once

#include <memory>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class TextMeasurer;
class Transform;

// A part of a scene object: a widget, a camera, an audio source, a behaviour.
//
// The frame loop's late step, after the updates, routines and destroys and before rendering, goes
// over the active objects in tree order (a parent before its children) and, on each object, calls
//   LateAnimate   on every component, in the order they were added (a tween's scale moves on,
//                 a flung scroll view glides on);
//   LateArrange   then on every component (a grid places its children);
//   LateFit       then on every component (a growing label takes its text's height),
// so on any object a size is fitted at this frame's scale, whatever order the components were
// added in.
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

    // The late step's three calls; by default they do nothing.
    virtual void LateAnimate(float delta) { (void)delta; }
    virtual void LateArrange() {}
    virtual void LateFit(TextMeasurer& measurer) { (void)measurer; }
    // True while the component will move its widget again in the next frame on its own (a
    // playing tween): the frame loop does not sleep past it.
    virtual bool IsAnimating() const { return false; }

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
