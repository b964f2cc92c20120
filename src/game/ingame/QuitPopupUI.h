#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "game/core/UIContainer.h"

namespace engine::ui {
class UILabel;
}

// Asks whether to give up the running stage ("Prefabs/UI/QuitPopup"). Giving up closes the popup and
// then runs the quit callback (the failure result); playing on only closes it.
class QuitPopupUI : public UIContainer {
  public:
    using QuitCallback = Callback;

    engine::Ref<engine::ui::UILabel> Title_L, Center_L, QuitBtn_L, PlayOnBtn_L;
    // Named "BtnQuit", "BtnClose" and "BtnPlayon".
    engine::Ref<engine::GameObject> Btn_Quit, Btn_Close, Btn_PlayOn;
    QuitCallback mQuitCallBack;

    void Show(QuitCallback GoLobby);
    void ClickCloseButton();

    void Start() override;
    void OnBackKey() override;
    void OnClick(engine::GameObject* clicked) override;
    void ChangeLanguage() override;
    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
    std::vector<std::string> RequiredPaths() const override;

  private:
    void CB_Close();
};
