#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <string>

#include "engine/ui/Utf8.h"

namespace engine {

namespace {
constexpr std::string_view kOpen = "[b]";
constexpr std::string_view kClose = "[/b]";
constexpr int kSmallestFontSize = 8;

// Joins neighbours of equal weight, so "[b]a[/b][b]b[/b]" gives one bold run "ab".
void AppendRun(std::vector<TextRun>& runs, std::string_view text, bool bold) {
    if (text.empty()) {
        return;
    }
    if (!runs.empty() && runs.back().bold == bold) {
        runs.back().text.append(text);
    } else {
        runs.push_back({std::string(text), bold});
    }
}

enum class PieceKind { Word, Blank, Newline };

struct Piece {
    std::string_view text;
    bool bold;
    PieceKind kind;
};

// "a  b" gives a word, two blanks and a word. A run's end also ends a word, so a word that changes
// weight halfway becomes two pieces and may break there.
std::vector<Piece> SplitPieces(const std::vector<TextRun>& runs) {
    std::vector<Piece> pieces;
    for (const auto& run : runs) {
        std::string_view rest = run.text;
        while (!rest.empty()) {
            char c = rest.front();
            PieceKind kind = c == '\n'  ? PieceKind::Newline
                             : c == ' ' ? PieceKind::Blank
                                        : PieceKind::Word;
            size_t length = 1;
            if (kind == PieceKind::Word) {
                // With no blank or newline left the search returns npos, and the minimum turns
                // that into the rest of the run.
                length = std::min(rest.find_first_of(" \n"), rest.size());
            }
            pieces.push_back({rest.substr(0, length), run.bold, kind});
            rest.remove_prefix(length);
        }
    }
    return pieces;
}

class LineBuilder {
public:
    LineBuilder(const TextBox& box, int fontSize, TextMeasurer& measurer)
        : m_Box(box), m_FontSize(fontSize), m_Measurer(measurer) {}

    void Add(const Piece& piece) {
        switch (piece.kind) {
            case PieceKind::Newline:
                BreakLine();
                break;
            case PieceKind::Blank:
                // Blanks at the start of a line are dropped, also those after a newline.
                if (!m_Line.runs.empty()) {
                    Place(piece.text, piece.bold, Measure(piece));
                }
                break;
            case PieceKind::Word:
                AddWord(piece);
                break;
        }
    }

    std::vector<TextLine> Finish() {
        // The last line is added even when empty: an empty text has one line, and "a\n" has two.
        BreakLine();
        return std::move(m_Lines);
    }

private:
    float Measure(const Piece& piece) {
        return m_Measurer.Width(piece.text, m_FontSize, piece.bold);
    }
    bool Wraps() const { return m_Box.wrap && m_Box.width > 0; }

    void AddWord(const Piece& piece) {
        float width = Measure(piece);
        // In a box 100 wide, a line of 80 and a word of 30 make 110, so the word starts a new
        // line. Without m_HasWord, a word too wide for an empty line would first leave a blank
        // line above it.
        if (Wraps() && m_HasWord && m_Line.width + width > m_Box.width) {
            BreakLine();
        }
        if (Wraps() && width > m_Box.width) {
            AddSplitWord(piece);
            return;
        }
        Place(piece.text, piece.bold, width);
        m_HasWord = true;
    }

    // A word wider than a whole line goes in as many line-wide pieces as it takes: each the most
    // code points that still fit where the line stands, and at least one.
    void AddSplitWord(const Piece& piece) {
        const std::vector<size_t> starts = CodePointStarts(piece.text);
        const size_t count = starts.size() - 1;
        size_t hint = 1;
        for (size_t first = 0; first < count;) {
            auto part = [&](size_t codePoints) {
                size_t end = starts[first + codePoints];
                return Piece{piece.text.substr(starts[first], end - starts[first]), piece.bold,
                             PieceKind::Word};
            };
            auto [take, width] = MostThatFit(part, count - first, hint);
            if (m_HasWord && m_Line.width + width > m_Box.width) {
                BreakLine();
            }
            Place(part(take).text, piece.bold, width);
            m_HasWord = true;
            hint = std::max(hint, take);
            first += take;
        }
    }

