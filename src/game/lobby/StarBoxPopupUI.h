#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "game/core/UIContainer.h"
#include "game/lobby/RewardStep.h"

namespace engine::ui {
class UILabel;
class UISprite;
class UIAnimator;
}  // namespace engine::ui

// The star box ("Prefabs/UI/StarBoxPopup", kept in GameManager::mStarBoxPopupUI): paid with stars, it
// draws two rewards of different kinds, credits them, spends the goal and, in the lobby, flies the item
// icons to the start button. Shown (0.2 s) -> ready (open button) -> opening (1.04 s, no click or back
// key) -> opened (claim and close). Every tween and delayed step belongs to the popup and ends with it.
class StarBoxPopupUI : public UIContainer {
  public:
    using StarboxRewardType = ::StarboxRewardType;
    using Reward = std::pair<StarboxRewardType, int>;

    // Inclusive upper bounds of each kind on one cumulative scale.
    static constexpr int CoinChance = 25;
    static constexpr int SwapChance = 45;
    static constexpr int CrossChance = 65;
    static constexpr int HammerChance = 85;
    static constexpr int RainBowChance = 100;
    // The timeline: the open button appears after kShowDelay; the box opens over t, the slots grow for
    // 2t and rise for 1.6t, and the buttons come t after the rise.
    static constexpr float kShowDelay = 0.2f;
    static constexpr float kAnimTime = 0.4f;

    engine::Ref<engine::ui::UILabel> sTitle, sOpen, sGet;
    engine::Ref<engine::GameObject> present_box;
    engine::Ref<engine::GameObject> Get_Btn, Reward_Btn, AD_Btn, Close_Btn;
    engine::Ref<engine::GameObject> Reward_1_Obj, Reward_2_Obj;
    engine::Ref<engine::ui::UILabel> Reward_1_Label, Reward_2_Label;
    engine::Ref<engine::ui::UISprite> Reward_1_Icon, Reward_2_Icon;
    StarboxRewardType FirstType = StarboxRewardType::Coin;
    StarboxRewardType SecondType = StarboxRewardType::Coin;
    Reward Reward1{StarboxRewardType::Coin, 0};
    Reward Reward2{StarboxRewardType::Coin, 0};
    bool isOpen = false;
    bool GetRewardx2 = false;

    // The kind a draw r falls on: the first bound r does not pass.
    static StarboxRewardType KindOf(int r);
    // Two different kinds: the first from 0..99, the second from 0..100, drawn again until they differ.
    static std::pair<StarboxRewardType, StarboxRewardType> TestRandom();
    // Sprite and amount of a kind, the amount drawn at each ask: coins 200 (r 0..4 of 25) or 100; the
    // colour bomb 1; the other items 3 (r 0..2 of 20), 2 (r 3..9) or 1; ("", 0) for another value.
    static std::pair<std::string, int> GetItemSetting(StarboxRewardType kind);
    // The goal spent: 10 and "FirstStarBoxCount" stored, then 30 and "SecondBoxStarCount", then 50.
    static void CalcuStarCount(GameManager& gm);

    void Show();
    void SetReward();
    void OpenBox();
    // Credits both rewards, spends the goal, saves, flies the icons in the lobby and closes; once.
    void GetReward();
    // A doubled claim. Nothing offers it (the advertisement button stays hidden). Should an
    // advertisement ever offer it, it may run once, only before the claim and only while the popup lives
    // (a doubled claim after the claim would credit twice and spend the goal again).
    void CB_GetReward();
    void ClickCloseButton();
    void CB_Close();
    void OnClick(engine::GameObject* clicked) override;
    void OnBackKey() override;
    void ChangeLanguage() override;
    void OnDestroy() override;

    // The flights of a claim in the lobby: two items fly from their slots, one item from the midpoint,
    // coins not at all.
    void GrantAction();
    // Slot 1 shows its reward (the box is open).
    bool RewardsShowing() const;

    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
    std::vector<std::string> RequiredPaths() const override;

  private:
    bool mbClaimed = false;
};
