/*
 * Fills the notice with localised texts and the reward chapter, then waits for one of three ways
 * out. The button, the close cross and the back key share ClickCloseButton, which starts the base
 * class's close with CB_Close as its callback. CB_Close then hands the object to the game
 * manager's HidePopup.
 */
#include "game/lobby/Daruma_Box_WarnPopup.h"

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

void Daruma_Box_WarnPopup::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    UIContainer::Configure(def, ctx);
    ctx.Bind(def, "EpNumber", EpNumber);
    ctx.Bind(def, "sTitle", sTitle);
    ctx.Bind(def, "sCenterEpisode", sCenterEpisode);
    ctx.Bind(def, "sCenterClear", sCenterClear);
    ctx.Bind(def, "sOk", sOk);
}

std::vector<std::string> Daruma_Box_WarnPopup::RequiredPaths() const {
    return {"Popup/Button"};
}

void Daruma_Box_WarnPopup::ChangeLanguage() {
    SetMsg(sTitle, "Popup_DarumaBoxPopup_Warning_Title");
    SetMsg(sCenterEpisode, "Lobby_Chapter");
    SetMsg(sCenterClear, "Popup_DarumaBoxPopup_Warning_Clear");
    SetMsg(sOk, "Popup_Msg_Common_Button_Ok");
    UIContainer::ChangeLanguage();
}

void Daruma_Box_WarnPopup::Show() {
    ChangeLanguage();
    // Without a game manager the number keeps the text it had; the popup still opens.
    if (const GameManager* gm = GameManager::Instance())
        if (auto* label = EpNumber.Get()) label->SetText(std::to_string(gm->NowRewardChapter()));
    ShowInit(150, true);
    SetChildBtn(GetGameObject()->Find("Popup/Button"));
}

void Daruma_Box_WarnPopup::OnClick(GameObject* clicked) {
    // A null click becomes an empty name, which matches neither button but still reaches the base
    // class.
    const std::string name = clicked ? clicked->Name() : std::string();
    if (name == "Get_Btn" || name == "BtnClose") ClickCloseButton();
    UIContainer::OnClick(clicked);
}

void Daruma_Box_WarnPopup::OnBackKey() {
    ClickCloseButton();
    UIContainer::OnBackKey();
}

void Daruma_Box_WarnPopup::ClickCloseButton() {
    // Once mbClose is set, another tap or back key plays no second sound and starts no second
    // close.
    if (mbClose) return;
    PlaySound("Effect_ButtonCancel");
    Close([this] { CB_Close(); });
}

void Daruma_Box_WarnPopup::CB_Close() {
    if (GameManager* gm = GameManager::Instance()) gm->HidePopup(GetGameObject());
}
