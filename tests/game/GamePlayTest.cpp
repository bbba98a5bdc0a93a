#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "ads/AdsController.h"
#include "ads/networks/AdNetworks.h"
#include "app/Main.h"
#include "app/StartScene.h"
#include "data/DataQuestion.h"
#include "data/DataStory.h"
#include "engine/core/TreeWalk.h"
#include "engine/sdl/SdlFree.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/services/Application.h"
#include "engine/services/LocalDate.h"
#include "engine/services/Random.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/FirstLetter.h"
#include "game/GamePaths.h"
#include "game/GamePlayController.h"
#include "game/ShareCardPaths.h"
#include "game/ShareCardPicture.h"
#include "profile/Config.h"
#include "profile/EncodeDataPrefs.h"
#include "profile/PlayerRole.h"
#include "profile/StoredText.h"
#include "story/StoryPaths.h"
#include "support/FakeAdNetworks.h"
#include "support/SceneFixture.h"

namespace {

using namespace engine;
using namespace game_paths;
using G = GamePlayController;

// The picture PNG bytes hold, or nothing.
SurfacePtr Decoded(const std::string& png) {
    SDL_RWops* bytes = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    return SurfacePtr(bytes ? IMG_Load_RW(bytes, 1) : nullptr);
}

SDL_Color PixelOf(SDL_Surface* surface, int x, int y) {
    Uint32 raw = 0;
    SDL_LockSurface(surface);
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    std::memcpy(&raw, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    SDL_UnlockSurface(surface);
    SDL_Color c{};
    SDL_GetRGBA(raw, surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// Question `n` carries its number in each text, so a test can tell which question and which option
// is shown. Only options a and c have a written explanation; b and d leave it empty and so lead to
// the canned remarks.
Question MakeQuestion(int n, std::string right = "a") {
    std::string k = std::to_string(n);
    return {n,     "câu " + k, "A" + k, "B" + k,    "C" + k, "D" + k,
            right, "gt a" + k, "",      "gt c" + k, "",      "tác giả " + k};
}

// The game screen in the real flow, on a bank the test chooses; the ad networks are fakes that
// count what they are asked to show.
class GamePlayTest : public testing_support::SceneFixture {
protected:
    GamePlayTest() {
        LocalDate::Override(LocalDate::Parse("2026-12-22"));
        b->ready = {"video", "rewardedVideo", "interstitial"};
        AdNetworks::Use(std::make_shared<testing_support::FakeNetworkA>(), b);
        // Past the tutorial, but for its own test.
        Prefs::SetInt("count_play_zembrit", G::kTutorialVisits);
    }
    ~GamePlayTest() override { AdNetworks::UseDemo(); }

    // Starts the run on a bank of `questions` questions and opens the game screen.
    void Enter(int questions = 30) {
        // The scene is built once per test. On a later call, or when the test has built the start
        // scene itself, the bank stays as it is and `questions` has no effect.
        if (!Main::Instance) {
            StartScene::Build(*world);
            // The three frames let the start scene come up first; the test's bank then replaces
            // the loaded one before the game screen opens.
            RunFrames(3);
            std::vector<Question> bank;
            for (int i = 1; i <= questions; ++i) {
                bank.push_back(MakeQuestion(i));
            }
            DataQuestion::Instance->g_Questions = bank;
        }
        Main::Instance->GoToGame();
    }
    // Enters and runs the two frames that start the match and load question 1.
    void Play(int questions = 30) {
        Enter(questions);
        RunFrames(2);
        // Sounds() hands over what was played so far and forgets it, so a test sees only the
        // sounds that follow.
        Sounds();
    }
    // The back key: the top bar's back button, whatever covers it.
    void Leave() {
        Press(Key::Back);
        RunFrames(1);
    }

    G& Game() { return G::Instance(); }
    Ref<GameObject> Screen() { return StartScene::CurrentScreenRoot()->gameObject(); }
    std::string Text(const WidgetPath& path) { return TextAt(Screen(), path); }
    bool Shown(const WidgetPath& path) {
        return At(Screen(), path).gameObject()->activeInHierarchy();
    }

    // The display slot showing the right answer, and the first wrong one after `skip` of them.
    int RightSlot() {
        const auto& letters = Game().m_Answers;
        auto at = std::find(letters.begin(), letters.end(), Game().m_CurQuestion->dapandung);
        return static_cast<int>(at - letters.begin());
    }
    int WrongSlot(int skip = 0) {
        for (int i = 0; i < G::NUMBER_ANSWER; ++i) {
            if (i != RightSlot() && Game().m_AnswerStates[i] == G::NOT_ANSWER && skip-- == 0) {
                return i;
            }
        }
        return -1;
    }
    void Answer(int slot) { Tap(Screen(), AnswerSlot(slot)); }
    // Loses every turn left on the current question and the following ones.
    void LoseAllTurns() {
        while (Game().m_TurnRemain > 0) {
            if (WrongSlot() < 0) {
                Answer(RightSlot());
                Tap(Screen(), kNextQuestion);
                RunFrames(1);
            }
            Answer(WrongSlot());
        }
    }
    // Passes questions until question `n` is on screen.
    void ReachQuestion(int n) {
        while (Game().m_QuestionNumber < n) {
            Answer(RightSlot());
            Tap(Screen(), kNextQuestion);
            RunFrames(1);
        }
    }
    // Plays on to the result board: the match lost on question `lostOn`, no video offered, or for
    // 0 won after the last of the bank's `bank` questions. The sounds before the last pick are
    // cleared.
    void EndMatch(int lostOn, int bank) {
        if (lostOn == 0) {
            ReachQuestion(bank);
            Answer(RightSlot());
            Sounds();
            Tap(Screen(), kNextQuestion);
            RunFrames(1);
        } else {
            ReachQuestion(lostOn);
            Game().maxWatchVideo = 0;
            Game().m_TurnRemain = 1;
            Sounds();
            Answer(WrongSlot());
        }
    }

    // Initialized before the constructor's body runs, which is why the body can already use it.
    std::shared_ptr<testing_support::FakeNetworkB> b =
        std::make_shared<testing_support::FakeNetworkB>();
};

TEST_F(GamePlayTest, TheFirstFrameStartsTheMatchAndTheSecondLoadsQuestionOne) {
    Enter();
    EXPECT_EQ(Game().m_GameState, G::STATE_NEW_MATCH);
    RunFrames(1);
    EXPECT_EQ(Game().m_GameState, G::STATE_NEW_QUESTION);
    EXPECT_EQ(Text(kQuestionText), "") << "no question yet";
    EXPECT_EQ(Game().m_TurnRemain, 5);
    RunFrames(1);
    EXPECT_EQ(Game().m_GameState, G::STATE_LOAD_QUESTION);
    EXPECT_EQ(Text(kQuestionNumber), "Câu hỏi số : [b]1[/b]");
    EXPECT_EQ(Text(kCurScore), "0");
    EXPECT_EQ(Text(kTurnRemain), "Lượt ngu : [b]5[/b]");
    const Question& q = *Game().m_CurQuestion;
    EXPECT_EQ(Text(kQuestionText), "Câu " + std::to_string(q.id)) << "first letter in upper case";
    EXPECT_EQ(q.cauhoi, "Câu " + std::to_string(q.id)) << "the bank keeps the capital";
    EXPECT_EQ(Text(kNickname), "Của : " + q.nickname);
    EXPECT_EQ(At(Screen(), kFace).gameObject()->GetComponent<Sprite>()->spriteName,
              "e_" + std::to_string(Game().m_EmojId));
    for (int i = 0; i < 4; ++i) {
        const std::string& letter = Game().m_Answers[i];
        const std::string& text = letter == "a"   ? q.a
                                  : letter == "b" ? q.b
                                  : letter == "c" ? q.c
                                                  : q.d;
        EXPECT_EQ(Text(AnswerText(i)), text) << "slot " << i;
    }
}

TEST_F(GamePlayTest, AWrongPickCostsATurnMarksItsSlotAndExplainsForTwoSeconds) {
    Play();
    const Question& q = *Game().m_CurQuestion;
    int slot = WrongSlot();
    Answer(slot);
    EXPECT_EQ(Game().m_TurnRemain, 4);
    EXPECT_EQ(Text(kTurnRemain), "Lượt ngu : [b]4[/b]");
    EXPECT_EQ(At(Screen(), AnswerSlot(slot)).gameObject()->GetComponent<Sprite>()->spriteName,
              "wrong_answer");
    ASSERT_TRUE(Shown(kExplainBoard));
    std::string letter = Game().m_Answers[slot];
    std::string_view written = letter == "c" ? std::string_view(q.gt_c) : "";
    if (!written.empty()) {
        EXPECT_EQ(Text(kExplainText), written);
    } else {
        EXPECT_NE(Text(kExplainText), "") << "a canned remark fills in";
    }
    EXPECT_EQ(Sounds(), std::vector<std::string>{"play wrong_9"});
    RunSeconds(0.55);
    auto later = Sounds();
    ASSERT_EQ(later.size(), 1u);
    EXPECT_TRUE(later[0].starts_with("play wrong_")) << later[0];

    Answer(slot);
    EXPECT_EQ(Game().m_TurnRemain, 4) << "a marked slot cannot be picked again";
    RunSeconds(1.5);
    EXPECT_FALSE(Shown(kExplainBoard));
    EXPECT_EQ(Game().m_GameState, G::STATE_LOAD_QUESTION);
}

TEST_F(GamePlayTest, TheLastTurnLostOffersAVideoUntilTheMatchsLimitThenEndsIt) {
    Play();
    Game().maxWatchVideo = 2;
    for (int offer = 1; offer <= 2; ++offer) {
        LoseAllTurns();
        ASSERT_TRUE(Shown(kVideoOffer)) << "offer " << offer;
        EXPECT_EQ(Game().curWatchVideo, offer);
        Game().OnVideoFinished(VIDEO_TYPE::NETWORK_B_REWARD);
        RunFrames(1);
        EXPECT_FALSE(Shown(kVideoOffer));
        EXPECT_GT(Game().m_TurnRemain, 0);
    }
    LoseAllTurns();
    EXPECT_FALSE(Shown(kVideoOffer)) << "beyond maxWatchVideo";
    EXPECT_EQ(Game().m_GameState, G::STATE_FINISH);
    EXPECT_TRUE(Shown(kMatchBoard));
}

TEST_F(GamePlayTest, EachVideoOutcomeIsAppliedOnTheNextFrame) {
    struct Case {
        VIDEO_TYPE outcome;
        bool offerStays;
        int state;
    };
    const Case cases[] = {
        {VIDEO_TYPE::WATCH_VIDEO_NOT_COMPLETE, false, G::STATE_FINISH},
        {VIDEO_TYPE::ERROR, false, G::STATE_FINISH},
        {VIDEO_TYPE::NETWORK_A_REWARD_VIDEO, false, G::STATE_LOAD_QUESTION},
        {VIDEO_TYPE::NETWORK_A_INTERSTITIAL, true, G::STATE_LOAD_QUESTION},
        {VIDEO_TYPE::NETWORK_B_ADS, true, G::STATE_LOAD_QUESTION},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        Play();
        Game().m_TurnRemain = 1;
        Answer(WrongSlot());
        ASSERT_TRUE(Shown(kVideoOffer));
        Game().OnVideoFinished(c.outcome);
        EXPECT_TRUE(Shown(kVideoOffer)) << "nothing changes before the frame";
        RunFrames(1);
        EXPECT_EQ(Shown(kVideoOffer), c.offerStays);
        EXPECT_EQ(Game().m_GameState, c.state);
        EXPECT_EQ(Game().m_VideoFinishStatus, G::kNoVideoOutcome);
        EXPECT_EQ(Shown(kMatchBoard), c.state == G::STATE_FINISH);
        if (c.offerStays) {
            Tap(Screen(), kRefuseVideo);
            EXPECT_EQ(Game().m_GameState, G::STATE_FINISH) << "refused: the match ends";
        }
        Leave();
    }
}

TEST_F(GamePlayTest, ARewardedVideoGivesTurnsByTheOfferItCameFrom) {
    struct Case {
        int offer;
        double draw;
        int turns;
    };
    const Case cases[] = {{1, 0.6, 3}, {1, 0.9, 4}, {1, 0.95, 5}, {2, 0.6, 2},
                          {2, 0.9, 3}, {2, 1.0, 4}, {3, 0.5, 2},  {3, 0.51, 3},
                          {4, 0.0, 2}, {5, 0.4, 1}, {6, 0.41, 2}};
    Play();
    for (const auto& c : cases) {
        SCOPED_TRACE("offer " + std::to_string(c.offer) + " draw " + std::to_string(c.draw));
        Game().curWatchVideo = c.offer;
        Game().OnVideoFinished(VIDEO_TYPE::NETWORK_A_REWARD_VIDEO);
        Random::Script({c.draw});
        RunFrames(1);
        EXPECT_EQ(Game().m_TurnRemain, c.turns);
        EXPECT_EQ(Text(kTurnRemain), "Lượt ngu : [b]" + std::to_string(c.turns) + "[/b]");
        Random::Script({});
    }
}

TEST_F(GamePlayTest, PunchesGiveUpQuestionsWithinTheMatchsAllowanceThenComplain) {
    Play();
    Game().maxPunch = 4;
    Game().maxDismiss = 3;
    for (int i = 0; i < 3; ++i) {
        Tap(Screen(), kFace);
    }
    EXPECT_FALSE(Shown(kQuestionBoard));
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"play punch", "play punch", "play punch"}));
    RunSeconds(0.25);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"play a_du", "play a_du", "play a_du"}));

    Tap(Screen(), kFace);
    ASSERT_TRUE(Shown(kQuestionBoard)) << "the fourth punch gives the question up";
    EXPECT_EQ(Text(kQuestionBoardText),
              "Em xin thua, thật là dã man mà, đành phải cho bác qua câu này vậy");
    EXPECT_EQ(Text(kQuestionBoardTitle), "EM ĐÃ NHẬP VIỆN");
    EXPECT_GE(Game().maxPunch, 6);
    EXPECT_LE(Game().maxPunch, 15);
    Tap(Screen(), kNextQuestion);
    RunFrames(1);
    EXPECT_EQ(Game().m_QuestionNumber, 2);
    EXPECT_EQ(Game().m_TurnRemain, 5) << "a given-up question costs no turn";

    for (int giveUp = 2; giveUp <= 4; ++giveUp) {
        Game().maxPunch = 4;
        for (int i = 0; i < 4; ++i) {
            Tap(Screen(), kFace);
        }
        if (giveUp <= 3) {
            ASSERT_TRUE(Shown(kQuestionBoard));
            Tap(Screen(), kNextQuestion);
            RunFrames(1);
        }
    }
    ASSERT_TRUE(Shown(kComplaintBoard)) << "the fourth time, with maxDismiss 3";
    EXPECT_FALSE(Shown(kQuestionBoard));
    EXPECT_EQ(
        Text(kComplaintText),
        "Lượt chơi này mình đã bị bạn đánh nắm viện 3 lần rùi, mình có làm gì sai đâu, huhu!!!!");
    int question = Game().m_QuestionNumber;
    Tap(Screen(), kComplaintClose);
    EXPECT_FALSE(Shown(kComplaintBoard));
    EXPECT_EQ(Game().m_QuestionNumber, question) << "the same question stays";
}

