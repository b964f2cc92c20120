/*
 * Shared steps for crediting rewards and showing them in the lobby. Grant turns a reward kind into
 * coins or an item and passes it to the matching Add method, which ignores amounts below 1 and
 * stops at the largest int. The lobby helpers go through LobbyNow and do nothing outside the lobby
 * scene. Crediting does not refresh the lobby, so a caller that wants the new totals shown calls
 * RefreshLobby afterwards.
 */
#include "game/lobby/RewardStep.h"

#include <limits>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/AchieveState.h"
#include "game/core/GameManager.h"
#include "game/ingame/EffectManager.h"
#include "game/lobby/LobbyUI.h"
#include "ui/UISprite.h"

// Maps a kind to its item slot; -1 stands for every kind that is not an item, coins included.
int RewardStep::ItemIndex(StarboxRewardType kind) {
    switch (kind) {
        case StarboxRewardType::RainBowChance:
            return 2;
        case StarboxRewardType::CrossChance:
            return 1;
        case StarboxRewardType::HammerChance:
            return 0;
        case StarboxRewardType::SwapChance:
            return 3;
        default:
            return -1;
    }
}

std::string RewardStep::SpriteOf(StarboxRewardType kind) {
    if (kind == StarboxRewardType::Coin) return "gold_icon";
    const int item = ItemIndex(kind);
    // Sprite names count from 1 and slots from 0: CrossChance is slot 1 and gives "bottom_btn_02".
    // A kind without a slot gives an empty name.
    return item < 0 ? std::string() : "bottom_btn_0" + std::to_string(item + 1);
}

void RewardStep::AddCoins(GameManager& gm, int amount) {
    if (amount <= 0) return;
    const int coins = gm.iCoin();
    // The room left is compared with the amount, since the sum itself could overflow.
    gm.SetiCoin(coins > std::numeric_limits<int>::max() - amount ? std::numeric_limits<int>::max()
                                                                 : coins + amount);
}

void RewardStep::AddItem(GameManager& gm, int item, int amount) {
    if (amount <= 0) return;
    const int now = gm.GetItemNum(item);
    gm.SetItemNum(item, now > std::numeric_limits<int>::max() - amount ? std::numeric_limits<int>::max()
                                                                       : now + amount);
}

void RewardStep::AddBoost(GameManager& gm, int boost, int amount) {
    if (amount <= 0) return;
    const int now = gm.GetBoostNum(boost);
    gm.SetBoostNum(boost, now > std::numeric_limits<int>::max() - amount ? std::numeric_limits<int>::max()
                                                                         : now + amount);
}

// Returns true only when something was credited, so a caller can tell a refused kind or amount
// from a paid one.
bool RewardStep::Grant(GameManager& gm, StarboxRewardType kind, int amount) {
    if (amount <= 0) return false;
    if (kind == StarboxRewardType::Coin) {
        AddCoins(gm, amount);
        return true;
    }
    const int item = ItemIndex(kind);
    if (item < 0) {
        engine::LogError("reward: kind " + std::to_string(static_cast<int>(kind)) + " credits nothing");
        return false;
    }
    AddItem(gm, item, amount);
    return true;
}

void RewardStep::Report(GameManager& gm, int score) {
    gm.UnlockAchievement(static_cast<int>(AchieveState::Reward), score);
}

LobbyUI* RewardStep::LobbyNow(GameManager& gm) {
    // The scene is checked first, so a lobby reference is handed out only while the lobby is the
    // current scene.
    if (gm.mSceneType != SceneType::Lobby) return nullptr;
    return gm.mLobbyUI.Get();
}

bool RewardStep::RefreshLobby(GameManager& gm) {
    LobbyUI* lobby = LobbyNow(gm);
    if (!lobby) return false;
    lobby->UpdateText();
    return true;
}

bool RewardStep::HoldLobbyTaps(GameManager& gm) {
    LobbyUI* lobby = LobbyNow(gm);
    if (!lobby) return false;
    lobby->HoldTapsForItemEffect();
    return true;
}

// Returns null, with no flight started, when the lobby, its start button or the effect manager is
// missing.
ItemEffect* RewardStep::FlyToStartButton(GameManager& gm, const engine::ui::UISprite* icon,
                                         const engine::Vector3& fromWorld) {
    LobbyUI* lobby = LobbyNow(gm);
    engine::GameObject* target = lobby ? lobby->stageStartBtn.Get() : nullptr;
    if (!target) return nullptr;
    EffectManager* effects = EffectManager::Instance();
    if (!effects) return nullptr;
    return effects->PlayItemEffect(fromWorld, target->WorldPosition(), icon, Enum_PCurveType::Item,
                                   Enum_SCurveType::Item, engine::Vector3::Zero(), FlightAction());
}

engine::Vector3 RewardStep::Midway(const engine::Vector3& a, const engine::Vector3& b) {
    // Only x is averaged: points at x 100 and 300 give 200, with y and z taken from a. Swapping
    // the arguments can therefore change the result.
    return {(a.x + b.x) * 0.5f, a.y, a.z};
}
