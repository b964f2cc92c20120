// The block object: creation, set-up, redraw, the return to the pool and the per-frame state machine
// with its merges. Falling and sliding are in BlockDataMoves.cpp.
#include "game/blocks/BlockData.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Singleton.h"
#include "engine/Time.h"
#include "game/blocks/BlockTraits.h"
#include "game/blocks/BlockTween.h"
#include "game/board/BlockDataList.h"
#include "game/board/CellData.h"
#include "game/board/CellFx.h"
#include "game/core/GameManager.h"
#include "tween/TweenManager.h"
#include "ui/TweenRotation.h"
#include "ui/TweenScale.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"
#include "ui/UISpriteAnimation.h"

namespace {
using cellfx::Show;

// The shine animation of a plain colour, by the index of the board's shine arrays.
int ShineIndex(BlockType type) {
    // These indices must match the order of the manager's shine arrays. InitData takes -1 as
    // having no shine and then leaves the frames as they are.
    switch (type) {
        case BlockType::RedBlock:
            return 4;
        case BlockType::OrangeBlock:
            return 2;
        case BlockType::YellowBlock:
            return 5;
        case BlockType::GreenBlock:
            return 1;
        case BlockType::BlueBlock:
            return 0;
        case BlockType::PurpleBlock:
            return 3;
        default:
            return -1;
    }
}

// Copies the frames of a pooled animation onto a block's animation and shows its first frame.
void TakeFrames(engine::ui::UISprite* sprite, engine::ui::UISpriteAnimation* ani,
                const engine::ui::UISprite* fromSprite, const engine::ui::UISpriteAnimation* fromAni) {
    // The sprite and the animation are copied independently, so a block with only one of them
    // still gets that half. Frame 0 is shown at once, since the former frame index belongs to the
    // previous frame list.
    if (sprite && fromSprite) sprite->SetSpriteName(fromSprite->SpriteName());
    if (!ani || !fromAni) return;
    ani->frames = fromAni->frames;
    ani->namePrefix = fromAni->namePrefix;
    ani->SetFrame(0);
}

// A block under such a cell stays where it is when its match merges; GoTomb hits the cell's cover
// instead of moving the block.
bool HoldsBlock(const GameManager& gm, const CellData* cell) {
    return gm.IsBlindCell(cell) || gm.IsBindCell(cell);
}
}  // namespace

BlockData::BlockData() = default;

// Takes the block out of what still points to it: the count of showing hints, its list and the
// manager. The life token tells whether the list still exists, since at shutdown it may be
// destroyed before its blocks.
BlockData::~BlockData() {
    if (isHintTweening) --sHintsShowing;
    if (mListPlace.list && !mListPlace.life.expired()) mListPlace.list->RemoveAll(this);
    if (GameManager* gm = engine::Registered<GameManager>::Get()) gm->ForgetBlock(this);
}

void BlockData::Wake() {
    mSkip = 0;
    BlocksState::Woken(*this);
}

// A change to a listed field ends a skipped rest first and then refreshes the block's entry in its
// list, so lookups by that field do not go on with the old value.
void BlockData::FieldChanged(fieldkind::Listed) {
    if (mSkip) Wake();
    if (mListPlace.list && !mListPlace.life.expired()) mListPlace.list->Reindex(this);
}