TEST_F(GamePlayTest, APunchSwellsTheFaceAndShrinksItBack) {
    Play();
    RunSeconds(9);  // past the tutorial's demonstration punch
    Tap(Screen(), kFace);
    RunSeconds(0.1);
    EXPECT_GT(At(Screen(), kFace).localScale.x, 1.1f);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(At(Screen(), kFace).localScale.x, 1.0f);
}

// The pulses the device was asked for, while this lives.
class Pulses {
public:
    Pulses() {
        engine::Application::SetVibrator([this](int ms) { m_Pulses.push_back(ms); });
    }
    ~Pulses() { engine::Application::SetVibrator(nullptr); }
    Pulses(const Pulses&) = delete;
    Pulses& operator=(const Pulses&) = delete;
    size_t count() const { return m_Pulses.size(); }

private:
    std::vector<int> m_Pulses;
};

// Where the template puts the face, and how far above it a 1080 x 2400 phone keeps it: half of the
// 320 design pixels of height it adds.
constexpr engine::Vec2 kFacePlace{0, -440};
constexpr float kTallPhoneRise = 160;

TEST_F(GamePlayTest, APunchShakesTheFaceAndPulsesUnlessTheSoundIsOff) {
    Pulses pulses;
    platform.screenSize = {1080, 2400};  // a tall phone, where the face keeps to the top
    Play();
    RunSeconds(9);  // past the tutorial's demonstration punch
    EXPECT_EQ(pulses.count(), 0u) << "the demonstration is not the player's punch";
    engine::Vec2 rest = At(Screen(), kFace).localPosition;
    EXPECT_EQ(rest.y, kFacePlace.y - kTallPhoneRise);
    Tap(Screen(), kFace);
    RunSeconds(0.05);
    EXPECT_NE(At(Screen(), kFace).localPosition, rest) << "shaking";
    Tap(Screen(), kFace);
    RunSeconds(0.5);
    EXPECT_EQ(At(Screen(), kFace).localPosition, rest)
        << "back where it stood, though punched mid-shake";
    EXPECT_EQ(pulses.count(), 2u);

    Tap(Screen(), kSoundOn);
    Tap(Screen(), kFace);
    EXPECT_EQ(pulses.count(), 2u) << "a silent phone does not buzz";
}

