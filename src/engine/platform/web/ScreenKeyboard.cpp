// A browser opens a phone's keyboard only for a focused field, and its input methods (Vietnamese is
// typed through one) send composed text rather than key presses: the page's field
// (web/zembrit-page.js) hands what it gets to the functions below, as SDL events: what is typed
// or pasted, what is being composed, and its Backspace and Enter (a phone keyboard's done), which
// SDL alone would not know from a phone's keys.

#include "engine/sdl/ScreenKeyboard.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstring>
#include <string_view>

namespace {
// clang-format off
EM_JS(void, FocusPageField, (bool shown), {
    if (Module["zembritKeyboard"]) {
        Module["zembritKeyboard"](shown);
    }
});
// clang-format on

// A continuation byte of UTF-8, which never starts a code point.
bool Continues(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

void PushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&event);
}
}  // namespace

// Typed text, cut into SDL's text events at code point boundaries.
extern "C" EMSCRIPTEN_KEEPALIVE void zembrit_text_typed(const char* text) {
    constexpr size_t kRoom = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;
    std::string_view rest(text);
    while (!rest.empty()) {
        size_t cut = std::min(rest.size(), kRoom);
        while (cut < rest.size() && cut > 0 && Continues(rest[cut])) {
            --cut;
        }
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        std::memcpy(event.text.text, rest.data(), cut);
        SDL_PushEvent(&event);
        rest.remove_prefix(cut);
    }
}

// What the input method is composing, whole; the platform frees the copy once it is read.
extern "C" EMSCRIPTEN_KEEPALIVE void zembrit_text_composing(const char* text, int cursor) {
    SDL_Event event{};
    event.type = SDL_TEXTEDITING_EXT;
    event.editExt.text = SDL_strdup(text);
    event.editExt.start = cursor;
    SDL_PushEvent(&event);
}

extern "C" EMSCRIPTEN_KEEPALIVE void zembrit_text_erased() {
    PushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
    PushKey(SDL_KEYUP, SDLK_BACKSPACE);
}

extern "C" EMSCRIPTEN_KEEPALIVE void zembrit_text_submitted() {
    PushKey(SDL_KEYDOWN, SDLK_RETURN);
    PushKey(SDL_KEYUP, SDLK_RETURN);
}

namespace engine {

void ScreenKeyboard::Show(bool shown) {
    shown ? SDL_StartTextInput() : SDL_StopTextInput();
    FocusPageField(shown);
}

}  // namespace engine
