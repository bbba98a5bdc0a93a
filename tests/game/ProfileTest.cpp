#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Main.h"
#include "audio/AudioManager.h"
#include "engine/services/LocalDate.h"
#include "engine/services/Random.h"
#include "engine/store/MemoryPrefs.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Camera.h"
#include "profile/Config.h"
#include "profile/EncodeDataPrefs.h"
#include "profile/PlayerRole.h"
#include "support/SceneFixture.h"

namespace {

using engine::Prefs;

// The stamp tests write under this key directly, so it must match the one CheckNewDay reads,
// letter for letter.
const char* const kStampKey = "xcvxcvwe";

// Gives the text the store holds for a best score. Equal input has to give equal output, because
// tests compare the stored text with a second enciphering.
std::string Enciphered(const std::string& plain) {
    return EncodeDataPrefs::Instance().Encrypt(plain);
}

// Swaps in an empty store, so a key written by one table case cannot reach the next.
void UseFreshStore() {
    Prefs::Use(std::make_unique<engine::MemoryPrefs>());
}

class ProfileTest : public testing_support::SceneFixture {};

// A stamp is "year-dayOfYear", and a year counts as 366 days: from 2025-365 to 2026-1 is 366 + 1 -
// 365 = 2. The result is held between 0 and 60, so a clock set back gives 0 and 100 days away
// gives 60. A stamp that does not parse as exactly two numbers counts as 60 days, with the last
// year and day at 0. The 2147483647 stamp lies about 786 billion days ahead, more than 32 bits
// hold, and must still give 0.
TEST_F(ProfileTest, CheckNewDayComparesTodayWithTheLastStartStamp) {
    struct Case {
        const char* what;
        // No value means the key is missing, the one case besides the same day in which no new day
        // is reported.
        std::optional<std::string> stamp;
        engine::Date today;
        bool newDay;
        int days;
        int lastYear;
        int lastDay;
    };
    const Case cases[] = {
        {"first start", std::nullopt, {2026, 100}, false, 0, 2026, 100},
        {"same day", "2026-100", {2026, 100}, false, 0, 2026, 100},
        {"next day", "2026-100", {2026, 101}, true, 1, 2026, 100},
        {"year wrap counts 366 days", "2025-365", {2026, 1}, true, 2, 2025, 365},
        {"clock set back", "2026-100", {2026, 99}, true, 0, 2026, 100},
        {"100 days away", "2026-100", {2026, 200}, true, 60, 2026, 100},
        {"stamp from a far future", "2147483647-366", {2026, 1}, true, 0, 2147483647, 366},
        {"no dash", "2026100", {2026, 100}, true, 60, 0, 0},
        {"three parts", "2026-100-1", {2026, 100}, true, 60, 0, 0},
        {"empty part", "2026-", {2026, 100}, true, 60, 0, 0},
        {"letter in the day", "2026-1o0", {2026, 100}, true, 60, 0, 0},
        {"letter for the year", "x-100", {2026, 100}, true, 60, 0, 0},
        {"leading blank", " 2026-100", {2026, 100}, true, 60, 0, 0},
        {"day past 32 bits", "2026-99999999999", {2026, 100}, true, 60, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseFreshStore();
        if (c.stamp) {
            Prefs::SetString(kStampKey, *c.stamp);
        }
        engine::LocalDate::Override(c.today);
        // A new object for each case, so flags and day counts set by the case before cannot pass
        // for results of this one.
        PlayerRole role;

        role.CheckNewDay();

        EXPECT_EQ(role.g_bNewDay, c.newDay);
        EXPECT_EQ(role.g_NumberDayLastLogin, c.days);
        EXPECT_EQ(role.g_YearLastLogin, c.lastYear);
        EXPECT_EQ(role.g_DayOfYearLastLogin, c.lastDay);
        // Today's stamp replaces the old one in all cases, even after an unreadable stamp or a
        // clock set back, so the next check counts from today.
        EXPECT_EQ(Prefs::GetString(kStampKey),
                  std::to_string(c.today.year) + "-" + std::to_string(c.today.dayOfYear));
    }
}

TEST_F(ProfileTest, InitOnAFreshInstallCountsEachLobbyOpening) {
    PlayerRole& role = PlayerRole::Instance();
    for (int opening = 1; opening <= 3; ++opening) {
        role.Init();
        EXPECT_EQ(role.g_CountLaunch, opening);
        EXPECT_EQ(Prefs::GetInt("count_launch"), opening);
    }
    EXPECT_EQ(role.GetBestPoint(), 0);
    EXPECT_EQ(role.g_CurStoryId, 0);
    EXPECT_EQ(role.g_CountPlayZembrit, 0);
    EXPECT_EQ(role.g_NickName, "");
    EXPECT_FALSE(Prefs::HasKey("best_point")) << "reading no best writes none";
}

// The first Init goes from 2147483646 to the largest int and the second has to stay there, since
// adding one more would overflow a signed int.
TEST_F(ProfileTest, TheLaunchCountStopsAtItsTopInsteadOfWrapping) {
    Prefs::SetInt("count_launch", 2147483646);
    for (int opening = 0; opening < 2; ++opening) {
        PlayerRole::Instance().Init();
        EXPECT_EQ(PlayerRole::Instance().g_CountLaunch, 2147483647);
        EXPECT_EQ(Prefs::GetInt("count_launch"), 2147483647);
    }
}

TEST_F(ProfileTest, InitReloadsTheStoredProfileAndLeavesRunFieldsAlone) {
    Prefs::SetString("best_point", Enciphered("368"));
    Prefs::SetInt("cur_story_id", 7);
    Prefs::SetInt("count_launch", 9);
    Prefs::SetInt("count_play_zembrit", 4);
    Prefs::SetString("nick_name", "Tí Hon");
    PlayerRole& role = PlayerRole::Instance();
    // These three get values other than their defaults, so an Init that reset them would be
    // noticed.
    role.g_CountReadStory = 5;
    role.g_bNewDay = true;
    role.g_NumberDayLastLogin = 3;

    role.Init();

    EXPECT_EQ(role.GetBestPoint(), 368);
    EXPECT_EQ(role.g_CurStoryId, 7);
    EXPECT_EQ(role.g_CountLaunch, 10);
    EXPECT_EQ(role.g_CountPlayZembrit, 4);
    EXPECT_EQ(role.g_NickName, "Tí Hon");
    EXPECT_EQ(role.g_CountReadStory, 5);
    EXPECT_TRUE(role.g_bNewDay);
    EXPECT_EQ(role.g_NumberDayLastLogin, 3);
}

// Cut between letters as the player sees them: never a letter from its marks.
TEST_F(ProfileTest, ANicknameLongerThanTheEditorTakesIsCutAsItIsRead) {
    struct Case {
        std::string stored;
        std::string read;
    };
    std::string twentyFour;
    std::string decomposed;  // the same letters, each a code point with two marks after it
    for (int i = 0; i < 24; ++i) {
        twentyFour += "ở";
        decomposed += "o\u031b\u0309";
    }
    for (const Case& c : {Case{"Tí Hon", "Tí Hon"}, Case{twentyFour, twentyFour},
                          Case{twentyFour + "x", twentyFour},
                          Case{twentyFour + std::string(1 << 20, 'a'), twentyFour},
                          Case{decomposed, decomposed}, Case{decomposed + "o\u031b", decomposed}}) {
        Prefs::SetString("nick_name", c.stored);
        PlayerRole::Instance().Init();
        EXPECT_EQ(PlayerRole::Instance().g_NickName, c.read) << c.stored.size() << " bytes";
    }
}

TEST_F(ProfileTest, SavedCountersComeBackAtTheNextInit) {
    PlayerRole& role = PlayerRole::Instance();
    role.g_CurStoryId = 12;
    role.SaveCurrentStoryId();
    role.g_CountPlayZembrit = 3;
    role.SaveCountPlayZembrit();

    // This object has only the store in common with role, so the values can reach it only if the
    // two Save calls wrote them.
    PlayerRole nextRun;
    nextRun.Init();

    EXPECT_EQ(nextRun.g_CurStoryId, 12);
    EXPECT_EQ(nextRun.g_CountPlayZembrit, 3);
}

// The deciphered text must be a whole 32-bit number, with a minus sign allowed but no plus, blank
// or trailing letter: 2147483647 is read, while 2147483648 is one too many and gives 0. Text that
// cannot be deciphered also gives 0. Init must neither throw nor write that 0 back over what is
// stored.
TEST_F(ProfileTest, AStoredBestReadsAsItsNumberOrElseAsZeroAndStaysStored) {
    struct Case {
        std::string stored;
        int best;
    };
    const Case cases[] = {
        {Enciphered("368"), 368},
        {Enciphered("-5"), -5},
        {Enciphered("2147483647"), 2147483647},
        {Enciphered("2147483648"), 0},
        {Enciphered("12a"), 0},
        {Enciphered("+5"), 0},
        {Enciphered(" 5"), 0},
        {Enciphered("-"), 0},
        {Enciphered("Lượt ngu"), 0},
        {"not base64!", 0},
        {"AAAAAAAAAAAAAAAAAAAA", 0},      // 15 bytes
        {"AAAAAAAAAAAAAAAAAAAAAA==", 0},  // a block this game did not encipher
        {"", 0},
    };
    for (const Case& c : cases) {
        // The quotes keep the empty stored text visible in a failure message.
        SCOPED_TRACE('"' + c.stored + '"');
        UseFreshStore();
        Prefs::SetString("best_point", c.stored);
        PlayerRole role;

        EXPECT_NO_THROW(role.Init());

        EXPECT_EQ(role.GetBestPoint(), c.best);
        EXPECT_EQ(Prefs::GetString("best_point"), c.stored);
    }
}

TEST_F(ProfileTest, ABestStoredAsAnIntegerReadsAsZero) {
    // The key holds an integer where Init expects enciphered text, so the 368 is not taken as a
    // best.
    Prefs::SetInt("best_point", 368);
    PlayerRole& role = PlayerRole::Instance();
    EXPECT_NO_THROW(role.Init());
    EXPECT_EQ(role.GetBestPoint(), 0);
}

TEST_F(ProfileTest, UpdateBestPointStoresOnlyAHigherScoreEnciphered) {
    Prefs::SetString("best_point", Enciphered("10"));
    PlayerRole& role = PlayerRole::Instance();
    role.Init();
    const std::string before = Prefs::GetString("best_point");

    // An equal score and a lower one both leave the stored text as it was; only 11 beats the 10.
    role.UpdateBestPoint(10);
    role.UpdateBestPoint(9);
    EXPECT_EQ(role.GetBestPoint(), 10);
    EXPECT_EQ(Prefs::GetString("best_point"), before);

    role.UpdateBestPoint(11);
    EXPECT_EQ(role.GetBestPoint(), 11);
    EXPECT_EQ(Prefs::GetString("best_point"), Enciphered("11"));
    EXPECT_EQ(EncodeDataPrefs::Instance().Decrypt(Prefs::GetString("best_point")), "11");
}

TEST_F(ProfileTest, AnUnreadableBestStaysUntilANewBestReplacesIt) {
    Prefs::SetString("best_point", "not base64!");
    PlayerRole& role = PlayerRole::Instance();
    role.Init();

    // The unreadable text counts as a best of 0. Another 0 does not beat it, so the old text
    // stays, while 3 is higher and overwrites it.
    role.UpdateBestPoint(0);
    EXPECT_EQ(Prefs::GetString("best_point"), "not base64!");

    role.UpdateBestPoint(3);
    EXPECT_EQ(Prefs::GetString("best_point"), Enciphered("3"));
}

TEST_F(ProfileTest, ConfigInitRestoresTheStoredSwitches) {
    struct Case {
        std::optional<int> sound;
        std::optional<int> music;
        int soundOn;
        int musicOn;
    };
    for (const Case& c : {Case{std::nullopt, std::nullopt, 1, 1}, Case{0, 1, 0, 1},
                          Case{1, 0, 1, 0}, Case{0, std::nullopt, 0, 1}}) {
        UseFreshStore();
        if (c.sound) {
            Prefs::SetInt("sound", *c.sound);
        }
        if (c.music) {
            Prefs::SetInt("music", *c.music);
        }
        // The switches are static and keep their values from case to case, so Init has to set both
        // even when a key is missing. The third case leaves music at 0, and the fourth, with no
        // music key, must bring it back to 1.
        Config::Init();
        EXPECT_EQ(Config::__SOUND__, c.soundOn);
        EXPECT_EQ(Config::__MUSIC__, c.musicOn);
    }
}

TEST_F(ProfileTest, RemarkPicksReturnEveryRemarkAndNothingElse) {
    struct Case {
        const char* what;
        // Holds a pointer to a member function; calling it with a role runs that method on the
        // role.
        std::function<std::string(const PlayerRole&)> pick;
        std::vector<std::string> remarks;
    };
    const Case cases[] = {
        {"wrong answer",
         &PlayerRole::GetDefaultExplainWrongAnswer,
         {"Sai rồi nhé!", "Sai bét tè lè nhè...", "Bạn rất tốt nhưng mình rất tiếc!",
          "Suy nghĩ kỹ rồi trả lời lại nào!", "Không phải đâu, ahihi!", "Cố lên nào!",
          "Sai bét nhé, cay chưa?", "Bác rất xuân tóc đỏ nhưng đoán sai bét!", "Sai rồi, lại đê!",
          "Học, học nữa, học mãi, học hết đời...", "Bình tĩnh, tự tin, đừng cay cú...",
          "Đừng manh động", "Không dễ vậy đâu", "Dễ vậy thì hỏi làm gì?", "Óc chô là có thật, haha",
          "Tốn công 12 năm ăn học"}},
        {"good answer",
         &PlayerRole::GetDefaultGoodAnswer,
         {"Thần đồng đây rồi", "Yeah", "Chuẩn không cần chỉnh", "Chính con nhà bà xác",
          "Thông minh vốn sẵn tính trời", "IQ cao đấy", "Thật là bá đạo", "Max ping", "Bá cháy quá",
          "Đẹp troai đấy", "Ve ri gút"}},
        {"explain correct answer",
         &PlayerRole::GetDefaultExplainCorrectAnswer,
         {"Dễ vl, khỏi giải thích", "Bác rất tỉnh và đẹp zaii...", "Dễ mà nhỉ", "Ahihi đồ ngốc",
          "Hehe khỏi giải thích nhé, quá dễ đi mà", "Giỏi quá trời"}},
    };
    const PlayerRole& role = PlayerRole::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::deque<double> draws;
        for (size_t i = 0; i < c.remarks.size(); ++i) {
            draws.push_back(static_cast<double>(i));
        }
        // Draw i must return remark i, so this pass fixes the order of the lists as well as their
        // texts. With 16 wrong-answer remarks the draws are 0 to 15, and the picks after them are
        // no longer scripted.
        engine::Random::Script(draws);
        std::vector<std::string> scripted;
        for (size_t i = 0; i < c.remarks.size(); ++i) {
            scripted.push_back(c.pick(role));
        }
        EXPECT_EQ(scripted, c.remarks);

        std::set<std::string> seen;
        // The longest list has 16 remarks, so even draws give each about 62 picks in 1000 and a
        // miss is next to impossible. Comparing sets catches a remark left out as well as a stray
        // one.
        for (int i = 0; i < 1000; ++i) {
            seen.insert(c.pick(role));
        }
        EXPECT_EQ(seen, std::set<std::string>(c.remarks.begin(), c.remarks.end()));
    }
}

// The id is the draw plus one, so draws 0 and 30 give 1 and 31. In the unscripted run, 31
// different whole numbers with 1 the lowest and 31 the highest can only be the full range without
// gaps.
TEST_F(ProfileTest, EmojIdRunsFromOneToThirtyOne) {
    const PlayerRole& role = PlayerRole::Instance();
    engine::Random::Script({0, 30});
    EXPECT_EQ(role.GetRandomEmojId(), 1);
    EXPECT_EQ(role.GetRandomEmojId(), 31);

    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        seen.insert(role.GetRandomEmojId());
    }
    EXPECT_EQ(seen.size(), 31u);
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 31);
}

