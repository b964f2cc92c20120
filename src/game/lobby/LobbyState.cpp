// The lobby's side of the game manager.
#include "game/lobby/LobbyState.h"

#include "engine/GameObject.h"
#include "game/core/GameManager.h"
#include "game/lobby/LobbyUI.h"
#include "game/story/DialogManager.h"

// Finds the lobby screen and chooses who answers talk calls: a LobbyTalk set through UseLobbyTalk
// first, then DialogManager's, and otherwise this object itself.
void LobbyState::FindLobbyUI() {
    engine::GameObject* lobby = engine::GameObject::FindByName("UI Root/LobbyUI");
    mLobbyUI = lobby ? lobby->GetComponent<LobbyUI>() : nullptr;
}

LobbyTalk& LobbyState::LobbyTalks() {
    if (mLobbyTalk) return *mLobbyTalk;
    if (DialogManager* talk = DialogManager::Instance()) return talk->Lobby();
    return *this;
}
