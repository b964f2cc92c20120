// The block's looks and sounds beyond its plain sprite: the hint wobble, the idle shine, the shuffle
// jitter, the bomb pulse, the special animations frozen under ice, the death burst and sounds, the tint.
// None of it changes a rule: the jitter draws from a generator of its own.
#include <string>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "game/blocks/BlockData.h"
#include "game/blocks/BlockTween.h"
#include "game/board/CellData.h"
#include "game/board/CellFx.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/ingame/FieldUI.h"
#include "tween/TransformTweens.h"
#include "tween/Tween.h"
#include "ui/TweenScale.h"
#include "ui/UISprite.h"
#include "ui/UISpriteAnimation.h"

namespace {
using cellfx::Show;

// The generator is built on the first call from a fixed seed and then shared by the blocks that
// shake, so the offset a block gets depends on how many draws came before it.
engine::Rng& JitterRng() {
    static engine::Rng rng(0x6a177e5);
    return rng;
}

// Switches the animation off first and then rewinds it, so the sprite rests on frame 0. Null is
// accepted because callers pass an optional member or a component lookup unchecked.
void FreezeAnimation(engine::ui::UISpriteAnimation* ani) {
    if (!ani) return;
    ani->SetEnabled(false);
    ani->SetFrame(0);
}
}  // namespace

// --- Hint wobble ---------------------------------------------------------------------------------------

void BlockData::EnableHint(Direction _dir) {
    GameManager* gm = GameManager::Instance();
    // The place where the block stands now becomes the rest position that the legs are measured
    // from and that DisableHint puts back.
    mHintOriginPos = GetGameObject()->LocalPosition();
    // The shared count goes up once per block however often the hint is enabled; DisableHint takes
    // it down under the same flag, so the two stay paired.
    if (!isHintTweening) ++sHintsShowing;
    isHintTweening = true;
    // Without a given direction, the way is worked out from the block's own cell towards the
    // hint's target cell. If it stays None, HintLeg starts no tween, yet the block still counts as
    // hinting until DisableHint.
    if (_dir == Direction::None && gm) {
        const CellData* own = gm->GetCellData(miNo, miCellIdx);
        const CellData* target = gm->GetCellData(miNo, gm->iHintMoveIndex);
        if (own && target)
            _dir = GameManager::CheckHintBlockMoveDir(own->miX, own->miY, target->miX, target->miY);
    }
    mHintDir = _dir;
    HintLeg(true);
}

// Runs one leg of the wobble, and its completion starts the opposite leg. With the origin at x =
// 100 and direction Left, the out leg aims at 95 and the way back, where d is 0, at 100. Only the
// axis of the hint is replaced; the other coordinates keep their present values.
void BlockData::HintLeg(bool out) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    engine::Vector3 to = GetGameObject()->LocalPosition();
    const float d = out ? 5.0f : 0.0f;
    switch (mHintDir) {
        case Direction::Left:
            to.x = mHintOriginPos.x - d;
            break;
        case Direction::Right:
            to.x = mHintOriginPos.x + d;
            break;
        case Direction::Up:
            to.y = mHintOriginPos.y + d;
            break;
        case Direction::Down:
            to.y = mHintOriginPos.y - d;
            break;
        default:
            return;
    }
    // The handle is kept so that DisableHint can stop the leg in mid-flight. Without a handle
    // there is no completion callback, and the wobble ends here.
    mHintTween = gm->mStageTimers.Own(engine::tween::TransformTweens::LocalMove(GetGameObject(), to, 0.7f));
    if (!mHintTween) return;
    mHintTween->SetEase(engine::tween::Ease::OutBack);
    // Out, then back to the origin, then out again while the hint shows.
    mHintTween->OnComplete([this, out] {
        // A finished out leg leads to the way back even if the flag has dropped meanwhile; the
        // flag decides only whether another out leg follows.
        if (out || isHintTweening) HintLeg(!out);
    });
}

void BlockData::DisableHint() {
    // Done ahead of the guard, so the base image returns to unit scale even for a block that shows
    // no hint.
    if (mBaseImg) mBaseImg->GetGameObject()->SetLocalScale(engine::Vector3::One());
    if (!isHintTweening) return;
    isHintTweening = false;
    --sHintsShowing;
    // The tween has to end before the position is restored below, or its next update would move
    // the block off the origin again.
    if (mHintTween) {
        mHintTween->Pause();
        mHintTween->Kill();
        mHintTween.reset();
    }
    GetGameObject()->SetLocalPosition(mHintOriginPos);
}

// --- Idle shine ---------------------------------------------------------------------------------------

