/*
 * Builds the shared stage, then hangs an instance of the demo template under its panel and wires
 * its button to a click sound; without the template only the stage remains.
 */
#include "demo/DemoScene.h"

#include "app/StartScene.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/services/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"

using namespace engine;

DemoScene::DemoScene(World& world) {
    Transform& panel = StartScene::BuildStage(world);
    world.MainCamera()->gameObject()->AddComponent<AudioSource>();
    auto demo = Resources::Load<Template>("Templates/Demo");
    if (!demo) {
        Debug::Log("Demo: no template at Templates/Demo");
        return;
    }
    m_Screen = world.Instantiate(demo->root());
    m_Screen->transform().SetParent(&panel);
    // The lookup goes by position, so the template must keep its Button on child 4.
    auto button = m_Screen->transform().GetChild(4)->gameObject()->GetComponent<Button>();
    button->SetOnClick(
        [](GameObject*) { PlaySound(Resources::Load<AudioClip>("Sounds/click"), 1); });
}

// Null when the template failed to load, since m_Screen was then never set.
Transform* DemoScene::screenRoot() const {
    GameObject* screen = m_Screen.Get();
    return screen ? &screen->transform() : nullptr;
}
