#pragma once

#include <array>
#include <optional>
#include <string>

#include "app/ScreenHolder.h"
#include "app/Singleton.h"
#include "daily/DailyStreak.h"
#include "data/Question.h"
#include "game/ShareCard.h"

// The day's question, on the game screen's template: one question with its four answers shuffled,
// no dumb turns, no punches, no video offer. The first pick decides the day: right, the streak
// grows and the question board praises it with the right answer's explanation; wrong, the pick is
// marked, and the board shows the right answer, its explanation and the streak gone. Its button
// goes back to the lobby, as Back does; its Khoe button shares the day's card (the result, the
// streak, the date).
class DailyController : public Singleton<DailyController>, public ScreenHolder {
public:
    static constexpr int NUMBER_ANSWER = 4;

    // Builds the screen with today's question; with no bank, the lobby at once.
    void Init();
    void Destroy();

    // The slot's answer picked.
    void OnChooseAnswer(int slot);
    void OnBackToLobby(engine::GameObject* go);
    // Shares the day's result as a card (its date and streak on it) and says where it went.
    void OnShare(engine::GameObject* go);
    // The card of the day's result as it stands; nothing before the day's pick.
    std::optional<ShareCard> ResultCard() const;
    // That card drawn, as PNG bytes; nothing before the day's pick.
    std::optional<std::string> ResultPicture() const;

    // The text of the lobby's streak line: "" before the player has one.
    static std::string StreakLine(const DailyStreak& streak, const engine::Date& today);

    // The answer letter of each slot.
    std::array<std::string, NUMBER_ANSWER> m_Answers;

private:
    void ShowQuestion(const Question& question);
    void HideMatchWidgets();
    void ShowResult(bool right);

    const Question* m_Question = nullptr;
    // Loaded as the screen opens; the day's pick plays it, which stores it.
    DailyStreak m_Streak;
    bool m_bAnswered = false;
    bool m_bRight = false;
};
