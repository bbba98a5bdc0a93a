#include "LabelFit.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/automation/TreePath.h"
#include "engine/ui/Label.h"

namespace {
struct Where {
    LabelFit::Place place;
    const char* screen;
    const char* path;
    const char* prefix;
};

const Where kPlaces[] = {
    {LabelFit::Place::Question, "Templates/Game", "0/0", ""},
    {LabelFit::Place::Answer, "Templates/Game", "1/0/0", ""},
    {LabelFit::Place::WrongExplanation, "Templates/Game", "3/1", ""},
    {LabelFit::Place::RightExplanation, "Templates/Game", "4/0/0", ""},
    {LabelFit::Place::Nickname, "Templates/Game", "2/1", "Của : "},
    {LabelFit::Place::AnswerLine, "Templates/Game", "5/2", "Đáp án: "},
    {LabelFit::Place::StoryTitle, "Templates/FunStory", "1/1", ""},
    {LabelFit::Place::DailyResult, "Templates/Game", "4/0/0", ""},
};
}  // namespace

LabelFit::LabelFit(engine::TextMeasurer& measurer) : m_Measurer(measurer) {
    for (const Where& where : kPlaces) {
        auto screen = engine::Resources::Load<engine::Template>(where.screen);
        if (!screen) {
            throw std::runtime_error(std::string("no template ") + where.screen);
        }
        auto& root = const_cast<engine::GameObject&>(screen->root());
        auto found = engine::FindByPath(root.transform(), where.path);
        auto label = found && *found ? (*found)->gameObject()->GetComponent<engine::Label>()
                                     : engine::Ref<engine::Label>{};
        if (!label) {
            throw std::runtime_error(std::string("no label at ") + where.path + " in " +
                                     where.screen);
        }
        // Laid out whole: content that needs the game's "…" does not fit.
        engine::TextBox box = label->Box();
        box.cutToBox = false;
        m_Slots.emplace(where.place, Slot{box, label->fontSize, where.prefix});
    }
}

std::optional<std::string> LabelFit::Problem(Place place, const std::string& text) const {
    const Slot& slot = m_Slots.at(place);
    const engine::TextBox& box = slot.box;
    // The prefix is laid out with the text because it takes up room: a nickname that fits alone
    // may not fit after "Của : ".
    auto layout =
        engine::LayOutText(engine::ParseRuns(slot.prefix + text), slot.fontSize, box, m_Measurer);
    // A height of 0 or less sets no limit, which leaves only the width to fail.
    bool tooTall = box.height > 0 && layout.Height() > box.height;
    bool tooWide =
        std::any_of(layout.lines.begin(), layout.lines.end(),
                    [&](const engine::TextLine& line) { return line.width > box.width; });
    if (!tooTall && !tooWide) {
        return std::nullopt;
    }
    return "does not fit its label even at size " + std::to_string(layout.fontSize) + " (" +
           std::to_string(layout.lines.size()) + " lines of " +
           std::to_string(static_cast<int>(box.width)) + "x" +
           std::to_string(static_cast<int>(box.height)) + ")";
}
