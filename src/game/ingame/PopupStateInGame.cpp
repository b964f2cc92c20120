// The popups' share of the game manager: the openers of the in-game popups (quit, message, exit), beside
// the popups they open.
#include "game/core/GameManager.h"
#include "game/ingame/ExitPopupUI.h"
#include "game/ingame/MsgPopupUI.h"
#include "game/ingame/QuitPopupUI.h"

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
