// The CPU cost of one frame on each screen and board of the game, offscreen at 720x1280 with the
// real assets, once the screen has settled. Screens are reached the way a player reaches them
// (taps at widget centres) where that is short, and by setting the state where it is long.

#include <algorithm>
#include <string>

#include "BenchWorlds.h"
#include "ads/AdsController.h"
#include "ads/networks/DemoAdOverlay.h"
#include "app/Main.h"
#include "app/StartScene.h"
#include "engine/services/Random.h"
#include "game/GamePlayController.h"

namespace {

using bench::GameRun;
using G = GamePlayController;

// Each brings a fresh run to one screen or board; false when it did not get there.
using Reach = bool (*)(GameRun&);

// Network A's first loads take a second of game time.
constexpr double kAdLoadSeconds = 1.1;
// More than enough punches for the question master to give up (he does after 4 to 9).
constexpr int kMaxPunches = 20;

G& Game() {
    return G::Instance();
}

std::string Slot(int slot) {
    return "1/" + std::to_string(slot);
}

int RightSlot() {
    const auto& letters = Game().m_Answers;
    auto at = std::find(letters.begin(), letters.end(), Game().m_CurQuestion->dapandung);
    return static_cast<int>(at - letters.begin());
}

int WrongSlot() {
    return (RightSlot() + 1) % G::NUMBER_ANSWER;
}

// The application object with the stage but no content loaders: the loading screen waits on.
bool Loading(GameRun& run) {
    StartScene::BuildStage(run.world());
    run.world().CreateObject("Application")->AddComponent<Main>();
    run.Frames(3);
    return Main::Instance && Main::Instance->gameState() == GameState::__LOADING__;
}

bool Lobby(GameRun& run) {
    run.StartToLobby();
    return Main::Instance && Main::Instance->gameState() == GameState::__LOBBY__;
}

bool Leaderboard(GameRun& run) {
    return Lobby(run) && run.Tap("0/4") && run.Shown("8");
}

bool Story(GameRun& run) {
    return Lobby(run) && run.Tap("0/1") && Main::Instance->gameState() == GameState::__FUN_STORY__;
}

// The match's first two frames start it and load question 1.
bool Question(GameRun& run) {
    if (!Lobby(run)) {
        return false;
    }
    Main::Instance->GoToGame();
    run.Frames(2);
    return Game().m_GameState == G::STATE_LOAD_QUESTION && Game().m_CurQuestion;
}

bool RightAnswer(GameRun& run) {
    return Question(run) && run.Tap(Slot(RightSlot())) && run.Shown("4");
}

// The explanation leaves after two seconds; its delayed actions are dropped to keep it up.
bool WrongAnswer(GameRun& run) {
    if (!Question(run) || !run.Tap(Slot(WrongSlot())) || !run.Shown("3")) {
        return false;
    }
    Game().m_ListDelayedAction.ResetAll();
    return true;
}

bool GiveUp(GameRun& run) {
    if (!Question(run)) {
        return false;
    }
    for (int punch = 0; punch < kMaxPunches && !run.Shown("4"); ++punch) {
        run.Tap("6");
    }
    return run.Shown("4");
}

// The last turn lost on a wrong answer.
bool VideoOffer(GameRun& run) {
    if (!Question(run)) {
        return false;
    }
    Game().m_TurnRemain = 1;
    return run.Tap(Slot(WrongSlot())) && run.Shown("10");
}

bool MatchResult(GameRun& run) {
    return VideoOffer(run) && run.Tap("10/4") && run.Shown("5");
}

// The offer's watch button, on network A's video (the draw of 0).
bool RewardedVideo(GameRun& run) {
    if (!VideoOffer(run)) {
        return false;
    }
    run.Seconds(kAdLoadSeconds);
    engine::Random::Script({0});
    return run.Tap("10/1") && DemoAdOverlay::Current() &&
           DemoAdOverlay::Current()->what() == "a reward";
}

// Network A's interstitial over the lobby.
bool Interstitial(GameRun& run) {
    if (!Lobby(run)) {
        return false;
    }
    run.Seconds(kAdLoadSeconds);
    AdsController::Instance().ShowInterstitialAd();
    run.Frames(1);
    return DemoAdOverlay::Current() && DemoAdOverlay::Current()->what() == "a interstitial";
}

void BM_Screen(benchmark::State& state, Reach reach) {
    GameRun run;
    if (!reach(run)) {
        state.SkipWithError("the screen was not reached");
        return;
    }
    run.WarmUp();
    bench::MeasureFrames(state, run.world());
}

const struct {
    const char* name;
    Reach reach;
} kScreens[] = {
    {"Loading", Loading},
    {"Lobby", Lobby},
    {"Leaderboard", Leaderboard},
    {"Question", Question},
    {"RightAnswer", RightAnswer},
    {"WrongAnswer", WrongAnswer},
    {"GiveUp", GiveUp},
    {"VideoOffer", VideoOffer},
    {"MatchResult", MatchResult},
    {"Story", Story},
    {"RewardedVideo", RewardedVideo},
    {"Interstitial", Interstitial},
};

// The CPU time is the whole process's: the sprite rasterizer and the ad network work on threads
// of their own.
int RegisterScreens() {
    for (const auto& screen : kScreens) {
        std::string name = std::string("BM_Screen/") + screen.name;
        benchmark::RegisterBenchmark(name.c_str(), BM_Screen, screen.reach)
            ->Unit(benchmark::kMicrosecond)
            ->MeasureProcessCPUTime();
    }
    return 0;
}
const int kScreensRegistered = RegisterScreens();

}  // namespace
