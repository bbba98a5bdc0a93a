#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Platform.h"
#include "engine/core/Ref.h"

namespace engine {

class World;
class GameObject;
class ScrollView;
class Input;

// Turns pointer, text and key events into clicks, drags and typing.
//
//   event                         what happens
//   press on widget W             W (a button) shows its pressed look
//   move > kDragStart from press  inside a scroll view: a drag; W loses its pressed look and will
//                                 not be clicked; the content follows the pointer
//   release on W                  click W: a button runs its handler, a text field takes focus
//                                 (a field that had it keeps it as it stands)
//   release elsewhere             nothing is clicked; a focused text field loses focus
//   Cancel (the app hidden)       a press or drag under way ends: the widget loses its pressed
//                                 look, nothing is clicked, the content stays where it was
//   release after a drag          the content flings on at the drag's speed (ScrollView)
//   press on a flinging view      the fling stops there
//   back key                      the topmost active widget marked for the back key takes it: a
//                                 button is clicked as by a tap, a collider keeps it from
//                                 everything beneath; with none marked, nothing happens
//   text, composition, Backspace  go to the focused text field, if any
//   Enter                         submits the focused text field, if any
//   wheel at a point              the scroll view a drag from there would move scrolls
//                                 kWheelStep a notch along its axis
//
// The other keys scroll the topmost active scroll view whose content runs past it (the screen's
// own: there is no keyboard focus), unless a text field is being typed into, which keeps them:
//
//   key                 the content moves
//   Up / Down           kLineStep back / on
//   PageUp / PageDown   the view's length less kPageOverlap back / on
//   Home / End          to its start / end
class PointerInput {
public:
    static constexpr float kDragStart = 12.0f;
    // Design pixels: a line of text, three of them a wheel's notch, and what a page step
    // leaves in view of the page before.
    static constexpr float kLineStep = 40.0f;
    static constexpr float kWheelStep = 3 * kLineStep;
    static constexpr float kPageOverlap = kLineStep;

    void HandlePointer(World& world, const PlatformEvent& event);
    void HandleText(const std::string& utf8);
    void HandleComposition(const std::string& utf8, int cursor);
    void HandleKey(World& world, Key key);
    // Ends a press or drag without a click: its release will not come.
    void Cancel();

    // The text field being typed into, if any.
    Ref<Input> focused() const { return m_Focused; }
    // Gives `field` the focus (empty: no field has it) and opens the text-input method by it, or
    // closes the method.
    void Focus(World& world, Ref<Input> field);

private:
    void Press(World& world, Vec2 at);
    void Move(World& world, Vec2 at);
    void Release(World& world, Vec2 at);
    void Wheel(World& world, Vec2 at, Vec2 notches);
    void ScrollByKey(World& world, Key key);
    void Click(World& world, GameObject& target);
    void SetPressedLook(bool pressed);

    bool m_bDown = false;
    bool m_bDragging = false;
    Vec2 m_PressAt;
    Vec2 m_Last;
    Ref<GameObject> m_Pressed;
    Ref<ScrollView> m_Scroll;
    Ref<Input> m_Focused;
};

}  // namespace engine
