#include "demo/DemoScene.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/services/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"

using namespace engine;

namespace {
Transform& BuildStage(World& world) {
    auto mainCamera = world.CreateObject("Main Camera");
    mainCamera->AddComponent<Camera>()->isMain = true;
    mainCamera->AddComponent<AudioListener>();
    mainCamera->AddComponent<AudioSource>();

    auto uiRoot = world.CreateObject("UIRoot");
    world.CreateObject("UICamera", &uiRoot->transform())->AddComponent<Camera>();
    auto panel = world.CreateObject("UIPanel", &uiRoot->transform());
    return panel->transform();
}
}  // namespace

DemoScene::DemoScene(World& world) {
    Transform& panel = BuildStage(world);
    auto demo = Resources::Load<Template>("Templates/Demo");
    if (!demo) {
        Debug::Log("Demo: no template at Templates/Demo");
        return;
    }
    m_Screen = world.Instantiate(demo->root());
    m_Screen->transform().SetParent(&panel);
    auto button = m_Screen->transform().GetChild(4)->gameObject()->GetComponent<Button>();
    button->SetOnClick([](GameObject*) { PlaySound(Resources::Load<AudioClip>("Sounds/click"), 1); });
}

Transform* DemoScene::screenRoot() const {
    GameObject* screen = m_Screen.Get();
    return screen ? &screen->transform() : nullptr;
}
