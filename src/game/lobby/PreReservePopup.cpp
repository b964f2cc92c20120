/*
 * Gives the pre-registration gift and passes control back to the lobby. Show does the whole grant
 * in one call: it stores the flag, fills the labels, credits the boosts, items and coins and
 * saves, so closing the popup credits nothing. The OK button and the back key both end in
 * OnClickCheckBtn, which closes the popup and starts GrantAction on the lobby for the icon flights
 * and the next dialog.
 */
#include "game/lobby/PreReservePopup.h"

#include "engine/GameObject.h"
#include "engine/TemplateContext.h"
#include "game/core/GameManager.h"
#include "game/core/VoiceManager.h"
#include "game/data/LM.h"
#include "game/ingame/PopupSteps.h"
#include "game/lobby/LobbyUI.h"
#include "game/lobby/RewardStep.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

using engine::GameObject;

namespace {
using popupsteps::PlaySound;
using popupsteps::SetMsg;
}  // namespace

void PreReservePopup::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    UIContainer::Configure(def, ctx);
    for (size_t i = 0; i < 3; ++i) {
        ctx.Bind(def, "rewardLabels" + std::to_string(i + 1), rewardLabels[i]);
        ctx.Bind(def, "rewardObj" + std::to_string(i + 1), rewardObj[i]);
        engine::Ref<engine::ui::UISprite> sprite;
        ctx.Bind(def, "rewardSprite" + std::to_string(i + 1), sprite);
        // Only sprites that were bound are kept, so the list can hold fewer than three;
        // GrantAction checks its size before each access.
        if (sprite) rewardSprite.push_back(sprite);
    }
    ctx.Bind(def, "closeBtn", closeBtn);
    ctx.Bind(def, "titleLabel", titleLabel);
    ctx.Bind(def, "closeBtnLabel", closeBtnLabel);
}

std::vector<std::string> PreReservePopup::RequiredPaths() const {
    return {"Popup/BtnClose"};
}

void PreReservePopup::ChangeLanguage() {
    SetMsg(titleLabel, "Popup_PreReserve_Title");
    SetMsg(closeBtnLabel, "Popup_Msg_Common_Button_Ok");
    UIContainer::ChangeLanguage();
}

void PreReservePopup::Show() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // The flag first: the gift is never given twice, even when the app dies while it shows.
    gm->SetInt_IsPreReserveReward(1);
    PlaySound("Effect_PreReservePopup");
    if (VoiceManager* voice = VoiceManager::Instance()) voice->Play_Voice("Voice_PreReserveReward", 1.0f);
    ShowInit(150, true);
    // The button stays off until the gift is credited and saved.
    if (GameObject* ok = closeBtn.Get()) ok->SetActive(false);
    ChangeLanguage();
    SettingReward();
    GrantReward();
    SetChildBtn(GetGameObject());
    if (GameObject* ok = closeBtn.Get()) ok->SetActive(true);
}

// The first two labels read "X3" with the default counts, the third a bare "3000".
void PreReservePopup::SettingReward() {
    if (auto* l = rewardLabels[0].Get()) l->SetText("X" + std::to_string(reward_1_cnt));
    if (auto* l = rewardLabels[1].Get()) l->SetText("X" + std::to_string(reward_2_cnt));
    if (auto* l = rewardLabels[2].Get()) l->SetText(std::to_string(reward_3_cnt));
}

void PreReservePopup::GrantReward() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // reward_1_cnt feeds three credits, boosts 0 and 1 and item 0, so changing it changes all
    // three; reward_2_cnt feeds boost 2 alone.
    gm->SetBoostNum(0, gm->GetBoostNum(0) + reward_1_cnt);
    gm->SetBoostNum(1, gm->GetBoostNum(1) + reward_1_cnt);
    gm->SetItemNum(0, gm->GetItemNum(0) + reward_1_cnt);
    gm->SetBoostNum(2, gm->GetBoostNum(2) + reward_2_cnt);
    gm->SetiCoin(gm->iCoin() + reward_3_cnt);
    gm->SaveToCloud();
}

void PreReservePopup::OnClick(GameObject* clicked) {
    if (clicked && clicked->Name() == "BtnClose") {
        PlaySound("Effect_ButtonNormal");
        OnClickCheckBtn();
    }
    UIContainer::OnClick(clicked);
}

void PreReservePopup::OnBackKey() {
    PlaySound("Effect_ButtonNormal");
    OnClickCheckBtn();
    UIContainer::OnBackKey();
}

void PreReservePopup::OnClickCheckBtn() {
    // Without this a second tap during the close would start GrantAction again, and with it the
    // lobby's dialog step.
    if (mbClose) return;
    Close([this] { CB_Close(); });
    if (GameManager* gm = GameManager::Instance())
        if (LobbyUI* lobby = gm->mLobbyUI.Get())
            lobby->StartCoroutine("PreReserveGrantAction", GrantAction());
}

void PreReservePopup::CB_Close() {
    if (GameManager* gm = GameManager::Instance()) gm->HidePopup(GetGameObject());
}

// Runs on the lobby: the first two icons fly to the start button from between the holders (the popup
// is read in the first step only, while it stands), then the entry goes on; the lobby holds taps for 0.7 s.
engine::Routine PreReservePopup::GrantAction() {
    GameManager* gm = GameManager::Instance();
    LobbyUI* lobby = gm ? gm->mLobbyUI.Get() : nullptr;
    // Outside a live lobby there is nothing to fly to and no dialog to continue.
    if (!lobby) co_return;
    RewardStep::HoldLobbyTaps(*gm);
    const GameObject* h1 = rewardObj[0].Get();
    const GameObject* h2 = rewardObj[1].Get();
    const GameObject* h3 = rewardObj[2].Get();
    if (h1 && h2 && h3) {
        const engine::Vector3 a = RewardStep::Midway(h1->WorldPosition(), h2->WorldPosition());
        const engine::Vector3 b = RewardStep::Midway(h2->WorldPosition(), h3->WorldPosition());
        // Midway takes height and depth from its first point, here the second holder. They are
        // replaced by the first holder's, so both icons start level: holders two and three at x 0
        // and 200 give a start at x 100.
        const engine::Vector3 bAt{b.x, h1->WorldPosition().y, h1->WorldPosition().z};
        if (rewardSprite.size() > 0) RewardStep::FlyToStartButton(*gm, rewardSprite[0].Get(), a);
        if (rewardSprite.size() > 1) RewardStep::FlyToStartButton(*gm, rewardSprite[1].Get(), bAt);
    }
    lobby->OnclickDialog();
    co_await engine::NextFrame();
}