void BlockData::ShowShine() {
    if (!ShineBlock) return;
    if (ShineSpriteAni) {
        // Rewound before it is enabled, because the last run was stopped on frame 3, the very
        // frame Co_ShineWatch takes as the end.
        ShineSpriteAni->SetFrame(0);
        ShineSpriteAni->SetEnabled(true);
    }
    ShineBlock->SetActive(true);
    // The watch is what hides the shine after its run. Without a manager none is started, and the
    // shine object stays active until StopShine.
    if (GameManager* gm = GameManager::Instance())
        gm->mStageTimers.StartRoutine(this, "Co_ShineWatch", Co_ShineWatch());
}

// Looks at the animation every 0.1 s and ends the shine at a look that finds it on frame 3. A
// block without the animation component has its shine object hidden at the first look.
engine::Routine BlockData::Co_ShineWatch() {
    for (;;) {
        co_await engine::WaitForSeconds(0.1f);
        if (!ShineSpriteAni || ShineSpriteAni->Frame() == 3) {
            if (ShineSpriteAni) ShineSpriteAni->SetEnabled(false);
            Show(ShineBlock, false);
            co_return;
        }
    }
}

void BlockData::StopShine() {
    // Stopped under the name ShowShine started it with, so an old watch cannot cut short a shine
    // shown later.
    if (IsCoroutineRunning("Co_ShineWatch")) StopCoroutine("Co_ShineWatch");
    if (ShineSpriteAni) {
        ShineSpriteAni->SetFrame(0);
        ShineSpriteAni->SetEnabled(false);
    }
    Show(ShineBlock, false);
}

// --- Shuffle jitter ------------------------------------------------------------------------------------

void BlockData::StartShakeBlockObj() {
    // The rest position has to be taken before the first jitter, since CheckShuffleShake places
    // the block relative to it and StopShakeBlock returns the block to it.
    mOriginalPos = GetGameObject()->LocalPosition();
    mbShake = true;
}

void BlockData::CheckShuffleShake() {
    if (!mbShake) return;
    // A point inside the unit sphere, drawn by rejection.
    engine::Rng& rng = JitterRng();
    engine::Vector3 p;
    // The point (0.9, 0.9, 0.9) has a squared length of 2.43 and is drawn again; (0.5, 0.5, 0.5)
    // gives 0.75 and is kept. About half of the cube lies inside the sphere, so two tries are
    // enough on average.
    do {
        p = {rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)};
    } while (p.x * p.x + p.y * p.y + p.z * p.z > 1.0f);
    // The offset is at most 2 units and is added to the stored rest position, not the current one,
    // so the jitter does not drift over time.
    GetGameObject()->SetLocalPosition(mOriginalPos + p * 2.0f);
}

// The stored position is written back without looking at mbShake, so StartShakeBlockObj must have
// run first for this block.
void BlockData::StopShakeBlock() {
    mbShake = false;
    GetGameObject()->SetLocalPosition(mOriginalPos);
}

// --- Death burst, sounds and tint ---------------------------------------------------------------------

void BlockData::ShowEffect() {
    if (mType == BlockType::Bubble_CancerLv1 || mType == BlockType::Bubble_CancerLv2 ||
        mType == BlockType::Bubble_CancerLv3)
        return;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const engine::Vector3 at = GetGameObject()->WorldPosition();
    StageEffects& effects = gm->Effects();
    effects.AddPangEffect(mType, at, 0.1f);
    // A bomb gets only the burst of its type here; BombPang asks for the bomb's own burst through
    // AddPangBombEffect.
    if (mSType != SBlockType::Bomb && mSType != SBlockType::None) effects.AddPangEffect(mSType, at, 0.1f);
}

// A null result means no sound of this sort, which PlaySoundEffect tests before it plays anything.
const char* BlockData::SpecialSoundKey(SBlockType stype) {
    switch (stype) {
        case SBlockType::VLine:
        case SBlockType::HLine:
            return "Effect_MatchingLine";
        case SBlockType::Bomb:
            return "Effect_MatchingBomb";
        case SBlockType::ColorBomb:
            return "Effect_MatchingColorBomb";
        default:
            return nullptr;
    }
}

const char* BlockData::KindSoundKey(BlockType type) {
    switch (type) {
        case BlockType::DisColor_Red:
        case BlockType::DisColor_Orange:
        case BlockType::DisColor_Yellow:
        case BlockType::DisColor_Green:
        case BlockType::DisColor_Blue:
        case BlockType::DisColor_Purple:
        case BlockType::DisBLv01:
        case BlockType::DisBLv02:
            return "Effect_Pang_DisBlock";
        case BlockType::Compass:
            return "Effect_Pang_Compass";
        case BlockType::Artifact:
        case BlockType::Artifact_B:
            return "Effect_Pang_Artifact";
        default:
            return nullptr;
    }
}

