#include "engine/sdl/EventTranslator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace engine {
namespace {

using Type = PlatformEvent::Type;

// The default source of 0 is an ordinary mouse; SDL marks mouse events it makes from touches with
// SDL_TOUCH_MOUSEID instead.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.x = x;
    event.button.y = y;
    event.button.button = button;
    event.button.which = which;
    return event;
}

// The buttons are a mask of those held during the motion, so 0 is a mere hover.
SDL_Event MouseMotion(int x, int y, Uint32 buttons) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.state = buttons;
    return event;
}

// Finger positions are fractions of the window, from 0 to 1, not pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = touch;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event KeyDown(SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

class EventTranslatorTest : public ::testing::Test {
protected:
    EventTranslatorTest() {
        // A 450x800 window on a double-density screen, the design filling it.
        translator.SetScreen(DesignMapping::Letterbox({900, 1600}, {0, 0, 1, 1}), {450, 800},
                             {900, 1600});
    }

    // All events go through the fixture's one translator, so a press in one call can still affect
    // the next.
    std::vector<PlatformEvent> Translate(std::initializer_list<SDL_Event> events) {
        std::vector<PlatformEvent> out;
        for (const auto& event : events) {
            translator.Translate(event, out);
        }
        return out;
    }

    EventTranslator translator;
};

// Window point (0, 0) is screen pixel (0, 0). The scale is 900 / 720 = 1.25 and the centre is at
// (450, 800), which gives -450 / 1.25 = -360 and -800 / 1.25 = -640.
TEST_F(EventTranslatorTest, WindowAndTouchPositionsMapToDesignPixels) {
    EXPECT_EQ(translator.FromWindow({225, 400}), (Vec2{0, 0}));
    EXPECT_EQ(translator.FromWindow({0, 0}), (Vec2{-360, -640}));
    EXPECT_EQ(translator.FromTouch({0.5f, 0.5f}), (Vec2{0, 0}));
    EXPECT_EQ(translator.FromTouch({1, 1}), (Vec2{360, 640}));
}

// What a script's dump reports is where a finger must go: the rectangle's corners come back as
// the design points they were drawn from.
TEST_F(EventTranslatorTest, DesignRectanglesGoToWindowUnitsWhereTapsComeBackFrom) {
    Rect design{-100, 200, 240, 96};
    Rect window = translator.ToWindow(design);
    EXPECT_EQ(window, (Rect{162.5f, 525, 150, 60}));
    EXPECT_EQ(translator.FromWindow({window.x, window.y}), (Vec2{design.x, design.y}));
    EXPECT_EQ(translator.FromWindow({window.x + window.w, window.y + window.h}),
              (Vec2{design.x + design.w, design.y + design.h}));
}

TEST_F(EventTranslatorTest, LeftMouseButtonPressesDragsAndReleases) {
    auto events = Translate({MouseButton(SDL_MOUSEBUTTONDOWN, 225, 400),
                             MouseMotion(450, 400, SDL_BUTTON_LMASK),
                             MouseButton(SDL_MOUSEBUTTONUP, 450, 800)});
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, Type::PointerDown);
    EXPECT_EQ(events[0].position, (Vec2{0, 0}));
    EXPECT_EQ(events[1].type, Type::PointerMove);
    // Window x 450 doubles to pixel 900, and (900 - 450) / 1.25 = 360.
    EXPECT_EQ(events[1].position, (Vec2{360, 0}));
    EXPECT_EQ(events[2].type, Type::PointerUp);
    EXPECT_EQ(events[2].position, (Vec2{360, 640}));
}

TEST_F(EventTranslatorTest, IgnoresHoverOtherButtonsAndMouseEventsMadeFromTouches) {
    // Each event has one reason to be dropped: no button held, the right button, a mouse event
    // made from a touch, and a touch made from the mouse. Letting the last two through would
    // report one press twice.
    auto events = Translate(
        {MouseMotion(10, 10, 0), MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT),
         MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
         Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)});
    EXPECT_TRUE(events.empty());
}

TEST_F(EventTranslatorTest, FollowsTheFirstFingerOnlyUntilItLifts) {
    // Finger 7 gives the first three results. Finger 8 lands while 7 is down, so its press, its
    // motion and even its lift after 7 has gone give nothing. Its second press finds no finger
    // followed and becomes the fourth result.
    auto events = Translate({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 8, 0, 0),
                             Finger(SDL_FINGERMOTION, 8, 0, 0),
                             Finger(SDL_FINGERMOTION, 7, 1, 0.5f), Finger(SDL_FINGERUP, 7, 1, 0.5f),
                             Finger(SDL_FINGERUP, 8, 0, 0), Finger(SDL_FINGERDOWN, 8, 0, 0)});
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, Type::PointerDown);
    EXPECT_EQ(events[0].position, (Vec2{0, 0}));
    EXPECT_EQ(events[1].type, Type::PointerMove);
    EXPECT_EQ(events[1].position, (Vec2{360, 0}));
    EXPECT_EQ(events[2].type, Type::PointerUp);
    EXPECT_EQ(events[3].type, Type::PointerDown);
    EXPECT_EQ(events[3].position, (Vec2{-360, -640}));
}

