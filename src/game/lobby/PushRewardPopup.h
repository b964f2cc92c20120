#pragma once
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "game/core/UIContainer.h"

namespace engine::ui {
class UILabel;
}

// The push coin reward ("Prefabs/UI/PushRewardPopup"): shows the accepted amount under "gold" of
// GameManager::PushRewardDic; its close credits it once (the dictionary is emptied before the coins
// are added, which saturate) and closes.
class PushRewardPopup : public UIContainer {
  public:
    engine::Ref<engine::ui::UILabel> m_Title_Label, m_CheckBtn_Label, m_Reward_Label;

    void Awake() override;
    void Show();
    void OnClick(engine::GameObject* clicked) override;
    void OnBackKey() override;
    void OnClickCheckBtn();
    void CB_Close();
    void GetAttendReward();
    void ChangeLanguage() override;
};