// The cues play through the real audio manager on a bare stage: a main camera and the
// application object that hosts the loading of the clips.
class ProfileSoundTest : public testing_support::SceneFixture {
protected:
    // The camera and Main::Instance are set up before AudioManager's Init, which needs them in
    // place. Sounds is read last to empty the log, so a test sees only its own cues.
    ProfileSoundTest() {
        world->CreateObject("Main Camera")->AddComponent<engine::Camera>()->isMain = true;
        Main::Instance = world->CreateObject("Application")->AddComponent<Main>().Get();
        AudioManager::Instance().Init();
        Sounds();
    }
};

TEST_F(ProfileSoundTest, EachCuePlaysItsSound) {
    struct Case {
        const char* what;
        std::function<void(const PlayerRole&)> cue;
        // An empty list marks a cue that needs no draw. Troll cues draw from 0 to 9 for eight
        // sounds and lost matches from 0 to 3 for two, so several draws share a sound.
        std::deque<double> draws;
        const char* sound;
    };
    const Case cases[] = {
        {"wrong", &PlayerRole::PlaySoundWrong, {}, "play wrong_9"},
        {"troll, lowest", &PlayerRole::PlaySoundWrongTroll, {0}, "play wrong_1"},
        {"troll, highest", &PlayerRole::PlaySoundWrongTroll, {9}, "play wrong_8"},
        {"finish question", &PlayerRole::PlaySoundFinishQuestion, {}, "play finish_question"},
        {"won match", [](const PlayerRole& r) { r.PlaySoundFinishMatch(true); }, {}, "play win"},
        {"lost match, lowest",
         [](const PlayerRole& r) { r.PlaySoundFinishMatch(false); },
         {0},
         "play lose_1"},
        {"lost match, highest",
         [](const PlayerRole& r) { r.PlaySoundFinishMatch(false); },
         {3},
         "play lose_2"},
        {"refused let-off, lowest", &PlayerRole::PlaySoundNotDismissQuestion, {0}, "play lose_1"},
        {"refused let-off, highest", &PlayerRole::PlaySoundNotDismissQuestion, {3}, "play lose_2"},
        {"punch", &PlayerRole::PlaySoundPunch, {}, "play punch"},
        {"a du", &PlayerRole::PlaySoundAdu, {}, "play a_du"},
    };
    const PlayerRole& role = PlayerRole::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Random::Script(c.draws);
        c.cue(role);
        EXPECT_EQ(Sounds(), std::vector<std::string>{c.sound});
        // A draw left over would mean that the cue chose its sound without using the scripted
        // number.
        EXPECT_EQ(engine::Random::ScriptedLeft(), 0u) << "one draw for a numbered sound";
    }
}

// The sound left out is wrong_9, the one PlaySoundWrong plays. The log is emptied after each cue
// and all of it goes into the set, so a single stray sound in 400 cues fails the test.
TEST_F(ProfileSoundTest, TrollNeverPlaysTheWrongPickSound) {
    const PlayerRole& role = PlayerRole::Instance();
    std::set<std::string> played;
    for (int i = 0; i < 400; ++i) {
        role.PlaySoundWrongTroll();
        for (const std::string& sound : Sounds()) {
            played.insert(sound);
        }
    }
    EXPECT_EQ(played, (std::set<std::string>{"play wrong_1", "play wrong_2", "play wrong_3",
                                             "play wrong_4", "play wrong_5", "play wrong_6",
                                             "play wrong_7", "play wrong_8"}));
}

}  // namespace
