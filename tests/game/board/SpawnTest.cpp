// The spawner and the random kinds: the first fill without ready runs, the waiting slots above a fall
// path, the colours of new blocks, the feed from the previous map, a pool that runs dry, artifacts and
// their line, the colour of a lone colour bomb and the board's own random order.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "game/blocks/BlockTraits.h"
#include "game/board/BoardSite.h"
#include "game/core/GameManager.h"
#include "game/core/LocalClock.h"

namespace {

struct Spawner : ::testing::Test {
    Spawner() { engine::Settings::Load(std::string(TQ_SOURCE_DIR) + "/config/settings.json"); }
    engine::Engine eng;
    BoardFixture board;
    GameManager& Hub() { return board.Hub(); }
    // Takes the block off cell idx of the map being played, as a block that dies does.
    void Empty(int idx) {
        BlockData* b = Hub().GetBlockData(idx);
        ASSERT_NE(b, nullptr) << idx;
        b->Delete(true);
    }
    // The blocks waiting above start cell s, from the first slot up.
    std::vector<BlockData*> Waiting(int s) {
        std::vector<BlockData*> out;
        for (int k = -1; BlockData* b = Hub().GetBlockData2(k, s); --k) out.push_back(b);
        return out;
    }
};

const BlockType kColours[] = {BlockType::RedBlock,   BlockType::OrangeBlock, BlockType::YellowBlock,
                              BlockType::GreenBlock, BlockType::BlueBlock,   BlockType::PurpleBlock};

// --- First fill ---------------------------------------------------------------------------------------

TEST_F(Spawner, TheFirstFillNeverHoldsAReadyRun) {
    const struct {
        const char* what;
        std::string picture;
        std::array<int, 7> allowed;
    } boards[] = {
        {"six colours", "", {1, 1, 1, 1, 1, 1, 0}},
        {"three colours and the blocker", "", {1, 0, 1, 0, 0, 1, 1}},
        {"holes, covers and placed blocks",
         BoardFixture::Grid("blocks", {{40, "R"}, {24, "B"}, {56, "2"}, {15, "K"}, {70, "41"}}) +
             BoardFixture::Grid("back", {{30, "_"}, {50, "_"}, {1, "_"}}) +
             BoardFixture::Grid("front", {{33, "18"}, {60, "14"}, {61, "20"}}),
         {0, 1, 1, 1, 0, 0, 0}},
    };
    for (const auto& b : boards) {
        BoardFixture fixture;
        fixture.SetPoolSize(81);
        fixture.AddMap(b.picture).miPossibleBlock = b.allowed;
        for (uint64_t seed = 1; seed <= 100; ++seed) {
            engine::Random::InitState(seed);
            GameManager& gm = fixture.Build();
            eng.RunFrame();  // the board before goes
            ASSERT_EQ(BoardFixture::FindRun(gm, 0), "") << b.what << ", seed " << seed;
            for (const BlockData* block : gm.mBlockDataList) {
                if (!BlockTraits::Of(block->mType).Is(BlockTraits::kColour)) continue;
                const int i = static_cast<int>(block->mType) / 6;  // 1 -> 0, 7 -> 1, ...
                EXPECT_TRUE(b.allowed[i] != 0 || block->miCellIdx == 40 || block->miCellIdx == 24 ||
                            block->miCellIdx == 56)
                    << b.what << ": a colour the map does not allow at " << block->miCellIdx;
            }
        }
    }
}

TEST_F(Spawner, TheFirstFillClosesNoGapBetweenAPlacedBlockAndTheNextCode) {
    // Which colours cell (2, 2) may take, with the blocks around it given by code.
    const struct {
        const char* what;
        std::string picture;
        bool redSeen;
    } cases[] = {
        {"a red pair on the left", BoardFixture::Grid("blocks", {{18, "R"}, {19, "R"}}), false},
        {"red on the left, a red line bomb to come on the right",
         BoardFixture::Grid("blocks", {{19, "R"}, {21, "2"}}), false},
        {"a red line bomb counts as red", BoardFixture::Grid("blocks", {{18, "R"}, {19, "2"}}), false},
        {"a red pair above", BoardFixture::Grid("blocks", {{2, "R"}, {11, "R"}}), false},
        {"red above, red to come below", BoardFixture::Grid("blocks", {{11, "R"}, {29, "R"}}), false},
        {"red above, a red bomb to come below under a slate",
         BoardFixture::Grid("blocks", {{11, "R"}, {29, "4"}}) + BoardFixture::Grid("front", {{29, "14"}}),
         false},
        {"a colour bomb next to red", BoardFixture::Grid("blocks", {{18, "R"}, {19, "K"}}), true},
        {"red to come on the right under a prison",
         BoardFixture::Grid("blocks", {{19, "R"}, {21, "R"}}) + BoardFixture::Grid("front", {{21, "18"}}),
         true},
        {"red to come on the right over a hole",
         BoardFixture::Grid("blocks", {{19, "R"}, {21, "50"}}) + BoardFixture::Grid("back", {{21, "_"}}),
         true},
    };
    for (const auto& c : cases) {
        BoardFixture fixture;
        fixture.SetPoolSize(81);
        fixture.AddMap(c.picture);
        int red = 0;
        for (uint64_t seed = 1; seed <= 60; ++seed) {
            engine::Random::InitState(seed);
            red += fixture.Build().GetBlockData(0, 20)->mType == BlockType::RedBlock;
            eng.RunFrame();
        }
        EXPECT_EQ(red > 0, c.redSeen) << c.what << ": red " << red << " times in 60";
    }
}

TEST_F(Spawner, EachMapsFirstFillTakesItsOwnColoursAndFallsBackWhenNoneFits) {
    board.AddMap("").miPossibleBlock = {1, 1, 0, 0, 0, 0, 0};
    board.AddMap("").miPossibleBlock = {0, 0, 0, 0, 1, 1, 1};
    engine::LogCapture log;
    engine::Random::InitState(3);
    GameManager& gm = board.Build();
    std::set<BlockType> first, second;
    for (const BlockData* b : gm.mBlockDataList) (b->miNo == 0 ? first : second).insert(b->mType);
    // With two colours a run cannot always be kept off; the draw stays with the map's colours.
    EXPECT_EQ(first, (std::set<BlockType>{BlockType::RedBlock, BlockType::OrangeBlock}));
    EXPECT_EQ(second, (std::set<BlockType>{BlockType::BlueBlock, BlockType::PurpleBlock}));
    EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty());

