// The four item skills on a picked cell or block (the hammer, the cross, the colour bomb and the swap)
// and their disarm. Each acts through the blocks' own hits and blasts, spends its item, stores
// BlockWait and lets the loop settle the board: no move is taken and no per-move gimmick runs.
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/blocks/BlockData.h"
#include "game/blocks/BlockTween.h"
#include "game/board/CellData.h"
#include "game/board/CellFx.h"
#include "game/core/AchieveState.h"
#include "game/core/GameManager.h"
#include "game/ingame/FieldUI.h"
#include "game/rules/RulesState.h"
#include "tween/TransformTweens.h"
#include "tween/TweenManager.h"
#include "ui/TweenScale.h"

namespace {
using BS = BlockData::BlockState;

// A front tile covers the cell (a bamboo wall or a jewel tile does not).
bool Covered(const GameManager& gm, const CellData* cell) {
    // A null cell counts as uncovered, so callers that need a real cell test for it themselves.
    return cell && gm.IsExistFrontTile(cell);
}

// The scale pulse of a block back to the bomb's, at rest at unit scale; a bomb pulses again.
void RestorePulse(BlockData* b) {
    // The pulse is stopped before the scale goes back to one. It restarts, from its beginning, on
    // a bomb alone, so any other block stays still.
    if (!b) return;
    if (b->blockTwScale) b->blockTwScale->SetEnabled(false);
    if (b->mBlockTween) b->mBlockTween->SettingBombTweenScale();
    if (engine::GameObject* o = b->GetGameObject()) o->SetLocalScale(engine::Vector3::One());
    if (b->mSType == SBlockType::Bomb && b->blockTwScale) {
        b->blockTwScale->ResetToBeginning();
        b->blockTwScale->SetEnabled(true);
    }
}
}  // namespace

// The common gate of the four skills. It changes nothing, so a refused skill costs no item. The
// index is checked against 0..3 before GetItemNum sees it. Skill_Change passes through here on
// both picks, so the board must still be in InputWait at the second one.
bool RulesState::HasSkillItem(int _iItemIndex) const {
    if (mGameState != GameState::InputWait || mbStageComplete || mbSwapSkillPending) {
        engine::LogDebug("Skill " + std::to_string(_iItemIndex) + ": the board takes no skill now");
        return false;
    }
    if (_iItemIndex < 0 || _iItemIndex > 3) {
        engine::LogError("Skill: there is no item " + std::to_string(_iItemIndex));
        return false;
    }
    if (Hub().GetItemNum(_iItemIndex) <= 0) {
        engine::LogError("Skill: item " + std::to_string(_iItemIndex) + " is used up; nothing happens");
        return false;
    }
    return true;
}

// Closes the hammer, the cross and the colour bomb after their hits; the swap does its own
// accounting in SwapSkillExchange. HasSkillItem has already found a count above zero, so the
// subtraction ends at zero at the lowest: with 1 left it stores 0, and the next use is refused.
// With wake false the block states stay as the blast left them.
void RulesState::SkillSpent(int _iItemIndex, bool wake) {
    GameManager& gm = Hub();
    mGameState = GameState::BlockWait;
    if (wake) gm.SetAllBlockState(BS::CheckMove, 0.0f);
    gm.SetItemNum(_iItemIndex, gm.GetItemNum(_iItemIndex) - 1);
    if (FieldUI* field = gm.mFieldUI.Get()) field->DisableButton();
    gm.Hud().UpdateText();
    gm.UnlockAchievement(static_cast<int>(AchieveState::UseItem), 0);
    engine::LogDebug("Skill " + std::to_string(_iItemIndex) +
                     " used: " + std::to_string(gm.GetItemNum(_iItemIndex)) + " left");
}

// One hit on the topmost thing in the cell. Over a block, a front tile that covers it takes the
// hit in its place. Without a block, whatever front tile there is takes it, even a kind that
// Covered does not count, and with no front tile the back layer does. Past the gate the item is
// spent whatever the hit achieved.
bool RulesState::Skill_Pang(CellData* _Cell, int _iItemIndex) {
    if (!_Cell || !HasSkillItem(_iItemIndex)) return false;
    GameManager& gm = Hub();
    mbSkillActivated = true;
    if (BlockData* b = gm.GetBlockData(_Cell->miIdx)) {
        if (Covered(gm, _Cell))
            _Cell->FrontDeath(true, BlockType::None, false);
        else
            b->Death(true, b->mSType == SBlockType::None, false, false);
    } else if (_Cell->mFType != TileType::None) {
        _Cell->FrontDeath(true, BlockType::None, false);
    } else {
        _Cell->BackDeath(true);
    }
    SkillSpent(_iItemIndex, true);
    return true;
}

