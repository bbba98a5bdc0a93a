#pragma once

#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"

namespace engine {

// A screen or widget template: a detached prototype tree that Instantiate copies.
class Template : public Asset {
public:
    explicit Template(std::shared_ptr<GameObject> root) : m_Root(std::move(root)) {}
    const GameObject& root() const { return *m_Root; }

private:
    std::shared_ptr<GameObject> m_Root;
};

}  // namespace engine
