#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "ads/AdsController.h"
#include "ads/networks/AdNetworks.h"
#include "ads/networks/DemoAdOverlay.h"
#include "ads/networks/DemoNetworkAAd.h"
#include "app/LoadingController.h"
#include "app/LoadingPaths.h"
#include "app/Main.h"
#include "app/StartScene.h"
#include "daily/DailyController.h"
#include "daily/DailyPick.h"
#include "data/DataQuestion.h"
#include "data/DataStory.h"
#include "engine/core/TreeWalk.h"
#include "engine/core/World.h"
#include "engine/null/NullPlatform.h"
#include "engine/sdl/DesignMapping.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/SdlFree.h"
#include "engine/sdl/SdlTextMeasurer.h"
#include "engine/sdl/WorldPainter.h"
#include "engine/services/LocalDate.h"
#include "engine/services/Random.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Label.h"
#include "engine/ui/Utf8.h"
#include "game/GamePaths.h"
#include "game/GamePlayController.h"
#include "lobby/LobbyController.h"
#include "lobby/LobbyPaths.h"
#include "lobby/TopManager.h"
#include "lobby/TopPlayerName.h"
#include "profile/EncodeDataPrefs.h"
#include "profile/PlayerRole.h"
#include "story/StoryPaths.h"
#include "support/FakeAdNetworks.h"
#include "support/SceneFixture.h"

namespace {

using namespace engine;
using G = GamePlayController;
using Cut = std::vector<std::string>;

// The most a count on the boards shows: questions answered and in the bank, stories.
constexpr int kMostCount = 9999;
// Below this many design pixels (10 dp on a phone) a plate's or a button's text no longer reads;
// running text keeps kSmallestBody (14 dp).
constexpr int kSmallestReadable = 20;
constexpr int kSmallestBody = 28;
constexpr std::string_view kEllipsis = "…";
// Frames to wait at most for something the game shows after a delay of a few seconds.
constexpr int kPatienceFrames = 60 * 30;

// The running text of each screen: what a player reads as sentences, not plates or buttons.
constexpr WidgetPath kGameBody[] = {
    game_paths::kQuestionText,      game_paths::AnswerText(0),  game_paths::AnswerText(1),
    game_paths::AnswerText(2),      game_paths::AnswerText(3),  game_paths::kExplainText,
    game_paths::kQuestionBoardText, game_paths::kComplaintText, game_paths::kMatchMessage,
    game_paths::kMatchAnswer,       game_paths::kMatchPassed,   game_paths::kMatchBest,
    game_paths::kMatchPercentile};
constexpr WidgetPath kLobbyBody[] = {lobby_paths::kWelcome, lobby_paths::kNickNameText};
constexpr WidgetPath kStoryBody[] = {story_paths::kTitle, story_paths::kContent};

// The null backend measuring text with the game's own fonts: the world's late fit, the painter
// and the checks lay text out as a phone does.
class FontMeasuringPlatform : public NullPlatform {
public:
    TextMeasurer& Measurer() override { return measurer; }

    FontLibrary fonts{ZEMBRIT_TEST_ASSETS "/Fonts"};
    SdlTextMeasurer measurer{fonts};
};

std::string Repeated(std::string_view part, size_t times) {
    std::string whole;
    for (size_t i = 0; i < times; ++i) {
        whole += part;
    }
    return whole;
}

// The text of most code points among `texts`.
std::string Longest(const std::vector<std::string>& texts) {
    auto longest = std::max_element(texts.begin(), texts.end(), [](const auto& a, const auto& b) {
        return CountCodePoints(a) < CountCodePoints(b);
    });
    return longest == texts.end() ? std::string() : *longest;
}

// The longest of the bank's texts in the fields given, whichever question has it.
std::string LongestIn(const std::vector<Question>& bank,
                      std::initializer_list<std::string Question::*> fields) {
    std::vector<std::string> texts;
    for (const Question& question : bank) {
        for (auto field : fields) {
            texts.push_back(question.*field);
        }
    }
    return Longest(texts);
}

// A question of the bank's longest texts: the longest question, answer, explanation and author's
// name, whatever questions they come from; "a" is right.
Question LongestQuestion(const std::vector<Question>& bank) {
    using Q = Question;
    std::string answer = LongestIn(bank, {&Q::a, &Q::b, &Q::c, &Q::d});
    std::string explanation = LongestIn(bank, {&Q::gt_a, &Q::gt_b, &Q::gt_c, &Q::gt_d});
    return {1,           LongestIn(bank, {&Q::cauhoi}),
            answer,      answer,
            answer,      answer,
            "a",         explanation,
            explanation, explanation,
            explanation, LongestIn(bank, {&Q::nickname})};
}

// "a/b/c" from the root down to `object`, by name.
std::string Where(const GameObject& object) {
    std::string where = object.name;
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
        where = t->gameObject()->name + "/" + where;
    }
    return where;
}

