#include "app/StartScene.h"

#include "app/Main.h"
#include "app/SceneObjectManager.h"
#include "data/DataQuestion.h"
#include "data/DataStory.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/World.h"
#include "engine/ui/Camera.h"

engine::Transform& StartScene::BuildStage(engine::World& world) {
    auto mainCamera = world.CreateObject("Main Camera");
    mainCamera->AddComponent<engine::Camera>()->isMain = true;
    mainCamera->AddComponent<engine::AudioListener>();

    auto uiRoot = world.CreateObject("UIRoot");
    // The camera must be created before the panel: SceneObjectManager takes child 0 of UIRoot as
    // the camera and child 1 as the panel.
    world.CreateObject("UICamera", &uiRoot->transform())->AddComponent<engine::Camera>();
    return world.CreateObject("UIPanel", &uiRoot->transform())->transform();
}

StartScene::Content StartScene::ReadContent() {
    // Each document is let go once read into its records: a large bank's text is not held twice.
    return {{engine::Resources::LoadUnkept<engine::TextAsset>("Data/questions"), "questions"},
            {engine::Resources::LoadUnkept<engine::TextAsset>("Data/stories"), "stories"}};
}

void StartScene::Build(engine::World& world, Content content) {
    BuildStage(world);
    world.CreateObject("Application")->AddComponent<Main>();
    auto questions = world.CreateObject("DataQuestion")->AddComponent<DataQuestion>();
    questions->g_oJSON_Question = content.questions.document();
    questions->readAhead = std::move(content.questions);
    auto stories = world.CreateObject("DataStory")->AddComponent<DataStory>();
    stories->g_oJSON_Story = content.stories.document();
    stories->readAhead = std::move(content.stories);
}

void StartScene::Build(engine::World& world) {
    Build(world, ReadContent());
}

engine::Transform* StartScene::CurrentScreenRoot() {
    engine::Transform* panel = SceneObjectManager::Instance().UIPanelTransform();
    if (!panel || panel->childCount() == 0) {
        return nullptr;
    }
    // With three screens under the panel this takes index 2; the check above keeps an empty panel
    // from asking for index -1.
    return panel->GetChild(panel->childCount() - 1).Get();
}
