#pragma once

namespace engine {

// The text input method: SDL's text events, and a phone's keyboard on screen.
//
//   platform      Show(true)                                Show(false)
//   the desktop   SDL sends text events (on a phone SDL     no text events; the keyboard
//                 opens its keyboard too)                   closes
//   the browser   as the desktop, and the page focuses a    as the desktop, and the page's
//                 field of its own, which opens a phone's   field lets go
//                 keyboard; what its input method types
//                 comes as SDL text events and backspaces
class ScreenKeyboard {
public:
    static void Show(bool shown);
};

}  // namespace engine