// One way to end a match on a bank of 25 questions, with what the result board must show. A match
// lost on question n has passed n - 1, so losing on 7 shows 6/25. `sound` is a prefix, because the
// sounds for losing come in numbered variants.
struct ResultCase {
    int lostOn;  // question number the match is lost on; 0: won after every question
    const char* passed;
    const char* percentile;  // "" when the line is hidden
    const char* sound;
};

class ResultBoardTest : public GamePlayTest, public testing::WithParamInterface<ResultCase> {};

TEST_P(ResultBoardTest, TheLinesFollowTheQuestionNumber) {
    const ResultCase& c = GetParam();
    const int bank = 25;
    Play(bank);
    EndMatch(c.lostOn, bank);
    ASSERT_TRUE(Shown(kMatchBoard));
    EXPECT_EQ(Text(kMatchPassed), std::string("Bạn đã trả lời được ") + c.passed + " câu hỏi");
    EXPECT_EQ(Text(kMatchBest), "Thành tích tốt nhất của bạn là " +
                                    std::to_string(PlayerRole::Instance().GetBestPoint()) +
                                    "/25 câu hỏi");
    EXPECT_EQ(Shown(kMatchPercentile), *c.percentile != '\0');
    if (*c.percentile) {
        EXPECT_EQ(Text(kMatchPercentile), c.percentile);
    }
    auto sounds = Sounds();
    EXPECT_TRUE(std::find_if(sounds.begin(), sounds.end(),
                             [&](const std::string& s) { return s.starts_with(c.sound); }) !=
                sounds.end())
        << c.sound;
    const Question& last = *Game().m_CurQuestion;
    EXPECT_EQ(Text(kMatchAnswer), "Đáp án: " + last.a);
    bool won = c.lostOn == 0;
    EXPECT_EQ(Text(kMatchTitle), won ? "THÁNH CMNR" : "GÀ QUÁ VẬY");
    EXPECT_EQ(Text(kNextMatchCaption), won ? "YÊU LẠI TỪ ĐẦU" : "CAY QUÁ, CHƠI LẠI PHÁT");
    EXPECT_FALSE(Shown(kNextMatch)) << "no buttons for 4 seconds";
    RunSeconds(4.1);
    EXPECT_TRUE(Shown(kNextMatch));
    EXPECT_TRUE(Shown(kBackToMenu));
}