    // A map that allows no colour is a fault of its data: logged, the six colours drawn.
    BoardFixture none;
    none.AddMap("").miPossibleBlock = {0, 0, 0, 0, 0, 0, 1};
    GameManager& again = none.Build();
    std::set<BlockType> drawn;
    for (const BlockData* b : again.mBlockDataList) drawn.insert(b->mType);
    EXPECT_EQ(drawn.size(), 6u);
    EXPECT_TRUE(log.Contains("first fill: the map allows no colour; drawing from all six"));
}

// --- Spawning -----------------------------------------------------------------------------------------

TEST_F(Spawner, BlocksWaitInSlotsStackedAboveTheStartCell) {
    board.AddMap("");
    GameManager& gm = board.Build();
    for (int idx : {3, 12, 21}) Empty(idx);
    const size_t live = gm.mBlockDataList.size();
    gm.GetCellData(3)->mbCreateBlock = true;  // asked by a hit rule
    for (int idx : {3, 12, 21}) gm.CreateNewBlockData(idx);
    Empty(4);
    gm.CreateNewBlockData(4);
    ASSERT_EQ(gm.mBlockDataList.size(), live + 3);  // three in, one out, one in
    const std::vector<BlockData*> column = Waiting(3);
    ASSERT_EQ(column.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        const BlockData* b = column[static_cast<size_t>(k)];
        EXPECT_EQ(b->miCellIdx, -1 - k);
        EXPECT_EQ(b->miNextIdxInNew, 3);
        EXPECT_EQ(b->mState, BlockData::BlockState::CheckMove);
        EXPECT_EQ(b->GetGameObject()->Parent(), board.BlockList());
        EXPECT_EQ(b->GetGameObject()->LocalPosition(), engine::Vector3(225, 75.0f * (k + 1), 0));
        EXPECT_TRUE(BlockTraits::Of(b->mType).Is(BlockTraits::kColour));
    }
    // Another start cell numbers its slots on its own.
    ASSERT_EQ(Waiting(4).size(), 1u);
    EXPECT_EQ(Waiting(4)[0]->GetGameObject()->LocalPosition(), engine::Vector3(300, 75, 0));
    EXPECT_EQ(gm.GetNewBlockIdx(3), -4);
    EXPECT_EQ(gm.GetNewBlockIdx(5), -1);
    EXPECT_FALSE(gm.GetCellData(3)->mbCreateBlock);
}

