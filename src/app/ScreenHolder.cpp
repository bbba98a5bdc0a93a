#include "app/ScreenHolder.h"

#include "app/SceneObjectManager.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/World.h"

void ScreenHolder::OpenScreen(const std::string& templatePath) {
    auto screenTemplate = engine::Resources::Load<engine::Template>(templatePath);
    if (!screenTemplate) {
        return;
    }
    m_ScreenObject = engine::Instantiate(screenTemplate->root());
    engine::GameObject& screen = *m_ScreenObject.Get();
    m_Transform = engine::Ref<engine::Transform>(screen.weak_from_this(), &screen.transform());
    m_Transform->SetParent(SceneObjectManager::Instance().UIPanelTransform(), false);
}

void ScreenHolder::CloseScreen() {
    engine::Destroy(m_ScreenObject);
}
