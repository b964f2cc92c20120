// The game-state loop in the whole game: stage 1 played by the developer driver (--autoplay) to its
// end, the shown score's roll on the stage screen, the guards on a swap while the stage screen is up,
// and a clear through the finale to the result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageRun.h"
#include "app/DevAutoplay.h"
#include "engine/Log.h"
#include "game/blocks/BlockData.h"
#include "game/core/FakeLoading.h"
#include "game/ingame/ResultPopupUI.h"

namespace {

using GS = GameState;

// No two live blocks of the map being played on one cell.
bool OneBlockPerCell(const GameManager& gm, std::string& where) {
    // One counter for each cell of the nine by nine board, indexed by the block's cell.
    int seen[81] = {};
    for (const BlockData* b : gm.mBlockDataList) {
        // Blocks of another map, off the board or in state None hold no cell here. The check on a
        // negative cell must also come before the cell is used as an index below.
        if (b->miNo != gm.miCurFieldMapsIndex || b->miCellIdx < 0 || b->mState == BlockData::BlockState::None)
            continue;
        // The count is raised before it is compared, so the second block found on a cell gives 2
        // and fails. The cell is written to the caller's string only then.
        if (++seen[b->miCellIdx] > 1) {
            where = "cell " + std::to_string(b->miCellIdx.Get());
            return false;
        }
    }
    return true;
}

TEST(StagePlay, TheDriverPlaysStageOneToItsEndTakingEachMoveOnce) {
    engine::LogCapture capture;
    StageRun stage(1, 7, nlohmann::json::object(), true);
    ASSERT_TRUE(stage.Start());
    ASSERT_TRUE(stage.ToStage());
    GameManager& gm = *stage.Hub();
    // Read before the driver's run below, as the failed branch works out from it how many moves
    // must have been taken.
    const int moves = gm.miMoveCount;
    ASSERT_GT(moves, 0);
    std::string where;
    bool oneBlock = true;
    // The predicate doubles as a per-frame probe. Once two blocks share a cell the flag stays down
    // and the scan stops, so the string keeps the first such cell for the message after the run.
    // The limit is 18000 frames, five minutes at 60 frames a second.
    const bool ended = stage.run->RunUntil(
        [&] {
            if (oneBlock && !OneBlockPerCell(gm, where)) oneBlock = false;
            return gm.mGameState == GS::ResultFail || gm.mGameState == GS::ResultClear;
        },
        60 * 60 * 5);
    ASSERT_TRUE(ended) << "state " << static_cast<int>(gm.mGameState) << " with " << gm.miMoveCount
                       << " moves left";
    EXPECT_TRUE(oneBlock) << "two blocks on " << where;
    // Every swap asked for either took one move or came back.
    const size_t swaps = capture.Count("Autoplay: swap ");
    const size_t taken = capture.Count("Move taken: ");
    EXPECT_EQ(taken + capture.Count("Swap sent back"), swaps);
    if (gm.mGameState == GS::ResultFail) {
        EXPECT_EQ(taken, static_cast<size_t>(moves));
        // Each count from one below the start down to 0 is logged exactly once: a stage of 20
        // moves logs 19 to 0. The prefix before the number keeps "1 moves left" from also counting
        // "11 moves left".
        for (int left = moves - 1; left >= 0; --left)
            EXPECT_EQ(capture.Count("Move taken: " + std::to_string(left) + " moves left"), 1u) << left;
        EXPECT_EQ(capture.Count("Stage 1 failed: no moves"), 1u);
        EXPECT_EQ(gm.miMoveCount, 0);
    } else {
        EXPECT_EQ(capture.Count("Stage 1 cleared"), 1u);
    }
    // The driver sees nothing more to do.
    stage.run.RunSeconds(2.0);
    EXPECT_EQ(capture.Count("Autoplay: swap "), swaps);
}

TEST(StagePlay, TheShownScoreRollsTowardTheEarnedOneByTheGap) {
    StageRun stage(1);
    ASSERT_TRUE(stage.Start());
    ASSERT_TRUE(stage.ToPlay());
    GameManager& gm = *stage.Hub();
    // The rows stand on both sides of each limit of the gap: up to 100 the step is 1, up to 300 it
    // is 2, up to 600 it is 3, up to 1000 it is 5, up to 1500 it is 7, and beyond that 11. A
    // completed stage triples it: 500 toward 601 has a gap of 101, so 2 x 3 gives 506. From 1000
    // toward 1002 the step of 3 would reach 1003 and is held at 1002.
    const struct {
        int shown, earned;
        bool complete;
        int after;
    } cases[] = {
        {0, 100, false, 1},       {0, 101, false, 2},   {0, 300, false, 2},    {0, 301, false, 3},
        {0, 600, false, 3},       {0, 601, false, 5},   {0, 1000, false, 5},   {0, 1001, false, 7},
        {0, 1500, false, 7},      {0, 1501, false, 11}, {500, 601, true, 506},  // tripled
        {1000, 1002, true, 1002},                                               // never past the earned score
        {40, 40, false, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.shown) + " toward " + std::to_string(c.earned));
        gm.miStageScore = c.shown;
        gm.miTargetScore = c.earned;
        gm.mbStageComplete = c.complete;
        gm.UpdateScore();
        EXPECT_EQ(gm.miStageScore, c.after);
    }
    gm.mbStageComplete = false;
    // The frame step rolls it every frame.
    gm.miStageScore = 0;
    // A gap of 10 stays in the lowest band, so four frames at one point each show 4.
    gm.miTargetScore = 10;
    stage.run->RunFrames(4);
    EXPECT_EQ(gm.miStageScore, 4);
}

