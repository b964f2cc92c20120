// The shuffle: which blocks it deals, that every deal it keeps leaves a move, the constructive deal,
// the stage that ends when no deal can give a move, the jitter that changes no deal, and the loop's
// timing around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "RulesFixture.h"
#include "game/board/MoveTrace.h"
#include "game/rules/HintBoard.h"

namespace {

struct Shuffles : MoveTrace {
    int count = 0;
    void Called(const char* entryPoint) override { count += std::string(entryPoint) == "ShuffleBlock"; }
    void RefillAsked(int, int) override {}
};

int Idx(int x, int y) {
    return GameManager::GetIdx(x, y);
}

// Slate (covering, holding no block) on every cell but those given.
std::map<int, std::string> SlateBut(const std::vector<int>& open) {
    std::map<int, std::string> front;
    for (int idx = 0; idx < 81; ++idx)
        if (std::find(open.begin(), open.end(), idx) == open.end()) front[idx] = "14";
    return front;
}

class Shuffle : public RulesFixture {
  protected:
    // The cell of every live block of the map, by block.
    std::map<const BlockData*, int> Cells() const {
        std::map<const BlockData*, int> cells;
        for (const BlockData* b : gm->mBlockDataList) cells[b] = b->miCellIdx;
        return cells;
    }
    bool HasMove() const { return gm->FindHint().Found() || !BoardFixture::FindRun(*gm, 0).empty(); }

    // Row 4 of nine blocks and four more at the top left, only three of them red: a random deal gives a
    // move only when the reds land close together.
    void BuildSparse() {
        std::map<int, std::string> blocks;
        const char* row4[] = {"R", "O", "Y", "R", "G", "O", "Y", "G", "R"};
        std::vector<int> open;
        for (int x = 0; x < 9; ++x) {
            blocks[Idx(x, 4)] = row4[x];
            open.push_back(Idx(x, 4));
            blocks[Idx(x, 0)] = x < 4 ? (x % 2 ? "P" : "B") : "41";
            open.push_back(Idx(x, 0));
        }
        Build(Blocks(blocks) + Layer("front", SlateBut(open)));
    }
};

TEST_F(Shuffle, OnlyUncoveredMovableBlocksAreDealtAndTheOthersKeepTheirCells) {
    // A blocker, a colour blocker, a prison, a bubble, dust and ice over blocks on the background.
    Build(Blocks({{Idx(1, 1), "41"}, {Idx(2, 2), "51"}}) +
          Layer("front", {{Idx(3, 3), "18"}, {Idx(4, 4), "101"}, {Idx(5, 5), "47"}, {Idx(6, 6), "20"}}));
    const std::vector<BlockData*> picked = gm->PickShuffleBlock();
    EXPECT_EQ(picked.size(), 81u - 6u);
    for (int idx : {Idx(1, 1), Idx(2, 2), Idx(3, 3), Idx(4, 4), Idx(5, 5), Idx(6, 6)})
        EXPECT_EQ(std::count(picked.begin(), picked.end(), BlockAt(idx)), 0) << "cell " << idx;
    // In list order.
    EXPECT_TRUE(std::is_sorted(picked.begin(), picked.end(), [&](const BlockData* a, const BlockData* b) {
        return std::find(gm->mBlockDataList.begin(), gm->mBlockDataList.end(), a) <
               std::find(gm->mBlockDataList.begin(), gm->mBlockDataList.end(), b);
    }));
    const auto before = Cells();
    gm->mGameState = GS::ShuffleWait;
    gm->ShuffleBlock();
    EXPECT_EQ(Cells(), before) << "the blocks keep their cells until the deal shows";
    RunSeconds(0.65);
    const auto after = Cells();
    std::vector<int> was, now;
    int moved = 0;
    for (BlockData* b : picked) {
        was.push_back(before.at(b));
        now.push_back(after.at(b));
        moved += before.at(b) != after.at(b);
    }
    for (const auto& [b, cell] : before) {
        if (std::find(picked.begin(), picked.end(), b) == picked.end()) {
            EXPECT_EQ(after.at(b), cell) << "a block not dealt moved from " << cell;
        }
    }
    std::sort(was.begin(), was.end());
    std::sort(now.begin(), now.end());
    EXPECT_EQ(was, now) << "the dealt blocks take each other's cells";
    EXPECT_GT(moved, 40);
    // They glide there and take their new cell's name.
    RunSeconds(0.25);
    for (BlockData* b : picked) {
        const CellData* cell = gm->GetCellData(b->miCellIdx);
        EXPECT_EQ(b->GetGameObject()->WorldPosition(), cell->WorldPos());
        EXPECT_EQ(b->GetGameObject()->Name(),
                  "Block_" + std::to_string(cell->miX) + "x" + std::to_string(cell->miY));
    }
}

TEST_F(Shuffle, EveryDealItKeepsLeavesAMoveWithinItsTries) {
    int constructed = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        board.ClearMaps();
        BuildSparse();
        ASSERT_FALSE(HasMove());
        engine::Random::InitState(seed);
        engine::LogCapture capture;
        gm->mGameState = GS::ShuffleWait;
        gm->ShuffleBlock();
        EXPECT_EQ(gm->mGameState, GS::ShuffleWait);
        RunSeconds(0.65);
        EXPECT_TRUE(HasMove());
        const bool made = capture.Count("Shuffle: constructed") == 1;
        constructed += made;
        if (!made) {
            bool within = false;
            for (int k = 1; k <= RulesState::kShuffleDealTries; ++k)
                within |= capture.Count("Shuffle: dealt in " + std::to_string(k) + " tries") == 1;
            EXPECT_TRUE(within);
        }
    }
    // A random deal rarely leaves a move here: the constructive deal has had its turn.
    EXPECT_GT(constructed, 0);
}

