#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {

// A text field. A tap focuses it and opens the text-input method; the typed text is held by the
// label on child 0 of the field's object. A child 1, when there is one, is the hint: it
// shows only while nothing is typed, so a hint never becomes part of the text.
class Input : public ComponentOf<Input> {
public:
    // Longest text in code points; 0 for no limit.
    int characterLimit = 0;
    // Runs when editing ends with Enter, given the text.
    std::function<void(const std::string&)> onSubmit;

    // The text typed so far (the child label's text).
    std::string value() const;
    // Adds typed UTF-8 text, as far as the limit allows.
    void Type(const std::string& utf8);
    // Removes the last code point.
    void Backspace();
    // Ends editing and reports the text.
    void Submit();
    bool isSelected() const { return m_bSelected; }

private:
    friend class PointerInput;
    void SetValue(const std::string& text);
    bool m_bSelected = false;
};

}  // namespace engine
