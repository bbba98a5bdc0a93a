/*
 * Sets marked-up text in lines. ParseRuns cuts the text into runs by weight; LayOutText cuts the
 * runs into words, blanks and newlines once, then lets a fresh LineBuilder place them at each font
 * size it tries until Fits accepts the result or the size can go no lower. The pieces are views
 * into the runs' text, so the runs must stay alive and unchanged during the layout.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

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

// Fills m_Line piece by piece and moves it to m_Lines at each break. m_Line.width is kept equal to
// the sum of its runs' widths, and m_HasWord tells whether a break would leave a word behind.
// Finish gives the lines away, so a builder serves for one layout.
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

    // A word wider than a whole line goes in as many line-wide pieces as it takes.
    void AddSplitWord(const Piece& piece) {
        std::string_view rest = piece.text;
        while (!rest.empty()) {
            // At least one code point is taken, so the loop ends even when the box is narrower
            // than a single character.
            size_t take = CodePointLengthAt(rest, 0);
            while (take < rest.size()) {
                size_t next = take + CodePointLengthAt(rest, take);
                Piece longer{rest.substr(0, next), piece.bold, PieceKind::Word};
                if (m_Line.width + Measure(longer) > m_Box.width) {
                    break;
                }
                take = next;
            }
            Piece part{rest.substr(0, take), piece.bold, PieceKind::Word};
            // A full line leaves `take` at one code point, which opens the next line; the
            // following pass fills that line up. With a box of 100 and 10 per letter, 25 letters
            // go in as 10, 1, 9, 1 and 4, which makes lines of 10, 10 and 5.
            if (m_HasWord && m_Line.width + Measure(part) > m_Box.width) {
                BreakLine();
            }
            Place(part.text, part.bold, Measure(part));
            m_HasWord = true;
            rest.remove_prefix(take);
        }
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
    // A label asked for below the floor keeps its size instead of being enlarged to it.
    int smallest = std::min(fontSize, floor);
    while (box.shrinkToFit && !Fits(layout, box) && layout.fontSize > smallest) {
        // Each step takes off about a sixteenth and at least 1, so 64 goes to 60, 56, 52 and the
        // loop must end. At the smallest size the layout is returned even if it does not fit.
        int smaller = std::max(smallest, std::min(layout.fontSize - 1, layout.fontSize * 15 / 16));
        layout = LayOutAt(pieces, smaller, box, measurer);
    }
    return layout;
}

}  // namespace engine