// Collects the child objects by name. Children may be absent, so most pointers set here can stay
// null, and later code tests them before use. The two tweeners and mBlockTween are added when
// missing.
void BlockData::Awake() {
    engine::GameObject* self = GetGameObject();
    if (engine::GameObject* o = self->Find("BaseImg")) mBaseImg = o->GetComponent<engine::ui::UISprite>();
    // The depth the picture starts with is remembered, because InitData puts it back whenever the
    // block is set up again.
    if (mBaseImg) miBaseImgDepth = mBaseImg->depth;
    Object_AnimationSprite = self->Find("SpriteImg");
    if (Object_AnimationSprite) {
        mImgFrameSprite = Object_AnimationSprite->GetComponent<engine::ui::UISprite>();
        mImgFrameSpriteAni = Object_AnimationSprite->GetComponent<engine::ui::UISpriteAnimation>();
    }
    mCastella = self->Find("Castella");
    mSugar = self->Find("Castella/Sugar");
    mCastellaLevel = self->Find("Castella/CastellaLevel");
    mCastellaLine = self->Find("Castella/Castella_Line");
    mTimeBombObj = self->Find("TimeBomb");
    if (engine::GameObject* o = self->Find("TimeBomb/Label"))
        mTimeBombLabel = o->GetComponent<engine::ui::UILabel>();
    mBombSpark = self->Find("boomSpark");
    ShineBlock = self->Find("Shine");
    if (ShineBlock) {
        ShineSprite = ShineBlock->GetComponent<engine::ui::UISprite>();
        ShineSpriteAni = ShineBlock->GetComponent<engine::ui::UISpriteAnimation>();
        ShineBlock->SetActive(false);
    }
    DarumaSpriteChange = false;
    BindCastellaPieces();
    // The scale tweener of the bomb pulse (a bare block gets one, still), and the pulse presets.
    blockTwScale = self->GetComponent<engine::ui::TweenScale>();
    if (!blockTwScale) {
        blockTwScale = self->AddComponent<engine::ui::TweenScale>();
        blockTwScale->from = engine::Vector3::One();
        blockTwScale->to = {1.12f, 1.12f, 1.12f};
        blockTwScale->duration = 0.5f;
        blockTwScale->style = engine::ui::UITweener::Style::PingPong;
        blockTwScale->SetEnabled(false);
    }
    // The wobble of a colour bomb's target.
    blockTwRotation = self->GetComponent<engine::ui::TweenRotation>();
    if (!blockTwRotation) {
        blockTwRotation = self->AddComponent<engine::ui::TweenRotation>();
        blockTwRotation->from = {0.0f, 0.0f, -8.0f};
        blockTwRotation->to = {0.0f, 0.0f, 8.0f};
        blockTwRotation->duration = 0.12f;
        blockTwRotation->style = engine::ui::UITweener::Style::PingPong;
        blockTwRotation->SetEnabled(false);
    }
    mBlockTween = self->GetComponent<BlockTween>();
    if (!mBlockTween) mBlockTween = self->AddComponent<BlockTween>();
    // Has to come last: it is given the scale tweener, which the code above has by then either
    // found or created.
    mBlockTween->InitScale(blockTwScale);
}

// --- Set-up and redraw ----------------------------------------------------------------------------------

void BlockData::TakePlace(int iNo, int iCellIdx, BlockType type, int iTimeBomb) {
    // Holds the part that SetData and SetData_Link share. It does not touch mSType; each caller
    // sets that before InitData, which reads it.
    mBlockerType = BlockType::None;
    miNo = iNo;
    miCellIdx = iCellIdx;
    mType = type;
    miTimeBombCount = iTimeBomb;
    NomalPang = false;
    DarumaSpriteChange = false;  // a new set-up draws a new artifact picture
}

// A Random type is exchanged for a real one first, while the place is known. SetSkillType must run
// before InitData, because the state, the shine frames and the pictures are chosen from the split
// type and variant.
void BlockData::SetData(int iNo, int iCellIdx, BlockType type, int iTimeBomb) {
    if (type == BlockType::Random)
        if (GameManager* gm = GameManager::Instance()) type = gm->GetRandomType_First(iNo, iCellIdx);
    TakePlace(iNo, iCellIdx, type, iTimeBomb);
    SetSkillType(mType);
    InitData();
}

// For a caller that already knows colour and variant apart: neither is translated and a Random
// type is not resolved. The picture's alpha is also put back to full.
void BlockData::SetData_Link(int iNo, int iCellIdx, BlockType type, SBlockType stype, int iTimeBomb) {
    TakePlace(iNo, iCellIdx, type, iTimeBomb);
    mSType = stype;
    if (mBaseImg) mBaseImg->SetAlpha(1.0f);
    InitData();
}

