#pragma once
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "game/core/UIContainer.h"

namespace engine::ui {
class UILabel;
class UISprite;
}  // namespace engine::ui

// The boost shop ("Prefabs/UI/BoostShopPopup"): three of one pre-stage boost (line bomb, bomb, colour
// bomb) for coins, opened from the stage start or result popup; a bought boost is selected in the one
// that is open. Too few coins opens the coin shop without the lobby's bars.
class BoostShopPopupUI : public UIContainer {
  public:
    struct Offer {
        int price;
        const char* nameId;
        const char* icon;
    };
    static const Offer& OfferOf(int boost);
    static constexpr int kAmount = 3;

    engine::Ref<engine::ui::UILabel> NowCoinCount, BoostName, BoostCount;
    engine::Ref<engine::GameObject> BuyBoost, CloseBtn;
    engine::Ref<engine::ui::UISprite> BoostIcon;
    int BoostPrice = 0;
    int BoostIndex_Shop = 0;

    void Show(int BoostIndex);
    void OnClick(engine::GameObject* clicked) override;
    void OnBackKey() override;
    void ClickCloseButton();
    void CB_Close();

    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
    std::vector<std::string> RequiredPaths() const override;

  private:
    void Buy();
};
