// The board's construction: the cells of every map on their squares, the first blocks, the fall paths
// and their starts, the artifact exits, the refusal of a stage that does not fit, the stage reset, and
// every stage we ship built whole.
#include <gtest/gtest.h>

#include <map>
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
#include "game/data/MemoryStageProgressStore.h"
#include "game/data/StageTable.h"
#include "support/GameFakes.h"

namespace {

using Grid = std::map<int, std::string>;

// Members are built in the order they are declared, before the constructor body runs, so the
// engine is up before the board and is torn down after it. The settings are loaded last, with both
// already in place, and every test here gets its own set.
struct Construction : ::testing::Test {
    Construction() { engine::Settings::Load(std::string(TQ_SOURCE_DIR) + "/config/settings.json"); }
    engine::Engine eng;
    BoardFixture board;
};

// In the expected values -1 as the previous cell means that nothing feeds the cell, so it starts a
// path. A start of -2 marks a cell that is never fed. By default a cell falls to the one 9 higher.
// Cell 19 is sent to 20 instead, so 28 loses its feeder and becomes a start, and everything below
// it down to 73 has start 28.
TEST_F(Construction, EveryCellFallsToTheTopOfItsPath) {
    board.AddMap(BoardFixture::Grid("back", {{40, "_"}}) + BoardFixture::Grid("dir", {{0, "x"}, {19, "20"}}));
    GameManager& gm = board.Build();
    const struct {
        int idx, prev, start;
        const char* what;
    } cases[] = {
        {0, -2, -2, "the top of a never-fed column"},
        {9, 0, -2, "below it"},
        {72, 63, -2, "its bottom"},
        {1, -1, 1, "the top of a column"},
        {73, 64, 28, "the bottom of the column below that cell"},
        {20, 11, 2, "fed from above and from the left: the lower index wins"},
        {19, 10, 1, "turns right"},
        {28, -1, 28, "below a cell that turns away: a path of its own"},
        {40, 31, 4, "a hole on the path"},
        {49, -1, 49, "below a hole"},
    };
    // Cell 20 has two feeders, 11 from above and 19 from the left. The lower index, 11, is kept,
    // and following it up through 2 gives the start 2. A hole such as 40 still belongs to the path
    // above it, while 49 below it begins a new one.
    for (const auto& c : cases) {
        const CellData* cell = board.Cell(0, c.idx);
        ASSERT_NE(cell, nullptr) << c.idx;
        EXPECT_EQ(cell->miPrevIdx, c.prev) << c.idx << ": " << c.what;
        EXPECT_EQ(cell->miStartIdx, c.start) << c.idx << ": " << c.what;
        // The stored field and the search differ for cell 0: the field keeps -2 to mark the column
        // as never fed, while the search answers -1, since no cell comes before it.
        EXPECT_EQ(gm.SearchCellPrevIdx(0, c.idx), c.idx == 0 ? -1 : c.prev) << c.idx;
        EXPECT_EQ(gm.GetCellStartIndex(0, c.idx), c.start) << c.idx;
    }
    // Indices run from 0 to 80 and this board has one map, so cell 81 and map 3 do not exist. Both
    // get the never-fed answer.
    EXPECT_EQ(gm.GetCellStartIndex(0, 81), -2);
    EXPECT_EQ(gm.GetCellStartIndex(3, 0), -2);
}

TEST_F(Construction, AFallPathInACycleIsNeverFedAndLogged) {
    // The capture has to be in place before the build, because the cycle is reported while the
    // paths are worked out.
    engine::LogCapture log;
    // 0 and 9 fall into each other, 4 falls into itself; 18 and 13 are no longer fed through them.
    board.AddMap(BoardFixture::Grid("dir", {{9, "0"}, {4, "4"}}));
    GameManager& gm = board.Build();
    for (int idx : {0, 9, 4}) EXPECT_EQ(board.Cell(0, idx)->miStartIdx, -2) << idx;
    EXPECT_EQ(board.Cell(0, 18)->miStartIdx, 18);
    EXPECT_EQ(board.Cell(0, 13)->miStartIdx, 13);
    // Two separate loops, 0 with 9 and 4 with itself, share one message that lists their cells in
    // ascending order.
    EXPECT_EQ(log.Count("runs in a cycle"), 1u);
    EXPECT_TRUE(log.Contains("map 0: the fall path of cells 0 4 9 runs in a cycle"));
    // Returning at all matters as much as the answer: walking back from 0 leads to 9 and then to 0
    // again, so the walk needs an end of its own.
    EXPECT_FALSE(gm.IsExistFTileInPrevCells(0));
    // Nothing is spawned for a cell on the cycle.
    BlockData* b = board.Block(0, 0, 0);
    ASSERT_NE(b, nullptr);
    b->Delete(true);
    // The count is taken after the delete has emptied cell 0 on an otherwise full board, so a
    // block spawned to refill it would show as one more entry.
    const size_t live = gm.mBlockDataList.size();
    gm.CreateNewBlockData(0);
    EXPECT_EQ(gm.mBlockDataList.size(), live);
}

struct Layout {
    // The map number is the index and the way point is the value, from 1 to 9. It picks a square
    // in a grid three squares wide, counted row by row.
    std::vector<int> wayPoints;
};

class Maps : public Construction, public ::testing::WithParamInterface<Layout> {};

// The later maps carry tiles that would change their cells if the passes for exits and arrows ran
// over them. Cells that stay as they were therefore prove that those passes stop after the first
// map.
TEST_P(Maps, EveryMapStandsOnItsSquareAndOnlyTheFirstIsPassedOver) {
    const Layout& layout = GetParam();
    for (size_t i = 0; i < layout.wayPoints.size(); ++i) {
        // Each later map has a goal and its top row falls up the board, which the passes would mark.
        MapData& map = board.AddMap(i == 0 ? BoardFixture::Grid("back", {{76, "8"}})
                                           : BoardFixture::Grid("back", {{76, "8"}}) +
                                                 BoardFixture::Grid("dir", {{9, "0"}, {0, "x_9999"}}));
        // Every map gets the artifact mission, so a later map's goal that stays a plain goal
        // cannot be put down to a missing mission.
        map.m_ListMissionType = {5, 0, 0};
        board.SetWayPoint(static_cast<int>(i), layout.wayPoints[i]);
    }
    GameManager& gm = board.Build();
    BoardSite& site = *board.Site();
    ASSERT_EQ(gm.mCellDataDicList.size(), layout.wayPoints.size());
    // No cell in these maps is a hole, so each map adds a full 81 blocks.
    EXPECT_EQ(gm.mBlockDataList.size(), 81 * layout.wayPoints.size());
    for (int iNo = 0; iNo < static_cast<int>(layout.wayPoints.size()); ++iNo) {
        const int w = layout.wayPoints[static_cast<size_t>(iNo)];
        EXPECT_EQ(gm.mCellDataDicList[static_cast<size_t>(iNo)].Count(), 81);
        for (int idx : {0, 8, 40, 80}) {
            const int x = idx % 9, y = idx / 9;
            const CellData* c = board.Cell(iNo, idx);
            // A square is 675 wide, which is 9 cells of 75, and y goes down as rows go up. For way
            // point 5 and cell 40 the square is column 1, row 1 and the cell is (4, 4), so x is
            // 675 + 300 = 975 and y is -975.
            const engine::Vector3 at(675.0f * ((w - 1) % 3) + 75.0f * x, -675.0f * ((w - 1) / 3) - 75.0f * y,
                                     0);
            EXPECT_EQ(c->GetGameObject()->LocalPosition(), at) << iNo << "/" << idx;
            EXPECT_EQ(c->GetGameObject()->Name(), "Cell_" + std::to_string(x) + "x" + std::to_string(y));
            EXPECT_EQ(c->GetGameObject()->Parent(), site.mCellListObj.Get());
            const BlockData* b = board.Block(iNo, x, y);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->GetGameObject()->LocalPosition(), at);
            EXPECT_EQ(b->GetGameObject()->Parent(), site.mBlockListObj.Get());
            EXPECT_EQ(b->miNo, iNo);
        }
        // The artifact exits and the arrows are set on the first map alone.
        EXPECT_EQ(board.Cell(iNo, 76)->mBType, iNo == 0 ? TileType::Normal : TileType::Goal) << iNo;
        EXPECT_EQ(board.Cell(iNo, 76)->mbArtifactEnd, iNo == 0) << iNo;
        EXPECT_EQ(board.Cell(iNo, 40)->DirectionArrowStart, iNo == 0) << iNo;
    }
    // On the later maps cell 9 falls up to 0, yet the flag stays false, because those maps are
    // passed over here too.
    EXPECT_FALSE(gm.IsDirectionTranform);
    EXPECT_EQ(gm.mBoardSite.Get(), &site);
}