// The real game's screens filled through its controllers with the longest values they can
// take, then painted and every label shown checked, laid out with the real fonts.
class LongestValuesTest : public testing_support::SceneFixture {
protected:
    LongestValuesTest() {
        LocalDate::Override(LocalDate::Parse("2026-12-22"));
        Prefs::SetInt("count_play_zembrit", G::kTutorialVisits);
        // The fixture's world again, on the platform that measures with the fonts.
        world.reset();
        world = std::make_unique<World>(phone);
    }
    ~LongestValuesTest() override { world.reset(); }

    void Start() {
        StartScene::Build(*world);
        RunFrames(3);
        ASSERT_TRUE(DataQuestion::Instance && DataQuestion::Instance->g_bReadDone);
    }

    // Paints the world, then checks every label it shows: at a readable size (the running text
    // at `body`, from the screen's root, at a body text's), each line within the box's width and
    // the lines within its height. Returns where the labels cut to their box with "…" are.
    Cut ShownTextsFit(std::span<const WidgetPath> body = {}) {
        painter.Paint(*world, {static_cast<float>(canvas->w), static_cast<float>(canvas->h)});
        std::set<const GameObject*> running;
        for (const WidgetPath& path : body) {
            running.insert(At(Screen(), path).gameObject().Get());
        }
        Cut cut;
        WalkActive(world->Roots(), [&](GameObject& object) {
            if (auto label = object.GetComponent<Label>()) {
                int floor = running.contains(&object) ? kSmallestBody : kSmallestReadable;
                ExpectFits(*label, floor, Where(object), cut);
            }
            return Walk::Continue;
        });
        return cut;
    }

    void ExpectFits(const Label& label, int floor, const std::string& where, Cut& cut) {
        SCOPED_TRACE(where + ": " + label.text);
        const TextLayout& layout = label.Layout(phone.measurer);
        const TextBox box = label.Box();
        EXPECT_GE(layout.fontSize, std::min(label.fontSize, floor)) << "too small to read";
        for (const TextLine& line : layout.lines) {
            EXPECT_LE(line.width, box.width) << "a line wider than the box";
        }
        if (box.height > 0) {
            EXPECT_LE(layout.Height(), box.height) << layout.lines.size() << " lines";
        }
        if (layout.cut) {
            EXPECT_TRUE(std::any_of(layout.lines.begin(), layout.lines.end(), [](const auto& line) {
                return !line.runs.empty() && line.runs.back().text.ends_with(kEllipsis);
            })) << "cut without an ellipsis";
            cut.push_back(where);
        }
    }

    void RunUntil(const std::function<bool()>& shown) {
        for (int frame = 0; frame < kPatienceFrames && !shown(); ++frame) {
            RunFrames(1);
        }
        ASSERT_TRUE(shown());
    }

    Ref<GameObject> Screen() { return StartScene::CurrentScreenRoot()->gameObject(); }
    std::string Text(const WidgetPath& path) { return TextAt(Screen(), path); }
    bool Shown(const WidgetPath& path) {
        return At(Screen(), path).gameObject()->activeInHierarchy();
    }