// A block with a negative cell index waits above the board and is refused before the item is
// looked at.
bool RulesState::Skill_LineBomb(BlockData* _block, int _iItemIndex) {
    if (!_block || _block->miCellIdx < 0 || !HasSkillItem(_iItemIndex)) return false;
    GameManager& gm = Hub();
    mbSkillActivated = true;
    _block->LineLinePang();
    // After the blast the picked cell gets one hit of its own: on the front tile if that covers
    // the cell, otherwise on a back tile other than Normal.
    if (CellData* cell = gm.GetCellData(_block->miCellIdx)) {
        if (Covered(gm, cell))
            cell->FrontDeath(true, BlockType::None, false);
        else if (cell->mBType != TileType::Normal)
            cell->BackDeath(true);
    }
    SkillSpent(_iItemIndex, false);
    return true;
}

// Both ranges include their ends and rest on the numeric order of BlockType: a kind inserted
// between the bounds would be refused too. The block must not be null, which Skill_RainbowBomb
// tests first.
bool RulesState::IsRainbowBombTarget(const BlockData* _block) const {
    const GameManager& gm = Hub();
    const int kind = static_cast<int>(_block->mType);
    if (kind >= static_cast<int>(BlockType::Compass) && kind <= static_cast<int>(BlockType::Artifact_B))
        return false;
    if (kind >= static_cast<int>(BlockType::DisColor_Red) &&
        kind <= static_cast<int>(BlockType::MarbleLv2_Off))
        return false;
    return !gm.IsDisBlock(_block) && !gm.IsCastella(_block);
}

bool RulesState::Skill_RainbowBomb(BlockData* _block, int _iItemIndex) {
    // The order matters: the null test guards the reads after it, and the item gate comes last, so
    // a bad target is refused without an item message.
    if (!_block || _block->miCellIdx < 0 || !IsRainbowBombTarget(_block) || !HasSkillItem(_iItemIndex))
        return false;
    mbSkillActivated = true;
    if (_block->mSType != SBlockType::ColorBomb) {
        _block->UpdateData();
        if (_block->mBaseImg) _block->mBaseImg->SetSpriteName("");
        if (_block->Object_AnimationSprite) _block->Object_AnimationSprite->SetActive(false);
    }
    // The picked block's own special kind selects the blast, as if a colour bomb had been swapped
    // with it. A bomb, for example, runs BombColorBombPang, the blast SetSBlockPangData uses for
    // the pair BombColorBomb.
    switch (_block->mSType) {
        case SBlockType::VLine:
        case SBlockType::HLine:
            _block->LineColorBombPang();
            break;
        case SBlockType::Bomb:
            _block->BombColorBombPang();
            break;
        case SBlockType::ColorBomb:
            _block->ColorBombColorBombPang();
            break;
        default:  // None, Count, Empty
            _block->ColorBombPang();
            break;
    }
    SkillSpent(_iItemIndex, true);
    return true;
}

// Takes two calls. The first remembers the block and returns false, as nothing is exchanged yet;
// the second returns true once the exchange is under way or done. A refused second pick also
// returns false, and leaves the first in place for another try.
bool RulesState::Skill_Change(BlockData* _block, int _iItemIndex) {
    if (!_block || _block->miCellIdx < 0 || !HasSkillItem(_iItemIndex)) return false;
    GameManager& gm = Hub();
    mbSkillActivated = true;
    // Both the flag and the pointer are needed: Disable_Skill clears only bItem2Enable, so a
    // PrevData it leaves behind must not turn the next pick into a second one.
    if (!bItem2Enable || !PrevData) {  // the first pick
        PrevData = _block;
        if (_block->mBlockTween) _block->mBlockTween->SettingSwapTweenScale();
        if (_block->blockTwScale) {
            _block->blockTwScale->ResetToBeginning();
            _block->blockTwScale->SetEnabled(true);
        }
        gm.Effects().ShowSwapPick(_block);
        bItem2Enable = true;
        return false;
    }
    BlockData* first = PrevData;
    const Direction dir = SwapSkillDirection(first, _block);
    if (dir == Direction::None) return false;

    bItem2Enable = false;
    // The game state stays InputWait while the block grows, so this flag is what makes
    // HasSkillItem and IsSwapInputOpen refuse until SwapSkillExchange clears it.
    mbSwapSkillPending = true;
    if (FieldUI* field = gm.mFieldUI.Get()) field->DisableButton();
    engine::GameObject* object = _block->GetGameObject();
    const engine::Vector3 grown = object->LocalScale() * 1.2f;
    auto tween = engine::tween::TransformTweens::Scale(object, grown, 0.2f);
    // Without a tween no completion would come and the pending flag would stay set, so the
    // exchange runs at once.
    if (!tween) {
        SwapSkillExchange(first, _block, dir, _iItemIndex);
        return true;
    }
    gm.mStageTimers.Own(tween);
    GameManager* hub = &gm;
    // The callback keeps plain pointers to the hub and both blocks, so it may run only while all
    // three exist.
    tween->OnComplete([hub, first, second = _block, dir, _iItemIndex] {
        hub->SwapSkillExchange(first, second, dir, _iItemIndex);
    });
    return true;
}

