#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/ShareCard.h"

class WidgetPath;

// A share card built from its template in a world of its own, on the platform the game runs on,
// and drawn as a picture the same everywhere: never on screen. While it lives its world is the
// current one, so it is made, read and drawn within one scope.
class ShareCardPicture {
public:
    // The picture's size in pixels: a phone story's shape, the template's 720 x 900 at 1.5.
    static constexpr engine::Vec2 kPixels{1080, 1350};
    // The card's column in design pixels (y down from its centre), laid out from the panel up, so
    // that a card of few lines gives its face the room: the panel ends at kPanelBottom and holds
    // its lines, kLineGap apart, within its padding, no lower than kMinPanelHeight; the ribbon
    // stands kRibbonDrop below the panel's top edge; the nickname's plate kGap above the ribbon;
    // the face, as large as kMaxFace, in the middle of what is left below kFaceTop.
    static constexpr float kLineGap = 10;
    static constexpr float kPanelBottom = 436;
    static constexpr float kPanelPadTop = 66;
    static constexpr float kPanelPadBottom = 44;
    static constexpr float kMinPanelHeight = 300;
    static constexpr float kRibbonDrop = 2;
    static constexpr float kGap = 6;
    static constexpr float kFaceTop = -300;
    static constexpr float kMaxFace = 260;

    ShareCardPicture(engine::Platform& platform, const ShareCard& card);

    // The card's root, filled: empty when its template is missing.
    engine::Ref<engine::GameObject> root() const { return m_Root; }
    // The card at kPixels as PNG bytes; empty where it cannot be drawn.
    std::string Draw();

    // "Chuỗi đúng: 3 ngày".
    static std::string StreakLine(int days);
    // "Ngày 02/01/2027".
    static std::string DateLine(const engine::Date& date);

private:
    void Fill(const ShareCard& card);
    // Sets the label at `path` to `text`, and shows it only with a text.
    void SetLine(const WidgetPath& path, const std::string& text);
    // The shown lines one under the other, centred on their group's place: the block's height.
    float StackLines();
    // The panel, the ribbon, the nickname's plate and the face, from the bottom up.
    void Arrange(float linesHeight);
    engine::Ref<engine::GameObject> At(const WidgetPath& path) const;

    engine::World m_World;
    engine::Ref<engine::GameObject> m_Root;
};
