// Rockets: the 24 codes read into direction, colour, pictures and list; fuel going to the first rocket of
// a colour not yet flying; the path to the board's edge; the run on a fixed clock with its closing hit;
// what the run does to each kind of cell; and a stage reset in the middle of a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "HitLog.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/blocks/BlockData.h"
#include "game/board/CellData.h"
#include "game/board/TileTraits.h"
#include "game/core/GameManager.h"
#include "ui/UIProgressBar.h"
#include "ui/UISprite.h"

namespace {

using T = TileType;
using B = BlockType;
using XY = std::pair<int, int>;

constexpr double kStep = 0.01;

std::string SpriteOf(engine::ui::UISprite* s) {
    return s ? s->SpriteName() : "(none)";
}

// A board of one colour everywhere (or the given block layer) with the front codes given.
std::string Board(const std::vector<CodeAt>& front, const std::string& blocks = "") {
    return (blocks.empty() ? LayerPicture("blocks", {}) : blocks) + LayerPicture("front", front);
}
std::string AllBlocks(const char* colour) {
    std::vector<CodeAt> codes;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) codes.push_back({x, y, colour});
    return LayerPicture("blocks", codes);
}

struct Rockets : HitFixture {
    Rockets() : HitFixture(kStep) {}
    void Setup(const std::string& picture, BoardFixture::Mode mode = BoardFixture::Mode::Headless) {
        Build(picture, mode);
        log->Clear();
    }
    // Kills the live block on (x, y) as a plain match would.
    void Kill(int x, int y) {
        BlockData* b = board.Block(0, x, y);
        ASSERT_NE(b, nullptr) << x << "," << y;
        b->Death(true, false, false, false);
    }
};

TEST_F(Rockets, EachOfTheTwentyFourCodesGivesItsDirectionColourPicturesAndList) {
    struct Want {
        Direction dir;
        B colour;
        const char* word;
    };
    std::vector<CodeAt> front;
    std::map<XY, Want> want;
    const char* colours[] = {"Red", "Green", "Blue", "Purple", "Orange", "Yellow"};
    const B kinds[] = {B::RedBlock,    B::GreenBlock,  B::BlueBlock,
                       B::PurpleBlock, B::OrangeBlock, B::YellowBlock};
    const Direction dirs[] = {Direction::Up, Direction::Down, Direction::Left, Direction::Right};
    for (int code = 125; code <= 148; ++code) {
        const int i = code - 125;
        const XY at{i % 8, 2 * (i / 8)};
        front.push_back({at.first, at.second, std::to_string(code)});
        want[at] = {dirs[i / 6], kinds[i % 6], colours[i % 6]};
        // The member's name says the same.
        EXPECT_EQ(std::string(TileTraits::Name(static_cast<T>(code))), std::string("Rocket_") +
                                                                           colours[i % 6] + "_" +
                                                                           (i / 6 == 0   ? "Up"
                                                                            : i / 6 == 1 ? "Down"
                                                                            : i / 6 == 2 ? "Left"
                                                                                         : "Right"));
    }
    Setup(Board(front), BoardFixture::Mode::Templates);

    std::map<B, std::vector<CellData*>> lists;
    for (const auto& [at, w] : want) {
        CellData* cell = At(at.first, at.second);
        SCOPED_TRACE(TileTraits::Name(static_cast<T>(125 + at.first + 8 * (at.second / 2))));
        EXPECT_EQ(cell->mFType, T::Rocket);
        EXPECT_EQ(cell->UDLR, w.dir);
        EXPECT_EQ(cell->RocketBlockColor, w.colour);
        EXPECT_EQ(cell->CheckRocketColor(), w.word);
        EXPECT_EQ(board.Block(0, at.first, at.second), nullptr);  // a rocket cell holds no block
        EXPECT_FALSE(cell->RocketPlaying);
        ASSERT_NE(cell->Rocket_Obj, nullptr);
        EXPECT_TRUE(cell->Rocket_Obj->ActiveSelf());
        ASSERT_NE(cell->DirObj, nullptr);
        EXPECT_TRUE(cell->DirObj->ActiveSelf());
        const char* dirName = w.dir == Direction::Up     ? "Up"
                              : w.dir == Direction::Down ? "Down"
                              : w.dir == Direction::Left ? "Left"
                                                         : "Right";
        EXPECT_EQ(cell->DirObj->Name(), dirName);
        std::string lower = w.word;
        lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
        EXPECT_EQ(SpriteOf(cell->RocketHead), lower + "_rocket");
        const bool upright = w.dir == Direction::Up || w.dir == Direction::Down;
        EXPECT_EQ(SpriteOf(cell->RocketFuelcan), lower + "_rocket" + (upright ? "_h" : "_v"));
        ASSERT_NE(cell->RocketPowerGage, nullptr);
        EXPECT_FLOAT_EQ(cell->RocketPowerGage->Value(), 0.0f);
        lists[w.colour].push_back(cell);
    }
    // Every rocket is in its colour's list, in board order.
    for (auto& [colour, cells] : lists) {
        std::sort(cells.begin(), cells.end(), [](CellData* a, CellData* b) { return a->miIdx < b->miIdx; });
        ASSERT_NE(gm->ColorMachList(colour), nullptr);
        EXPECT_EQ(*gm->ColorMachList(colour), cells);
    }
    // Other kinds have no list; a colour without rockets answers null, not an empty list.
    EXPECT_EQ(gm->ColorMachList(B::Compass), nullptr);
    EXPECT_EQ(gm->ColorMachList(B::RedBlock_V), nullptr);
    gm->RocketRCellList.clear();
    EXPECT_EQ(gm->ColorMachList(B::RedBlock), nullptr);
    // The other directions' objects stay hidden.
    EXPECT_FALSE(At(0, 0)->Rocket_Obj->Find("Down")->ActiveSelf());
}

