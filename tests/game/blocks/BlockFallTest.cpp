// Falling and sliding on small boards: a column emptied, the waiting slots above it, a blocked cell,
// diagonal slides and who gets a cell first, the fall-path checks, the swap movement, what holds the
// board still, a stage of two maps, and paths that are broken.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BlockWorld.h"
#include "engine/GameObject.h"

namespace {

using S = BlockData::BlockState;

int Idx(int x, int y) {
    return GameManager::GetIdx(x, y);
}

float Y(const BlockData* b) {
    return b->GetGameObject()->LocalPosition().y;
}

// The test watches the move trace for the refills asked.
struct Falls : ::testing::Test, MoveTrace {
    BlockWorld w;
    GameManager* gm = nullptr;
    std::vector<int> refills;  // cells a refill was asked for, in order
    GameManager& Build(const std::string& picture = BoardFixture::NoMatchBlocks()) {
        w.board.AddMap(picture);
        gm = &w.Build();
        gm->SetMoveTrace(this);
        w.eng.RunFrame();  // the board before goes; frames of 1/60 s from here
        return *gm;
    }
    void TearDown() override {
        if (gm) gm->SetMoveTrace(nullptr);
    }
    void Called(const char*) override {}
    void RefillAsked(int, int idx) override { refills.push_back(idx); }
};

TEST_F(Falls, AColumnEmptiedFallsInOneMoveAt900AndIsRefilledFromAbove) {
    Build();
    BlockData* top = w.At(4, 5);
    BlockData* next = w.At(4, 4);
    w.Kill({Idx(4, 6), Idx(4, 7), Idx(4, 8)});
    w.Wake();
    // The dying blocks hold their cells for 0.3 s.
    int frames = 0;
    while (top->mState == S::CheckMove && frames < 60) {
        w.eng.RunFrame();
        ++frames;
    }
    ASSERT_EQ(top->mState, S::Move);
    EXPECT_GE(frames, 18);
    // One move to the last free cell, 225 units at 15 a frame, then one frame of rest on the target.
    EXPECT_EQ(top->miCellIdx, Idx(4, 8));
    const float from = Y(top);
    w.eng.RunFrames(5);
    EXPECT_NEAR(from - Y(top), 75.0f, 0.01f);
    std::vector<float> ys;
    while (top->mState == S::Move && ys.size() < 30) {
        ys.push_back(Y(top));
        w.eng.RunFrame();
    }
    ASSERT_GE(ys.size(), 2u);
    EXPECT_NEAR(ys.back(), -75.0f * 8, 0.01f);  // a whole frame on the target, still moving
    EXPECT_NEAR(ys[ys.size() - 2], -75.0f * 8 + 15.0f, 0.01f);
    EXPECT_GE(ys.size(), 10u);
    EXPECT_LE(ys.size(), 11u);
    EXPECT_EQ(top->mState, S::CheckMove);
    EXPECT_TRUE(top->bounceCheck);
    EXPECT_EQ(top->GetGameObject()->Name(), "Block_4x8");
    // The blocks above followed into the freed cells, each refilled cell asking for a new block.
    ASSERT_GE(w.RunUntilSettled(300), 0);
    EXPECT_EQ(next->miCellIdx, Idx(4, 7));
    EXPECT_EQ(refills, (std::vector<int>{Idx(4, 6), Idx(4, 7), Idx(4, 8)}));
    for (int y = 0; y < 9; ++y) EXPECT_NE(w.At(4, y), nullptr) << y;
    EXPECT_FALSE(top->bounceCheck);  // landed on the floor of the board: no bounce
}

TEST_F(Falls, ALandingOnABlockBouncesAndALandingOnTheFloorDoesNot) {
    Build();
    BlockData* onBlock = w.At(4, 5);
    w.Kill({Idx(4, 6)});
    w.Wake();
    for (int i = 0; i < 60 && !(onBlock->miCellIdx == Idx(4, 6) && onBlock->mState == S::CheckMove); ++i)
        w.eng.RunFrame();
    ASSERT_EQ(onBlock->miCellIdx, Idx(4, 6));
    ASSERT_EQ(onBlock->mState, S::CheckMove);
    const float landed = Y(onBlock);
    w.eng.RunFrame();  // no further move: the bounce, up 3.6 and down again in 0.06 s
    EXPECT_GT(Y(onBlock), landed + 1.0f);
    EXPECT_LE(Y(onBlock), landed + 3.6f + 0.01f);
    w.eng.RunFrames(6);
    EXPECT_NEAR(Y(onBlock), landed, 0.01f);
}

TEST_F(Falls, AWaitingBlockAdvancesOneSlotPerSearchAndEntersItsColumnInOneMove) {
    Build();
    for (int y = 0; y < 3; ++y) w.At(2, y)->Delete(true);
    for (int i = 0; i < 3; ++i) gm->CreateNewBlockData(Idx(2, 0));
    BlockData* first = gm->GetBlockData2(-1, Idx(2, 0));
    BlockData* second = gm->GetBlockData2(-2, Idx(2, 0));
    BlockData* third = gm->GetBlockData2(-3, Idx(2, 0));
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(third->mState, S::CheckMove);
    // Alone with two free slots before it, the block still takes them one at a time.
    first->Delete(true);
    second->Delete(true);
    std::vector<int> went = {third->miCellIdx};
    for (int i = 0; i < 60; ++i) {
        w.eng.RunFrame();
        if (third->miCellIdx != went.back()) went.push_back(third->miCellIdx);
    }
    // From slot -1 it went into its start cell and on down the whole free path in one move.
    EXPECT_EQ(went, (std::vector<int>{-3, -2, -1, Idx(2, 2)}));
    EXPECT_EQ(third->mState, S::CheckMove);
}

TEST_F(Falls, TheFirstBlockInTheListTakesACellTwoWantInTheSameFrame) {
    Build();
    // (3, 7) and (5, 7) can both slide into (4, 8), which nothing can reach from above.
    BlockData* left = w.At(3, 7);
    BlockData* right = w.At(5, 7);
    w.Cell(Idx(4, 7))->mFType = TileType::FSlateLv1;  // a cover over (4, 7) shuts the column
    w.At(4, 7)->Delete(true);
    w.At(4, 8)->Delete(true);
    left->mState = S::CheckMove;
    right->mState = S::CheckMove;
    w.eng.RunFrame();
    EXPECT_EQ(left->miCellIdx, Idx(4, 8));
    EXPECT_EQ(left->mState, S::Move);
    EXPECT_EQ(right->miCellIdx, Idx(5, 7));
}

TEST_F(Falls, CellsBelowACoverAreFilledBySlidesAndTheBlockOnTheLeftComesFirst) {
    // A front slate on (4, 4) holds no block and lets none through; the cells below it are freed.
    Build(BoardFixture::NoMatchBlocks() + BoardFixture::Grid("front", {{Idx(4, 4), "14"}}));
    ASSERT_EQ(w.At(4, 4), nullptr);
    BlockData* left = w.At(3, 4);
    BlockData* right = w.At(5, 4);
    std::vector<int> below = {Idx(4, 5), Idx(4, 6), Idx(4, 7), Idx(4, 8)};
    // Killed without a splash, which would break the slate.
    for (int idx : below) w.At(idx)->Death(true, false, false, false);
    w.Wake();
    int frames = 0;
    while (left->mState == S::CheckMove && right->mState == S::CheckMove && frames < 60) {
        w.eng.RunFrame();
        ++frames;
    }
    // The left neighbour, first in the list, slides to (4, 5), its left as seen facing the flow; the
    // right one's left target is taken and its right one is that same cell, owned by the first mover.
    EXPECT_EQ(left->mState, S::Move);
    EXPECT_EQ(left->miCellIdx, Idx(4, 5));
    EXPECT_EQ(right->mState, S::CheckMove);
    EXPECT_EQ(right->miCellIdx, Idx(5, 4));
    // Leaving its column, it asked for a new block there.
    ASSERT_FALSE(refills.empty());
    EXPECT_EQ(refills.back(), Idx(3, 4));
    std::string why;
    ASSERT_GE(w.RunUntilSettled(600, &why), 0) << why;
    for (int idx : below) EXPECT_NE(w.At(idx), nullptr) << idx;
    EXPECT_EQ(w.At(4, 4), nullptr);
}

TEST_F(Falls, ASlideIsRefusedWhileItsTargetCanStillBeFedFromAbove) {
    Build();
    BlockData* side = w.At(3, 7);
    BlockData* above = w.At(4, 7);
    w.At(4, 8)->Delete(true);
    side->mState = S::CheckMove;
    EXPECT_FALSE(side->CheckSideMove());
    EXPECT_EQ(side->miMoveIdx, BlockData::kNoMove);
    above->mState = S::CheckMove;
    w.eng.RunFrame();
    EXPECT_EQ(above->miCellIdx, Idx(4, 8));
    EXPECT_EQ(side->miCellIdx, Idx(3, 7));
}

TEST_F(Falls, AnEmptyCellCanBeFilledByASlideOnlyFromADiagonalUpstreamBlock) {
    const std::string slate = BoardFixture::Grid("front", {{Idx(4, 3), "14"}});
    Build(BoardFixture::NoMatchBlocks() + slate);
    const int cell = Idx(4, 4);
    w.At(cell)->Delete(true);
    EXPECT_TRUE(gm->CheckEmptyCell(cell));  // (5, 3) and (3, 3) hold blocks
    w.At(5, 3)->Delete(true);
    EXPECT_TRUE(gm->CheckEmptyCell(cell));  // (3, 3) still does
    w.At(3, 3)->Delete(true);
    EXPECT_FALSE(gm->CheckEmptyCell(cell));
    EXPECT_FALSE(gm->CheckEmptyCell(Idx(4, 0)));  // a top cell has nothing upstream
    EXPECT_FALSE(gm->CheckEmptyCell(Idx(4, 3)));  // a covered cell
    // The fall-path checks above (4, 4): the slate stops the walk.
    EXPECT_TRUE(gm->CheckPrevStoneBlock(cell));
    EXPECT_FALSE(gm->CheckPrevBlock(cell));
    EXPECT_FALSE(gm->CheckPrevStoneBlock(Idx(2, 8)));  // an open column is fed
    EXPECT_TRUE(gm->CheckPrevBlock(Idx(2, 8)));
}

TEST_F(Falls, TheFallPathChecksOfANeverFedColumn) {
    Build(BoardFixture::NoMatchBlocks() + BoardFixture::Grid("dir", {{Idx(1, 0), "x"}}));
    EXPECT_TRUE(gm->CheckPrevStoneBlock(Idx(1, 8)));
    EXPECT_TRUE(gm->CheckPrevBlock(Idx(1, 8)));
    EXPECT_FALSE(gm->CheckPrevBlock(Idx(1, 0)));
    // Nothing comes down a never-fed column: the blocks above close up and its top stays empty.
    w.Kill({Idx(1, 8)});
    w.Wake();
    std::string why;
    ASSERT_GE(w.RunUntilSettled(300, &why), 0) << why;
    EXPECT_TRUE(refills.empty());
    EXPECT_EQ(w.At(1, 0), nullptr);
    for (int y = 1; y < 9; ++y) EXPECT_NE(w.At(1, y), nullptr) << y;
}

TEST_F(Falls, ASwapMovesAt600AfterAFirstUnclampedStepAt1500) {
    Build();
    BlockData* b = w.At(4, 4);
    b->miMoveIdx = Idx(5, 4);
    const float x0 = b->GetGameObject()->LocalPosition().x;
    b->Move(true);  // the swap starts both moves, then raises the counter
    EXPECT_NEAR(b->GetGameObject()->LocalPosition().x - x0, 25.0f, 0.01f);
    gm->miDragMove = 2;
    w.eng.RunFrame();
    EXPECT_NEAR(b->GetGameObject()->LocalPosition().x - x0, 35.0f, 0.01f);
    w.eng.RunFrames(3);
    EXPECT_NEAR(b->GetGameObject()->LocalPosition().x - x0, 65.0f, 0.01f);
    w.eng.RunFrame();
    EXPECT_EQ(b->mState, S::CheckMove);
    EXPECT_EQ(gm->miDragMove, 1);
    EXPECT_EQ(b->GetGameObject()->Name(), "Block_5x4");
}

TEST_F(Falls, AMoveStartedDuringAnotherEndsItAndAReturnToThePoolEndsTheMoveUnderWay) {
    Build();
    BlockData* b = w.At(4, 4);
    engine::RoutineRunner& routines = w.eng.Routines();
    const engine::Vector3 home = b->GetGameObject()->LocalPosition();
    b->miMoveIdx = Idx(8, 4);
    int running = routines.Count();
    b->Move(true);
    EXPECT_EQ(routines.Count(), running + 1);
    w.eng.RunFrame();
    // Sent the other way on its way, then home: each new move ends the one under way.
    for (const int to : {Idx(0, 4), Idx(4, 4)}) {
        ASSERT_EQ(b->mState, S::Move);
        b->miMoveIdx = to;
        running = routines.Count();
        b->Move(to == Idx(0, 4));
        EXPECT_EQ(routines.Count(), running) << to;
        w.eng.RunFrames(3);
    }
    for (int i = 0; i < 60 && b->mState == S::Move; ++i) w.eng.RunFrame();
    EXPECT_EQ(b->mState, S::CheckMove);
    w.eng.RunFrames(10);  // and its landing bounce
    EXPECT_NEAR(b->GetGameObject()->LocalPosition().x, home.x, 0.01f);
    EXPECT_NEAR(b->GetGameObject()->LocalPosition().y, home.y, 0.01f);
    EXPECT_FALSE(b->IsCoroutineRunning("Co_Move"));
    EXPECT_FALSE(b->IsCoroutineRunning("Co_AccelMove"));
    // A block taken back to the pool mid-move stops there.
    BlockData* c = w.At(2, 2);
    c->miMoveIdx = Idx(3, 2);
    c->Move(false);
    w.eng.RunFrame();
    running = routines.Count();
    c->Delete(true);
    EXPECT_EQ(routines.Count(), running - 1);
    const engine::Vector3 at = c->GetGameObject()->LocalPosition();
    w.eng.RunFrames(10);
    EXPECT_EQ(c->GetGameObject()->LocalPosition(), at);
}

TEST_F(Falls, NoFallStartsWhileASwapIsUnderWayOrABlastRunsAndTheLastArrivalWakesTheBoard) {
    Build();
    BlockData* above = w.At(2, 5);
    w.At(2, 6)->Delete(true);
    gm->miDragMove = 1;
    above->mState = S::CheckMove;
    w.eng.RunFrames(3);
    EXPECT_EQ(above->miCellIdx, Idx(2, 5));
    gm->miDragMove = 0;
    gm->iSpecialPang = 1;
    w.eng.RunFrames(3);
    EXPECT_EQ(above->miCellIdx, Idx(2, 5));
    above->miMoveIdx = Idx(2, 6);
    above->Move(false);  // refused too
    EXPECT_EQ(above->mState, S::CheckMove);
    gm->iSpecialPang = 0;
    above->miMoveIdx = BlockData::kNoMove;
    // A swapped block arriving as the last one sets every resting block looking.
    BlockData* swapped = w.At(7, 7);
    BlockData* resting = w.At(0, 0);
    resting->mState = S::Wait;
    w.At(7, 8)->Delete(true);
    swapped->miMoveIdx = Idx(7, 8);
    gm->miDragMove = 1;
    swapped->Move(true);
    w.eng.RunFrames(5);
    EXPECT_EQ(gm->miDragMove, 1);
    EXPECT_EQ(resting->mState, S::Wait);
    w.eng.RunFrames(5);
    EXPECT_EQ(gm->miDragMove, 0);
    EXPECT_EQ(resting->mState, S::CheckMove);
}

// A block that looked and found no way rests without looking again; each change that opens its way,
// made while it rests, sets it falling within a frame or two.
TEST(FallsAtRest, ABlockAtRestFallsOnceAChangeOpensItsWay) {
    struct Case {
        const char* name;
        bool keepBlockBelow;  // the cell below stays taken until the change takes its block out
        // open null: the way opens by itself.
        std::function<void(GameManager&, CellData&hole, CellData&over)> hold, open;
        int restFrames;  // twice the rest
    };
    const Case cases[] = {
        {"the block below is taken out", true, [](GameManager&, CellData&, CellData&) {},
         [](GameManager& gm, CellData& hole, CellData&) { gm.GetBlockData(hole.miIdx)->Delete(true); }, 20},
        {"the hit lock on the hole is lifted", false,
         [](GameManager&, CellData& hole, CellData&) {
             hole.bDeathWait = true;
             hole.mfDeathElapseTime = 10.0f;
         },
         [](GameManager&, CellData& hole, CellData&) { hole.bDeathWait = false; }, 20},
        {"the hit lock on the hole runs out by itself", false,
         [](GameManager&, CellData& hole, CellData&) {
             hole.bDeathWait = true;
             hole.mfDeathElapseTime = 0.5f;
             hole.mfDeathElapseTime_Count = 0.0f;
         },
         nullptr, 40},
        {"the cover over the hole goes", false,
         [](GameManager&, CellData& hole, CellData&) { hole.mFType = TileType::FSlateLv1; },
         [](GameManager&, CellData& hole, CellData&) { hole.mFType = TileType::None; }, 20},
        {"the fall link from the block's cell comes back", false,
         [](GameManager&, CellData&, CellData& over) { over.miNextIdx = -1; },
         [](GameManager&, CellData& hole, CellData& over) { over.miNextIdx = hole.miIdx; }, 20},
        {"the blast that held the board ends", false,
         [](GameManager& gm, CellData&, CellData&) { gm.iSpecialPang = 1; },
         [](GameManager& gm, CellData&, CellData&) { gm.iSpecialPang = 0; }, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlockWorld w;
        w.board.AddMap(BoardFixture::NoMatchBlocks());
        GameManager& gm = w.Build();
        w.eng.RunFrame();
        CellData& hole = *w.Cell(Idx(2, 6));
        CellData& over = *w.Cell(Idx(2, 5));
        BlockData* above = w.At(2, 5);
        c.hold(gm, hole, over);
        if (!c.keepBlockBelow) w.At(2, 6)->Delete(true);
        above->mState = S::CheckMove;
        w.eng.RunFrames(c.restFrames / 2);
        EXPECT_EQ(above->mState, S::CheckMove);
        EXPECT_EQ(above->miCellIdx, Idx(2, 5));
        if (c.open) c.open(gm, hole, over);
        int frames = 0;
        while (above->miCellIdx == Idx(2, 5) && frames < c.restFrames) {
            w.eng.RunFrame();
            ++frames;
        }
        EXPECT_EQ(above->miCellIdx, Idx(2, 6));
        EXPECT_EQ(above->mState, S::Move);
        if (c.open) {
            EXPECT_LE(frames, 2);
        }
    }
}

// A resting block that the run skips is run again as soon as its match mark or its state is set from
// outside (nothing its look read changed): the mark is cleared in the next frame and a death runs its
// clock; with each skipped block checked where the run passes it, no skip was found not holding.
TEST(FallsAtRest, ASkippedBlockIsRunAgainOnceItsMatchMarkStateOrKindIsSet) {
    struct Mode {
        const char* name;
        BlocksState::SkipCheck check;
    };
    const Mode modes[] = {{"skipping", {}}, {"skipping, each skip checked", {false, true, 0, 0}}};
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.name);
        struct Set {
            explicit Set(const BlocksState::SkipCheck& c) { BlocksState::sSkipCheck = c; }
            ~Set() { BlocksState::sSkipCheck = {}; }
        } set(m.check);
        BlockWorld w;
        w.board.AddMap(BoardFixture::NoMatchBlocks());
        w.Build();
        w.eng.RunFrame();
        BlockData* b = w.At(3, 4);
        b->mState = S::CheckMove;
        w.eng.RunFrames(10);
        ASSERT_EQ(b->mState, S::CheckMove);
        b->NomalPang = true;
        w.eng.RunFrame();
        EXPECT_FALSE(b->NomalPang);
        b->mfDeathElapseTime = 0.0f;
        b->mState = S::Death;
        w.eng.RunFrame();
        EXPECT_GT(b->mfDeathElapseTime, 0.0f);
        // A resting block turned into an artifact on an exit leaves by it.
        BlockData* a = w.At(5, 4);
        a->mState = S::CheckMove;
        w.eng.RunFrames(10);
        ASSERT_EQ(a->mState, S::CheckMove);
        w.Cell(Idx(5, 4))->mbArtifactEnd = true;
        a->mType = BlockType::Artifact;
        w.eng.RunFrame();
        EXPECT_EQ(a->mState, S::Death);
        EXPECT_EQ(BlocksState::sSkipCheck.missed, 0);
        if (m.check.check) {
            EXPECT_GT(BlocksState::sSkipCheck.skipped, 0);
        }
    }
}

