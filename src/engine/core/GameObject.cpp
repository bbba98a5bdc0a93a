/*
 * Ties a scene object to its world: added behaviours are registered there, and routines run in the
 * world's scheduler with this object as host. Activity and destruction follow the tree, the first
 * looked up through the ancestors, the second pushed down to the descendants.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/routines/Routine.h"

namespace engine {

GameObject::GameObject(std::string name) : name(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &m_Transform; t; t = t->parent()) {
        if (!t->m_Owner->m_bActive) {
            return false;
        }
    }
    return true;
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    component->m_GameObject = this;
    // Taken before the move below, which leaves `component` null.
    Component& attached = *component;
    m_Components.push_back(std::move(component));
    // Registered only now that the owner is set and the component is in the list, so its first
    // step can find both.
    if (m_World) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(&attached)) {
            m_World->RegisterBehaviour(*this, *behaviour);
        }
    }
    return attached;
}

void GameObject::MarkDestroyed() {
    m_bDestroyed = true;
    // Marking the descendants makes references to them empty too, even while something still keeps
    // them alive.
    for (auto& child : m_Transform.m_Children) {
        child->MarkDestroyed();
    }
}

RoutineHandle GameObject::StartRoutine(Routine routine) {
    if (!m_World || m_bDestroyed) {
        return {};
    }
    return m_World->m_Routines.Start(weak_from_this(), std::move(routine), m_World->m_Frame,
                                     m_World->m_Time);
}

void GameObject::StopRoutine(const RoutineHandle& handle) {
    if (m_World) {
        m_World->m_Routines.Stop(handle);
    }
}

}  // namespace engine
