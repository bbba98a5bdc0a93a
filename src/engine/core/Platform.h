#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class World;
class TextMeasurer;
class AudioDevice;

enum class Key { Back, Enter, Backspace };

// One thing that happened on the platform since the last frame. Pointer positions are in design
// pixels (the UI camera's 720x1280 space, origin at the centre, y down). Text is typed (or pasted)
// text, committed; Composition is what an input method is composing, not yet typed: `text` in
// full, each one replacing the last, with the method's cursor `cursor` code points into it (an
// empty text: the composing ended). Background: the app is about to be hidden (a phone's app
// switch, a minimised window); Foreground: it shows again.
struct PlatformEvent {
    enum class Type {
        PointerDown,
        PointerMove,
        PointerUp,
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

    virtual TextMeasurer& Measurer() = 0;
    virtual AudioDevice& Audio() = 0;
};

}  // namespace engine
