// The coin shop's opener and the store's events: paid packs are credited here, whatever popup is open.
#include "engine/Log.h"
#include "game/core/GameManager.h"
#include "game/data/LM.h"
#include "game/lobby/CoinShopPopupUI.h"
#include "services/Services.h"

void PopupState::ShowCoinShopPopup(bool isOpenForMovecount, int iBuyItemIndex, bool IsLobbyNoBottom) {
    auto* popup = InstantiatePopup<CoinShopPopupUI>("ShowCoinShopPopup");
    if (!popup) return;
    mCoinShopPopupUI = popup;
    popup->Show(isOpenForMovecount, iBuyItemIndex, IsLobbyNoBottom);
    PushUIFocus(popup->GetGameObject());
}

void PopupState::ForgetCoinShopPopupUI(const CoinShopPopupUI* popup) {
    if (mCoinShopPopupUI.Get() == popup) mCoinShopPopupUI = nullptr;
}

int PopupState::DeliverStorePurchase(const std::string& transactionId, const std::string& productId) {
    const int coins = CoinShopPopupUI::CoinsOfProduct(productId);
    if (coins <= 0) {
        // Left on the store's list: a later version that sells it can still deliver it.
        engine::LogError("store: purchase " + transactionId + " is of an unknown product \"" + productId +
                         "\"; not credited");
        return 0;
    }
    // Credited (coins and mark in one step) before it is consumed: a kill in between credits nothing twice.
    const int credited = Hub().CreditStorePurchase(transactionId, coins);
    services::Services::Purchases().Consume(transactionId);
    return credited;
}

void PopupState::ConnectStore() {
    services::StoreEvents events;
    events.purchased = [](const services::StorePurchase& purchase) {
        GameManager* gm = GameManager::Instance();
        if (!gm || gm->DeliverStorePurchase(purchase.transactionId, purchase.productId) <= 0) return;
        gm->ShowMsgPopup(MsgPopupType::OK, LM::GetMsg("Popup_Msg_ShopBuy"), nullptr, nullptr, false);
        gm->SaveToCloud();
        if (CoinShopPopupUI* shop = gm->mCoinShopPopupUI.Get()) {
            shop->UpdateText();
            shop->StartCoinRoll();
        }
    };
    events.cancelled = [](const std::string&) {
        if (GameManager* gm = GameManager::Instance())
            gm->ShowMsgPopup(MsgPopupType::OK, LM::GetMsg("Popup_Msg_ShopCancel"), nullptr, nullptr, false);
    };
    events.failed = [](const std::string& productId, const std::string& message) {
        engine::LogWarning("store: the purchase of " + productId + " failed: " + message);
        if (GameManager* gm = GameManager::Instance())
            gm->ShowMsgPopup(MsgPopupType::OK, LM::GetMsg("Popup_Msg_ShopFail"), nullptr, nullptr, false);
    };
    services::Store& store = services::Services::Purchases();
    store.SetEvents(std::move(events));
    // Purchases a kill left between the store's approval and the credit.
    for (const services::StorePurchase& purchase : store.Unconsumed())
        if (DeliverStorePurchase(purchase.transactionId, purchase.productId) > 0)
            engine::LogDebug("store: credited the purchase " + purchase.transactionId + " left from before");
}
