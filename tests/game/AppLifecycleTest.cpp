#include <functional>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/StartScene.h"
#include "audio/AudioManager.h"
#include "data/DataQuestion.h"
#include "engine/audio/AudioSource.h"
#include "engine/services/LocalDate.h"
#include "engine/store/Prefs.h"
#include "game/GamePaths.h"
#include "game/GamePlayController.h"
#include "profile/Config.h"
#include "support/SceneFixture.h"
#include "support/WallClockPlatform.h"

namespace {

using namespace engine;
using Kind = PlatformEvent::Type;

// Both constants are in seconds; the frame length also serves as the tolerance for timings.
constexpr double kAbsence = 10;
constexpr double kFrame = 1.0 / 60;

// The real game from its first frame, on a made-up wall clock that each wait for an event (the
// app in the background) moves 10 s on.
class AppLifecycleTest : public testing_support::SceneFixture {
protected:
    AppLifecycleTest() {
        clock.absence = kAbsence;
        // The old world must be gone before the new one is built. Assigning directly would
        // construct the second while the first still lived.
        world.reset();
        world = std::make_unique<World>(clock);
        LocalDate::Override(LocalDate::Parse("2026-12-22"));
        Prefs::SetInt("count_play_zembrit", 3);  // past the tutorial
        StartScene::Build(*world);
        // Three frames take the start past loading into the lobby. The call after it discards the
        // lobby music's entry, so that the tests begin with an empty sound log.
        RunFrames(3);
        Sounds();
    }
    // `clock` belongs to this class and is destroyed before the base fixture's members, so the
    // world running on it has to go first.
    ~AppLifecycleTest() override { world.reset(); }

    void Send(Kind kind) {
        world->InjectEvent({kind, {}, {}, {}});
        world->Frame();
    }
    AudioSource& Music() { return *AudioManager::Instance().mLoopAudioBG.Get(); }

    testing_support::WallClockPlatform clock;
};

TEST_F(AppLifecycleTest, TheLobbyMusicIsHeldAwayAndGoesOnBackAsTheSwitchSays) {
    struct Row {
        const char* what;
        std::function<void()> before;
        std::function<void()> away;
        float volumeBack;
    };
    // Switching music off only sets the volume to 0. The source is still paused and resumed, which
    // is why turning it on again is heard without a restart.
    auto switchOff = [] { AudioManager::Instance().SetBGMusicVolue(0); };
    const Row rows[] = {
        {"music on", [] {}, [] {}, 1},
        {"switched off before", switchOff, [] {}, 0},
        {"switched off while away", [] {}, switchOff, 0},
    };
    for (const Row& row : rows) {
        // The rows share one world, so each begins by undoing the switch left by the one before.
        AudioManager::Instance().SetBGMusicVolue(1);
        row.before();
        Send(Kind::Background);
        EXPECT_EQ(Sounds(), (std::vector<std::string>{"music pause"})) << row.what;
        row.away();
        Send(Kind::Foreground);
        EXPECT_EQ(Sounds(), (std::vector<std::string>{"music resume"})) << row.what;
        EXPECT_TRUE(Music().isPlaying()) << row.what;
        EXPECT_EQ(Music().volume(), row.volumeBack) << row.what;
        AudioManager::Instance().SetBGMusicVolue(1);
        EXPECT_TRUE(Music().isPlaying()) << row.what << ": switched on later, it is heard";
        RunFrames(1);
        EXPECT_EQ(Prefs::GetInt("music", -1), 1) << row.what;
    }
}

TEST_F(AppLifecycleTest, MusicStoppedBeforeStaysStoppedBack) {
    // Entering the game stops the lobby music, so there is nothing for the background event to
    // pause or for the return to resume.
    Main::Instance->GoToGame();
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"music stop"}));
    Send(Kind::Background);
    Send(Kind::Foreground);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_FALSE(Music().isPlaying());
}

TEST_F(AppLifecycleTest, AWrongAnswersExplanationStaysItsTwoSecondsAcrossATenSecondAbsence) {
    std::vector<Question> bank;
    for (int id = 1; id <= 3; ++id) {
        bank.push_back(
            {id, "câu", "A", "B", "C", "D", "a", "gt a", "gt b", "gt c", "gt d", "tác giả"});
    }
    DataQuestion::Instance->g_Questions = bank;
    Main::Instance->GoToGame();
    RunFrames(2);
    auto& game = GamePlayController::Instance();
    int wrong = game.m_Answers[0] == "a" ? 1 : 0;
    auto screen = StartScene::CurrentScreenRoot()->gameObject();
    auto explanation = At(screen, game_paths::kExplainBoard).gameObject();
    Tap(screen, game_paths::AnswerSlot(wrong));
    ASSERT_TRUE(explanation->activeInHierarchy());
    const double answeredAt = world->time();
    const double answeredOnTheWall = clock.now;

    RunSeconds(0.5);
    Send(Kind::Background);
    Send(Kind::Foreground);
    ASSERT_EQ(clock.eventWaits(), 1);
    EXPECT_TRUE(explanation->activeInHierarchy())
        << "the board waits its own time, not the absence";
    while (explanation->activeInHierarchy() && world->time() < answeredAt + 3) {
        world->Frame();
    }
    EXPECT_NEAR(world->time() - answeredAt, 2, kFrame);
    double inFront = clock.now - answeredOnTheWall - kAbsence;
    EXPECT_GE(inFront, 2 - World::kMaxDelta - kFrame) << "at most one clamped step of the absence";
    EXPECT_LE(inFront, 2 + kFrame);
}

}  // namespace
