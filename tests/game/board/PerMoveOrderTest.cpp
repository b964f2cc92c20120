// The order in which the game-state loop calls the per-move gimmicks, as RulesState.h writes it down:
// the loop itself (the manager's frame step) plays moves, asked for through RequestSwap, on a board
// that holds one of each per-move gimmick, and what the board's entry points and the loop's own steps
// report to the move trace must come in the documented order, with each gimmick's effect seen
// where the order puts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "HitLog.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/blocks/BlockData.h"
#include "game/board/BoardSite.h"
#include "game/board/CellData.h"
#include "game/core/GameManager.h"

namespace {

using T = TileType;
using B = BlockType;
using GS = GameState;

// The blocks of BoardFixture::NoMatchBlocks (no two neighbours alike), but the cells given.
std::string NoMatchBlocksBut(const std::map<int, std::string>& codes) {
    static const char* const kColours[] = {"R", "O", "Y", "G", "B", "P"};
    std::map<int, std::string> all;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) all[GameManager::GetIdx(x, y)] = kColours[(x + 2 * y) % 6];
    for (const auto& [idx, code] : codes) all[idx] = code;
    return BoardFixture::Grid("blocks", all);
}

// Runs of one name written once, as "name*count".
std::vector<std::string> Squeezed(const std::vector<std::string>& trace) {
    std::vector<std::string> out;
    for (size_t i = 0; i < trace.size();) {
        size_t j = i;
        while (j < trace.size() && trace[j] == trace[i]) ++j;
        out.push_back(j - i == 1 ? trace[i] : trace[i] + "*" + std::to_string(j - i));
        i = j;
    }
    return out;
}

// The move trace of the test: every entry point into the trace (the loop's own steps marked as the
// rules'), and on to the log with the refills.
struct Steps final : MoveTrace {
    Steps(std::vector<std::string>& t, HitLog& l) : trace(t), log(l) {}
    void Called(const char* name) override {
        const std::string n = name;
        trace.push_back(n == "UpdateMission_Progress" || n == "CheckMission" ? "rules:" + n : n);
        log.Called(name);
    }
    void RefillAsked(int iNo, int idx) override { log.RefillAsked(iNo, idx); }
    std::vector<std::string>& trace;
    HitLog& log;
};

struct PerMoveOrder : HitFixture {
    std::vector<std::string> trace;
    std::unique_ptr<Steps> steps;

    void SetUp() override {
        engine::Random::InitState(3);
        // A full ring of four belts in the top middle with a lit marble on it; an open cave; a scroll in
        // the right column; a painting over jewel dust; a time-bomb block; an iceberg on the left; ink
        // on the right; a virus cell and a web at the foot; a bubble just thrown.
        std::string picture = LayerPicture("back", {{3, 0, Code(T::Conveyor_Right)},
                                                    {4, 0, Code(T::Conveyor_Down)},
                                                    {4, 1, Code(T::Conveyor_Left)},
                                                    {3, 1, Code(T::Conveyor_Up)},
                                                    {7, 3, "47"},
                                                    {0, 8, "24"}});
        picture += LayerPicture("front", {{7, 0, Code(T::Cave_Open)},
                                          {8, 0, Code(T::HangingScroll_Start)},
                                          {8, 2, Code(T::HangingScroll_End)},
                                          {7, 3, Code(T::Painting_1x2)},
                                          {1, 5, Code(T::Ice_Breg_UL)},
                                          {2, 5, Code(T::Ice_Breg_UR)},
                                          {1, 6, Code(T::Ice_Breg_DL)},
                                          {2, 6, Code(T::Ice_Breg_DR)},
                                          {6, 6, Code(T::Ink)},
                                          {8, 8, "25"},
                                          {5, 8, Code(T::Bubble)}});
        // No run stands on the board; swapping (2,2) down lines up three reds in row 3, swapping (5,2)
        // right lines up nothing.
        picture +=
            NoMatchBlocksBut({{GameManager::GetIdx(3, 0), std::to_string(static_cast<int>(B::MarbleLv1_On))},
                              {GameManager::GetIdx(1, 3), "R"},
                              {GameManager::GetIdx(2, 3), "G"}});
        picture += LayerPicture("timebomb", {{8, 4, "5"}});
        board.AddMap(picture).m_ListMissionType = {26, 8, 9};
        gm = &board.Build();
        gm->SetRandListSeed(5);
        log = std::make_unique<HitLog>(*gm);
        steps = std::make_unique<Steps>(trace, *log);
        gm->SetMoveTrace(steps.get());
        gm->mSceneType = SceneType::Game;
        gm->miMoveCount = gm->GetMoveCount();  // as the stage reset sets it

        marble = board.Block(0, 3, 0);
        marble->iMarbleCheck = 1;  // lit a move ago
        bubble = At(5, 8);
        bubble->Bubble_Create = true;
        gm->BubbleTotal.push_back(bubble);
        At(8, 0)->OneDistroy = true;  // rolled during the fill's cascade
        bomb = board.Block(0, 8, 4);
        gm->mbInfectionCheck = false;
        gm->mGameState = GS::BlockWait;  // the first fill settles
    }
    void TearDown() override { gm->SetMoveTrace(nullptr); }

