#pragma once
#include "engine/Ref.h"
#include "game/core/HubPart.h"

class LobbyUI;

// The lobby's share of the game manager: the lobby screen it keeps for the lobby's parts. Operations in
// LobbyState.cpp.
class LobbyState : public HubPart<LobbyState> {
  public:
    // The lobby screen at "UI Root/LobbyUI", found when the lobby starts (InitLobby) and kept.
    engine::Ref<LobbyUI> mLobbyUI;

    // mLobbyUI := the lobby screen on the object at "UI Root/LobbyUI" (null when there is none).
    void FindLobbyUI();
};
