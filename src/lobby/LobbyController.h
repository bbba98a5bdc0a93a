#pragma once

#include "app/ScreenHolder.h"
#include "app/Singleton.h"

// The lobby: for now it reloads the profile and shows its template; its menu comes with its
// own work.
class LobbyController : public Singleton<LobbyController>, public ScreenHolder {
public:
    void Init();
    void Update(float) {}
    void Destroy() { CloseScreen(); }
};
