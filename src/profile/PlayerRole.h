#pragma once

#include <array>
#include <string>

#include "app/Singleton.h"

namespace engine {
struct Date;
}

// The player's profile: the values that outlive a run, the new-day check made at start-up, and the
// canned remarks and sound cues of the game screen.
class PlayerRole : public Singleton<PlayerRole> {
public:
    // The longest nickname, in letters as the player sees them (graphemes: a letter with its
    // marks): the lobby's editor takes no more, and a longer one, put in the store outside the
    // game, is cut to it as it is read, never inside a letter.
    static constexpr size_t kNickNameLimit = 24;

    PlayerRole();

    // Loads the profile from the store; counts one more lobby opening.
    void Init();
    // Decides whether this start falls on another date than the last one, and stamps today.
    void CheckNewDay();
    void SaveCountPlayZembrit();
    int GetBestPoint() const { return m_BestPoint; }
    // Keeps `point` as the best score, stored at once, when it beats the best.
    void UpdateBestPoint(int point);
    void SaveCurrentStoryId();

    std::string GetDefaultExplainWrongAnswer() const;
    std::string GetDefaultGoodAnswer() const;
    std::string GetDefaultExplainCorrectAnswer() const;
    // A question-master face number, 1 to 31.
    int GetRandomEmojId() const;

    void PlaySoundWrong() const;
    void PlaySoundWrongTroll() const;
    void PlaySoundFinishQuestion() const;
    void PlaySoundFinishMatch(bool bWin) const;
    void PlaySoundNotDismissQuestion() const;
    void PlaySoundPunch() const;
    void PlaySoundAdu() const;

    int g_CurStoryId = 0;
    int g_CountLaunch = 0;
    int g_CountReadStory = 0;
    int g_CountPlayZembrit = 0;
    std::string g_NickName;
    int g_DayOfYearLastLogin = 0;
    int g_YearLastLogin = 0;
    bool g_bNewDay = false;
    int g_NumberDayLastLogin = 0;

private:
    void SaveBestPoint();
    void ReadLastLoginStamp();
    void SaveLastLoginStamp(const engine::Date& date);

    const std::string __KEY_LAST_LOGIN__;
    int m_BestPoint = 0;
    const std::array<std::string, 16> m_DefaultExplainWrongAnswer;
    const std::array<std::string, 11> m_DefaultGoodAnswer;
    const std::array<std::string, 6> m_DefaultExplainCorrectAnswer;
};