TEST(StagePlay, NoSwapIsTakenDuringTheCurtainTheIntroOrWithASkillArmed) {
    StageRun stage(1);
    ASSERT_TRUE(stage.Start());
    stage.SeeTutorials();  // the intro, not the tutorial
    ASSERT_TRUE(stage.ToStage());
    GameManager& gm = *stage.Hub();
    FieldUI& field = *stage.Field();
    // The intro must really be up here, or the closed input would prove nothing about it.
    ASSERT_TRUE(field.bShowMission);
    EXPECT_FALSE(gm.IsSwapInputOpen());
    ASSERT_TRUE(stage.ToPlay());
    ASSERT_TRUE(stage.run->RunUntil([&] { return gm.IsSwapInputOpen(); }, 120));
    EXPECT_EQ(gm.mGameState, GS::InputWait);
    // Each slot is armed alone and disarmed before the next, so a refusal can only come from the
    // slot under test.
    for (int k = 0; k < 4; ++k) {
        field.mabSK_Enable[static_cast<size_t>(k)] = true;
        EXPECT_FALSE(gm.IsSwapInputOpen()) << k;
        field.mabSK_Enable[static_cast<size_t>(k)] = false;
    }
    FakeLoading* curtain = engine::Registered<FakeLoading>::Get();
    ASSERT_NE(curtain, nullptr);
    curtain->isLoading = true;
    EXPECT_FALSE(gm.IsSwapInputOpen());
    curtain->isLoading = false;
    // Input opens again once the flag drops, so the refusal above came from the curtain alone.
    EXPECT_TRUE(gm.IsSwapInputOpen());
}

TEST(StagePlay, AClearedStageGoesThroughItsFinaleToTheResultAndRaisesTheClearedLevelOnce) {
    // A stored level of 0 rises to 1 when stage 1 is cleared, while a stored 5 is already higher
    // and must not drop.
    for (int stored : {0, 5}) {
        SCOPED_TRACE(stored);
        engine::LogCapture capture;
        StageRun stage(1);
        ASSERT_TRUE(stage.Start());
        ASSERT_TRUE(stage.ToPlay());
        GameManager& gm = *stage.Hub();
        FieldUI& field = *stage.Field();
        gm.SetiClearLevel(stored);
        ASSERT_TRUE(stage.run->RunUntil([&] { return gm.IsSwapInputOpen(); }, 120));
        // Every mission of the map met at the next rest.
        gm.mCurMapData.m_ListMissionType = {0, 0, 0};
        // The loop already waits for input, so it is put back to settle once more and reach a rest
        // where the changed missions are checked.
        gm.mGameState = GS::BlockWait;
        ASSERT_TRUE(stage.run->RunUntil([&] { return gm.mbStageComplete; }, 120));
        EXPECT_TRUE(field.FinalStart);
        ASSERT_TRUE(stage.run->RunUntil([&] { return gm.mGameState == GS::ResultClear; }, 60 * 60));
        EXPECT_TRUE(gm.mbShowStageClear);
        EXPECT_FALSE(field.FinalStart);
        EXPECT_FALSE(field.SkipButten->ActiveSelf());
        EXPECT_EQ(gm.iClearLevel(), stored == 0 ? 1 : stored);
        EXPECT_EQ(capture.Count("Stage 1 cleared"), 1u);
        EXPECT_EQ(engine::GameObject::FindObjectsOfType<ResultPopupUI>().size(), 1u);
    }
}

}  // namespace
