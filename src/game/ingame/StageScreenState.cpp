// The stage screen's side of the game manager: the clear logo and the parts of the stage reached
// through an interface.
#include "game/ingame/StageScreenState.h"

#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/blocks/BlockData.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/ingame/ClearLogo.h"
#include "game/ingame/FieldUI.h"
#include "game/story/DialogManager.h"
#include "ui/UITexture.h"
#include "ui/UITweener.h"

void StageScreenState::ShowClearPopup() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopBGM();
        sound->PlayerEffectOneShot("Effect_StageClearLogo", 1.0f);
    }
    FieldUI* field = Hub().mFieldUI.Get();
    if (!field) return;
    if (engine::GameObject* logo = field->mClearLogoObj.Get()) {
        logo->SetActive(true);
        // The logo's own animation plays each time it shows.
        if (auto* tween = logo->GetComponent<engine::ui::UITweener>()) {
            tween->ResetToBeginning();
            tween->PlayForward();
        }
    }
    if (ClearLogo* logo = field->mClearLogo.Get()) logo->Show();
}

void StageScreenState::StartStageOnScreen() {
    if (FieldUI* field = Hub().mFieldUI.Get()) field->StartStage();
}

void StageScreenState::SkillIconIdle() {
    skillIconOnOff = -1;
    skillIconActive = false;
}

void StageScreenState::SkillIconArmed(int k) {
    skillIconOnOff = k;
    skillIconActive = true;
}

void StageScreenState::ShowSwapPick(BlockData* block) {
    if (FieldUI* field = Hub().mFieldUI.Get()) field->ShowSwapPick(block);
}

void StageScreenState::HideSwapPick() {
    if (FieldUI* field = Hub().mFieldUI.Get()) field->HideSwapPick();
}

void StageScreenState::ResetForStage() {
    Effects().OffAllEffect();
    // Ended here because a shake still marked as running would make ShakeCamera ignore the next
    // stage's first request.
    StopShake();
    SkillIconIdle();
    // The shuffle banner's steps belong to the stage: none of them acts on the next one.
    if (FieldUI* field = Hub().mFieldUI.Get()) field->HideShuffle();
    chainGimCount = 0;
}

bool StageScreenState::CountChainGimmick() {
    // Once the clear show has begun the count stays as it is, and the caller learns this from the
    // false result.
    if (Hub().mbShowStageClear) return false;
    ++chainGimCount;
    return true;
}

namespace {
// Without a stage screen the display and the boosts show nothing.
struct NoDisplay final : HeadsUpDisplay, StageBoosts {
    void ClearMissionSlots() override {}
    void SettingMissionText() override {}
    void UpdateText() override {}
    void UpdateMissionText(int, int) override {}
    void SettingMissionPopUpIcon(int, engine::GameObject*) override {}
    void SettingMissionClear(int) override {}
    // The one call here that must return a value: callers still get a position for the slot,
    // although no goal is drawn.
    engine::Vector3 GetGoalPositionByMissionIndex(int slot) override { return FixedGoalPosition(slot); }
    void Co_BoostOne() override {}
};
NoDisplay gNoDisplay;
// While the application quits there is no talk manager: nothing is said.
struct NoTalk final : StageTalk {
    void GameResetDialogData() override {}
    void Game_StartTalk() override {}
    void GameAllStopDialog() override {}
    void ChangeSceneStopTalk() override {}
    void CheckChainGimmic() override {}
    void StartFiveMove() override {}
    void StartFieldTalk() override {}
};
NoTalk gNoTalk;
}  // namespace

// The choice is made afresh on each call, so a reference kept by a caller would miss a later
// UseHud or a change of stage screen.
HeadsUpDisplay& StageScreenState::Hud() {
    if (mHud) return *mHud;
    if (FieldUI* field = Hub().mFieldUI.Get()) return *field;
    return gNoDisplay;
}

StageBoosts& StageScreenState::Boosts() {
    if (mBoosts) return *mBoosts;
    if (FieldUI* field = Hub().mFieldUI.Get()) return *field;
    return gNoDisplay;
}