    // The most code points, of 1 to `available`, that part(n) can have and still fit the line
    // (1 when none fit), and their width. Searched from `hint`, the most a line of this word took
    // so far, in doubling steps, then halving: a line costs a few measures whatever the word's
    // length, where trying one more code point at a time measured the line once for each.
    template <class Part>
    std::pair<size_t, float> MostThatFit(const Part& part, size_t available, size_t hint) {
        std::pair<size_t, float> fit{1, Measure(part(1))};
        if (m_Line.width + fit.second > m_Box.width) {
            return fit;
        }
        // Past the word's end: nothing there is known not to fit.
        size_t fail = available + 1;
        auto tryFit = [&](size_t codePoints) {
            float width = Measure(part(codePoints));
            bool fits = m_Line.width + width <= m_Box.width;
            if (fits) {
                fit = {codePoints, width};
            } else {
                fail = codePoints;
            }
            return fits;
        };
        size_t probe = std::clamp<size_t>(hint, 1, available);
        if (probe == 1 || tryFit(probe)) {
            for (size_t step = 1; fit.first < available && fail > available; step *= 2) {
                tryFit(std::min(available, fit.first + step));
            }
        } else {
            for (size_t step = 1; fail - fit.first > 1 && fit.first == 1; step *= 2) {
                tryFit(fail - fit.first > step ? fail - step : fit.first + 1);
            }
        }
        while (fail - fit.first > 1) {
            tryFit(fit.first + (fail - fit.first) / 2);
        }
        return fit;
    }

    void Place(std::string_view text, bool bold, float width) {
        auto& runs = m_Line.runs;
        // Text of the same weight extends the last run; a new run starts at the line's current
        // width.
        if (!runs.empty() && runs.back().bold == bold) {
            runs.back().text.append(text);
            runs.back().width += width;
        } else {
            runs.push_back({std::string(text), bold, m_Line.width, width});
        }
        m_Line.width += width;
    }

    void BreakLine() {
        TrimTrailingBlanks();
        m_Lines.push_back(std::move(m_Line));
        // The move empties the runs but leaves the width as it was, so the line must be reset.
        m_Line = {};
        m_HasWord = false;
    }

    void TrimTrailingBlanks() {
        auto& runs = m_Line.runs;
        // Trailing blanks may span runs of both weights, so each is measured in its own run's
        // weight, and a run left empty is removed. Otherwise centred or right-aligned lines would
        // count blanks nobody sees.
        while (!runs.empty() && runs.back().text.ends_with(' ')) {
            auto& run = runs.back();
            float blank = m_Measurer.Width(" ", m_FontSize, run.bold);
            run.text.pop_back();
            run.width -= blank;
            m_Line.width -= blank;
            if (run.text.empty()) {
                runs.pop_back();
            }
        }
    }

    const TextBox& m_Box;
    int m_FontSize;
    TextMeasurer& m_Measurer;
    std::vector<TextLine> m_Lines;
    TextLine m_Line;
    bool m_HasWord = false;
};

TextLayout LayOutAt(const std::vector<Piece>& pieces, int fontSize, const TextBox& box,
                    TextMeasurer& measurer) {
    LineBuilder builder(box, fontSize, measurer);
    for (const auto& piece : pieces) {
        builder.Add(piece);
    }
    return TextLayout{fontSize, measurer.LineHeight(fontSize), builder.Finish()};
}

constexpr std::string_view kEllipsis = "…";

// A combining mark (U+0300 to U+036F) at `at` belongs to the letter before it.
bool IsCombiningMark(std::string_view utf8, size_t at) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(utf8[i]); };
    return at + 1 < utf8.size() && (byte(at) == 0xCC || (byte(at) == 0xCD && byte(at + 1) <= 0xAF));
}

// `text` without its last letter as a reader sees it: a code point with the marks after it.
std::string_view WithoutLastLetter(std::string_view text) {
    std::vector<size_t> starts = CodePointStarts(text);
    size_t last = starts.size() - 1;  // starts ends with the text's end
    while (last > 0) {
        --last;
        if (!IsCombiningMark(text, starts[last])) {
            break;
        }
    }
    return text.substr(0, starts[last]);
}