void BlockData::SetSkillType(BlockType type) {
    const int code = static_cast<int>(type);
    // Codes 1 to 36 carry colour and variant in one number, which BlockTraits splits into mType
    // and mSType. Other codes are kept whole with no variant.
    if (code >= 1 && code <= 36) {
        mType = BlockTraits::NormalType(code);
        mSType = BlockTraits::Of(type).variant;
    } else {
        mType = type;
        mSType = SBlockType::None;
    }
    // Both spellings of the colour bomb end as Bomb01 with the ColorBomb variant. The variant
    // matters: UpdateData sends a Bomb01 without one straight to the Death state.
    if (mType == BlockType::ColorBomb || mType == BlockType::Bomb01) {
        mType = BlockType::Bomb01;
        mSType = SBlockType::ColorBomb;
    }
}

void BlockData::InitData() {
    // An Empty block starts in Death, so the frame update soon returns it to the pool. The other
    // types start in Wait and do not look for a move until something sets CheckMove.
    mState = mType == BlockType::Empty ? BlockState::Death : BlockState::Wait;
    miMoveIdx = kNoMove;
    // Undoes what Delete set; while this flag is true FrameUpdate returns at once, and a reused
    // block would stand still.
    mbDeath = false;
    miMatchNo = 0;
    miProtectCount = -1;
    // A two-bomb blast may have left the picture raised and the block larger.
    if (mBaseImg) mBaseImg->depth = miBaseImgDepth;
    GetGameObject()->SetLocalScale(engine::Vector3::One());
    Show(mCastella, false);
    Show(mSugar, false);
    Show(mCastellaLevel, false);
    mbWaitChange = false;
    mWaitSBlockType = SBlockType::None;
    mTombChildList.clear();
    mbTombUntilBlastsEnd = false;
    // The count is raised by one at set-up: a block made with 5 holds 6 and its label shows "6".
    // Running InitData again without TakePlace would add another one. Zero or less means no time
    // bomb.
    if (miTimeBombCount > 0) {
        ++miTimeBombCount;
        mbTimeBomb = true;
        Show(mTimeBombObj, true);
    } else {
        mbTimeBomb = false;
        Show(mTimeBombObj, false);
    }
    mfDeathElapseTime = 0.0f;
    mbCheckMissionDone = false;
    GameManager* gm = GameManager::Instance();
    DisableHint();
    // Only plain blocks take shine frames. Both arrays are checked against the index because they
    // are separate lists and may differ in length.
    if (gm && mSType == SBlockType::None) {
        const int i = ShineIndex(mType);
        if (i >= 0 && i < static_cast<int>(gm->ShineSpriteArray.size()) &&
            i < static_cast<int>(gm->ShineSpriteAnimationArray.size()))
            TakeFrames(ShineSprite, ShineSpriteAni, gm->ShineSpriteArray[static_cast<size_t>(i)].Get(),
                       gm->ShineSpriteAnimationArray[static_cast<size_t>(i)].Get());
    }
    // Comes last, since the redraw reads the type, the variant and the bomb count set above and
    // may itself change the state.
    UpdateData();
}

void BlockData::ShowFrameSprite(bool on) {
    Show(Object_AnimationSprite, on);
}

