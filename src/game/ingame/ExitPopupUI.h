#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "game/core/UIContainer.h"

namespace engine::ui {
class UILabel;
}

// Asks whether to leave the game, from the lobby ("Prefabs/UI/ExitPopup"). An answer runs its callback
// first and closes the popup afterwards.
class ExitPopupUI : public UIContainer {
  public:
    using ResultCallback = Callback;

    ResultCallback mOKCallBack;
    ResultCallback mCancelCallBack;
    engine::Ref<engine::ui::UILabel> sExitGameTitle, sExitGameCenter, sExitGameYes, sExitGameNo;

    // Also sets the texts (they do not follow a later language change).
    void Show(ResultCallback OKCallback, ResultCallback CancelCallback);
    void ClickOKButton();
    void ClickCancelButton();

    void Awake() override;
    void Start() override;
    void OnBackKey() override;
    void OnClick(engine::GameObject* clicked) override;
    void ChangeLanguage() override;
    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
    std::vector<std::string> RequiredPaths() const override;

  private:
    void CB_Close();
};