StageEffects& StageScreenState::Effects() {
    // The StageEffects base is private, so this conversion, allowed only inside the class, is how
    // outside callers reach the overrides below.
    return mEffects ? *mEffects : *this;
}

StageTalk& StageScreenState::Talk() {
    if (mTalk) return *mTalk;
    if (DialogManager* talk = DialogManager::Instance()) return *talk;
    return gNoTalk;
}

void StageScreenState::CheckMissionBlockEffect(MissionType mission, BlockType block, TileType paint,
                                               const engine::Vector3& world) {
    // Naming RulesState fixes which class's function runs, so the call does not come back to this
    // override.
    Hub().RulesState::CheckMissionBlockEffect(mission, block, paint, world);
}

// --- The stage feedback: the board shake here, the rest on the stage screen -------------------------

void StageScreenState::ShakeCamera(float duration_, float amount_) {
    FieldUI* field = Hub().mFieldUI.Get();
    engine::GameObject* center = field ? field->mCenterObj.Get() : nullptr;
    if (!center) {
        IsShake = false;
        return;
    }
    // Leaving before originalPos is written matters: mid-shake the container is displaced, and
    // recording that spot would make StopShake restore it to the wrong place.
    if (IsShake) return;
    IsShake = true;
    shakeDuration = duration_;
    shakeAmount = amount_;
    originalPos = center->WorldPosition();
}

void StageScreenState::CheckShake() {
    if (!IsShake) return;
    FieldUI* field = Hub().mFieldUI.Get();
    engine::GameObject* center = field ? field->mCenterObj.Get() : nullptr;
    if (!center) {
        IsShake = false;
        return;
    }
    // Time is tested before it is reduced, so the last displaced frame may overrun. With 0.1 s
    // left and frames of 0.04 s, three frames displace (0.1, 0.06, 0.02) and the fourth, at -0.02,
    // restores the position.
    if (shakeDuration > 0.0f) {
        // A point inside the unit sphere.
        engine::Vector3 p;
        // Draws from the enclosing cube until a point falls inside the sphere, which favours no
        // direction. The corner (1, 1, 1) has a squared length of 3 and is drawn again; about half
        // of all draws pass.
        do {
            p = {mCosmeticRng.Range(-1.0f, 1.0f), mCosmeticRng.Range(-1.0f, 1.0f),
                 mCosmeticRng.Range(-1.0f, 1.0f)};
        } while (p.x * p.x + p.y * p.y + p.z * p.z > 1.0f);
        // Offset from the recorded position, not the current one, so displacements never add up
        // and stay within shakeAmount.
        center->SetWorldPosition(originalPos + p * shakeAmount);
        shakeDuration -= engine::Time::DeltaTime();
    } else {
        StopShake();
    }
}

void StageScreenState::StopShake() {
    // Without a running shake originalPos may be unset or out of date, so the container must not
    // be moved to it.
    if (!IsShake) return;
    shakeDuration = 0.0f;
    IsShake = false;
    FieldUI* field = Hub().mFieldUI.Get();
    if (engine::GameObject* center = field ? field->mCenterObj.Get() : nullptr)
        center->SetWorldPosition(originalPos);
}

void StageScreenState::StartShineTimer() {
    if (FieldUI* field = Hub().mFieldUI.Get()) field->StartShineTimer();
}

void StageScreenState::ShineStart() {
    FieldUI* field = Hub().mFieldUI.Get();
    if (!field) return;
    // The board is idle: an advertisement's reward queued meanwhile lands first.
    field->ApplyADReward();
    field->ShineStart();
}

void StageScreenState::CheckCombo() {
    if (FieldUI* field = Hub().mFieldUI.Get()) field->CheckCombo();
}

void StageScreenState::SettingComboPos(const engine::Vector3& local) {
    if (FieldUI* field = Hub().mFieldUI.Get()) field->SettingComboPos(local);
}
