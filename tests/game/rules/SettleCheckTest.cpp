// The two settle checks and the empty tops' asks against a plain scan of every cell: whichever cell
// answered last time, whatever list was kept, and whatever changed since, each answers as the scan
// does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HitLog.h"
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

// The empty tops that ask for a block now, as a scan of every top sees them.
std::vector<HitLog::Refill> ScanEmptyTops(const GameManager& gm) {
    std::vector<HitLog::Refill> asks;
    const CellDataDic* cells = gm.GetCellDataDic(gm.miCurFieldMapsIndex);
    for (int idx = 0; cells && idx < CellDataDic::kKeyCount; ++idx) {
        const CellData* c = cells->Get(idx);
        if (!c || c->miPrevIdx != -1 || c->mBType == TileType::None || c->mFType != TileType::None) continue;
        if (gm.GetBlockData(idx) || c->miStartIdx != idx || c->bDeathWait || c->miCreateCnt > 0) continue;
        if (gm.iSpecialPang > 0 || gm.iColorBombPang > 0 || gm.GetNewBlockIdx(idx) != -1) continue;
        asks.push_back({gm.miCurFieldMapsIndex, idx});
    }
    return asks;
}

TEST_F(SettleCheck, EmptyTopsAskAsAScanOfEveryTopAfterAnyChange) {
    Build(Blocks({}));
    ASSERT_TRUE(Settle());
    std::vector<BlockData*> tops, others;
    for (BlockData* b : gm->mBlockDataList) {
        const CellData* c = b->miCellIdx >= 0 ? gm->GetCellData(b->miCellIdx) : nullptr;
        (c && c->miPrevIdx == -1 ? tops : others).push_back(b);
    }
    ASSERT_FALSE(tops.empty());
    ASSERT_FALSE(others.empty());
    const auto pick = [](std::vector<BlockData*>& from, engine::Rng& rng) {
        return from[rng.Below(static_cast<uint32_t>(from.size()))];
    };
    engine::Rng rng(2812);
    size_t asked = 0;
    for (int step = 0; step < 1500; ++step) {
        switch (rng.Range(0, 6)) {
            case 0:
                // A top's block gone for a while, or back.
                pick(tops, rng)->mState = rng.Range(0, 2) ? BS::None : BS::CheckMove;
                break;
            case 1:
            case 2:
                pick(others, rng)->mState = rng.Range(0, 2) ? BS::Move : BS::CheckMove;
                break;
            case 3:
                if (CellData* c = gm->GetCellData(pick(tops, rng)->miCellIdx))
                    c->mFType = rng.Range(0, 3) ? TileType::None : TileType::PrisonLv1;
                break;
            case 4:
                if (CellData* c = gm->GetCellData(pick(tops, rng)->miCellIdx))
                    c->miCreateCnt = rng.Range(0, 2);
                break;
            default:
                break;  // nothing changed: the kept list answers
        }
        for (int ask = 0; ask < 2; ++ask) {
            const std::vector<HitLog::Refill> expected = ScanEmptyTops(*gm);
            log->refills.clear();
            gm->AskForEmptyTops();
            ASSERT_EQ(log->refills, expected) << "step " << step << ", ask " << ask;
            asked += expected.size();
        }
    }
    // Each top asks once at most: the block it asked for then waits above it, as no frame runs.
    EXPECT_GE(asked, 5u);
}

}  // namespace
