#pragma once
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/core/UIContainer.h"

namespace engine::ui {
class UILabel;
class UISprite;
}  // namespace engine::ui

// The daily attendance popup ("Prefabs/UI/AttendPopup"): today's reward is drawn and credited the moment
// it opens; OK ("BtnCheck", "BtnClose" or the back key) flies the item to the lobby's start button,
// closes and starts the lobby dialogue. "BtnAD", shown only while a video is loaded, doubles the reward
// after a watched advertisement: the extra amount is credited once per popup, with a cloud save.
class AttendPopupUI : public UIContainer {
  public:
    enum class AttendRewardType { Coin = 0, Boost_Bomb = 1, CrossBomb = 2, Hammer = 3 };

    // One row of the draw table for r in 0..9999.
    struct Draw {
        AttendRewardType type;
        int quantity;
        const char* sprite;
        bool boostIcon;
    };
    static Draw DrawOf(int r);
    // "+" and the amount of a reward of that kind and quantity.
    static std::string RewardText(AttendRewardType type, int quantity);

    engine::Ref<engine::GameObject> Reward_Obj;
    engine::Ref<engine::GameObject> GetReward_Btn;
    engine::Ref<engine::ui::UISprite> Etc_Icon;
    engine::Ref<engine::ui::UISprite> Boost_Icon;
    engine::Ref<engine::ui::UILabel> sCheckBtn_Label, sTitle_Label;
    engine::Ref<engine::ui::UILabel> m_Reward_Label;
    AttendRewardType m_Reward_Type = AttendRewardType::Coin;
    int m_Reward_Quantity = 1;
    engine::Ref<engine::ui::UILabel> m_ADBtn_Label;
    bool m_bADCheck = false;

    void Show();
    void CheckAttendReward();
    // Credits `quantity` of today's kind.
    void GetAttendReward(int quantity);
    void OnClick(engine::GameObject* clicked) override;
    void OnBackKey() override;
    void OnClickCheckBtn();
    void OnClickADBtn();
    // The advertisement's reward: the quantity doubles and the extra is credited, once.
    void CB_AD();
    void CB_Close();
    void ChangeLanguage() override;
    void Loop() override;

    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
    std::vector<std::string> RequiredPaths() const override;

  private:
    engine::Routine GrantAction();
    engine::GameObject* ADButton() const;
};
