/*
 * Opens an earned box, shows three drawn rewards and credits them when the player claims. Show
 * displays the closed box, OpenBox draws the rewards and runs the animation, and GetReward pays
 * through Spend, starts the icon flight and closes. isOpen is true just while the opening
 * animation runs and blocks input, RewardsShowing tells whether there is something to claim, and
 * mbClaimed keeps the claim from running twice. The tweens are owned by the popup, so closing or
 * destroying it cancels what is still pending.
 */
#include "game/lobby/Daruma_Box_Open.h"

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
// Where each slot ends its rise, per unit of the rise value: the slots stay at their own x.
constexpr float kSlotX[3] = {0.0f, -200.0f, 200.0f};
}  // namespace

void Daruma_Box_Open::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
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
    ctx.Bind(def, "Reward_3_Obj", Reward_3_Obj);
    ctx.Bind(def, "Reward_3_Label", Reward_3_Label);
    ctx.Bind(def, "Reward_3_Icon", Reward_3_Icon);
}

std::vector<std::string> Daruma_Box_Open::RequiredPaths() const {
    return {"DarumaBox/Button", "DarumaBox/Button/Get_Btn", "DarumaBox/Button/Reward_Btn", "DarumaBox/Box"};
}

// The constants are cumulative limits, tested from the lowest up, so they have to rise in this
// order. A kind's share is the distance to the limit before it, and the hammer takes what lies
// above the last.
StarboxRewardType Daruma_Box_Open::KindOf(int r) {
    if (r <= RainBowChance) return StarboxRewardType::RainBowChance;
    if (r <= SwapChance) return StarboxRewardType::SwapChance;
    if (r <= CrossChance) return StarboxRewardType::CrossChance;
    return StarboxRewardType::HammerChance;
}

// Both kinds are drawn again when they match, so the first two slots never show the same item. The
// loop has no limit on tries and relies on at least two kinds being reachable.
std::pair<StarboxRewardType, StarboxRewardType> Daruma_Box_Open::TestRandom() {
    for (;;) {
        const StarboxRewardType a = KindOf(engine::Random::Range(0, 100));
        const StarboxRewardType b = KindOf(engine::Random::Range(0, 100));
        if (a != b) return {a, b};
    }
}

// The amount is drawn anew on every call, so one opening must call this once per slot and keep the
// result.
std::pair<std::string, int> Daruma_Box_Open::GetItemSetting(StarboxRewardType kind) {
    switch (kind) {
        case StarboxRewardType::Coin:
            // A draw below 80 gives 100 coins, the rest 200.
            return {RewardStep::SpriteOf(kind), engine::Random::Range(0, 100) < 80 ? 100 : 200};
        case StarboxRewardType::RainBowChance:
            return {RewardStep::SpriteOf(kind), 1};
        case StarboxRewardType::CrossChance:
        case StarboxRewardType::HammerChance:
        case StarboxRewardType::SwapChance: {
            const int r = engine::Random::Range(0, 25);
            // A draw of 0 to 4 gives three items, 5 to 14 gives two, and 15 or more gives one.
            return {RewardStep::SpriteOf(kind), r < 5 ? 3 : (r < 15 ? 2 : 1)};
        }
    }
    return {"", 0};
}

void Daruma_Box_Open::ChangeLanguage() {
    SetMsg(sTitle, "Popup_DarumaBoxPopup_Title");
    SetMsg(sOpen, "Popup_DarumaBoxPopup_Open");
    SetMsg(sGet, "Popup_DarumaBoxPopup_OpenAfter");
    UIContainer::ChangeLanguage();
}

void Daruma_Box_Open::Show() {
    ShowInit(150, true);
    ChangeLanguage();
    PlaySound("Effect_DarumaOpen_Show");
    Shown(Get_Btn, false);
    // Hiding slot 1 also resets RewardsShowing, which OpenBox requires to be false.
    Shown(Reward_1_Obj, false);
    Shown(Reward_2_Obj, false);
    Shown(Reward_3_Obj, false);
    Shown(Reward_Btn, false);
    Shown(AD_Btn, false);
    Shown(present_box, true);
    if (SoundManager* sound = SoundManager::Instance()) {
        // A loop still playing is stopped before the box's idle loop starts. That loop runs until
        // the box is opened or the popup closes.
        sound->StopLoopEffectSourceSound();
        sound->PlayerEffectLoop("Effect_DarumaOpen_Idle", 1.0f);
    }
    engine::Ref<Daruma_Box_Open> me(this);
    engine::tween::TweenManager::Instance()
        .DelayedCall(kShowDelay,
                     [me] {
                         Daruma_Box_Open* popup = me.Get();
                         // The open button appears after a delay, unless the popup has begun to
                         // close by then.
                         if (popup && !popup->mbClose) Shown(popup->Get_Btn, true);
                     })
        ->SetOwner(this);
    SetChildBtn(GetGameObject()->Find("DarumaBox/Button"));
}

