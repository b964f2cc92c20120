// The stage screen's side of the game manager: the clear logo and the stage tutorials' seams.
#include "game/ingame/StageScreenState.h"

#include "engine/GameObject.h"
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

void StageScreenState::StartStageOnScreen() {
    if (FieldUI* field = Hub().mFieldUI.Get()) field->StartStage();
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