// The last layout puts map 0 on square 5 and the others out of order, so a position worked out
// from the map number instead of the way point would fail.
INSTANTIATE_TEST_SUITE_P(OneTwoThree, Maps,
                         ::testing::Values(Layout{{1}}, Layout{{1, 4}}, Layout{{1, 4, 7}},
                                           Layout{{5, 3, 9}}));

TEST_F(Construction, ArtifactExitsShowTheWayTheArtifactLeaves) {
    // Goals fed from above (76), from the left (35), from the right (45), from below (24), and one at
    // the top of its path (2), which shows the way it falls on.
    const Grid back = {{76, "8"}, {35, "8"}, {45, "8"}, {24, "8"}, {2, "8"}};
    // Cells 26, 36 and 15 would feed 35, 45 and 24 from above, and the lower index would win over
    // the sideways or upward feeder. Sending them off the board leaves 34, 46 and 33 as the sole
    // feeders.
    const Grid dir = {{34, "35"}, {26, "9999"}, {46, "45"}, {36, "9999"}, {33, "24"}, {15, "9999"}};
    MapData& map = board.AddMap(BoardFixture::Grid("back", back) + BoardFixture::Grid("dir", dir));
    map.m_ListMissionType = {3, 6, 0};
    board.Build(BoardFixture::Mode::Templates);
    // The mark follows the last step into the goal: 67 to 76 is +9 and gives down, 34 to 35 is +1
    // and gives right, 46 to 45 is -1 and gives left, 33 to 24 is -9 and gives up. Cell 2 has no
    // feeder, so its own fall to 11 decides.
    const struct {
        int idx;
        char mark;
    } cases[] = {{76, 'D'}, {35, 'R'}, {45, 'L'}, {24, 'U'}, {2, 'D'}};
    for (const auto& c : cases) {
        const CellData* cell = board.Cell(0, c.idx);
        EXPECT_EQ(cell->mBType, TileType::Normal) << c.idx;
        EXPECT_TRUE(cell->mbArtifactEnd) << c.idx;
        EXPECT_EQ(cell->mGoal_Up->ActiveSelf(), c.mark == 'U') << c.idx;
        EXPECT_EQ(cell->mGoal_Down->ActiveSelf(), c.mark == 'D') << c.idx;
        EXPECT_EQ(cell->mGoal_Left->ActiveSelf(), c.mark == 'L') << c.idx;
        EXPECT_EQ(cell->mGoal_Right->ActiveSelf(), c.mark == 'R') << c.idx;
    }
    EXPECT_FALSE(board.Cell(0, 77)->mbArtifactEnd);

    // Without an artifact mission a goal is a plain goal tile.
    BoardFixture plain;
    // The same goals are used again with mission type 3 alone. The first board had 3 as well as 6,
    // so it is not type 3 that turns goals into exits.
    plain.AddMap(BoardFixture::Grid("back", back)).m_ListMissionType = {3, 0, 0};
    plain.Build(BoardFixture::Mode::Templates);
    EXPECT_EQ(plain.Cell(0, 76)->mBType, TileType::Goal);
    EXPECT_FALSE(plain.Cell(0, 76)->mbArtifactEnd);
    EXPECT_FALSE(plain.Cell(0, 76)->mGoal_Down->ActiveSelf());
}

