#include "game/ShareCardPicture.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/WidgetPath.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/automation/TreePath.h"
#include "engine/services/Debug.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/ShareCardPaths.h"

using namespace share_card_paths;

namespace {
// The lines in the order they stack.
constexpr WidgetPath kStacked[] = {kPassed, kBest, kPercentile, kStreak, kDate};
}  // namespace

ShareCardPicture::ShareCardPicture(engine::Platform& platform, const ShareCard& card)
    : m_World(platform) {
    auto cardTemplate = engine::Resources::Load<engine::Template>(kTemplate);
    if (!cardTemplate) {
        engine::Debug::Log(std::string("Share card template missing: ") + kTemplate);
        return;
    }
    m_Root = m_World.Instantiate(cardTemplate->root());
    Fill(card);
    Arrange(StackLines());
}

std::string ShareCardPicture::Draw() {
    engine::GameObject* root = m_Root.Get();
    return root ? m_World.platform().DrawPicture(*root, kPixels) : std::string();
}

std::string ShareCardPicture::StreakLine(int days) {
    return "Chuỗi đúng: " + std::to_string(days) + " ngày";
}

std::string ShareCardPicture::DateLine(const engine::Date& date) {
    std::chrono::year_month_day day = engine::LocalDate::Calendar(date);
    char text[32];
    std::snprintf(text, sizeof text, "Ngày %02u/%02u/%04d", static_cast<unsigned>(day.day()),
                  static_cast<unsigned>(day.month()), static_cast<int>(day.year()));
    return text;
}

void ShareCardPicture::Fill(const ShareCard& card) {
    At(kFace)->GetComponent<engine::Sprite>()->spriteName = card.face;
    At(kNickname)->GetComponent<engine::Label>()->text = card.nickname;
    At(kNicknamePlate)->SetActive(!card.nickname.empty());
    At(kTitle)->GetComponent<engine::Label>()->text = card.title;
    At(kRibbon)->SetActive(!card.title.empty());
    SetLine(kPassed, card.passed);
    SetLine(kBest, card.best);
    SetLine(kPercentile, card.percentile);
    SetLine(kStreak, card.streak > 0 ? StreakLine(card.streak) : std::string());
    SetLine(kDate, card.date ? DateLine(*card.date) : std::string());
}

void ShareCardPicture::SetLine(const WidgetPath& path, const std::string& text) {
    engine::Ref<engine::GameObject> line = At(path);
    line->GetComponent<engine::Label>()->text = text;
    line->SetActive(!text.empty());
}

float ShareCardPicture::StackLines() {
    std::vector<engine::Transform*> shown;
    float height = 0;
    for (const WidgetPath& path : kStacked) {
        if (engine::GameObject* line = At(path).Get(); line && line->activeSelf()) {
            shown.push_back(&line->transform());
            height += line->transform().size.y;
        }
    }
    if (shown.size() > 1) {
        height += kLineGap * static_cast<float>(shown.size() - 1);
    }
    float top = -height / 2;
    for (engine::Transform* line : shown) {
        line->localPosition = {0, top + line->size.y / 2};
        top += line->size.y + kLineGap;
    }
    return height;
}

void ShareCardPicture::Arrange(float linesHeight) {
    engine::Transform& panel = At(kPanel)->transform();
    panel.size.y = std::max(kMinPanelHeight, linesHeight + kPanelPadTop + kPanelPadBottom);
    panel.localPosition.y = kPanelBottom - panel.size.y / 2;
    At(kLines)->transform().localPosition.y = (kPanelPadTop - kPanelPadBottom) / 2;
    engine::Transform& ribbon = At(kRibbon)->transform();
    ribbon.localPosition.y = kPanelBottom - panel.size.y + kRibbonDrop;
    float free = ribbon.localPosition.y - ribbon.size.y / 2;  // the top of what is placed
    if (At(kNicknamePlate)->activeSelf()) {
        engine::Transform& plate = At(kNicknamePlate)->transform();
        plate.localPosition.y = free - kGap - plate.size.y / 2;
        free = plate.localPosition.y - plate.size.y / 2;
    }
    engine::Transform& face = At(kFace)->transform();
    float room = free - kGap - kFaceTop;
    float side = std::clamp(room, 0.0f, kMaxFace);
    face.size = {side, side};
    face.localPosition.y = kFaceTop + room / 2;
}

engine::Ref<engine::GameObject> ShareCardPicture::At(const WidgetPath& path) const {
    auto found = m_Root ? engine::FindByPath(m_Root->transform(), path.ToString()) : std::nullopt;
    return found && *found ? (*found)->gameObject() : engine::Ref<engine::GameObject>{};
}
