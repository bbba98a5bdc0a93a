#pragma once

#include "app/Singleton.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

// The scene objects every screen rests on, found once at start-up.
class SceneObjectManager : public Singleton<SceneObjectManager> {
public:
    void Init();

    // The parent of every screen.
    engine::Transform* UIPanelTransform() const { return g_UIPanelTransform.Get(); }

    engine::Ref<engine::GameObject> g_UIRoot;
    engine::Ref<engine::Camera> g_UICamera;
    engine::Ref<engine::GameObject> g_UIRootPanel;
    engine::Ref<engine::Transform> g_UIPanelTransform;

private:
    void LoadObject();
};
