// The game-state loop on boards from text pictures: a move taken once per player move, the swap sent
// back, the mission check's three outcomes and the time bombs around them, the hint's idle spell, the
// conveyor's turn, the rewarded-advertisement hand-over and the stage reset of the loop's state.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RulesFixture.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/board/BoardSite.h"
#include "game/lobby/LobbyScreen.h"
#include "support/GameFakes.h"

namespace {

using D = Direction;

class Loop : public RulesFixture {
  protected:
    // Reds at (0,4) and (1,4) and one above (2,4): swapping (2,3) down lines up three.
    static std::string ThreeByASwap() { return Blocks({{At(0, 4), "R"}, {At(1, 4), "R"}, {At(2, 3), "R"}}); }
    engine::LogCapture capture;
};

TEST_F(Loop, AMatchingSwapTakesExactlyOneMoveAndASwapSentBackNone) {
    Build(ThreeByASwap());
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Swap(At(2, 3), D::Down));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(gm->miMoveCount, 19);
    EXPECT_EQ(capture.Count("Move taken: "), 1u);
    EXPECT_EQ(capture.Count("Move taken: 19 moves left"), 1u);
    EXPECT_EQ(capture.Count("Swap sent back"), 0u);
    EXPECT_EQ(gm->miMovedIdx1, -1);
    for (int x : {0, 1, 2}) EXPECT_NE(BlockAt(At(x, 4))->mType, BlockType::RedBlock) << x;

    // Two background blocks swapped line up nothing: they go back, and no move is taken.
    BlockData* left = BlockAt(At(6, 6));
    BlockData* right = BlockAt(At(7, 6));
    ASSERT_TRUE(Swap(At(6, 6), D::Right));
    ASSERT_TRUE(eng.RunUntil([this] { return gm->mGameState == GS::DragBackWait; }, 60));
    EXPECT_TRUE(gm->mbInfectionCheck);
    EXPECT_EQ(gm->miDragMove, 2);
    EXPECT_EQ(log->TakeSounds().count("Effect_BlockMoveBack"), 1u);
    ASSERT_TRUE(eng.RunUntil([this] { return gm->mGameState == GS::InputWait; }, 60));
    EXPECT_EQ(BlockAt(At(6, 6)), left);
    EXPECT_EQ(BlockAt(At(7, 6)), right);
    EXPECT_EQ(left->mState, BS::Wait);
    EXPECT_EQ(gm->miMoveCount, 19);
    EXPECT_EQ(capture.Count("Move taken: "), 1u);
    EXPECT_EQ(capture.Count("Swap sent back"), 1u);
    EXPECT_EQ(gm->miMovedIdx1, -1);
    EXPECT_EQ(gm->miMovedIdx2, -1);
    EXPECT_TRUE(gm->IsSwapInputOpen());
}

// Cells the map leaves empty (block code 50) on fed paths are filled when the board first settles: at the
// top of a column, two stacked at the top, in the middle of a column and in the middle of an edge column
// that no block can slide into.
TEST_F(Loop, EmptyCellsOfTheMapFillAtTheFirstSettle) {
    std::map<int, std::string> back;
    for (int y = 0; y < 9; ++y) back[At(7, y)] = "_";
    Build(Blocks({{At(1, 0), "50"}, {At(3, 0), "50"}, {At(3, 1), "50"}, {At(5, 4), "50"}, {At(8, 5), "50"}}) +
          Layer("back", back));
    ASSERT_TRUE(Settle()) << "state " << static_cast<int>(gm->mGameState);
    for (int idx = 0; idx < 81; ++idx) {
        if (idx % 9 == 7) continue;
        EXPECT_NE(BlockAt(idx), nullptr) << "cell " << idx % 9 << "," << idx / 9;
    }
    for (const BlockData* b : gm->mBlockDataList) EXPECT_GE(b->miCellIdx, 0) << "a block waits above the board";
    EXPECT_EQ(gm->miMoveCount, 20);
}

