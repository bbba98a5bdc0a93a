/*
 * Drives the game one move at a time over its command pipe. A step asks which screen is up,
 * finishes an ad if one is running, then picks a move by what the dumped object tree shows as
 * active. A failed send or a missing answer means the game is gone, and that travels straight up
 * to end the caller's loop.
 */
#include "RestlessPlayer.h"

#include <nlohmann/json.hpp>

namespace testing_support {

std::optional<std::string> RestlessPlayer::Step() {
    auto screen = m_Game.Ask("screen");
    if (!screen || !FinishAnyAd() || !Act(*screen)) {
        return std::nullopt;
    }
    // The name was read before the move, so a screen the move opens is reported by the next step.
    return screen;
}

bool RestlessPlayer::Act(const std::string& screen) {
    if (screen == "__FUN_STORY__") {
        return m_Game.Send("wait 5.1") && m_Game.Send(Draw(3) == 0 ? "key back" : "tap 3/0");
    }
    if (screen != "__LOBBY__" && screen != "__IN_GAME__") {
        return m_Game.Send("frames 5");
    }
    auto tree = m_Game.Ask("dump .");
    if (!tree) {
        return false;
    }
    auto shown = [&](int child) {
        return nlohmann::json::parse(*tree)["children"][child]["active"].get<bool>();
    };
    if (screen == "__LOBBY__") {
        return InLobby(shown(6));
    }
    return InGame(shown(5), shown(10), shown(4), shown(7) && Draw(8) == 0);
}

bool RestlessPlayer::InLobby(bool nicknameAsked) {
    if (nicknameAsked) {
        return m_Game.Send("tap 6/0/2") && m_Game.Send("type Bé Na") && m_Game.Send("tap 6/0/1");
    }
    // Draws 2 and 3 both fall to the default, so 0/0 is tapped about half the time.
    switch (Draw(4)) {
        case 0:
            return m_Game.Send("tap 0/1");
        case 1:
            return m_Game.Send("tap 0/4") && m_Game.Send("frames 30") && m_Game.Send("tap 8/1/0");
        default:
            return m_Game.Send("tap 0/0");
    }
}

bool RestlessPlayer::InGame(bool resultUp, bool videoOffered, bool answerJudged, bool switchSound) {
    if (resultUp) {
        // An ad may have come up during the wait, so it is finished before the tap.
        return m_Game.Send("wait 4.1") && FinishAnyAd() && m_Game.Send("tap 5/7");
    }
    if (videoOffered) {
        return m_Game.Send("tap 10/4");
    }
    if (answerJudged) {
        return m_Game.Send("tap 4/1");
    }
    if (switchSound) {
        return m_Game.Send("tap 7/" + std::to_string(1 + Draw(2)));
    }
    return m_Game.Send("tap 1/" + std::to_string(Draw(4))) && m_Game.Send("frames 20");
}

bool RestlessPlayer::FinishAnyAd() {
    auto ad = m_Game.Ask("ads state");
    if (!ad || *ad == "none") {
        // "none" counts as success, no answer at all as the end of the game.
        return ad.has_value();
    }
    ++m_AdsWatched;
    return m_Game.Send("ads finish");
}

int RestlessPlayer::Draw(int count) {
    return std::uniform_int_distribution<int>(0, count - 1)(m_Random);
}

}  // namespace testing_support
