#pragma once

// What the game-state loop and the backend client ask of the lobby: after a coin reward of a rewarded
// advertisement, the lobby's coin display and advertisement button refreshed; after support coins, its
// texts. The lobby screen (LobbyUI) is the production one.
class LobbyScreen {
  public:
    virtual ~LobbyScreen() = default;

    virtual void RefreshADUI() = 0;
    // The coin and ticket labels shown again from the profile.
    virtual void UpdateText() {}
};