// Starts by hiding the base picture, the animated picture and the spark, then shows those the type
// and variant need. This makes it repeatable: nothing from an earlier look stays on after a
// variant changes.
void BlockData::UpdateData() {
    GameManager* gm = GameManager::Instance();
    if (mBaseImg) mBaseImg->GetGameObject()->SetActive(false);
    ShowFrameSprite(false);
    Show(mBombSpark, false);
    if (mSType != SBlockType::None) Show(ShineBlock, false);

    if (miCellIdx < 0) {
        if (mBaseImg) mBaseImg->SetSpriteName("");
    } else if (BlockTraits::Of(mType).Is(BlockTraits::kArtifact)) {
        // Each request draws a new face: the face is set on the first redraw only.
        if (!DarumaSpriteChange) {
            if (mBaseImg && gm) mBaseImg->SetSpriteName(gm->GetBlockSpriteNameByType(mType, mSType));
            DarumaSpriteChange = true;
        }
    } else if (mBaseImg && gm) {
        mBaseImg->SetSpriteName(gm->GetBlockSpriteNameByType(mType, mSType));
    }

    // These two types use the animated picture although they have no variant; the default case
    // below then shows the base picture as well, so both are visible together.
    if ((mType == BlockType::Bubble_CancerLv1 || mType == BlockType::Bubble_CancerLv2) && gm) {
        const size_t i = mType == BlockType::Bubble_CancerLv1 ? 0 : 1;
        ShowFrameSprite(true);
        if (i < gm->BlockerSpriteArray.size() && i < gm->BlockerSpriteAnimationArray.size())
            TakeFrames(mImgFrameSprite, mImgFrameSpriteAni, gm->BlockerSpriteArray[i].Get(),
                       gm->BlockerSpriteAnimationArray[i].Get());
        if (mImgFrameSpriteAni) mImgFrameSpriteAni->framesPerSecond = 4.0f;
    }
    // Line blocks and colour bombs show only the animated picture, with the base left hidden. A
    // Bomb shows its base and the spark, and its pulse is left running. Blocks without one of
    // these variants show the base and have any pulse stopped.
    switch (mSType) {
        case SBlockType::VLine:
        case SBlockType::HLine:
            ShowFrameSprite(true);
            CheckSpriteAniType(mType, mSType);
            if (mImgFrameSpriteAni) mImgFrameSpriteAni->framesPerSecond = 10.0f;
            break;
        case SBlockType::Bomb:
            Show(mBombSpark, true);
            if (mBaseImg) mBaseImg->GetGameObject()->SetActive(true);
            break;
        case SBlockType::ColorBomb:
            ShowFrameSprite(true);
            CheckSpriteAniType(mType, mSType);
            if (mImgFrameSpriteAni) mImgFrameSpriteAni->framesPerSecond = 20.0f;
            break;
        default:
            StopBombTween();
            if (mBaseImg) mBaseImg->GetGameObject()->SetActive(true);
            break;
    }

    // The flag decides, not the count: once mbTimeBomb is cleared, the next redraw drops the count
    // and hides the label's object.
    if (!mbTimeBomb) {
        miTimeBombCount = 0;
        Show(mTimeBombObj, false);
    } else if (miTimeBombCount > 0 && mTimeBombLabel) {
        mTimeBombLabel->SetText(std::to_string(miTimeBombCount));
    }
    if (mType == BlockType::Bomb01 && mSType == SBlockType::None) mState = BlockState::Death;
}

void BlockData::CheckSpriteAniType(BlockType type, SBlockType stype) {
    if (mImgFrameSprite) mImgFrameSprite->SetSize({75.0f, 75.0f});
    const bool v = stype == SBlockType::VLine, h = stype == SBlockType::HLine;
    // Frames lie in pairs per colour, horizontal on the even index and vertical right after it: a
    // red HLine takes 8 and a red VLine 9. The colour bomb follows the pairs at 12. Combinations
    // without frames stay at -1 and leave the present animation alone.
    int index = -1;
    if (v || h) {
        switch (type) {
            case BlockType::RedBlock:
                index = v ? 9 : 8;
                break;
            case BlockType::OrangeBlock:
                index = v ? 5 : 4;
                break;
            case BlockType::YellowBlock:
                index = v ? 11 : 10;
                break;
            case BlockType::GreenBlock:
                index = v ? 3 : 2;
                break;
            case BlockType::BlueBlock:
                index = v ? 1 : 0;
                break;
            case BlockType::PurpleBlock:
                index = v ? 7 : 6;
                break;
            default:
                break;
        }
    } else if (stype == SBlockType::ColorBomb &&
               (type == BlockType::Bomb01 || type == BlockType::ColorBomb)) {
        index = 12;
    }
    if (index >= 0) SetSpriteData(index);
}

