#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/StartScene.h"
#include "daily/DailyController.h"
#include "daily/DailyPick.h"
#include "daily/DailyStreak.h"
#include "data/DataQuestion.h"
#include "engine/services/LocalDate.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Sprite.h"
#include "game/GamePaths.h"
#include "lobby/LobbyPaths.h"
#include "profile/EncodeDataPrefs.h"
#include "support/SceneFixture.h"

namespace {

using engine::Date;

TEST(DailyPickTest, DayNumbersCountFromTheFirstOf1970) {
    struct Case {
        Date date;
        int64_t day;
    };
    const Case cases[] = {{{1970, 1}, 0},     {{1969, 365}, -1},    {{2000, 1}, 10957},
                          {{2027, 1}, 20819}, {{2028, 366}, 21549}, {{1600, 61}, -135080},
                          {{2100, 60}, 47541}};
    for (const Case& c : cases) {
        EXPECT_EQ(DailyPick::DayNumber(c.date), c.day) << c.date.year << "-" << c.date.dayOfYear;
    }
}

// A bank's ids, as a bank might hold them: not in order.
std::vector<int32_t> Bank(int size) {
    std::vector<int32_t> ids(static_cast<size_t>(size));
    std::iota(ids.begin(), ids.end(), 1);
    std::shuffle(ids.begin(), ids.end(), std::mt19937(7));
    return ids;
}

Date Plus(Date date, int days) {
    // Within one year of 365 days for these tests' dates.
    date.dayOfYear += days;
    while (date.dayOfYear > 365) {
        date.dayOfYear -= 365;
        ++date.year;
    }
    return date;
}

int32_t IdOn(const std::vector<int32_t>& ids, Date date) {
    return ids[*DailyPick::PositionFor(ids, date)];
}

TEST(DailyPickTest, TheDatesQuestionIsTheSameWhateverTheBanksOrderAndDiffersFromDayToDay) {
    std::vector<int32_t> ids = Bank(1051);
    std::vector<int32_t> reordered = ids;
    std::reverse(reordered.begin(), reordered.end());
    const Date day{2027, 42};
    EXPECT_EQ(IdOn(ids, day), IdOn(reordered, day)) << "picked by the date alone";
    EXPECT_EQ(IdOn(ids, day), IdOn(ids, day));
    EXPECT_NE(IdOn(ids, day), IdOn(ids, Plus(day, 1)));
    EXPECT_FALSE(DailyPick::PositionFor({}, day));
}

TEST(DailyPickTest, NoQuestionComesBackWithinAYear) {
    struct Case {
        int bank;
        size_t freshFor;  // days in a row that never repeat a question
    };
    // A large bank holds a year; a small one comes round once all its others have been asked.
    const Case cases[] = {{1051, DailyPick::kFreshDays + 1}, {40, 40}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bank);
        std::vector<int32_t> ids = Bank(c.bank);
        std::vector<int32_t> picks;
        for (int day = 0; day < 420; ++day) {
            picks.push_back(IdOn(ids, Plus(DailyPick::kFirstDay, day)));
        }
        for (size_t from = 0; from + c.freshFor <= picks.size(); ++from) {
            std::set<int32_t> window(picks.begin() + from, picks.begin() + from + c.freshFor);
            ASSERT_EQ(window.size(), c.freshFor) << "days " << from << " on";
        }
    }
}

class DailyStreakTest : public testing_support::SceneFixture {
protected:
    // What the store holds under a key, deciphered.
    static std::string Stored(const std::string& key) {
        return engine::Prefs::HasKey(key)
                   ? EncodeDataPrefs::Instance().Decrypt(engine::Prefs::GetString(key))
                   : "none";
    }
};

