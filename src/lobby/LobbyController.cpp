#include "lobby/LobbyController.h"

#include "profile/PlayerRole.h"

void LobbyController::Init() {
    PlayerRole::Instance().Init();
    OpenScreen("Templates/Lobby");
}
