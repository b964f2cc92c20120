// The stage screen's feedback on play: the idle shine over the plain blocks, the combo text after a
// chain of special blocks, and the board shake on big explosion sounds.
#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Singleton.h"
#include "engine/Time.h"
#include "game/blocks/BlockData.h"
#include "game/board/CellData.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/ingame/FieldUI.h"
#include "tween/TransformTweens.h"
#include "tween/TweenManager.h"
#include "ui/UISpriteAnimation.h"

using engine::GameObject;

namespace {
// A plain colour block on a cell with no cover: the blocks the idle shine runs over.
bool Shines(const GameManager& gm, const BlockData& b) {
    if (b.mSType != SBlockType::None) return false;
    switch (static_cast<int>(b.mType)) {
        case 1:
        case 7:
        case 13:
        case 19:
        case 25:
        case 31:
            break;
        default:
            return false;
    }
    const CellData* cell = gm.GetCellData(b.miNo.Get(), b.miCellIdx.Get());
    return cell && cell->mBType != TileType::None && cell->mFType == TileType::None;
}

void SetShine(BlockData& b, bool on) {
    GameObject* shine = b.ShineBlock;
    if (!shine) return;
    shine->SetActive(on);
    if (on && b.ShineSpriteAni) {
        b.ShineSpriteAni->ResetToBeginning();
        b.ShineSpriteAni->Play();
    }
}

template <class F>
void EachShining(GameManager& gm, F&& f) {
    for (BlockData* b : gm.mBlockDataList)
        if (b && Shines(gm, *b)) f(*b);
}
}  // namespace

// --- The idle shine -------------------------------------------------------------------------------------

void FieldUI::ShineStart() {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->mSceneType != SceneType::Game || StartShineTime || isSkillActive || isShine) return;
    StartShineTime = true;
    isShine = gm->mStageTimers.StartRoutine(this, "Co_Shine", Co_Shine());
}

engine::Routine FieldUI::Co_Shine() {
    co_await engine::WaitForSeconds(static_cast<double>(ShineTimeStatic));
    StartShineTime = false;
    GameManager* gm = engine::Registered<GameManager>::Get();
    if (!gm) co_return;
    if (gm->mGameState != GameState::InputWait || isSkillActive) {
        StopPopupOn();
        co_return;
    }
    EachShining(*gm, [](BlockData& b) { SetShine(b, true); });
}

void FieldUI::StopPopupOn() {
    StopCoroutine("Co_Shine");
    isShine = 0;
    StartShineTime = false;
    if (GameManager* gm = GameManager::Instance()) EachShining(*gm, [](BlockData& b) { SetShine(b, false); });
}

// --- The combo text -------------------------------------------------------------------------------------

namespace {
constexpr float kComboPop = 0.25f;   // the text grows in
constexpr float kComboHold = 0.65f;  // and stays before it goes
}  // namespace

void FieldUI::CheckCombo() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const int chain = gm->chainGimCount;
    if (chain >= 6)
        ShowComboText(2, 3);
    else if (chain >= 4)
        ShowComboText(1, 3);
    else if (chain >= 2)
        ShowComboText(0, 3);
}

void FieldUI::ShowComboText(int index, int /*max*/) {
    GameObject* holder = MentObj.Get();
    GameManager* gm = GameManager::Instance();
    if (playingCombo || !holder || !gm || index < 0 || index >= static_cast<int>(holder->ChildCount()))
        return;
    playingCombo = true;
    GameObject* text = holder->Child(static_cast<size_t>(index));
    text->SetActive(true);
    text->SetLocalScale(engine::Vector3::One() * 0.6f);
    std::weak_ptr<char> life = LifeToken();
    auto pop = engine::tween::TransformTweens::Scale(text, engine::Vector3::One(), kComboPop);
    if (!pop) return;
    pop->OnComplete([this, life] {
        if (life.expired()) return;
        if (GameManager* g = engine::Registered<GameManager>::Get())
            g->mStageTimers.DelayedCall(kComboHold, this, [this] { ResetComboTween(); });
    });
    gm->mStageTimers.Own(pop);
}

void FieldUI::SettingComboPos(engine::Vector3 pos) {
    GameObject* holder = MentObj.Get();
    if (playingCombo || !holder) return;
    if (pos.x < -225.0f)
        pos.x = -200.0f;
    else if (pos.x >= 225.0f)
        pos.x = 200.0f;
    holder->SetLocalPosition(pos);
}

void FieldUI::HideComboText() {
    ResetComboTween();
}

void FieldUI::ResetComboTween() {
    if (GameObject* holder = MentObj.Get()) {
        for (size_t i = 0; i < holder->ChildCount(); ++i) {
            GameObject* text = holder->Child(i);
            engine::tween::TweenManager::Instance().Kill(text);
            text->SetLocalScale(engine::Vector3::One());
            text->SetActive(false);
        }
    }
    playingCombo = false;
}
