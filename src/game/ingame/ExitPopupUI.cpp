/*
 * Runs the yes/no popup that asks whether to leave the game. Show stores the two callbacks and
 * writes the texts; a button click or the back key then leads to one of two answer handlers. Each
 * handler returns at once when mbClose is set, so a later press cannot answer again. Otherwise it
 * hands CB_Close to Close as the final step, which plays the cancel sound and hides the popup
 * through the game manager.
 */
#include "game/ingame/ExitPopupUI.h"

#include "engine/GameObject.h"
#include "engine/TemplateContext.h"
#include "game/core/GameManager.h"
#include "game/ingame/PopupSteps.h"
#include "ui/UILabel.h"

using engine::GameObject;

namespace {
using popupsteps::SetMsg;
}  // namespace

void ExitPopupUI::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    UIContainer::Configure(def, ctx);
    ctx.Bind(def, "sExitGameTitle", sExitGameTitle);
    ctx.Bind(def, "sExitGameCenter", sExitGameCenter);
    ctx.Bind(def, "sExitGameYes", sExitGameYes);
    ctx.Bind(def, "sExitGameNo", sExitGameNo);
}

std::vector<std::string> ExitPopupUI::RequiredPaths() const {
    return {"Popup/Bottom"};
}

void ExitPopupUI::Awake() {
    UIContainer::Awake();
}

void ExitPopupUI::Show(ResultCallback OKCallback, ResultCallback CancelCallback) {
    ShowInit(150, true);
    mOKCallBack = std::move(OKCallback);
    mCancelCallBack = std::move(CancelCallback);
    SetMsg(sExitGameTitle, "Popup_ExitPopup_Title");
    SetMsg(sExitGameCenter, "Popup_ExitPopup_Center");
    SetMsg(sExitGameYes, "Popup_ExitPopup_Bottom_Yes");
    SetMsg(sExitGameNo, "Popup_ExitPopup_Bottom_No");
}

void ExitPopupUI::Start() {
    SetChildBtn(Find("Popup/Bottom"));
    UIContainer::Start();
}

void ExitPopupUI::ChangeLanguage() {
    UIContainer::ChangeLanguage();
}

void ExitPopupUI::CB_Close() {
    if (GameManager* gm = GameManager::Instance()) {
        gm->PlayPopupSound("Effect_ButtonCancel", 1.0f);
        gm->HidePopup(GetGameObject());
    }
}

void ExitPopupUI::ClickOKButton() {
    if (mbClose) return;  // answered already
    // Calls a local copy, so the function object stays alive even if the callback replaces
    // mOKCallBack, for example by calling Show again. An empty callback is skipped and the popup
    // still closes.
    if (ResultCallback ok = mOKCallBack) ok();
    Close([this] { CB_Close(); });
}

void ExitPopupUI::ClickCancelButton() {
    if (mbClose) return;
    if (ResultCallback cancel = mCancelCallBack) cancel();
    Close([this] { CB_Close(); });
}

void ExitPopupUI::OnClick(GameObject* clicked) {
    const std::string& name = clicked->Name();
    if (name == "BtnOK" || name == "BtnYes")
        ClickOKButton();
    else if (name == "BtnNo" || name == "BtnClose")
        ClickCancelButton();
    UIContainer::OnClick(clicked);
}

void ExitPopupUI::OnBackKey() {
    // Back counts as a "no": it runs the cancel callback too, not just the close.
    ClickCancelButton();
    UIContainer::OnBackKey();
}
