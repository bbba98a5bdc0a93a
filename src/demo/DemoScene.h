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
    // Builds the stage ("UIRoot" with the UI camera and the panel, the main camera with the
    // listener) and the demo screen under the panel.
    explicit DemoScene(engine::World& world);

    // The demo screen's root, where script paths start.
    engine::Transform* screenRoot() const;

private:
    engine::Ref<engine::GameObject> m_Screen;
};
