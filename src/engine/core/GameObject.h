#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class World;
class Routine;
struct RoutineHandle;

// A scene object: a name, an active flag, a transform and its components. Objects of a world are
// owned by their parent (or by the world, for roots); a detached object (a template's prototype)
// belongs to no world and runs nothing.
class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    explicit GameObject(std::string name = "GameObject");
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;

    bool activeSelf() const { return m_bActive; }
    // Active itself and every ancestor active.
    bool activeInHierarchy() const;
    void SetActive(bool active) { m_bActive = active; }

    Transform& transform() { return m_Transform; }
    const Transform& transform() const { return m_Transform; }

    // The first component of kind T, or an empty reference.
    template <class T>
    Ref<T> GetComponent() const;
    // Adds a component; a behaviour added to an object of a world has its creation step at once.
    template <class T, class... Args>
    Ref<T> AddComponent(Args&&... args);
    const std::vector<std::unique_ptr<Component>>& components() const { return m_Components; }

    // A reference to this object.
    Ref<GameObject> self() { return Ref<GameObject>(weak_from_this(), this); }
    World* world() const { return m_World; }
    // True once a destroy of this object (or an ancestor) has been carried out.
    bool IsDestroyed() const { return m_bDestroyed; }

    // Starts a routine hosted by this object: its first step runs now; it ends with the object.
    RoutineHandle StartRoutine(Routine routine);
    // Ends a routine started anywhere in this object's world; empty or finished handles are
    // ignored.
    void StopRoutine(const RoutineHandle& handle);

private:
    friend class World;
    friend class Transform;

    Component& Attach(std::unique_ptr<Component> component);
    void MarkDestroyed();

    bool m_bActive = true;
    bool m_bDestroyed = false;
    World* m_World = nullptr;
    Transform m_Transform{this};
    std::vector<std::unique_ptr<Component>> m_Components;
};

template <class T>
T& Inert() {
    // Made afresh on every call, so what one caller writes no other reads. One per thread, so a
    // stray call from a worker never races the main thread's.
    thread_local T inert;
    std::destroy_at(&inert);
    std::construct_at(&inert);
    return inert;
}

template <>
inline Transform& Inert<Transform>() {
    return Inert<GameObject>().transform();
}

template <class T>
T* Ref<T>::Get() const {
    auto owner = m_Owner.lock();
    if (!owner || owner->IsDestroyed()) {
        return nullptr;
    }
    return m_Target;
}

template <class T>
T* Ref<T>::operator->() const {
    T* target = Get();
    return target ? target : &Inert<T>();
}

template <class T>
Ref<T> GameObject::GetComponent() const {
    for (const auto& component : m_Components) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            return Ref<T>(const_cast<GameObject*>(this)->weak_from_this(), typed);
        }
    }
    return {};
}

template <class T, class... Args>
Ref<T> GameObject::AddComponent(Args&&... args) {
    auto& added = Attach(std::make_unique<T>(std::forward<Args>(args)...));
    return Ref<T>(weak_from_this(), static_cast<T*>(&added));
}

}  // namespace engine
