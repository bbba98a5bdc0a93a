#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// UTF-8 text drawn in the widget's box; "[b]...[/b]" is drawn bold.
class Label : public ComponentOf<Label> {
public:
    std::string text;
    int fontSize = 32;
    Color color{43, 29, 58, 255};
    TextAlignment alignment = TextAlignment::Center;
    // Break lines to fit the widget's width.
    bool wrap = true;
    // Lower the font size until the text fits the widget's box.
    bool shrinkToFit = true;
    // The smallest size shrinking may reach (0: the engine's own floor); a text that does not fit
    // even at this size overflows instead of turning unreadable.
    int minFontSize = 0;
    // The widget's height follows its wrapped text, its top edge staying where it is (long text
    // in a scroll view).
    bool growHeight = false;
    // Design pixels inside the widget's left and right edges that the text keeps clear of: the
    // rim of the art the label is drawn on, or an icon at one end of it.
    float padLeft = 0;
    float padRight = 0;

    // The box the text is set in: the widget's size less the padding; with growHeight, no limit
    // on the height.
    TextBox Box() const;
    // Where that box lies in the world, its height the widget's.
    Rect WorldTextRect() const;
    // The text's layout in the widget's current size; recomputed only when something it depends
    // on has changed.
    const TextLayout& Layout(TextMeasurer& measurer) const;
    // With growHeight, sizes the widget to its text (the frame loop's late step calls this).
    void LateFit(TextMeasurer& measurer) override;

private:
    struct CacheKey {
        std::string text;
        int fontSize;
        TextBox box;
        friend bool operator==(const CacheKey&, const CacheKey&) = default;
    };
    mutable std::optional<CacheKey> m_CacheKey;
    mutable TextLayout m_Layout;
};

}  // namespace engine
