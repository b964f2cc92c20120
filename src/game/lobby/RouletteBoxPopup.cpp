/*
 * Runs one showing of the daily roulette, from drawing the slot to handing over its reward. Show
 * draws SlotIndex and offers either the spin button or the countdown; a tap then leads through
 * SpinStart and RollRoulette to the coroutine lol, which turns the plate from a precomputed table
 * and calls SpinEnd for the credit. ClickCloseButton starts the icon's flight and CB_Close hides
 * the popup. Angle, credit and flight all read SlotIndex, so it must not change after Show.
 * spinNow shuts out taps and the back key while the plate turns.
 */
#include "game/lobby/RouletteBoxPopup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/TemplateContext.h"
#include "engine/Time.h"
#include "game/core/EncryptedPlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/core/VoiceManager.h"
#include "game/ingame/PopupSteps.h"
#include "game/lobby/LobbyUI.h"
#include "game/lobby/RewardStep.h"
#include "game/story/RecollectionTextureLoader.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"
#include "ui/UITexture.h"
#include "ui/UITweener.h"

using engine::GameObject;

namespace {
using popupsteps::PlaySound;
using popupsteps::SetMsg;

void Shown(const engine::Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get()) g->SetActive(on);
}

// Both the table's time step and the divisor of its lookup. The levels in Profile change once per
// step, so another value here would change the spin's shape and total, not just its resolution.
constexpr float kStep = 1.0f / 60.0f;

// The plate's angle after each 60th of a second of the spin's speed profile for one slot.
const std::vector<float>& Profile(int slot) {
    // Built on the first request for a slot and kept, so the returned reference stays valid. The
    // slot must lie in 0..5; SpinAngle checks that before calling.
    static std::array<std::vector<float>, RouletteBoxPopup::kSlotCount> cache;
    std::vector<float>& at = cache[static_cast<size_t>(slot)];
    if (!at.empty()) return at;
    const float offset = 10.0f * static_cast<float>(slot);
    const float speed = 6.0f;
    float base = 1.0f, level = 0.0f, angle = 0.0f;
    at.push_back(0.0f);
    for (int frame = 0;; ++frame) {
        const float t = static_cast<float>(frame) * kStep;
        // At full base a step turns 6 x 60 / 60 = 6 degrees. Over the whole spin the base levels
        // sum to 14400, which at 0.1 degree each gives 1440.
        if (t < 1.467f) {
            angle += speed * base * kStep;
            if (base < 60.0f) base += 1.0f;
        } else if (t < 2.48f) {
            // The slot's extra level is what separates the end angles: rising to 10 x slot and
            // falling back, it sums to 600 x slot, or 60 degrees per slot. Slot 5 needs 50 steps
            // to reach its offset, and the phase has 60.
            angle += speed * (base + level) * kStep;
            if (level < offset) level += 1.0f;
        } else if (t < 3.48f) {
            angle += speed * (base + level) * kStep;
            if (level > 0.0f) level -= 1.0f;
        } else if (t < RouletteBoxPopup::kSpinSeconds) {
            // The base needs 120 steps of 0.5 to fall from 60 to 0, which is what this phase
            // holds, so the plate slows to rest instead of stopping abruptly.
            angle += speed * base * kStep;
            if (base > 0.0f) base -= 0.5f;
        } else {
            break;
        }
        at.push_back(angle);
    }
    return at;
}
}  // namespace