INSTANTIATE_TEST_SUITE_P(
    Matches, ResultBoardTest,
    testing::Values(
        ResultCase{2, "1/25", "Vượt qua 1/25 câu hỏi, bạn ngu hơn 99% các thánh đang chơi.",
                   "play lose_"},
        ResultCase{7, "6/25", "Vượt qua 6/25 câu hỏi, bạn ngu hơn 98% các thánh đang chơi.",
                   "play lose_"},
        ResultCase{12, "11/25", "Vượt qua 11/25 câu hỏi, bạn ngu hơn 97% các thánh đang chơi.",
                   "play lose_"},
        ResultCase{16, "15/25", "Vượt qua 15/25 câu hỏi, bạn ngu hơn 96% các thánh đang chơi.",
                   "play lose_"},
        ResultCase{19, "18/25", "Vượt qua 18/25 câu hỏi, bạn ngu hơn 95% các thánh đang chơi.",
                   "play lose_"},
        ResultCase{21, "20/25", "", "play win"}, ResultCase{0, "25/25", "", "play win"}),
    [](const testing::TestParamInfo<ResultCase>& info) {
        // The names of parameterized tests must be unique and made of letters, digits or
        // underscores, so the name comes from the question number instead of the texts.
        return info.param.lostOn ? "LostOn" + std::to_string(info.param.lostOn)
                                 : std::string("WonAfterAll");
    });