void Daruma_Box_Open::SetReward() {
    // Drawn once and used for both the labels and the stored rewards, so the credit equals what is
    // shown. The third slot's amount is drawn as coins but stored under ThirdType, so the two
    // kinds have to agree.
    const std::pair<std::string, int> settings[3] = {GetItemSetting(FirstType), GetItemSetting(SecondType),
                                                     GetItemSetting(StarboxRewardType::Coin)};
    engine::ui::UISprite* icons[3] = {Reward_1_Icon.Get(), Reward_2_Icon.Get(), Reward_3_Icon.Get()};
    engine::ui::UILabel* labels[3] = {Reward_1_Label.Get(), Reward_2_Label.Get(), Reward_3_Label.Get()};
    for (int i = 0; i < 3; ++i) {
        if (icons[i]) icons[i]->SetSpriteName(settings[i].first);
        if (labels[i]) labels[i]->SetText("X" + std::to_string(settings[i].second));
    }
    Reward1 = {FirstType, settings[0].second};
    Reward2 = {SecondType, settings[1].second};
    Reward3 = {ThirdType, settings[2].second};
}

void Daruma_Box_Open::OpenBox() {
    GameManager* gm = GameManager::Instance();
    // Refuses a second opening during the animation, after the rewards have appeared and while
    // closing. Otherwise a new draw could replace rewards already on view.
    if (!gm || isOpen || RewardsShowing() || mbClose) return;
    isOpen = true;
    Shown(Close_Btn, false);
    RewardStep::Report(*gm, RewardStep::kDarumaScore);
    if (SoundManager* sound = SoundManager::Instance()) sound->StopLoopEffectSourceSound();
    // The rewards are settled before the animation but not yet credited. The box still counts as
    // earned until Spend runs.
    std::tie(FirstType, SecondType) = TestRandom();
    SetReward();
    Shown(Get_Btn, false);
    GameObject* slots[3] = {Reward_1_Obj.Get(), Reward_2_Obj.Get(), Reward_3_Obj.Get()};
    for (GameObject* slot : slots)
        if (slot) slot->SetLocalScale({0, 0, 0});
    // The steps overlap. With t = 1 s the slots turn on at 1 s and reach full size at 3 s, their
    // rise ends at 1.6 s, and the buttons come at 2.6 s.
    const float t = kAnimTime;
    if (GameObject* box = present_box.Get())
        if (auto* animator = box->GetComponent<engine::ui::UIAnimator>()) animator->Play("Open");
    PlaySound("Effect_DarumaOpen");

    auto& tweens = engine::tween::TweenManager::Instance();
    engine::Ref<Daruma_Box_Open> me(this);
    tweens
        .DelayedCall(t,
                     [me, t] {
                         Daruma_Box_Open* popup = me.Get();
                         if (!popup) return;
                         for (GameObject* slot : {popup->Reward_1_Obj.Get(), popup->Reward_2_Obj.Get(),
                                                  popup->Reward_3_Obj.Get()}) {
                             if (!slot) continue;
                             slot->SetActive(true);
                             engine::tween::TransformTweens::Scale(slot, {1, 1, 1}, 2 * t)
                                 ->SetTarget(slot)
                                 .SetOwner(popup);
                         }
                     })
        ->SetOwner(this);
    // The getter and setter run long after this function has returned, so they share the value on
    // the heap.
    auto rise = std::make_shared<float>(0.0f);
    tweens
        .To<float>([rise] { return *rise; },
                   [rise, me](const float& v) {
                       *rise = v;
                       Daruma_Box_Open* popup = me.Get();
                       if (!popup) return;
                       GameObject* s[3] = {popup->Reward_1_Obj.Get(), popup->Reward_2_Obj.Get(),
                                           popup->Reward_3_Obj.Get()};
                       for (int i = 0; i < 3; ++i)
                           if (s[i]) s[i]->SetLocalPosition({kSlotX[i], 1.14f * v, 0});
                   },
                   150.0f, 1.6f * t)
        ->SetOwner(this)
        .OnComplete([me, t] {
            Daruma_Box_Open* popup = me.Get();
            if (!popup) return;
            engine::tween::TweenManager::Instance()
                .DelayedCall(t,
                             [me] {
                                 Daruma_Box_Open* p = me.Get();
                                 if (!p) return;
                                 Shown(p->Close_Btn, true);
                                 Shown(p->Reward_Btn, true);
                                 // Ends the input lock. Until here clicks and the back key are
                                 // ignored, so the rewards cannot be claimed half shown.
                                 p->isOpen = false;
                             })
                ->SetOwner(popup);
        });
}

bool Daruma_Box_Open::RewardsShowing() const {
    // The three slots are switched on together, so the first stands for all. A missing slot 1
    // counts as not showing.
    const GameObject* slot = Reward_1_Obj.Get();
    return slot && slot->ActiveSelf();
}

