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
class LobbyBottomBar;

// The coin shop ("Prefabs/UI/CoinShopPopup"): seven coin packs, paid through the store, and once a
// calendar day 100 free coins for a rewarded video. In the game scene it shows the game layout; in the
// lobby the lobby layout, with the lobby's bars unless opened without them. Opened for extra moves, the
// no-moves popup comes back 0.2 s after it closes.
class CoinShopPopupUI : public UIContainer {
  public:
    static constexpr int kPacks = 7;
    // Coins of pack k ("BtnBuy" + (k + 1) + "_Lobby" / "_Game"); the store sells pack k as its product k.
    static constexpr std::array<int, kPacks> kPackCoins{800, 1700, 2000, 3300, 7000, 15000, 30000};
    // Pack index of a button name, or -1.
    static int PackOfButton(const std::string& name);
    // The coins of a store product (its place among "store.products"), 0 for an unknown one.
    static int CoinsOfProduct(const std::string& productId);
    // "{0}H  {1}M" of a number of seconds.
    static std::string CountdownText(int seconds);

    engine::Ref<LobbyBottomBar> Bar;
    engine::Ref<engine::GameObject> ProductListLobby, ProductListGame;
    engine::Ref<engine::ui::UILabel> noTopGoldLabel;
    engine::Ref<engine::GameObject> BackG;
    engine::Ref<engine::ui::UILabel> sTitle, sTitle2;
    engine::Ref<engine::ui::UILabel> sFreeAd_Lobby, sShowAd_Lobby, sFreeAd_Game, sShowAd_Game;
    bool mbOpenForMovecount = false;
    // Passed by the openers, always -1: no skill shop is offered after closing.
    int miBuyItemIndex = -1;
    bool mbLobbyLayout = false;
    bool mbNoBottom = false;
    engine::Ref<engine::GameObject> BtnAd;
    engine::Ref<engine::GameObject> BtnAdTimer;

    void Show(bool isOpenForMovecount, int iBuyItemIndex, bool Lobby_NoBottom);
    void LabelSetting();
    void UpdateText();
    // The coin labels roll from the last shown amount to the coins held.
    void StartCoinRoll();
    void OKAd();
    void CB_RefreshADUI();
    void OnClick(engine::GameObject* clicked) override;
    void OnBackKey() override;
    void ClickCloseButton();
    void CB_Close();
    void ChangeLanguage() override;

    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
    std::vector<std::string> RequiredPaths() const override;

  private:
    engine::Routine UpdatePopupGold();
    engine::Routine UpdateFreeCoinTime();
    void ApplyFreeCoinState();
    void FreeCoins();
    void BuyPack(int pack);
    void SetCoinLabels(int coins);
};
