#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/core/Platform.h"
#include "engine/sdl/DesignMapping.h"

namespace engine {

// Turns SDL events into the engine's, with pointer positions in design pixels as last drawn.
// One pointer at a time: the mouse, or the first finger down until it lifts; the wheel turns where
// the mouse is. The app about to be hidden (SDL_APP_WILLENTERBACKGROUND, a window minimised or
// hidden: a browser's page hidden) is Background, and shown again (SDL_APP_DIDENTERFOREGROUND, a
// window restored or shown) Foreground; a phone sends both of each pair, a window its first SHOWN
// with no Background before it, and a maximised window restored is a Foreground without a
// Background: the world minds neither.
//
//   SDL event                          engine event
//   SDL_TEXTINPUT                      Text: committed text
//   SDL_TEXTEDITING(_EXT)              Composition: the input method's text and cursor (the
//                                      event's `text` of an _EXT stays its owner's to free)
//   Ctrl+V, Shift+Insert               Text: the clipboard's text, when it has some; held, once
//   Escape, Back / Enter / Backspace   KeyDown Back / Enter / Backspace; held, Backspace repeats
//   arrows, Page Up/Down, Home, End    KeyDown Up, Down, PageUp, PageDown, Home, End; held, repeat
class EventTranslator {
public:
    // Where the design space was drawn, and the window's size in its own units (mouse events)
    // and in pixels (the drawable, which differs on high-density screens).
    void SetScreen(const DesignMapping& mapping, Vec2 windowSize, Vec2 pixelSize);

    // Appends what `event` means to the engine, if anything.
    void Translate(const SDL_Event& event, std::vector<PlatformEvent>& out);

    // The design point under a window position.
    Vec2 FromWindow(Vec2 window) const;
    // The design point under a finger's normalised (0..1) position.
    Vec2 FromTouch(Vec2 normalised) const;
    // Where a design rectangle was last drawn, in the window's own units.
    Rect ToWindow(const Rect& design) const;

private:
    void TranslateMouse(const SDL_Event& event, std::vector<PlatformEvent>& out);
    void TranslateFinger(const SDL_Event& event, std::vector<PlatformEvent>& out);
    void TranslateWheel(const SDL_MouseWheelEvent& wheel, std::vector<PlatformEvent>& out) const;
    static void TranslateKey(const SDL_KeyboardEvent& key, std::vector<PlatformEvent>& out);

    DesignMapping m_Mapping = DesignMapping::Letterbox(DesignMapping::kDesignSize, {0, 0, 1, 1});
    Vec2 m_WindowSize = DesignMapping::kDesignSize;
    Vec2 m_PixelSize = DesignMapping::kDesignSize;
    std::optional<SDL_FingerID> m_Finger;
};

}  // namespace engine