    // Frames of the loop until it waits for input (at most four seconds).
    void ToInputWait() {
        for (int i = 0; i < 240; ++i) {
            eng.RunFrames(1);
            if (gm->mGameState == GS::InputWait && gm->mbCheckMission && !gm->bProgressConveyer) break;
        }
        // What is still in flight lands (the ink's drop).
        eng.RunFrames(30);
    }
    // A swap asked for as a drag asks for it.
    bool Swap(int x, int y, Direction dir) {
        EXPECT_TRUE(gm->IsSwapInputOpen());
        return gm->RequestSwap(board.Block(0, x, y), dir);
    }
    std::vector<std::string> Take() {
        auto out = Squeezed(trace);
        trace.clear();
        return out;
    }
    bool RunUntil(const std::function<bool()>& done) { return eng.RunUntil(done, 120); }
    int Count(bool (*test)(const CellData&)) const {
        int n = 0;
        for (int idx = 0; idx < 81; ++idx) n += test(*board.Cell(0, idx));
        return n;
    }
    static bool Virus(const CellData& c) { return c.mBType == T::Multi01; }
    static bool Web(const CellData& c) { return c.mFType == T::Web; }
    static bool Ice(const CellData& c) { return c.mFType >= T::BlindLv1 && c.mFType <= T::BlindLv4; }

    BlockData* marble = nullptr;
    BlockData* bomb = nullptr;
    CellData* bubble = nullptr;
};

TEST_F(PerMoveOrder, OneMoveCallsTheBoardInTheDocumentedOrder) {
    const int blocks = static_cast<int>(gm->mBlockDataList.size());
    const size_t ink = gm->InkCell.size();
    ASSERT_EQ(bomb->miTimeBombCount, 6);

    // The first settle after the fill: no conveyor step before it, and no move was counted.
    ToInputWait();
    // clang-format off
    EXPECT_EQ(Take(), (std::vector<std::string>{
        "PaintingClearCheak", "BubbleReset", "InkImgSetting",   // A
        "BubbleReset", "InkImgSetting", "Ink_SpreadSetting",    // E
        "InfectionMulti01",                                     // G
        "rules:CheckMission", "DecreaseTimeBombCount",          // H
    }));
    // clang-format on
    EXPECT_FALSE(bubble->Bubble_Create);
    EXPECT_FALSE(At(8, 0)->OneDistroy);
    EXPECT_EQ(Count(Virus), 2);
    EXPECT_EQ(bomb->miTimeBombCount, 5);
    EXPECT_EQ(marble->miCellIdx, GameManager::GetIdx(3, 0));

    // A matched swap: one move, one conveyor step, then the per-move work.
    const int moves = gm->miMoveCount;
    ASSERT_TRUE(Swap(2, 2, Direction::Down));
    ToInputWait();
    // clang-format off
    const std::vector<std::string> expected = {
        "Ink_SpreadSetting",                                              // F
        "PaintingClearCheak", "BubbleReset", "InkImgSetting",             // A
        "ConvayerCheck", "ConvayerMoveProgress*4",                        // C
        "ConvayerFinish",                                                 //   0.45 s later
        "Ink_SpreadSetting",                                              //   B: the carried blocks
        "PaintingClearCheak", "BubbleReset", "InkImgSetting",             //   A: come to rest again
        "rules:UpdateMission_Progress", "GimmickCheck", "CaveCheck",      // D
        "MarbleCheck*" + std::to_string(blocks), "InkSort", "IceMaker",
        "BubbleReset", "InkImgSetting", "Ink_SpreadSetting",              // E
        "InfectionMulti01",                                               // G
        "rules:CheckMission", "DecreaseTimeBombCount",                    // H
        "InkImgSetting",                                                  // the ink's drop lands
    };
    // clang-format on
    EXPECT_EQ(Take(), expected);
    EXPECT_EQ(gm->miMoveCount, moves - 1);
    // The marble was carried on before it counted down, and went out where it landed.
    EXPECT_EQ(marble->miCellIdx, GameManager::GetIdx(4, 0));
    EXPECT_EQ(marble->mType, B::MarbleLv1_Off);
    EXPECT_EQ(At(7, 0)->mFType, T::Cave_Close);
    EXPECT_EQ(gm->InkCell.size(), ink + 1);
    EXPECT_EQ(Count(Ice), 1);
    EXPECT_EQ(Count(Virus), 3);
    EXPECT_EQ(Count(Web), 1);  // the virus spreads first, and only one of them per move
    EXPECT_EQ(bomb->miTimeBombCount, 4);
}

TEST_F(PerMoveOrder, AMoveThatBreaksAVirusSpreadsNothingAndASwapSentBackDoesNothing) {
    ToInputWait();
    Take();
    // A move whose cascade breaks a virus tile.
    ASSERT_TRUE(Swap(2, 2, Direction::Down));
    ASSERT_TRUE(RunUntil([this] { return gm->mGameState != GS::DragWait; }));
    CellData* virus = At(0, 8);
    virus->BackDeath(false);
    EXPECT_EQ(virus->mBType, T::Normal);
    ToInputWait();
    auto seen = Take();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "InfectionMulti01"), 0);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "InfectionMulti02"), 0);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "DecreaseTimeBombCount"), 1);
    EXPECT_EQ(Count(Virus), 1);  // the one the first settle spread
    EXPECT_EQ(bomb->miTimeBombCount, 4);

    // A swap without a match: no step, no spread, no count.
    const int moves = gm->miMoveCount;
    ASSERT_TRUE(Swap(5, 2, Direction::Right));
    ASSERT_TRUE(RunUntil([this] { return gm->mGameState == GS::DragBackWait; }));
    ToInputWait();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Ink_SpreadSetting"}));
    EXPECT_EQ(Count(Virus), 1);
    EXPECT_EQ(bomb->miTimeBombCount, 4);
    EXPECT_EQ(gm->miMoveCount, moves);
    EXPECT_EQ(gm->mGameState, GS::InputWait);
}

}  // namespace
