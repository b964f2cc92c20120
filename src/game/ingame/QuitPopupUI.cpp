/*
 * Puts the quit question and passes a yes on to the caller. Show stores the callback and registers
 * the buttons, ChangeLanguage fills the texts, and OnClick sorts the answers by object name. Each
 * answer and the back key close through ClickCloseButton, but only the quit button runs the stored
 * callback.
 */
#include "game/ingame/QuitPopupUI.h"

#include "engine/GameObject.h"
#include "engine/TemplateContext.h"
#include "game/core/GameManager.h"
#include "game/ingame/PopupSteps.h"
#include "ui/UILabel.h"

using engine::GameObject;

namespace {
using popupsteps::PlaySound;
using popupsteps::SetMsg;
}  // namespace

void QuitPopupUI::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    UIContainer::Configure(def, ctx);
    ctx.Bind(def, "Title_L", Title_L);
    ctx.Bind(def, "Center_L", Center_L);
    ctx.Bind(def, "QuitBtn_L", QuitBtn_L);
    ctx.Bind(def, "PlayOnBtn_L", PlayOnBtn_L);
    ctx.Bind(def, "Btn_Quit", Btn_Quit);
    ctx.Bind(def, "Btn_Close", Btn_Close);
    ctx.Bind(def, "Btn_PlayOn", Btn_PlayOn);
}

std::vector<std::string> QuitPopupUI::RequiredPaths() const {
    // Only the root is named; an unbound label is simply skipped by SetMsg.
    return {"Popup"};
}

void QuitPopupUI::Show(QuitCallback GoLobby) {
    ShowInit(150, true);
    mQuitCallBack = std::move(GoLobby);
    SetBtnObject(Btn_Close.Get());
    SetBtnObject(Btn_Quit.Get());
    SetBtnObject(Btn_PlayOn.Get());
}

void QuitPopupUI::Start() {
    UIContainer::Start();
}

void QuitPopupUI::ChangeLanguage() {
    SetMsg(Title_L, "Popup_Msg_QuitTitle");
    SetMsg(Center_L, "Popup_Msg_GoLobby");
    SetMsg(QuitBtn_L, "Popup_Msg_QuitBtn");
    SetMsg(PlayOnBtn_L, "Popup_Msg_PlayOnBtn");
    UIContainer::ChangeLanguage();
}

void QuitPopupUI::CB_Close() {
    if (GameManager* gm = GameManager::Instance()) gm->HidePopup(GetGameObject());
}

void QuitPopupUI::ClickCloseButton() {
    Close([this] { CB_Close(); });
}

void QuitPopupUI::OnClick(GameObject* clicked) {
    const std::string& name = clicked->Name();
    if (name == "BtnQuit") {
        PlaySound("Effect_ButtonCancel");
        QuitCallback quit = mQuitCallBack;  // the close may end this popup
        ClickCloseButton();
        // Runs after the close has been started, so a popup the callback opens comes after this
        // one. An empty callback leaves just the close.
        if (quit) quit();
    } else if (name == "BtnClose" || name == "BtnPlayon") {
        PlaySound("Effect_ButtonNormal");
        ClickCloseButton();
    }
    UIContainer::OnClick(clicked);
}

// Back means playing on: the popup closes and the quit callback is not run.
void QuitPopupUI::OnBackKey() {
    PlaySound("Effect_ButtonCancel");
    ClickCloseButton();
    UIContainer::OnBackKey();
}