void RouletteBoxPopup::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    UIContainer::Configure(def, ctx);
    ctx.Bind(def, "sTitle", sTitle);
    ctx.Bind(def, "sTitle_Ex", sTitle_Ex);
    ctx.Bind(def, "sBtnClose", sBtnClose);
    ctx.Bind(def, "sBtnRoll", sBtnRoll);
    ctx.Bind(def, "RollBtn", RollBtn);
    ctx.Bind(def, "CloseCross", CloseCross);
    ctx.Bind(def, "CloseBtn", CloseBtn);
    ctx.Bind(def, "AD_Btn", AD_Btn);
    ctx.Bind(def, "RoulettePlate", RoulettePlate);
    ctx.Bind(def, "Needle", Needle);
    ctx.Bind(def, "RouletteEffect", RouletteEffect);
    ctx.Bind(def, "Center_Texture", Center_Texture);
    // SloatItem has a fixed size: entries beyond six are dropped and missing ones leave their
    // reference empty. The order in the definition matters, as the position is the slot number.
    std::vector<GameObject*> slots;
    if (ctx.BindList(def, "SloatItem", slots))
        for (size_t i = 0; i < slots.size() && i < SloatItem.size(); ++i) SloatItem[i] = slots[i];
    std::vector<engine::ui::UITexture*> lights;
    // The order of the lights matters too: Co_Light alternates them by even and odd position.
    if (ctx.BindList(def, "LightObj", lights))
        for (engine::ui::UITexture* light : lights) LightObj.emplace_back(light);
}

std::vector<std::string> RouletteBoxPopup::RequiredPaths() const {
    return {"Popup/Plate", "Popup/Button/Get_Btn", "Popup/Button/CloseBtn"};
}

float RouletteBoxPopup::SpinAngle(int slot, float t) {
    if (slot < 0 || slot >= kSlotCount) return 0.0f;
    if (t >= kSpinSeconds) return FinalAngle(slot);
    if (t <= 0.0f) return 0.0f;
    const std::vector<float>& at = Profile(slot);
    const float x = t / kStep;
    // Held at the last but one entry so that at[i + 1] exists. The table has 330 entries; t = 5.47
    // gives x = 328.2, so entries 328 and 329 are blended.
    const size_t i = std::min(static_cast<size_t>(x), at.size() - 2);
    const float f = std::clamp(x - static_cast<float>(i), 0.0f, 1.0f);
    const float angle = at[i] + (at[i + 1] - at[i]) * f;
    // The table already sums to the final angle but for float rounding; the scaling removes that
    // rest, so the plate does not jump visibly when lol sets FinalAngle.
    return angle * FinalAngle(slot) / at.back();
}

// Seconds are cut off, not rounded: 3725 gives "01 : 02" and 59 gives "00 : 00". Negative input
// counts as zero.
std::string RouletteBoxPopup::CountdownText(int seconds) {
    seconds = std::max(seconds, 0);
    char text[32];
    std::snprintf(text, sizeof text, "%02d : %02d", seconds / 3600, (seconds % 3600) / 60);
    return text;
}

// The slot order differs from the item order, so a slot number cannot be passed on as an item
// index: slots 2, 3 and 4 credit items 0, 3 and 1. The multiple scales every slot; with m = 2 slot
// 0 gives 200 coins.
bool RouletteBoxPopup::CreditSlot(GameManager& gm, int slot, int m) {
    switch (slot) {
        case 0:
            RewardStep::AddCoins(gm, 100 * m);
            return true;
        case 1:
            RewardStep::AddBoost(gm, 0, m);
            return true;
        case 2:
            RewardStep::AddItem(gm, 0, m);
            return true;
        case 3:
            RewardStep::AddItem(gm, 3, m);
            return true;
        case 4:
            RewardStep::AddItem(gm, 1, m);
            return true;
        case 5:
            RewardStep::AddBoost(gm, 1, m);
            return true;
        default:
            engine::LogError("RouletteBoxPopup: slot " + std::to_string(slot) + " credits nothing");
            return false;
    }
}

void RouletteBoxPopup::Localizing_Funtion() {
    SetMsg(sTitle, "RouletteTitle");
    SetMsg(sTitle_Ex, "RouletteDesc");
    SetMsg(sBtnRoll, "RouletteBtn_Bottom");
    SetMsg(sBtnClose, "Popup_DarumaBoxPopup_OpenAfter");
}

void RouletteBoxPopup::ChangeLanguage() {
    Localizing_Funtion();
    UIContainer::ChangeLanguage();
}

// The final angle is four full turns plus 60 degrees per slot, so slot 3 comes to rest at 180
// degrees.
void RouletteBoxPopup::SetPlateAngle(float degrees) {
    if (GameObject* plate = RoulettePlate.Get()) plate->SetLocalRotation({0, 0, degrees});
}

