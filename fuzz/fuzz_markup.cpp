#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzRun.h"
#include "engine/assets/TemplateReader.h"
#include "engine/null/NullTextMeasurer.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"

namespace {

using namespace engine;

// Everything but blanks and line breaks, in order: what no layout may lose or invent.
std::string Ink(std::string_view text) {
    std::string ink;
    for (char c : text) {
        if (c != ' ' && c != '\n') {
            ink += c;
        }
    }
    return ink;
}

std::string InkOf(const std::vector<TextRun>& runs) {
    std::string ink;
    for (const auto& run : runs) {
        ink += Ink(run.text);
    }
    return ink;
}

std::string TextOf(const TextLine& line) {
    std::string text;
    for (const auto& run : line.runs) {
        text += run.text;
    }
    return text;
}

void CheckRuns(const std::vector<TextRun>& runs) {
    for (size_t i = 0; i < runs.size(); ++i) {
        fuzz::Require(!runs[i].text.empty(), "no run is empty");
        fuzz::Require(i == 0 || runs[i].bold != runs[i - 1].bold,
                      "neighbouring runs differ in weight");
    }
}

// A text cut to its box: the lines its height holds (one at least), each within its width
// unless it is no more than one letter and the ellipsis, and an ellipsis where it was cut.
void CheckCut(const TextLayout& layout, const TextBox& box) {
    size_t held = box.height > 0
                      ? std::max<size_t>(1, static_cast<size_t>(box.height / layout.lineHeight))
                      : layout.lines.size();
    fuzz::Require(layout.lines.size() <= held, "a cut text keeps the lines its box holds");
    for (const auto& line : layout.lines) {
        std::string text = TextOf(line);
        fuzz::Require(box.width <= 0 || line.width <= box.width || CountCodePoints(text) <= 2,
                      "a cut line fits the box");
    }
    fuzz::Require(std::any_of(layout.lines.begin(), layout.lines.end(),
                              [](const auto& line) { return TextOf(line).ends_with("…"); }),
                  "a cut text shows an ellipsis where it was cut");
}

void CheckLayout(const std::vector<TextRun>& runs, const TextLayout& layout, const TextBox& box) {
    if (layout.cut) {
        CheckCut(layout, box);
        return;
    }
    std::string ink;
    for (const auto& line : layout.lines) {
        std::string text = TextOf(line);
        ink += Ink(text);
        // Only a line of one code point too wide for the box may overflow it.
        fuzz::Require(
            !box.wrap || box.width <= 0 || line.width <= box.width || CountCodePoints(text) == 1,
            "a wrapped line fits the box");
    }
    fuzz::Require(ink == InkOf(runs), "the layout keeps every character but blanks and breaks");
}

}  // namespace

// The label's text, and the box and sizes of a label as a template may give them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const int fontSize = in.ConsumeIntegralInRange(1, TemplateReader::kMaxFontSize);
    TextBox box;
    box.width = static_cast<float>(in.ConsumeIntegralInRange(-16, 2048));
    box.height = static_cast<float>(in.ConsumeIntegralInRange(-16, 2048));
    box.wrap = in.ConsumeBool();
    box.shrinkToFit = in.ConsumeBool();
    box.minFontSize = in.ConsumeIntegralInRange(0, TemplateReader::kMaxFontSize);
    const std::string text = in.ConsumeRemainingBytesAsString();

    const auto runs = ParseRuns(text);
    CheckRuns(runs);
    NullTextMeasurer measurer;
    CheckLayout(runs, LayOutText(runs, fontSize, box, measurer), box);
    return 0;
}