void BlockData::SetSpriteData(int index_) {
    GameManager* gm = GameManager::Instance();
    if (!gm || index_ < 0) return;
    const size_t i = static_cast<size_t>(index_);
    // Both lists are checked, so an index past the end of either leaves the present frames in
    // place.
    if (i >= gm->mSpriteBlockArray.size() || i >= gm->mSpriteBlockAnimationArray.size()) return;
    TakeFrames(mImgFrameSprite, mImgFrameSpriteAni, gm->mSpriteBlockArray[i].Get(),
               gm->mSpriteBlockAnimationArray[i].Get());
}

// Clears the block for reuse and parks it, inactive, under the pool object. With bRemove it is
// also taken out through RemoveBlockData; without it that call is left to the caller.
void BlockData::Delete(bool bRemove) {
    engine::GameObject* self = GetGameObject();
    engine::tween::TweenManager& tweens = engine::tween::TweenManager::Instance();
    // Running tweens are stopped before position, rotation and scale are reset below; one still
    // alive could write its own values over them on a later frame.
    tweens.Kill(self);
    // The block's own delayed calls (the end of a special's birth) go with it.
    tweens.Kill(static_cast<const engine::Component*>(this));
    StopMoves();
    mBounceTween.reset();
    bColorBombTarget = false;
    if (blockTwRotation) blockTwRotation->SetEnabled(false);
    isMachingtrue = false;
    isTombBlock = false;
    mbTombUntilBlastsEnd = false;
    NomalPang = false;
    bounceCheck = false;
    mState = BlockState::None;
    mbDeath = true;
    miMatchNo = 0;
    self->SetWorldPosition(engine::Vector3());
    Save_mType = BlockType::None;
    Show(mCastella, false);
    Show(mSugar, false);
    if (mBaseImg) mBaseImg->SetSpriteName("");
    self->SetLocalRotation(engine::Vector3());
    // A flinch may have left it larger or smaller.
    self->SetLocalScale(engine::Vector3::One());
    GameManager* gm = GameManager::Instance();
    if (gm) {
        // CastellaBlock holds plain pointers, so a pooled block left in it would still be treated
        // as a castella block when it is used again.
        std::erase(gm->CastellaBlock, this);
        if (engine::GameObject* pool = gm->mPoolBlockList.Get()) self->SetParent(pool, true);
    }
    self->SetActive(false);
    if (bRemove && gm) gm->RemoveBlockData(this);
}

// --- The per-frame update -------------------------------------------------------------------------------

BlockData::Rest BlockData::RestNow(const GameManager& gm) const {
    // Records the board's change count together with the few values a look depends on that are
    // compared directly. StillAtRest and HoldsRest compare the same values, so one added here must
    // be added in both.
    return {BoardChanges::Count(),
            gm.miCurFieldMapsIndex,
            miMoveIdx,
            miNo,
            miCellIdx,
            gm.miDragMove > 0,
            gm.iSpecialPang > 0 || gm.iColorBombPang > 0};
}

// A self-check of the rest shortcut. When it is on, HoldsRest declines, each kept rest is looked
// at again in FrameStep, and missed counts the rests that had hidden a possible move.
BlockData::RestCheck BlockData::sRestCheck;

bool BlockData::StillAtRest(const Rest& now) {
    // A change count of 0 stands for no kept rest, which is how a default Rest forces a new look.
    if (mRest.changes == 0 || mRest.map != now.map || mRest.moveIdx != now.moveIdx || mRest.no != now.no ||
        mRest.cell != now.cell || mRest.drag != now.drag || mRest.blast != now.blast)
        return false;
    // Nothing at all has changed since it last held.
    if (now.changes == mRestChecked) return true;
    // The reads are compared with the count at the last real look, while mRestChecked only
    // remembers up to where this was verified. After a look at count 10, with unrelated changes up
    // to 14, the reads are checked once and 14 is noted; further calls at 14 return above.
    if (mRestReads.ChangedSince(mRest.changes)) return false;
    mRestChecked = now.changes;
    return true;
}

