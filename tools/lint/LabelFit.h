#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/ui/TextLayout.h"

namespace engine {
class TextMeasurer;
}

// Where each content text is shown, and whether it fits there: laid out by the engine's own text
// layout in the label of the screen template that shows it, it may shrink down to the label's
// smallest size but no further, and never overflow.
class LabelFit {
public:
    enum class Place {
        Question,          // the game screen's question label
        Answer,            // an answer slot
        WrongExplanation,  // the explanation board after a wrong pick
        RightExplanation,  // the question result board
        Nickname,          // the author line, after "Của : "
        AnswerLine,        // the match result board's answer line, after "Đáp án: "
        StoryTitle,        // the story reader's title
        DailyResult,       // the day's question result board, the whole of its text
    };

    // Reads the labels from Templates/Game and Templates/FunStory under the current asset root;
    // throws std::runtime_error naming a template or path that is missing.
    explicit LabelFit(engine::TextMeasurer& measurer);

    // Nothing when `text` fits `place`; otherwise what goes wrong there.
    std::optional<std::string> Problem(Place place, const std::string& text) const;

private:
    // What the label sets its text in, and what the game puts before the content's text.
    struct Slot {
        engine::TextBox box;
        int fontSize;
        std::string prefix;
    };

    engine::TextMeasurer& m_Measurer;
    std::map<Place, Slot> m_Slots;
};
