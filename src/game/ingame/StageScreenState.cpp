// The stage screen's side of the game manager: the clear logo and the stage tutorials' seams.
#include "game/ingame/StageScreenState.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/ingame/ClearLogo.h"
#include "game/ingame/FieldUI.h"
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

void StageScreenState::Init_Tutorial() {
    if (mStageScreenHooks.initTutorial) mStageScreenHooks.initTutorial();
}

bool StageScreenState::CheckTutorial() {
    return mStageScreenHooks.checkTutorial && mStageScreenHooks.checkTutorial();
}

void StageScreenState::StartTutorial() {
    if (mStageScreenHooks.startTutorial) mStageScreenHooks.startTutorial();
}

void StageScreenState::ShakeCamera(float duration_, float amount_) {
    FieldUI* field = Hub().mFieldUI.Get();
    engine::GameObject* center = field ? field->mCenterObj.Get() : nullptr;
    if (!center) {
        IsShake = false;
        return;
    }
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
    if (shakeDuration > 0.0f) {
        // A point inside the unit sphere.
        engine::Vector3 p;
        do {
            p = {mCosmeticRng.Range(-1.0f, 1.0f), mCosmeticRng.Range(-1.0f, 1.0f),
                 mCosmeticRng.Range(-1.0f, 1.0f)};
        } while (p.x * p.x + p.y * p.y + p.z * p.z > 1.0f);
        center->SetWorldPosition(originalPos + p * shakeAmount);
        shakeDuration -= engine::Time::DeltaTime();
    } else {
        StopShake();
    }
}

void StageScreenState::StopShake() {
    if (!IsShake) return;
    shakeDuration = 0.0f;
    IsShake = false;
    FieldUI* field = Hub().mFieldUI.Get();
    if (engine::GameObject* center = field ? field->mCenterObj.Get() : nullptr)
        center->SetWorldPosition(originalPos);
}