// The shortcut for the whole frame, which skips FrameStep altogether. It may answer true only when
// that step would do nothing but clear NomalPang, so whatever else FrameStep handles, such as a
// waiting change, a shake or a pending bounce, must rule it out here.
bool BlockData::HoldsRest(const GameManager& gm) {
    if (mState != BlockState::CheckMove || mbTombUntilBlastsEnd || mbWaitChange || mbShake || isTweenOn ||
        bounceCheck || mRest.changes == 0 || miCellIdx < 0 || sRestCheck.on)
        return false;
    if (miNo != gm.miCurFieldMapsIndex || gm.mBlockDataList.AnyTombBlock()) return false;
    // An artifact's step also depends on whether its cell is marked as a goal, which is not part
    // of the kept rest, so artifacts always take the full step.
    if (mType == BlockType::Artifact || mType == BlockType::Artifact_B) return false;
    if (mRest.map != gm.miCurFieldMapsIndex || mRest.moveIdx != miMoveIdx || mRest.no != miNo ||
        mRest.cell != miCellIdx || mRest.drag != (gm.miDragMove > 0) ||
        mRest.blast != (gm.iSpecialPang > 0 || gm.iColorBombPang > 0))
        return false;
    // The count is kept only where the cell's hit lock was off: nothing has changed since, the lock
    // (a counted field) included.
    const uint64_t count = BoardChanges::Count();
    if (count == mRestChecked) return true;
    const CellData* cell = gm.GetCellData(miCellIdx);
    // FrameStep does not look for moves under a locked cell. Returning false here leaves that
    // decision to it and keeps mRestChecked from being advanced while the lock is on.
    if (!cell || cell->bDeathWait) return false;
    if (mRestReads.ChangedSince(mRest.changes)) return false;
    mRestChecked = count;
    return true;
}

void BlockData::FrameUpdate() {
    if (mbDeath) return;
    GameManager* gm = engine::Registered<GameManager>::Get();
    if (!gm) return;
    FrameUpdate(*gm);
}

void BlockData::FrameUpdate(GameManager& gm) {
    if (mbDeath) return;
    if (mSkip) Wake();  // a step from outside the run may keep a new rest
    // The common frame of a block at rest: nothing to do but clear its match mark.
    if (HoldsRest(gm)) {
        NomalPang = false;
        return;
    }
    FrameStep(&gm);
}

