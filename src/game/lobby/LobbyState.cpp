// The lobby's side of the game manager.
#include "game/lobby/LobbyState.h"

#include "engine/GameObject.h"
#include "game/lobby/LobbyUI.h"

void LobbyState::FindLobbyUI() {
    engine::GameObject* lobby = engine::GameObject::FindByName("UI Root/LobbyUI");
    mLobbyUI = lobby ? lobby->GetComponent<LobbyUI>() : nullptr;
}

LobbyTalk& LobbyState::LobbyTalks() {
    if (mLobbyTalk) return *mLobbyTalk;
    return *this;
}