// A map whose colours list the blocker drops blockers: with nothing else allowed, the three blocks that
// refill the matched columns are blockers, and the board settles with them.
TEST_F(Loop, AMapThatListsTheBlockerDropsBlockers) {
    Build(ThreeByASwap());
    gm->mCurMapData.miPossibleBlock = {0, 0, 0, 0, 0, 0, 1};
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Swap(At(2, 3), D::Down));
    ASSERT_TRUE(Settle());
    int blockers = 0;
    for (const BlockData* b : gm->mBlockDataList) blockers += b->mType == BlockType::DisBLv01;
    EXPECT_EQ(blockers, 3);
    for (int x : {0, 1, 2}) EXPECT_EQ(BlockAt(At(x, 0))->mType, BlockType::DisBLv01) << x;
}

// A rocket's run through blockers and ice while the loop waits for the board: the loop comes back to
// input with no run left, and a moment later no timer of the stage is still running.
TEST_F(Loop, ARocketRunPastBlockersAndIceLetsTheBoardSettle) {
    Build(Blocks({{At(4, 2), "42"}, {At(4, 3), "44"}, {At(4, 5), "41"}, {At(6, 3), "43"}}) +
          Layer("front", {{At(4, 0), "131"}, {At(4, 4), "21"}, {At(4, 6), "20"}, {At(6, 8), "125"},
                          {At(6, 2), "23"}, {At(6, 5), "18"}}));
    ASSERT_TRUE(Settle());
    for (int x : {4, 6}) gm->GetCellData(At(x, x == 4 ? 0 : 8))->RocketFire();
    gm->mGameState = GS::BlockWait;
    ASSERT_TRUE(Settle());
    EXPECT_EQ(gm->iSpecialPang, 0);
    EXPECT_EQ(gm->GetCellData(At(4, 0))->mFType, TileType::None);
    EXPECT_EQ(gm->GetCellData(At(6, 8))->mFType, TileType::None);
    gm->HintClear(true);  // no hint wobble
    eng.RunFrames(180);
    EXPECT_EQ(gm->mStageTimers.ActiveCount(), 0);
}

TEST_F(Loop, ASwapThatOnlyMakesASpecialWithNoMemberStillCountsAsAMove) {
    // The swapped red's three partners stand under thick ice: the new line is made at once and no
    // block dies (each hit only thins the ice), so the board is still settled after the match.
    Build(Blocks({{At(1, 4), "R"}, {At(2, 4), "R"}, {At(3, 3), "R"}, {At(4, 4), "R"}}) +
          Layer("front", {{At(1, 4), "23"}, {At(2, 4), "23"}, {At(4, 4), "23"}}));
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Swap(At(3, 3), D::Down));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(gm->miMoveCount, 19);
    EXPECT_EQ(capture.Count("Swap sent back"), 0u);
    EXPECT_EQ(BlockAt(At(3, 4))->mSType, SBlockType::VLine);
    EXPECT_TRUE(gm->IsBlindCell(board.Cell(0, 1, 4)));
}

TEST_F(Loop, ASpecialMadeAtOnceByAnEarlierPassCountsNoLaterSwap) {
    Build(Blocks({}));
    ASSERT_TRUE(Settle());
    gm->isTombChildZero = true;  // as a pass of the last settle may leave it
    ASSERT_TRUE(Swap(At(6, 6), D::Right));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(gm->miMoveCount, 20);
    EXPECT_EQ(capture.Count("Swap sent back"), 1u);
}

