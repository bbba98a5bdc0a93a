/*
 * Finds the UI objects by name and child position, so the stage must be built before Init runs.
 */
#include "app/SceneObjectManager.h"

#include "engine/core/World.h"
#include "engine/ui/Camera.h"

void SceneObjectManager::Init() {
    LoadObject();
}

void SceneObjectManager::LoadObject() {
    engine::World& world = *engine::World::Current();
    g_UIRoot = world.Find("UIRoot");
    engine::Transform& root = g_UIRoot->transform();
    g_UICamera = root.GetChild(0)->gameObject()->GetComponent<engine::Camera>();
    g_UIRootPanel = root.GetChild(1)->gameObject();
    g_UIPanelTransform = root.GetChild(1);
    auto main = world.MainCamera();
    // Copied once: later changes to the main camera's view do not reach the UI camera.
    g_UICamera->aspect = main->aspect;
    g_UICamera->rect = main->rect;
}
