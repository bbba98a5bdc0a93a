#pragma once

#include <cstddef>
#include <memory>

namespace engine {

class GameObject;

// A reference to a scene object or to one of its parts (its transform, a component). It reads as
// empty once the object is destroyed. Calling through an empty reference reaches an inert stand-in
// of the same kind, so a late call on a closed screen never crashes:
//
//   through an empty reference          what happens
//   read a field, call a getter         a default-made object's answer
//   write a field, call a setter        nothing any later call can see: each call gets a fresh
//                                       stand-in
//   move it (SetParent, DetachChildren) nothing; the stand-in belongs to no tree
//   move an object under it             nothing; the object stays where it was
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(std::weak_ptr<GameObject> owner, T* target) : m_Owner(std::move(owner)), m_Target(target) {}

    // The target, or nullptr when the reference is empty or its object destroyed.
    T* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    // The target, or the inert stand-in when empty.
    T* operator->() const;
    T& operator*() const { return *operator->(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    std::weak_ptr<GameObject> m_Owner;
    T* m_Target = nullptr;
};

// The inert stand-in for each kind: a detached, default-made instance, made afresh on every call.
template <class T>
T& Inert();

}  // namespace engine
