#include "engine/sdl/EventTranslator.h"

namespace engine {

namespace {
using Type = PlatformEvent::Type;

// Mouse and finger handling dereference the result unchecked, which holds because Translate sends
// them just the types listed here.
std::optional<Type> PointerType(Uint32 sdlType) {
    switch (sdlType) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN:
            return Type::PointerDown;
        case SDL_MOUSEMOTION:
        case SDL_FINGERMOTION:
            return Type::PointerMove;
        case SDL_MOUSEBUTTONUP:
        case SDL_FINGERUP:
            return Type::PointerUp;
        default:
            return std::nullopt;
    }
}

std::optional<Type> LifecycleType(const SDL_Event& event) {
    if (event.type == SDL_APP_WILLENTERBACKGROUND) {
        return Type::Background;
    }
    if (event.type == SDL_APP_DIDENTERFOREGROUND) {
        return Type::Foreground;
    }
    if (event.type != SDL_WINDOWEVENT) {
        return std::nullopt;
    }
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            return Type::Background;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            return Type::Foreground;
        default:
            return std::nullopt;
    }
}

bool IsPaste(const SDL_Keysym& key) {
    return (key.sym == SDLK_v && (key.mod & KMOD_CTRL)) ||
           (key.sym == SDLK_INSERT && (key.mod & KMOD_SHIFT));
}

std::string ClipboardText() {
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_PAGEUP:
            return Key::PageUp;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        default:
            return std::nullopt;
    }
}

// Back and Enter act once however long they are held; the others go on while held (deleting,
// scrolling).
bool Repeats(Key key) {
    return key != Key::Back && key != Key::Enter;
}

// A wheel's turn in notches, positive towards the content's end, as the system reports it: SDL
// counts up and right as positive, already turned round on a system set to scroll "naturally",
// which a scrolled page follows too. Its precise values carry a touchpad's fractions.
Vec2 WheelNotches(const SDL_MouseWheelEvent& wheel) {
    bool precise = wheel.preciseX != 0 || wheel.preciseY != 0;
    Vec2 turned = precise ? Vec2{wheel.preciseX, wheel.preciseY}
                          : Vec2{static_cast<float>(wheel.x), static_cast<float>(wheel.y)};
    return {turned.x, -turned.y};
}
}  // namespace

void EventTranslator::SetScreen(const DesignMapping& mapping, Vec2 windowSize, Vec2 pixelSize) {
    m_Mapping = mapping;
    m_WindowSize = windowSize;
    m_PixelSize = pixelSize;
}

Vec2 EventTranslator::FromWindow(Vec2 window) const {
    // Avoids a division by zero while the window has no size; the pointer then lands on the design
    // origin.
    if (m_WindowSize.x <= 0 || m_WindowSize.y <= 0) {
        return {};
    }
    // A 360x640 window with 720x1280 pixels has density 2, so a mouse at (90, 160) is at pixel
    // (180, 320), which is (-180, -320) in design units when the design space fills the screen.
    Vec2 density{m_PixelSize.x / m_WindowSize.x, m_PixelSize.y / m_WindowSize.y};
    return m_Mapping.ToDesign(window * density);
}

Rect EventTranslator::ToWindow(const Rect& design) const {
    if (m_PixelSize.x <= 0 || m_PixelSize.y <= 0) {
        return {};
    }
    Rect pixels = m_Mapping.ToPixels(design);
    float across = m_WindowSize.x / m_PixelSize.x;
    float down = m_WindowSize.y / m_PixelSize.y;
    return {pixels.x * across, pixels.y * down, pixels.w * across, pixels.h * down};
}

// Fractions of the screen need no window size: (0.5, 0.5) is the middle pixel on any density.
Vec2 EventTranslator::FromTouch(Vec2 normalised) const {
    return m_Mapping.ToDesign(normalised * m_PixelSize);
}

void EventTranslator::Translate(const SDL_Event& event, std::vector<PlatformEvent>& out) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            TranslateMouse(event, out);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            TranslateFinger(event, out);
            break;
        case SDL_MOUSEWHEEL:
            TranslateWheel(event.wheel, out);
            break;
        case SDL_TEXTINPUT:
            out.push_back({Type::Text, {}, event.text.text, {}});
            break;
        case SDL_TEXTEDITING:
            out.push_back({Type::Composition, {}, event.edit.text, {}, event.edit.start});
            break;
        case SDL_TEXTEDITING_EXT:
            out.push_back({Type::Composition,
                           {},
                           event.editExt.text ? event.editExt.text : "",
                           {},
                           event.editExt.start});
            break;
        case SDL_KEYDOWN:
            TranslateKey(event.key, out);
            break;
        case SDL_QUIT:
            out.push_back({Type::Quit, {}, {}, {}});
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
        case SDL_WINDOWEVENT:
            if (auto type = LifecycleType(event)) {
                out.push_back({*type, {}, {}, {}});
            }
            break;
        default:
            break;
    }
}

void EventTranslator::TranslateMouse(const SDL_Event& event, std::vector<PlatformEvent>& out) {
    // A touch also arrives as a mouse event; the finger event already speaks for it.
    Vec2 at;
    if (event.type == SDL_MOUSEMOTION) {
        // The state is a mask of held buttons, so plain hovering is dropped and a move is reported
        // only while the left button is down.
        if (event.motion.which == SDL_TOUCH_MOUSEID || !(event.motion.state & SDL_BUTTON_LMASK)) {
            return;
        }
        at = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
    } else {
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
            return;
        }
        at = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
    }
    out.push_back({*PointerType(event.type), FromWindow(at), {}, {}});
}

void EventTranslator::TranslateFinger(const SDL_Event& event, std::vector<PlatformEvent>& out) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    // A mouse may also arrive as a finger; the mouse event already speaks for it.
    if (finger.touchId == SDL_MOUSE_TOUCHID) {
        return;
    }
    if (event.type == SDL_FINGERDOWN && !m_Finger) {
        m_Finger = finger.fingerId;
    }
    // Drops a second finger, and also any move or lift while no finger is followed, since an empty
    // optional equals no id.
    if (m_Finger != finger.fingerId) {
        return;
    }
    // The lift is still reported below, but the next finger down can now take over. A finger
    // already resting on the screen stays ignored until it is pressed again.
    if (event.type == SDL_FINGERUP) {
        m_Finger.reset();
    }
    out.push_back({*PointerType(event.type), FromTouch({finger.x, finger.y}), {}, {}});
}

void EventTranslator::TranslateWheel(const SDL_MouseWheelEvent& wheel,
                                     std::vector<PlatformEvent>& out) const {
    Vec2 notches = WheelNotches(wheel);
    if (notches.x == 0 && notches.y == 0) {
        return;
    }
    Vec2 at{static_cast<float>(wheel.mouseX), static_cast<float>(wheel.mouseY)};
    PlatformEvent event{Type::Wheel, FromWindow(at), {}, {}};
    event.wheel = notches;
    out.push_back(std::move(event));
}

void EventTranslator::TranslateKey(const SDL_KeyboardEvent& key, std::vector<PlatformEvent>& out) {
    if (IsPaste(key.keysym)) {
        std::string pasted = key.repeat ? std::string{} : ClipboardText();
        if (!pasted.empty()) {
            out.push_back({Type::Text, {}, std::move(pasted), {}});
        }
        return;
    }
    auto mapped = KeyOf(key.keysym.sym);
    if (!mapped || (key.repeat && !Repeats(*mapped))) {
        return;
    }
    out.push_back({Type::KeyDown, {}, {}, *mapped});
}

}  // namespace engine
