/*
 * Runs the star box from its entrance to the claim. Show hides everything but the box and brings
 * in the open button after a delay; OpenBox draws and stores both rewards, then plays the opening;
 * GetReward credits what was stored and closes. Two facts carry the state: isOpen is true only
 * while the opening plays, and an active first slot means there are rewards to claim. Clicks and
 * the back key are routed by these two, so their order of change matters.
 */
#include "game/lobby/StarBoxPopupUI.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/TemplateContext.h"
#include "game/core/EncryptedPlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/ingame/PopupSteps.h"
#include "game/lobby/LobbyUI.h"
#include "tween/TransformTweens.h"
#include "tween/TweenManager.h"
#include "ui/UIAnimator.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

using engine::GameObject;

namespace {
using popupsteps::PlaySound;
using popupsteps::SetMsg;

void Shown(const engine::Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get()) g->SetActive(on);
}
}  // namespace

void StarBoxPopupUI::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    UIContainer::Configure(def, ctx);
    ctx.Bind(def, "sTitle", sTitle);
    ctx.Bind(def, "sOpen", sOpen);
    ctx.Bind(def, "sGet", sGet);
    ctx.Bind(def, "present_box", present_box);
    ctx.Bind(def, "Get_Btn", Get_Btn);
    ctx.Bind(def, "Reward_Btn", Reward_Btn);
    ctx.Bind(def, "AD_Btn", AD_Btn);
    ctx.Bind(def, "Close_Btn", Close_Btn);
    ctx.Bind(def, "Reward_1_Obj", Reward_1_Obj);
    ctx.Bind(def, "Reward_1_Label", Reward_1_Label);
    ctx.Bind(def, "Reward_1_Icon", Reward_1_Icon);
    ctx.Bind(def, "Reward_2_Obj", Reward_2_Obj);
    ctx.Bind(def, "Reward_2_Label", Reward_2_Label);
    ctx.Bind(def, "Reward_2_Icon", Reward_2_Icon);
}

std::vector<std::string> StarBoxPopupUI::RequiredPaths() const {
    return {"Popup/Button", "Popup/Button/Get_Btn", "Popup/Button/Reward_Btn", "Popup/Box"};
}

StarBoxPopupUI::StarboxRewardType StarBoxPopupUI::KindOf(int r) {
    // The bounds are cumulative, so the tests must run in rising order. A draw of 25 is still
    // Coin, 26 to 45 is SwapChance, and anything above 85 falls through to RainBowChance.
    if (r <= CoinChance) return StarboxRewardType::Coin;
    if (r <= SwapChance) return StarboxRewardType::SwapChance;
    if (r <= CrossChance) return StarboxRewardType::CrossChance;
    if (r <= HammerChance) return StarboxRewardType::HammerChance;
    return StarboxRewardType::RainBowChance;
}

std::pair<StarboxRewardType, StarboxRewardType> StarBoxPopupUI::TestRandom() {
    // Both draws are repeated when the kinds match, not just the second. Draws of 10 and 20 are
    // both Coin and are thrown away; 10 and 50 give Coin and CrossChance.
    for (;;) {
        const StarboxRewardType a = KindOf(engine::Random::Range(0, 100));
        const StarboxRewardType b = KindOf(engine::Random::Range(0, 101));
        if (a != b) return {a, b};
    }
}

std::pair<std::string, int> StarBoxPopupUI::GetItemSetting(StarboxRewardType kind) {
    switch (kind) {
        case StarboxRewardType::Coin:
            // Five of the 25 values give 200, a chance of one in five.
            return {RewardStep::SpriteOf(kind), engine::Random::Range(0, 25) < 5 ? 200 : 100};
        case StarboxRewardType::RainBowChance:
            return {RewardStep::SpriteOf(kind), 1};
        case StarboxRewardType::CrossChance:
        case StarboxRewardType::HammerChance:
        case StarboxRewardType::SwapChance: {
            const int r = engine::Random::Range(0, 20);
            // Of 20 values, three give 3, seven give 2 and ten give 1, so half of these draws
            // yield a single item.
            return {RewardStep::SpriteOf(kind), r < 3 ? 3 : (r < 10 ? 2 : 1)};
        }
    }
    return {"", 0};
}