TEST_F(Rockets, TheFirstRocketOfAColourNotYetFlyingTakesAllItsFuel) {
    Setup(Board({{0, 0, Code(T::Rocket_Red_Down)},
                 {8, 8, Code(T::Rocket_Red_Up)},
                 {4, 0, Code(T::Rocket_Blue_Down)}},
                AllBlocks("R")),
          BoardFixture::Mode::Templates);
    CellData* first = At(0, 0);
    CellData* second = At(8, 8);
    ASSERT_EQ(gm->RocketRCellList, (std::vector<CellData*>{first, second}));
    // Eleven red blocks of row 3 and 4; one of them under ice (a covered block feeds as well).
    At(5, 4)->mFType = T::BlindLv1;
    for (int x = 1; x < 8; ++x) Kill(x, 3);
    for (int x = 1; x < 5; ++x) Kill(x, 4);
    EXPECT_EQ(first->nowRocketFuel, 11);
    EXPECT_EQ(second->nowRocketFuel, 0);
    EXPECT_EQ(At(4, 0)->nowRocketFuel, 0);
    EXPECT_NEAR(first->RocketPowerGage->Value(), 11 * 0.083f, 1e-4f);
    EXPECT_FALSE(first->RocketPlaying);

    Kill(5, 4);  // under the ice: the ice takes the hit, the rocket its fuel
    EXPECT_EQ(At(5, 4)->mFType, T::None);
    EXPECT_EQ(first->nowRocketFuel, 12);
    EXPECT_NEAR(first->RocketPowerGage->Value(), 0.996f, 1e-4f);
    EXPECT_TRUE(first->RocketPlaying);
    EXPECT_TRUE(first->ImRocket);
    EXPECT_EQ(gm->iSpecialPang, 1);
    // Only now does the second one fill.
    Kill(6, 4);
    EXPECT_EQ(first->nowRocketFuel, 12);
    EXPECT_EQ(second->nowRocketFuel, 1);
    // A block already dying and a block of no colour give nothing.
    board.Block(0, 6, 4)->Death(true, false, false, false);
    EXPECT_EQ(second->nowRocketFuel, 1);
    EXPECT_EQ(gm->ColorMachList(B::Compass), nullptr);
}

