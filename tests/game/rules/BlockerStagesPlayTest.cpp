// Stages of blockers and ice played by the developer driver (--autoplay): each reaches a result within
// a frame budget, every move taken once.
#include <gtest/gtest.h>

#include "StageRun.h"
#include "engine/Log.h"

// Stage 10 is a wall of blockers of one to four hits: a blocker that survives a hit owes its column no
// new block, so the board settles after every move.
TEST(BlockerStagesPlay, StagesEightTenAndElevenReachAResult) {
    for (int n : {8, 10, 11}) {
        SCOPED_TRACE("stage " + std::to_string(n));
        engine::LogCapture capture;
        StageRun stage(n, 7, nlohmann::json::object(), true);
        ASSERT_TRUE(stage.Start());
        ASSERT_TRUE(stage.ToStage());
        GameManager& gm = *stage.Hub();
        const bool ended = stage.run->RunUntil(
            [&] { return gm.mGameState == GameState::ResultFail || gm.mGameState == GameState::ResultClear; },
            60 * 60 * 5);
        ASSERT_TRUE(ended) << "state " << static_cast<int>(gm.mGameState) << " with " << gm.miMoveCount
                           << " moves left";
        EXPECT_GT(capture.Count("Move taken: "), 0u);
        EXPECT_EQ(capture.Count("Stage " + std::to_string(n) + " failed: no moves") +
                      capture.Count("Stage " + std::to_string(n) + " cleared"),
                  1u);
    }
}