TEST_F(Spawner, AStartCellFallingRightQueuesItsBlocksOnItsLeft) {
    board.AddMap(BoardFixture::Grid("dir", {{27, "9999"}, {36, "37"}}));
    GameManager& gm = board.Build();
    ASSERT_EQ(gm.GetCellData(36)->miStartIdx, 36);
    Empty(36);
    gm.CreateNewBlockData(36);
    ASSERT_EQ(Waiting(36).size(), 1u);
    EXPECT_EQ(Waiting(36)[0]->GetGameObject()->LocalPosition(), engine::Vector3(-75, -300, 0));
}

TEST_F(Spawner, NothingIsSpawnedForACoveredCellAPathNeverFedOrNoCell) {
    board.AddMap(BoardFixture::Grid("front", {{4, "14"}, {5, "101"}}) +
                 BoardFixture::Grid("dir", {{2, "x"}}));
    GameManager& gm = board.Build();
    const size_t live = gm.mBlockDataList.size();
    for (int idx : {4, 2, 20, 9999, -1}) gm.CreateNewBlockData(idx);
    EXPECT_EQ(gm.mBlockDataList.size(), live);
    gm.CreateNewBlockData(5);  // a bubble lets blocks through
    EXPECT_EQ(gm.mBlockDataList.size(), live + 1);
}

TEST_F(Spawner, NewBlocksComeInTheFirstMapsKindsAndInAllColoursOnceEveryMissionIsMet) {
    board.AddMap("").miPossibleBlock = {1, 0, 1, 0, 1, 0, 1};
    board.AddMap("").miPossibleBlock = {0, 1, 0, 0, 0, 0, 0};
    GameManager& gm = board.Build();
    gm.miCurFieldMapsIndex = 1;  // the first map's kinds hold on every map
    engine::Random::InitState(11);
    auto draws = [&] {
        std::map<BlockType, int> seen;
        for (int i = 0; i < 3000; ++i) ++seen[gm.GetRandomBlockType()];
        return seen;
    };
    std::map<BlockType, int> seen = draws();
    ASSERT_EQ(seen.size(), 4u);
    for (BlockType t :
         {BlockType::RedBlock, BlockType::YellowBlock, BlockType::BlueBlock, BlockType::DisBLv01})
        EXPECT_NEAR(seen[t], 750, 120) << static_cast<int>(t);
    gm.mbAllBlockCreateCheck = true;
    seen = draws();
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen.count(BlockType::DisBLv01), 0u);
    for (BlockType t : kColours) EXPECT_NEAR(seen[t], 500, 100) << static_cast<int>(t);

    // A spawned block takes its kind from the same draw.
    gm.mbAllBlockCreateCheck = false;
    gm.miCurFieldMapsIndex = 0;
    Empty(0);
    for (int i = 0; i < 40; ++i) gm.CreateNewBlockData(0);
    ASSERT_EQ(Waiting(0).size(), 40u);
    for (const BlockData* b : Waiting(0)) {
        const BlockType t = b->mType;
        EXPECT_TRUE(t == BlockType::RedBlock || t == BlockType::YellowBlock || t == BlockType::BlueBlock ||
                    t == BlockType::DisBLv01)
            << static_cast<int>(t);
    }
}

