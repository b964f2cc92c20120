// The lobby's side of the game manager.
#include "game/lobby/LobbyState.h"

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "game/core/GameManager.h"
#include "game/lobby/LobbyUI.h"

void LobbyState::FindLobbyUI() {
    engine::GameObject* lobby = engine::GameObject::FindByName("UI Root/LobbyUI");
    mLobbyUI = lobby ? lobby->GetComponent<LobbyUI>() : nullptr;
}

engine::Routine LobbyState::StandInStartLobby(engine::Ref<LobbyUI> lobby) {
    if (LobbyUI* ui = lobby.Get()) co_await ui->UnlockPopUp();
    GameManager* gm = GameManager::Instance();
    LobbyUI* ui = lobby.Get();
    if (!gm || !ui) co_return;
    gm->LobbyTalks().SetwaitEpFirstLookSetting(false);
    gm->TakeEpisodeJustCleared();
    ui->UpdateEpProgressBar();
}

void LobbyState::StartLobby() {
    if (LobbyUI* lobby = mLobbyUI.Get()) lobby->StartCoroutine("StartLobby", StandInStartLobby(lobby));
}

LobbyTalk& LobbyState::LobbyTalks() {
    if (mLobbyTalk) return *mLobbyTalk;
    return *this;
}
