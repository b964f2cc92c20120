// The stage screen's feedback on play: the idle shine over the plain blocks, the combo text after a
// chain of special blocks and the shuffle banner of a board without a move (the board shake on big
// explosion sounds is the manager's, StageScreenState).
#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Singleton.h"
#include "engine/Time.h"
#include "game/blocks/BlockData.h"
#include "game/board/CellData.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/VoiceManager.h"
#include "game/ingame/ComboTextTween.h"
#include "game/ingame/FieldUI.h"
#include "ui/UISpriteAnimation.h"
#include "ui/UITweener.h"

using engine::GameObject;

namespace {
// A plain colour block on a cell with no cover: the blocks the idle shine runs over.
bool Shines(const GameManager& gm, const BlockData& b) {
    // A block with a special kind is left out here, so only the plain form of the six listed types
    // can shine.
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
    // The cell must have a back tile and no front tile. A missing cell counts as no shine, so a
    // block without a place on the board is skipped.
    const CellData* cell = gm.GetCellData(b.miNo.Get(), b.miCellIdx.Get());
    return cell && cell->mBType != TileType::None && cell->mFType == TileType::None;
}

// Turning the shine on also rewinds its sprite animation, so blocks switched on in the same pass
// start from the first frame together. A block without a shine object is passed over.
void SetShine(BlockData& b, bool on) {
    GameObject* shine = b.ShineBlock;
    if (!shine) return;
    shine->SetActive(on);
    if (on && b.ShineSpriteAni) {
        b.ShineSpriteAni->ResetToBeginning();
        b.ShineSpriteAni->Play();
    }
}

// Runs f over each block that passes Shines at the moment of the call. The list may hold null
// entries, which are skipped.
template <class F>
void EachShining(GameManager& gm, F&& f) {
    for (BlockData* b : gm.mBlockDataList)
        if (b && Shines(gm, *b)) f(*b);
}
}  // namespace

// --- The idle shine -------------------------------------------------------------------------------------

void FieldUI::ShineStart() {
    // Two flags keep repeated calls from stacking routines: StartShineTime is set during the wait
    // before the shine, and isShine holds the routine's handle until StopPopupOn clears it.
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->mSceneType != SceneType::Game || StartShineTime || isSkillActive || isShine) return;
    StartShineTime = true;
    isShine = gm->mStageTimers.StartRoutine(this, "Co_Shine", Co_Shine());
}

engine::Routine FieldUI::Co_Shine() {
    co_await engine::WaitForSeconds(static_cast<double>(ShineTimeStatic));
    StartShineTime = false;
    // The manager is looked up again after the wait instead of being kept across it, since it may
    // have gone in the meantime.
    GameManager* gm = engine::Registered<GameManager>::Get();
    if (!gm) co_return;
    // The board may have started moving or a skill pick may have begun during the wait.
    // StopPopupOn then clears isShine, without which ShineStart would refuse every later call.
    if (gm->mGameState != GameState::InputWait || isSkillActive) {
        StopPopupOn();
        co_return;
    }
    EachShining(*gm, [](BlockData& b) { SetShine(b, true); });
}

// Ends both phases of the shine, the wait and the running animation, and clears both flags so that
// ShineStart can begin a new wait. OnPress calls it for every press.
void FieldUI::StopPopupOn() {
    StopCoroutine("Co_Shine");
    isShine = 0;
    StartShineTime = false;
    if (GameManager* gm = GameManager::Instance()) EachShining(*gm, [](BlockData& b) { SetShine(b, false); });
}

// --- The combo text -------------------------------------------------------------------------------------

void FieldUI::CheckCombo() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // The tiers are tested from the top down, so the first match wins: a chain of 5 fails the test
    // for 6, passes the one for 4 and shows text 1. A chain of 0 or 1 shows nothing.
    const int chain = gm->chainGimCount;
    if (chain >= 6)
        ShowComboText(2, 3);
    else if (chain >= 4)
        ShowComboText(1, 3);
    else if (chain >= 2)
        ShowComboText(0, 3);
}

// The text's own tweens pop it, fade it and reset it (ComboTextTween), which lets the next one show.
void FieldUI::ShowComboText(int index, int /*max*/) {
    GameObject* holder = MentObj.Get();
    // While one text plays, further ones are dropped, not queued. The index is checked against the
    // holder's children because each text is one child, in tier order.
    if (playingCombo || !holder || index < 0 || index >= static_cast<int>(holder->ChildCount())) return;
    playingCombo = true;
    holder->Child(static_cast<size_t>(index))->SetActive(true);
}

// Keeps the text away from the side edges: x = -300 becomes -200 and x = 225 becomes 200, while x
// = 100 stays. The position is left alone while a text plays, so a running text does not jump.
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
            // A text with the tween component resets itself through it; one without it is simply
            // switched off.
            if (auto* tween = text->GetComponent<ComboTextTween>())
                tween->ResetComboTween();
            else
                text->SetActive(false);
        }
    }
    playingCombo = false;
}

// --- The shuffle banner ---------------------------------------------------------------------------------

void FieldUI::ShowShuffle() {
    if (GameObject* fade = ShuffleFade.Get()) fade->SetActive(true);
    engine::ui::UITweener* banner = mTween_Shuffle.Get();
    // Without a banner there is no tween to report its end, so the next step is called directly
    // and the board is still shuffled.
    if (!banner) {
        OnFinished_Shuffle();
        return;
    }
    banner->GetGameObject()->SetActive(true);
    // The callback holds a weak token beside the raw this pointer. If the screen is gone when the
    // tween ends, the token has expired and this is not touched.
    std::weak_ptr<char> life = LifeToken();
    banner->SetOnFinished([this, life] {
        if (!life.expired()) OnFinished_Shuffle();
    });
    banner->PlayForward();
    banner->ResetToBeginning();
}

void FieldUI::OnFinished_Shuffle() {
    if (GameManager* gm = GameManager::Instance())
        gm->mStageTimers.StartRoutine(this, "WaitHideShuffle", WaitHideShuffle());
}

engine::Routine FieldUI::WaitHideShuffle() {
    if (VoiceManager* voice = VoiceManager::Instance()) voice->RandomSuffleVoice(1.0f);
    if (GameManager* gm = GameManager::Instance()) gm->ShuffleBlock();
    co_await engine::WaitForSeconds(static_cast<double>(kShuffleShowSeconds));
    if (engine::ui::UITweener* banner = mTween_Shuffle.Get()) {
        // The callback must go before the reverse play: otherwise the end of the reverse tween
        // would call OnFinished_Shuffle again and start a second shuffle.
        banner->ClearOnFinished();
        banner->PlayReverse();
    }
    if (GameManager* gm = engine::Registered<GameManager>::Get()) gm->ShuffleShown();
    co_await engine::WaitForSeconds(static_cast<double>(kShuffleFadeSeconds));
    if (GameObject* fade = ShuffleFade.Get()) fade->SetActive(false);
    co_await engine::NextFrame();
}

// Takes the banner down at once from whatever step it is in. The routine is stopped and the
// callback cleared, so neither can carry the sequence on after the objects are hidden.
void FieldUI::HideShuffle() {
    StopCoroutine("WaitHideShuffle");
    if (GameObject* fade = ShuffleFade.Get()) fade->SetActive(false);
    if (engine::ui::UITweener* banner = mTween_Shuffle.Get()) {
        banner->ClearOnFinished();
        banner->SetEnabled(false);
        banner->GetGameObject()->SetActive(false);
    }
}
