#include "engine/ui/Input.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {
constexpr int kText = 0;
constexpr int kHint = 1;
constexpr int kCaret = 2;
constexpr int kUnderline = 3;
constexpr int kCounter = 4;
// The caret's height, of a line of the text's, and its room from the letter before it.
constexpr float kCaretHeight = 0.8f;
constexpr float kCaretGap = 2.0f;
// The underline's drop below the middle of the line, of a line's height: under the letters'
// baseline, above most of their descenders.
constexpr float kUnderlineDrop = 0.38f;

template <class T>
Ref<T> ChildPart(const Transform& field, int index) {
    auto child = field.GetChild(index);
    return child ? child->gameObject()->GetComponent<T>() : Ref<T>{};
}

void SetActive(const Transform& field, int index, bool active) {
    if (auto child = field.GetChild(index)) {
        child->gameObject()->SetActive(active);
    }
}

// Puts the child's centre at `at` in the label's own space, sized `size`.
void PlaceBy(const Transform& label, Transform& part, Vec2 at, Vec2 size) {
    part.localPosition =
        label.localPosition + Vec2{at.x * label.localScale.x, at.y * label.localScale.y};
    part.size = size;
}
}  // namespace

size_t Input::ShownLength() const {
    return CountGraphemes(m_Value + m_Composition);
}

void Input::Type(const std::string& utf8) {
    std::string text = m_Value + WithoutControls(utf8);
    if (characterLimit > 0) {
        text.resize(FirstGraphemes(text, static_cast<size_t>(characterLimit)).size());
    }
    // A text already past the limit (a limit lowered after it was typed) takes nothing more, and
    // loses nothing.
    if (text.size() >= m_Value.size()) {
        m_Value = std::move(text);
    }
    m_Composition.clear();
    Show();
}

void Input::Compose(const std::string& text, int cursor) {
    m_Composition = WithoutControls(text);
    m_Cursor = std::clamp(cursor, 0, static_cast<int>(CountCodePoints(m_Composition)));
    Show();
}

void Input::Backspace() {
    if (!m_Composition.empty() || m_Value.empty()) {
        return;
    }
    std::vector<size_t> starts = GraphemeStarts(m_Value);
    m_Value.resize(starts[starts.size() - 2]);
    Show();
}

void Input::Submit() {
    GameObject* object = gameObject().Get();
    if (m_bSelected && object && object->world()) {
        object->world()->Pointer().Focus(*object->world(), {});
    }
    if (onSubmit) {
        onSubmit(m_Value);
    }
}

void Input::Focus() {
    GameObject* object = gameObject().Get();
    if (object && object->world()) {
        object->world()->Pointer().Focus(*object->world(),
                                         Ref<Input>(object->weak_from_this(), this));
    }
}

void Input::Select() {
    m_bSelected = true;
    if (auto sprite = gameObject()->GetComponent<Sprite>(); sprite && !focusSprite.empty()) {
        m_RestSprite = std::exchange(sprite->spriteName, focusSprite);
    }
    Show();
}

void Input::LetGo() {
    m_bSelected = false;
    gameObject()->StopRoutine(m_Blink);
    m_Blink = {};
    ShowCaret(false);
    if (auto sprite = gameObject()->GetComponent<Sprite>(); sprite && !focusSprite.empty()) {
        sprite->spriteName = m_RestSprite;
    }
    // What the player sees in the field is what they typed.
    Type(std::exchange(m_Composition, {}));
}

void Input::Show() {
    const Transform& field = transform();
    std::string shown = m_Value + m_Composition;
    if (auto label = ChildPart<Label>(field, kText)) {
        label->text = shown;
    }
    SetActive(field, kHint, shown.empty());
    SetActive(field, kUnderline, !m_Composition.empty());
    SetActive(field, kCounter, characterLimit > 0);
    auto counter = ChildPart<Label>(field, kCounter);
    if (counter && characterLimit > 0) {
        size_t length = CountGraphemes(shown);
        counter->text = std::to_string(length) + "/" + std::to_string(characterLimit);
        counter->color = length >= static_cast<size_t>(characterLimit) ? fullColor : counterColor;
    }
    if (m_bSelected) {
        RestartBlink();
    }
}

void Input::RestartBlink() {
    gameObject()->StopRoutine(m_Blink);
    m_Blink = gameObject()->StartRoutine(Blink());
}

Routine Input::Blink() {
    for (;;) {
        ShowCaret(true);
        co_await Seconds{kBlinkSeconds};
        ShowCaret(false);
        co_await Seconds{kBlinkSeconds};
    }
}

void Input::ShowCaret(bool shown) {
    SetActive(transform(), kCaret, shown);
}

void Input::LateFit(TextMeasurer& measurer) {
    const Transform& field = transform();
    auto label = ChildPart<Label>(field, kText);
    if (!label) {
        return;
    }
    const Transform& text = label->transform();
    const TextLayout& layout = label->Layout(measurer);
    int fontSize = layout.fontSize > 0 ? layout.fontSize : label->fontSize;
    float lineHeight = measurer.LineHeight(fontSize);
    // The last line's middle and where it ends, from the label's centre.
    size_t lines = std::max<size_t>(1, layout.lines.size());
    float middle = lineHeight * static_cast<float>(lines - 1) / 2;
    float width = layout.lines.empty() ? 0 : layout.lines.back().width;
    float end = -text.size.x / 2 + AlignedLeft(label->alignment, text.size.x, width) + width;
    float composed = measurer.Width(m_Composition, fontSize, false);
    float cursor = measurer.Width(FirstCodePoints(m_Composition, static_cast<size_t>(m_Cursor)),
                                  fontSize, false);
    if (auto caret = field.GetChild(kCaret)) {
        float caretWidth = caret->size.x;
        PlaceBy(text, *caret, {end - composed + cursor + kCaretGap + caretWidth / 2, middle},
                {caretWidth, lineHeight * kCaretHeight});
    }
    if (auto underline = field.GetChild(kUnderline)) {
        PlaceBy(text, *underline, {end - composed / 2, middle + lineHeight * kUnderlineDrop},
                {composed, underline->size.y});
    }
}

}  // namespace engine