void RouletteBoxPopup::Show() {
    ShowInit(150, true);
    multiple = 1;
    SetBtnObject(RollBtn.Get());
    SetBtnObject(CloseCross.Get());
    SetBtnObject(CloseBtn.Get());
    Shown(RollBtn, true);
    Shown(CloseBtn, false);
    Shown(RouletteEffect, false);
    Shown(AD_Btn, false);
    // The result is fixed here, before any tap; the spin only plays it out.
    SlotIndex = engine::Random::Range(0, kSlotCount);
    SetPlateAngle(0.0f);
    Time_Secend = 0.0f;
    isRollRoulette = false;
    const GameManager* gm = GameManager::Instance();
    // Without a manager the spin counts as unused and the button appears, but SpinStart then does
    // nothing.
    const bool used = gm && gm->isUseSpin();
    // The lights step every 0.1 s while a spin is there, every second once it is used.
    EffectTime = used ? 1.0f : 0.1f;
    Localizing_Funtion();
    StartLight();
    if (used) {
        // Comes after Localizing_Funtion because both write the close button's label, and the
        // countdown has to win.
        StartCoroutine("TimeText", TimeText());
        Shown(RollBtn, false);
        Shown(CloseBtn, true);
        if (auto* center = Center_Texture.Get())
            center->SetTexture(RecollectionTextureLoader::Spin_Panel_Nerel_CenterTexture("GoBack"));
        if (VoiceManager* voice = VoiceManager::Instance()) voice->Play_Voice("Voice_Roulette_Warning", 1.0f);
    } else {
        if (auto* center = Center_Texture.Get())
            center->SetTexture(RecollectionTextureLoader::Spin_Panel_Nerel_CenterTexture("Rolling"));
        Shown(RouletteEffect, true);
    }
}

void RouletteBoxPopup::StartLight() {
    RestartCoroutine("Co_Light", Co_Light());
}

engine::Routine RouletteBoxPopup::Co_Light() {
    const std::string on = RecollectionTextureLoader::EffectLight_PanelSpin("on");
    const std::string off = RecollectionTextureLoader::EffectLight_PanelSpin("off");
    // With an odd count the last light stays as it is.
    const size_t pairs = LightObj.size() / 2;
    // Sets every second light from position 0 or 1. The highest index reached is 2 x pairs - 1, so
    // it stays inside the list for odd counts and for an empty one.
    auto set = [this, pairs](size_t first, const std::string& texture) {
        for (size_t k = 0; k < pairs; ++k)
            if (auto* light = LightObj[first + 2 * k].Get()) light->SetTexture(texture);
    };
    for (;;) {
        set(1, off);
        set(0, on);
        co_await engine::WaitForSeconds(EffectTime);
        set(0, off);
        set(1, on);
        co_await engine::WaitForSeconds(EffectTime);
    }
}

engine::Routine RouletteBoxPopup::TimeText() {
    for (;;) {
        const GameManager* gm = GameManager::Instance();
        if (!gm) co_return;
        TotalTime = CountdownText(gm->SpinTimeCount());
        if (auto* label = sBtnClose.Get()) label->SetText(TotalTime);
        // Real time keeps the countdown going whatever the game's time scale; the shown minute can
        // lag by up to ten seconds.
        co_await engine::WaitForSecondsRealtime(10.0);
    }
}

void RouletteBoxPopup::SpinStart() {
    GameManager* gm = GameManager::Instance();
    // isRollRoulette stays set after the spin and only Show clears it, so one showing spins at
    // most once, even before the used mark is stored.
    if (!gm || gm->isUseSpin() || isRollRoulette || spinNow) return;
    PlaySound("Effect_ButtonNormal");
    spinNow = true;
    Shown(CloseBtn, false);
    Shown(RollBtn, false);
    PlaySound("Effect_RollingPan");
    RollRoulette();
}

void RouletteBoxPopup::RollRoulette() {
    isRollRoulette = true;
    StartCoroutine("lol", lol());
}

