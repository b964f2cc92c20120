// The gimmicks that take their turn between two moves: conveyor belts (their directions, a closed loop,
// belts that cannot go on, the finishing pass), cave doors and marbles, the virus and the web (with no
// free neighbour too), time-bomb blocks, the bubbles of a full geyser (with fewer than three cells to
// land on) and the artifacts' checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "HitLog.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/blocks/BlockData.h"
#include "game/board/CellData.h"
#include "game/core/GameManager.h"
#include "support/GameFakes.h"
#include "ui/UISprite.h"

namespace {

using T = TileType;
using B = BlockType;
using XY = std::pair<int, int>;

// A block layer with the given blocks and every other cell empty.
std::string OnlyBlocks(const std::vector<CodeAt>& blocks) {
    std::vector<CodeAt> all;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) all.push_back({x, y, "_"});
    for (const CodeAt& b : blocks) all[static_cast<size_t>(b.x + 9 * b.y)] = b;
    return LayerPicture("blocks", all);
}

struct PerMove : HitFixture {
    void Setup(const std::string& picture, std::vector<int> missions = {0, 0, 0}) {
        log.reset();
        board.ClearMaps();
        engine::Random::InitState(7);
        board.AddMap(picture).m_ListMissionType = std::move(missions);
        gm = &board.Build();
        gm->SetRandListSeed(11);
        log = std::make_unique<HitLog>(*gm);
    }
    BlockData* BlockAt(int x, int y) const { return board.Block(0, x, y); }
    // Every live block of map 0 by the cell it stands on; a cell holding two blocks fails the test.
    std::map<XY, BlockData*> Blocks() const {
        std::map<XY, BlockData*> out;
        for (BlockData* b : gm->mBlockDataList) {
            if (b->miNo != 0 || b->miCellIdx < 0) continue;
            const XY at{b->miCellIdx % 9, b->miCellIdx / 9};
            EXPECT_EQ(out.count(at), 0u) << "two blocks on " << at.first << "," << at.second;
            out[at] = b;
        }
        return out;
    }
    // One conveyor step as the loop starts it, run to its end.
    void Step() {
        gm->bProgressConveyer = true;
        gm->ConvayerCheck();
        RunSeconds(0.5);
    }
};

// --- Conveyors -------------------------------------------------------------------------------------------

TEST_F(PerMove, EachBeltPieceCarriesItsBlockTheWayOfTheLastWordOfItsName) {
    struct Case {
        TileType belt;
        int dx, dy;
    };
    const Case cases[] = {
        {T::Conveyor_Up, 0, -1},   {T::Conveyor_RightUp, 0, -1},  {T::Conveyor_LeftUp, 0, -1},
        {T::Conveyor_Down, 0, 1},  {T::Conveyor_RightDown, 0, 1}, {T::Conveyor_LeftDown, 0, 1},
        {T::Conveyor_Left, -1, 0}, {T::Conveyor_UpLeft, -1, 0},   {T::Conveyor_DownLeft, -1, 0},
        {T::Conveyor_Right, 1, 0}, {T::Conveyor_UpRight, 1, 0},   {T::Conveyor_DownRight, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Code(c.belt));
        // The target is free, so the belt's end may put its block there.
        Setup(LayerPicture("back", {{4, 4, Code(c.belt)}}) +
              LayerPicture("blocks", {{4, 4, "R"}, {4 + c.dx, 4 + c.dy, "_"}}));
        BlockData* carried = BlockAt(4, 4);
        ASSERT_NE(carried, nullptr);
        gm->bProgressConveyer = true;
        gm->ConvayerCheck();
        RunSeconds(0.28);
        EXPECT_EQ(carried->miCellIdx, GameManager::GetIdx(4, 4));  // until its slide ends
        RunSeconds(0.05);
        EXPECT_EQ(carried->miCellIdx, GameManager::GetIdx(4 + c.dx, 4 + c.dy));
        EXPECT_EQ(carried->miMoveIdx, -999);
        EXPECT_TRUE(gm->bProgressConveyer);  // until the finishing pass
        RunSeconds(0.15);
        EXPECT_FALSE(gm->bProgressConveyer);
        EXPECT_EQ(BlockAt(4, 4), nullptr);
        EXPECT_TRUE(At(4, 4)->isEmptyCell);  // the cell above falls in
        EXPECT_EQ(At(4, 4)->mConveyerFType, T::None);
        EXPECT_EQ(gm->mStageTimers.ActiveCount(), 0);
    }
}

