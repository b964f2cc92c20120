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

}  // namespace
