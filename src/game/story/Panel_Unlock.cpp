/*
 * Shows a one-line toast and takes it away again. Show sets the text, binds the buttons if the
 * subclass wants them, starts the timer and then calls the subclass's ShowEffect. The timer and
 * the close button both lead through Close to CB_Close, which hides this toast.
 */
#include "game/story/Panel_Unlock.h"

#include "engine/GameObject.h"
#include "engine/TemplateContext.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/data/LM.h"
#include "ui/UILabel.h"

void Panel_UnlockToast::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    UIContainer::Configure(def, ctx);
    ctx.Bind(def, "label", label);
    ctx.Bind(def, "backBG", backBG);
}

void Panel_UnlockToast::ChangeLanguage() {
    if (auto* l = label.Get()) l->SetText(LM::GetMsg(MessageId()));
    UIContainer::ChangeLanguage();
}

void Panel_UnlockToast::Show() {
    ShowInit(150, true);
    if (auto* l = label.Get()) l->SetText(LM::GetMsg(MessageId()));
    if (BindsChildren()) SetChildBtn(GetGameObject());
    // The timer is started under a name so that ClickCloseButton can stop it by that name.
    StartCoroutine("CooldownDestroy", CooldownDestroy());
    ShowEffect();
}

engine::Routine Panel_UnlockToast::CooldownDestroy() {
    co_await engine::WaitForSeconds(kShowSeconds);
    Close([this] { CB_Close(); });
}

void Panel_UnlockToast::CB_Close() {
    // Its own entry: the next toast may already be on top.
    if (GameManager* gm = GameManager::Instance()) gm->HidePopup(GetGameObject());
}

void Panel_UnlockToast::ClickCloseButton() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayerEffectOneShot("Effect_ButtonCancel", 1.0f);
    // Without this the timer could still run out and ask for a second close.
    StopCoroutine("CooldownDestroy");
    Close([this] { CB_Close(); });
}

void Panel_UnlockDaruma::ShowEffect() {
    GameManager* gm = GameManager::Instance();
    // A nonzero IsRewarding means this cycle is already counted: a first toast takes IsEpReward
    // from 2 to 3, and a second one leaves it at 3.
    if (!gm || gm->IsRewarding() != 0) return;
    gm->SetIsRewarding(1);
    gm->SetIsEpReward(gm->IsEpReward() + 1);
}

void Panel_UnlockBGM::ShowEffect() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // The report names its kind itself (and leaves mStateMent at None, as setting it first would).
    gm->UnlockAchievement(static_cast<int>(AchieveState::Music), 0);
}
