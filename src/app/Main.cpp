#include "app/Main.h"

#include "ads/AdsController.h"
#include "app/LoadingController.h"
#include "app/SceneObjectManager.h"
#include "audio/AudioManager.h"
#include "daily/DailyController.h"
#include "engine/core/GameObject.h"
#include "engine/services/Application.h"
#include "game/GamePlayController.h"
#include "lobby/LobbyController.h"
#include "lobby/TopManager.h"
#include "profile/Config.h"
#include "profile/PlayerRole.h"
#include "story/StoryController.h"

Main* Main::Instance = nullptr;

namespace {
constexpr int kFrameRate = 60;
constexpr const char* kLobbyMusic = "background";
}  // namespace

Main::~Main() {
    // Only the registered object clears the pointer, so destroying another Main leaves it intact.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void Main::Start() {
    // The application object lives in the one scene there is, so it outlives every screen as is.
    engine::Application::fullScreen = true;
    engine::Application::sleepTimeout = engine::Application::kNeverSleep;
    // Set before the calls below, so that anything they start through Main::Instance finds it.
    Instance = this;
    PlayerRole::Instance().CheckNewDay();
    Init();
    m_GameState = GameState::__LOADING__;
    LoadingController::Instance().Init();
}

void Main::Init() {
    SceneObjectManager::Instance().Init();
    // The stored switches come back before the audio manager applies and stores them, so a
    // sound switched off stays off in the next run.
    Config::Init();
    AudioManager::Instance().Init();
    TopManager::Instance().Initization();
    AdsController::Instance().Init();
}

void Main::Update(float delta) {
    if (engine::Application::targetFrameRate != kFrameRate) {
        engine::Application::targetFrameRate = kFrameRate;
    }
    switch (m_GameState) {
        case GameState::__IN_GAME__:
            GamePlayController::Instance().Update(delta);
            break;
        case GameState::__LOBBY__:
            LobbyController::Instance().Update(delta);
            break;
        case GameState::__LOADING__:
            LoadingController::Instance().Update(delta);
            if (LoadingController::Instance().g_bDone && AudioManager::Instance().mLoadSoundDone) {
                GoToLobbyFromLoading();
            }
            break;
        case GameState::__FUN_STORY__:
        case GameState::__DAILY_QUESTION__:
            break;
    }
}

void Main::GoToLobbyFromLoading() {
    LoadingController::Instance().Destroy();
    LobbyController::Instance().Init();
    EnterState(GameState::__LOBBY__);
}

// Destroys the lobby without looking at m_GameState, so it is to be called only from there; the
// other GoTo methods likewise assume the screen they leave.
void Main::GoToGame() {
    LobbyController::Instance().Destroy();
    GamePlayController::Instance().Init();
    EnterState(GameState::__IN_GAME__);
}

void Main::GoToLobbyFromGame() {
    GamePlayController::Instance().Destroy();
    LobbyController::Instance().Init();
    EnterState(GameState::__LOBBY__);
}

void Main::GoToStory() {
    LobbyController::Instance().Destroy();
    StoryController::Instance().Init();
    EnterState(GameState::__FUN_STORY__);
}

void Main::GoToLobbyFromStory() {
    StoryController::Instance().Destroy();
    LobbyController::Instance().Init();
    EnterState(GameState::__LOBBY__);
}

void Main::GoToDailyQuestion() {
    LobbyController::Instance().Destroy();
    DailyController::Instance().Init();
    EnterState(GameState::__DAILY_QUESTION__);
}

void Main::GoToLobbyFromDailyQuestion() {
    DailyController::Instance().Destroy();
    LobbyController::Instance().Init();
    EnterState(GameState::__LOBBY__);
}

// Start sets the loading state directly, so music is first touched on entering the lobby.
void Main::EnterState(GameState state) {
    m_GameState = state;
    // The music plays only while the lobby is shown.
    if (state == GameState::__LOBBY__) {
        AudioManager::Instance().PlayBGMusic(kLobbyMusic);
    } else {
        AudioManager::Instance().StopBGMusic();
    }
}

// The routine belongs to this object and not to a screen, so destroying a screen does not stop it;
// the handle is what StopInnerTask needs.
engine::RoutineHandle Main::StartInnerTask(engine::Routine routine) {
    return gameObject()->StartRoutine(std::move(routine));
}

void Main::StopInnerTask(const engine::RoutineHandle& handle) {
    gameObject()->StopRoutine(handle);
}