void StarBoxPopupUI::CalcuStarCount(GameManager& gm) {
    using Prefs = EncryptedPlayerPrefs;
    // The presence of a key, not its value, tells which price is due. Starting from 45 stars, the
    // first box leaves 35 and the second leaves 5. Each key is stored along with its deduction, so
    // calling this twice for one box would also move on to the next price.
    if (!Prefs::HasKey("FirstStarBoxCount")) {
        gm.SetStarBoxCount(gm.StarBoxCount() - 10);
        Prefs::SetInt("FirstStarBoxCount", 1);
    } else if (!Prefs::HasKey("SecondBoxStarCount")) {
        gm.SetStarBoxCount(gm.StarBoxCount() - 30);
        Prefs::SetInt("SecondBoxStarCount", 1);
    } else {
        gm.SetStarBoxCount(gm.StarBoxCount() - 50);
    }
}

void StarBoxPopupUI::ChangeLanguage() {
    SetMsg(sTitle, "Popup_StarBoxPopup_Title");
    SetMsg(sOpen, "Popup_DarumaBoxPopup_Open");
    SetMsg(sGet, "Popup_DarumaBoxPopup_OpenAfter");
    UIContainer::ChangeLanguage();
}

void StarBoxPopupUI::Show() {
    ChangeLanguage();
    PlaySound("Effect_StarOpen_Show");
    ShowInit(150, true);
    Shown(Get_Btn, false);
    // RewardsShowing reads this slot, so hiding it is also what makes a close click dismiss the
    // popup instead of claiming.
    Shown(Reward_1_Obj, false);
    Shown(Reward_2_Obj, false);
    Shown(Reward_Btn, false);
    Shown(AD_Btn, false);
    if (GameObject* box = present_box.Get()) {
        box->SetLocalPosition({0, 75, 0});
        box->SetActive(true);
    }
    engine::Ref<StarBoxPopupUI> me(this);
    engine::tween::TweenManager::Instance()
        .DelayedCall(kShowDelay,
                     [me] {
                         StarBoxPopupUI* popup = me.Get();
                         // The popup may be closing by the time the delay ends; then neither the
                         // button nor the idle sound may start.
                         if (!popup || popup->mbClose) return;
                         Shown(popup->Get_Btn, true);
                         if (SoundManager* sound = SoundManager::Instance()) {
                             // The running loop is stopped before the idle one begins. OpenBox and
                             // ClickCloseButton stop the idle loop in turn.
                             sound->StopLoopEffectSourceSound();
                             sound->PlayerEffectLoop("Effect_StarOpen_Idle", 1.0f);
                         }
                     })
        ->SetOwner(this);
    SetChildBtn(GetGameObject()->Find("Popup/Button"));
}

void StarBoxPopupUI::SetReward() {
    // GetItemSetting draws a new amount at each call, so it is asked once per slot. The same
    // amount goes to the label and to the stored reward, which keeps the credit equal to what the
    // player sees.
    const auto [sprite1, amount1] = GetItemSetting(FirstType);
    const auto [sprite2, amount2] = GetItemSetting(SecondType);
    if (auto* icon = Reward_1_Icon.Get()) icon->SetSpriteName(sprite1);
    if (auto* icon = Reward_2_Icon.Get()) icon->SetSpriteName(sprite2);
    if (auto* label = Reward_1_Label.Get()) label->SetText("X" + std::to_string(amount1));
    if (auto* label = Reward_2_Label.Get()) label->SetText("X" + std::to_string(amount2));
    Reward1 = {FirstType, amount1};
    Reward2 = {SecondType, amount2};
}

