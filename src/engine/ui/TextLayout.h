#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/TextMeasurer.h"

namespace engine {

// A stretch of label text set in one weight.
struct TextRun {
    std::string text;
    bool bold = false;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

enum class TextAlignment { Left, Center, Right };

struct PlacedRun {
    std::string text;
    bool bold = false;
    float x = 0;  // from the line's left edge
    float width = 0;
};

struct TextLine {
    std::vector<PlacedRun> runs;
    float width = 0;
};

// Where each run of a label goes: lines of runs at the font size finally used.
struct TextLayout {
    int fontSize = 0;
    float lineHeight = 0;
    std::vector<TextLine> lines;
    // The text did not fit at the smallest size and was cut to the box (TextBox::cutToBox).
    bool cut = false;
    float Height() const { return lineHeight * static_cast<float>(lines.size()); }
};

// Where a line `lineWidth` wide starts in a box `boxWidth` wide, from the box's left edge.
float AlignedLeft(TextAlignment alignment, float boxWidth, float lineWidth);

// Splits "[b]...[/b]" markup into runs; any other text, unmatched tags included, stands as it is.
std::vector<TextRun> ParseRuns(std::string_view text);

// The box a label sets its text in; a size of 0 sets no limit on that side.
struct TextBox {
    float width = 0;
    float height = 0;
    bool wrap = true;
    bool shrinkToFit = false;
    // The floor of shrinking; 0 for the engine's own.
    int minFontSize = 0;
    // A shrinking text that does not fit even at the floor is cut to the box, ending in "…";
    // false lays it out whole (the content checker measures how far it overflows).
    bool cutToBox = true;
    friend bool operator==(const TextBox&, const TextBox&) = default;
};

// Breaks the runs into lines ("\n" always breaks; with wrapping, a line also breaks at a blank, or
// inside a word too long for a line, to fit `box.width`) and, when shrinking, lowers the font size
// until the text fits the box or reaches box.minFontSize. A shrinking text that does not fit even
// there keeps the lines the box's height holds, and the last of them, like any line wider than
// the box, ends in "…" within its width: never a letter cut in half, nor one from its marks.
TextLayout LayOutText(const std::vector<TextRun>& runs, int fontSize, const TextBox& box,
                      TextMeasurer& measurer);

}  // namespace engine
