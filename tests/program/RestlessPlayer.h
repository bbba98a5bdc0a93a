#pragma once

#include <optional>
#include <random>
#include <string>

#include "GameProcess.h"

namespace testing_support {

// Plays the real game as a restless player would, on whatever screen is up: matches with answers
// picked at random, the sound switch, story pages, the leaderboard, the nickname when asked, every
// ad played to its end.
class RestlessPlayer {
public:
    RestlessPlayer(GameProcess& game, unsigned seed) : m_Game(game), m_Random(seed) {}

    // Acts once on the screen that is up: its name, or nothing once the game is gone.
    std::optional<std::string> Step();
    // The ads it has played to their end.
    int adsWatched() const { return m_AdsWatched; }

private:
    bool Act(const std::string& screen);
    bool InLobby(bool nicknameAsked);
    bool InGame(bool resultUp, bool videoOffered, bool answerJudged, bool switchSound);
    bool FinishAnyAd();
    int Draw(int count);

    GameProcess& m_Game;
    std::mt19937 m_Random;
    int m_AdsWatched = 0;
};

}  // namespace testing_support