void StarBoxPopupUI::OpenBox() {
    GameManager* gm = GameManager::Instance();
    // The box opens only from the ready state: not during the opening, not once the rewards show,
    // and not while closing.
    if (!gm || isOpen || RewardsShowing() || mbClose) return;
    // Set before anything else happens, this blocks the popup's buttons and back key until the
    // last delayed step clears it.
    isOpen = true;
    Shown(Close_Btn, false);
    RewardStep::Report(*gm, RewardStep::kStarBoxScore);
    if (SoundManager* sound = SoundManager::Instance()) sound->StopLoopEffectSourceSound();
    // The draw runs within this step, so no back key comes between.
    std::tie(FirstType, SecondType) = TestRandom();
    SetReward();
    Shown(Get_Btn, false);
    // The slots are shrunk to nothing while still hidden, so they grow from zero when the delayed
    // step shows them.
    for (GameObject* slot : {Reward_1_Obj.Get(), Reward_2_Obj.Get()})
        if (slot) slot->SetLocalScale({0, 0, 0});
    const float t = kAnimTime;
    if (GameObject* box = present_box.Get())
        if (auto* animator = box->GetComponent<engine::ui::UIAnimator>()) animator->Play("Open");
    PlaySound("Effect_StarOpen");

    auto& tweens = engine::tween::TweenManager::Instance();
    engine::Ref<StarBoxPopupUI> me(this);
    // The slots appear at 0.4 s, and from then on RewardsShowing is true although the opening
    // still runs. That is why the claim also tests isOpen. Their growth takes 0.8 s and ends at
    // 1.2 s, a little after the buttons return.
    tweens
        .DelayedCall(t,
                     [me, t] {
                         StarBoxPopupUI* popup = me.Get();
                         if (!popup) return;
                         for (GameObject* slot : {popup->Reward_1_Obj.Get(), popup->Reward_2_Obj.Get()}) {
                             if (!slot) continue;
                             slot->SetActive(true);
                             engine::tween::TransformTweens::Scale(slot, {1, 1, 1}, 2 * t)
                                 ->SetTarget(slot)
                                 .SetOwner(popup);
                         }
                     })
        ->SetOwner(this);
    // The tween's getter and setter run after this method has returned, so they share the value on
    // the heap rather than refer to a local.
    auto rise = std::make_shared<float>(0.0f);
    tweens
        .To<float>([rise] { return *rise; },
                   [rise, me](const float& v) {
                       *rise = v;
                       StarBoxPopupUI* popup = me.Get();
                       if (!popup) return;
                       // The slots part to both sides while rising and end at (150, 171) and
                       // (-150, 171), as 1.14 x 150 = 171. The motion starts together with the
                       // opening, while the slots are still hidden.
                       if (GameObject* slot = popup->Reward_1_Obj.Get())
                           slot->SetLocalPosition({v, 1.14f * v, 0});
                       if (GameObject* slot = popup->Reward_2_Obj.Get())
                           slot->SetLocalPosition({-v, 1.14f * v, 0});
                   },
                   150.0f, 1.6f * t)
        ->SetOwner(this)
        .OnComplete([me, t] {
            StarBoxPopupUI* popup = me.Get();
            if (!popup) return;
            // The rise ends at 0.64 s and this waits another 0.4 s, so input returns at 1.04 s.
            // Clearing isOpen and showing the buttons belong together: a button shown earlier
            // would ignore its clicks.
            engine::tween::TweenManager::Instance()
                .DelayedCall(t,
                             [me] {
                                 StarBoxPopupUI* p = me.Get();
                                 if (!p) return;
                                 p->isOpen = false;
                                 Shown(p->Close_Btn, true);
                                 Shown(p->Reward_Btn, true);
                             })
                ->SetOwner(popup);
        });
}

bool StarBoxPopupUI::RewardsShowing() const {
    const GameObject* slot = Reward_1_Obj.Get();
    return slot && slot->ActiveSelf();
}

void StarBoxPopupUI::GetReward() {
    GameManager* gm = GameManager::Instance();
    // Four ways out: no manager, already claimed, opening still running, or nothing drawn yet.
    if (!gm || mbClaimed || isOpen || !RewardsShowing()) return;
    // Marked before the credit, so a second click or a back key during the closing cannot credit
    // again.
    mbClaimed = true;
    if (!GetRewardx2) {
        // The goal is compared before CalcuStarCount runs, because that method subtracts without a
        // check of its own. With too few stars nothing is credited or spent, but the popup still
        // closes.
        if (gm->StarBoxCount() < gm->GetStarBoxGoalCount()) {
            engine::LogError("StarBoxPopupUI: " + std::to_string(gm->StarBoxCount()) +
                             " stars, the box needs " + std::to_string(gm->GetStarBoxGoalCount()) +
                             "; nothing credited");
        } else {
            // The credit and the spent goal are stored together.
            EncryptedPlayerPrefs::OneCommit step;
            RewardStep::Grant(*gm, Reward1.first, Reward1.second);
            RewardStep::Grant(*gm, Reward2.first, Reward2.second);
            CalcuStarCount(*gm);
        }
    }
    // The lobby's labels are refreshed after the credit and the deduction, so they show the new
    // counts.
    if (LobbyUI* lobby = RewardStep::LobbyNow(*gm)) {
        lobby->SetStarBoxCountLabel();
        lobby->UpdateText();
        GrantAction();
    }
    gm->SaveToCloud();
    // The close comes last because it kills the tweens owned by the popup and starts its
    // dismissal.
    ClickCloseButton();
}

