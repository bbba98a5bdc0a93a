#pragma once

#include <functional>
#include <string>

#include "app/WidgetPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// What every screen controller holds, and how every screen opens and closes.
class ScreenHolder {
protected:
    // A fresh copy of the template, placed under the UI panel with the local placement the
    // template stores; nothing is built, and one line logged naming the path, when the template
    // is missing or unreadable.
    void OpenScreen(const std::string& templatePath);
    // Destroys the screen with all its children; the references then read as empty.
    void CloseScreen();

    // The object at a child-index path from the screen's root; empty when the screen or the path
    // is missing.
    engine::Ref<engine::GameObject> Widget(const WidgetPath& path) const;
    // The component of kind T on that object, or empty.
    template <class T>
    engine::Ref<T> Widget(const WidgetPath& path) const {
        return Widget(path)->template GetComponent<T>();
    }
    // Binds the button at `path` to `handler`, replacing its earlier handler.
    void Bind(const WidgetPath& path, std::function<void(engine::GameObject*)> handler);
    // Shows or hides the object at `path`.
    void SetShown(const WidgetPath& path, bool shown);
    // The sound most buttons make.
    static void Click();

    engine::Ref<engine::GameObject> m_ScreenObject;
    engine::Ref<engine::Transform> m_Transform;
};