TEST_F(GamePlayTest, TheShareButtonComesWithTheMatchButtonsAndHandsTheBoardsCardOn) {
    Play();
    EndMatch(7, 30);
    ASSERT_TRUE(Shown(kMatchBoard));
    EXPECT_FALSE(Shown(kShare)) << "no buttons for 4 seconds";
    EXPECT_FALSE(Shown(kShareStatus));
    RunSeconds(4.1);
    ASSERT_TRUE(Shown(kShare));
    platform.picture = "the card's bytes";
    platform.shareOutcome = {ShareOutcome::Way::Saved, "/home/bé/Ảnh/zembrit-2026-12-22-1.png"};
    Sounds();
    Tap(Screen(), kShare);
    ASSERT_EQ(platform.drawn.size(), 1u) << "one card drawn for the tap";
    EXPECT_EQ(platform.drawn[0].root, "ShareCard");
    EXPECT_EQ(platform.drawn[0].pixels, (Vec2{1080, 1350}));
    ASSERT_EQ(platform.shared.size(), 1u);
    const SharedPicture& shared = platform.shared[0];
    EXPECT_EQ(shared.png, "the card's bytes");
    EXPECT_EQ(shared.name, "zembrit-2026-12-22") << "named after the day";
    EXPECT_EQ(shared.title, "Zembrit");
    EXPECT_EQ(shared.text, "Đố bạn qua mặt được mình ở Zembrit đấy!");
    EXPECT_TRUE(Shown(kShareStatus));
    EXPECT_EQ(Text(kShareStatusText), "Đã lưu ảnh vào /home/bé/Ảnh/zembrit-2026-12-22-1.png");
    EXPECT_EQ(Sounds(), std::vector<std::string>{"play click"});

    Tap(Screen(), kNextMatch);
    RunFrames(2);
    EndMatch(1, 30);
    ASSERT_TRUE(Shown(kMatchBoard));
    EXPECT_FALSE(Shown(kShareStatus)) << "a new board says nothing of the last one's card";
}

TEST_F(GamePlayTest, TheBoardSaysWhatBecameOfItsCardAndNeverThatAnUnkeptOneWasKept) {
    using Way = ShareOutcome::Way;
    const Color ink{43, 29, 58, 255};
    const Color alarm{201, 48, 44, 255};
    const char* failed = "Huhu, không lưu được ảnh rồi!";
    struct Case {
        const char* what;
        const char* picture;  // what the platform draws
        Way way;
        const char* detail;
        bool handedOn;
        const char* says;
        Color color;
    };
    const Case cases[] = {
        {"saved", "png", Way::Saved, "/p/zembrit-2026-12-22-3.png", true,
         "Đã lưu ảnh vào /p/zembrit-2026-12-22-3.png", ink},
        {"a share sheet", "png", Way::Offered, "zembrit-2026-12-22.png", true,
         "Khoe đi nào! Chọn nơi gửi ảnh nhé.", ink},
        {"a download", "png", Way::Downloaded, "zembrit-2026-12-22.png", true,
         "Đã tải ảnh về máy: zembrit-2026-12-22.png", ink},
        {"not saved", "png", Way::Failed, "No space left on device", true, failed, alarm},
        {"nothing drawn: nothing handed on", "", Way::Saved, "/p/never.png", false, failed, alarm},
    };
    Play();
    EndMatch(3, 30);
    RunSeconds(4.1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform.picture = c.picture;
        platform.shareOutcome = {c.way, c.detail};
        size_t before = platform.shared.size();
        log.clear();
        Tap(Screen(), kShare);
        EXPECT_EQ(platform.shared.size(), before + (c.handedOn ? 1 : 0));
        EXPECT_EQ(Text(kShareStatusText), c.says);
        EXPECT_EQ(At(Screen(), kShareStatusText).gameObject()->GetComponent<Label>()->color,
                  c.color);
        bool logged = !log.empty() && log.back().starts_with("Share: the card was not kept");
        EXPECT_EQ(logged, c.color == alarm) << "why it was not kept goes to the log";
    }
}

// A result board's card, drawn by the real renderer with the real fonts.
struct CardCase {
    const char* what;
    int lostOn;  // as EndMatch takes it
    bool percentile;
    const char* nickname;
    int streak;
    bool dated;
};

std::ostream& operator<<(std::ostream& out, const CardCase& c) {
    return out << c.what;
}

class ShareCardTest : public GamePlayTest, public testing::WithParamInterface<CardCase> {
protected:
    static std::unique_ptr<SdlPlatform> RealRenderer() {
        SdlOptions options;
        options.offscreen = true;
        options.fontDir = ZEMBRIT_TEST_ASSETS "/Fonts";
        return SdlPlatform::Make(options);
    }
};