engine::Routine RouletteBoxPopup::lol() {
    spinNow = true;
    Speed = 6.0f;
    Time_Secend = 0.0f;
    for (;;) {
        // Time is summed from frame deltas, so a long frame skips ahead in the table instead of
        // prolonging the spin. The angle for the passed end is set after the loop.
        if (Time_Secend >= kSpinSeconds) break;
        SetPlateAngle(SpinAngle(SlotIndex, Time_Secend));
        co_await engine::NextFrame();
        Time_Secend += engine::Time::DeltaTime();
    }
    SetPlateAngle(FinalAngle(SlotIndex));
    // No wait lies between here and SpinEnd, so unlocking the buttons and crediting the slot
    // happen in the same resumption of the coroutine.
    spinNow = false;
    Shown(CloseBtn, true);
    if (SlotIndex >= 0 && SlotIndex < kSlotCount)
        if (GameObject* slot = SloatItem[static_cast<size_t>(SlotIndex)].Get())
            for (engine::ui::UITweener* pulse : slot->GetComponents<engine::ui::UITweener>())
                pulse->SetEnabled(true);
    StartLight();
    SpinEnd();
}

void RouletteBoxPopup::SpinEnd() {
    GameManager* gm = GameManager::Instance();
    if (!gm || mbCredited) return;
    // Set before the credit: a second call returns above, and MultipleReward can no longer change
    // the amount.
    mbCredited = true;
    {
        // The day's spin and its reward are stored together.
        EncryptedPlayerPrefs::OneCommit step;
        gm->SetisUseSpin(true);
        CreditSlot(*gm, SlotIndex, multiple);
    }
    RewardStep::Report(*gm, RewardStep::kRouletteScore);
    gm->SaveToCloud();
    if (LobbyUI* lobby = RewardStep::LobbyNow(*gm)) lobby->StartTimeTextLabelUpdate();
}

void RouletteBoxPopup::GrantAction() {
    GameManager* gm = GameManager::Instance();
    // The reward was already credited in SpinEnd; this is display only, so leaving early outside
    // the lobby loses nothing.
    if (!gm || !RewardStep::HoldLobbyTaps(*gm)) return;
    // Coins (slot 0) have no flight and only refresh the counters. The check also keeps the index
    // into SloatItem in range.
    if (SlotFlies(SlotIndex)) {
        GameObject* slot = SloatItem[static_cast<size_t>(SlotIndex)].Get();
        const engine::ui::UISprite* icon =
            slot ? slot->GetComponentInChildren<engine::ui::UISprite>() : nullptr;
        const GameObject* from = RoulettePlate.Get();
        if (from) RewardStep::FlyToStartButton(*gm, icon, from->WorldPosition());
    }
    RewardStep::RefreshLobby(*gm);
}

void RouletteBoxPopup::MultipleReward() {
    // Nothing offers it: the advertisement button stays hidden. Only before the spin's credit.
    if (mbCredited) return;
    multiple = 2;
    Shown(AD_Btn, false);
}

void RouletteBoxPopup::ClickCloseButton() {
    if (mbClose || spinNow) return;
    // Runs before Close, while the plate's world position can still be read. A popup opened with
    // the spin already used skips it, as nothing was rolled.
    if (isRollRoulette && mbCredited) GrantAction();
    PlaySound("Effect_ButtonCancel");
    StopCoroutine("TimeText");
    Close([this] { CB_Close(); });
}

void RouletteBoxPopup::CB_Close() {
    // The lights are stopped here and not at the tap, so they keep blinking until Close calls
    // back.
    StopCoroutine("Co_Light");
    if (GameManager* gm = GameManager::Instance()) gm->HidePopup(GetGameObject());
}

void RouletteBoxPopup::OnClick(GameObject* clicked) {
    if (spinNow) return;
    const std::string name = clicked ? clicked->Name() : std::string();
    if (name == "Get_Btn")
        SpinStart();
    else if (name == "CloseBtn" || name == "BtnClose")
        ClickCloseButton();
    UIContainer::OnClick(clicked);
}

void RouletteBoxPopup::OnBackKey() {
    // Returns before the base class sees the key, so nothing can close the popup in the middle of
    // a spin.
    if (spinNow) return;
    ClickCloseButton();
    UIContainer::OnBackKey();
}
