#pragma once

// What the game-state loop asks of the lobby: after a coin reward of a rewarded advertisement, the
// lobby's coin display and advertisement button refreshed. The lobby screen (LobbyUI) is the production
// one.
class LobbyScreen {
  public:
    virtual ~LobbyScreen() = default;

    virtual void RefreshADUI() = 0;
};
