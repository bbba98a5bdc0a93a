#include "app/LoadingController.h"
#include "app/LoadingPaths.h"
#include "app/Main.h"
#include "app/SceneObjectManager.h"
#include "app/StartScene.h"
#include "audio/AudioManager.h"
#include "data/DataQuestion.h"
#include "data/DataStory.h"
#include "engine/services/Application.h"
#include "engine/services/LocalDate.h"
#include "engine/store/Prefs.h"
#include "profile/Config.h"
#include "profile/PlayerRole.h"
#include "support/SceneFixture.h"

namespace {

using namespace engine;

class AppTest : public testing_support::SceneFixture {
protected:
    // A fixed date makes the stored day predictable.
    AppTest() { LocalDate::Override(LocalDate::Parse("2026-12-22")); }

    // The state and the screen on display are read from different objects, so a test can tell when
    // one changes without the other.
    std::string Screen() const { return GameStateName(Main::Instance->gameState()); }
    std::string ScreenName() const { return StartScene::CurrentScreenRoot()->gameObject()->name; }
};

TEST_F(AppTest, LoadingLeavesOnTheFirstFrameWithBothFlagsAndTheSounds) {
    EXPECT_EQ(Main::Instance, nullptr) << "empty before the start-up step";
    StartScene::Build(*world);

    RunFrames(1);
    EXPECT_EQ(Screen(), "__LOADING__");
    EXPECT_EQ(ScreenName(), "Loading");
    EXPECT_TRUE(LoadingController::Instance().g_bDone) << "the documents are read in frame 1";
    // Loading needs both flags. The sounds finish at the end of frame 2, after that frame's step
    // has looked at them, so the lobby opens in frame 3.
    EXPECT_FALSE(AudioManager::Instance().mLoadSoundDone);

    RunFrames(1);
    EXPECT_TRUE(AudioManager::Instance().mLoadSoundDone) << "two frame ends after the start";
    EXPECT_EQ(Screen(), "__LOADING__") << "the frame step had already run";

    RunFrames(1);
    EXPECT_EQ(Screen(), "__LOBBY__");
    EXPECT_EQ(ScreenName(), "Lobby");
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"music background"}));
    EXPECT_EQ(Application::targetFrameRate, 60);
    EXPECT_TRUE(Application::fullScreen);
    EXPECT_EQ(Application::sleepTimeout, Application::kNeverSleep);
}

TEST_F(AppTest, AStartStampsTheDayStoresTheSwitchesAndTheLeaderboard) {
    StartScene::Build(*world);
    RunFrames(3);
    // 22 December is day 334 + 22 = 356 of 2026.
    EXPECT_EQ(Prefs::GetString("xcvxcvwe"), "2026-356");
    // The default of -1 is neither on nor off, so a switch that was never stored fails the check.
    EXPECT_EQ(Prefs::GetInt("sound", -1), 1);
    EXPECT_EQ(Prefs::GetInt("music", -1), 1);
    EXPECT_TRUE(Prefs::GetString("top_score").starts_with("0-368#1-353#"));
    EXPECT_EQ(Prefs::GetInt("count_launch"), 1);
}

TEST_F(AppTest, ASoundSwitchedOffStaysOffInTheNextRun) {
    // Stored before the scene is built, as an earlier run would have left it; the start must read
    // this value and not write its default over it.
    Prefs::SetInt("sound", 0);
    StartScene::Build(*world);
    RunFrames(3);
    EXPECT_EQ(Config::__SOUND__, 0);
    EXPECT_EQ(Prefs::GetInt("sound", -1), 0);
    EXPECT_EQ(Prefs::GetInt("music", -1), 1);
}

// A start whose question or story document is missing.
class AppWithoutDocumentTest : public AppTest, public testing::WithParamInterface<const char*> {
protected:
    // The documents are read in frame 1, so clearing one between Build and the first frame is
    // early enough. The parameter names the object to find, and the component on it tells which
    // document to clear.
    void StartWithoutDocument() {
        StartScene::Build(*world);
        auto loader = world->Find(GetParam());
        if (auto questions = loader->GetComponent<DataQuestion>()) {
            questions->g_oJSON_Question = nullptr;
        } else {
            loader->GetComponent<DataStory>()->g_oJSON_Story = nullptr;
        }
    }

    std::string Status() {
        return TextAt(StartScene::CurrentScreenRoot()->gameObject(), loading_paths::kStatus);
    }
};

TEST_P(AppWithoutDocumentTest, LoadingWaitsForGoodAndSaysWhyAfterFiveSeconds) {
    StartWithoutDocument();
    // The two runs stop at 4.9 s and 5.1 s, on either side of the 5 s limit.
    RunSeconds(4.9);
    EXPECT_EQ(Status(), "Đang tải câu đố...");
    RunSeconds(0.2);
    EXPECT_EQ(Status(), "Không đọc được dữ liệu trò chơi");
    RunSeconds(30);
    EXPECT_EQ(Screen(), "__LOADING__");
    EXPECT_FALSE(LoadingController::Instance().g_bDone);
    // One side is made a std::string so that the text is compared; two character pointers would be
    // compared by address.
    std::string document = GetParam() == std::string("DataQuestion") ? "questions" : "stories";
    // A single line after some 35 s shows that the failure is not logged again while loading
    // waits.
    EXPECT_EQ(log, (std::vector<std::string>{document + ": the document cannot be read"}));
}

INSTANTIATE_TEST_SUITE_P(Documents, AppWithoutDocumentTest,
                         testing::Values("DataQuestion", "DataStory"));

TEST_F(AppTest, TransitionsSwapScreensAndMusicAndEveryLobbyReloadsTheProfile) {
    StartScene::Build(*world);
    RunFrames(3);
    // Discards the music entry of the first lobby, leaving only those of the transitions.
    Sounds();

    Main::Instance->GoToGame();
    RunFrames(1);
    EXPECT_EQ(Screen(), "__IN_GAME__");
    EXPECT_EQ(ScreenName(), "Game");
    Main::Instance->GoToLobbyFromGame();
    RunFrames(1);
    Main::Instance->GoToStory();
    RunFrames(1);
    EXPECT_EQ(ScreenName(), "FunStory");
    Main::Instance->GoToLobbyFromStory();
    RunFrames(1);

    EXPECT_EQ(Screen(), "__LOBBY__");
    EXPECT_EQ(SceneObjectManager::Instance().UIPanelTransform()->childCount(), 1)
        << "each switch closes the old screen";
    // The lobby was entered three times: at the start, from the game and from the story.
    EXPECT_EQ(PlayerRole::Instance().g_CountLaunch, 3);
    // Leaving the lobby stops the music and entering it starts it again, so two round trips give
    // two pairs.
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"music stop", "music background", "music stop",
                                                  "music background"}));
}

}  // namespace
