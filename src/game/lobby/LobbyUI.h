#pragma once
#include "engine/Component.h"
#include "game/lobby/LobbyScreen.h"

// The lobby screen on "UI Root/LobbyUI" of the "Lobby" scene. So far its creation hook only: a cold
// start straight into the lobby goes through the start-up scenes first.
class LobbyUI : public engine::Component, public LobbyScreen {
  public:
    void Awake() override;
    // The coin display and the advertisement button come with the lobby screen: nothing to refresh yet.
    void RefreshADUI() override {}
};