TEST_F(PerMove, AClosedLoopTurnsWithItsBlocksAndTilesOneCellAMove) {
    // A ring of four: (3,3) right, (4,3) down, (4,4) left, (3,4) up. The block at (3,4) is under ice; the
    // cell at (4,4) holds a web and no block.
    Setup(LayerPicture("back", {{3, 3, Code(T::Conveyor_Right)},
                                {4, 3, Code(T::Conveyor_Down)},
                                {4, 4, Code(T::Conveyor_Left)},
                                {3, 4, Code(T::Conveyor_Up)}}) +
          LayerPicture("front", {{3, 4, "21"}, {4, 4, "25"}}) +
          LayerPicture("blocks", {{3, 3, "R"}, {4, 3, "B"}}));
    BlockData* red = BlockAt(3, 3);
    BlockData* blue = BlockAt(4, 3);
    BlockData* iced = BlockAt(3, 4);
    ASSERT_TRUE(red && blue && iced);
    EXPECT_EQ(BlockAt(4, 4), nullptr);

    Step();
    EXPECT_EQ(BlockAt(4, 3), red);
    EXPECT_EQ(BlockAt(4, 4), blue);
    EXPECT_EQ(BlockAt(3, 3), iced);
    EXPECT_EQ(BlockAt(3, 4), nullptr);
    EXPECT_EQ(At(3, 3)->mFType, T::BlindLv2);
    EXPECT_EQ(At(3, 4)->mFType, T::Web);
    EXPECT_EQ(At(4, 4)->mFType, T::None);
    for (XY c : {XY{3, 3}, XY{4, 3}, XY{4, 4}, XY{3, 4}}) {
        EXPECT_FALSE(At(c.first, c.second)->isEmptyCell);
        EXPECT_EQ(At(c.first, c.second)->mConveyerFType, T::None);
    }
    // Three more steps bring everything home.
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_EQ(BlockAt(3, 3), red);
    EXPECT_EQ(BlockAt(4, 3), blue);
    EXPECT_EQ(BlockAt(3, 4), iced);
    EXPECT_EQ(At(3, 4)->mFType, T::BlindLv2);
    EXPECT_EQ(At(4, 4)->mFType, T::Web);
    EXPECT_TRUE(log->refills.empty());
    Blocks();
}

