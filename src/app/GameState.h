#pragma once

#include <cstdint>

// The screens of the game.
enum class GameState : int32_t {
    __LOADING__ = 0,
    __LOBBY__ = 1,
    __IN_GAME__ = 2,
    __FUN_STORY__ = 3,
    // The day's question, on the game screen's template.
    __DAILY_QUESTION__ = 4,
};

// The state's own name, e.g. "__LOBBY__".
const char* GameStateName(GameState state);