// A resting block looks again only when something it read changed, and what it read reaches far: the
// slide into (4, 8) waits on the last block far up the column below a slate (4, 3) and on the column
// being shut off above (4, 3); a change there, four rows up and a column over, sets it sliding. A change
// it never read (a block taken out across the board) leaves it at rest and the look still finds none.
TEST(FallsAtRest, ABlockAtRestSlidesOnceAChangeFarUpTheTargetsColumnOpensItsWay) {
    struct Case {
        const char* name;
        std::function<void(BlockWorld&)> open;
    };
    const Case cases[] = {
        {"the last block far up the column is taken out", [](BlockWorld& w) { w.At(4, 3)->Delete(true); }},
        {"a cover is laid far up the column",
         [](BlockWorld& w) { w.Cell(Idx(4, 3))->mFType = TileType::FSlateLv1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlockWorld w;
        w.board.AddMap(BoardFixture::NoMatchBlocks() + BoardFixture::Grid("front", {{Idx(4, 2), "14"}}));
        w.Build();
        w.eng.RunFrame();
        for (int y = 4; y < 9; ++y) w.At(4, y)->Delete(true);
        ASSERT_NE(w.At(4, 3), nullptr);  // at rest in Wait: it does not fall
        BlockData* side = w.At(3, 7);
        side->mState = S::CheckMove;
        w.eng.RunFrames(10);
        EXPECT_EQ(side->miCellIdx, Idx(3, 7));
        EXPECT_EQ(side->mState, S::CheckMove);
        // Far from it and from all it read: nothing opens.
        w.At(8, 0)->Delete(true);
        w.eng.RunFrames(3);
        EXPECT_EQ(side->miCellIdx, Idx(3, 7));
        EXPECT_EQ(side->miMoveIdx, BlockData::kNoMove);
        c.open(w);
        int frames = 0;
        while (side->miCellIdx == Idx(3, 7) && frames < 10) {
            w.eng.RunFrame();
            ++frames;
        }
        EXPECT_EQ(side->miCellIdx, Idx(4, 8));
        EXPECT_EQ(side->mState, S::Move);
        EXPECT_LE(frames, 2);
    }
}

// A block put on another cell without a move of its own (as a shuffle deals it) looks again there: what
// it read at its old place says nothing about the new one.
TEST(FallsAtRest, ABlockAtRestPutOnAnotherCellLooksAgainThere) {
    BlockWorld w;
    w.board.AddMap(BoardFixture::NoMatchBlocks());
    w.Build();
    w.eng.RunFrame();
    BlockData* b = w.At(3, 8);
    b->mState = S::CheckMove;
    w.eng.RunFrames(5);  // on the floor: no way
    EXPECT_EQ(b->miCellIdx, Idx(3, 8));
    w.At(5, 7)->Delete(true);
    w.At(5, 8)->Delete(true);
    b->miCellIdx = Idx(5, 7);
    int frames = 0;
    while (b->miCellIdx == Idx(5, 7) && frames < 10) {
        w.eng.RunFrame();
        ++frames;
    }
    EXPECT_EQ(b->miCellIdx, Idx(5, 8));
    EXPECT_EQ(b->mState, S::Move);
    EXPECT_LE(frames, 1);
}

TEST_F(Falls, TheBlocksOfAMapNotInPlayStandStillUntilItsTurn) {
    w.board.AddMap(BoardFixture::NoMatchBlocks());
    Build();
    const int cell = Idx(4, 8);
    BlockData* below = gm->GetBlockData(1, cell);
    BlockData* above = gm->GetBlockData(1, Idx(4, 7));
    ASSERT_NE(below, nullptr);
    below->Delete(true);
    gm->SetAllBlockState(S::CheckMove, 0.0f);
    w.eng.RunFrames(10);
    EXPECT_EQ(above->miCellIdx, Idx(4, 7));  // map 1 is not played yet
    gm->miCurFieldMapsIndex = 1;
    w.eng.RunFrames(10);
    EXPECT_EQ(above->miCellIdx, cell);
    EXPECT_EQ(above->miNo, 1);
    // It moved on its own map's cells.
    EXPECT_EQ(above->GetGameObject()->LocalPosition(),
              gm->GetCellData(1, cell)->GetGameObject()->LocalPosition());
    EXPECT_EQ(gm->GetBlockData(0, cell)->miNo, 0);
}

TEST_F(Falls, BrokenPathsEndTheSearchesInsteadOfRunningOn) {
    Build();
    // A path into an index no cell has ends there.
    CellData* c = w.Cell(Idx(6, 6));
    w.At(6, 7)->Delete(true);
    c->miNextIdx = 300;
    BlockData* b = w.At(6, 6);
    b->CheckMove(b->miCellIdx);
    EXPECT_EQ(b->miMoveIdx, BlockData::kNoMove);
    // A path that comes round again is walked at most 81 steps.
    for (int x : {6, 7}) w.At(x, 8)->Delete(true);
    w.Cell(Idx(6, 8))->miNextIdx = Idx(7, 8);
    w.Cell(Idx(7, 8))->miNextIdx = Idx(6, 8);
    w.Cell(Idx(7, 8))->miPrevIdx = Idx(6, 8);
    w.Cell(Idx(6, 8))->miPrevIdx = Idx(7, 8);
    c->miNextIdx = Idx(6, 7);
    b->CheckMove(b->miCellIdx);
    EXPECT_NE(b->miMoveIdx, BlockData::kNoMove);
    EXPECT_FALSE(gm->CheckPrevBlock(Idx(6, 8)));
    EXPECT_TRUE(gm->CheckPrevStoneBlock(Idx(6, 8)));
}

}  // namespace
