#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// What every screen controller holds, and how every screen opens and closes.
class ScreenHolder {
protected:
    // A fresh copy of the template, placed under the UI panel with the local placement the
    // template stores; nothing is built when the template is missing.
    void OpenScreen(const std::string& templatePath);
    // Destroys the screen with all its children; the references then read as empty.
    void CloseScreen();

    engine::Ref<engine::GameObject> m_ScreenObject;
    engine::Ref<engine::Transform> m_Transform;
};
