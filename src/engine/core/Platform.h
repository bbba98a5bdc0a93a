#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class World;
class GameObject;
class TextMeasurer;
class AudioDevice;

// The keys the engine acts on. Up and Down move a line, PageUp and PageDown a view, Home and End
// to the ends of a scroll view (see PointerInput).
enum class Key { Back, Enter, Backspace, Up, Down, PageUp, PageDown, Home, End };

// The design space: 720x1280 design pixels, origin at the centre, y down. A window of another
// shape shows it as large as it fits, centred, and the rest of the window around it.
inline constexpr Vec2 kDesignSize{720, 1280};

// How far in from each edge of a window its safe area begins (a notch, rounded corners, a
// system bar drawn over the app), in the window's pixels.
struct Insets {
    float top = 0;
    float right = 0;
    float bottom = 0;
    float left = 0;
    friend bool operator==(const Insets&, const Insets&) = default;
};

// The safe area of a window of `screenSize` pixels, in design pixels: the design space and what
// a taller or wider window adds to it, less the insets.
Rect SafeDesignArea(Vec2 screenSize, const Insets& insets);

// One thing that happened on the platform since the last frame. Pointer positions are in design
// pixels (the UI camera's 720x1280 space, origin at the centre, y down). Text is typed (or pasted)
// text, committed; Composition is what an input method is composing, not yet typed: `text` in
// full, each one replacing the last, with the method's cursor `cursor` code points into it (an
// empty text: the composing ended). Wheel: the mouse wheel turned at `position` by `wheel`
// notches (fractions from a touchpad), positive towards the content's end (down, right).
// Background: the app is about to be hidden (a phone's app switch, a minimised window);
// Foreground: it shows again.
struct PlatformEvent {
    enum class Type {
        PointerDown,
        PointerMove,
        PointerUp,
        Wheel,
        Text,
        Composition,
        KeyDown,
        Quit,
        Background,
        Foreground
    };
    Type type = Type::Quit;
    Vec2 position;
    std::string text;
    Key key = Key::Back;
    int cursor = 0;
    // Initialised here, so that the other events' initialiser lists leave it out.
    Vec2 wheel{};
};

// A picture the player keeps or passes on: its PNG bytes, the name its file takes (without a
// number or an extension: the platform adds them), and the title and the words a share sheet
// sends along with it.
struct SharedPicture {
    std::string png;
    std::string name;
    std::string title;
    std::string text;
};

// What became of a shared picture. `detail` is the file's path when saved, its name when
// downloaded, and why not when it failed.
struct ShareOutcome {
    enum class Way {
        Saved,       // written into the player's pictures folder
        Offered,     // handed to the system's share sheet
        Downloaded,  // handed to the browser as a download
        Failed,
    };
    Way way = Way::Failed;
    std::string detail;
    friend bool operator==(const ShareOutcome&, const ShareOutcome&) = default;
};

// What the engine needs of a backend: events in, pixels and sound out, the frame's time.
class Platform {
public:
    virtual ~Platform() = default;

    // Appends the events that arrived since the last call.
    virtual void PollEvents(std::vector<PlatformEvent>& events) = 0;
    // Seconds since the previous frame (unclamped; the world clamps it).
    virtual float FrameDelta() = 0;
    // Draws the world's active tree.
    virtual void Render(World& world) = 0;
    // Holds `targetFrameRate` (-1: own pace); may then wait up to `idleSeconds` for an event.
    virtual void Pace(int targetFrameRate, double idleSeconds) = 0;
    // Sleeps until the next event or main-thread post, however long; at once where none can come.
    virtual void WaitForEvent() = 0;
    // Shows or hides the text-input method (the phone keyboard); `area` (design pixels) is where
    // the text goes, for the method's own windows (a candidate list) to sit beside.
    virtual void SetTextInput(bool active, const Rect& area) = 0;
    // The drawable size in pixels; the main camera's aspect follows it.
    virtual Vec2 ScreenSize() const = 0;
    // The part of the window clear of notches and rounded corners, in design pixels
    // (SafeDesignArea): where anchored widgets keep.
    virtual Rect SafeArea() const = 0;

    // The active subtree of `root` drawn offscreen, its box filling a picture of `pixels` (scaled
    // uniformly, centred), as PNG bytes: the same on every platform. Empty where it cannot be.
    virtual std::string DrawPicture(GameObject& root, Vec2 pixels) = 0;
    // Hands `picture` to the player to keep or pass on, as the platform does (a folder of
    // pictures, a share sheet, a download), and says what became of it.
    virtual ShareOutcome SharePicture(const SharedPicture& picture) = 0;

    virtual TextMeasurer& Measurer() = 0;
    virtual AudioDevice& Audio() = 0;
};

}  // namespace engine
