/*
 * Declares a popup with no result to report: its buttons and the back key all just close it.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "game/core/UIContainer.h"

namespace engine::ui {
class UILabel;
}

// The star box's notice ("Prefabs/UI/StarBoxPopup_Warning"): the stars the next box needs.
class StarBoxWarnPopup : public UIContainer {
  public:
    // StarCount takes a plain number from Show; the other four take messages that ChangeLanguage
    // can write again at any time.
    engine::Ref<engine::ui::UILabel> StarCount, sTitle, sCenterEpisode, sCenterClear, sOk;

    void Show();
    void OnClick(engine::GameObject* clicked) override;
    void OnBackKey() override;
    void ChangeLanguage() override;
    void ClickCloseButton();
    void CB_Close();

    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
    std::vector<std::string> RequiredPaths() const override;
};
