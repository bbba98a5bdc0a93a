#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

// A widget that takes taps and runs one click handler, given the clicked object.
class Button : public ComponentOf<Button> {
public:
    using Handler = std::function<void(GameObject*)>;

    // The back key clicks this button when it is the topmost widget marked for the key.
    bool backKey = false;

    // Binds the click handler, replacing any earlier one.
    void SetOnClick(Handler handler) { m_OnClick = std::move(handler); }
    // Runs the handler as a tap would.
    void Click();
    // Held down by a pointer right now (drawn with the pressed look).
    bool isPressed() const { return m_bPressed; }

private:
    friend class PointerInput;
    Handler m_OnClick;
    bool m_bPressed = false;
};

}  // namespace engine