    FontMeasuringPlatform phone;
    SurfacePtr canvas{SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(DesignMapping::kDesignSize.x),
        static_cast<int>(DesignMapping::kDesignSize.y), 32, SDL_PIXELFORMAT_ARGB8888)};
    RendererPtr renderer{SDL_CreateSoftwareRenderer(canvas.get())};
    WorldPainter painter{renderer.get(), phone.fonts, phone.measurer};
};

// The game screen, on a bank that the test chooses; the ad networks show nothing.
class LongestGameTest : public LongestValuesTest {
protected:
    LongestGameTest() {
        AdNetworks::Use(std::make_shared<testing_support::FakeNetworkA>(),
                        std::make_shared<testing_support::FakeNetworkB>());
    }
    ~LongestGameTest() override { AdNetworks::UseDemo(); }

    // Starts the run with `bank` for its questions.
    void StartOn(std::vector<Question> bank) {
        Start();
        DataQuestion::Instance->g_Questions = std::move(bank);
    }
    // Starts the run on a bank of the most questions, each of the shipped bank's longest texts;
    // returns that question.
    Question StartOnLongestQuestions() {
        Start();
        Question longest = LongestQuestion(DataQuestion::Instance->g_Questions);
        DataQuestion::Instance->g_Questions.assign(kMostCount, longest);
        return longest;
    }

    // A new match, moved on to question `number`; `last`: the bank holds no question after it.
    void PlayQuestion(int number, bool last = false) {
        if (m_bInGame) {
            Main::Instance->GoToLobbyFromGame();
            RunFrames(1);
        }
        Main::Instance->GoToGame();
        m_bInGame = true;
        RunFrames(2);
        int bank = DataQuestion::Instance->GetNumberQuestion();
        // Question 1 is dealt: all but one of the rest go.
        for (int dealt = 2; last && dealt < bank; ++dealt) {
            G::Instance().m_Dealer->NextQuestion();
        }
        if (number > 1) {
            G::Instance().m_QuestionNumber = number - 1;
            Pick(true);
            Tap(Screen(), game_paths::kNextQuestion);
            RunFrames(1);
        }
        ASSERT_EQ(G::Instance().m_QuestionNumber, number);
    }

    // Picks the right answer, or the first wrong one not picked yet.
    void Pick(bool right) {
        const G& game = G::Instance();
        for (int slot = 0; slot < G::NUMBER_ANSWER; ++slot) {
            bool isRight = game.m_Answers[slot] == game.m_CurQuestion->dapandung;
            if (isRight == right && game.m_AnswerStates[slot] == G::NOT_ANSWER) {
                Tap(Screen(), game_paths::AnswerSlot(slot));
                return;
            }
        }
        FAIL() << "no answer left to pick";
    }

    void Punch() { Tap(Screen(), game_paths::kFace); }

private:
    bool m_bInGame = false;
};