TEST_F(Loop, AMapWhoseSlotsAreAllEmptyIsMetAtTheFirstCheckAndTheClearLeadsToTheResult) {
    Build(Blocks({}) + Layer("timebomb", {{At(6, 6), "1"}}), {0, 0, 0});
    BlockData* bomb = BlockAt(At(6, 6));
    bomb->miTimeBombCount = 1;  // one move from going off
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(gm->mbStageComplete);
    EXPECT_FALSE(gm->mbShowStageClear);
    EXPECT_EQ(gm->mGameState, GS::InputWait);
    // The clearing check counts no bomb down: it fails nothing.
    EXPECT_EQ(bomb->miTimeBombCount, 1);
    EXPECT_FALSE(gm->IsSwapInputOpen());
    // Until the clear presentation is over the loop waits; then the finale turns the moves left into
    // specials and sets them off, hands the board back, and the result follows.
    RunSeconds(1.0);
    EXPECT_EQ(gm->mGameState, GS::InputWait);
    gm->mbShowStageClear = true;
    ASSERT_TRUE(eng.RunUntil([this] { return gm->mGameState == GS::ResultClear; }, 60 * 60));
    EXPECT_TRUE(gm->mbFinaleDone2);
    EXPECT_TRUE(gm->mbFinaleDone);
    EXPECT_EQ(capture.Count("Stage 1 cleared"), 1u);
    EXPECT_EQ(capture.Count("failed"), 0u);
    RunSeconds(1.0);
    EXPECT_EQ(gm->mGameState, GS::ResultClear);
    EXPECT_EQ(capture.Count("Stage 1 cleared"), 1u);
}

TEST_F(Loop, AMapDoneWithAnotherToComeMovesOn) {
    board.AddMap(Blocks({})).m_ListMissionType = {0, 0, 0};
    MapData& second = board.AddMap(Blocks({}));
    second.m_ListMissionType = {1, 0, 0};
    gm = &board.Build();
    gm->mSceneType = SceneType::Game;
    gm->miMoveCount = 20;
    gm->mGameState = GS::BlockWait;
    ASSERT_TRUE(eng.RunUntil([this] { return gm->mGameState == GS::MapMove; }, 120));
    EXPECT_FALSE(gm->mbStageComplete);
}

TEST_F(Loop, AFailingSlotFailsTheStageWithoutCountingTheBombsAndAnOpenOneCountsThem) {
    Build(Blocks({}) + Layer("timebomb", {{At(6, 6), "3"}}), {1, 0, 0}, 0);
    BlockData* bomb = BlockAt(At(6, 6));
    const int count = bomb->miTimeBombCount;
    ASSERT_TRUE(eng.RunUntil([this] { return gm->mGameState == GS::ResultFail; }, 120));
    EXPECT_EQ(bomb->miTimeBombCount, count);
    EXPECT_EQ(capture.Count("Stage 1 failed: no moves"), 1u);
    EXPECT_TRUE(capture.Contains("Prefabs/UI/NoMovesPopup"));  // the continue popup's opener is asked
    RunSeconds(1.0);
    EXPECT_EQ(gm->mGameState, GS::ResultFail);

    // With moves left the slot stays open, and every rest counts the bombs down by one: the first
    // settle too (the set-up shows each countdown one higher).
    board.ClearMaps();
    capture.Clear();
    Build(Blocks({}) + Layer("timebomb", {{At(6, 6), "3"}}), {1, 0, 0}, 20);
    bomb = BlockAt(At(6, 6));
    const int start = bomb->miTimeBombCount;
    ASSERT_TRUE(Settle());
    EXPECT_EQ(bomb->miTimeBombCount, start - 1);
    // A settle the loop is handed without a move (a skill's) counts them again.
    gm->mGameState = GS::BlockWait;
    ASSERT_TRUE(Settle());
    EXPECT_EQ(bomb->miTimeBombCount, start - 2);
    EXPECT_EQ(gm->miMoveCount, 20);
    // A bomb reaching 0 fails the stage.
    bomb->miTimeBombCount = 1;
    gm->mGameState = GS::BlockWait;
    ASSERT_TRUE(eng.RunUntil([this] { return gm->mGameState == GS::ResultFail; }, 120));
    EXPECT_EQ(capture.Count("Stage 1 failed: time bomb"), 1u);
    EXPECT_EQ(capture.Count("failed: no moves"), 0u);
}