TEST_F(Rockets, ThePathRunsFromBesideTheRocketToTheBoardsEdge) {
    struct Case {
        T code;
        XY at;
        std::vector<XY> path;
    };
    const std::vector<Case> cases = {
        {T::Rocket_Red_Right, {2, 4}, {{3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}, {8, 4}}},
        {T::Rocket_Green_Left, {2, 4}, {{1, 4}, {0, 4}}},
        {T::Rocket_Blue_Up, {6, 2}, {{6, 1}, {6, 0}}},
        {T::Rocket_Purple_Down, {6, 5}, {{6, 6}, {6, 7}, {6, 8}}},
        {T::Rocket_Yellow_Right, {8, 0}, {}},  // at the edge, pointing out
        {T::Rocket_Orange_Up, {0, 0}, {}},
        {T::Rocket_Red_Down,
         {3, 1},
         {{3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}, {3, 8}}},  // over a hole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TileTraits::Name(c.code));
        BoardFixture b;
        b.AddMap(LayerPicture("front", {{c.at.first, c.at.second, Code(c.code)}}) +
                 LayerPicture("back", {{3, 5, "_"}}));
        GameManager& hub = b.Build();
        CellData* rocket = b.Cell(0, c.at.first, c.at.second);
        rocket->RocketFire();
        std::vector<XY> path;
        for (CellData* cell : rocket->RocketDeath) path.push_back({cell->miX, cell->miY});
        EXPECT_EQ(path, c.path);
        EXPECT_TRUE(rocket->RocketPlaying);
        // A rocket fires once: firing again changes nothing.
        rocket->RocketFire();
        EXPECT_EQ(rocket->RocketDeath.size(), c.path.size());
        EXPECT_EQ(hub.iSpecialPang, 1);
        hub.CancelStageTimers();
        hub.iSpecialPang = 0;
    }
}

