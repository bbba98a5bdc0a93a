#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "DummyWindow.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/World.h"
#include "engine/sdl/SdlWindowPlatform.h"
#include "engine/services/Application.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Input.h"

namespace engine {
namespace {

constexpr int kUnderline = 3;

SDL_Event Editing(const char* text, int cursor) {
    SDL_Event event{};
    event.type = SDL_TEXTEDITING;
    std::strncpy(event.edit.text, text, sizeof event.edit.text - 1);
    event.edit.start = cursor;
    return event;
}

SDL_Event Typed(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, text, sizeof event.text.text - 1);
    return event;
}

SDL_Event Key(SDL_Keycode key, Uint16 mod, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    event.key.repeat = repeat;
    return event;
}

// A text field, selected, in a window on SDL's dummy drivers: what SDL queues reaches it as a
// running game's events do.
class TextInputWindowTest : public ::testing::Test {
protected:
    TextInputWindowTest() {
        Application::Reset();
        world.CreateObject("UI Root")->AddComponent<Camera>();
        auto made = TemplateReader::Read(R"({"name": "field", "size": [500, 90],
            "input": {"limit": 24}, "children": [
                {"name": "text", "size": [460, 70], "label": {"text": "", "align": "left"}},
                {"name": "hint", "label": {"text": "Nhập biệt danh..."}},
                {"name": "caret", "size": [4, 30]},
                {"name": "underline", "size": [0, 3]}]})",
                                         "test");
        field = world.Instantiate(made->root())->GetComponent<Input>();
        field->Focus();
        world.Frame();
    }

    // Queues the events as SDL would and runs the frame that takes them.
    void Push(std::initializer_list<SDL_Event> events) {
        for (SDL_Event event : events) {
            SDL_PushEvent(&event);
        }
        world.Frame();
    }
    bool Underlined() const {
        return field->transform().GetChild(kUnderline)->gameObject()->activeSelf();
    }

    SdlWindowPlatform platform{test::DummyWindowOptions()};
    World world{platform};
    Ref<Input> field;
};

TEST_F(TextInputWindowTest, AnInputMethodsCompositionShowsUnderlinedUntilItIsTyped) {
    ASSERT_TRUE(SDL_IsTextInputActive()) << "the field opened the input method";
    Push({Typed("Bé ")});
    Push({Editing("P", 1), Editing("Ph", 2), Editing("Phư", 3)});
    EXPECT_EQ(field->composition(), "Phư") << "the last one stands";
    EXPECT_EQ(field->value(), "Bé ");
    EXPECT_TRUE(Underlined());

    SDL_Event longer{};
    longer.type = SDL_TEXTEDITING_EXT;
    longer.editExt.text = SDL_strdup("Phương Quỳnh Như Ngọc Ánh");
    longer.editExt.start = 6;
    Push({longer});  // the platform frees its text
    EXPECT_EQ(field->composition(), "Phương Quỳnh Như Ngọc Ánh");

    Push({Typed("Phương")});
    EXPECT_EQ(field->value(), "Bé Phương") << "committed";
    EXPECT_EQ(field->composition(), "");
    EXPECT_FALSE(Underlined());

    Push({Editing("Na", 2), Editing("", 0)});
    EXPECT_EQ(field->value(), "Bé Phương") << "a composition given up types nothing";
    EXPECT_FALSE(Underlined());
}

TEST_F(TextInputWindowTest, CtrlVAndShiftInsertPasteTheClipboardWithoutItsControlCharacters) {
    ASSERT_EQ(SDL_SetClipboardText("Bé\r\nNa\t!"), 0) << SDL_GetError();
    struct Case {
        const char* what;
        SDL_Event key;
        const char* value;
    };
    const Case cases[] = {
        {"Ctrl+V", Key(SDLK_v, KMOD_LCTRL), "BéNa!"},
        {"Ctrl+V held", Key(SDLK_v, KMOD_RCTRL, true), "BéNa!"},
        {"V alone", Key(SDLK_v, KMOD_NONE), "BéNa!"},
        {"Shift+Insert", Key(SDLK_INSERT, KMOD_LSHIFT), "BéNa!BéNa!"},
        {"Insert alone", Key(SDLK_INSERT, KMOD_NONE), "BéNa!BéNa!"},
    };
    for (const Case& c : cases) {
        Push({c.key});
        EXPECT_EQ(field->value(), c.value) << c.what;
    }
}

}  // namespace
}  // namespace engine
