#include "game/lobby/LobbyUI.h"

#include "game/core/GameManager.h"

void LobbyUI::Awake() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (!gm->mbApplicationStart) {
        gm->ApplicationStart();
        return;
    }
    gm->InitLobby();
}
