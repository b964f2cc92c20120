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
}  // namespace engine::ui

// The daruma box ("Prefabs/UI/DarumaBoxPopup"), the chapter reward: two different skill items and a
// pile of coins. It opens like the star box; the earned box (IsEpReward) is spent at the claim, in the
// same stored step as the credit, so an app killed before the claim keeps the box and a close before the
// claim spends nothing. Lobby only.
class Daruma_Box_Open : public UIContainer {
  public:
    using StarboxRewardType = ::StarboxRewardType;
    using Reward = std::pair<StarboxRewardType, int>;

    static constexpr int RainBowChance = 25;
    static constexpr int SwapChance = 50;
    static constexpr int CrossChance = 75;
    static constexpr int HammerChance = 100;
    static constexpr float kShowDelay = 0.2f;
    static constexpr float kAnimTime = 0.4f;

    engine::Ref<engine::ui::UILabel> sTitle, sOpen, sGet;
    engine::Ref<engine::GameObject> present_box;
    engine::Ref<engine::GameObject> Get_Btn, Reward_Btn, AD_Btn, Close_Btn;
    engine::Ref<engine::GameObject> Reward_1_Obj, Reward_2_Obj, Reward_3_Obj;
    engine::Ref<engine::ui::UILabel> Reward_1_Label, Reward_2_Label, Reward_3_Label;
    engine::Ref<engine::ui::UISprite> Reward_1_Icon, Reward_2_Icon, Reward_3_Icon;
    StarboxRewardType FirstType = StarboxRewardType::Coin;
    StarboxRewardType SecondType = StarboxRewardType::Coin;
    // Never drawn: the third slot is always coins.
    StarboxRewardType ThirdType = StarboxRewardType::Coin;
    Reward Reward1{StarboxRewardType::Coin, 0};
    Reward Reward2{StarboxRewardType::Coin, 0};
    Reward Reward3{StarboxRewardType::Coin, 0};
    bool GetRewardx2 = false;
    bool isOpen = false;

    // The item a draw r in 0..99 falls on (never coins).
    static StarboxRewardType KindOf(int r);
    static std::pair<StarboxRewardType, StarboxRewardType> TestRandom();
    // Coins 100 (r 0..79 of 100) or 200; the colour bomb 1; the other items 3 (r 0..4 of 25), 2 (r
    // 5..14) or 1; ("", 0) for another value.
    static std::pair<std::string, int> GetItemSetting(StarboxRewardType kind);

    void Show();
    void SetReward();
    void OpenBox();
    // Spends one box and credits the three rewards in one stored step, advances NowRewardChapter, flies
    // the two item icons, saves and closes; once.
    void GetReward();
    // A doubled claim. Nothing offers it (the advertisement button stays hidden). Should an
    // advertisement ever offer it, it may run once, only before the claim and only while the popup lives.
    void CB_GetReward();
    void ClickCloseButton();
    void CB_Close();
    void OnClick(engine::GameObject* clicked) override;
    void OnBackKey() override;
    void ChangeLanguage() override;
    void OnDestroy() override;
    void GrantAction();
    bool RewardsShowing() const;

    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
    std::vector<std::string> RequiredPaths() const override;

  private:
    void Spend(GameManager& gm, int factor);
    bool mbClaimed = false;
};