// A belt that cannot go on keeps what it holds, and what queues behind it waits too; no two blocks ever
// share a cell and no tile is lost.
TEST_F(PerMove, ABeltThatCannotGoOnKeepsItsBlocksAndTiles) {
    const std::string right = Code(T::Conveyor_Right), down = Code(T::Conveyor_Down);
    struct Case {
        const char* what;
        std::vector<CodeAt> back, front, blocks;
        std::map<XY, XY> moves;  // where the block of each belt cell ends
        std::map<XY, T> tiles;   // front tiles after the step
    };
    const Case cases[] = {
        {"the end points at a cell with a block",
         {{2, 4, right}, {3, 4, right}, {4, 4, right}},
         {{4, 4, "18"}},
         {},
         {{{2, 4}, {2, 4}}, {{3, 4}, {3, 4}}, {{4, 4}, {4, 4}}},
         {{{4, 4}, T::PrisonLv1}, {{5, 4}, T::None}}},
        {"the end points at a free cell",
         {{2, 4, right}, {3, 4, right}, {4, 4, right}},
         {},
         {{5, 4, "_"}},
         {{{2, 4}, {3, 4}}, {{3, 4}, {4, 4}}, {{4, 4}, {5, 4}}},
         {}},
        {"the end holds a tile and points at a free cell",
         {{2, 4, right}, {3, 4, right}, {4, 4, right}},
         {{4, 4, "20"}, {2, 4, "19"}},
         {{5, 4, "_"}},
         {{{2, 4}, {2, 4}}, {{3, 4}, {3, 4}}, {{4, 4}, {4, 4}}},
         {{{4, 4}, T::BlindLv1}, {{2, 4}, T::PrisonLv2}, {{5, 4}, T::None}}},
        {"the end runs off the board",
         {{6, 4, right}, {7, 4, right}, {8, 4, right}},
         {{7, 4, "25"}},
         {},
         {{{6, 4}, {6, 4}}, {{8, 4}, {8, 4}}},
         {{{7, 4}, T::Web}}},
        {"a gap lets the queue behind it close up",
         {{2, 4, right}, {3, 4, right}, {4, 4, right}},
         {{2, 4, "20"}},
         {{3, 4, "_"}},
         {{{2, 4}, {3, 4}}, {{4, 4}, {4, 4}}},
         {{{3, 4}, T::BlindLv1}, {{2, 4}, T::None}}},
        {"a loop turns while the belt feeding into it waits",
         {{3, 3, right},
          {4, 3, down},
          {4, 4, Code(T::Conveyor_Left)},
          {3, 4, Code(T::Conveyor_Up)},
          {2, 3, right}},
         {{2, 3, "20"}},
         {},
         {{{3, 3}, {4, 3}}, {{4, 3}, {4, 4}}, {{4, 4}, {3, 4}}, {{3, 4}, {3, 3}}, {{2, 3}, {2, 3}}},
         {{{2, 3}, T::BlindLv1}}},
        {"two belts run into one cell: the first in board order moves in",
         {{3, 3, down}, {2, 4, right}, {3, 4, right}},
         {},
         {{4, 4, "_"}},
         {{{3, 3}, {3, 4}}, {{2, 4}, {2, 4}}, {{3, 4}, {4, 4}}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Setup(LayerPicture("back", c.back) + LayerPicture("front", c.front) +
              LayerPicture("blocks", c.blocks));
        std::map<XY, BlockData*> before;
        for (const auto& [from, to] : c.moves) {
            before[from] = BlockAt(from.first, from.second);
            ASSERT_NE(before[from], nullptr) << from.first << "," << from.second;
        }
        const BlockData* beside = BlockAt(5, 4);
        Step();
        for (const auto& [from, to] : c.moves) EXPECT_EQ(BlockAt(to.first, to.second), before[from]);
        for (const auto& [at, tile] : c.tiles) EXPECT_EQ(At(at.first, at.second)->mFType, tile);
        if (beside) {
            EXPECT_EQ(BlockAt(5, 4), beside);
        }
        Blocks();
        EXPECT_EQ(gm->mStageTimers.ActiveCount(), 0);
    }
}

TEST_F(PerMove, ABeltCellLeftWithNothingIsRefilledAtThePathsTopAndEmptiedElsewhere) {
    // A ring in the top corner: (0,0) right, (1,0) down, (1,1) left, (0,1) up. A prison with its block
    // leaves the top cell (0,0) and nothing comes in, as (0,1) holds nothing; (1,1) gives its block on to
    // (0,1) and takes nothing from (1,0), which held nothing either.
    Setup(LayerPicture("back", {{0, 0, Code(T::Conveyor_Right)},
                                {1, 0, Code(T::Conveyor_Down)},
                                {1, 1, Code(T::Conveyor_Left)},
                                {0, 1, Code(T::Conveyor_Up)}}) +
          LayerPicture("front", {{0, 0, "18"}}) + LayerPicture("blocks", {{1, 0, "_"}, {0, 1, "_"}}));
    // In the log's place on the move trace, noting each asked cell's front tile as it is asked.
    struct Asked final : MoveTrace {
        GameManager& gm;
        BoardFixture& board;
        HitLog& log;
        std::vector<T> fronts;
        Asked(GameManager& g, BoardFixture& b, HitLog& l) : gm(g), board(b), log(l) { gm.SetMoveTrace(this); }
        ~Asked() override { gm.SetMoveTrace(&log); }
        void Called(const char*) override {}
        void RefillAsked(int iNo, int idx) override {
            log.refills.push_back({iNo, idx});
            fronts.push_back(board.Cell(iNo, idx)->mFType);
        }
    } asked(*gm, board, *log);
    std::vector<T>& frontWhenAsked = asked.fronts;
    BlockData* prisoner = BlockAt(0, 0);
    BlockData* corner = BlockAt(1, 1);
    Step();
    EXPECT_EQ(BlockAt(1, 0), prisoner);
    EXPECT_EQ(At(1, 0)->mFType, T::PrisonLv1);
    EXPECT_EQ(BlockAt(0, 1), corner);
    // The top cell asks for a new block once it no longer has the prison that left it.
    EXPECT_EQ(log->refills, (std::vector<HitLog::Refill>{{0, 0}}));
    EXPECT_EQ(frontWhenAsked, (std::vector<T>{T::None}));
    EXPECT_EQ(At(0, 0)->mFType, T::None);
    EXPECT_TRUE(At(1, 1)->isEmptyCell);
    EXPECT_FALSE(At(1, 0)->isEmptyCell);
}

TEST_F(PerMove, ACarriedTilesPictureSlidesOnAndTheCellsOwnPicturesComeBackForTheirNewTiles) {
    // (3,3) right -> (4,3) left -> (3,3): a heavy prison and an open cave change places.
    log.reset();
    board.ClearMaps();
    board.AddMap(LayerPicture("back", {{3, 3, Code(T::Conveyor_Right)}, {4, 3, Code(T::Conveyor_Left)}}) +
                 LayerPicture("front", {{3, 3, "19"}, {4, 3, Code(T::Cave_Open)}}));
    gm = &board.Build(BoardFixture::Mode::Templates);
    log = std::make_unique<HitLog>(*gm);
    CellData* prison = At(3, 3);
    CellData* cave = At(4, 3);
    ASSERT_TRUE(prison->PrisonObj && cave->ImgCaveObj && cave->ImgCaveDoor);
    EXPECT_TRUE(prison->PrisonObj->ActiveSelf());
    gm->bProgressConveyer = true;
    gm->ConvayerCheck();
    RunSeconds(0.32);
    // Each picture has slid onto the other cell.
    EXPECT_NEAR(prison->PrisonObj->WorldPosition().x, cave->WorldPos().x, 0.01f);
    EXPECT_NEAR(cave->ImgCaveObj->WorldPosition().x, prison->WorldPos().x, 0.01f);
    RunSeconds(0.15);
    EXPECT_EQ(prison->mFType, T::Cave_Open);
    EXPECT_EQ(cave->mFType, T::PrisonLv2);
    EXPECT_FALSE(prison->PrisonObj->ActiveSelf());
    EXPECT_TRUE(prison->ImgCaveObj->ActiveSelf());
    EXPECT_EQ(prison->ImgCaveObj->LocalPosition(), engine::Vector3());
    EXPECT_FLOAT_EQ(prison->ImgCaveDoor->GetGameObject()->LocalPosition().y, 75.0f);
    EXPECT_FLOAT_EQ(prison->ImgCaveDoor->fillAmount, 0.0f);
    EXPECT_FALSE(cave->ImgCaveObj->ActiveSelf());
    EXPECT_TRUE(cave->PrisonObj->ActiveSelf());
    EXPECT_EQ(cave->PrisonObj->LocalPosition(), engine::Vector3());
    EXPECT_EQ(cave->PrisonFront->SpriteName(), "Prison_Lv2");
}

TEST_F(PerMove, TheConveyorStepIsCutShortByAStageReset) {
    Setup(LayerPicture("back", {{3, 3, Code(T::Conveyor_Right)}, {4, 3, Code(T::Conveyor_Left)}}));
    BlockData* left = BlockAt(3, 3);
    gm->bProgressConveyer = true;
    gm->bEndConveyerCheck = true;
    gm->ConvayerCheck();
    RunSeconds(0.1);
    {
        engine::LogCapture noStage;  // the fixture's stage is not in the stage table
        gm->ResetStage();
    }
    EXPECT_FALSE(gm->bProgressConveyer);
    EXPECT_FALSE(gm->bEndConveyerCheck);
    RunSeconds(0.6);
    EXPECT_EQ(left->miCellIdx, GameManager::GetIdx(3, 3));
    EXPECT_EQ(gm->mStageTimers.ActiveCount(), 0);
}

// --- Cave doors and marbles ------------------------------------------------------------------------------

TEST_F(PerMove, AfterEachCountedMoveTheDoorsChangeOverAndLitMarblesCountDown) {
    Setup(LayerPicture("front", {{1, 1, Code(T::Cave_Open)}, {3, 1, Code(T::Cave_Close)}}) +
          LayerPicture("blocks", {{0, 5, Code(B::MarbleLv1_On)},
                                  {1, 5, Code(B::MarbleLv1_On)},
                                  {2, 5, Code(B::MarbleLv2_On)},
                                  {3, 5, Code(B::MarbleLv1_Off)}}));
    BlockData* lit = BlockAt(0, 5);
    BlockData* spent = BlockAt(1, 5);  // lit but with no moves left: it stays lit
    BlockData* second = BlockAt(2, 5);
    lit->iMarbleCheck = 2;  // as a hit lights it
    second->iMarbleCheck = 2;

    gm->GimmickCheck();
    EXPECT_EQ(At(1, 1)->mFType, T::Cave_Close);
    EXPECT_EQ(At(3, 1)->mFType, T::Cave_Open);
    EXPECT_EQ(lit->mType, B::MarbleLv1_On);
    EXPECT_EQ(lit->iMarbleCheck, 1);
    gm->GimmickCheck();
    EXPECT_EQ(At(1, 1)->mFType, T::Cave_Open);
    EXPECT_EQ(lit->mType, B::MarbleLv1_Off);
    EXPECT_EQ(lit->iMarbleCheck, 0);
    EXPECT_EQ(spent->mType, B::MarbleLv1_On);
    EXPECT_EQ(second->mType, B::MarbleLv2_On);
    EXPECT_EQ(second->iMarbleCheck, 2);
    EXPECT_EQ(BlockAt(3, 5)->mType, B::MarbleLv1_Off);
}

TEST_F(PerMove, TheDoorsOfTheFirstMapChangeWhileALaterMapIsPlayed) {
    board.AddMap(LayerPicture("front", {{2, 2, Code(T::Cave_Open)}}));
    board.AddMap(LayerPicture("front", {{2, 2, Code(T::Cave_Open)}}));
    gm = &board.Build();
    log = std::make_unique<HitLog>(*gm);
    gm->miCurFieldMapsIndex = 1;
    gm->GimmickCheck();
    EXPECT_EQ(board.Cell(0, 2, 2)->mFType, T::Cave_Close);
    EXPECT_EQ(board.Cell(1, 2, 2)->mFType, T::Cave_Open);
}

// --- Virus and web ---------------------------------------------------------------------------------------

TEST_F(PerMove, TheNeighbourSearchLooksLeftRightUpDownForItsKind) {
    // Around (4,4): left a plain block, right a line bomb, up a colour bomb, down a bomb on a slate.
    Setup(LayerPicture(
              "blocks",
              {{3, 4, "R"}, {5, 4, Code(B::BlueBlock_H)}, {4, 3, "K"}, {4, 5, Code(B::GreenBlock_B)}}) +
          LayerPicture("back", {{4, 5, "11"}}));
    CellData* centre = At(4, 4);
    using K = GameManager::SearchBlockType;
    EXPECT_EQ(gm->SearchNearBlock(centre, K::Normal), BlockAt(3, 4));
    EXPECT_EQ(gm->SearchNearBlock(centre, K::ColorBomb), BlockAt(4, 3));
    std::set<BlockData*> lines, anything;
    for (int i = 0; i < 60; ++i) {
        lines.insert(gm->SearchNearBlock(centre, K::LineBomb));
        anything.insert(gm->SearchNearBlock(centre, K::Anything));
    }
    EXPECT_EQ(lines, (std::set<BlockData*>{BlockAt(5, 4), BlockAt(4, 5)}));
    // Anything on a plain back tile: not the bomb on the slate.
    EXPECT_EQ(anything, (std::set<BlockData*>{BlockAt(3, 4), BlockAt(5, 4), BlockAt(4, 3)}));
    // A corner has two neighbours on the board, here two plain blocks.
    EXPECT_EQ(gm->SearchNearBlock(At(0, 0), K::ColorBomb), nullptr);
    EXPECT_EQ(gm->SearchNearBlock(nullptr, K::Anything), nullptr);
}

TEST_F(PerMove, TheVirusTakesTheFloorOfOneNeighbourAndCountsItOnTheGoal) {
    // Two virus cells: (0,0) has no free neighbour (a slate to its right, an empty cell below), (6,6)
    // has four.
    Setup(LayerPicture("back", {{0, 0, "24"}, {1, 0, "11"}, {6, 6, "24"}}) +
              LayerPicture("blocks", {{0, 1, "_"}}),
          {2, 8, 0});
    // The goal slot's count on the stage screen: StageHud.AVirusSpreadAddsOneToItsGoalSlot.
    for (int move = 1; move <= 3; ++move) {
        gm->InfectionMulti01();
        int virus = 0;
        for (int idx = 0; idx < 81; ++idx) virus += board.Cell(0, idx)->mBType == T::Multi01;
        EXPECT_EQ(virus, 2 + move);
    }
    EXPECT_EQ(At(1, 0)->mBType, T::BSlateLv1);
    EXPECT_EQ(At(0, 1)->mBType, T::Normal);
}

TEST_F(PerMove, TheVirusWithNoFreeNeighbourSpreadsNowhere) {
    // Walled in: slates, a hole and an empty cell around it.
    Setup(LayerPicture("back", {{4, 4, "24"}, {3, 4, "11"}, {5, 4, "12"}, {4, 3, "_"}}) +
          LayerPicture("blocks", {{4, 5, "_"}}));
    gm->InfectionMulti01();
    int virus = 0;
    for (int idx = 0; idx < 81; ++idx) virus += board.Cell(0, idx)->mBType == T::Multi01;
    EXPECT_EQ(virus, 1);
}

TEST_F(PerMove, TheWebTakesAPlainBlockBeforeAnySpecialWhateverWebItIsBeside) {
    // The web at (1,1) has only specials around it; the web at (7,7) a plain block at (7,8) among
    // specials.
    std::vector<CodeAt> blocks = {
        {0, 1, "K"}, {2, 1, Code(B::RedBlock_V)}, {1, 0, "K"}, {1, 2, Code(B::RedBlock_B)},
        {6, 7, "K"}, {8, 7, Code(B::RedBlock_H)}, {7, 6, "K"}, {7, 8, "Y"}};
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        Setup(LayerPicture("front", {{1, 1, "25"}, {7, 7, "25"}}) + OnlyBlocks(blocks));
        gm->SetRandListSeed(static_cast<uint64_t>(round));
        BlockData* plain = BlockAt(7, 8);
        const size_t live = gm->mBlockDataList.size();
        gm->InfectionMulti02();
        EXPECT_EQ(At(7, 8)->mFType, T::Web);
        EXPECT_EQ(BlockAt(7, 8), nullptr);
        EXPECT_EQ(std::count(gm->mBlockDataList.begin(), gm->mBlockDataList.end(), plain), 0);
        EXPECT_EQ(gm->mBlockDataList.size(), live - 1);
        EXPECT_TRUE(log->refills.empty());  // the web holds the cell
        // Next the line and bomb specials go, one a move, before any colour bomb.
        for (int i = 0; i < 3; ++i) gm->InfectionMulti02();
        for (XY s : {XY{2, 1}, XY{1, 2}, XY{8, 7}}) EXPECT_EQ(At(s.first, s.second)->mFType, T::Web);
        for (XY k : {XY{0, 1}, XY{1, 0}, XY{6, 7}, XY{7, 6}}) EXPECT_NE(BlockAt(k.first, k.second), nullptr);
        gm->InfectionMulti02();
        int bombs = 0;
        for (XY k : {XY{0, 1}, XY{1, 0}, XY{6, 7}, XY{7, 6}}) bombs += BlockAt(k.first, k.second) != nullptr;
        EXPECT_EQ(bombs, 3);
    }
}

TEST_F(PerMove, TheWebWithNoFreeNeighbourSpreadsNowhere) {
    // Blockers, a marble, a hole and an empty cell around it: no plain block, special or colour bomb.
    Setup(LayerPicture("front", {{4, 4, "25"}}) + LayerPicture("back", {{4, 3, "_"}}) +
          LayerPicture("blocks", {{3, 4, "41"}, {5, 4, Code(B::MarbleLv1_Off)}, {4, 5, "_"}}));
    const size_t live = gm->mBlockDataList.size();
    gm->InfectionMulti02();
    int webs = 0;
    for (int idx = 0; idx < 81; ++idx) webs += board.Cell(0, idx)->mFType == T::Web;
    EXPECT_EQ(webs, 1);
    EXPECT_EQ(gm->mBlockDataList.size(), live);
}

// --- Time-bomb blocks ------------------------------------------------------------------------------------

TEST_F(PerMove, TimeBombBlocksCountDownAndTheFirstAtZeroFailsTheStage) {
    // Countdowns of 1 and 5: set up, each block carries one more, which the pass after the first fill
    // takes.
    Setup(LayerPicture("timebomb", {{0, 0, "1"}, {1, 0, "5"}}));
    BlockData* soon = BlockAt(0, 0);
    BlockData* late = BlockAt(1, 0);
    ASSERT_TRUE(soon->mbTimeBomb && late->mbTimeBomb);
    EXPECT_EQ(soon->miTimeBombCount, 2);
    gm->mGameState = GameState::InputWait;
    gm->DecreaseTimeBombCount();
    EXPECT_EQ(soon->miTimeBombCount, 1);
    EXPECT_EQ(late->miTimeBombCount, 5);
    EXPECT_EQ(gm->mGameState, GameState::InputWait);

    engine::LogCapture popups;
    gm->DecreaseTimeBombCount();
    EXPECT_EQ(soon->miTimeBombCount, 0);
    EXPECT_EQ(gm->mGameState, GameState::ResultFail);
    // The continue popup's opener was asked (this fixture has no UI to show it).
    EXPECT_TRUE(popups.Contains("Prefabs/UI/NoMovesPopup"));
    EXPECT_EQ(late->miTimeBombCount, 5);  // the pass stopped at the first bomb
    // A continue raises every bomb at 0 to the five moves bought; the others keep their count.
    gm->BuyMoreMoves(5);
    EXPECT_EQ(gm->mGameState, GameState::InputWait);
    EXPECT_EQ(soon->miTimeBombCount, 5);
    EXPECT_EQ(late->miTimeBombCount, 5);
    gm->DecreaseTimeBombCount();
    EXPECT_EQ(gm->mGameState, GameState::InputWait);
    EXPECT_EQ(soon->miTimeBombCount, 4);
    EXPECT_EQ(late->miTimeBombCount, 4);
}

// --- Geyser bubbles --------------------------------------------------------------------------------------

struct GeyserCase {
    const char* what;
    int free;  // cells without a front tile besides the geyser's square
};

TEST_F(PerMove, AFullGeyserThrowsOntoUpToThreeDistinctFreeCellsAndFillsAgainLater) {
    const GeyserCase cases[] = {
        {"none free", 0}, {"one free", 1}, {"two free", 2}, {"three free", 3}, {"many free", 30}};
    for (const GeyserCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Front slates everywhere but on the geyser at (0,0) and on the first `free` cells from the end.
        std::vector<CodeAt> front = {{0, 0, Code(T::Geysers_UL)},
                                     {1, 0, Code(T::Geysers_UR)},
                                     {0, 1, Code(T::Geysers_DL)},
                                     {1, 1, Code(T::Geysers_DR)}};
        for (int idx = 0; idx < 81 - c.free; ++idx) {
            const int x = idx % 9, y = idx / 9;
            if (x > 1 || y > 1) front.push_back({x, y, "14"});
        }
        Setup(LayerPicture("front", front));
        CellData* geyser = At(0, 0);
        geyser->mIBigCellHitCnt_Geysers = 3;
        geyser->bThrowBubble = true;
        gm->GeysersCheck(geyser, nullptr);
        const int thrown = std::min(c.free, 3);
        ASSERT_EQ(static_cast<int>(log->bubbles.size()), thrown);
        std::set<std::pair<float, float>> targets;
        for (const auto& f : log->bubbles) targets.insert({f.to.x, f.to.y});
        EXPECT_EQ(static_cast<int>(targets.size()), thrown);  // all distinct
        for (const auto& f : log->bubbles) EXPECT_EQ(f.from, geyser->WorldPos());

        RunSeconds(0.68);
        EXPECT_TRUE(gm->BubbleTotal.empty());
        EXPECT_TRUE(geyser->bThrowBubble);
        RunSeconds(0.05);
        ASSERT_EQ(static_cast<int>(gm->BubbleTotal.size()), thrown);
        for (CellData* cell : gm->BubbleTotal) {
            EXPECT_EQ(cell->mFType, T::Bubble);
            EXPECT_TRUE(cell->Bubble_Create);
            EXPECT_EQ(targets.count({cell->WorldPos().x, cell->WorldPos().y}), 1u);
        }
        EXPECT_FALSE(geyser->bThrowBubble);
        EXPECT_EQ(geyser->mIBigCellHitCnt_Geysers, 0);
        const auto sounds = log->TakeSounds();
        EXPECT_EQ(sounds.count("Effect_Pang_Geysers_FlyingBubble")
                      ? sounds.at("Effect_Pang_Geysers_FlyingBubble")
                      : 0,
                  thrown);
        int bursts = 0;
        for (const auto& e : log->effects) bursts += e.tile == T::Bubble && e.scale == 0.1f;
        EXPECT_EQ(bursts, thrown);
    }
}

TEST_F(PerMove, ABubbleMadeDuringTheMoveTakesHitsOnlyAfterTheReset) {
    Setup(LayerPicture("front", {{0, 0, Code(T::Geysers_UL)},
                                 {1, 0, Code(T::Geysers_UR)},
                                 {0, 1, Code(T::Geysers_DL)},
                                 {1, 1, Code(T::Geysers_DR)}}));
    CellData* geyser = At(0, 0);
    // Not full: nothing is thrown.
    gm->GeysersCheck(geyser, nullptr);
    EXPECT_TRUE(log->bubbles.empty());
    geyser->bThrowBubble = true;
    gm->GeysersCheck(geyser, nullptr);
    RunSeconds(0.8);
    ASSERT_EQ(gm->BubbleTotal.size(), 3u);
    CellData* bubble = gm->BubbleTotal.front();
    RunSeconds(0.5);  // past the cell's lock
    bubble->FrontDeath(false, BlockType::None, false);
    EXPECT_EQ(bubble->mFType, T::Bubble);
    gm->BubbleReset();
    for (CellData* cell : gm->BubbleTotal) EXPECT_FALSE(cell->Bubble_Create);
    bubble->FrontDeath(false, BlockType::None, false);
    EXPECT_EQ(bubble->mFType, T::None);
    EXPECT_EQ(gm->BubbleTotal.size(), 2u);
}

TEST_F(PerMove, BubblesInFlightDoNotLandAfterAStageReset) {
    Setup(LayerPicture("front", {{0, 0, Code(T::Geysers_UL)},
                                 {1, 0, Code(T::Geysers_UR)},
                                 {0, 1, Code(T::Geysers_DL)},
                                 {1, 1, Code(T::Geysers_DR)}}));
    At(0, 0)->bThrowBubble = true;
    gm->GeysersCheck(At(0, 0), nullptr);
    RunSeconds(0.3);
    gm->CancelStageTimers();
    RunSeconds(0.6);
    EXPECT_TRUE(gm->BubbleTotal.empty());
    EXPECT_TRUE(At(0, 0)->bThrowBubble);  // the reset builds a new board anyway
    EXPECT_EQ(gm->mStageTimers.ActiveCount(), 0);
}

// --- Artifacts and mission slots -------------------------------------------------------------------------

TEST_F(PerMove, ArtifactsAreFoundOnTheBoardAndMadeDueWhenTheirMissionLacksThem) {
    Setup(LayerPicture("blocks", {{4, 0, "39"}}), {5, 6, 2});
    EXPECT_TRUE(gm->isExistArtifactA());
    EXPECT_FALSE(gm->isExistArtifactB());
    EXPECT_EQ(gm->GetMissionIndexByMissionType(MissionType::Artifact_B), 1);
    EXPECT_EQ(gm->GetMissionIndexByMissionType(MissionType::Web), -1);
    gm->bCreateArtifactA = gm->bCreateArtifactB = false;
    gm->CheckArtifact();
    EXPECT_FALSE(gm->bCreateArtifactA);
    EXPECT_TRUE(gm->bCreateArtifactB);
    gm->bCreateArtifactB = false;
    gm->mbStageComplete = true;
    gm->CheckArtifact();
    EXPECT_FALSE(gm->bCreateArtifactB);
}

TEST_F(PerMove, AnArtifactOnAnExitLeavesUnlessADragIsUnderWay) {
    Setup(LayerPicture("blocks", {{4, 8, "40"}}) + LayerPicture("back", {{4, 8, "8"}}));
    BlockData* artifact = BlockAt(4, 8);
    gm->mGameState = GameState::DragWait;
    EXPECT_FALSE(gm->CheckAtrifactEnterGoal());
    gm->mGameState = GameState::InputWait;
    EXPECT_TRUE(gm->CheckAtrifactEnterGoal());
    EXPECT_EQ(artifact->mState, BlockData::BlockState::Death);
    EXPECT_FALSE(gm->CheckAtrifactEnterGoal());
}

}  // namespace
