// Every shipped stage, built as the stage start builds it from the level tables, settles after its
// bottom three rows are cleared, on every map and for many seeds, within a bounded number of frames;
// and the same seed gives the same board frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BlockWorld.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/data/MemoryStageProgressStore.h"
#include "game/data/StageTable.h"

namespace {

// A settle takes about 1.5 s of play; a board still moving after 10 s has stuck.
constexpr int kSettleBound = 600;

struct ShippedStagesBoard {
    BlockWorld w;
    MemoryStageProgressStore store;
    GameManager* gm = GameManager::Instance();
    BoardSite* site = nullptr;
    void SetUp() {
        ASSERT_TRUE(gm->LoadLevelTables(store));
        site = &w.board.MakeSite();
    }
    // The stage's board as the stage start builds it, and one frame for the board before to go.
    void BuildStage(int stageNo, uint64_t seed) {
        engine::Random::InitState(seed);
        gm->miStageNo = stageNo;
        gm->DeathAllBlockData();
        gm->InitField();
        gm->CreateCellBlockData(*site);
        w.eng.RunFrame();
    }
    // Every block of the map being played, its cell, kind and place.
    std::string Snapshot() const {
        std::string out;
        for (const BlockData* b : gm->mBlockDataList) {
            if (b->miNo != gm->miCurFieldMapsIndex) continue;
            const engine::Vector3 p = b->GetGameObject()->LocalPosition();
            out += std::to_string(b->miCellIdx) + ":" + std::to_string(static_cast<int>(b->mType)) + "@" +
                   std::to_string(static_cast<int>(p.x * 100)) + "," +
                   std::to_string(static_cast<int>(p.y * 100)) + " ";
        }
        return out;
    }
};

struct ShippedStages : ShippedStagesBoard, ::testing::Test {
    void SetUp() override { ShippedStagesBoard::SetUp(); }
};

TEST_F(ShippedStages, EveryStageSettlesAfterItsBottomThreeRowsAreClearedOnEveryMap) {
    engine::LogCapture log;
    int longest = 0, boards = 0;
    for (int n = 1; n <= gm->miMaxStageNo; ++n) {
        for (uint64_t seed = 1; seed <= 10; ++seed) {
            BuildStage(n, seed * 7919 + static_cast<uint64_t>(n));
            for (int map = 0; map < gm->mCurStageData.miMapCount; ++map) {
                SCOPED_TRACE("stage " + std::to_string(n) + " map " + std::to_string(map) + " seed " +
                             std::to_string(seed));
                gm->miCurFieldMapsIndex = map;
                std::string why;
                // Cells the level leaves empty fill first; then the bottom rows go.
                w.Wake();
                ASSERT_GE(w.RunUntilSettled(kSettleBound, &why), 0) << why;
                w.KillRows(6, 8);
                w.Wake();
                const int frames = w.RunUntilSettled(kSettleBound, &why);
                ASSERT_GE(frames, 0) << why;
                longest = std::max(longest, frames);
                ++boards;
                w.eng.RunFrames(4);  // the last landing bounces end
                ASSERT_TRUE(w.Settled(&why)) << why;
                // No cell holds two blocks, and every block stands on its cell.
                for (int idx = 0; idx < 81; ++idx) {
                    const BlockData* b = gm->GetBlockData(idx);
                    if (!b) continue;
                    int on = 0;
                    for (const BlockData* o : gm->mBlockDataList)
                        on +=
                            o->miNo == map && o->miCellIdx == idx && o->mState != BlockData::BlockState::None;
                    ASSERT_EQ(on, 1) << "cell " << idx;
                    ASSERT_EQ(b->GetGameObject()->LocalPosition(),
                              gm->GetCellData(idx)->GetGameObject()->LocalPosition())
                        << "cell " << idx;
                }
            }
        }
    }
    EXPECT_GT(boards, 300);
    EXPECT_LT(longest, kSettleBound);
    EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty()) << log.Lines(engine::LogLevel::Error)[0];
    RecordProperty("longest settle in frames", longest);
}

TEST(ShippedStagesReplay, TheSameSeedGivesTheSameBoardFrameByFrame) {
    // Each run from a fresh engine and manager, as a game started with that seed.
    auto run = [](uint64_t seed) {
        ShippedStagesBoard stage;
        stage.SetUp();
        std::vector<std::string> frames;
        stage.BuildStage(20, seed);
        stage.w.KillRows(6, 8);
        stage.w.Wake();
        for (int i = 0; i < 150; ++i) {
            stage.w.eng.RunFrame();
            frames.push_back(stage.Snapshot());
        }
        return frames;
    };
    const std::vector<std::string> first = run(31), second = run(31), other = run(32);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "frame " << i;
    EXPECT_NE(first.back(), other.back());
}

}  // namespace
