#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "game/core/MsgPopupType.h"
#include "game/core/UIContainer.h"

namespace engine::ui {
class UILabel;
}

// The general message box ("Prefabs/UI/MsgPopup"): a text with one OK button, or Yes and No. An answer
// closes the popup first and then runs its callback, so a popup the callback opens is the new top.
class MsgPopupUI : public UIContainer {
  public:
    using ResultCallback = Callback;

    ResultCallback mOKCallBack;
    ResultCallback mCancelCallBack;
    MsgPopupType meMsgPopupType = MsgPopupType::OK;
    // The back key answers No on a Yes/No popup.
    bool isADtrue = false;
    engine::Ref<engine::ui::UILabel> sQuit, sYes, sNo, sTitle;

    // Msg goes into the label as it is (the caller looks the text up).
    void Show(MsgPopupType eMsgPopupType, std::string Msg, ResultCallback OKCallback,
              ResultCallback CancelCallback, bool isAd);
    void ClickOKButton();
    void ClickCancelButton();

    void Start() override;
    void OnBackKey() override;
    void OnClick(engine::GameObject* clicked) override;
    void ChangeLanguage() override;
    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
    std::vector<std::string> RequiredPaths() const override;

  private:
    void CB_Close();
    // After a button's answer the game clock runs at normal speed again.
    static void ResetTimeScale();
};
