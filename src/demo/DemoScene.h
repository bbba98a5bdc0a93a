#pragma once

#include "engine/core/Ref.h"

namespace engine {
class World;
class GameObject;
class Transform;
}  // namespace engine

// The engine's show-piece: a Vietnamese title with a bold run, a sprite, a button that plays a
// sound and a text field, on the same stage the game's screens use.
class DemoScene {
public:
    // Builds the game's stage and the demo screen under its panel.
    explicit DemoScene(engine::World& world);

    // The demo screen's root, where script paths start.
    engine::Transform* screenRoot() const;

private:
    engine::Ref<engine::GameObject> m_Screen;
};
