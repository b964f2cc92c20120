/*
 * Draws a random attendance reward, credits it and lets the player double it with a video. Show
 * draws and credits in one go, so the buttons do not decide whether the player gets the reward. A
 * rewarded video leads to CB_AD, which credits the same amount again and updates the label.
 * Closing starts GrantAction on the lobby, which refreshes its texts and plays the flight of the
 * icon. m_Reward_Type and m_Reward_Quantity carry the draw through all these steps.
 */
#include "game/lobby/AttendPopupUI.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/TemplateContext.h"
#include "game/core/GameManager.h"
#include "game/core/VoiceManager.h"
#include "game/data/LM.h"
#include "game/ingame/PopupSteps.h"
#include "game/lobby/AdmobManager.h"
#include "game/lobby/LobbyUI.h"
#include "game/lobby/RewardStep.h"
#include "tween/TransformTweens.h"
#include "tween/TweenManager.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

using engine::GameObject;

namespace {
using popupsteps::PlaySound;
using popupsteps::SetMsg;
constexpr const char* kADButton = "Popup/Bottom/BtnAD";
}  // namespace

void AttendPopupUI::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    UIContainer::Configure(def, ctx);
    ctx.Bind(def, "Reward_Obj", Reward_Obj);
    ctx.Bind(def, "GetReward_Btn", GetReward_Btn);
    ctx.Bind(def, "Etc_Icon", Etc_Icon);
    ctx.Bind(def, "Boost_Icon", Boost_Icon);
    ctx.Bind(def, "sCheckBtn_Label", sCheckBtn_Label);
    ctx.Bind(def, "sTitle_Label", sTitle_Label);
    ctx.Bind(def, "m_Reward_Label", m_Reward_Label);
    ctx.Bind(def, "m_ADBtn_Label", m_ADBtn_Label);
}

std::vector<std::string> AttendPopupUI::RequiredPaths() const {
    return {"Popup/Bottom/BtnCheck", "Popup/Reward"};
}

// The limits are cumulative, so a reward's share is the distance to the limit before it: the boost
// covers 4000 to 5499, or 1500 of 10000. A draw of 7300 passes 7100 and gives two CrossBomb.
// Changing one limit also changes the share of the band after it.
AttendPopupUI::Draw AttendPopupUI::DrawOf(int r) {
    if (r < 800) return {AttendRewardType::Coin, 2, "gold_icon", false};
    if (r < 4000) return {AttendRewardType::Coin, 1, "gold_icon", false};
    if (r < 5500) return {AttendRewardType::Boost_Bomb, 1, "NoneFrame", true};
    if (r < 7100) return {AttendRewardType::CrossBomb, 1, "bottom_btn_02", false};
    if (r < 7500) return {AttendRewardType::CrossBomb, 2, "bottom_btn_02", false};
    if (r < 9500) return {AttendRewardType::Hammer, 1, "bottom_btn_01", false};
    return {AttendRewardType::Hammer, 2, "bottom_btn_01", false};
}

// One unit of coins is worth 50, so a quantity of 2 reads "+100", while two hammers read "+2". The
// factor must stay equal to the one in GetAttendReward, or the label and the credit part ways.
std::string AttendPopupUI::RewardText(AttendRewardType type, int quantity) {
    return "+" + std::to_string(type == AttendRewardType::Coin ? quantity * 50 : quantity);
}

void AttendPopupUI::ChangeLanguage() {
    SetMsg(sCheckBtn_Label, "Popup_Msg_Common_Button_Ok");
    SetMsg(sTitle_Label, "Popup_AttendPopup_Title");
    SetMsg(m_ADBtn_Label, "Popup_AttendPopup_AD");
    UIContainer::ChangeLanguage();
}

GameObject* AttendPopupUI::ADButton() const {
    return GetGameObject()->Find(kADButton);
}

