#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "game/core/UIContainer.h"

namespace engine::ui {
class UILabel;
}  // namespace engine::ui

// The skill shop ("Prefabs/UI/SkillShopPopup"): one stage skill (hammer, cross, colour bomb, swap) for
// coins, opened by a tap on a skill none of which is left. Buying arms the skill once the message is
// confirmed, while the board still waits for input; too few coins opens the coin shop.
class SkillShopPopupUI : public UIContainer {
  public:
    int iType = 0;
    int iCount = 0;
    int iNum = 0;
    int iSkillNumber = 0;
    engine::Ref<engine::ui::UILabel> priceLabel, sName, sExplanation, coinLabel;
    std::array<engine::Ref<engine::GameObject>, 4> Icon;

    void Show(int eBtnSkill, int iCount, int iNum);
    void OnClick(engine::GameObject* clicked) override;
    void OnBackKey() override;
    void ClickCloseButton();
    void CB_Close();
    void ChangeLanguage() override;

    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
    std::vector<std::string> RequiredPaths() const override;

  private:
    void Buy();
};