void BlockData::FrameStep(GameManager* gm) {
    // Both blast counters must have run out before the mark goes. This comes before the state
    // switch, so the block no longer holds up the board in this same frame.
    if (mbTombUntilBlastsEnd && gm->iSpecialPang <= 0 && gm->iColorBombPang <= 0) {
        isTombBlock = false;
        mbTombUntilBlastsEnd = false;
    }
    // Runs in whatever state the block is in, and before the switch, so a change finished now is
    // already seen by the state code below.
    if (mbWaitChange) WaitChangeBlockSType();
    CheckShuffleShake();

    switch (mState) {
        case BlockState::Wait: {
            const CellData* cell = gm->GetCellData(miNo, miCellIdx);
            if (!cell) break;
            if (gm->IsBlindCell(cell))
                SetBlockDisableTween();
            else if (mSType == SBlockType::Bomb)
                SetBombTween();
            break;
        }
        case BlockState::CheckMove: {
            // Blocks left on a map no longer (or not yet) played stand still.
            if (miNo != gm->miCurFieldMapsIndex) break;
            // While a merge is going on no block starts to fall, so cells emptied by it are not
            // filled before the special has formed.
            if (gm->isTombBlockCheack()) break;
            StopBombTween();
            CellData* cell = gm->GetCellData(miCellIdx);
            if (cell && cell->bDeathWait) break;
            if (!mbWaitChange) {
                const bool artifact = BlockTraits::Of(mType).Is(BlockTraits::kArtifact);
                // An artifact leaves the board only on a goal cell and with no drag in progress.
                // The break skips the search for a move, since the block is already dying.
                if (artifact && miCellIdx >= 0 && cell && cell->mbArtifactEnd && gm->miDragMove == 0) {
                    cell->Cell_GoalstartCorution();
                    Death(true, true, false, false);
                    break;
                }
                const int before = miMoveIdx;
                // A block at rest looks again only after something it reads has changed.
                const Rest now = RestNow(*gm);
                // Records what the search reads, so that later frames can tell whether any of it
                // changed. Falling straight goes first; a side move is tried only if CheckMove
                // left miMoveIdx alone.
                auto look = [this, before](BoardChanges::Reads& reads) {
                    const BoardChanges::Recording reading(reads);
                    CheckMove(miCellIdx);
                    if (miMoveIdx == before) CheckSideMove();
                };
                if (miCellIdx < 0 || !StillAtRest(now)) {
                    look(mRestReads);
                    // A rest is kept only if no move was found and the record of reads did not
                    // fill up, since a full record could have lost a read. The snapshot was taken
                    // before the look, so a change made during it counts as newer.
                    mRest = miMoveIdx == before && !mRestReads.Full() ? now : Rest();
                    mRestChecked = mRest.changes;
                } else if (sRestCheck.on) {
                    // The kept rest stays as it is unless the look finds a way it hid.
                    BoardChanges::Reads reads;
                    look(reads);
                    if (miMoveIdx != before) {
                        ++sRestCheck.missed;
                        mRest = Rest();
                    }
                }
                // A changed target starts the move at once. Otherwise the block has come to its
                // end, and a landing bounce that was still owed is played once.
                if (miMoveIdx != before) {
                    Move(false);
                } else if (bounceCheck) {
                    bounceCheck = false;
                    MoveFinishBounce();
                }
            }
            NomalPang = false;
            break;
        }
        case BlockState::Move:
            StopBombTween();
            if (gm->IsCastella(this)) CastellaCheckAndImgChange();
            break;
        case BlockState::Death:
            // The clock stands still while a colour bomb is working or a change is waiting, so the
            // block is not pooled under them. Afterwards frame times are summed up to kDeathTime,
            // and the block is deleted on the following frame.
            if (gm->iColorBombPang > 0 || mbWaitChange) break;
            if (mfDeathElapseTime < kDeathTime) {
                mfDeathElapseTime += engine::Time::DeltaTime();
            } else {
                CastellaCheckAndImgChange();
                Delete(true);
            }
            break;
        default:
            break;
    }
}

// --- Merging into a special -----------------------------------------------------------------------------

void BlockData::GoTomb(engine::Vector3 vTarget) {
    // Sends a matched block towards the place where the special forms. Two kinds do not travel:
    // one held by its cell only damages the cover, and a line or bomb special dies where it
    // stands.
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    CellData* cell = gm->GetCellData(miNo, miCellIdx);
    if (cell && HoldsBlock(*gm, cell)) {
        cell->FrontDeath(false, BlockType::None, false);
        return;
    }
    if (mSType == SBlockType::VLine || mSType == SBlockType::HLine || mSType == SBlockType::Bomb) {
        Death(true, true, false, false);
        return;
    }
    // A fall still running would move the block as well and pull against Co_TombMove, so it is
    // stopped before the new state and target are set.
    StopMoves();
    miMatchNo = 0;
    mState = BlockState::GoTomb;
    mTomb = vTarget;
    gm->mStageTimers.StartRoutine(this, "Co_TombMove", Co_TombMove());
}

