// Blocks in the real game (--stage N, headless on the fixed clock): a stage reloaded while its blocks
// fall, merge and bounce leaves nothing of them behind, and a game started with the same seed plays the
// same board frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/blocks/BlockData.h"
#include "game/board/CellData.h"
#include "game/ingame/StageRun.h"
#include "tween/TweenManager.h"

namespace {

using S = BlockData::BlockState;

void KillRows(GameManager& gm, int first, int last) {
    for (int y = first; y <= last; ++y)
        for (int x = 0; x < 9; ++x)
            if (BlockData* b = gm.GetBlockData(GameManager::GetIdx(x, y))) b->Death(true, true, false, false);
}

// Every block of the map in play, its cell, kind and place.
std::string Snapshot(const GameManager& gm) {
    std::string out;
    for (const BlockData* b : gm.mBlockDataList) {
        const engine::Vector3 p = b->GetGameObject()->LocalPosition();
        out += std::to_string(b->miCellIdx) + ":" + std::to_string(static_cast<int>(b->mType)) + "@" +
               std::to_string(static_cast<int>(p.x * 100)) + "," +
               std::to_string(static_cast<int>(p.y * 100)) + " ";
    }
    return out;
}

TEST(StageBlocks, AStageReloadedWhileItsBlocksFallLeavesNothingOfThemBehind) {
    engine::LogCapture log;
    StageRun stage(1);
    ASSERT_TRUE(stage.Start());
    ASSERT_TRUE(stage.ToPlay());
    GameManager& gm = *stage.Hub();
    // The bottom rows go, the board falls; a special is being made and its members fly.
    KillRows(gm, 6, 8);
    gm.SetAllBlockState(S::CheckMove, 0.0f);
    stage.run->RunFrames(22);
    BlockData* special = gm.GetBlockData(GameManager::GetIdx(4, 1));
    ASSERT_NE(special, nullptr);
    special->ChangeBlockSType(static_cast<int>(SBlockType::HLine));
    for (int x : {3, 5}) {
        BlockData* m = gm.GetBlockData(GameManager::GetIdx(x, 1));
        ASSERT_NE(m, nullptr);
        special->mTombChildList.push_back(m);
        m->GoTomb(special->GetGameObject()->LocalPosition());
    }
    stage.run->RunFrames(4);  // the special is born; its 0.3 s end is pending
    gm.mGameState = GameState::BlockWait;
    int moving = 0;
    for (const BlockData* b : gm.mBlockDataList) moving += b->mState == S::Move || b->mState == S::GoTomb;
    ASSERT_GT(moving, 0);
    ASSERT_GT(gm.mStageTimers.ActiveCount(), 0);
    std::vector<BlockData*> old(gm.mBlockDataList.begin(), gm.mBlockDataList.end());

    gm.LoadGame();
    stage.run->RunFrame();  // the blocks go back to the pool, the stage is reset
    ASSERT_EQ(gm.mGameState, GameState::MapLookAround);
    EXPECT_TRUE(gm.mBlockDataList.empty());
    EXPECT_EQ(gm.mStageTimers.ActiveCount(), 0);
    EXPECT_EQ(gm.miDragMove, 0);
    for (BlockData* b : old) {
        EXPECT_EQ(b->mState, S::None);
        EXPECT_FALSE(b->IsCoroutineRunning("Co_AccelMove"));
        EXPECT_FALSE(b->IsCoroutineRunning("Co_TombMove"));
        EXPECT_FALSE(engine::tween::TweenManager::Instance().IsTweening(b->GetGameObject()));
        EXPECT_FALSE(
            engine::tween::TweenManager::Instance().IsTweening(static_cast<const engine::Component*>(b)));
    }
    // Nothing of the old board acts on the new one: the state stays the reset's until the banner has gone.
    FieldUI& field = *stage.Field();
    ASSERT_TRUE(stage.run->RunUntil([&] { return field.bShowMission; }, 120));
    stage.run.RunSeconds(1.0);
    EXPECT_EQ(gm.mGameState, GameState::MapLookAround);
    for (int idx = 0; idx < 81; ++idx) {
        const BlockData* b = gm.GetBlockData(idx);
        ASSERT_NE(b, nullptr) << idx;
        EXPECT_EQ(b->mState, S::Wait) << idx;
        EXPECT_EQ(b->mSType, SBlockType::None) << idx;
        EXPECT_EQ(b->GetGameObject()->LocalPosition(), gm.GetCellData(idx)->GetGameObject()->LocalPosition())
            << idx;
    }
    EXPECT_EQ(gm.mBlockDataList.size(), 81u);
    EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty()) << log.Lines(engine::LogLevel::Error)[0];
}

TEST(StageBlocks, AGameStartedWithTheSameSeedPlaysTheSameBoardFrameByFrame) {
    auto play = [](uint64_t seed) {
        StageRun stage(1, seed);
        EXPECT_TRUE(stage.Start());
        EXPECT_TRUE(stage.ToPlay());
        GameManager& gm = *stage.Hub();
        std::vector<std::string> frames = {Snapshot(gm)};
        KillRows(gm, 6, 8);
        gm.SetAllBlockState(S::CheckMove, 0.0f);
        for (int i = 0; i < 120; ++i) {
            stage.run->RunFrame();
            frames.push_back(Snapshot(gm));
        }
        return frames;
    };
    const std::vector<std::string> first = play(11), second = play(11);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "frame " << i;
    EXPECT_NE(first.front(), first.back());
}

}  // namespace
