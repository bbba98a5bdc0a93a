#include "app/GameState.h"

const char* GameStateName(GameState state) {
    switch (state) {
        case GameState::__LOADING__:
            return "__LOADING__";
        case GameState::__LOBBY__:
            return "__LOBBY__";
        case GameState::__IN_GAME__:
            return "__IN_GAME__";
        case GameState::__FUN_STORY__:
            return "__FUN_STORY__";
        case GameState::__DAILY_QUESTION__:
            return "__DAILY_QUESTION__";
    }
    return "?";
}