TEST_F(Spawner, AMapThatAllowsNothingToDropDrawsTheSixColoursAndSaysSo) {
    board.AddMap("").miPossibleBlock = {0, 0, 0, 0, 0, 0, 0};
    GameManager& gm = board.Build();
    engine::LogCapture log;
    std::set<BlockType> seen;
    for (int i = 0; i < 600; ++i) seen.insert(gm.GetRandomBlockType());
    EXPECT_EQ(seen, std::set<BlockType>(std::begin(kColours), std::end(kColours)));
    EXPECT_TRUE(log.Contains("new block: the map allows no colour"));
}

TEST_F(Spawner, ALinkedStartCellCopiesThePreviousMapsPathThenDrawsItsOwn) {
    // The first map's column 0 from the top: R O Y G B P R O and a red line bomb at the bottom.
    board.AddMap(BoardFixture::Grid(
        "blocks",
        {{0, "R"}, {9, "O"}, {18, "Y"}, {27, "G"}, {36, "B"}, {45, "P"}, {54, "R"}, {63, "O"}, {72, "2"}}));
    board.AddMap(BoardFixture::Grid("dir", {{0, "72_9"}}));
    GameManager& gm = board.Build();
    ASSERT_TRUE(gm.GetCellData(1, 0)->mbMapLink);
    gm.miCurFieldMapsIndex = 1;
    Empty(0);
    std::vector<std::pair<BlockType, SBlockType>> copied;
    for (int i = 0; i < 9; ++i) {
        gm.CreateNewBlockData(0);
        const BlockData* b = gm.GetBlockData2(-1 - i, 0);
        ASSERT_NE(b, nullptr) << i;
        EXPECT_EQ(b->miNo, 1);
        copied.emplace_back(b->mType, b->mSType);
    }
    const std::vector<std::pair<BlockType, SBlockType>> expected = {
        {BlockType::RedBlock, SBlockType::VLine},   {BlockType::OrangeBlock, SBlockType::None},
        {BlockType::RedBlock, SBlockType::None},    {BlockType::PurpleBlock, SBlockType::None},
        {BlockType::BlueBlock, SBlockType::None},   {BlockType::GreenBlock, SBlockType::None},
        {BlockType::YellowBlock, SBlockType::None}, {BlockType::OrangeBlock, SBlockType::None},
        {BlockType::RedBlock, SBlockType::None}};
    EXPECT_EQ(copied, expected);
    // The top of the first map's path has been copied: from now on the kinds are drawn.
    EXPECT_FALSE(gm.GetCellData(1, 0)->mbMapLink);
    gm.CreateNewBlockData(0);
    EXPECT_NE(gm.GetBlockData2(-10, 0), nullptr);

    // On the first map a link has nothing to copy from: it goes for good.
    BoardFixture first;
    first.AddMap(BoardFixture::Grid("dir", {{0, "3_9"}}));
    GameManager& one = first.Build();
    one.GetBlockData(0)->Delete(true);
    one.CreateNewBlockData(0);
    EXPECT_FALSE(one.GetCellData(0)->mbMapLink);
    EXPECT_NE(one.GetBlockData2(-1, 0), nullptr);
}