TEST_F(Loop, TheMissionWorkRunsOnlyInTheGameScene) {
    Build(Blocks({}) + Layer("timebomb", {{At(6, 6), "3"}}), {1, 0, 0}, 0);
    gm->mSceneType = SceneType::Lobby;
    const int count = BlockAt(At(6, 6))->miTimeBombCount;
    RunSeconds(2.0);
    EXPECT_EQ(gm->mGameState, GS::InputWait);
    EXPECT_FALSE(gm->mbCheckMission);
    EXPECT_EQ(BlockAt(At(6, 6))->miTimeBombCount, count);
    gm->mSceneType = SceneType::Game;
    eng.RunFrames(1);
    EXPECT_EQ(gm->mGameState, GS::ResultFail);
}

TEST_F(Loop, TheHintIsAskedOncePerIdleSpellAfterMoreThanAThirdOfASecond) {
    // A board with a move: the red on (3, 5) swapping up lines up three.
    Build(Blocks({{At(1, 4), "R"}, {At(2, 4), "R"}, {At(3, 5), "R"}}));
    ASSERT_TRUE(Settle());
    // The frame of the arrival counts too.
    eng.RunFrames(16);
    EXPECT_FALSE(gm->mbShowHintCheck);
    EXPECT_NEAR(gm->mfElapseTime_ShowHint, 17.0f / 60.0f, 1e-4f);
    eng.RunFrames(2);
    EXPECT_TRUE(gm->mbShowHintCheck);
    // Found: the idle time stops, so the search is not made again.
    const float idle = gm->mfElapseTime_ShowHint;
    RunSeconds(2.0);
    EXPECT_EQ(gm->mfElapseTime_ShowHint, idle);
    EXPECT_EQ(gm->mGameState, GS::InputWait);
    // Cleared with a pause (a finger down): no time counts; released, a new spell begins.
    gm->HintClear(true);
    EXPECT_FALSE(gm->mbShowHintCheck);
    RunSeconds(1.0);
    EXPECT_FALSE(gm->mbShowHintCheck);
    EXPECT_EQ(gm->mfElapseTime_ShowHint, idle);
    gm->HintClear(false);
    EXPECT_EQ(gm->mfElapseTime_ShowHint, 0.0f);
    RunSeconds(0.5);
    EXPECT_TRUE(gm->mbShowHintCheck);
}

TEST_F(Loop, TheConveyorMovesOnceAfterAPlayerMoveAndNotAfterTheFirstSettleASkillOrAShuffle) {
    // A ring of four belts in the top right.
    using T = TileType;
    Build(ThreeByASwap() + Layer("back", {{At(6, 0), Code(T::Conveyor_Right)},
                                          {At(7, 0), Code(T::Conveyor_Down)},
                                          {At(7, 1), Code(T::Conveyor_Left)},
                                          {At(6, 1), Code(T::Conveyor_Up)}}));
    ASSERT_TRUE(gm->mBoardSite->IsConveyerStage);
    fakes::Trace trace(*gm);
    auto steps = [&] {
        return std::count(trace.steps.begin(), trace.steps.end(), std::string("ConvayerCheck"));
    };
    ASSERT_TRUE(Settle());
    EXPECT_EQ(steps(), 0);
    EXPECT_TRUE(gm->mBoardSite->FirstStart);
    for (bool shuffle : {false, true}) {
        SCOPED_TRACE(shuffle);
        (shuffle ? gm->bShuffleCheck : gm->mbSkillActivated) = true;
        gm->mGameState = shuffle ? GS::Matching : GS::BlockWait;
        ASSERT_TRUE(Settle());
        EXPECT_EQ(steps(), 0);
        EXPECT_FALSE(gm->bShuffleCheck);
        EXPECT_FALSE(gm->mbSkillActivated);
    }
    ASSERT_TRUE(Swap(At(2, 3), D::Down));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(steps(), 1);
    EXPECT_FALSE(gm->bEndConveyerCheck);
}