TEST_F(EventTranslatorTest, KeysTheGameKnows) {
    struct Case {
        SDL_Keycode code;
        bool repeat;
        std::optional<Key> key;
    };
    const Case cases[] = {
        {SDLK_ESCAPE, false, Key::Back},
        {SDLK_AC_BACK, false, Key::Back},
        {SDLK_RETURN, false, Key::Enter},
        {SDLK_KP_ENTER, false, Key::Enter},
        {SDLK_BACKSPACE, false, Key::Backspace},
        {SDLK_BACKSPACE, true, Key::Backspace},
        {SDLK_RETURN, true, std::nullopt},
        {SDLK_ESCAPE, true, std::nullopt},
        {SDLK_a, false, std::nullopt},
        {SDLK_UP, false, Key::Up},
        {SDLK_DOWN, true, Key::Down},
        {SDLK_PAGEUP, false, Key::PageUp},
        {SDLK_PAGEDOWN, true, Key::PageDown},
        {SDLK_HOME, false, Key::Home},
        {SDLK_END, false, Key::End},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.code) + std::string(c.repeat ? " held" : ""));
        auto events = Translate({KeyDown(c.code, c.repeat)});
        ASSERT_EQ(events.size(), c.key ? 1u : 0u);
        if (c.key) {
            EXPECT_EQ(events[0].type, Type::KeyDown);
            EXPECT_EQ(events[0].key, *c.key);
        }
    }
}

TEST_F(EventTranslatorTest, TheWheelTurnsWhereTheMouseIsInNotchesTowardsTheEnd) {
    struct Case {
        const char* what;
        Sint32 x, y;
        float preciseX, preciseY;
        Uint32 direction;
        std::optional<Vec2> notches;
    };
    const Case cases[] = {
        {"a notch away from the user: back", 0, 1, 0, 1, SDL_MOUSEWHEEL_NORMAL, Vec2{0, -1}},
        {"two towards the user: on", 0, -2, 0, -2, SDL_MOUSEWHEEL_NORMAL, Vec2{0, 2}},
        {"a touchpad's fraction", 0, 0, 0, -0.25f, SDL_MOUSEWHEEL_NORMAL, Vec2{0, 0.25f}},
        {"sideways", 1, 0, 1.5f, 0, SDL_MOUSEWHEEL_NORMAL, Vec2{1.5f, 0}},
        {"no precise values: the whole ones", 0, -3, 0, 0, SDL_MOUSEWHEEL_NORMAL, Vec2{0, 3}},
        // a system set to scroll the other way has turned the values round already
        {"flipped", 0, 1, 0, 1, SDL_MOUSEWHEEL_FLIPPED, Vec2{0, -1}},
        {"no turn at all", 0, 0, 0, 0, SDL_MOUSEWHEEL_NORMAL, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.x = c.x;
        event.wheel.y = c.y;
        event.wheel.preciseX = c.preciseX;
        event.wheel.preciseY = c.preciseY;
        event.wheel.direction = c.direction;
        event.wheel.mouseX = 450;
        event.wheel.mouseY = 0;
        auto events = Translate({event});
        ASSERT_EQ(events.size(), c.notches ? 1u : 0u);
        if (c.notches) {
            EXPECT_EQ(events[0].type, Type::Wheel);
            EXPECT_EQ(events[0].position, (Vec2{360, -640}));
            EXPECT_EQ(events[0].wheel, *c.notches);
        }
    }
}

TEST_F(EventTranslatorTest, TextInputAndQuit) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The letter takes two bytes in UTF-8, so the text must come through as a string and not as a
    // single character.
    std::strcpy(text.text.text, "ư");
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    auto events = Translate({text, quit});
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, Type::Text);
    EXPECT_EQ(events[0].text, "ư");
    EXPECT_EQ(events[1].type, Type::Quit);
}

// An input method's composing, in the short event and in the long one SDL sends for a text the
// short one cannot hold.
TEST_F(EventTranslatorTest, EditingEventsAreCompositionsWithTheirCursor) {
    SDL_Event edit{};
    edit.type = SDL_TEXTEDITING;
    std::strcpy(edit.edit.text, "Phư");
    edit.edit.start = 2;
    const std::string longer = "Nguyễn Huỳnh Phương Quỳnh Như";
    SDL_Event extended{};
    extended.type = SDL_TEXTEDITING_EXT;
    extended.editExt.text = SDL_strdup(longer.c_str());
    extended.editExt.start = 5;
    SDL_Event ended{};
    ended.type = SDL_TEXTEDITING;
    auto events = Translate({edit, extended, ended});
    SDL_free(extended.editExt.text);
    ASSERT_EQ(events.size(), 3u);
    for (const auto& event : events) {
        EXPECT_EQ(event.type, Type::Composition);
    }
    EXPECT_EQ(events[0].text, "Phư");
    EXPECT_EQ(events[0].cursor, 2);
    EXPECT_EQ(events[1].text, longer) << "whole, past the short event's 32 bytes";
    EXPECT_EQ(events[1].cursor, 5);
    EXPECT_EQ(events[2].text, "") << "the composing ended";
}

}  // namespace
}  // namespace engine