TEST_F(Spawner, ARefillAskedForAnotherMapIsMadeOnThatMapAndWaitsThere) {
    // The first map's column 3 is never fed and a red line bomb stands at its cell 72; the second
    // map's cell 0 is fed from there.
    board.SetPoolSize(162);
    board.AddMap(BoardFixture::Grid("blocks", {{72, "2"}}) + BoardFixture::Grid("dir", {{3, "x_12"}}));
    board.AddMap(BoardFixture::Grid("dir", {{0, "72_9"}}));
    GameManager& gm = board.Build();
    ASSERT_EQ(gm.miCurFieldMapsIndex, 0);
    // The blocks of map iNo waiting above its start cell s, from the first slot up.
    auto waiting = [&gm](int iNo, int s) {
        std::vector<const BlockData*> out;
        for (int k = -1;; --k) {
            const BlockData* found = nullptr;
            for (const BlockData* b : gm.mBlockDataList)
                if (b->miNo == iNo && b->miNextIdxInNew == s && b->miCellIdx == k) found = b;
            if (!found) return out;
            out.push_back(found);
        }
    };
    auto empty = [&gm](int iNo, int idx) {
        BlockData* b = gm.GetBlockData(iNo, idx);
        ASSERT_NE(b, nullptr) << iNo << "/" << idx;
        b->Delete(true);
    };
    for (int idx : {0, 3, 4}) empty(1, idx);
    for (int idx : {0, 3, 4}) gm.RequestRefill(1, idx);
    for (int idx : {0, 3, 4}) {
        EXPECT_TRUE(waiting(0, idx).empty()) << idx;  // nothing for the map being played
        const std::vector<const BlockData*> second = waiting(1, idx);
        ASSERT_EQ(second.size(), 1u) << idx;
        // Above the second map's cell, which stands one map to the right.
        EXPECT_EQ(second[0]->GetGameObject()->LocalPosition(), engine::Vector3(675.0f + 75.0f * idx, 75, 0))
            << idx;
        EXPECT_EQ(second[0]->mState, BlockData::BlockState::CheckMove) << idx;
    }
    // The link copies the first map's block.
    EXPECT_EQ(waiting(1, 0)[0]->mType, BlockType::RedBlock);
    EXPECT_EQ(waiting(1, 0)[0]->mSType, SBlockType::VLine);

    // Owed while the pool is dry, and made on the second map once a block is free; it waits in its
    // slot while the first map is played.
    empty(1, 5);
    BlockData* elsewhere = gm.GetBlockDataRingBuffer();
    ASSERT_NE(elsewhere, nullptr);
    engine::LogCapture log;
    gm.RequestRefill(1, 5);
    EXPECT_TRUE(log.Contains("Buffer empty!!!"));
    EXPECT_EQ(gm.GetCellData(1, 5)->miCreateCnt, 1);
    elsewhere->Delete(false);
    eng.RunFrames(30);
    EXPECT_EQ(gm.GetCellData(1, 5)->miCreateCnt, 0);
    ASSERT_EQ(waiting(1, 5).size(), 1u);
    EXPECT_EQ(waiting(1, 5)[0], elsewhere);
    EXPECT_TRUE(waiting(0, 5).empty());
    EXPECT_FALSE(gm.IsCoroutineRunning("Co_CreateNewBlock"));
}

TEST_F(Spawner, ASpawnThePoolCannotServeStaysOwedAndIsMadeOnceABlockIsFree) {
    board.SetPoolSize(81);
    board.AddMap("");
    GameManager& gm = board.Build();
    Empty(3);
    BlockData* elsewhere = gm.GetBlockDataRingBuffer();  // the freed block is taken for something else
    ASSERT_NE(elsewhere, nullptr);
    engine::LogCapture log;
    const size_t live = gm.mBlockDataList.size();
    gm.CreateNewBlockData(3);
    EXPECT_TRUE(log.Contains("Buffer empty!!!"));
    EXPECT_EQ(gm.mBlockDataList.size(), live);
    EXPECT_EQ(gm.GetCellData(3)->miCreateCnt, 1);
    EXPECT_TRUE(gm.IsCoroutineRunning("Co_CreateNewBlock"));
    eng.RunFrames(30);  // tried again every 0.2 s, and still owed
    EXPECT_EQ(gm.GetCellData(3)->miCreateCnt, 1);
    EXPECT_GE(log.Count("Buffer empty!!!"), 3u);
    elsewhere->Delete(false);  // back in the pool
    eng.RunFrames(13);
    EXPECT_EQ(gm.GetCellData(3)->miCreateCnt, 0);
    // The freed block was made for the owed spawn above cell 3; the blocks move, so it has started to
    // fall in since.
    EXPECT_EQ(elsewhere->miNextIdxInNew, 3);
    EXPECT_TRUE(elsewhere->miCellIdx == -1 || elsewhere->miCellIdx == 3) << elsewhere->miCellIdx;
    EXPECT_EQ(gm.GetBlockData(3) == elsewhere ? 1u : Waiting(3).size(), 1u);
    EXPECT_FALSE(gm.IsCoroutineRunning("Co_CreateNewBlock"));

    // A reset drops what is owed.
    Empty(4);
    gm.GetBlockDataRingBuffer();
    gm.CreateNewBlockData(4);
    EXPECT_TRUE(gm.IsCoroutineRunning("Co_CreateNewBlock"));
    gm.ResetStage();
    EXPECT_FALSE(gm.IsCoroutineRunning("Co_CreateNewBlock"));
}

