/*
 * Leads from a component to its object and that object's transform, with an empty reference or an
 * inert transform while no object is set.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Ref<GameObject> Component::gameObject() const {
    if (!m_GameObject) {
        return {};
    }
    return m_GameObject->self();
}

Transform& Component::transform() const {
    return m_GameObject ? m_GameObject->transform() : Inert<Transform>();
}

}  // namespace engine