void Daruma_Box_Open::Spend(GameManager& gm, int factor) {
    // One stored step: the box goes down with the credit, so a kill keeps either both or neither.
    EncryptedPlayerPrefs::OneCommit step;
    gm.SetIsEpReward(gm.IsEpReward() - 1);
    // The amounts are multiplied as they are credited and the stored rewards stay as drawn: with
    // factor 2, a drawn 3 is credited as 6.
    RewardStep::Grant(gm, Reward1.first, Reward1.second * factor);
    RewardStep::Grant(gm, Reward2.first, Reward2.second * factor);
    RewardStep::Grant(gm, Reward3.first, Reward3.second * factor);
    // With the lobby present the update is left to it. Without it, the reward chapter is moved on
    // by one here.
    if (LobbyUI* lobby = RewardStep::LobbyNow(gm))
        lobby->EpRewardUpdate(false);
    else
        gm.SetNowRewardChapter(gm.NowRewardChapter() + 1);
}

void Daruma_Box_Open::GetReward() {
    GameManager* gm = GameManager::Instance();
    // A claim needs a finished opening with rewards on view, and mbClaimed is set before any
    // credit so that a repeated tap pays nothing.
    if (!gm || mbClaimed || isOpen || !RewardsShowing()) return;
    mbClaimed = true;
    if (!GetRewardx2) {
        // Without an earned box nothing is credited, yet the popup still closes so the player is
        // not stuck in it.
        if (gm->IsEpReward() < 1)
            engine::LogError("Daruma_Box_Open: no earned box to open; nothing credited");
        else
            Spend(*gm, 1);
    }
    // Runs before the close, while the slots are still in place, because the flights take their
    // paths from the slots' positions.
    GrantAction();
    gm->SaveToCloud();
    ClickCloseButton();
}

// This is display only, since the credit is already done. Without the lobby's taps held, or with a
// slot missing, the flight is skipped and the claim still stands.
void Daruma_Box_Open::GrantAction() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    RewardStep::RefreshLobby(*gm);
    if (!RewardStep::HoldLobbyTaps(*gm)) return;
    GameObject* s1 = Reward_1_Obj.Get();
    GameObject* s2 = Reward_2_Obj.Get();
    GameObject* s3 = Reward_3_Obj.Get();
    if (!s1 || !s2 || !s3) return;
    // Two icons fly, for the first and second reward. The third slot merely supplies a position
    // for the second icon's path.
    RewardStep::FlyToStartButton(*gm, Reward_1_Icon.Get(),
                                 RewardStep::Midway(s1->WorldPosition(), s2->WorldPosition()));
    RewardStep::FlyToStartButton(*gm, Reward_2_Icon.Get(),
                                 RewardStep::Midway(s1->WorldPosition(), s3->WorldPosition()));
}

void Daruma_Box_Open::CB_GetReward() {
    // Not reached: nothing offers the doubled claim (see the header).
    GameManager* gm = GameManager::Instance();
    if (!gm || GetRewardx2 || mbClaimed || !RewardsShowing() || gm->IsEpReward() < 1) return;
    GetRewardx2 = true;
    Spend(*gm, 2);
    Shown(AD_Btn, false);
    if (auto* l = Reward_1_Label.Get()) l->SetText("X" + std::to_string(Reward1.second * 2));
    if (auto* l = Reward_2_Label.Get()) l->SetText("X" + std::to_string(Reward2.second * 2));
    if (auto* l = Reward_3_Label.Get()) l->SetText("X" + std::to_string(Reward3.second * 2));
}

void Daruma_Box_Open::ClickCloseButton() {
    if (mbClose) return;
    // Pending steps are cancelled first, so that a delayed call cannot show a button on a popup
    // that is closing.
    engine::tween::TweenManager::Instance().KillByOwner(this);
    if (SoundManager* sound = SoundManager::Instance()) sound->StopLoopEffectSourceSound();
    PlaySound("Effect_ButtonCancel");
    Shown(present_box, false);
    Close([this] { CB_Close(); });
}

void Daruma_Box_Open::CB_Close() {
    if (GameManager* gm = GameManager::Instance()) gm->HidePopup(GetGameObject());
}

void Daruma_Box_Open::OnDestroy() {
    // Covers a popup destroyed without being closed, for instance with its scene, so no tween
    // keeps working on it.
    engine::tween::TweenManager::Instance().KillByOwner(this);
    UIContainer::OnDestroy();
}

void Daruma_Box_Open::OnClick(GameObject* clicked) {
    // Every click waits for the opening to end.
    if (isOpen) return;
    const std::string name = clicked ? clicked->Name() : std::string();
    if (name == "Get_Btn") {
        PlaySound("Effect_ButtonNormal");
        OpenBox();
    } else if (name == "Reward_Btn") {
        PlaySound("Effect_ButtonNormal");
        GetReward();
    } else if (name == "BtnClose") {
        // Closing with rewards on view claims them, so a drawn reward is not lost by using the
        // close button.
        if (RewardsShowing())
            GetReward();
        else
            ClickCloseButton();
    }
    UIContainer::OnClick(clicked);
}

void Daruma_Box_Open::OnBackKey() {
    // The key follows the same rules as the close button: ignored during the opening, a claim once
    // rewards are showing, a plain close before that.
    if (isOpen) return;
    if (RewardsShowing())
        GetReward();
    else
        ClickCloseButton();
    UIContainer::OnBackKey();
}