TEST_F(Shuffle, TheConstructiveDealStandsThreeOfAKindOneSwapFromARun) {
    BuildSparse();
    const std::vector<BlockData*> picked = gm->PickShuffleBlock();
    ASSERT_EQ(picked.size(), 13u);
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random::InitState(seed);
        const RulesState::ShuffleDeal deal = gm->DealShuffle(picked);
        ASSERT_TRUE(deal.ok);
        if (!deal.constructed) continue;
        EXPECT_EQ(deal.tries, RulesState::kShuffleDealTries);
        HintBoard dealt = HintBoard::Read(*gm);
        dealt.Deal(picked, deal.cells);
        const HintResult hint = dealt.Search();
        ASSERT_EQ(hint.pass, 4);
        for (const BlockData* b : hint.blocks) EXPECT_EQ(b->mType, BlockType::RedBlock);
        // The same seed deals the same.
        engine::Random::InitState(seed);
        EXPECT_EQ(gm->DealShuffle(picked).cells, deal.cells);
        return;
    }
    FAIL() << "no seed needed the constructive deal";
}

TEST_F(Shuffle, ABoardNoDealCanGiveAMoveEndsFailedWithoutASecondShuffle) {
    enum class Kind { Isolated, OnePicked };
    for (Kind kind : {Kind::Isolated, Kind::OnePicked}) {
        SCOPED_TRACE(static_cast<int>(kind));
        board.ClearMaps();
        // Isolated: blocks two cells apart, slate between; OnePicked: one block among blockers.
        std::map<int, std::string> blocks;
        std::vector<int> open;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) {
                if (kind == Kind::OnePicked) {
                    blocks[Idx(x, y)] = Idx(x, y) == Idx(4, 4) ? "R" : "41";
                    open.push_back(Idx(x, y));
                } else if (x % 2 == 0 && y % 2 == 0) {
                    blocks[Idx(x, y)] = (x + y) % 4 ? "R" : "O";
                    open.push_back(Idx(x, y));
                }
            }
        Build(Blocks(blocks) + Layer("front", SlateBut(open)));
        if (kind == Kind::OnePicked) {
            // One block dealt stays on its cell.
            const std::vector<BlockData*> picked = gm->PickShuffleBlock();
            ASSERT_EQ(picked.size(), 1u);
            const RulesState::ShuffleDeal deal = gm->DealShuffle(picked);
            EXPECT_EQ(deal.cells, std::vector<int>{Idx(4, 4)});
            EXPECT_FALSE(deal.ok);
        }
        Shuffles shuffles;
        gm->SetMoveTrace(&shuffles);
        engine::LogCapture capture;
        ASSERT_TRUE(Settle());
        const auto before = Cells();
        RunSeconds(5.0);
        EXPECT_EQ(gm->mGameState, GS::ResultFail);
        EXPECT_EQ(shuffles.count, 1);
        EXPECT_EQ(capture.Count("Stage 1 failed: no possible move"), 1u);
        EXPECT_EQ(capture.Count("Shuffle: "), 0u);
        EXPECT_EQ(Cells(), before);
        gm->SetMoveTrace(nullptr);
    }
}

TEST_F(Shuffle, TheJitterChangesNoDeal) {
    std::vector<std::vector<int>> deals;
    for (bool jitter : {true, false}) {
        board.ClearMaps();
        Build(Blocks({}));
        engine::Random::InitState(99);
        gm->mGameState = GS::ShuffleWait;
        gm->ShuffleBlock();
        if (!jitter)
            for (BlockData* b : gm->mBlockDataList) b->StopShakeBlock();
        RunSeconds(0.65);
        std::vector<int> cells;
        for (const BlockData* b : gm->mBlockDataList) cells.push_back(b->miCellIdx);
        deals.push_back(cells);
    }
    EXPECT_EQ(deals[0], deals[1]);
}

TEST_F(Shuffle, TheLoopDealsAtOnceAndChecksTheDealAsAShufflesRest) {
    // The background has no move: the idle search finds none and the loop shuffles.
    Build(Blocks({}));
    ASSERT_FALSE(gm->FindHint().Found());
    Shuffles shuffles;
    gm->SetMoveTrace(&shuffles);
    const int moves = gm->miMoveCount;
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(eng.RunUntil([&] { return gm->mGameState == GS::ShuffleWait; }, 60));
    EXPECT_EQ(shuffles.count, 1) << "dealt as the loop stops for it";
    RunSeconds(1.7);
    EXPECT_EQ(gm->mGameState, GS::ShuffleWait);
    RunSeconds(0.15);
    EXPECT_NE(gm->mGameState, GS::ShuffleWait);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(gm->miMoveCount, moves) << "a shuffle takes no move";
    EXPECT_EQ(shuffles.count, 1);
    gm->SetMoveTrace(nullptr);
}

}  // namespace
