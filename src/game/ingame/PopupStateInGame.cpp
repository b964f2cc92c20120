// The popups' share of the game manager: the openers of the in-game popups (quit, message, exit, start,
// result, pause, continue, no-tickets), beside the popups they open.
#include "engine/Time.h"
#include "game/core/GameManager.h"
#include "game/ingame/ExitPopupUI.h"
#include "game/ingame/MsgPopupUI.h"
#include "game/ingame/NoFlowerPopup.h"
#include "game/ingame/NoMovesPopupUI.h"
#include "game/ingame/PausePopupUI.h"
#include "game/ingame/QuitPopupUI.h"
#include "game/ingame/ResultPopupUI.h"
#include "game/ingame/StartPopupUI.h"

// The openers below share one order: create the popup, return null if that fails, call Show, then
// give it the focus. Callers must therefore expect null, and a failed opener leaves the focus as
// it was. The callbacks are moved into the popup, which keeps them until a button needs them.
QuitPopupUI* PopupState::ShowQuitPopup(Callback GoLobby) {
    auto* popup = InstantiatePopup<QuitPopupUI>("ShowQuitPopup");
    if (!popup) return nullptr;
    KeepQuitPopupUI(popup);
    popup->Show(std::move(GoLobby));
    PushUIFocus(popup->GetGameObject());
    return popup;
}

MsgPopupUI* PopupState::ShowMsgPopup(MsgPopupType eMsgPopupType, std::string Msg, Callback OKCallback,
                                     Callback CancelCallback, bool isAdTure) {
    auto* popup = InstantiatePopup<MsgPopupUI>("ShowMsgPopup");
    if (!popup) return nullptr;
    popup->Show(eMsgPopupType, std::move(Msg), std::move(OKCallback), std::move(CancelCallback), isAdTure);
    PushUIFocus(popup->GetGameObject());
    return popup;
}

MsgPopupUI* PopupState::CB_MsgPopupDIY(MsgPopupType Type, std::string localString, Callback CallbackFuntion,
                                       Callback CancelCallback, bool /*isAd*/) {
    auto* popup = InstantiatePopup<MsgPopupUI>("CB_MsgPopupDIY");
    if (!popup) return nullptr;
    // Passes true as the last argument whatever the caller gave, unlike ShowMsgPopup, which
    // forwards its own.
    popup->Show(Type, std::move(localString), std::move(CallbackFuntion), std::move(CancelCallback), true);
    PushUIFocus(popup->GetGameObject());
    return popup;
}

ExitPopupUI* PopupState::ShowExitPopup(Callback OKCallback, Callback CancelCallback) {
    auto* popup = InstantiatePopup<ExitPopupUI>("ShowExitPopup");
    if (!popup) return nullptr;
    popup->Show(std::move(OKCallback), std::move(CancelCallback));
    PushUIFocus(popup->GetGameObject());
    return popup;
}

StartPopupUI* PopupState::ShowStartPopup(int StageNumber) {
    auto* popup = InstantiatePopup<StartPopupUI>("ShowStartPopup");
    if (!popup) return nullptr;
    // Show can refuse the stage. The new object is then destroyed before it is recorded in
    // mStartPopupUI or given the focus, so nothing is left pointing at it.
    if (!popup->Show(StageNumber)) {
        engine::GameObject::Destroy(popup->GetGameObject());
        return nullptr;
    }
    mStartPopupUI = popup;
    PushUIFocus(popup->GetGameObject());
    return popup;
}

ResultPopupUI* PopupState::ShowResultPopup(Callback RetryCallback, Callback NextCallback,
                                           Callback CloseCallback) {
    auto* popup = InstantiatePopup<ResultPopupUI>("ShowResultPopup");
    if (!popup) return nullptr;
    // Recorded before Show, so code that Show reaches can already find the popup through the
    // manager.
    mResultPopupUI = popup;
    popup->Show(std::move(RetryCallback), std::move(NextCallback), std::move(CloseCallback));
    PushUIFocus(popup->GetGameObject());
    return popup;
}

PausePopupUI* PopupState::ShowPausePopup(Callback ListCallback, Callback RetryCallback,
                                         Callback NextCallback) {
    auto* popup = InstantiatePopup<PausePopupUI>("ShowPausePopup");
    if (!popup) return nullptr;
    popup->Show(std::move(ListCallback), std::move(RetryCallback), std::move(NextCallback));
    PushUIFocus(popup->GetGameObject());
    // The clock stops only once the popup exists and has the focus. If creation fails, the early
    // return leaves the game running, since there would be no popup to give the time scale back.
    engine::Time::SetTimeScale(0.0f);
    return popup;
}

NoMovesPopupUI* PopupState::ShowNoMovesPopup() {
    auto* popup = InstantiatePopup<NoMovesPopupUI>("ShowNoMovesPopup");
    if (!popup) return nullptr;
    // Takes no callbacks: the popup reaches its follow-up steps through the game manager.
    popup->Show();
    PushUIFocus(popup->GetGameObject());
    return popup;
}

// UIObject is the object of the calling popup. Show looks for a ResultPopupUI on it, so null or an
// object without that component counts as no caller, and declining then closes just the ticket
// popup.
NoFlowerPopup* PopupState::ShowAdmissionBuyPopup(engine::GameObject* UIObject) {
    auto* popup = InstantiatePopup<NoFlowerPopup>("ShowAdmissionBuyPopup");
    if (!popup) return nullptr;
    popup->Show(
        [] {
            if (GameManager* gm = GameManager::Instance()) gm->CB_ResultUI_GoLobby();
        },
        UIObject);
    PushUIFocus(popup->GetGameObject());
    return popup;
}