TEST_F(Construction, AGoalLinkedToNoOtherCellIsStillAnExitAndShowsTheWayDown) {
    // Goals at the top of their paths whose next cell is none (-1), off the board, below the board
    // (the bottom row), or the goal itself (a path in a cycle).
    const Grid back = {{2, "8"}, {4, "8"}, {76, "8"}, {40, "8"}};
    // Cells 67 and 31 are the usual feeders of 76 and 40, and sending them off the board leaves
    // both goals without a cell to take a direction from. The next cell of 76 would be 85, past
    // the last index of 80.
    const Grid dir = {{2, "-1"}, {4, "9999"}, {67, "9999"}, {31, "9999"}, {40, "40"}};
    engine::LogCapture log;
    MapData& map = board.AddMap(BoardFixture::Grid("back", back) + BoardFixture::Grid("dir", dir));
    map.m_ListMissionType = {5, 0, 0};
    board.Build(BoardFixture::Mode::Templates);
    // With no usable neighbour on either side the mark falls back to down, and exactly one of the
    // four is lit.
    for (int idx : {2, 4, 76, 40}) {
        const CellData* cell = board.Cell(0, idx);
        EXPECT_EQ(cell->mBType, TileType::Normal) << idx;
        EXPECT_TRUE(cell->mbArtifactEnd) << idx;
        EXPECT_TRUE(cell->mGoal_Down->ActiveSelf()) << idx;
        EXPECT_FALSE(cell->mGoal_Up->ActiveSelf()) << idx;
        EXPECT_FALSE(cell->mGoal_Left->ActiveSelf()) << idx;
        EXPECT_FALSE(cell->mGoal_Right->ActiveSelf()) << idx;
    }
}

