#pragma once

#include <vector>

#include "engine/routines/Routine.h"

// A screen's delayed actions: each waits its seconds of game time on the application object
// (Main), not on the screen, so only ResetAll stops them when the screen closes.
class DelayedActionList {
public:
    // Starts a delayed action (engine::DelayAction) on the application object and keeps the
    // handle.
    void Start(engine::Routine delayedAction);
    // Stops every action not yet run and forgets them all.
    void ResetAll();

    const std::vector<engine::RoutineHandle>& handles() const { return m_Handles; }

private:
    std::vector<engine::RoutineHandle> m_Handles;
};
