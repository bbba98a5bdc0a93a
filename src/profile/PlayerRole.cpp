#include "profile/PlayerRole.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

#include "audio/AudioManager.h"
#include "engine/services/LocalDate.h"
#include "engine/services/Random.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Utf8.h"
#include "profile/EncodeDataPrefs.h"
#include "profile/PrefsKey.h"
#include "profile/StoredText.h"

namespace {

using engine::Prefs;

// These texts name values already in players' stores; under a changed key the old value would read
// as absent.
const std::string kCountLaunchKey = "count_launch";
const std::string kCountPlayZembritKey = "count_play_zembrit";
const std::string kNickNameKey = "nick_name";
constexpr int kDaysPerYear = 366;
constexpr int kMaxDaysSinceLastLogin = 60;
constexpr int kEmojCount = 31;

// The day of the year is written without leading zeros: 1 February 2026 gives "2026-32".
// ReadLastLoginStamp takes it apart at the '-'.
std::string DateStamp(const engine::Date& date) {
    return std::to_string(date.year) + "-" + std::to_string(date.dayOfYear);
}

// A stored best that is not a value this game enciphered reads as no best at all; the store keeps
// it until a new best replaces it.
int ReadStoredBestPoint() {
    if (!Prefs::HasKey(PrefsKey::__KEY_BEST_POIN__)) {
        return 0;
    }
    // Decrypt throws for text that is not Base64 of whole blocks. Text that deciphers to something
    // other than an int does not throw: ParseDecimal returns nothing, and the result is 0 as well.
    try {
        std::string stored = Prefs::GetString(PrefsKey::__KEY_BEST_POIN__);
        return StoredText::ParseDecimal<int>(EncodeDataPrefs::Instance().Decrypt(stored), true)
            .value_or(0);
    } catch (const std::runtime_error&) {
        return 0;
    }
}

// A count below 0 is never stored by the game; it reads as none yet.
int ReadCount(const std::string& key) {
    return std::max(Prefs::GetInt(key, 0), 0);
}

// Every year counts as 366 days; wide arithmetic so that no stored year can overflow it.
int DaysSince(int lastYear, int lastDay, const engine::Date& now) {
    // From day 360 of 2025 to day 5 of 2026 this gives 366 + (5 - 360) = 11.
    int64_t days =
        (int64_t{now.year} - lastYear) * kDaysPerYear + (int64_t{now.dayOfYear} - lastDay);
    // A clock set back gives a negative count, which becomes 0, and a long absence stops at 60.
    // After the clamp the value fits an int.
    return static_cast<int>(std::clamp<int64_t>(days, 0, kMaxDaysSinceLastLogin));
}

std::string PickOne(std::span<const std::string_view> remarks) {
    auto count = static_cast<int>(remarks.size());
    return std::string(remarks[static_cast<size_t>(engine::Random::Range(0, count))]);
}

void PlayCue(const std::string& name) {
    AudioManager::Instance().PlaySound(name);
}

// Plays `prefix` followed by a number from `first` to `last`.
void PlayNumberedCue(const std::string& prefix, int first, int last) {
    // Range leaves out its upper bound, hence last + 1: for 1 to 2 it is called with 1 and 3.
    PlayCue(prefix + std::to_string(engine::Random::Range(first, last + 1)));
}

// A lost match and a refused let-off share these two sounds.
void PlayLoseSound() {
    PlayNumberedCue("lose_", 1, 2);
}

}  // namespace

PlayerRole::PlayerRole() : __KEY_LAST_LOGIN__("xcvxcvwe") {}

void PlayerRole::Init() {
    m_BestPoint = ReadStoredBestPoint();
    g_CurStoryId = Prefs::GetInt(PrefsKey::__KEY_CURRENT_STORY_ID__, 0);
    g_CountLaunch = StoredText::SaturatingAdd(ReadCount(kCountLaunchKey), 1);
    Prefs::SetInt(kCountLaunchKey, g_CountLaunch);
    g_CountPlayZembrit = ReadCount(kCountPlayZembritKey);
    g_NickName = engine::FirstGraphemes(Prefs::GetString(kNickNameKey, ""), kNickNameLimit);
}