// Each case breaks one value of a stage that would otherwise build, then checks both that nothing
// was added and that the log names the broken value.
TEST_F(Construction, AStageWhoseMapsDoNotFitIsRefusedAndNothingIsBuilt) {
    board.AddMap("");
    board.AddMap("");
    const struct {
        const char* what;
        // A plain function pointer is enough, since the lambdas capture nothing and work on the
        // stage they are handed.
        void (*spoil)(StageData&);
        const char* says;
    } cases[] = {
        {"way point 0", [](StageData& s) { s.miWayPoint[1] = 0; }, "map 1: way point 0 is outside 1..9"},
        {"way point 10", [](StageData& s) { s.miWayPoint[0] = 10; }, "map 0: way point 10 is outside 1..9"},
        {"no maps", [](StageData& s) { s.miMapCount = 0; }, "map count 0"},
        {"seven maps", [](StageData& s) { s.miMapCount = 7; }, "map count 7"},
        {"unknown map", [](StageData& s) { s.mMapName[1] = "Nowhere"; }, "no map \"Nowhere\""},
        {"a path for a name", [](StageData& s) { s.mMapName[0] = "../x"; }, "map 0:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh build starts every case from a good stage. A map count of 7 left over from one
        // case would otherwise be reported in place of the unknown map name in the next.
        GameManager& gm = board.Build();
        // The good build has just filled both lists, so they are emptied by hand. If anything is
        // in them after the refused call, that call put it there.
        gm.mCellDataDicList.clear();
        gm.mBlockDataList.clear();
        c.spoil(gm.mCurStageData);
        // Capturing starts after the good build, so the lines checked below come from the refused
        // construction.
        engine::LogCapture log;
        gm.CreateCellBlockData(*board.Site());
        EXPECT_TRUE(gm.mCellDataDicList.empty());
        EXPECT_TRUE(gm.mBlockDataList.empty());
        EXPECT_TRUE(log.Contains("stage 1 cannot be built: ")) << log.Lines().size();
        EXPECT_TRUE(log.Contains(c.says)) << (log.Lines().empty() ? "" : log.Lines().back());
    }
}

TEST_F(Construction, CellsOfARefusedCodeAreHolesAndTheRestBuilds) {
    engine::LogCapture log;
    // One code is refused in each of three layers: blocks, timebomb and back. Whichever layer it
    // comes from, the whole cell becomes a hole.
    board.AddMap(BoardFixture::Grid("blocks", {{10, "49"}}) + BoardFixture::Grid("timebomb", {{11, "-3"}}) +
                 BoardFixture::Grid("back", {{12, "151"}}));
    GameManager& gm = board.Build();
    for (int idx : {10, 11, 12}) {
        EXPECT_EQ(board.Cell(0, idx)->mBType, TileType::None) << idx;
        EXPECT_EQ(gm.GetBlockData(0, idx), nullptr) << idx;
    }
    // 81 cells less the 3 holes leaves 78 blocks.
    EXPECT_EQ(gm.mBlockDataList.size(), 78u);
    EXPECT_EQ(log.Count("the cell is a hole"), 3u);
    EXPECT_EQ(board.Cell(0, 19)->miStartIdx, 19);  // below a hole a path starts
}

TEST_F(Construction, TheSiteRecordsConveyorsAndGeysersOnAnyMap) {
    board.AddMap("");
    // The tiles stand on the second map alone, so the flags show that every map is searched,
    // unlike the exits and arrows, which stop at the first.
    board.AddMap(BoardFixture::Grid("back", {{40, "74"}}) + BoardFixture::Grid("front", {{10, "102"}}));
    board.Build();
    EXPECT_TRUE(board.Site()->IsConveyerStage);
    EXPECT_TRUE(board.Site()->IsGeysersStage);
    BoardFixture plain;
    plain.AddMap("");
    plain.Build();
    EXPECT_FALSE(plain.Site()->IsConveyerStage);
    EXPECT_FALSE(plain.Site()->IsGeysersStage);
}

// The hub's stage state that the reset sets, as one comparable record.
struct StageState {
    // The moves are kept apart from the counters because a reset sets them to the stage's total
    // instead of to zero.
    int stage, maps, mapIndex, gameState, moves;
    std::vector<int> counters;
    // The order is that of the list in Snapshot, and the expected values are matched by position.
    // Index 6 is mbChangeBlockDone, which a reset leaves true.
    std::vector<bool> flags;
    float hint;
    size_t cells, blocks;
    bool torch;
    // The default comparison goes through every member, so a field added here is compared without
    // further work.
    bool operator==(const StageState&) const = default;
};

// The values are matched to the members of StageState by position, so both lists must change
// together. The torch is recorded as set or not set, not as the pointer itself.
StageState Snapshot(GameManager& gm) {
    return {gm.mCurStageData.miIndex,
            gm.mCurStageData.miMapCount,
            gm.miCurFieldMapsIndex,
            static_cast<int>(gm.mGameState),
            gm.miMoveCount,
            {gm.miStageScore,
             gm.miTargetScore,
             gm.logMoveCount,
             gm.miMCount1,
             gm.miMCount2,
             gm.miMCount3,
             gm.miCheckMatchCount,
             gm.miMissionFindTreasureCount,
             gm.miMissionFindTreasureCount_2,
             gm.miMissionBlockCount1,
             gm.miMissionBlockCount2,
             gm.miMissionBlockCount3,
             gm.miMissionBagCount,
             gm.miRemainGoldBarCnt,
             gm.miRemainCrayonCnt,
             gm.miMissionDisBlockCount,
             gm.miMissionBubbleCount,
             gm.miMissionCastellaCount,
             gm.miDeathMoveBox,
             gm.iColorBombPang,
             gm.iSpecialPang},
            {gm.mbCheckMission, gm.mbAllBlockCreateCheck, gm.mbStageComplete, gm.mbShowStageClear,
             gm.mbFinaleDone, gm.mbFinaleDone2, gm.mbChangeBlockDone, gm.mbShowHintCheck},
            gm.mfElapseTime_ShowHint,
            gm.mCellDataDicList.size(),
            gm.mBlockDataList.size(),
            gm.FirstActivateTorchAni.Get() != nullptr};
}

struct Shipped : Construction {
    MemoryStageProgressStore store;
    // The base fixture's engine and board already exist when the manager is fetched here.
    GameManager* gm = GameManager::Instance();
    // A failed assertion in SetUp keeps the test body from running, so no test goes on with
    // half-loaded tables.
    void SetUp() override { ASSERT_TRUE(gm->LoadLevelTables(store)); }
    // The stage's board as the stage start builds it: blocks back to the pool, reset, construction.
    void BuildStage(int stageNo, BoardSite& site) {
        // The number must be set first, since the reset reads it to choose the stage. The blocks
        // go back before the reset too, because the reset empties the list they are found through.
        gm->miStageNo = stageNo;
        gm->DeathAllBlockData();
        gm->InitField();  // the stage reset and the spawnable kinds
        gm->CreateCellBlockData(site);
    }
};

TEST_F(Shipped, TheStageResetSetsEveryCounterBackAndTwiceLeavesTheSameState) {
    BoardSite& site = board.MakeSite();
    // Stage 20 is built first because it has three maps, so the reset to the two-map stage 15 has
    // to drop cells and blocks of a different shape.
    gm->miStageNo = 20;
    gm->ResetStage();
    gm->CreateCellBlockData(site);
    ASSERT_EQ(gm->mCellDataDicList.size(), 3u);
    // Everything the reset sets, spoilt.
    gm->miCurFieldMapsIndex = 2;
    gm->mGameState = GameState::Matching;
    gm->miStageScore = gm->miTargetScore = gm->logMoveCount = gm->miMoveCount = 7;
    gm->miMCount1 = gm->miMCount2 = gm->miMCount3 = gm->miCheckMatchCount = 7;
    gm->miMissionFindTreasureCount = gm->miMissionFindTreasureCount_2 = 7;
    gm->miMissionBlockCount1 = gm->miMissionBlockCount2 = gm->miMissionBlockCount3 = gm->miMissionBagCount =
        7;
    gm->miRemainGoldBarCnt = gm->miRemainCrayonCnt = gm->miMissionDisBlockCount = 7;
    gm->miMissionBubbleCount = gm->miMissionCastellaCount = gm->miDeathMoveBox = 7;
    gm->iColorBombPang = gm->iSpecialPang = 7;
    gm->mbCheckMission = gm->mbAllBlockCreateCheck = gm->mbStageComplete = gm->mbShowStageClear = true;
    gm->mbFinaleDone = gm->mbFinaleDone2 = gm->mbShowHintCheck = true;
    // This flag is spoilt with false because the reset sets it to true. Each value has to differ
    // from what the reset leaves, or a forgotten field would pass unnoticed.
    gm->mbChangeBlockDone = false;
    gm->mfElapseTime_ShowHint = 3.5f;
    gm->miStageNo = 15;
    engine::LogCapture log;
    gm->ResetStage();
    const StageState once = Snapshot(*gm);
    // The second reset starts from an already clean state. A step that adds to a value instead of
    // setting it, such as the summing of the moves, would show up here.
    gm->ResetStage();
    EXPECT_EQ(Snapshot(*gm), once);
    EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty());

    const StageData* fifteen = gm->mStageTable->Get(15);
    ASSERT_NE(fifteen, nullptr);
    EXPECT_EQ(once.stage, 15);
    EXPECT_EQ(once.maps, 2);
    EXPECT_EQ(gm->mCurMapData.mName, fifteen->mMapName[0]);
    EXPECT_EQ(once.mapIndex, 0);
    EXPECT_EQ(once.gameState, static_cast<int>(GameState::MapLookAround));
    // The moves of a stage are the sum over its maps, here the two of stage 15.
    const int moves = gm->mMapTable->Get(fifteen->mMapName[0])->miMoveCount +
                      gm->mMapTable->Get(fifteen->mMapName[1])->miMoveCount;
    EXPECT_EQ(once.moves, moves);
    // The expected list takes its length from the record, so a counter added to Snapshot is held
    // to zero as well.
    EXPECT_EQ(once.counters, std::vector<int>(once.counters.size(), 0));
    EXPECT_EQ(once.flags, (std::vector<bool>{false, false, false, false, false, false, true, false}));
    EXPECT_EQ(once.hint, 0.0f);
    EXPECT_EQ(once.cells, 0u);
    EXPECT_EQ(once.blocks, 0u);
    // The cell objects go at the end of the frame.
    eng.RunFrame();
    EXPECT_EQ(board.Root()->Find("CellList")->ChildCount(), 0u);
}