void AttendPopupUI::Show() {
    ShowInit(150, true);
    ChangeLanguage();
    // Cleared before Loop runs, since Loop hides the video button while this is set.
    m_bADCheck = false;
    PlaySound("Effect_OpenAttendPopup");
    // Has to come before GetAttendReward below, which credits the type and quantity drawn here.
    CheckAttendReward();
    GameObject* popup = GetGameObject();
    SetBtnObject(popup->Find("Popup/Bottom/BtnCheck"));
    SetBtnObject(popup->Find("Popup/Bottom/BtnClose"));
    // The advertisement button is bound when the template has one; it shows while a video is loaded.
    SetBtnObject(ADButton());
    Loop();
    if (VoiceManager* voice = VoiceManager::Instance()) voice->Play_Voice("Voice_AttendReward", 1.0f);
    // The credit happens on opening, not on the button, so leaving by any way keeps the reward.
    GetAttendReward(m_Reward_Quantity);
    if (GameObject* got = GetReward_Btn.Get()) got->SetActive(true);
}

void AttendPopupUI::CheckAttendReward() {
    const Draw draw = DrawOf(engine::Random::Range(0, 10000));
    m_Reward_Type = draw.type;
    m_Reward_Quantity = draw.quantity;
    // One of the two icon sprites is used per draw and the other is hidden, so an icon from an
    // earlier draw cannot remain beside the new one.
    engine::ui::UISprite* shown = draw.boostIcon ? Boost_Icon.Get() : Etc_Icon.Get();
    engine::ui::UISprite* other = draw.boostIcon ? Etc_Icon.Get() : Boost_Icon.Get();
    if (shown) {
        shown->GetGameObject()->SetActive(true);
        shown->SetSpriteName(draw.sprite);
    }
    if (other) other->GetGameObject()->SetActive(false);
    if (auto* l = m_Reward_Label.Get()) l->SetText(RewardText(m_Reward_Type, m_Reward_Quantity));
}

// Adds to what the player holds, for the type last drawn. Coins are multiplied by 50, the boost
// goes to index 1, CrossBomb to item 1 and Hammer to item 0. It can be called again for the same
// draw, which is how the doubling works; a quantity of zero or less changes nothing.
void AttendPopupUI::GetAttendReward(int quantity) {
    GameManager* gm = GameManager::Instance();
    if (!gm || quantity <= 0) return;
    switch (m_Reward_Type) {
        case AttendRewardType::Coin:
            gm->SetiCoin(gm->iCoin() + quantity * 50);
            break;
        case AttendRewardType::Boost_Bomb:
            gm->SetBoostNum(1, gm->GetBoostNum(1) + quantity);
            break;
        case AttendRewardType::CrossBomb:
            gm->SetItemNum(1, gm->GetItemNum(1) + quantity);
            break;
        case AttendRewardType::Hammer:
            gm->SetItemNum(0, gm->GetItemNum(0) + quantity);
            break;
    }
}

void AttendPopupUI::Loop() {
    // The advertisement button only while there is a video to show and the reward was not doubled.
    if (GameObject* ad = ADButton()) {
        const AdmobManager* ads = AdmobManager::Instance();
        // All three conditions are read afresh on each call, so the button follows the video as it
        // loads or is used up.
        ad->SetActive(!m_bADCheck && ads && ads->IsLoadedRewardAD());
    }
}

void AttendPopupUI::OnClick(GameObject* clicked) {
    // A null click gives an empty name, which matches no button.
    const std::string name = clicked ? clicked->Name() : std::string();
    if (name == "BtnCheck" || name == "BtnClose") {
        PlaySound("Effect_ButtonNormal");
        OnClickCheckBtn();
    } else if (name == "BtnAD") {
        PlaySound("Effect_ButtonNormal");
        OnClickADBtn();
    }
    UIContainer::OnClick(clicked);
}

void AttendPopupUI::OnBackKey() {
    PlaySound("Effect_ButtonNormal");
    OnClickCheckBtn();
    UIContainer::OnBackKey();
}

