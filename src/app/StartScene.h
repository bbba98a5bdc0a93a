#pragma once

namespace engine {
class World;
class Transform;
}  // namespace engine

// The scene a run starts with.
class StartScene {
public:
    // The stage every screen rests on: "UIRoot" with the UI camera on child 0 and the screen
    // panel on child 1, and the main camera carrying the audio listener. Returns the panel.
    static engine::Transform& BuildStage(engine::World& world);
    // The stage, the application object and the two content loaders with their documents.
    static void Build(engine::World& world);
    // The root of the screen shown now (the last one under the panel), or nullptr.
    static engine::Transform* CurrentScreenRoot();
};
