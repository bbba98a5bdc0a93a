#include "app/ScreenHolder.h"

#include "app/SceneObjectManager.h"
#include "audio/AudioManager.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/World.h"
#include "engine/services/Debug.h"
#include "engine/ui/Button.h"

void ScreenHolder::OpenScreen(const std::string& templatePath) {
    auto screenTemplate = engine::Resources::Load<engine::Template>(templatePath);
    if (!screenTemplate) {
        // The screen stays blank; the line says why.
        engine::Debug::Log("Screen template missing: " + templatePath);
        return;
    }
    m_ScreenObject = engine::Instantiate(screenTemplate->root());
    engine::GameObject& screen = *m_ScreenObject.Get();
    // The reference points at the transform but follows the lifetime of the game object that owns
    // it, through that object's weak pointer.
    m_Transform = engine::Ref<engine::Transform>(screen.weak_from_this(), &screen.transform());
    m_Transform->SetParent(SceneObjectManager::Instance().UIPanelTransform(), false);
}

void ScreenHolder::CloseScreen() {
    engine::Destroy(m_ScreenObject);
}

engine::Ref<engine::GameObject> ScreenHolder::Widget(const WidgetPath& path) const {
    engine::Ref<engine::Transform> at = m_Transform;
    for (int child : path) {
        at = at->GetChild(child);
    }
    return at ? at->gameObject() : engine::Ref<engine::GameObject>{};
}

void ScreenHolder::Bind(const WidgetPath& path, std::function<void(engine::GameObject*)> handler) {
    Widget<engine::Button>(path)->SetOnClick(std::move(handler));
}

void ScreenHolder::SetShown(const WidgetPath& path, bool shown) {
    Widget(path)->SetActive(shown);
}

void ScreenHolder::Click() {
    AudioManager::Instance().PlaySound("click");
}