// --- Artifacts ----------------------------------------------------------------------------------------

TEST_F(Spawner, ADueArtifactComesOnceAThirdOfTheTimeAndNotWhileOneStandsInItsLine) {
    board.AddMap(BoardFixture::Grid("blocks", {{48, "39"}}));
    GameManager& gm = board.Build();
    engine::Random::InitState(17);
    const struct {
        bool a, b;
        int start;  // 3: the artifact's column; 0: a column without one
        int made;
    } cases[] = {{true, false, 0, 1},
                 {false, true, 0, 1},
                 {true, true, 0, 1},
                 {true, false, 3, 0},
                 {false, false, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + std::to_string(c.b) + " column " + std::to_string(c.start));
        gm.bCreateArtifactA = c.a;
        gm.bCreateArtifactB = c.b;
        int made = 0, spawns = 0;
        for (; spawns < 60; ++spawns) {
            gm.CreateNewBlockData(c.start);
            const BlockData* b = gm.GetBlockData2(gm.GetNewBlockIdx(c.start) + 1, c.start);
            ASSERT_NE(b, nullptr);
            if (BlockTraits::Of(b->mType).Is(BlockTraits::kArtifact)) {
                ++made;
                EXPECT_TRUE(b->mType == BlockType::Artifact ? c.a : c.b);
            }
        }
        EXPECT_EQ(made, c.made);
        if (c.made) {
            EXPECT_FALSE(gm.bCreateArtifactA);
            EXPECT_FALSE(gm.bCreateArtifactB);
        } else {
            EXPECT_EQ(gm.bCreateArtifactA, c.a);
        }
        for (BlockData* b : std::vector<BlockData*>(gm.mBlockDataList.Items()))
            if (b->miCellIdx < 0) b->Delete(true);
    }
}

// The requests the mission check and the stage screen make of the spawner; a kind that is no artifact
// is refused.
TEST_F(Spawner, AnArtifactIsRequestedByItsKindAndTheStageSetUpClearsBothRequests) {
    board.AddMap(BoardFixture::NoMatchBlocks());
    GameManager& gm = board.Build();
    gm.RequestArtifact(BlockType::Artifact_B, true);
    EXPECT_FALSE(gm.bCreateArtifactA);
    EXPECT_TRUE(gm.bCreateArtifactB);
    gm.RequestArtifact(BlockType::Artifact, true);
    EXPECT_TRUE(gm.bCreateArtifactA);
    {
        engine::LogCapture log;
        gm.RequestArtifact(BlockType::RedBlock, false);
        EXPECT_TRUE(log.Contains("artifact request: kind 1 is no artifact"));
    }
    EXPECT_TRUE(gm.bCreateArtifactA && gm.bCreateArtifactB);
    gm.RequestArtifact(BlockType::Artifact, false);
    EXPECT_FALSE(gm.bCreateArtifactA);
    EXPECT_TRUE(gm.bCreateArtifactB);
    gm.RequestArtifact(BlockType::Artifact, true);
    gm.ClearArtifactRequests();
    EXPECT_FALSE(gm.bCreateArtifactA || gm.bCreateArtifactB);
}

