/*
 * Shows how many stars the box asks for and waits to be dismissed. Show writes the texts and the
 * number, then starts the entrance, the voice line and the button setup. Either button or the back
 * key leads to ClickCloseButton, which ends in CB_Close handing the object to the manager's
 * HidePopup.
 */
#include "game/lobby/StarBoxWarnPopup.h"

#include "engine/GameObject.h"
#include "engine/TemplateContext.h"
#include "game/core/GameManager.h"
#include "game/core/VoiceManager.h"
#include "game/ingame/PopupSteps.h"
#include "ui/UILabel.h"

using engine::GameObject;

namespace {
using popupsteps::PlaySound;
using popupsteps::SetMsg;
}  // namespace

void StarBoxWarnPopup::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    UIContainer::Configure(def, ctx);
    ctx.Bind(def, "StarCount", StarCount);
    ctx.Bind(def, "sTitle", sTitle);
    ctx.Bind(def, "sCenterEpisode", sCenterEpisode);
    ctx.Bind(def, "sCenterClear", sCenterClear);
    ctx.Bind(def, "sOk", sOk);
}

std::vector<std::string> StarBoxWarnPopup::RequiredPaths() const {
    return {"Popup/Button"};
}

void StarBoxWarnPopup::ChangeLanguage() {
    SetMsg(sTitle, "Popup_StarBoxPopup_Warning_Title");
    SetMsg(sCenterEpisode, "Popup_StarBoxPopup_Warning_Center");
    SetMsg(sCenterClear, "Popup_StarBoxPopup_Warning_Center2");
    SetMsg(sOk, "Popup_Msg_Common_Button_Ok");
    UIContainer::ChangeLanguage();
}

void StarBoxWarnPopup::Show() {
    ChangeLanguage();
    // The number is the whole goal, not the stars still missing. It is written here and not in
    // ChangeLanguage, since it does not depend on the language.
    if (const GameManager* gm = GameManager::Instance())
        if (auto* label = StarCount.Get()) label->SetText(std::to_string(gm->GetStarBoxGoalCount()));
    ShowInit(150, true);
    if (VoiceManager* voice = VoiceManager::Instance()) voice->Play_Voice("Voice_StarPopup_Warning", 1.0f);
    SetChildBtn(GetGameObject()->Find("Popup/Button"));
}

void StarBoxWarnPopup::OnClick(GameObject* clicked) {
    // A null click gives an empty name, which matches no button.
    const std::string name = clicked ? clicked->Name() : std::string();
    if (name == "Get_Btn" || name == "BtnClose") ClickCloseButton();
    UIContainer::OnClick(clicked);
}

void StarBoxWarnPopup::OnBackKey() {
    ClickCloseButton();
    UIContainer::OnBackKey();
}

void StarBoxWarnPopup::ClickCloseButton() {
    // With mbClose set, further clicks and back keys stop here, so the sound and the close are not
    // repeated.
    if (mbClose) return;
    PlaySound("Effect_ButtonCancel");
    Close([this] { CB_Close(); });
}

void StarBoxWarnPopup::CB_Close() {
    if (GameManager* gm = GameManager::Instance()) gm->HidePopup(GetGameObject());
}