TEST_F(DailyStreakTest, AWeekOfDaysGrowsBreaksAndResetsTheStreak) {
    struct Day {
        const char* what;
        Date today;
        enum { Right, Wrong, None } play;
        int shownBefore;  // the streak the lobby shows that morning
        bool offered;
        int streak;  // after the day
        int best;
        const char* lastDay;
    };
    const Day week[] = {
        {"right", {2027, 10}, Day::Right, 0, true, 1, 1, "20828"},
        {"right again", {2027, 11}, Day::Right, 1, true, 2, 2, "20829"},
        {"a second try the same day counts for nothing",
         {2027, 11},
         Day::Wrong,
         2,
         false,
         2,
         2,
         "20829"},
        {"wrong", {2027, 12}, Day::Wrong, 2, true, 0, 2, "20830"},
        {"right", {2027, 13}, Day::Right, 0, true, 1, 2, "20831"},
        {"a day missed", {2027, 15}, Day::None, 0, true, 0, 2, "20831"},
        {"right after the gap", {2027, 15}, Day::Right, 0, true, 1, 2, "20833"},
        {"the clock set back", {2027, 3}, Day::Right, 1, false, 1, 2, "20833"},
    };
    for (const Day& day : week) {
        SCOPED_TRACE(day.what);
        DailyStreak streak = DailyStreak::Load();
        EXPECT_EQ(streak.Current(day.today), day.shownBefore);
        EXPECT_EQ(streak.IsOffered(day.today), day.offered);
        if (day.play != Day::None) {
            streak.Play(day.today, day.play == Day::Right);
        }
        DailyStreak read = DailyStreak::Load();
        EXPECT_EQ(read.Current(day.today), day.streak) << "as the store keeps it";
        EXPECT_EQ(read.best(), day.best);
        EXPECT_EQ(Stored("daily_last_day"), day.lastDay);
    }
    EXPECT_EQ(Stored("daily_streak"), "1");
    EXPECT_EQ(Stored("daily_best_streak"), "2");
}

TEST_F(DailyStreakTest, StoredValuesThatAreNotTheGamesReadAsNone) {
    engine::Prefs::SetString("daily_streak", "999");
    engine::Prefs::SetString("daily_best_streak", EncodeDataPrefs::Instance().Encrypt("-4"));
    engine::Prefs::SetString("daily_last_day", "bogus");
    DailyStreak streak = DailyStreak::Load();
    EXPECT_EQ(streak.Current({2027, 10}), 0);
    EXPECT_EQ(streak.best(), 0);
    EXPECT_TRUE(streak.IsOffered({2027, 10}));
}

namespace daily_screen {

using namespace engine;
using engine::ShareOutcome;

// The real start-up to the lobby on a fixed date, then the day's question.
class DailyScreenTest : public testing_support::SceneFixture {
protected:
    DailyScreenTest() { LocalDate::Override(kToday); }
    ~DailyScreenTest() override { LocalDate::Override(std::nullopt); }

    void Start() {
        StartScene::Build(*world);
        RunFrames(3);
        Sounds();
    }
    Ref<GameObject> Screen() { return StartScene::CurrentScreenRoot()->gameObject(); }
    bool Shown(const WidgetPath& path) { return At(Screen(), path).gameObject()->activeSelf(); }
    GameState State() const { return Main::Instance->gameState(); }

    // The bank's question for today, as the pick gives it.
    const Question& Todays() const {
        const auto& bank = DataQuestion::Instance->g_Questions;
        std::vector<int32_t> ids;
        for (const Question& q : bank) {
            ids.push_back(q.id);
        }
        return bank[*DailyPick::PositionFor(ids, kToday)];
    }
    // The slot showing the right answer, or one showing another.
    int Slot(bool right) {
        const std::string& answer = *AnswerOf(Todays(), Todays().dapandung);
        for (int slot = 0; slot < 4; ++slot) {
            if ((TextAt(Screen(), game_paths::AnswerText(slot)) == answer) == right) {
                return slot;
            }
        }
        return -1;
    }