TEST_F(Loop, TheDisplayTheFeedbackAndTheTalkHearOfTheMoveTheSettleAndTheIdleBoard) {
    Build(ThreeByASwap(), {1, 0, 0}, 6);
    fakes::CallList calls;
    fakes::Hud hud(*gm, &calls);
    fakes::Effects effects(*gm, &calls);
    fakes::Talk talk(*gm, &calls);
    ASSERT_TRUE(Settle());
    // The first settle ends a cascade step: the combo text and the chain talk; nothing of a move.
    EXPECT_EQ(calls.Count("CheckCombo"), 1);
    EXPECT_EQ(calls.Count("CheckChainGimmic"), 1);
    EXPECT_EQ(calls.Count("UpdateText"), 0);
    const int shine = calls.Count("ShineStart");
    EXPECT_GE(shine, 1);  // every frame of InputWait
    eng.RunFrames(5);
    EXPECT_EQ(calls.Count("ShineStart"), shine + 5);
    calls.calls.clear();

    ASSERT_TRUE(Swap(At(2, 3), D::Down));
    ASSERT_TRUE(Settle());
    // The move is taken (the display shows it), each of the three blocks of the run earns its points
    // (the display shows them), and the move's work is done once at the end: at 5 moves left the
    // five-moves talk, then the talk check and the display again.
    std::vector<std::string> move;
    for (const auto& c : calls.calls)
        if (c == "UpdateText" || c == "StartFiveMove" || c == "StartFieldTalk") move.push_back(c);
    EXPECT_EQ(move, (std::vector<std::string>{"UpdateText", "UpdateText", "UpdateText", "UpdateText",
                                              "StartFiveMove", "StartFieldTalk", "UpdateText"}));
    EXPECT_GE(calls.Count("CheckCombo"), 1);
    EXPECT_EQ(calls.Count("CheckCombo"), calls.Count("CheckChainGimmic"));
    EXPECT_EQ(gm->logMoveCount, 1);
    // The board shake steps every frame, in every state.
    const int shakes = effects.shakeSteps;
    eng.RunFrames(3);
    EXPECT_EQ(effects.shakeSteps, shakes + 3);
}

TEST_F(Loop, WithoutAStageScreenTheScoreDoesNotRoll) {
    Build(Blocks({}));
    gm->miTargetScore = 500;
    RunSeconds(1.0);
    EXPECT_EQ(gm->miStageScore, 0);
}

TEST_F(Loop, ARewardRunsOnceOnTheMainLoopAndItsFlagsAreClearedAfterIt) {
    Build(Blocks({}));
    struct Case {
        SceneType scene;
        bool gold;
        bool refreshed;
    };
    for (const Case& c : {Case{SceneType::Lobby, true, true}, Case{SceneType::Lobby, false, false},
                          Case{SceneType::Game, true, false}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.scene)) + (c.gold ? " gold" : ""));
        gm->mSceneType = c.scene;
        std::vector<std::string> seen;
        struct Lobby final : LobbyScreen {
            std::vector<std::string>* seen;
            void RefreshADUI() override { seen->push_back("refresh"); }
        } lobby;
        lobby.seen = &seen;
        gm->UseLobby(&lobby);
        gm->mAdReward.isRewarded = true;
        gm->mAdReward.isGoldRewardAD = c.gold;
        gm->mAdReward.IsShowRewardInStage = true;
        gm->mAdReward.rewardCallback = [&] {
            // The flags still stand while the reward runs.
            const auto& r = gm->mAdReward;
            seen.push_back(r.isRewarded && r.IsShowRewardInStage && r.isGoldRewardAD == c.gold
                               ? "reward"
                               : "reward without flags");
        };
        EXPECT_TRUE(seen.empty());  // nothing runs where the reward was stored
        eng.RunFrames(3);
        EXPECT_EQ(seen, c.refreshed ? (std::vector<std::string>{"refresh", "reward"})
                                    : (std::vector<std::string>{"reward"}));
        EXPECT_FALSE(gm->mAdReward.isRewarded);
        EXPECT_FALSE(gm->mAdReward.isGoldRewardAD);
        EXPECT_FALSE(gm->mAdReward.IsShowRewardInStage);
        EXPECT_FALSE(gm->mAdReward.rewardCallback);
        gm->UseLobby(nullptr);
    }
}