// Meant for one call per run: a second call on the same day would read the stamp written by the
// first and turn g_bNewDay off again.
void PlayerRole::CheckNewDay() {
    if (Prefs::HasKey(__KEY_LAST_LOGIN__)) {
        ReadLastLoginStamp();
    } else {
        // With no stamp yet, today stands in for the last start, so a first start is not a new
        // day.
        engine::Date firstStart = engine::LocalDate::Today();
        g_YearLastLogin = firstStart.year;
        g_DayOfYearLastLogin = firstStart.dayOfYear;
        SaveLastLoginStamp(firstStart);
    }
    engine::Date now = engine::LocalDate::Today();
    // Any difference counts, also a date earlier than the stamp; DaysSince then gives 0 days
    // although g_bNewDay is true.
    g_bNewDay = now.dayOfYear != g_DayOfYearLastLogin || now.year != g_YearLastLogin;
    g_NumberDayLastLogin = g_bNewDay ? DaysSince(g_YearLastLogin, g_DayOfYearLastLogin, now) : 0;
    // Written after the comparison, and to the store only: the last-login fields keep the date of
    // the previous start.
    SaveLastLoginStamp(now);
}

// A stamp that is not two decimal parts leaves the last-start fields as they are.
void PlayerRole::ReadLastLoginStamp() {
    std::string stamp = Prefs::GetString(__KEY_LAST_LOGIN__);
    std::vector<std::string_view> parts = StoredText::Split(stamp, '-');
    // At start-up the fields still hold 0 in this case, so CheckNewDay finds a new day and
    // DaysSince stops at its limit of 60.
    if (parts.size() != 2) {
        return;
    }
    std::optional<int> year = StoredText::ParseDecimal<int>(parts[0], true);
    std::optional<int> day = StoredText::ParseDecimal<int>(parts[1], true);
    // Both parts or neither, so that a year is never paired with the day of another stamp.
    if (year && day) {
        g_YearLastLogin = *year;
        g_DayOfYearLastLogin = *day;
    }
}

void PlayerRole::SaveLastLoginStamp(const engine::Date& date) {
    Prefs::SetString(__KEY_LAST_LOGIN__, DateStamp(date));
}

// Writes the field as it stands; raising the count is left to the caller.
void PlayerRole::SaveCountPlayZembrit() {
    Prefs::SetInt(kCountPlayZembritKey, g_CountPlayZembrit);
}

// Scores equal to the best or below it cause no write. Because Init replaces m_BestPoint with the
// stored value, it has to run before the first call.
void PlayerRole::UpdateBestPoint(int point) {
    if (point > m_BestPoint) {
        m_BestPoint = point;
        SaveBestPoint();
    }
}

// Enciphers the decimal text of the score, the form that ReadStoredBestPoint deciphers and parses.
void PlayerRole::SaveBestPoint() {
    Prefs::SetString(PrefsKey::__KEY_BEST_POIN__,
                     EncodeDataPrefs::Instance().Encrypt(std::to_string(m_BestPoint)));
}

// The position is stored unchecked; StoryController::InitStory brings it into range when the
// reader opens.
void PlayerRole::SaveCurrentStoryId() {
    Prefs::SetInt(PrefsKey::__KEY_CURRENT_STORY_ID__, g_CurStoryId);
}

std::string PlayerRole::GetDefaultExplainWrongAnswer() const {
    return PickOne(kWrongAnswerRemarks);
}

std::string PlayerRole::GetDefaultGoodAnswer() const {
    return PickOne(kGoodAnswerPraises);
}

std::string PlayerRole::GetDefaultExplainCorrectAnswer() const {
    return PickOne(kRightAnswerRemarks);
}

int PlayerRole::GetRandomEmojId() const {
    // The draw is 0 to 30, and adding 1 makes it 1 to 31.
    return engine::Random::Range(0, kEmojCount) + 1;
}

void PlayerRole::PlaySoundWrong() const {
    PlayCue("wrong_9");
}

// "wrong_9" belongs to PlaySoundWrong.
void PlayerRole::PlaySoundWrongTroll() const {
    PlayNumberedCue("wrong_", 1, 8);
}

void PlayerRole::PlaySoundFinishQuestion() const {
    PlayCue("finish_question");
}

// A win has one fixed cue, a loss one of two drawn at random.
void PlayerRole::PlaySoundFinishMatch(bool bWin) const {
    if (bWin) {
        PlayCue("win");
    } else {
        PlayLoseSound();
    }
}

void PlayerRole::PlaySoundNotDismissQuestion() const {
    PlayLoseSound();
}

void PlayerRole::PlaySoundPunch() const {
    PlayCue("punch");
}

void PlayerRole::PlaySoundAdu() const {
    PlayCue("a_du");
}