engine::Routine BlockData::Co_TombMove() {
    engine::GameObject* self = GetGameObject();
    for (;;) {
        // Fetched again on each pass, because the manager may be gone after a wait; the routine
        // then ends without touching the block.
        GameManager* gm = engine::Registered<GameManager>::Get();
        if (!gm) co_return;
        const float step = engine::Time::DeltaTime() * static_cast<float>(gm->miBlockMoveSpeed);
        // The step is time multiplied by speed: 0.02 s at a speed of 500 moves 10 units.
        // MoveTowards does not pass the target, so even a long frame ends on it and meets the
        // distance test below.
        self->SetLocalPosition(engine::Vector3::MoveTowards(self->LocalPosition(), mTomb, step));
        if (engine::Vector3::Distance(self->LocalPosition(), mTomb) < 1.0f) {
            Death(false, true, false, false);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

// Only notes the wish. The variant changes later in WaitChangeBlockSType, once the blocks merging
// into this one are gone; until then mbWaitChange keeps this block from moving or being pooled.
void BlockData::ChangeBlockSType(int iSType) {
    mbWaitChange = true;
    mWaitSBlockType = static_cast<SBlockType>(iSType);
}

// Applies the noted variant at once, without waiting for merging blocks and without a redraw,
// score or effect; a caller that needs the new picture must ask for it.
void BlockData::ChangeBlokkStypeZero() {
    mbWaitChange = false;
    mSType = mWaitSBlockType;
    if (mSType != SBlockType::ColorBomb) {
        isTombBlock = false;
        isMachingtrue = false;
    } else if (isTombBlock) {
        // The mark spares the new colour bomb from its match's blasts; once they are over it goes, so
        // the board does not wait for the colour bomb to be used.
        mbTombUntilBlastsEnd = true;
    }
    mWaitSBlockType = SBlockType::None;
}

void BlockData::WaitChangeBlockSType() {
    // Also guards the time after the change: the list is emptied below while mbWaitChange stays
    // set for another 0.3 s, so without this return the change would run again on each of those
    // frames.
    if (mTombChildList.empty()) return;
    // One block still on its way postpones the change to a later frame. Children that are dying or
    // already pooled no longer count, and a Bomb child is not waited for.
    for (const BlockData* child : mTombChildList) {
        if (child->mSType != SBlockType::Bomb && child->mState != BlockState::Death &&
            child->mState != BlockState::None)
            return;
    }
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    mSType = mWaitSBlockType;
    // The colour is given up together with the variant, giving the same pair SetSkillType makes
    // for a colour bomb. It must be set before UpdateData, which picks frames by both.
    if (mSType == SBlockType::ColorBomb) mType = BlockType::Bomb01;
    if (mSType != SBlockType::Count) mbTimeBomb = false;
    UpdateData();
    PlaySoundEffect();
    BlockFeedback& feedback = gm->Feedback();
    gm->UpdateMission_Score(40);
    feedback.FlinchBlockScaleSBlock(this);
    // The cells the merged blocks came from take their hit here if they have a cover, and each
    // child's mark is cleared so that it no longer holds up the board.
    for (BlockData* child : mTombChildList) {
        if (CellData* c = gm->GetCellData(child->miNo, child->miCellIdx); c && c->mFType != TileType::None)
            c->FrontDeath(false, BlockType::None, false);
        child->isTombBlock = false;
    }
    isTombBlock = false;
    mTombChildList.clear();
    gm->Effects().AddPangEffect(mSType, GetGameObject()->WorldPosition(), 0.1f);
    // The special's own cell is hit too: its cover if there is one, otherwise what lies behind.
    // The children's cells above have no such second case.
    if (CellData* own = gm->GetCellData(miNo, miCellIdx)) {
        if (own->mFType != TileType::None)
            own->FrontDeath(false, BlockType::None, false);
        else
            own->BackDeath(false);
        own->UpdateData();
    }
    // The game state goes back to waiting for the board, unless the rules have moved on meanwhile (a
    // result, a map change, the finale, a shuffle).
    gm->mStageTimers.DelayedCall(0.3f, this, [this] {
        // The manager is looked up again because 0.3 s have passed and the captured block does not
        // keep it alive.
        GameManager* g = engine::Registered<GameManager>::Get();
        if (g && (g->mGameState == GameState::BlockWait || g->mGameState == GameState::Matching))
            g->ChangeGameState(GameState::BlockWait);
        // Cleared whatever the game state is. Until this runs the new special neither searches for
        // a move nor finishes dying.
        mbWaitChange = false;
    });
}
