/*
 * Gives each test a world of its own on top of process-wide services put back to a known state.
 * The constructor resets those services before it makes the world. Templates become roots through
 * Build or Spawn, and the input helpers inject an event and then run one frame to handle it. Log
 * lines and sound events are gathered for the test to read.
 */
#include "support/SceneFixture.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateReader.h"
#include "engine/audio/SoundEvents.h"
#include "engine/automation/TreePath.h"
#include "engine/services/Application.h"
#include "engine/services/Debug.h"
#include "engine/services/LocalDate.h"
#include "engine/services/Random.h"
#include "engine/store/MemoryPrefs.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Label.h"

namespace testing_support {

using namespace engine;

SceneFixture::SceneFixture() {
    Debug::SetQuiet(true);
    // The sink holds `this`, so the destructor has to remove it before `log` is gone.
    Debug::SetSink([this](const std::string& line) { log.push_back(line); });
    Resources::SetRoot(ZEMBRIT_TEST_ASSETS);
    Prefs::Use(std::make_unique<MemoryPrefs>());
    Application::Reset();
    LocalDate::Override(std::nullopt);
    Random::Seed(12345);
    // Takes and drops the sound events an earlier test left behind.
    SoundEvents::Take();
    world = std::make_unique<World>(platform);
}

SceneFixture::~SceneFixture() {
    // The world goes while the sink still stands, so lines logged during its teardown land in
    // `log`.
    world.reset();
    Debug::SetSink(nullptr);
    Debug::SetQuiet(false);
}

Ref<GameObject> SceneFixture::Build(const std::string& templateJson) {
    auto made = TemplateReader::Read(templateJson, "test");
    if (!made) {
        ADD_FAILURE() << "template did not read";
        return {};
    }
    return world->Instantiate(made->root());
}

Ref<GameObject> SceneFixture::Spawn(const std::string& resourcePath) {
    auto made = Resources::Load<Template>(resourcePath);
    if (!made) {
        ADD_FAILURE() << "no template at " << resourcePath;
        return {};
    }
    return world->Instantiate(made->root());
}

void SceneFixture::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        world->Frame();
    }
}

void SceneFixture::RunSeconds(double seconds) {
    double end = world->time() + seconds;
    // The 1e-9 absorbs rounding in the summed frame times: a clock at 0.9999999999 with an end of
    // 1 stops here instead of running one more frame.
    while (world->time() + 1e-9 < end) {
        world->Frame();
    }
}

void SceneFixture::Tap(const Ref<GameObject>& root, const std::string& path) {
    auto target = FindByPath(root->transform(), path);
    // A failed ASSERT leaves only this helper: no tap is sent, and the calling test runs on.
    ASSERT_TRUE(target) << "no widget at " << path;
    world->InjectTap((*target)->WorldRect().Centre());
    world->Frame();
}

Transform& SceneFixture::At(const Ref<GameObject>& root, const std::string& path) {
    auto found = FindByPath(root->transform(), path);
    if (!found || !*found) {
        ADD_FAILURE() << "no widget at " << path;
        // The return type is a reference, so a miss records the failure and still hands back a
        // Transform.
        return Inert<Transform>();
    }
    return **found;
}

std::string SceneFixture::TextAt(const Ref<GameObject>& root, const std::string& path) {
    return At(root, path).gameObject()->GetComponent<Label>()->text;
}

void SceneFixture::Type(const std::string& utf8) {
    world->InjectEvent({PlatformEvent::Type::Text, {}, utf8, {}});
    world->Frame();
}

void SceneFixture::Press(Key key) {
    world->InjectEvent({PlatformEvent::Type::KeyDown, {}, {}, key});
    world->Frame();
}

std::vector<std::string> SceneFixture::Sounds() {
    return SoundEvents::Take();
}

}  // namespace testing_support
