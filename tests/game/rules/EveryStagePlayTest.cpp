// Shipped stages played by the developer driver (--autoplay) through the whole game, headless, for two
// seeds each: every run ends in a result within its frame budget (a soft lock fails), a clear goes
// through the finale and stores the stars of its score, no cell ever holds two blocks and no blast is
// left running. Each run's outcome and frames are printed (the pass rate is for tuning the stages).
//
// ctest plays a sample of the stages; TQ_EVERY_STAGE=1 plays every shipped stage.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "StageRun.h"
#include "engine/Log.h"
#include "game/blocks/BlockData.h"
#include "game/board/CellData.h"

namespace {

using GS = GameState;

// The frames a stage may take from its start to its result: ten minutes of play.
constexpr int64_t kFrameBudget = 60 * 60 * 10;
constexpr uint64_t kSeeds[] = {7, 19};
const std::vector<int> kSample = {1, 12, 23, 41, 81, 202, 273};

bool TwoBlocksOnACell(const GameManager& gm, int& cell) {
    int seen[81] = {};
    for (const BlockData* b : gm.mBlockDataList) {
        if (b->miNo != gm.miCurFieldMapsIndex || b->miCellIdx < 0 || b->mState == BlockData::BlockState::None)
            continue;
        if (++seen[b->miCellIdx] > 1) {
            cell = b->miCellIdx;
            return true;
        }
    }
    return false;
}

// The board of the map being played, for a soft lock's message: each cell's block kind, special kind
// and state, and its front tile; then the hint the game would show.
std::string BoardNow(const GameManager& gm) {
    std::string out = "\nkind/special/state:front per cell\n";
    for (int idx = 0; idx < 81; ++idx) {
        const BlockData* b = gm.GetBlockData(idx);
        const CellData* c = gm.GetCellData(idx);
        out += b ? std::to_string(static_cast<int>(b->mType)) + "/" +
                       std::to_string(static_cast<int>(b->mSType)) + "/" +
                       std::to_string(static_cast<int>(b->mState))
                 : std::string("-");
        out += ":" + (c ? std::to_string(static_cast<int>(c->mFType)) : std::string("x"));
        out += idx % 9 == 8 ? "\n" : "  ";
    }
    const HintResult hint = gm.FindHint();
    if (hint.Found())
        out += "hint: cell " + std::to_string(hint.mover) + " with " + std::to_string(hint.swapWith) + "\n";
    return out;
}

struct Outcome {
    bool ended = false, cleared = false;
    int64_t frames = 0;
};

Outcome PlayStage(int stageNo, uint64_t seed) {
    Outcome out;
    engine::LogCapture capture;
    StageRun stage(stageNo, seed, nlohmann::json::object(), true);
    if (!stage.Start() || !stage.ToStage()) {
        ADD_FAILURE() << "stage " << stageNo << " did not start";
        return out;
    }
    GameManager& gm = *stage.Hub();
    int doubled = -1;
    const int64_t start = engine::Time::FrameCount();
    out.ended = stage.run->RunUntil(
        [&] {
            if (doubled < 0) TwoBlocksOnACell(gm, doubled);
            return gm.mGameState == GS::ResultFail || gm.mGameState == GS::ResultClear;
        },
        kFrameBudget);
    out.frames = engine::Time::FrameCount() - start;
    EXPECT_TRUE(out.ended) << "a soft lock: state " << static_cast<int>(gm.mGameState) << " with "
                           << gm.miMoveCount << " moves left after " << out.frames << " frames"
                           << BoardNow(gm);
    EXPECT_LT(doubled, 0) << "two blocks on cell " << doubled;
    if (!out.ended) return out;
    out.cleared = gm.mGameState == GS::ResultClear;
    EXPECT_EQ(gm.iSpecialPang, 0);
    EXPECT_EQ(gm.iColorBombPang, 0);
    const std::string name = "Stage " + std::to_string(stageNo);
    if (out.cleared) {
        EXPECT_EQ(capture.Count("Finale: "), 1u);
        EXPECT_TRUE(gm.mbFinaleDone);
        // The stars stored are those of the score the result shows.
        const std::regex line(name + " cleared: (\\d+) points, (\\d) stars");
        bool found = false;
        for (const std::string& l : capture.Lines()) {
            std::smatch m;
            if (!std::regex_search(l, m, line)) continue;
            found = true;
            EXPECT_EQ(std::stoi(m[1]), gm.miStageScore);
            EXPECT_EQ(std::stoi(m[2]), gm.GetStarCount());
        }
        EXPECT_TRUE(found);
    } else {
        EXPECT_EQ(capture.Count(name + " failed: "), 1u);
    }
    return out;
}

std::vector<int> StagesToPlay() {
    if (const char* one = std::getenv("TQ_STAGE")) return {std::atoi(one)};
    const char* all = std::getenv("TQ_EVERY_STAGE");
    if (!all || std::string(all) != "1") return kSample;
    // Every shipped stage: the stage table's count, read from a started game.
    StageRun probe(1);
    std::vector<int> stages;
    if (!probe.Start() || !probe.ToStage()) return kSample;
    for (int n = 1; n <= probe.Hub()->miMaxStageNo; ++n) stages.push_back(n);
    return stages;
}

TEST(EveryShippedStagePlaysToItsResult, ThroughTheGameLoopWithTheDriver) {
    int cleared = 0, runs = 0;
    for (int n : StagesToPlay()) {
        for (uint64_t seed : kSeeds) {
            SCOPED_TRACE("stage " + std::to_string(n) + " seed " + std::to_string(seed));
            const Outcome o = PlayStage(n, seed);
            ++runs;
            cleared += o.cleared ? 1 : 0;
            std::printf("stage %3d seed %2llu: %-7s in %lld frames\n", n,
                        static_cast<unsigned long long>(seed),
                        !o.ended    ? "STUCK"
                        : o.cleared ? "cleared"
                                    : "failed",
                        static_cast<long long>(o.frames));
        }
    }
    std::printf("%d of %d runs cleared\n", cleared, runs);
}

}  // namespace
