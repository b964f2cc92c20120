// The two settle checks against a plain scan of every cell: whichever cell answered last time, and
// whatever changed since, each answers as the scan does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RulesFixture.h"
#include "engine/Rng.h"

namespace {

using BS = BlockData::BlockState;

class SettleCheck : public RulesFixture {
  protected:
    // Some cell of the map being played holds a block not in CheckMove, or none and is fed.
    bool ScanUnsettled() const {
        const CellDataDic* cells = gm->GetCellDataDic(gm->miCurFieldMapsIndex);
        for (int idx = 0; cells && idx < CellDataDic::kKeyCount; ++idx) {
            if (!gm->IsPossibleBlockInCell(cells->Get(idx))) continue;
            if (const BlockData* b = gm->GetBlockData(idx)) {
                if (b->mState != BS::CheckMove) return true;
            } else if (!gm->CheckPrevStoneBlock(idx)) {
                return true;
            }
        }
        return false;
    }
    // Some linked open cell holds a block not in CheckMove, or none and a block can slide in.
    bool ScanSliding() const {
        const CellDataDic* cells = gm->GetCellDataDic(gm->miCurFieldMapsIndex);
        for (int idx = 0; cells && idx < CellDataDic::kKeyCount; ++idx) {
            const CellData* cell = cells->Get(idx);
            if (!cell || cell->mBType == TileType::None || cell->mFType != TileType::None) continue;
            if (cell->miPrevIdx < 0 && cell->miNextIdx < 0) continue;
            if (const BlockData* b = gm->GetBlockData(idx)) {
                if (b->mState != BS::CheckMove) return true;
            } else if (gm->CheckEmptyCell(idx)) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(SettleCheck, EachCheckAnswersAsAScanOfEveryCellAfterAnyChange) {
    Build(Blocks({}));
    ASSERT_TRUE(Settle());
    gm->SetAllBlockState(BS::CheckMove, 0.0f);
    std::vector<BlockData*> blocks(gm->mBlockDataList.begin(), gm->mBlockDataList.end());
    ASSERT_FALSE(blocks.empty());
    const BS states[] = {BS::CheckMove, BS::CheckMove, BS::Move, BS::Wait};
    const TileType fronts[] = {TileType::None, TileType::None, TileType::PrisonLv1, TileType::FSlateLv1};
    engine::Rng rng(1228);
    int unsettled = 0, sliding = 0;
    for (int step = 0; step < 2000; ++step) {
        switch (rng.Range(0, 6)) {
            case 0:
            case 1:
            case 2:
                blocks[rng.Below(static_cast<uint32_t>(blocks.size()))]->mState = states[rng.Range(0, 4)];
                break;
            case 3:
                // Every block settled again, but for one or none.
                for (BlockData* b : blocks) b->mState = BS::CheckMove;
                if (rng.Range(0, 2))
                    blocks[rng.Below(static_cast<uint32_t>(blocks.size()))]->mState = BS::Move;
                break;
            case 4:
                if (CellData* c = gm->GetCellData(rng.Range(0, 81))) c->mFType = fronts[rng.Range(0, 4)];
                break;
            default:
                // A block taken off the board leaves its cell empty for a while.
                if (BlockData* b = blocks[rng.Below(static_cast<uint32_t>(blocks.size()))]; b->miCellIdx >= 0)
                    b->mState = rng.Range(0, 4) ? BS::CheckMove : BS::None;
                break;
        }
        // Asked twice: the second answer comes from the cell that answered or from the kept answer.
        for (int ask = 0; ask < 2; ++ask) {
            const bool scanUnsettled = ScanUnsettled(), scanSliding = ScanSliding();
            ASSERT_EQ(gm->CheckBlockStateWait(false), !scanUnsettled) << "step " << step;
            ASSERT_EQ(gm->CheckBlockSideWait(), scanSliding) << "step " << step;
            unsettled += scanUnsettled;
            sliding += scanSliding;
        }
    }
    // Both answers came up both ways.
    EXPECT_GT(unsettled, 200);
    EXPECT_LT(unsettled, 3800);
    EXPECT_GT(sliding, 200);
    EXPECT_LT(sliding, 3800);
}

}  // namespace
