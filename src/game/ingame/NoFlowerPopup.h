#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/core/UIContainer.h"

namespace engine::ui {
class UILabel;
class UIButton;
}  // namespace engine::ui
class ResultPopupUI;

// The out-of-tickets popup ("Prefabs/UI/NoFlowerPopup"): the countdown to the next ticket, and the
// tickets filled to 5 for 300 coins (or the coin shop when the coins are short). Declined in the Game
// scene after a result popup's Retry, it closes that result popup too, which leads to the lobby.
class NoFlowerPopup : public UIContainer {
  public:
    using OptionCallback = Callback;
    static constexpr int kPrice = 300;

    OptionCallback mCloseCallBack;
    engine::Ref<engine::ui::UILabel> sTitle, sBtn, Label_admissionTime, priceText;
    engine::Ref<engine::GameObject> BtnYes, BtnClose;
    // The calling result popup, or none.
    engine::Ref<ResultPopupUI> mUIObject;

    void Show(OptionCallback CloseCallback, engine::GameObject* UIObject);
    // "mm:ss" of the ticket countdown; "--:--" while it does not run (5 tickets or more).
    static std::string AdmissionTimeText(int tickets, int seconds);
    void ClickCloseButton();
    void ClickNoBuyClickButton();
    // Buy is offered only below 5 tickets.
    bool CanBuy() const;

    void OnBackKey() override;
    void OnClick(engine::GameObject* clicked) override;
    void ChangeLanguage() override;
    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
    std::vector<std::string> RequiredPaths() const override;

  private:
    void Buy();
    void Decline();
    void RefreshBuy();
    void CB_Close();
    engine::Routine NowAdmissionTime();
};
