/*
 * Puts up a message with its answer buttons and turns a click or the back key into an answer. Show
 * stores the callbacks and picks the buttons; the two answer methods check mbClose, start the
 * close and then run the stored callback. CB_Close, handed to Close, passes the popup to the
 * GameManager for hiding.
 */
#include "game/ingame/MsgPopupUI.h"

#include "engine/GameObject.h"
#include "engine/TemplateContext.h"
#include "engine/Time.h"
#include "game/core/GameManager.h"
#include "game/ingame/PopupSteps.h"
#include "ui/UILabel.h"

using engine::GameObject;

namespace {
constexpr const char* kMessageLabel = "Popup/Center/Msg/Label";
constexpr const char* kButtons = "Popup/Bottom";
constexpr const char* kBtnOK = "Popup/Bottom/BtnOK";
constexpr const char* kBtnYes = "Popup/Bottom/BtnYes";
constexpr const char* kBtnNo = "Popup/Bottom/BtnNo";

using popupsteps::PlaySound;
using popupsteps::SetMsg;
}  // namespace

void MsgPopupUI::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    UIContainer::Configure(def, ctx);
    ctx.Bind(def, "sQuit", sQuit);
    ctx.Bind(def, "sYes", sYes);
    ctx.Bind(def, "sNo", sNo);
    ctx.Bind(def, "sTitle", sTitle);
}

// kButtons needs no entry of its own, being the parent in all three button paths.
std::vector<std::string> MsgPopupUI::RequiredPaths() const {
    return {kMessageLabel, kBtnOK, kBtnYes, kBtnNo};
}

void MsgPopupUI::Show(MsgPopupType eMsgPopupType, std::string Msg, ResultCallback OKCallback,
                      ResultCallback CancelCallback, bool isAd) {
    PlaySound("Effect_OpenPopup");
    ShowInit(150, true);
    isADtrue = isAd;
    mOKCallBack = std::move(OKCallback);
    mCancelCallBack = std::move(CancelCallback);
    meMsgPopupType = eMsgPopupType;
    if (GameObject* label = Find(kMessageLabel))
        if (auto* l = label->GetComponent<engine::ui::UILabel>()) l->SetText(std::move(Msg));
    // Any type other than OKCancel gets the lone OK button.
    const bool yesNo = eMsgPopupType == MsgPopupType::OKCancel;
    if (GameObject* b = Find(kBtnOK)) b->SetActive(!yesNo);
    if (GameObject* b = Find(kBtnYes)) b->SetActive(yesNo);
    if (GameObject* b = Find(kBtnNo)) b->SetActive(yesNo);
}

void MsgPopupUI::Start() {
    SetChildBtn(Find(kButtons));
    UIContainer::Start();
}

// Only the captions and the title are looked up again; the message came to Show as finished text
// and keeps its old language.
void MsgPopupUI::ChangeLanguage() {
    SetMsg(sQuit, "Popup_Msg_Common_Button_Ok");
    SetMsg(sYes, "Popup_Msg_Common_Button_Yes");
    SetMsg(sNo, "Popup_Msg_Common_Button_No");
    SetMsg(sTitle, "Popup_Msg_CoinShop_Title");
    UIContainer::ChangeLanguage();
}

void MsgPopupUI::CB_Close() {
    PlaySound("Effect_ButtonCancel");
    if (GameManager* gm = GameManager::Instance()) gm->HidePopup(GetGameObject());
}

void MsgPopupUI::ClickOKButton() {
    if (mbClose) return;              // answered already
    ResultCallback ok = mOKCallBack;  // the close may end this popup
    Close([this] { CB_Close(); });
    if (ok) ok();
}

// BtnClose leads here whatever the popup's type, so mCancelCallBack can run on an OK popup too.
void MsgPopupUI::ClickCancelButton() {
    if (mbClose) return;
    ResultCallback cancel = mCancelCallBack;
    Close([this] { CB_Close(); });
    if (cancel) cancel();
}

void MsgPopupUI::ResetTimeScale() {
    if (engine::Time::TimeScale() != 1.0f) engine::Time::SetTimeScale(1.0f);
}

void MsgPopupUI::OnClick(GameObject* clicked) {
    const std::string& name = clicked->Name();
    if (name == "BtnOK" || name == "BtnYes") {
        ClickOKButton();
        // Runs after the callback, so a time scale set in there, say 2, is back at 1 when the
        // click ends.
        ResetTimeScale();
    } else if (name == "BtnNo" || name == "BtnClose") {
        ClickCancelButton();
        ResetTimeScale();
    }
    UIContainer::OnClick(clicked);
}

void MsgPopupUI::OnBackKey() {
    PlaySound("Effect_ButtonCancel");
    // An OKCancel popup shown with isAd false gets no answer from the back key: neither callback
    // runs and no close starts in this class.
    if (meMsgPopupType == MsgPopupType::OK)
        ClickOKButton();
    else if (isADtrue)
        ClickCancelButton();
    UIContainer::OnBackKey();
}
