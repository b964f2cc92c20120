// The stage screen's touch handlers: a drag on a block asks the rules for a swap, the back key disarms
// a skill or asks to quit, and clicks on the screen's controls by their object name.
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Singleton.h"
#include "engine/Time.h"
#include "game/blocks/BlockData.h"
#include "game/core/FakeLoading.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/ingame/FieldUI.h"
#include "game/story/DialogManager.h"

using engine::GameObject;

namespace {
constexpr const char* kBlockTag = "Block";

bool CurtainUp() {
    const FakeLoading* curtain = engine::Registered<FakeLoading>::Get();
    return curtain && curtain->isLoading;
}

bool IsBlock(const GameObject* object) {
    return object && object->CompareTag(kBlockTag);
}

bool AnyArmed(const FieldUI& ui) {
    for (bool armed : ui.mabSK_Enable)
        if (armed) return true;
    return false;
}
}  // namespace

bool FieldUI::HasTouchFocus() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->HasUIFocus(GetGameObject());
}

void FieldUI::OnDragStart(GameObject* object) {
    StopPopupOn();
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // The curtain, a completed stage, a state other than InputWait, a move being taken, an armed skill
    // and the intro are the rules' refusals; the tag and the focus are the screen's.
    if (!gm->IsSwapInputOpen() || !IsBlock(object) || !HasTouchFocus()) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayerEffectOneShot("Effect_BlockMove", 1.0f);
    gm->HintClear(true);
    mbDrag = true;
    mDragStartObj = object;
    mDragDelta = {0.0f, 0.0f};
    mDragDir = Direction::None;
    UIContainer::OnDragStart(object);
}

void FieldUI::OnDrag(GameObject* object, engine::Vector2 delta) {
    if (CurtainUp()) return;
    StopPopupOn();
    if (!mbDrag || !IsBlock(object) || bShowMission) return;
    mDragDelta += delta;
    if (std::fabs(mDragDelta.x) > kDragThreshold)
        mDragDir = mDragDelta.x > 0.0f ? Direction::Right : Direction::Left;
    else if (std::fabs(mDragDelta.y) > kDragThreshold)
        mDragDir = mDragDelta.y > 0.0f ? Direction::Up : Direction::Down;
    if (mDragDir == Direction::None) {
        UIContainer::OnDrag(object, delta);
        return;
    }
    GameManager* gm = GameManager::Instance();
    // Made late, the request is held to everything the drag's start was held to: it never slips into a
    // completed stage, a move being taken, an armed skill or under a popup.
    if (gm && gm->mGameState == GameState::InputWait && gm->IsSwapInputOpen() && HasTouchFocus()) {
        mbDrag = false;  // one request per drag, refused or not
        GameObject* start = mDragStartObj.Get();
        if (BlockData* block = start ? start->GetComponent<BlockData>() : nullptr)
            gm->RequestSwap(block, mDragDir);
    }
    UIContainer::OnDrag(object, delta);
}

void FieldUI::OnDragEnd(GameObject* object) {
    StopPopupOn();
    if (CurtainUp() || !IsBlock(object) || AnyArmed(*this) || bShowMission) return;
    if (GameManager* gm = GameManager::Instance()) gm->HintClear(false);
    mbDrag = false;
    UIContainer::OnDragEnd(object);
}

void FieldUI::OnBackKey() {
    if (FinalStart || bShowMission) return;
    CancelPendingSkill();
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->mGameState != GameState::InputWait) return;
    if (AnyArmed(*this)) {
        DisableButton();
        return;
    }
    gm->CB_QuitPopup();
    UIContainer::OnBackKey();
}

void FieldUI::OnClick(GameObject* clicked) {
    StopPopupOn();
    if (!clicked || CurtainUp() || bShowMission) return;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const std::string& name = clicked->Name();
    if (FinalStart) {
        // The finale: only its skip control, which speeds the clock up to twice at most.
        if (name == "CollSKip") {
            if (engine::Time::TimeScale() < 2.0f)
                engine::Time::SetTimeScale(engine::Time::TimeScale() + 1.0f);
            if (GameObject* label = SkipLabel.Get()) label->SetActive(false);
        }
        return;
    }
    if (gm->mGameState == GameState::ShuffleWait) return;
    if (name == "BtnRetry" || name == "BtnSwap" || name == "GameInRight_Texture") {
        // No action of their own.
    } else if (name == "BtnOption") {
        if (gm->mGameState == GameState::InputWait) {
            DisableButton();
            gm->ShowPausePopup([gm] { gm->CB_QuitPopup(); }, [gm] { gm->CB_MsgRetry(); },
                               [gm] { gm->CB_ResultUI_Next(); });
        }
    } else if (name.size() == 8 && name.compare(0, 7, "BtnItem") == 0 && name[7] >= '1' && name[7] <= '4') {
        OnClickSkill(name[7] - '1');
    } else if (name == "Fade" || name == "SkillPopupCloseBtn" || name == "CloseBtn") {
        DisableButton();
    } else if (name == "BtnAD") {
        OnClickADBtn();
    } else if (name == "GameIn_Texture") {
        // Tavrin's special talk: another track, then the bubbles take no more taps.
        if (DialogManager* talk = DialogManager::Instance()) {
            talk->ActionSpecialTalk(true, talk->game_ActiveTalkIndex);
            talk->Toggle_TalkBoxCollider(false);
        }
    } else {
        return;
    }
    UIContainer::OnClick(clicked);
}