TEST_F(Loop, TheStageResetLeavesNoSwapMoveOrPauseOfTheStageBefore) {
    Build(Blocks({}));
    gm->isMoveConunt = true;
    gm->isTombChildZero = true;
    gm->miMovedIdx1 = 4;
    gm->miMovedIdx2 = 5;
    gm->mSPang = SPangType::BombX2;
    gm->mbHintPause = true;
    gm->bShuffleCheck = true;
    gm->mbSkillActivated = true;
    gm->maMatch[3][3] = 301;
    gm->mXMatchList.emplace_back();
    gm->iNormalPangSoundCnt = 2;
    gm->ResetStage();
    EXPECT_EQ(gm->mGameState, GS::MapLookAround);
    EXPECT_FALSE(gm->isMoveConunt);
    EXPECT_FALSE(gm->isTombChildZero);
    EXPECT_EQ(gm->miMovedIdx1, -1);
    EXPECT_EQ(gm->miMovedIdx2, -1);
    EXPECT_EQ(gm->mSPang, SPangType::None);
    EXPECT_FALSE(gm->mbHintPause);
    EXPECT_FALSE(gm->bShuffleCheck);
    EXPECT_FALSE(gm->mbSkillActivated);
    EXPECT_EQ(gm->maMatch[3][3], 0);
    EXPECT_TRUE(gm->mXMatchList.empty());
    EXPECT_EQ(gm->iNormalPangSoundCnt, 2);  // the match sound keeps its count
}