TEST_F(Rockets, ARedRocketHitsItsRowOneCellEvery0_05sAfter0_35sAndGoesAfterTheLast) {
    // Red rocket at (2, 4) pointing right; green blocks on its row so that nothing feeds it twice.
    std::vector<CodeAt> blocks;
    for (int x = 0; x < 9; ++x) blocks.push_back({x, 4, "G"});
    for (int x = 0; x < 9; ++x) blocks.push_back({x, 0, "R"});
    Setup(Board({{2, 4, Code(T::Rocket_Red_Right)}}, LayerPicture("blocks", blocks)),
          BoardFixture::Mode::Templates);
    CellData* rocket = At(2, 4);
    for (int x = 0; x < 9; ++x) Kill(x, 0);
    ASSERT_EQ(rocket->nowRocketFuel, 9);
    for (int i = 0; i < 2; ++i) rocket->RocketFuelfilling();
    EXPECT_FALSE(rocket->RocketPlaying);
    log->Clear();
    rocket->RocketFuelfilling();  // the twelfth
    const double fired = engine::Time::GameTimeAsDouble();
    ASSERT_TRUE(rocket->RocketPlaying);
    EXPECT_EQ(gm->iSpecialPang, 1);
    EXPECT_FALSE(rocket->RocketFuelcan->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(rocket->RocketFuelCanLight->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(rocket->RocektParticle->ActiveSelf());
    EXPECT_EQ(SpriteOf(rocket->RocketHead), "RedHorizontal");

    std::map<int, double> hitAt;  // column -> time its block was hit
    double closedAt = -1.0, soundAt = -1.0;
    for (int frame = 0; frame < 100; ++frame) {
        eng.RunFrame();
        const double t = engine::Time::GameTimeAsDouble() - fired;
        for (int x = 3; x < 9; ++x) {
            BlockData* b = board.Block(0, x, 4);
            if (!hitAt.count(x) && b && b->mState == BlockData::BlockState::Death) hitAt[x] = t;
        }
        if (soundAt < 0 && log->TakeSounds().count("Effect_UseLine")) soundAt = t;
        if (closedAt < 0 && rocket->mFType == T::None) closedAt = t;
    }
    ASSERT_EQ(hitAt.size(), 6u);
    for (int x = 3; x < 9; ++x) EXPECT_NEAR(hitAt[x], 0.35 + 0.05 * (x - 3), kStep + 1e-6) << "column " << x;
    EXPECT_NEAR(soundAt, 0.35, kStep + 1e-6);
    EXPECT_NEAR(closedAt, 0.65, kStep + 1e-6);
    // The cells behind it and the rocket's own colour list are left alone.
    EXPECT_EQ(board.Block(0, 1, 4)->mState, BlockData::BlockState::Wait);
    EXPECT_EQ(board.Block(0, 0, 4)->mState, BlockData::BlockState::Wait);

    // The closing hit: the rocket goes, its cell is freed and out of the red list, the run is over.
    EXPECT_EQ(gm->iSpecialPang, 0);
    EXPECT_FALSE(rocket->ImRocket);
    EXPECT_FALSE(rocket->RocketFinshFalse);
    EXPECT_TRUE(rocket->RocketDeath.empty());
    EXPECT_TRUE(rocket->isEmptyCell);
    EXPECT_EQ(gm->ColorMachList(B::RedBlock), nullptr);
    EXPECT_FALSE(rocket->Rocket_Obj->ActiveSelf());
    EXPECT_FALSE(rocket->RocektParticle->ActiveSelf());
    ASSERT_FALSE(log->effects.empty());
    EXPECT_EQ(log->effects.back().tile, T::Rocket);
    EXPECT_EQ(gm->mStageTimers.ActiveCount(), 0);
    // It never fires again.
    rocket->RocketFuelfilling();
    EXPECT_EQ(gm->iSpecialPang, 0);
}

TEST_F(Rockets, ARocketAtTheEdgePointingOutGoesAfter0_35s) {
    Setup(Board({{8, 2, Code(T::Rocket_Red_Right)}}));
    CellData* rocket = At(8, 2);
    rocket->RocketFire();
    RunSeconds(0.33);
    EXPECT_EQ(rocket->mFType, T::Rocket);
    EXPECT_EQ(gm->iSpecialPang, 1);
    RunSeconds(0.04);
    EXPECT_EQ(rocket->mFType, T::None);
    EXPECT_EQ(gm->iSpecialPang, 0);
}

TEST_F(Rockets, TheRunSparesCompassesAndArtifactsAndHitsCoversAndTilesAsASpecial) {
    // Up column 4 from (4, 8): what stands on each cell of the path.
    const std::string blocks = LayerPicture("blocks", {{4, 7, "38"},   // compass
                                                       {4, 6, "39"},   // artifact
                                                       {4, 5, "40"},   // the other artifact
                                                       {4, 4, "G"},    // under a prison
                                                       {4, 3, "G"},    // under ice
                                                       {4, 2, "_"},    // empty, a front slate
                                                       {4, 1, "_"},    // empty, a back slate
                                                       {4, 0, "B"}});  // a plain block
    const std::string front = LayerPicture("front", {{4, 8, Code(T::Rocket_Blue_Up)},
                                                     {4, 4, Code(T::PrisonLv1)},
                                                     {4, 3, Code(T::BlindLv1)},
                                                     {4, 2, Code(T::FSlateLv1)}});
    const std::string back = LayerPicture("back", {{4, 1, "11"}, {4, 7, "11"}});
    Setup(blocks + front + back);
    At(4, 8)->RocketFire();
    RunSeconds(1.0);
    EXPECT_EQ(gm->iSpecialPang, 0);
    for (int y : {7, 6, 5}) EXPECT_EQ(board.Block(0, 4, y)->mState, BlockData::BlockState::Wait) << y;
    EXPECT_EQ(At(4, 7)->mBType, T::BSlateLv1);  // the compass's cell takes no hit
    EXPECT_EQ(At(4, 4)->mFType, T::None);
    EXPECT_EQ(board.Block(0, 4, 4)->mState, BlockData::BlockState::Wait);
    EXPECT_EQ(At(4, 3)->mFType, T::None);
    EXPECT_EQ(board.Block(0, 4, 3)->mState, BlockData::BlockState::Wait);
    EXPECT_EQ(At(4, 2)->mFType, T::None);
    EXPECT_EQ(At(4, 1)->mBType, T::Normal);
    EXPECT_EQ(board.Block(0, 4, 0)->mState, BlockData::BlockState::Death);
    EXPECT_EQ(At(4, 8)->mFType, T::None);
}

// A run down a column of blockers, ice and prisons ends with every timer of the stage it started: none is
// left running after the closing hit, and the board is free to settle.
TEST_F(Rockets, ARunPastBlockersAndCoversLeavesNoTimerRunning) {
    struct Case {
        const char* what;
        std::vector<CodeAt> blocks, front;
    };
    const std::vector<Case> cases = {
        {"blockers of one to four hits", {{4, 2, "D1"}, {4, 3, "D2"}, {4, 4, "D3"}, {4, 5, "D4"}}, {}},
        {"ice of each level", {}, {{4, 2, "I1"}, {4, 3, "I2"}, {4, 4, "I3"}, {4, 5, "I4"}}},
        {"a blocker under ice", {{4, 3, "D2"}}, {{4, 3, "I1"}}},
        {"prisons", {}, {{4, 2, "P1"}, {4, 4, "P2"}}},
        {"colour blockers", {{4, 2, "51"}, {4, 6, "55"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CodeAt> front = c.front;
        front.push_back({4, 0, Code(T::Rocket_Red_Down)});
        BoardFixture b;
        b.AddMap(LayerPicture("blocks", c.blocks) + LayerPicture("front", front));
        GameManager& hub = b.Build(BoardFixture::Mode::Templates);
        HitLog hits(hub);
        ASSERT_EQ(hub.mStageTimers.ActiveCount(), 0);
        b.Cell(0, 4, 0)->RocketFire();
        RunSeconds(3.0);
        EXPECT_EQ(b.Cell(0, 4, 0)->mFType, T::None);
        EXPECT_EQ(hub.iSpecialPang, 0);
        EXPECT_EQ(hub.mStageTimers.ActiveCount(), 0);
        hub.CancelStageTimers();
    }
}

TEST_F(Rockets, AStageResetDuringARunEndsItAndLeavesTheNextBoardAlone) {
    std::vector<CodeAt> blocks;
    for (int x = 0; x < 9; ++x) blocks.push_back({x, 4, "G"});
    Setup(Board({{0, 4, Code(T::Rocket_Red_Right)}}, LayerPicture("blocks", blocks)));
    CellData* rocket = At(0, 4);
    rocket->RocketFire();
    RunSeconds(0.42);  // two cells hit
    EXPECT_EQ(board.Block(0, 2, 4)->mState, BlockData::BlockState::Death);
    ASSERT_EQ(board.Block(0, 3, 4)->mState, BlockData::BlockState::Wait);

    // What the stage reset does first: the stage's timers go, the counters and lists start over.
    EXPECT_GT(gm->mStageTimers.ActiveCount(), 0);
    gm->CancelStageTimers();
    gm->iSpecialPang = 0;
    gm->ResetRocketsInkIce();
    EXPECT_EQ(gm->ColorMachList(B::RedBlock), nullptr);
    RunSeconds(1.0);
    for (int x = 3; x < 9; ++x) EXPECT_EQ(board.Block(0, x, 4)->mState, BlockData::BlockState::Wait) << x;
    EXPECT_EQ(rocket->mFType, T::Rocket);  // no closing hit either
    EXPECT_EQ(gm->iSpecialPang, 0);
    EXPECT_EQ(gm->mStageTimers.ActiveCount(), 0);

    // The next board is built on the same hub: its rocket is the only one, nothing of the old run acts.
    log->Clear();
    board.Build();
    RunSeconds(1.0);
    EXPECT_EQ(gm->iSpecialPang, 0);
    ASSERT_NE(gm->ColorMachList(B::RedBlock), nullptr);
    EXPECT_EQ(*gm->ColorMachList(B::RedBlock), (std::vector<CellData*>{At(0, 4)}));
    EXPECT_TRUE(log->refills.empty());
    EXPECT_TRUE(log->effects.empty());
}

}  // namespace
