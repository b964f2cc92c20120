#pragma once
#include <string>
#include <vector>

#include "engine/Vector3.h"

class GameManager;
class ItemEffect;
namespace engine::ui {
class UISprite;
}

// The kinds of reward the star box and the daruma box draw from.
enum class StarboxRewardType : int {
    Coin = 0,
    RainBowChance = 1,
    CrossChance = 2,
    HammerChance = 3,
    SwapChance = 4
};

// The step every reward popup shares: the credit (items through GetItemNum/SetItemNum, boosts through
// SetBoostNum, coins added without overflow), the games-service achievement with the popup's score (0
// daruma box, 1 star box, 2 roulette, 3 gallery), the cloud save, and, in the lobby only, the icons'
// flight to the start button. The lobby is reached through the manager's handle: where it reads null
// (another scene, or the lobby gone) nothing of the lobby is touched.
class RewardStep {
  public:
    static constexpr int kDarumaScore = 0;
    static constexpr int kStarBoxScore = 1;
    static constexpr int kRouletteScore = 2;

    // The skill item of a kind (hammer 0, cross 1, colour bomb 2, swap 3); -1 for coins and any other
    // value.
    static int ItemIndex(StarboxRewardType kind);
    // "gold_icon" for coins, "bottom_btn_0" + (item + 1) for an item, "" for any other value.
    static std::string SpriteOf(StarboxRewardType kind);
    static bool IsItem(StarboxRewardType kind) { return ItemIndex(kind) >= 0; }

    // Credits one reward; a kind outside the five or an amount below 1 credits nothing (false).
    static bool Grant(GameManager& gm, StarboxRewardType kind, int amount);
    // Coins added, held at the largest int.
    static void AddCoins(GameManager& gm, int amount);
    static void AddItem(GameManager& gm, int item, int amount);
    static void AddBoost(GameManager& gm, int boost, int amount);
    // The achievement "Reward" with the popup's score.
    static void Report(GameManager& gm, int score);

    // In the lobby: the coin counter and labels refreshed (false elsewhere, nothing done).
    static bool RefreshLobby(GameManager& gm);
    // In the lobby: taps are held for 0.7 s while icons fly (the lobby's own timer, which ends with it).
    static bool HoldLobbyTaps(GameManager& gm);
    // In the lobby: one icon flies from a world position to the start button with the Item curves; the
    // pool converts the world positions into its holder's space (the UI root's 0.0015625). The flight, or
    // none outside the lobby, without a start button or without the effect pools.
    static ItemEffect* FlyToStartButton(GameManager& gm, const engine::ui::UISprite* icon,
                                        const engine::Vector3& fromWorld);
    // The point between two world positions, at the height and depth of the first (the single icon's
    // start when only one of two slots holds an item).
    static engine::Vector3 Midway(const engine::Vector3& a, const engine::Vector3& b);
    // The lobby screen now, when the lobby scene runs; else null.
    static class LobbyUI* LobbyNow(GameManager& gm);
};