// Gives the direction from the first pick to the second, or None. The tests run as a chain, and
// the first that fails supplies the logged reason. No state changes here.
Direction RulesState::SwapSkillDirection(const BlockData* first, const BlockData* second) const {
    const GameManager& gm = Hub();
    const CellData* from = gm.GetCellData(first->miCellIdx);
    const CellData* to = gm.GetCellData(second->miCellIdx);
    const char* refused = nullptr;
    Direction dir = Direction::None;
    if (!from || !to || first->miCellIdx < 0 || second->miCellIdx < 0) {
        refused = "a pick is off the board";
    } else if (Covered(gm, from) || Covered(gm, to)) {
        refused = "a front tile covers a pick";
    } else if (first->mType == second->mType && first->mSType == second->mSType) {
        refused = "the two blocks are alike";
    } else {
        // Cells are numbered row by row, nine to a row. Picks 40 and 31 are (4, 4) and (4, 3),
        // which gives Up. Comparing column and row apart keeps 8 and 9 from passing as neighbours,
        // since they are (8, 0) and (0, 1).
        const int fx = first->miCellIdx % 9, fy = first->miCellIdx / 9;
        const int sx = second->miCellIdx % 9, sy = second->miCellIdx / 9;
        if (fx == sx && sy == fy - 1)
            dir = Direction::Up;
        else if (fx == sx && sy == fy + 1)
            dir = Direction::Down;
        else if (fy == sy && sx == fx - 1)
            dir = Direction::Left;
        else if (fy == sy && sx == fx + 1)
            dir = Direction::Right;
        if (dir == Direction::None) {
            refused = "the blocks are not neighbours";
        } else if (IsLineCellisBamboo(dir, from, to)) {
            refused = "a bamboo wall stands between";
            dir = Direction::None;
        } else {
            int next = 0;
            // BlockData_Swap repeats these conditions. Testing them here refuses the pair before
            // the growing starts and the first pick is given up. The index in next is not used.
            if (!IsPossibleSwap(first->miCellIdx, dir, next) || iSpecialPang > 0 || gm.iColorBombPang > 0) {
                refused = "the pair cannot swap now";
                dir = Direction::None;
            }
        }
    }
    if (refused) engine::LogDebug(std::string("Swap skill refused: ") + refused + "; the first pick stays");
    return refused ? Direction::None : dir;
}

// Runs when the second pick has grown, or directly if no tween was made. Whether or not the swap
// starts, the picks are cleared and the board goes to BlockWait.
void RulesState::SwapSkillExchange(BlockData* first, BlockData* second, Direction dir, int _iItemIndex) {
    GameManager& gm = Hub();
    mbSwapSkillPending = false;
    // The item goes only with a swap that starts.
    if (BlockData_Swap(first, dir)) {
        mGameState = GameState::DragWait;
        miDragMove = 2;
        first->mState = BS::CheckMove;
        gm.SetAllBlockState(BS::CheckMove, 0.0f);
        gm.SetItemNum(_iItemIndex, gm.GetItemNum(_iItemIndex) - 1);
        engine::LogDebug("Skill " + std::to_string(_iItemIndex) +
                         " used: " + std::to_string(gm.GetItemNum(_iItemIndex)) + " left");
        gm.UnlockAchievement(static_cast<int>(AchieveState::UseItem), 0);
    } else {
        engine::LogDebug("Swap skill: the swap did not start; the item stays");
    }
    // The exchange sets off no pair: what it lines up the match check finds.
    mSPang = SPangType::None;
    // The second block may stand at 1.2 times its scale and the first may still be pulsing; both
    // return to unit scale.
    RestorePulse(first);
    RestorePulse(second);
    gm.Effects().HideSwapPick();
    PrevData = nullptr;
    mGameState = GameState::BlockWait;
    gm.SetAllBlockState(BS::CheckMove, 0.0f);
    gm.Hud().UpdateText();
    cellfx::PlayEffect("Effect_Skill_SwapEnd");
}

void RulesState::Disable_Skill() {
    GameManager& gm = Hub();
    FieldUI* field = gm.mFieldUI.Get();
    // A skillIconOnOff of -1 means there is no icon to switch off.
    if (field && gm.skillIconOnOff != -1) field->SettingItemOnOff(gm.skillIconOnOff, false);
    gm.SkillIconIdle();
    bItem2Enable = false;
    if (PrevData) {
        if (engine::GameObject* o = PrevData->GetGameObject()) {
            // Tweens on the object end before its scale is set, since one still running could
            // write the scale again.
            engine::tween::TweenManager::Instance().Kill(o);
            o->SetLocalScale(engine::Vector3::One());
        }
        if (PrevData->blockTwScale) {
            PrevData->blockTwScale->ResetToBeginning();
            PrevData->blockTwScale->SetEnabled(false);
        }
        gm.Effects().HideSwapPick();
    }
}