TEST_F(Spawner, AnArtifactsLineIsItsColumnWhenBlocksFallUpOrDownAndTheBoardOtherwise) {
    // Start cells falling down (3, 4), up (77), right (36) and left (44); an artifact at (3, 5).
    board.AddMap(BoardFixture::Grid("blocks", {{48, "39"}}) +
                 BoardFixture::Grid("dir", {{77, "68"}, {68, "9999"}, {27, "9999"}, {36, "37"}, {44, "43"}}));
    GameManager& gm = board.Build();
    const struct {
        int start;
        bool artifact;
    } cases[] = {{3, true}, {4, false}, {77, false}, {36, true}, {44, true}, {9999, true}};
    for (const auto& c : cases) EXPECT_EQ(gm.CheckLineForArtifact(c.start), c.artifact) << c.start;
    // An artifact in the upward column.
    gm.GetBlockData(59)->mType = BlockType::Artifact_B;
    EXPECT_TRUE(gm.CheckLineForArtifact(77));
    // Nothing but artifacts counts.
    gm.GetBlockData(48)->mType = BlockType::Compass;
    gm.GetBlockData(59)->mType = BlockType::RedBlock;
    for (int start : {3, 36, 44, 77}) EXPECT_FALSE(gm.CheckLineForArtifact(start)) << start;
}

// --- A colour on the board, the board's own order -----------------------------------------------------

TEST_F(Spawner, ALoneColourBombTakesAColourOfTheMapBeingPlayed) {
    std::map<int, std::string> codes;
    for (int i = 0; i < 81; ++i) codes[i] = i % 3 == 0 ? "41" : (i % 3 == 1 ? "2" : "B");  // red line bombs
    codes[40] = "K";
    board.AddMap(BoardFixture::Grid("blocks", codes));
    board.AddMap(BoardFixture::Grid("blocks", {{0, "G"}}));
    GameManager& gm = board.Build();
    std::map<BlockType, int> seen;
    engine::Random::InitState(5);
    for (int i = 0; i < 1000; ++i) ++seen[gm.GetRandomBlockTypeInMap()];
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[BlockType::RedBlock], 500, 80);
    EXPECT_NEAR(seen[BlockType::BlueBlock], 500, 80);

    std::map<int, std::string> blockers;
    for (int i = 0; i < 81; ++i) blockers[i] = i % 2 ? "41" : "K";
    BoardFixture none;
    none.AddMap(BoardFixture::Grid("blocks", blockers));
    EXPECT_EQ(none.Build().GetRandomBlockTypeInMap(), BlockType::None);
}

struct FixedClock final : LocalClock {
    TimePoint Now() const override { return TimePoint(std::chrono::seconds(1'700'000'000)); }
};

TEST_F(Spawner, TheBoardsOwnOrderIsAPermutationSeededFromTheClockOrOnce) {
    GameManager& gm = Hub();
    auto isPermutation = [](std::vector<int> v, int n) {
        std::sort(v.begin(), v.end());
        for (int i = 0; i < n; ++i)
            if (v[static_cast<size_t>(i)] != i) return false;
        return static_cast<int>(v.size()) == n;
    };
    EXPECT_TRUE(gm.GetRandList(0).empty());
    EXPECT_EQ(gm.GetRandList(1), std::vector<int>{0});
    gm.SetRandListSeed(42);
    const std::vector<int> a = gm.GetRandList(30), b = gm.GetRandList(30);
    EXPECT_TRUE(isPermutation(a, 30));
    EXPECT_TRUE(isPermutation(b, 30));
    EXPECT_NE(a, b);
    gm.SetRandListSeed(42);
    EXPECT_EQ(gm.GetRandList(30), a);
    // Seeded from the clock on every call: one moment, one order.
    gm.SetRandListSeed(std::nullopt);
    FixedClock clock;
    LocalClock::Install(&clock);
    const std::vector<int> c = gm.GetRandList(30);
    EXPECT_EQ(gm.GetRandList(30), c);
    LocalClock::Install(nullptr);
    EXPECT_TRUE(isPermutation(c, 30));
}

}  // namespace
