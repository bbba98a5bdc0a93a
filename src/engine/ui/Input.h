#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routines/Routine.h"

namespace engine {

// A text field. A tap on it, or Focus(), selects it and opens the text-input method. Its object's
// children, each optional past the first:
//
//   child   widget   shows
//   0       label    the typed text, then what the input method is composing
//   1       any      the hint, only while nothing is typed or composed: never part of the text
//   2       sprite   the caret, while the field is selected: kBlinkSeconds shown, as long hidden,
//                    shown again at each change; after the text (at its start while it is empty),
//                    at the input method's cursor while it composes; as tall as a line of it
//   3       sprite   the underline, under the composed part, while there is one
//   4       label    with a limit, the counter "shown/limit" of the letters shown (those being
//                    composed too), in counterColor, or in fullColor from the limit on
//
// What changes the text (counted in graphemes, the letters a reader sees, with their marks):
//
//   event                      the text (value())                    the composition
//   typed or pasted text       gains it, control characters and      ends
//                              line breaks left out, as many whole
//                              graphemes as the limit still takes
//   composition                unchanged                             becomes the new one (empty:
//                                                                    ends)
//   Backspace                  loses its last grapheme; nothing      unchanged: the input
//                              while composing                       method's own
//   the field let go           gains the composition, as if typed    ends
//   Enter, Submit()            the field is let go, then onSubmit has the text
class Input : public ComponentOf<Input> {
public:
    static constexpr double kBlinkSeconds = 0.5;

    // Longest text in graphemes; 0 for no limit.
    int characterLimit = 0;
    // The field's sprite while it is selected; empty: it keeps its own.
    std::string focusSprite;
    // The counter's colour below the limit, and at it.
    Color counterColor{43, 29, 58, 255};
    Color fullColor{201, 48, 44, 255};
    // Runs when editing ends with Enter, given the text.
    std::function<void(const std::string&)> onSubmit;

    // The text typed so far, without what is being composed.
    const std::string& value() const { return m_Value; }
    // What the input method is composing, not yet typed; empty when it is not.
    const std::string& composition() const { return m_Composition; }
    // Graphemes shown: the text and the composition.
    size_t ShownLength() const;

    // Adds typed UTF-8 text, ending a composition, as far as the limit allows.
    void Type(const std::string& utf8);
    // Shows `text` as being composed, the input method's cursor `cursor` code points into it.
    void Compose(const std::string& text, int cursor);
    // Removes the last grapheme; does nothing while composing.
    void Backspace();
    // Lets go of the field and reports the text.
    void Submit();
    // Selects the field as a tap on it would.
    void Focus();
    bool isSelected() const { return m_bSelected; }

    // Places the caret and the underline on the text as it is laid out.
    void LateFit(TextMeasurer& measurer) override;

private:
    friend class PointerInput;
    void Select();
    void LetGo();
    // Puts the text and the composition on the label, and the hint and counter in step.
    void Show();
    // Shows the caret at once and blinks it from now on.
    void RestartBlink();
    Routine Blink();
    void ShowCaret(bool shown);

    std::string m_Value;
    std::string m_Composition;
    int m_Cursor = 0;
    bool m_bSelected = false;
    RoutineHandle m_Blink;
    // The field's own sprite while focusSprite stands in for it.
    std::string m_RestSprite;
};

}  // namespace engine