TEST_F(LongestGameTest, TheBanksLongestQuestionAndItsBoardsFitAsQuestion9999) {
    using namespace game_paths;
    const Question longest = StartOnLongestQuestions();
    struct Case {
        const char* what;
        std::function<void()> show;
        WidgetPath shown;
    };
    G& game = G::Instance();
    const Case cases[] = {
        {"the question", [] {}, kQuestionPanel},
        {"a wrong pick's explanation", [&] { Pick(false); }, kExplainBoard},
        {"a right pick's board", [&] { Pick(true); }, kQuestionBoard},
        {"the question given up to punches",
         [&] {
             game.maxPunch = 1;
             Punch();
         },
         kQuestionBoard},
        {"the complaint of too many punches",
         [&] {
             game.curDismiss = game.maxDismiss;
             game.maxPunch = 1;
             Punch();
         },
         kComplaintBoard},
        {"the video offer for the last turn lost",
         [&] {
             game.m_TurnRemain = 1;
             Pick(false);
         },
         kVideoOffer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayQuestion(kMostCount);
        c.show();
        ASSERT_TRUE(Shown(c.shown));
        EXPECT_EQ(ShownTextsFit(kGameBody), Cut{});
    }
    EXPECT_EQ(Text(kQuestionNumber), "Câu hỏi số : [b]9999[/b]");
    EXPECT_EQ(Text(kCurScore), "9998");
    EXPECT_EQ(Text(kNickname), "Của : " + longest.nickname);
}

TEST_F(LongestGameTest, EveryCannedRemarkAndPraiseFitsItsBoard) {
    using namespace game_paths;
    // Questions that explain none of their answers, so that canned remarks fill in.
    const size_t rounds = PlayerRole::kWrongAnswerRemarks.size();
    std::vector<Question> bank;
    for (size_t i = 0; i <= rounds; ++i) {
        Question plain;
        plain.id = static_cast<int32_t>(i);
        plain.cauhoi = "Câu hỏi";
        plain.a = "A";
        plain.b = "B";
        plain.c = "C";
        plain.d = "D";
        plain.dapandung = "a";
        bank.push_back(plain);
    }
    StartOn(std::move(bank));
    PlayQuestion(1);
    auto drawn = [](const auto& remarks, size_t round) {
        return std::string(remarks[std::min(round, remarks.size() - 1)]);
    };
    for (size_t round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        G::Instance().m_TurnRemain = G::INIT_TURN_REMAIN;
        Random::Script({static_cast<double>(round)});
        Pick(false);
        EXPECT_EQ(Text(kExplainText), drawn(PlayerRole::kWrongAnswerRemarks, round));
        EXPECT_EQ(ShownTextsFit(kGameBody), Cut{});

        // The remark, then the praise; a draw past a list's end takes its last.
        Random::Script({static_cast<double>(round), static_cast<double>(round)});
        Pick(true);
        EXPECT_EQ(Text(kQuestionBoardText), drawn(PlayerRole::kRightAnswerRemarks, round));
        EXPECT_EQ(Text(kQuestionBoardTitle), drawn(PlayerRole::kGoodAnswerPraises, round));
        EXPECT_EQ(ShownTextsFit(kGameBody), Cut{});
        Tap(Screen(), kNextQuestion);
        RunFrames(1);
    }
}

TEST_F(LongestGameTest, TheResultBoardHoldsItsLongestLines) {
    using namespace game_paths;
    const Question longest = StartOnLongestQuestions();
    PlayerRole::Instance().UpdateBestPoint(kMostCount);
    // The last question whose result still says how many players did better.
    const int lastRanked = std::end(G::kPercentiles)[-1].upTo;
    struct Case {
        const char* what;
        int lastQuestion;
        bool won;
        const char* passed;
    };
    const Case cases[] = {
        {"won", kMostCount, true, "9999/9999"},
        {"lost at the last question", kMostCount, false, "9998/9999"},
        {"lost at the last question ranked", lastRanked, false, "19/9999"},
        {"lost at the first question", 1, false, "0/9999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayQuestion(c.lastQuestion, c.won);
        if (c.won) {
            Pick(true);
            Tap(Screen(), kNextQuestion);
            RunFrames(1);
        } else {
            G::Instance().maxWatchVideo = 0;
            G::Instance().m_TurnRemain = 1;
            Pick(false);
        }
        ASSERT_TRUE(Shown(kMatchBoard));
        RunUntil([&] { return Shown(kNextMatch); });
        EXPECT_EQ(Text(kMatchPassed), std::string("Bạn đã trả lời được ") + c.passed + " câu hỏi");
        EXPECT_EQ(Text(kMatchBest), "Thành tích tốt nhất của bạn là 9999/9999 câu hỏi");
        EXPECT_EQ(Text(kMatchAnswer), "Đáp án: " + longest.a);
        EXPECT_EQ(Shown(kMatchPercentile), c.lastQuestion <= lastRanked);
        EXPECT_EQ(ShownTextsFit(kGameBody), Cut{});
    }
}

// The lobby with a nickname of the most code points the editor takes, all of a wide letter.
class WideNicknameTest : public LongestValuesTest,
                         public testing::WithParamInterface<const char*> {};

TEST_P(WideNicknameTest, TheEditorAndTheWelcomeHoldIt) {
    using namespace lobby_paths;
    const std::string nickname = Repeated(GetParam(), PlayerRole::kNickNameLimit);
    Prefs::SetInt("count_launch", LobbyController::kRegularFromOpening);
    Start();
    ASSERT_TRUE(Shown(kNickNameEditor));
    Tap(Screen(), kNickNameInput);
    Type(nickname);
    EXPECT_EQ(Text(kNickNameText), nickname);
    EXPECT_EQ(ShownTextsFit(kLobbyBody), Cut{});

    Tap(Screen(), kSubmitNickName);
    ASSERT_FALSE(Shown(kNickNameEditor));
    EXPECT_EQ(Text(kWelcome), "Welcome, " + nickname);
    EXPECT_EQ(ShownTextsFit(kLobbyBody), Cut{});
}

INSTANTIATE_TEST_SUITE_P(Letters, WideNicknameTest, testing::Values("W", "Ẫ", "m"));

TEST_F(LongestValuesTest, TheLeaderboardCutsOnlyAScoreNoRowCanHold) {
    using namespace lobby_paths;
    const auto& names = TopPlayerName().g_Name;
    const auto longestName = std::max_element(
        names.begin(), names.end(),
        [](const auto& a, const auto& b) { return CountCodePoints(a) < CountCodePoints(b); });
    // The stored table as the game writes it: the longest name on top with the largest score
    // the store holds, the others in the order of their ids with scores below the player's best.
    const int top = static_cast<int>(longestName - names.begin());
    std::string stored;
    for (int position = 0; position < TopManager::SIZE_LEADERBOARD; ++position) {
        int id = position == 0 ? top : position == top ? 0 : position;
        int64_t score = position == 0 ? std::numeric_limits<int64_t>::max()
                                      : TopManager::SIZE_LEADERBOARD - position;
        if (position > 0) {
            stored += '#';
        }
        stored += std::to_string(id);
        stored += '-';
        stored += std::to_string(score);
    }
    Prefs::SetString("top_score", stored);
    PlayerRole::Instance().UpdateBestPoint(kMostCount);
    Start();
    Tap(Screen(), kTop);
    RunFrames(1);
    ASSERT_TRUE(Shown(kTopBoard));
    Transform& firstRow = *At(Screen(), kRowGrid).GetChild(0);
    EXPECT_EQ(TextAt(firstRow.gameObject(), std::to_string(kRowName)), *longestName);
    GameObject& score = *firstRow.GetChild(kRowScore)->gameObject();
    EXPECT_EQ(score.GetComponent<Label>()->text, "9223372036854775807 câu");
    EXPECT_EQ(Text(kPlayerScore), "9999 câu");
    EXPECT_EQ(ShownTextsFit(kLobbyBody), Cut{Where(score)}) << "a score too long to read ends in …";
}

TEST_F(LongestValuesTest, TheStoryReaderHoldsTheLongestTitleAsStory9999) {
    using namespace story_paths;
    Start();
    std::vector<std::string> titles;
    std::vector<std::string> contents;
    for (const Story& story : DataStory::Instance->g_Stories) {
        titles.push_back(story.Ten);
        contents.push_back(story.NoiDung);
    }
    std::vector<Story> stories(kMostCount);
    stories.back() = {kMostCount, Longest(titles), Longest(contents)};
    DataStory::Instance->g_Stories = std::move(stories);
    PlayerRole::Instance().g_CurStoryId = kMostCount - 1;
    Main::Instance->GoToStory();
    RunFrames(1);
    EXPECT_EQ(Text(kTitle), Longest(titles));
    EXPECT_EQ(Text(kCounter), "9999 / 9999");
    RunUntil([&] { return Shown(kNext); });
    EXPECT_EQ(ShownTextsFit(kStoryBody), Cut{});
}

TEST_F(LongestValuesTest, TheAdOverlayHoldsEveryCaptionAndCountdown) {
    Start();
    struct Case {
        const char* what;
        std::function<void(AdsController&)> request;
        float length;
    };
    const Case cases[] = {
        {"network A's video", &AdsController::ShowRewardBasedVideoAd, DemoAdOverlay::kVideoLength},
        {"network A's interstitial", &AdsController::ShowInterstitialAd,
         DemoAdOverlay::kInterstitialLock},
        {"network B's rewarded video",
         [](AdsController& ads) { ads.ShowRewardedVideoNetworkB(true); },
         DemoAdOverlay::kVideoLength},
        {"network B's video", &AdsController::ShowVideoNetworkB, DemoAdOverlay::kVideoLength},
        {"network B's interstitial", &AdsController::ShowInterstitialVideoNetworkB,
         DemoAdOverlay::kVideoLength},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Past the load of network A's next ad.
        RunSeconds(2 * DemoNetworkAAd<InterstitialAd>::kLoadSeconds);
        c.request(AdsController::Instance());
        RunFrames(1);
        auto overlay = DemoAdOverlay::Current();
        ASSERT_TRUE(overlay);
        EXPECT_EQ(ShownTextsFit(), Cut{}) << "as it opens";
        RunSeconds(c.length);
        EXPECT_EQ(ShownTextsFit(), Cut{}) << "at its end";
        overlay->Finish();
        RunFrames(1);
    }
}

TEST_F(LongestValuesTest, TheLoadingScreenHoldsItsNoticeOfUnreadableContent) {
    StartScene::Build(*world);
    world->Find("DataQuestion")->GetComponent<DataQuestion>()->g_oJSON_Question = nullptr;
    const std::string unreadable = "Không đọc được dữ liệu trò chơi";
    RunSeconds(LoadingController::kPatienceSeconds);
    RunUntil([&] { return Text(loading_paths::kStatus) == unreadable; });
    EXPECT_EQ(ShownTextsFit(), Cut{});
}

}  // namespace

namespace {

// A streak as long as the store can make it look: 9 999 days, the last of them yesterday.
void StoreLongestStreak(const Date& today) {
    auto enciphered = [](int64_t value) {
        return EncodeDataPrefs::Instance().Encrypt(std::to_string(value));
    };
    Prefs::SetString("daily_streak", enciphered(kMostCount));
    Prefs::SetString("daily_best_streak", enciphered(kMostCount));
    Prefs::SetString("daily_last_day", enciphered(DailyPick::DayNumber(today) - 1));
}

}  // namespace

class LongestDailyTest : public LongestGameTest, public testing::WithParamInterface<bool> {};

TEST_P(LongestDailyTest, TheDaysQuestionHoldsItsLongestLinesAtAStreakOf9999) {
    const bool right = GetParam();
    StoreLongestStreak(LocalDate::Today());
    StartOnLongestQuestions();
    EXPECT_EQ(Text(lobby_paths::kDailyStreak), "Chuỗi [b]9999[/b] ngày\nKỷ lục [b]9999[/b]");
    EXPECT_EQ(ShownTextsFit(kLobbyBody), Cut{});
    Main::Instance->GoToDailyQuestion();
    RunFrames(1);
    EXPECT_EQ(ShownTextsFit(kGameBody), Cut{});
    const Question& q = DataQuestion::Instance->g_Questions.front();
    const auto& letters = DailyController::Instance().m_Answers;
    for (int slot = 0; slot < DailyController::NUMBER_ANSWER; ++slot) {
        if ((letters[slot] == q.dapandung) == right) {
            Tap(Screen(), game_paths::AnswerSlot(slot));
            break;
        }
    }
    ASSERT_TRUE(Shown(game_paths::kQuestionBoard));
    EXPECT_EQ(ShownTextsFit(kGameBody), Cut{});
}

INSTANTIATE_TEST_SUITE_P(Picks, LongestDailyTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Right" : "Wrong";
                         });
