/*
 * Sells a refill of tickets for coins and shows how long the next free ticket takes. Show fills
 * the labels, registers the two buttons and starts a coroutine that refreshes the countdown and
 * the buy button's colour until ClickCloseButton stops it by name. Clicks and the back key lead to
 * Buy or Decline, which close the popup through ClickCloseButton. mUIObject remembers a result
 * popup that opened this one, so that declining in the Game scene can close that one too.
 */
#include "game/ingame/NoFlowerPopup.h"

#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/TemplateContext.h"
#include "game/core/GameManager.h"
#include "game/core/TicketState.h"
#include "game/core/VoiceManager.h"
#include "game/data/LM.h"
#include "game/ingame/PopupSteps.h"
#include "game/ingame/ResultPopupUI.h"
#include "game/lobby/LobbyUI.h"
#include "ui/BoxCollider.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

using engine::GameObject;

namespace {
using popupsteps::PlaySound;
using popupsteps::SetMsg;
}  // namespace

void NoFlowerPopup::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    UIContainer::Configure(def, ctx);
    ctx.Bind(def, "sTitle", sTitle);
    ctx.Bind(def, "sBtn", sBtn);
    ctx.Bind(def, "Label_admissionTime", Label_admissionTime);
    ctx.Bind(def, "priceText", priceText);
    ctx.Bind(def, "BtnYes", BtnYes);
    ctx.Bind(def, "BtnClose", BtnClose);
}

std::vector<std::string> NoFlowerPopup::RequiredPaths() const {
    return {"Popup/BtnYes", "Popup/BtnClose"};
}

void NoFlowerPopup::ChangeLanguage() {
    SetMsg(sTitle, "Popup_NoFlowerPopup_Title");
    SetMsg(sBtn, "Popup_NoFlowerPopup_Bottom_Btn");
    UIContainer::ChangeLanguage();
}

// Minutes are not capped at an hour: 125 seconds give "02:05" and 3600 give "60:00". A negative
// remainder counts as 0. The 16 characters hold even the largest int, whose minutes take eight
// digits.
std::string NoFlowerPopup::AdmissionTimeText(int tickets, int seconds) {
    if (tickets >= TicketState::kMaxAdmission) return "--:--";
    if (seconds < 0) seconds = 0;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

bool NoFlowerPopup::CanBuy() const {
    GameManager* gm = GameManager::Instance();
    return gm && gm->Int_admission() < TicketState::kMaxAdmission;
}

void NoFlowerPopup::Show(OptionCallback CloseCallback, GameObject* UIObject) {
    ShowInit(150, true);
    SetMsg(sTitle, "Popup_NoFlowerPopup_Title");
    SetMsg(sBtn, "Popup_NoFlowerPopup_Bottom_Btn");
    mCloseCallBack = std::move(CloseCallback);
    SetBtnObject(BtnYes.Get());
    SetBtnObject(BtnClose.Get());
    if (auto* l = priceText.Get()) l->SetText(std::to_string(kPrice));
    // Only a calling result popup is kept.
    mUIObject = UIObject ? UIObject->GetComponent<ResultPopupUI>() : nullptr;
    RefreshBuy();
    RestartCoroutine("NowAdmissionTime", NowAdmissionTime());
}

// Changes only the look. A grey button still receives clicks, so Buy tests CanBuy again itself.
void NoFlowerPopup::RefreshBuy() {
    GameObject* yes = BtnYes.Get();
    if (!yes) return;
    const bool can = CanBuy();
    if (auto* sprite = yes->GetComponent<engine::ui::UISprite>())
        sprite->SetSpriteName(can ? "btn_green" : "btn_grey");
}

engine::Routine NoFlowerPopup::NowAdmissionTime() {
    for (;;) {
        if (GameManager* gm = GameManager::Instance())
            if (auto* l = Label_admissionTime.Get())
                l->SetText(AdmissionTimeText(gm->Int_admission(), gm->Int_Time_Admission()));
        RefreshBuy();
        // Waiting in real time keeps the countdown independent of the time scale. Each round also
        // refreshes the button, so it turns grey when a ticket arriving meanwhile fills the count.
        co_await engine::WaitForSecondsRealtime(0.1);
    }
}

void NoFlowerPopup::CB_Close() {
    // Passes its own object instead of relying on the top popup, since a message or the coin shop
    // may have opened above it by then.
    if (GameManager* gm = GameManager::Instance()) gm->HidePopup(GetGameObject());
}

void NoFlowerPopup::ClickCloseButton() {
    Close([this] { CB_Close(); });
    StopCoroutine("NowAdmissionTime");
}

void NoFlowerPopup::ClickNoBuyClickButton() {
    // Copied before the close, which may end this popup and its members. The handle is null when
    // no result popup called, and then only this popup closes.
    engine::Ref<ResultPopupUI> caller = mUIObject;
    ClickCloseButton();
    if (ResultPopupUI* result = caller.Get()) result->ClickCloseButton();
}

void NoFlowerPopup::Buy() {
    GameManager* gm = GameManager::Instance();
    // With mbClose set the popup is already on its way out, so another tap cannot pay again.
    if (!gm || mbClose) return;
    if (!CanBuy()) return;  // full: nothing to pay for
    // Exactly 300 coins are enough and leave 0; with 299 the coin shop opens instead.
    if (gm->iCoin() >= kPrice) {
        gm->SetiCoin(gm->iCoin() - kPrice);
        gm->Admission_AdsLooksOrBuyAdmission();
        gm->UnlockAchievement(static_cast<int>(AchieveState::BuyAdmission), 0);
        if (VoiceManager* voice = VoiceManager::Instance())
            voice->Play_Voice(
                engine::Random::Range(0, 2) == 0 ? "Voice_BuyAddmission_1" : "Voice_BuyAddmission_2", 1.0f);
        if (gm->mSceneType == SceneType::Lobby)
            if (LobbyUI* lobby = gm->mLobbyUI.Get()) lobby->RefreshADUI();
        ClickCloseButton();
        gm->ShowMsgPopup(MsgPopupType::OK, LM::GetMsg("Popup_Msg_ShopBuy"), nullptr, nullptr, false);
        // Saved last, after both the coins and the tickets have changed.
        gm->SaveToCloud();
    } else {
        ClickCloseButton();
        gm->ShowCoinShopPopup(false, -1, false);
    }
}

void NoFlowerPopup::Decline() {
    PlaySound("Effect_ButtonCancel");
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // In a scene other than these two only the cancel sound plays and the popup stays.
    if (gm->mSceneType == SceneType::Game)
        ClickNoBuyClickButton();
    else if (gm->mSceneType == SceneType::Lobby)
        ClickCloseButton();
}

void NoFlowerPopup::OnClick(GameObject* clicked) {
    const std::string& name = clicked->Name();
    if (name == "BtnYes") {
        if (CanBuy()) PlaySound("Effect_ButtonNormal");
        Buy();
    } else if (name == "BtnClose") {
        Decline();
    }
    UIContainer::OnClick(clicked);
}

void NoFlowerPopup::OnBackKey() {
    Decline();
    UIContainer::OnBackKey();
}