// The board's part of the reset also ends the last move's flags and lists, the stage screen's turns
// every effect off, the rules' sets the swap count back.
TEST_F(Shipped, TheStageResetEndsTheLastMovesFlagsAndTurnsEveryEffectOff) {
    BoardSite& site = board.MakeSite();
    gm->miStageNo = 20;
    gm->ResetStage();
    gm->CreateCellBlockData(site);
    // The fake is attached after the first reset, so the single call expected below belongs to the
    // second one.
    fakes::Effects effects(*gm);
    gm->IceCreah = gm->Ink_DrumNearPang = gm->mbInfectionCheck = true;
    gm->bProgressConveyer = gm->bEndConveyerCheck = true;
    // The list now points at a cell that the reset drops, so it has to be emptied along with the
    // cells.
    gm->BubbleTotal.push_back(gm->GetCellData(0));
    gm->miDragMove = 2;
    gm->ResetStage();
    EXPECT_FALSE(gm->IceCreah || gm->Ink_DrumNearPang || gm->mbInfectionCheck);
    EXPECT_FALSE(gm->bProgressConveyer || gm->bEndConveyerCheck);
    EXPECT_TRUE(gm->BubbleTotal.empty());
    EXPECT_EQ(gm->miDragMove, 0);
    EXPECT_EQ(effects.Calls(), std::vector<std::string>{"OffAllEffect"});
}

