#pragma once
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "game/core/UIContainer.h"

namespace engine::ui {
class UILabel;
}

// The daruma box's notice ("Prefabs/UI/DarumaBoxPopup_Warning"): the chapter whose completion earns the
// next box (NowRewardChapter).
class Daruma_Box_WarnPopup : public UIContainer {
  public:
    engine::Ref<engine::ui::UILabel> EpNumber, sTitle, sCenterEpisode, sCenterClear, sOk;

    void Show();
    void OnClick(engine::GameObject* clicked) override;
    void OnBackKey() override;
    void ChangeLanguage() override;
    void ClickCloseButton();
    void CB_Close();

    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
    std::vector<std::string> RequiredPaths() const override;
};
