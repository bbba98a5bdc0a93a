#include "engine/ui/PointerInput.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/Input.h"
#include "engine/ui/ScrollView.h"

namespace engine {

namespace {
// Where a scrolling key takes the content of `scroll`, or nothing for another key.
std::optional<float> KeyTarget(const ScrollView& scroll, Key key) {
    float now = scroll.position();
    float page = std::max(0.0f, scroll.length() - PointerInput::kPageOverlap);
    switch (key) {
        case Key::Up:
            return now - PointerInput::kLineStep;
        case Key::Down:
            return now + PointerInput::kLineStep;
        case Key::PageUp:
            return now - page;
        case Key::PageDown:
            return now + page;
        case Key::Home:
            return 0.0f;
        case Key::End:
            return scroll.reach();
        default:
            return std::nullopt;
    }
}
}  // namespace

void PointerInput::HandlePointer(World& world, const PlatformEvent& event) {
    switch (event.type) {
        case PlatformEvent::Type::PointerDown:
            Press(world, event.position);
            break;
        case PlatformEvent::Type::PointerMove:
            Move(world, event.position);
            break;
        case PlatformEvent::Type::PointerUp:
            Release(world, event.position);
            break;
        case PlatformEvent::Type::Wheel:
            Wheel(world, event.position, event.wheel);
            break;
        default:
            break;
    }
}

void PointerInput::HandleText(const std::string& utf8) {
    if (auto field = m_Focused.Get()) {
        field->Type(utf8);
    }
}

void PointerInput::HandleComposition(const std::string& utf8, int cursor) {
    if (auto field = m_Focused.Get()) {
        field->Compose(utf8, cursor);
    }
}

void PointerInput::HandleKey(World& world, Key key) {
    if (key == Key::Back) {
        if (auto target = BackKeyTarget(world)) {
            Click(world, *target.Get());
        }
        return;
    }
    Input* field = m_Focused.Get();
    if (!field) {
        ScrollByKey(world, key);
        return;
    }
    if (key == Key::Backspace) {
        field->Backspace();
    } else if (key == Key::Enter) {
        field->Submit();
    }
}

void PointerInput::Press(World& world, Vec2 at) {
    Hit hit = HitTest(world, at);
    m_bDown = true;
    m_bDragging = false;
    m_PressAt = m_Last = at;
    m_Pressed = hit.target;
    m_Scroll = hit.scroll;
    if (auto* scroll = m_Scroll.Get()) {
        scroll->Press(world.time());
    }
    SetPressedLook(true);
}

void PointerInput::Move(World& world, Vec2 at) {
    if (!m_bDown) {
        return;
    }
    Vec2 moved = at - m_PressAt;
    if (!m_bDragging && m_Scroll && std::hypot(moved.x, moved.y) > kDragStart) {
        m_bDragging = true;
        SetPressedLook(false);
    }
    if (auto* scroll = m_Scroll.Get(); scroll && m_bDragging) {
        scroll->Follow(at - m_Last, world.time());
    }
    m_Last = at;
}

void PointerInput::Release(World& world, Vec2 at) {
    if (!m_bDown) {
        return;
    }
    Move(world, at);
    SetPressedLook(false);
    m_bDown = false;
    Ref<GameObject> pressed = m_Pressed;
    m_Pressed = {};
    if (m_bDragging) {
        if (auto* scroll = m_Scroll.Get()) {
            scroll->Release(world.time());
        }
        return;
    }
    Hit hit = HitTest(world, at);
    if (hit.target && hit.target == pressed) {
        Click(world, *hit.target.Get());
    } else if (m_Focused) {
        Focus(world, {});
    }
}

void PointerInput::Wheel(World& world, Vec2 at, Vec2 notches) {
    if (auto* scroll = HitTest(world, at).scroll.Get()) {
        bool vertical = scroll->movement == ScrollView::Movement::Vertical;
        scroll->ScrollBy((vertical ? notches.y : notches.x) * kWheelStep);
    }
}

void PointerInput::ScrollByKey(World& world, Key key) {
    ScrollView* scroll = ScrollKeyTarget(world).Get();
    if (!scroll) {
        return;
    }
    if (auto target = KeyTarget(*scroll, key)) {
        scroll->ScrollTo(*target);
    }
}

void PointerInput::Cancel() {
    SetPressedLook(false);
    m_bDown = false;
    m_bDragging = false;
    m_Pressed = {};
}

void PointerInput::Click(World& world, GameObject& target) {
    // The focus settles before the button's handler runs, so a handler that changes the focus has
    // the last word.
    auto field = target.GetComponent<Input>();
    if (field) {
        Focus(world, field);
    } else if (m_Focused) {
        Focus(world, {});
    }
    if (auto button = target.GetComponent<Button>()) {
        button->Click();
    }
}

void PointerInput::Focus(World& world, Ref<Input> field) {
    Input* now = field.Get();
    if (now != m_Focused.Get()) {
        if (auto* old = m_Focused.Get()) {
            old->LetGo();
        }
        m_Focused = field;
        if (now) {
            now->Select();
        }
    }
    world.platform().SetTextInput(now != nullptr, now ? now->transform().WorldRect() : Rect{});
}

void PointerInput::SetPressedLook(bool pressed) {
    if (auto* object = m_Pressed.Get()) {
        if (auto button = object->GetComponent<Button>()) {
            button->m_bPressed = pressed;
        }
    }
}

}  // namespace engine
