#pragma once
#include "engine/Component.h"

// The lobby screen on "UI Root/LobbyUI" of the "Lobby" scene. So far its creation hook only: a cold
// start straight into the lobby goes through the start-up scenes first.
class LobbyUI : public engine::Component {
  public:
    void Awake() override;
};