    static constexpr Date kToday{2027, 5};
};

TEST_F(DailyScreenTest, ARightFirstPickGrowsTheStreakAndTheLobbyShowsItDone) {
    Start();
    EXPECT_TRUE(Shown(lobby_paths::kDailyBadge)) << "today's question waits";
    EXPECT_FALSE(Shown(lobby_paths::kDailyStreak)) << "no streak yet";
    Tap(Screen(), lobby_paths::kDaily);
    ASSERT_EQ(State(), GameState::__DAILY_QUESTION__);
    EXPECT_NE(TextAt(Screen(), game_paths::kQuestionText).find(Todays().cauhoi.substr(1)),
              std::string::npos);
    for (const WidgetPath& hidden : {game_paths::kSoundOn, game_paths::kSoundOff,
                                     game_paths::kCurScore, game_paths::kTutorial}) {
        EXPECT_FALSE(Shown(hidden)) << hidden.ToString();
    }
    Tap(Screen(), game_paths::kFace);
    EXPECT_EQ(At(Screen(), game_paths::kFace).localScale, (Vec2{1, 1})) << "no punches here";

    Tap(Screen(), game_paths::AnswerSlot(Slot(true)));
    ASSERT_TRUE(Shown(game_paths::kQuestionBoard));
    EXPECT_NE(TextAt(Screen(), game_paths::kQuestionBoardText).find("Chuỗi đúng: 1 ngày liền!"),
              std::string::npos);
    EXPECT_EQ(TextAt(Screen(), game_paths::kNextQuestionCaption), "[b]Về sảnh[/b]");
    Tap(Screen(), game_paths::kNextQuestion);
    ASSERT_EQ(State(), GameState::__LOBBY__);
    EXPECT_FALSE(Shown(lobby_paths::kDailyBadge)) << "played today";
    EXPECT_EQ(TextAt(Screen(), lobby_paths::kDailyStreak), "Chuỗi [b]1[/b] ngày\nKỷ lục [b]1[/b]");
    Tap(Screen(), lobby_paths::kDaily);
    EXPECT_EQ(State(), GameState::__LOBBY__) << "one question a day";
    EXPECT_EQ(TextAt(Screen(), lobby_paths::kWelcome), "Câu hôm nay giải rồi, mai quay lại nhé!");
}

TEST_F(DailyScreenTest, AWrongFirstPickShowsTheRightAnswerAndEndsTheDay) {
    Start();
    Tap(Screen(), lobby_paths::kDaily);
    const int wrong = Slot(false);
    Tap(Screen(), game_paths::AnswerSlot(wrong));
    EXPECT_EQ(At(Screen(), game_paths::AnswerSlot(wrong))
                  .gameObject()
                  ->GetComponent<Sprite>()
                  ->spriteName,
              "wrong_answer");
    ASSERT_TRUE(Shown(game_paths::kQuestionBoard));
    const std::string text = TextAt(Screen(), game_paths::kQuestionBoardText);
    EXPECT_EQ(text.find("Đáp án đúng: [b]" + *AnswerOf(Todays(), Todays().dapandung) + "[/b]"), 0u)
        << text;
    EXPECT_EQ(DailyStreak::Load().Current(kToday), 0);
    EXPECT_FALSE(DailyStreak::Load().IsOffered(kToday));
}

TEST_F(DailyScreenTest, TheDaysResultSharesACardWithItsDateAndStreak) {
    Start();
    Tap(Screen(), lobby_paths::kDaily);
    EXPECT_FALSE(Shown(game_paths::kQuestionBoardShare)) << "nothing to show off before a pick";
    EXPECT_FALSE(DailyController::Instance().ResultCard());
    Tap(Screen(), game_paths::AnswerSlot(Slot(true)));
    ASSERT_TRUE(Shown(game_paths::kQuestionBoardShare));

    auto card = DailyController::Instance().ResultCard();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->passed, "Giải đúng câu đố hôm nay ngay phát đầu!");
    EXPECT_EQ(card->streak, 1);
    ASSERT_TRUE(card->date);
    EXPECT_EQ(card->date->dayOfYear, kToday.dayOfYear);
    EXPECT_EQ(card->face, At(Screen(), game_paths::kQuestionBoardFace)
                              .gameObject()
                              ->GetComponent<Sprite>()
                              ->spriteName);
    EXPECT_TRUE(card->best.empty() && card->percentile.empty()) << "a match's lines only";

    platform.picture = "the day's card";
    platform.shareOutcome = {ShareOutcome::Way::Downloaded, "zembrit-2027-01-05.png"};
    Tap(Screen(), game_paths::kQuestionBoardShare);
    ASSERT_EQ(platform.shared.size(), 1u);
    EXPECT_EQ(platform.shared[0].png, "the day's card");
    EXPECT_EQ(platform.shared[0].name, "zembrit-2027-01-05");
    EXPECT_EQ(TextAt(Screen(), game_paths::kQuestionBoardShareStatusText),
              "Đã tải ảnh về máy: zembrit-2027-01-05.png");
}

}  // namespace daily_screen

}  // namespace
