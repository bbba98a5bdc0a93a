#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/WidgetPath.h"
#include "engine/core/World.h"
#include "engine/null/NullPlatform.h"

namespace testing_support {

// A fresh world for each test: the null backend, an in-memory store, a fixed random seed,
// the build's assets, and the log captured instead of printed.
class SceneFixture : public ::testing::Test {
protected:
    SceneFixture();
    ~SceneFixture() override;

    // Builds an object tree from template JSON text and adds it as a root.
    engine::Ref<engine::GameObject> Build(const std::string& templateJson);
    // Instantiates the template at a resource path (e.g. "Templates/Demo") as a root.
    engine::Ref<engine::GameObject> Spawn(const std::string& resourcePath);

    void RunFrames(int frames);
    // Runs frames until `seconds` of game time have passed.
    void RunSeconds(double seconds);

    // Taps the centre of the widget at a child-index path from `root` through hit testing (what
    // covers it gets the tap) and runs the frame that handles it.
    void Tap(const engine::Ref<engine::GameObject>& root, const std::string& path);
    // The widget at a child-index path from `root` ("8/1/2"); fails the test when there is none.
    engine::Transform& At(const engine::Ref<engine::GameObject>& root, const std::string& path);
    // The text of the label at that path.
    std::string TextAt(const engine::Ref<engine::GameObject>& root, const std::string& path);
    // The same, at a path of a screen's table.
    void Tap(const engine::Ref<engine::GameObject>& root, const WidgetPath& path) {
        Tap(root, path.ToString());
    }
    engine::Transform& At(const engine::Ref<engine::GameObject>& root, const WidgetPath& path) {
        return At(root, path.ToString());
    }
    std::string TextAt(const engine::Ref<engine::GameObject>& root, const WidgetPath& path) {
        return TextAt(root, path.ToString());
    }

    // Types text into the focused field and runs a frame.
    void Type(const std::string& utf8);
    void Press(engine::Key key);
    // The sound events since the last call ("play click", "music background", ...).
    std::vector<std::string> Sounds();

    engine::NullPlatform platform;
    std::unique_ptr<engine::World> world;
    std::vector<std::string> log;
};

}  // namespace testing_support