void AttendPopupUI::OnClickCheckBtn() {
    // A second tap during the closing would start the grant and the lobby dialog twice.
    if (mbClose) return;
    if (GameManager* gm = GameManager::Instance())
        if (LobbyUI* lobby = gm->mLobbyUI.Get()) lobby->StartCoroutine("AttendGrantAction", GrantAction());
    Close([this] { CB_Close(); });
    if (GameManager* gm = GameManager::Instance())
        if (LobbyUI* lobby = gm->mLobbyUI.Get()) lobby->StartLobbyDialog();
}

// Checks the video again, as it may have gone since the button was last updated.
void AttendPopupUI::OnClickADBtn() {
    AdmobManager* ads = AdmobManager::Instance();
    if (m_bADCheck || !ads || !ads->IsLoadedRewardAD()) return;
    engine::Ref<AttendPopupUI> me(this);
    // The popup is passed as owner, so a reward that arrives after it has gone is skipped; the
    // reference inside the callback guards the same case.
    ads->ShowRewardAD(
        [me] {
            if (AttendPopupUI* popup = me.Get()) popup->CB_AD();
        },
        GetGameObject());
}

void AttendPopupUI::CB_AD() {
    if (m_bADCheck) return;
    m_bADCheck = true;
    // The shown amount doubles, and so does what was credited.
    GetAttendReward(m_Reward_Quantity);
    m_Reward_Quantity *= 2;
    if (GameManager* gm = GameManager::Instance()) {
        // Saved after the credit, so the doubled reward is part of what is stored.
        gm->SaveToCloud();
        if (LobbyUI* lobby = gm->mLobbyUI.Get()) lobby->UpdateText();
    }
    if (engine::ui::UILabel* label = m_Reward_Label.Get()) {
        label->SetText(RewardText(m_Reward_Type, m_Reward_Quantity));
        using engine::tween::TransformTweens;
        GameObject* o = label->GetGameObject();
        auto& tweens = engine::tween::TweenManager::Instance();
        // Ends any tween still running on the label, so that two do not set its scale at once.
        tweens.Kill(o);
        auto pulse = tweens.CreateSequence();
        pulse->Append(TransformTweens::Scale(o, {1.2f, 1.2f, 1.2f}, 0.2f))
            .Append(TransformTweens::Scale(o, {1.0f, 1.0f, 1.0f}, 0.2f));
        pulse->SetTarget(o).SetOwner(this);
    }
    if (GameObject* ad = ADButton()) ad->SetActive(false);
}

void AttendPopupUI::CB_Close() {
    if (GameManager* gm = GameManager::Instance()) gm->HidePopup(GetGameObject());
}

// Runs on the lobby, so it ends with the lobby; the popup is read in the first step only, while it stands.
engine::Routine AttendPopupUI::GrantAction() {
    GameManager* gm = GameManager::Instance();
    LobbyUI* lobby = gm ? gm->mLobbyUI.Get() : nullptr;
    // Without a lobby there are no texts to refresh and nowhere to hold taps, so the routine ends
    // here.
    if (!lobby) co_return;
    lobby->UpdateText();
    RewardStep::HoldLobbyTaps(*gm);
    // Items and boosts fly from the reward to the start button; coins do not.
    const engine::ui::UISprite* icon = nullptr;
    // For coins the icon stays null, which skips the flight below.
    if (m_Reward_Type == AttendRewardType::Boost_Bomb) icon = Boost_Icon.Get();
    if (m_Reward_Type == AttendRewardType::CrossBomb || m_Reward_Type == AttendRewardType::Hammer)
        icon = Etc_Icon.Get();
    if (icon)
        if (const GameObject* from = Reward_Obj.Get())
            RewardStep::FlyToStartButton(*gm, icon, from->WorldPosition());
    // No popup member may be read after this point, as the popup can be gone by the next frame.
    co_await engine::NextFrame();
}