// Cuts letters off the line's end until it and an ellipsis fit `width`, then adds the ellipsis;
// a blank left at the end goes too.
void EndWithEllipsis(TextLine& line, float width, int fontSize, TextMeasurer& measurer) {
    auto fits = [&] {
        PlacedRun& last = line.runs.back();
        std::string ended = last.text + std::string(kEllipsis);
        return width <= 0 || last.x + measurer.Width(ended, fontSize, last.bold) <= width;
    };
    while (!line.runs.empty() && !fits()) {
        PlacedRun& last = line.runs.back();
        last.text = std::string(WithoutLastLetter(last.text));
        if (last.text.empty() && line.runs.size() > 1) {
            line.runs.pop_back();
        } else if (last.text.empty()) {
            break;
        }
    }
    if (line.runs.empty()) {
        line.runs.push_back({});
    }
    PlacedRun& last = line.runs.back();
    while (last.text.ends_with(' ')) {
        last.text.pop_back();
    }
    last.text += kEllipsis;
    last.width = measurer.Width(last.text, fontSize, last.bold);
    line.width = last.x + last.width;
}

// A text that does not fit its box at the smallest size: the lines the box's height holds (one
// at least), every line wider than the box and the last one kept ending in "…".
void CutToBox(TextLayout& layout, const TextBox& box, TextMeasurer& measurer) {
    size_t held = layout.lines.size();
    if (box.height > 0 && layout.lineHeight > 0) {
        held = std::max<size_t>(1, static_cast<size_t>(box.height / layout.lineHeight));
    }
    bool dropped = held < layout.lines.size();
    layout.lines.resize(std::min(held, layout.lines.size()));
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        TextLine& line = layout.lines[i];
        bool wide = box.width > 0 && line.width > box.width;
        if (wide || (dropped && i + 1 == layout.lines.size())) {
            EndWithEllipsis(line, box.width, layout.fontSize, measurer);
            layout.cut = true;
        }
    }
}

bool Fits(const TextLayout& layout, const TextBox& box) {
    if (box.height > 0 && layout.Height() > box.height) {
        return false;
    }
    if (box.width <= 0) {
        return true;
    }
    // Lines can still be too wide when wrapping is off or one character exceeds the box.
    return std::all_of(layout.lines.begin(), layout.lines.end(),
                       [&](const TextLine& line) { return line.width <= box.width; });
}
}  // namespace

float AlignedLeft(TextAlignment alignment, float boxWidth, float lineWidth) {
    switch (alignment) {
        case TextAlignment::Left:
            return 0;
        case TextAlignment::Right:
            return boxWidth - lineWidth;
        case TextAlignment::Center:
            break;
    }
    return (boxWidth - lineWidth) / 2;
}

std::vector<TextRun> ParseRuns(std::string_view text) {
    std::vector<TextRun> runs;
    // An opening mark counts only with a closing one somewhere after it: looking once for the
    // last close keeps a text of many unmatched opens linear.
    const size_t lastClose = text.rfind(kClose);
    bool bold = false;
    size_t start = 0;
    size_t at = 0;
    while (at < text.size()) {
        std::string_view rest = text.substr(at);
        // The last close must lie beyond this opening mark. In "[/b][b]x" it is at 0 while the
        // mark at 4 needs 7 or more, so everything stays plain text.
        bool opens = !bold && rest.starts_with(kOpen) && lastClose != std::string_view::npos &&
                     lastClose >= at + kOpen.size();
        bool closes = bold && rest.starts_with(kClose);
        if (opens || closes) {
            AppendRun(runs, text.substr(start, at - start), bold);
            at += opens ? kOpen.size() : kClose.size();
            start = at;
            bold = opens;
        } else {
            ++at;
        }
    }
    AppendRun(runs, text.substr(start), bold);
    return runs;
}

TextLayout LayOutText(const std::vector<TextRun>& runs, int fontSize, const TextBox& box,
                      TextMeasurer& measurer) {
    auto pieces = SplitPieces(runs);
    TextLayout layout = LayOutAt(pieces, fontSize, box, measurer);
    int floor = box.minFontSize > 0 ? box.minFontSize : kSmallestFontSize;
    int smallest = std::min(fontSize, floor);
    if (!box.shrinkToFit || Fits(layout, box)) {
        return layout;
    }
    // A text that does not fit even at the smallest size ends there: it is set once more, not at
    // every size on the way down.
    TextLayout smallestLayout =
        layout.fontSize <= smallest ? layout : LayOutAt(pieces, smallest, box, measurer);
    if (!Fits(smallestLayout, box)) {
        if (box.cutToBox) {
            CutToBox(smallestLayout, box, measurer);
        }
        return smallestLayout;
    }
    while (!Fits(layout, box) && layout.fontSize > smallest) {
        int smaller = std::max(smallest, std::min(layout.fontSize - 1, layout.fontSize * 15 / 16));
        layout = LayOutAt(pieces, smaller, box, measurer);
    }
    return layout;
}

}  // namespace engine