TEST_F(Shipped, AResetForAStageThatIsNotThereLeavesNoStage) {
    engine::LogCapture log;
    gm->miStageNo = 999;
    gm->ResetStage();
    EXPECT_EQ(gm->mCurStageData.miMapCount, 0);
    EXPECT_TRUE(log.Contains("stage reset: there is no stage 999"));
    // The failed reset leaves a map count of 0, which the construction then refuses by its
    // ordinary check on the count.
    gm->CreateCellBlockData(board.MakeSite());
    EXPECT_TRUE(gm->mCellDataDicList.empty());
    EXPECT_TRUE(log.Contains("cannot be built: map count 0"));
}

// Every stage is built with eight random seeds, because the colours of the first blocks may depend
// on the draw and a ready run could appear with one seed and not with another.
TEST_F(Shipped, EveryStageBuildsWholeWithoutAReadyRun) {
    BoardSite& site = board.MakeSite();
    engine::LogCapture log;
    bool several = false;
    for (int n = 1; n <= gm->miMaxStageNo; ++n) {
        SCOPED_TRACE("stage " + std::to_string(n));
        for (uint64_t seed = 1; seed <= 8; ++seed) {
            // The seed depends on the stage and the round, for example 3020 for stage 20 in round
            // 3, so a failure named by its trace can be repeated.
            engine::Random::InitState(seed * 1000 + n);
            BuildStage(n, site);
            const StageData& stage = gm->mCurStageData;
            ASSERT_EQ(gm->mCellDataDicList.size(), static_cast<size_t>(stage.miMapCount));
            several |= stage.miMapCount > 1;
            size_t blocks = 0;
            for (int iNo = 0; iNo < stage.miMapCount; ++iNo) {
                const MapData& map = *gm->mMapTable->Get(stage.mMapName[iNo]);
                const CellDataDic& dic = gm->mCellDataDicList[static_cast<size_t>(iNo)];
                ASSERT_EQ(dic.Count(), 81);
                for (int idx = 0; idx < 81; ++idx) {
                    const CellData* c = dic.Get(idx);
                    // A cell must have a block when its tiles allow one and the map's code is not
                    // "50". The check goes both ways, so a missing block and an unwanted one both
                    // fail.
                    const bool holds = gm->IsPossibleBlockInCell(c) && map.maBlock[idx] != "50";
                    blocks += holds;
                    EXPECT_EQ(gm->GetBlockData(iNo, idx) != nullptr, holds) << iNo << "/" << idx;
                    // Every path reaches a start, or is never fed.
                    if (c->miStartIdx != -2) {
                        const CellData* s = dic.Get(c->miStartIdx);
                        ASSERT_NE(s, nullptr) << iNo << "/" << idx;
                        // A start must itself have no feeder. If it had one, the path would have
                        // been cut short and new blocks would enter half-way down.
                        EXPECT_EQ(s->miPrevIdx, -1) << iNo << "/" << idx;
                    }
                }
                EXPECT_EQ(BoardFixture::FindRun(*gm, iNo), "") << "map " << iNo << ", seed " << seed;
            }
            // Comparing totals also catches what the check cell by cell cannot see, such as blocks
            // left in the list from the stage before.
            EXPECT_EQ(gm->mBlockDataList.size(), blocks);
        }
    }
    // Without this the test could pass on a table of one-map stages and never try the later maps.
    EXPECT_TRUE(several);
    // The message after the check is evaluated on failure alone, so taking the first line of an
    // empty list is never attempted.
    EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty()) << log.Lines(engine::LogLevel::Error)[0];
    EXPECT_TRUE(log.Lines(engine::LogLevel::Warning).empty()) << log.Lines(engine::LogLevel::Warning)[0];
}

}  // namespace
