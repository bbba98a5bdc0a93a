/*
 * Edits text held only in child 0's label: typing and deleting read it, change it by whole code
 * points and store it through SetValue, which also switches the hint.
 */
#include "engine/ui/Input.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {
Ref<Label> ValueLabel(const Transform& field) {
    auto child = field.GetChild(0);
    return child ? child->gameObject()->GetComponent<Label>() : Ref<Label>{};
}
}  // namespace

std::string Input::value() const {
    auto label = ValueLabel(transform());
    return label ? label->text : std::string{};
}

void Input::SetValue(const std::string& text) {
    if (auto label = ValueLabel(transform())) {
        label->text = text;
    }
    if (auto hint = transform().GetChild(1)) {
        hint->gameObject()->SetActive(text.empty());
    }
}

void Input::Type(const std::string& utf8) {
    std::string text = value();
    for (const auto& codePoint : SplitCodePoints(utf8)) {
        // At limit 5, typing "xyz" after "abc" adds "xy" and drops the rest.
        if (characterLimit > 0 && CountCodePoints(text) >= static_cast<size_t>(characterLimit)) {
            break;
        }
        if (codePoint != "\n" && codePoint != "\r") {
            text += codePoint;
        }
    }
    SetValue(text);
}

void Input::Backspace() {
    std::string text = value();
    auto codePoints = SplitCodePoints(text);
    if (!codePoints.empty()) {
        // Cuts the code point's whole byte length, two for "é", so no partial sequence remains.
        text.resize(text.size() - codePoints.back().size());
        SetValue(text);
    }
}

void Input::Submit() {
    // Cleared first, so the handler already sees the field unselected.
    m_bSelected = false;
    if (onSubmit) {
        onSubmit(value());
    }
}

}  // namespace engine