TEST_P(ShareCardTest, TheCardShowsTheBoardsOwnLinesEachWithinItsBoxAt1080x1350) {
    namespace card_paths = share_card_paths;
    const CardCase& c = GetParam();
    Play(25);
    PlayerRole::Instance().g_NickName = c.nickname;
    EndMatch(c.lostOn, 25);
    ASSERT_TRUE(Shown(kMatchBoard));
    ShareCard card = Game().BoardCard();
    EXPECT_EQ(card.face, At(Screen(), kFace).gameObject()->GetComponent<Sprite>()->spriteName);
    EXPECT_EQ(card.title, Text(kMatchTitle));
    EXPECT_EQ(card.passed, Text(kMatchPassed));
    EXPECT_EQ(card.best, Text(kMatchBest));
    EXPECT_EQ(card.percentile, c.percentile ? Text(kMatchPercentile) : "");
    EXPECT_EQ(card.nickname, c.nickname);
    card.streak = c.streak;
    if (c.dated) {
        card.date = LocalDate::Today();
    }

    std::unique_ptr<SdlPlatform> real = RealRenderer();
    ShareCardPicture picture(*real, card);
    Ref<GameObject> root = picture.root();
    ASSERT_TRUE(root);
    auto line = [&](const WidgetPath& path) -> std::pair<bool, std::string> {
        GameObject& object = *At(root, path).gameObject();
        return {object.activeInHierarchy(), object.GetComponent<Label>()->text};
    };
    using Shown = std::pair<bool, std::string>;
    EXPECT_EQ(line(card_paths::kPassed), (Shown{true, card.passed}));
    EXPECT_EQ(line(card_paths::kBest), (Shown{true, card.best}));
    EXPECT_EQ(line(card_paths::kPercentile), (Shown{c.percentile, card.percentile}));
    EXPECT_EQ(line(card_paths::kNickname), (Shown{*c.nickname != '\0', c.nickname}));
    EXPECT_EQ(line(card_paths::kStreak).first, c.streak > 0);
    if (c.streak > 0) {
        EXPECT_EQ(line(card_paths::kStreak).second,
                  "Chuỗi đúng: " + std::to_string(c.streak) + " ngày");
    }
    EXPECT_EQ(line(card_paths::kDate), (Shown{c.dated, c.dated ? "Ngày 22/12/2026" : ""}));
    EXPECT_EQ(line(card_paths::kTitle), (Shown{true, card.title}));
    EXPECT_EQ(At(root, card_paths::kFace).gameObject()->GetComponent<Sprite>()->spriteName,
              card.face);

    // The column from the top down, each piece clear of the one above it, the lines under the
    // ribbon within the panel, and all of it on the card.
    auto box = [&](const WidgetPath& path) { return At(root, path).WorldRect(); };
    std::vector<WidgetPath> column{card_paths::kTitlePlate, card_paths::kFace};
    if (*c.nickname) {
        column.push_back(card_paths::kNicknamePlate);
    }
    column.push_back(card_paths::kRibbon);
    EXPECT_GE(box(column.front()).y, -450);
    for (size_t i = 1; i < column.size(); ++i) {
        EXPECT_LE(box(column[i - 1]).y + box(column[i - 1]).h, box(column[i]).y)
            << column[i].ToString() << " under " << column[i - 1].ToString();
    }
    Rect panel = box(card_paths::kPanel);
    EXPECT_LE(panel.y + panel.h, 450);
    Rect ribbon = box(card_paths::kRibbon);
    for (const WidgetPath& path : {card_paths::kPassed, card_paths::kBest, card_paths::kPercentile,
                                   card_paths::kStreak, card_paths::kDate}) {
        if (At(root, path).gameObject()->activeSelf()) {
            Rect line = box(path);
            EXPECT_GE(line.y, ribbon.y + ribbon.h) << path.ToString();
            EXPECT_LE(line.y + line.h, panel.y + panel.h) << path.ToString();
        }
    }

    WalkActive(*root, 0, [&](GameObject& object, int&) {
        auto label = object.GetComponent<Label>();
        if (!label) {
            return Walk::Continue;
        }
        SCOPED_TRACE(object.name + ": " + label->text);
        const TextLayout& layout = label->Layout(real->Measurer());
        Vec2 box = object.transform().size;
        EXPECT_FALSE(layout.cut) << "fits at " << label->minFontSize << " or larger";
        EXPECT_LE(layout.Height(), box.y);
        for (const TextLine& each : layout.lines) {
            EXPECT_LE(each.width, box.x);
        }
        return Walk::Continue;
    });

    SurfacePtr drawn = Decoded(picture.Draw());
    ASSERT_TRUE(drawn) << "a PNG";
    EXPECT_EQ(drawn->w, 1080);
    EXPECT_EQ(drawn->h, 1350);
    int clear = 0;
    for (int x = 0; x < drawn->w; ++x) {
        for (int y : {0, drawn->h - 1}) {
            SDL_Color pixel = PixelOf(drawn.get(), x, y);
            clear += pixel.r == 0 && pixel.g == 0 && pixel.b == 0;
        }
    }
    EXPECT_EQ(clear, 0) << "the card's art reaches its edges";
}

INSTANTIATE_TEST_SUITE_P(
    Results, ShareCardTest,
    testing::Values(CardCase{"WonAfterAll", 0, false, "", 0, false},
                    CardCase{"LostWithThePercentile", 7, true, "", 0, false},
                    CardCase{"LostPastThePercentiles", 21, false, "Bé Na", 0, false},
                    CardCase{"ALongNicknameAStreakAndADay", 2, true, "Nguyễn Thị Hương Giang 99",
                             365, true}),
    [](const testing::TestParamInfo<CardCase>& info) { return std::string(info.param.what); });

TEST_F(GamePlayTest, AMatchWonAfterOneQuestionIsOneHundredPercentAndTheNextStartsEmpty) {
    Play(1);
    Answer(RightSlot());
    Tap(Screen(), kNextQuestion);
    RunFrames(1);
    EXPECT_EQ(Text(kMatchPassed), "Bạn đã trả lời được 1/1 câu hỏi");
    EXPECT_EQ(Text(kMatchPercentile),
              "Vượt qua 1/1 câu hỏi, bạn ngu hơn 100% các thánh đang chơi.");
    EXPECT_EQ(PlayerRole::Instance().GetBestPoint(), 1);

    RunSeconds(4.1);
    Tap(Screen(), kNextMatch);
    RunFrames(2);
    EXPECT_TRUE(Shown(kMatchBoard)) << "the dealer is empty: won at once";
    EXPECT_EQ(Text(kMatchPassed), "Bạn đã trả lời được 0/1 câu hỏi");
    EXPECT_EQ(Text(kMatchAnswer), "Đáp án: A1") << "still the previous match's last question";
}

TEST_F(GamePlayTest, AnEmptyBankIsWonAtOnceWithAnEmptyAnswerLine) {
    Play(0);
    EXPECT_EQ(Game().m_GameState, G::STATE_FINISH);
    EXPECT_EQ(Text(kMatchAnswer), "");
    EXPECT_EQ(Text(kMatchPassed), "Bạn đã trả lời được 0/0 câu hỏi");
    Tap(Screen(), AnswerSlot(0));
    EXPECT_EQ(Game().m_TurnRemain, 5) << "no question: a tap on an answer does nothing";
}