void BlockData::PlaySoundEffect() {
    SoundManager* sm = SoundManager::Instance();
    if (!sm) return;
    // The sped-up finale plays the special sounds higher.
    if (const char* key = SpecialSoundKey(mSType)) sm->PlayerEffectOneShot(key, engine::Time::TimeScale());
    // Independent of the special sound: a block that has both keys plays both, this one at a fixed
    // 1.0 whatever the time scale.
    if (const char* key = KindSoundKey(mType)) sm->PlayerEffectOneShot(key, 1.0f);
}

void BlockData::SetBlockColor(const engine::ui::Color& color_) {
    if (mBaseImg) mBaseImg->color = color_;
    if (mImgFrameSprite) mImgFrameSprite->color = color_;
}

// --- Bomb pulse and ice ----------------------------------------------------------------------------------

void BlockData::StopBombPulse() {
    // The scale tween is switched off before the scale is reset, otherwise it could write its own
    // value over the unit scale. Clearing isTweenOn lets SetBombTween start the pulse again.
    if (blockTwScale) blockTwScale->SetEnabled(false);
    GetGameObject()->SetLocalScale(engine::Vector3::One());
    isTweenOn = false;
}

void BlockData::StopBombTween() {
    if (isTweenOn) StopBombPulse();
}

void BlockData::SetBombTween() {
    // Undoes the freeze SetBlockDisableTween put on the spark. This happens whatever is then
    // decided about the pulse.
    if (mBombSpark)
        if (auto* ani = mBombSpark->GetComponent<engine::ui::UISpriteAnimation>()) ani->SetEnabled(true);
    isBlindBomb = false;
    GameManager* gm = GameManager::Instance();
    const FieldUI* field = gm ? gm->mFieldUI.Get() : nullptr;
    const bool skillShown = field && field->isShowSkill;
    // A hint takes precedence over the pulse, as both animate the block. isHintMove makes the stop
    // happen once; it is cleared when a pulse starts.
    if (isHintTweening) {
        if (!isHintMove) {
            StopBombPulse();
            isHintMove = true;
        }
    } else if (!skillShown) {
        // The flag keeps repeated calls from rewinding a pulse that is already running.
        if (!isTweenOn) {
            if (mBlockTween) mBlockTween->SettingBombTweenScale();
            if (blockTwScale) {
                blockTwScale->ResetToBeginning();
                blockTwScale->SetEnabled(true);
            }
            isTweenOn = true;
            isHintMove = false;
        }
    } else if (isTweenOn) {
        StopBombPulse();
    }
}

void BlockData::SetBlockDisableTween() {
    // The isBlind flags below let the freeze act once, so a repeated call does not rewind or stop
    // anything again. SetBlockEnableTween uses them to restart only what was frozen.
    mbTweenDisabled = true;
    switch (mSType) {
        case SBlockType::VLine:
        case SBlockType::HLine:
            if (!isBlindLine) {
                isBlindLine = true;
                FreezeAnimation(mImgFrameSpriteAni);
            }
            break;
        case SBlockType::Bomb:
            if (!isBlindBomb) {
                isBlindBomb = true;
                StopBombPulse();
                if (mBombSpark) FreezeAnimation(mBombSpark->GetComponent<engine::ui::UISpriteAnimation>());
            }
            break;
        case SBlockType::ColorBomb:
            if (!isBlindColorBomb) {
                isBlindColorBomb = true;
                FreezeAnimation(mImgFrameSpriteAni);
            }
            break;
        default:
            break;
    }
}

void BlockData::SetBlockEnableTween() {
    mbTweenDisabled = false;
    switch (mSType) {
        case SBlockType::VLine:
        case SBlockType::HLine:
            if (isBlindLine) {
                isBlindLine = false;
                if (mImgFrameSpriteAni) mImgFrameSpriteAni->SetEnabled(true);
            }
            break;
        case SBlockType::Bomb:
            // The bomb goes through the full choice instead of a plain restart: a hint or a shown
            // skill may still keep its pulse off after the ice has gone.
            SetBombTween();
            break;
        case SBlockType::ColorBomb:
            if (isBlindColorBomb) {
                isBlindColorBomb = false;
                if (mImgFrameSpriteAni) mImgFrameSpriteAni->SetEnabled(true);
            }
            break;
        default:
            break;
    }
}
