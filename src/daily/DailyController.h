#pragma once

#include <array>
#include <string>

#include "app/ScreenHolder.h"
#include "app/Singleton.h"
#include "daily/DailyStreak.h"
#include "data/Question.h"

// The day's question, on the game screen's template: one question with its four answers shuffled,
// no dumb turns, no punches, no video offer. The first pick decides the day: right, the streak
// grows and the question board praises it with the right answer's explanation; wrong, the pick is
// marked, and the board shows the right answer, its explanation and the streak gone. Its button
// goes back to the lobby, as Back does.
class DailyController : public Singleton<DailyController>, public ScreenHolder {
public:
    static constexpr int NUMBER_ANSWER = 4;

    // Builds the screen with today's question; with no bank, the lobby at once.
    void Init();
    void Destroy();

    // The slot's answer picked.
    void OnChooseAnswer(int slot);
    void OnBackToLobby(engine::GameObject* go);

    // The text of the lobby's streak line: "" before the player has one.
    static std::string StreakLine(const DailyStreak& streak, const engine::Date& today);

    // The answer letter of each slot.
    std::array<std::string, NUMBER_ANSWER> m_Answers;

private:
    void ShowQuestion(const Question& question);
    void HideMatchWidgets();
    void ShowResult(bool right);

    const Question* m_Question = nullptr;
    bool m_bAnswered = false;
};