TEST_F(GamePlayTest, LeavingStopsTheScreensDelayedActions) {
    Prefs::SetInt("count_launch", 5);
    Play();
    Answer(WrongSlot());
    Game().maxWatchVideo = 0;
    Game().m_TurnRemain = 1;
    Answer(WrongSlot());
    ASSERT_TRUE(Shown(kMatchBoard));
    Sounds();
    RunSeconds(0.3);
    Leave();
    RunSeconds(5);
    EXPECT_TRUE(b->shown.empty()) << "no advertisement after leaving within 3 s";
    for (const auto& sound : Sounds()) {
        EXPECT_FALSE(sound.starts_with("play wrong_")) << "no mocking sound after leaving";
    }
    Enter();
    RunFrames(2);
    Game().maxWatchVideo = 0;
    Game().m_TurnRemain = 1;
    Answer(WrongSlot());
    RunSeconds(3.1);
    EXPECT_EQ(b->shown.size(), 1u) << "staying, the advertisement comes at 3 s";
}

// The same opening that first asks for a nickname in the lobby.
TEST_F(GamePlayTest, AnAdvertisementFollowsTheResultBoardFromTheThirdLobbyOpening) {
    Prefs::SetInt("count_launch", 1);
    for (int opening = 2; opening <= 3; ++opening) {
        SCOPED_TRACE(opening);
        Play();
        ASSERT_EQ(PlayerRole::Instance().g_CountLaunch, opening);
        Game().maxWatchVideo = 0;
        Game().m_TurnRemain = 1;
        Answer(WrongSlot());
        RunSeconds(3.1);
        EXPECT_EQ(b->shown.size(), opening == 3 ? 1u : 0u);
        Leave();
    }
}

TEST_F(GamePlayTest, TheTutorialShowsOnTheFirstThreeVisits) {
    Prefs::SetInt("count_play_zembrit", 0);
    for (int visit = 1; visit <= 4; ++visit) {
        SCOPED_TRACE(visit);
        Enter();
        EXPECT_EQ(Shown(kTutorial), visit <= 3);
        RunSeconds(0.65);
        auto sounds = Sounds();
        bool punched = std::find(sounds.begin(), sounds.end(), "play punch") != sounds.end();
        EXPECT_EQ(punched, visit <= 3) << "the demonstration punch at 0.6 s";
        EXPECT_EQ(Game().curPunch, 0) << "it does not count";
        RunSeconds(7.5);
        EXPECT_FALSE(Shown(kTutorial));
        EXPECT_EQ(Prefs::GetInt("count_play_zembrit"), visit) << "every visit is counted";
        Leave();
    }
}

TEST_F(GamePlayTest, TheMatchsLimitsFollowTheirThresholds) {
    struct Case {
        double dismissDraw, offerDraw;
        int maxDismiss, maxWatchVideo;
    };
    const Case cases[] = {{0.4, 0.4, 3, 4}, {0.7, 0.8, 4, 5}, {0.9, 0.81, 5, 6}, {0.91, 0.0, 6, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dismissDraw);
        Enter();
        // Scripted between Enter and the first frame, as that frame makes the draws. Their order
        // is fixed: punches, then give-ups, then video offers.
        Random::Script({9, c.dismissDraw, c.offerDraw});
        RunFrames(1);
        EXPECT_EQ(Game().maxPunch, 9);
        EXPECT_EQ(Game().maxDismiss, c.maxDismiss);
        EXPECT_EQ(Game().maxWatchVideo, c.maxWatchVideo);
        Leave();
    }
}

TEST_F(GamePlayTest, TheSoundSwitchTurnsEffectsOffAndOn) {
    Config::__SOUND__ = 0;
    Prefs::SetInt("sound", 0);
    Play();
    EXPECT_FALSE(Shown(kSoundOn));
    ASSERT_TRUE(Shown(kSoundOff));
    Tap(Screen(), kSoundOff);
    EXPECT_TRUE(Shown(kSoundOn));
    EXPECT_EQ(Config::__SOUND__, 1);
    EXPECT_EQ(Prefs::GetInt("sound", -1), 1);
    Tap(Screen(), kSoundOn);
    EXPECT_EQ(Config::__SOUND__, 0);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"play click"}) << "the click before the switch";
}

TEST_F(GamePlayTest, TheBackKeyLeavesLikeTheBackButton) {
    Play();
    Press(Key::Back);
    RunFrames(1);
    EXPECT_EQ(GameStateName(Main::Instance->gameState()), std::string("__LOBBY__"));
}

// A value under one stored key that this game never writes, put there by hand, by another build or
// by a damaged disk.
struct BadStoredValue {
    const char* key;
    const char* text;  // stored as text, enciphered first when `encipher`; else `number`
    int number;
    bool encipher;
};

std::ostream& operator<<(std::ostream& out, const BadStoredValue& bad) {
    // The temporary made by std::to_string lives until the end of the whole expression, so its
    // c_str() is still valid when it is streamed.
    return out << bad.key << " = " << (bad.text ? bad.text : std::to_string(bad.number).c_str());
}

// Runs a whole session for each bad value: store it, start the game, play, visit the story, and
// check what was written back.
class BadStoredValueTest : public GamePlayTest, public testing::WithParamInterface<BadStoredValue> {
protected:
    void StoreTheBadValue() {
        const BadStoredValue& bad = GetParam();
        if (!bad.text) {
            Prefs::SetInt(bad.key, bad.number);
        } else {
            Prefs::SetString(bad.key, bad.encipher ? EncodeDataPrefs::Instance().Encrypt(bad.text)
                                                   : std::string(bad.text));
        }
    }

