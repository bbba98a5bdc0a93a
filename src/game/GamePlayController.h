#pragma once

#include "app/ScreenHolder.h"
#include "app/Singleton.h"

// The quiz game: for now it shows its template; the match comes with its own work.
class GamePlayController : public Singleton<GamePlayController>, public ScreenHolder {
public:
    void Init() { OpenScreen("Templates/Game"); }
    void Update(float) {}
    void Destroy() { CloseScreen(); }
};
