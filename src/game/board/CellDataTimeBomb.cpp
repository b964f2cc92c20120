// Time bombs: a clock over 2x2 or 3x3 cells whose needle turns one step per hit. Full circle, the bomb
// shakes for 1.5 s, goes and sends square rings of hits over the whole board, one ring every 0.12 s.
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "game/blocks/BlockData.h"
#include "game/board/CellData.h"
#include "game/board/CellFx.h"
#include "game/board/SquareRing.h"
#include "game/core/GameManager.h"
#include "tween/TransformTweens.h"

namespace {
using engine::GameObject;

constexpr float kFuse = 1.5f;
constexpr float kRingInterval = 0.12f;
// Eight rings with seven pauses between them, so the last one comes 7 * 0.12 = 0.84 s after the
// first.
constexpr int kRings = 8;

}  // namespace

void CellData::SettingTimeBombChild() {
    // The needle is found by position, so it has to stay the first child of the clock object.
    mTimeNeedle = mTimebombObj ? mTimebombObj->Child(0) : nullptr;
}

// Counts one hit on the bomb whose start cell is index; counter and needle belong to that cell,
// whichever cell was struck. From a count of 3, the hits leave 2, 1 and 0, the needle turns on
// each, and at 0 the bomb goes off.
void CellData::CheckTimeBombHP(int index) {
    if (index < 0 || TimeBombWorking) return;
    GameManager* gm = GameManager::Instance();
    CellData* parent = gm ? gm->GetCellData(miNo, index) : nullptr;
    if (!parent || parent->mIBigCellHitCnt_Time < -999) return;
    if (--parent->mIBigCellHitCnt_Time >= 0) {
        // The angle is kept as a running total: with steps of 90 from 0, the tweens get -90, then
        // -180, and not the single step.
        parent->miRatateTotal -= parent->mIRotateCount;
        if (parent->mTimeNeedle) {
            gm->mStageTimers.Own(engine::tween::TransformTweens::Rotate(
                parent->mTimeNeedle, engine::Vector3(0, 0, parent->miRatateTotal), 0.3f));
        }
    }
    if (parent->mIBigCellHitCnt_Time > 0) return;
    TimeBombWorking = true;
    parent->mIBigCellHitCnt_Time = -999;
    parent->TimeBombPang(index);
}

// Runs on the start cell. It raises iColorBombPang at once, and Co_TimeBombPang lowers it after
// the last ring, so the count covers fuse and blast together.
void CellData::TimeBombPang(int index) {
    if (TimeBombShaking) return;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->SetiColorBombPang(gm->iColorBombPang + 1);
    // Read now and carried through the fuse, so the blast goes by the back tile the bomb had when
    // it was set off.
    const bool jewel = mBType == TileType::JewelTile;
    TimeIndex = index;
    TimeBombShaking = true;
    if (mTimebombObj) {
        // Starting at -6 degrees lets the endless back-and-forth tween swing evenly to +6 and
        // back.
        mTimebombObj->SetLocalRotation(engine::Vector3(0, 0, -6.0f));
        mTimeBombShake = gm->mStageTimers.Own(
            engine::tween::TransformTweens::Rotate(mTimebombObj, engine::Vector3(0, 0, 6.0f), 0.05f));
        mTimeBombShake->SetLoops(-1, engine::tween::LoopType::Yoyo).SetEase(engine::tween::Ease::InOutSine);
    }
    gm->mStageTimers.DelayedCall(kFuse, this, [this, jewel] {
        GameManager* hub = GameManager::Instance();
        if (!hub) return;
        hub->Effects().AddColorColorBombEffect(WorldPos());
        // The bomb's own cells are cleared before the first ring goes out, so the rings do not
        // find the bomb's tiles still in place.
        SetDestroyTimeBombGroup(TimeIndex);
        hub->mStageTimers.StartRoutine(this, "Co_TimeBombPang", Co_TimeBombPang(jewel));
        // The tween loops forever and has to be stopped before the rotation is set back, or it
        // would go on turning the clock.
        if (mTimeBombShake) mTimeBombShake->Kill();
        mTimeBombShake.reset();
        if (mTimebombObj) mTimebombObj->SetLocalRotation(engine::Vector3());
        TimeBombShaking = false;
    });
}

// Each covered cell knows its start cell but there is no list the other way, so every cell of the
// board is checked. The start cell is matched by its own index.
void CellData::SetDestroyTimeBombGroup(int parenIndex) {
    GameManager* gm = GameManager::Instance();
    const CellDataDic* dic = gm ? gm->GetCellDataDic(miNo) : nullptr;
    if (!dic) return;
    dic->ForEach([parenIndex](int, CellData* cell) {
        if (cell->mIBigCellParentIndex_Time != parenIndex && cell->miIdx != parenIndex) return;
        cell->mFType = TileType::None;
        if (cell->mTimebombObj) cell->mTimebombObj->SetActive(false);
        cell->FreeCell();
        cell->UpdateData();
    });
}

engine::Routine CellData::Co_TimeBombPang(bool bJewelTile) {
    const int cx = miX, cy = miY;
    for (int r = 1; r <= kRings; ++r) {
        for (const auto& [dx, dy] : SquareRing(r))
            ColorBombX2DeathCheck(GameManager::GetIdx(cx + dx, cy + dy), bJewelTile);
        // The first ring strikes at once, and no pause follows the last, so the count below drops
        // without delay.
        if (r < kRings) co_await engine::WaitForSeconds(kRingInterval);
    }
    if (GameManager* gm = GameManager::Instance()) gm->SetiColorBombPang(gm->iColorBombPang - 1);
    co_await engine::NextFrame();
}

// Gives one cell its hit from a ring. Positions off the board are skipped, since rings near an
// edge reach beyond it.
void CellData::ColorBombX2DeathCheck(int index, bool isJewelTile) {
    GameManager* gm = GameManager::Instance();
    if (!gm || index == GameManager::kOffBoard) return;
    CellData* cell = gm->GetCellData(miNo, index);
    if (!cell) return;
    BlockData* block = gm->GetBlockData(miNo, index);
    if (!block) {
        // In a cell without a block the front tile comes first and the back tile only if there is
        // none. A jewel back tile is not hit, so the blast does not remove it.
        if (cell->mFType != TileType::None)
            cell->FrontDeath(true, BlockType::None, false);
        else if (cell->mBType != TileType::None && cell->mBType != TileType::JewelTile)
            cell->BackDeath(true);
        return;
    }
    if (block->miCellIdx < 0) return;
    // Compasses, artifacts and colour bombs do not die in the blast, but a front tile over them is
    // still hit.
    const bool spared = block->mType == BlockType::Compass || block->mType == BlockType::Artifact ||
                        block->mType == BlockType::Artifact_B || block->mSType == SBlockType::ColorBomb;
    if (spared) {
        if (cell->mFType != TileType::None) cell->FrontDeath(true, BlockType::None, false);
        return;
    }
    if (cell->mFType != TileType::None)
        cell->FrontDeath(false, BlockType::None, false);
    else
        block->Death(true, false, false, true);
    // Checked after the hit, so the front tile's state at that moment decides. A bomb that stood
    // on jewel turns the uncovered cells that allow it into jewel.
    if (isJewelTile && !gm->IsExistFrontTile(cell) && gm->CheckPossibleBreeding(cell)) {
        cellfx::PlayEffect("Effect_Pang_JewelDust");
        gm->Effects().CheckMissionBlockEffect(MissionType::JewelTile, BlockType::None, TileType::None,
                                              cell->WorldPos());
        cell->mBType = TileType::JewelTile;
        cell->UpdateData();
    }
}
