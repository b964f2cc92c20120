#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/core/UIContainer.h"

namespace engine::ui {
class UILabel;
class UISprite;
}  // namespace engine::ui

// The pre-registration gift ("Prefabs/UI/PreReserve_Popup"), once per profile after the opening story:
// the flag is stored first, then three line-bomb, bomb and colour-bomb boosts, three hammers and 3000
// coins are credited at once with a cloud save. OK or the back key closes it and hands over to the
// lobby's daily-reward step.
class PreReservePopup : public UIContainer {
  public:
    int reward_1_cnt = 3;
    int reward_2_cnt = 3;
    int reward_3_cnt = 3000;
    std::array<engine::Ref<engine::ui::UILabel>, 3> rewardLabels;
    std::vector<engine::Ref<engine::ui::UISprite>> rewardSprite;
    std::array<engine::Ref<engine::GameObject>, 3> rewardObj;
    engine::Ref<engine::GameObject> closeBtn;
    engine::Ref<engine::ui::UILabel> titleLabel, closeBtnLabel;

    void Show();
    void SettingReward();
    void GrantReward();
    void OnClick(engine::GameObject* clicked) override;
    void OnBackKey() override;
    void OnClickCheckBtn();
    void CB_Close();
    void ChangeLanguage() override;

    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
    std::vector<std::string> RequiredPaths() const override;

  private:
    engine::Routine GrantAction();
};