void StarBoxPopupUI::GrantAction() {
    GameManager* gm = GameManager::Instance();
    // Without the hold on the lobby's taps no icon flies; the credit has been settled before this
    // and does not depend on the flight.
    if (!gm || !RewardStep::HoldLobbyTaps(*gm)) return;
    const bool first = RewardStep::IsItem(Reward1.first);
    const bool second = RewardStep::IsItem(Reward2.first);
    GameObject* slot1 = Reward_1_Obj.Get();
    GameObject* slot2 = Reward_2_Obj.Get();
    if (!slot1 || !slot2) return;
    // The two kinds always differ, so coins can take at most one slot. A pair of CrossChance and
    // Coin therefore sends one icon, from the point between the slots.
    if (first && second) {
        RewardStep::FlyToStartButton(*gm, Reward_1_Icon.Get(), slot1->WorldPosition());
        RewardStep::FlyToStartButton(*gm, Reward_2_Icon.Get(), slot2->WorldPosition());
    } else if (first || second) {
        RewardStep::FlyToStartButton(*gm, first ? Reward_1_Icon.Get() : Reward_2_Icon.Get(),
                                     RewardStep::Midway(slot1->WorldPosition(), slot2->WorldPosition()));
    }
}

void StarBoxPopupUI::CB_GetReward() {
    // Not reached: nothing offers the doubled claim (see the header).
    GameManager* gm = GameManager::Instance();
    if (!gm || GetRewardx2 || mbClaimed || !RewardsShowing()) return;
    GetRewardx2 = true;
    {
        EncryptedPlayerPrefs::OneCommit step;
        RewardStep::Grant(*gm, Reward1.first, Reward1.second * 2);
        RewardStep::Grant(*gm, Reward2.first, Reward2.second * 2);
        CalcuStarCount(*gm);
    }
    Shown(AD_Btn, false);
    if (auto* label = Reward_1_Label.Get()) label->SetText("X" + std::to_string(Reward1.second * 2));
    if (auto* label = Reward_2_Label.Get()) label->SetText("X" + std::to_string(Reward2.second * 2));
}

void StarBoxPopupUI::ClickCloseButton() {
    if (mbClose) return;
    // Pending steps are killed before Close is called, so the delayed open button cannot appear on
    // a closing popup and whatever Close starts is not caught by the kill.
    engine::tween::TweenManager::Instance().KillByOwner(this);
    if (SoundManager* sound = SoundManager::Instance()) sound->StopLoopEffectSourceSound();
    PlaySound("Effect_ButtonCancel");
    Shown(present_box, false);
    Close([this] { CB_Close(); });
}

void StarBoxPopupUI::CB_Close() {
    if (GameManager* gm = GameManager::Instance()) gm->HidePopup(GetGameObject());
}

void StarBoxPopupUI::OnDestroy() {
    // The popup can be destroyed without a close click, so its tweens are ended here as well.
    engine::tween::TweenManager::Instance().KillByOwner(this);
    UIContainer::OnDestroy();
}

void StarBoxPopupUI::OnClick(GameObject* clicked) {
    const std::string name = clicked ? clicked->Name() : std::string();
    // While the box opens, the named buttons do nothing, yet the base class still receives the
    // click below.
    if (!isOpen) {
        if (name == "Get_Btn") {
            PlaySound("Effect_ButtonNormal");
            OpenBox();
        } else if (name == "Reward_Btn") {
            PlaySound("Effect_ButtonNormal");
            GetReward();
        } else if (name == "BtnClose") {
            // Once the rewards show, closing counts as claiming, so leaving by this button does
            // not lose them.
            if (RewardsShowing())
                GetReward();
            else
                ClickCloseButton();
        }
    }
    UIContainer::OnClick(clicked);
}

void StarBoxPopupUI::OnBackKey() {
    if (!isOpen) {
        // The back key follows the same choice as the close button: claim if rewards show,
        // otherwise just close.
        if (RewardsShowing())
            GetReward();
        else
            ClickCloseButton();
    }
    UIContainer::OnBackKey();
}
