#pragma once

#include "data/ItemsReadAhead.h"
#include "data/Question.h"
#include "data/Story.h"

namespace engine {
class World;
class Transform;
}  // namespace engine

// The scene a run starts with.
class StartScene {
public:
    // The scene's two documents, loaded, each being read into its records by a job of the pool.
    struct Content {
        ItemsReadAhead<Question> questions;
        ItemsReadAhead<Story> stories;
    };
    // Loads the documents from the assets and starts reading them: a run does it before its
    // platform comes up, which the reading then overlaps.
    static Content ReadContent();

    // The stage every screen rests on: "UIRoot" with the UI camera on child 0 and the screen
    // panel on child 1, and the main camera carrying the audio listener. Returns the panel.
    static engine::Transform& BuildStage(engine::World& world);
    // The stage, the application object and the two content loaders with their documents.
    static void Build(engine::World& world, Content content);
    // The same, reading the documents as it builds.
    static void Build(engine::World& world);
    // The root of the screen shown now (the last one under the panel), or nullptr.
    static engine::Transform* CurrentScreenRoot();
};