    // Every key the run writes holds a value of the kind and the form the game writes.
    static void ExpectWellFormed() {
        // The fallbacks of the reads below are themselves ill-formed, so a key that was never
        // written fails the check as well.
        std::string best = Prefs::GetString("best_point", "");
        EXPECT_TRUE(StoredText::ParseDecimal<int>(EncodeDataPrefs::Instance().Decrypt(best), true))
            << best;
        EXPECT_TRUE(std::regex_match(Prefs::GetString("xcvxcvwe", ""), std::regex(R"(\d+-\d+)")));
        EXPECT_GE(Prefs::GetInt("count_launch", -1), 1);
        EXPECT_GE(Prefs::GetInt("count_play_zembrit", -1), 1);
        int story = Prefs::GetInt("cur_story_id", -1);
        EXPECT_TRUE(story >= 0 && story < DataStory::Instance->GetNumberStory()) << story;
        for (const char* onOff : {"sound", "music"}) {
            int value = Prefs::GetInt(onOff, -1);
            EXPECT_TRUE(value == 0 || value == 1) << onOff << " " << value;
        }
        std::string top = Prefs::GetString("top_score", "");
        // One pair and 99 more after it: the list must always hold exactly 100 entries.
        EXPECT_TRUE(std::regex_match(top, std::regex(R"(\d+-\d+(#\d+-\d+){99})"))) << top;
    }
};

TEST_P(BadStoredValueTest, TheGamePlaysAMatchAndAStoryPageAndTheNextWriteIsWellFormed) {
    StoreTheBadValue();
    StartScene::Build(*world);
    RunFrames(3);
    ASSERT_EQ(GameStateName(Main::Instance->gameState()), std::string("__LOBBY__"));

    Play();
    for (int right = 0; right < 2; ++right) {
        Answer(RightSlot());
        Tap(Screen(), kNextQuestion);
        RunFrames(1);
    }
    Game().maxWatchVideo = 0;
    Game().m_TurnRemain = 1;
    Answer(WrongSlot());
    ASSERT_TRUE(Shown(kMatchBoard)) << "the result board";
    EXPECT_EQ(PlayerRole::Instance().GetBestPoint(), 2);
    Main::Instance->GoToLobbyFromGame();
    RunFrames(1);

    Main::Instance->GoToStory();
    RunFrames(1);
    RunSeconds(5);
    Tap(Screen(), story_paths::kNext);
    Main::Instance->GoToLobbyFromStory();
    RunFrames(1);
    ASSERT_EQ(GameStateName(Main::Instance->gameState()), std::string("__LOBBY__"));
    ExpectWellFormed();
}

// The values fail in different ways: text that cannot be deciphered, enciphered text that is no
// number, a number stored where text belongs and the reverse, pairs with a part missing or one too
// many, a list of 2 entries instead of 100, digits too many for an integer, and numbers at or
// beyond the limits of what is allowed.
INSTANTIATE_TEST_SUITE_P(
    EveryKey, BadStoredValueTest,
    testing::Values(BadStoredValue{"best_point", "not base64!", 0, false},
                    BadStoredValue{"best_point", "AAAAAAAAAAAAAAAAAAAA", 0, false},
                    BadStoredValue{"best_point", "mười hai", 0, true},
                    BadStoredValue{"best_point", nullptr, 12, false},
                    BadStoredValue{"xcvxcvwe", "2026", 0, false},
                    BadStoredValue{"xcvxcvwe", "2026-100-3", 0, false},
                    BadStoredValue{"xcvxcvwe", "năm-ngày", 0, false},
                    BadStoredValue{"xcvxcvwe", nullptr, 2026, false},
                    BadStoredValue{"top_score", "0-368#1-353", 0, false},
                    BadStoredValue{"top_score", "0-99999999999999999999999", 0, false},
                    BadStoredValue{"top_score", nullptr, 5, false},
                    BadStoredValue{"cur_story_id", nullptr, -5, false},
                    BadStoredValue{"cur_story_id", nullptr, 2147483647, false},
                    BadStoredValue{"cur_story_id", "3", 0, false},
                    BadStoredValue{"count_launch", "9", 0, false},
                    BadStoredValue{"count_launch", nullptr, -2147483648, false},
                    BadStoredValue{"count_play_zembrit", "x", 0, false},
                    BadStoredValue{"sound", nullptr, 7, false},
                    BadStoredValue{"music", nullptr, -3, false},
                    BadStoredValue{"sound", "on", 0, false},
                    BadStoredValue{"nick_name", nullptr, 42, false}));

// The first letter can take more than one byte in UTF-8, as đ, ư and ơ do, so changing just the
// first byte would not be enough. Capitals, digits and empty text must come back unchanged.
TEST(FirstLetterTest, TheFirstCodePointGoesToUpperCase) {
    const std::pair<std::string, std::string> cases[] = {
        {"đố vui", "Đố vui"}, {"ưu tiên", "Ưu tiên"}, {"ơ kìa", "Ơ kìa"},
        {"Đã hoa", "Đã hoa"}, {"10 giờ", "10 giờ"},   {"", ""},
        {"a", "A"},
    };
    // Taken by value, not by reference: ToUpper changes its argument in place and the table is
    // const.
    for (auto [text, expected] : cases) {
        FirstLetter::ToUpper(text);
        EXPECT_EQ(text, expected);
    }
}

}  // namespace