// A column that lost the new block it was owed (its refill dropped while a cover stood above the hole,
// and the cover gone before the column was whole again) left the loop between BlockWait and Matching
// for ever. The loop now asks for the block at the start cell, once per missing block, and nothing
// more waits above the column; a covered start cell asks for none.
TEST_F(Loop, AColumnThatLostItsNewBlockGetsItAndNoMoreThanThat) {
    const struct {
        const char* what;
        std::string layers;
        std::vector<int> taken;  // blocks taken away without a refill, as the ink takes them
    } cases[] = {
        {"a top corner", "", {At(0, 0)}},
        {"the top two cells of a column", "", {At(3, 0), At(3, 1)}},
        {"a start cell below a row of holes",
         Layer("back", {{At(0, 0), "_"}, {At(1, 0), "_"}, {At(2, 0), "_"}}),
         {At(1, 1)}},
        {"beside ink over a start cell", Layer("front", {{At(5, 0), "115"}}), {At(6, 0)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        board.ClearMaps();
        Build(Blocks({}) + c.layers);
        ASSERT_TRUE(Settle());
        gm->mCurMapData.miPossibleBlock = {1, 0, 0, 0, 0, 0, 0};  // new blocks red: no run on the background
        const size_t blocks = gm->mBlockDataList.size();
        for (int idx : c.taken) {
            ASSERT_NE(BlockAt(idx), nullptr) << idx;
            BlockAt(idx)->Delete(true);
        }
        log->refills.clear();
        gm->mGameState = GS::BlockWait;
        ASSERT_TRUE(Settle()) << "the loop never came back to input";
        for (int idx : c.taken) EXPECT_NE(BlockAt(idx), nullptr) << idx;
        EXPECT_EQ(gm->mBlockDataList.size(), blocks);
        for (const BlockData* b : gm->mBlockDataList)
            EXPECT_GE(b->miCellIdx.Get(), 0) << "a block waits above";
        // One ask a missing block: by the start cell, or by an emptied cell below as a block passes in.
        EXPECT_EQ(log->refills.size(), c.taken.size());
        // The ink's cell holds no block and asks for none.
        for (const HitLog::Refill& r : log->refills) EXPECT_NE(r.idx, At(5, 0));
        EXPECT_EQ(BlockAt(At(5, 0)) == nullptr, c.layers.find("115") != std::string::npos);
    }
}

// The settle checks, the empty tops' asks and SetAllBlockState keep their last answers while the board
// does not change; each change they read is seen on the very next call.
TEST_F(Loop, TheBoardScansSeeEachChangeRightAfterAKeptAnswer) {
    Build(Blocks({}));
    ASSERT_TRUE(Settle());
    gm->SetAllBlockState(BS::CheckMove, 0.0f);
    const auto still = [this](const char* when) {
        SCOPED_TRACE(when);
        for (int twice = 0; twice < 2; ++twice) {
            EXPECT_TRUE(gm->CheckBlockStateWait(false));
            EXPECT_FALSE(gm->CheckBlockSideWait());
        }
    };
    still("settled");

    BlockData* mid = BlockAt(At(4, 4));
    ASSERT_NE(mid, nullptr);
    mid->mState = BS::Move;
    EXPECT_FALSE(gm->CheckBlockStateWait(false));
    EXPECT_TRUE(gm->CheckBlockSideWait());
    mid->mState = BS::Wait;
    EXPECT_FALSE(gm->CheckBlockStateWait(false));
    gm->SetAllBlockState(BS::CheckMove, 0.0f);
    EXPECT_EQ(mid->mState, BS::CheckMove);
    still("the block back in CheckMove");
    mid->mState = BS::Wait;
    gm->SetAllBlockState(BS::CheckMove, 0.0f);
    EXPECT_EQ(mid->mState, BS::CheckMove) << "a second call for the same state after a change";

    gm->iColorBombPang = 1;
    EXPECT_FALSE(gm->CheckBlockStateWait(false));
    EXPECT_TRUE(gm->CheckBlockSideWait());
    gm->iColorBombPang = 0;
    still("the blast over");

    // A moving block on a cell without a back tile is not waited for: the tile's change is seen.
    CellData* cell = gm->GetCellData(At(4, 4));
    ASSERT_NE(cell, nullptr);
    const TileType back = cell->mBType;
    mid->mState = BS::Move;
    EXPECT_FALSE(gm->CheckBlockStateWait(false));
    EXPECT_TRUE(gm->CheckBlockSideWait());
    cell->mBType = TileType::None;
    still("the cell without its tile");
    cell->mBType = back;
    EXPECT_FALSE(gm->CheckBlockStateWait(false));
    EXPECT_TRUE(gm->CheckBlockSideWait());
    mid->mState = BS::CheckMove;
    still("the tile and the block back");

    // The top of a column emptied between two asks: the second one asks for its block.
    gm->AskForEmptyTops();
    gm->AskForEmptyTops();
    log->refills.clear();
    gm->mCurMapData.miPossibleBlock = {1, 0, 0, 0, 0, 0, 0};
    BlockAt(At(4, 0))->Delete(true);
    EXPECT_FALSE(gm->CheckBlockStateWait(false));
    gm->AskForEmptyTops();
    ASSERT_EQ(log->refills.size(), 1u);
    EXPECT_EQ(log->refills[0].idx, At(4, 0));
    gm->AskForEmptyTops();
    EXPECT_EQ(log->refills.size(), 1u) << "a block is on its way: no second ask";
}

}  // namespace
