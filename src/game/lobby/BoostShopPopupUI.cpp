/*
 * Sells a pack of one boost for coins. Show fixes the boost and its price, and Buy later charges
 * and credits from those two fields without looking at the offer table again. A purchase updates
 * the coins and boost count in GameManager, then tells an open start or result popup, then saves.
 * Closing goes through Close, whose callback hides the popup.
 */
#include "game/lobby/BoostShopPopupUI.h"

#include <array>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TemplateContext.h"
#include "game/core/GameManager.h"
#include "game/core/VoiceManager.h"
#include "game/data/LM.h"
#include "game/ingame/PopupSteps.h"
#include "game/ingame/ResultPopupUI.h"
#include "game/ingame/StartPopupUI.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

using engine::GameObject;
using popupsteps::PlaySound;

// The array index is the boost number that GetBoostNum and SetBoostNum also take, so reordering
// the rows would sell one boost at another's price. An index outside 0 to 2 gets row 0: OfferOf(3)
// costs 300.
const BoostShopPopupUI::Offer& BoostShopPopupUI::OfferOf(int boost) {
    static const std::array<Offer, 3> offers = {{
        {300, "Popup_BoostShopPopup_Center_LineBomb", "NoneHorizontal"},
        {200, "Popup_BoostShopPopup_Center_AppleBomb", "NoneFrame"},
        {400, "Popup_BoostShopPopup_Center_ColorBomb", "Colorbomb"},
    }};
    return offers[static_cast<size_t>(boost < 0 || boost > 2 ? 0 : boost)];
}

void BoostShopPopupUI::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    UIContainer::Configure(def, ctx);
    ctx.Bind(def, "NowCoinCount", NowCoinCount);
    ctx.Bind(def, "BoostName", BoostName);
    ctx.Bind(def, "BoostCount", BoostCount);
    ctx.Bind(def, "BuyBoost", BuyBoost);
    ctx.Bind(def, "CloseBtn", CloseBtn);
    ctx.Bind(def, "BoostIcon", BoostIcon);
}

std::vector<std::string> BoostShopPopupUI::RequiredPaths() const {
    return {"Popup/BtnBuy", "Popup/BtnClose"};
}

void BoostShopPopupUI::Show(int BoostIndex) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (BoostIndex < 0 || BoostIndex > 2) {
        engine::LogError("boost shop: no boost " + std::to_string(BoostIndex) + "; the line bomb is offered");
        // OfferOf has its own fallback, but BoostIndex_Shop is stored as well: without this reset,
        // index 5 would show the line bomb and credit boost 5.
        BoostIndex = 0;
    }
    ShowInit(150, true);
    if (auto* l = NowCoinCount.Get()) l->SetText(std::to_string(gm->iCoin()));
    SetBtnObject(BuyBoost.Get());
    SetBtnObject(CloseBtn.Get());
    BoostIndex_Shop = BoostIndex;
    const Offer& offer = OfferOf(BoostIndex);
    BoostPrice = offer.price;
    // BoostCount shows the price, not the number of boosts held.
    if (auto* l = BoostCount.Get()) l->SetText(std::to_string(offer.price));
    if (auto* icon = BoostIcon.Get()) icon->SetSpriteName(offer.icon);
    if (auto* l = BoostName.Get()) l->SetText(LM::GetMsg(offer.nameId));
}

void BoostShopPopupUI::Buy() {
    GameManager* gm = GameManager::Instance();
    if (!gm || mbClose) return;
    // The popup closes whether or not the coins suffice, so the coin shop never opens on top of a
    // live boost shop.
    ClickCloseButton();
    if (gm->iCoin() < BoostPrice) {
        gm->ShowCoinShopPopup(false, -1, true);
        return;
    }
    gm->SetiCoin(gm->iCoin() - BoostPrice);
    PlaySound("Effect_SuccessPurchase");
    if (VoiceManager* voice = VoiceManager::Instance()) voice->Play_Voice("Voice_BuyBoost_Skill", 1.0f);
    // With 1000 coins and 2 boosts held, a 300 coin offer leaves 700 coins and 5 boosts. Both
    // values are written before the popups below are told and before the cloud save.
    gm->SetBoostNum(BoostIndex_Shop, gm->GetBoostNum(BoostIndex_Shop) + kAmount);
    // The open start or result popup, through the handles their openers keep; none open, only the count.
    if (StartPopupUI* start = gm->mStartPopupUI.Get(); start && !start->GetGameObject()->IsDestroyed())
        start->SetAfterBuyBoost(BoostIndex_Shop);
    if (ResultPopupUI* result = gm->mResultPopupUI.Get(); result && !result->GetGameObject()->IsDestroyed())
        result->ResultSetAfterBuyBoost(BoostIndex_Shop);
    gm->SaveToCloud();
}

void BoostShopPopupUI::OnClick(GameObject* clicked) {
    const std::string name = clicked ? clicked->Name() : std::string();
    if (name == "BtnBuy")
        Buy();
    else if (name == "BtnClose")
        ClickCloseButton();
    UIContainer::OnClick(clicked);
}

void BoostShopPopupUI::OnBackKey() {
    ClickCloseButton();
    UIContainer::OnBackKey();
}

void BoostShopPopupUI::ClickCloseButton() {
    Close([this] { CB_Close(); });
}

void BoostShopPopupUI::CB_Close() {
    if (GameManager* gm = GameManager::Instance()) gm->HidePopup(GetGameObject());
}
