#pragma once

#include "app/GameState.h"
#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"

// The application object: the start-up sequence, the current screen and its transitions,
// the frame step, and the host of the audio manager's and the screens' routines.
class Main : public engine::ComponentOf<Main, engine::Behaviour> {
public:
    ~Main() override;

    // The application object; empty until its start-up step has begun.
    static Main* Instance;

    // The start-up step.
    void Start() override;
    // The frame step.
    void Update(float delta) override;

    void GoToLobbyFromLoading();
    void GoToGame();
    void GoToLobbyFromGame();
    void GoToStory();
    void GoToLobbyFromStory();
    void GoToDailyQuestion();
    void GoToLobbyFromDailyQuestion();
    // Starts a routine hosted by the application object; the handle stops it.
    engine::RoutineHandle StartInnerTask(engine::Routine routine);
    // Stops a routine started with StartInnerTask; finished or empty handles are ignored.
    void StopInnerTask(const engine::RoutineHandle& handle);

    GameState gameState() const { return m_GameState; }

private:
    void Init();
    // The last two steps of a transition: the new state, then the music that goes with it.
    void EnterState(GameState state);

    GameState m_GameState = GameState::__LOADING__;
};
