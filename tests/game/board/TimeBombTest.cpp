// Time bombs: the needle's steps, the explosion 1.5 s after the last hit, the group going, the ring blast
// in its order and timing on a fixed clock, what the blast does to each kind of cell, and a stage reset
// in the middle of it all.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "HitLog.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/board/CellData.h"
#include "game/core/GameManager.h"
#include "tween/EngineTweens.h"

namespace {

using T = TileType;
using M = MissionType;
using XY = std::pair<int, int>;

constexpr double kStep = 0.01;  // the fixed frame of these tests

std::vector<CodeAt> Bomb(int x, int y) {
    return {{x, y, Code(T::TimeBoom_UL)},
            {x + 1, y, Code(T::TimeBoom_UR)},
            {x, y + 1, Code(T::TimeBoom_DL)},
            {x + 1, y + 1, Code(T::TimeBoom_DR)}};
}
std::vector<CodeAt> Bomb9(int x, int y) {
    const TileType codes[3][3] = {{T::TimeBoom_UL9, T::TimeBoom_UC9, T::TimeBoom_UR9},
                                  {T::TimeBoom_CL9, T::TimeBoom_CC9, T::TimeBoom_CR9},
                                  {T::TimeBoom_DL9, T::TimeBoom_DC9, T::TimeBoom_DR9}};
    std::vector<CodeAt> out;
    for (int dy = 0; dy < 3; ++dy)
        for (int dx = 0; dx < 3; ++dx) out.push_back({x + dx, y + dy, Code(codes[dy][dx])});
    return out;
}
// The front layer: the bomb, and front slates of level 2 on every other cell.
std::vector<CodeAt> BombInSlates(const std::vector<CodeAt>& bomb) {
    std::vector<CodeAt> out = bomb;
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            bool taken = false;
            for (const auto& c : bomb) taken = taken || (c.x == x && c.y == y);
            if (!taken) out.push_back({x, y, Code(T::FSlateLv2)});
        }
    }
    return out;
}

struct TimeBombs : HitFixture {
    TimeBombs() : HitFixture(kStep) {}
    void Hit(int x, int y) { At(x, y)->FrontDeath(false, BlockType::None, false); }
    // Hits the bomb's cells in turn until it goes off; the game time it went off.
    double SetOff(const std::vector<CodeAt>& bomb, int hits) {
        for (int i = 0; i < hits; ++i) {
            const CodeAt& cell = bomb[static_cast<size_t>(i) % bomb.size()];
            Hit(cell.x, cell.y);
        }
        return engine::Time::GameTimeAsDouble();
    }
    // The cells, in order, whose front slate the blast hit, and when.
    std::vector<std::pair<XY, double>> SlateHits() const {
        std::vector<std::pair<XY, double>> out;
        for (const auto& e : log->effects) {
            if (e.tile != T::FSlateLv2 && e.tile != T::FSlateLv1) continue;
            out.push_back(
                {{static_cast<int>(e.at.x / 75.0f + 0.5f), static_cast<int>(-e.at.y / 75.0f + 0.5f)},
                 e.time});
        }
        return out;
    }
};

TEST_F(TimeBombs, TheNeedleTurnsOneStepAHitAndTheBombGoesOnTheLastWhicheverCellIsHit) {
    const auto bomb = Bomb(3, 3);
    Build(LayerPicture("front", bomb), BoardFixture::Mode::Templates);
    CellData* parent = At(3, 3);
    ASSERT_NE(parent->mTimeNeedle, nullptr);
    for (const auto& c : bomb) EXPECT_EQ(At(c.x, c.y)->mIBigCellParentIndex_Time, 30);

    SetOff(bomb, 11);
    EXPECT_EQ(parent->mIBigCellHitCnt_Time, 1);
    EXPECT_FLOAT_EQ(parent->miRatateTotal, -330.0f);
    EXPECT_EQ(log->TakeSounds(), (HitLog::Sounds{{"Effect_Pang_TimeBomb_Matching", 11}}));
    EXPECT_EQ(gm->iColorBombPang, 0);
    RunSeconds(0.35);
    EXPECT_NEAR(parent->mTimeNeedle->LocalRotation().z, -330.0f, 0.01f);

    Hit(4, 4);  // the twelfth, through the bottom-right cell
    EXPECT_EQ(parent->mIBigCellHitCnt_Time, -999);
    EXPECT_FLOAT_EQ(parent->miRatateTotal, -360.0f);
    EXPECT_TRUE(At(4, 4)->TimeBombWorking);
    EXPECT_TRUE(parent->TimeBombShaking);
    EXPECT_EQ(gm->iColorBombPang, 1);
    EXPECT_EQ(log->TakeSounds(),
              (HitLog::Sounds{{"Effect_Pang_TimeBomb_Matching", 1}, {"Effect_UseColorBomb_1", 1}}));

    // While it shakes, hits change nothing and set nothing off again.
    RunSeconds(0.5);
    EXPECT_NE(parent->mTimebombObj->LocalRotation().z, 0.0f);
    for (const auto& c : bomb) Hit(c.x, c.y);
    EXPECT_EQ(parent->mIBigCellHitCnt_Time, -999);
    EXPECT_FLOAT_EQ(parent->miRatateTotal, -360.0f);
    EXPECT_EQ(gm->iColorBombPang, 1);
    for (const auto& c : bomb) EXPECT_EQ(Code(At(c.x, c.y)->mFType), c.code);

    RunSeconds(1.05);  // 1.5 s after the twelfth hit
    ASSERT_EQ(log->colorColorBombs.size(), 1u);
    EXPECT_FLOAT_EQ(log->colorColorBombs[0].x, parent->WorldPos().x);
    EXPECT_FALSE(parent->TimeBombShaking);
    EXPECT_FALSE(parent->mTimebombObj->ActiveSelf());
    EXPECT_FLOAT_EQ(parent->mTimebombObj->LocalRotation().z, 0.0f);
    for (const auto& c : bomb) {
        EXPECT_EQ(At(c.x, c.y)->mFType, T::None);
        EXPECT_TRUE(At(c.x, c.y)->bDeathWait);
        EXPECT_TRUE(At(c.x, c.y)->isEmptyCell);
    }
    RunSeconds(1.0);
    EXPECT_EQ(gm->iColorBombPang, 0);
    EXPECT_EQ(log->colorColorBombs.size(), 1u);  // it went off once
    EXPECT_EQ(gm->mStageTimers.ActiveCount(), 0);
}

TEST_F(TimeBombs, TheLargeBombTurnsFifteenDegreesAHitAndGoesOnTheTwentyFourth) {
    const auto bomb = Bomb9(2, 2);
    Build(LayerPicture("front", bomb));
    CellData* parent = At(2, 2);
    for (const auto& c : bomb) EXPECT_EQ(At(c.x, c.y)->mIBigCellParentIndex_Time, 20);
    SetOff(bomb, 23);
    EXPECT_EQ(parent->mIBigCellHitCnt_Time, 1);
    EXPECT_FLOAT_EQ(parent->miRatateTotal, -345.0f);
    EXPECT_EQ(gm->iColorBombPang, 0);
    Hit(3, 3);
    EXPECT_EQ(gm->iColorBombPang, 1);
    RunSeconds(1.55);
    for (const auto& c : bomb) EXPECT_EQ(At(c.x, c.y)->mFType, T::None);
}

TEST_F(TimeBombs, TheBlastHitsRingAfterRingInItsOrderOneRingEvery0_12s) {
    const auto bomb = Bomb(4, 4);
    auto front = BombInSlates(bomb);
    for (auto& c : front)
        if (c.x == 3 && c.y == 3) c.code = Code(T::FSlateLv1);  // one cell the blast frees
    Build(LayerPicture("front", front));
    const double wentOff = SetOff(bomb, 12);
    log->effects.clear();

    // Run frame by frame until the blast has let go of the board.
    double released = -1.0;
    for (int frame = 0; frame < 400 && released < 0; ++frame) {
        eng.RunFrame();
        if (gm->iColorBombPang == 0) released = engine::Time::GameTimeAsDouble();
        // A cell the blast freed is not locked while the blast runs.
        if (gm->iColorBombPang > 0) {
            EXPECT_FLOAT_EQ(At(3, 3)->mfDeathElapseTime_Count, 0.0f);
        }
    }
    ASSERT_GT(released, 0.0);

    // Around the bomb's top-left cell (4, 4); the bomb's own cells lie in ring 1 and have no slate.
    const std::vector<std::vector<XY>> rings = {
        {{3, 3}, {3, 4}, {3, 5}, {5, 3}, {4, 3}},
        {{2, 2},
         {2, 3},
         {2, 4},
         {2, 5},
         {2, 6},
         {3, 2},
         {3, 6},
         {4, 2},
         {4, 6},
         {5, 2},
         {5, 6},
         {6, 2},
         {6, 3},
         {6, 4},
         {6, 5},
         {6, 6}},
        {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {2, 1}, {2, 7}, {3, 1}, {3, 7}, {4, 1},
         {4, 7}, {5, 1}, {5, 7}, {6, 1}, {6, 7}, {7, 1}, {7, 2}, {7, 3}, {7, 4}, {7, 5}, {7, 6}, {7, 7}},
        {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}, {1, 0}, {2, 0},
         {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {1, 8}, {2, 8}, {3, 8}, {4, 8}, {5, 8}, {6, 8},
         {7, 8}, {8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 6}, {8, 7}, {8, 8}},
    };
    const auto hits = SlateHits();
    size_t n = 0;
    std::vector<double> ringTime;
    for (size_t r = 0; r < rings.size(); ++r) {
        for (const XY& cell : rings[r]) {
            ASSERT_LT(n, hits.size()) << "ring " << r + 1;
            EXPECT_EQ(hits[n].first, cell) << "ring " << r + 1 << ", hit " << n;
            if (cell == rings[r].front()) ringTime.push_back(hits[n].second);
            EXPECT_DOUBLE_EQ(hits[n].second, ringTime.back()) << "ring " << r + 1 << " falls in one frame";
            ++n;
        }
    }
    EXPECT_EQ(n, hits.size());  // every slate once, none twice
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            if (x < 4 || x > 5 || y < 4 || y > 5) {
                EXPECT_NE(At(x, y)->mFType, T::FSlateLv2) << x << "," << y;
            }
        }
    }

    // Ring 1 falls 1.5 s after the bomb went off, each ring 0.12 s after the one before (to the frame),
    // and the blast lets go 0.84 s after ring 1.
    EXPECT_GE(ringTime[0] - wentOff, 1.5 - 1e-6);
    EXPECT_LE(ringTime[0] - wentOff, 1.5 + 2 * kStep);
    for (size_t r = 1; r < ringTime.size(); ++r) {
        EXPECT_GE(ringTime[r] - ringTime[r - 1], 0.12 - 1e-6) << "ring " << r + 1;
        EXPECT_LE(ringTime[r] - ringTime[r - 1], 0.12 + kStep + 1e-6) << "ring " << r + 1;
    }
    EXPECT_GE(released - ringTime[0], 0.84 - 1e-6);
    EXPECT_LE(released - ringTime[0], 0.84 + 7 * kStep + 1e-6);
    // The freed cell's lock starts once the blast is over.
    RunSeconds(0.4);
    EXPECT_FALSE(At(3, 3)->bDeathWait);
}

TEST_F(TimeBombs, ABombInACornerReachesTheFarCornerWithItsLastRing) {
    const auto bomb = Bomb(0, 0);
    Build(LayerPicture("front", BombInSlates(bomb)));
    const double wentOff = SetOff(bomb, 12);
    RunSeconds(2.6);
    const auto hits = SlateHits();
    ASSERT_EQ(hits.size(), 77u);
    // Rings 7 and 8 are the last: (8, 8) lies in ring 8.
    EXPECT_EQ(hits.back().first, XY(8, 8));
    EXPECT_GE(hits.back().second - wentOff, 2.34 - 1e-6);
    EXPECT_LE(hits.back().second - wentOff, 2.34 + 9 * kStep + 1e-6);
    EXPECT_EQ(gm->iColorBombPang, 0);
}

TEST_F(TimeBombs, WhatTheBlastDoesToEachCellAndHowABombOnAJewelTileSpreadsJewels) {
    std::string picture = LayerPicture("blocks", {{3, 0, "R"},
                                                  {4, 0, "O"},
                                                  {5, 0, "K"},
                                                  {6, 0, "38"},
                                                  {7, 0, "Y"},
                                                  {3, 4, "_"},
                                                  {4, 4, "_"},
                                                  {7, 4, "39"}});
    picture += LayerPicture("back", {{0, 0, "9"}, {4, 0, "11"}, {2, 4, "0"}, {4, 4, Code(T::Iron_Slate)}});
    std::vector<CodeAt> front = Bomb(0, 0);
    for (const CodeAt& c : std::vector<CodeAt>{{5, 0, Code(T::BlindLv2)},
                                               {7, 0, Code(T::PrisonLv2)},
                                               {8, 0, Code(T::Bag)},
                                               {0, 4, Code(T::Torch_Off)},
                                               {1, 4, Code(T::InkDrum)},
                                               {5, 4, Code(T::MapExtend_Up)},
                                               {6, 4, Code(T::FSlateLv1)}})
        front.push_back(c);
    picture += LayerPicture("front", front);
    Build(picture);
    std::vector<BlockData*> plain;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            if (BlockData* b = board.Block(0, x, y);
                b && !(x >= 5 && x <= 7 && y == 0) && !(x == 7 && y == 4))
                plain.push_back(b);
    BlockData* colourBomb = board.Block(0, 5, 0);
    BlockData* compass = board.Block(0, 6, 0);
    BlockData* prisoner = board.Block(0, 7, 0);
    BlockData* artifact = board.Block(0, 7, 4);
    ASSERT_TRUE(colourBomb && compass && prisoner && artifact);

    SetOff(Bomb(0, 0), 12);
    log->Clear();
    HitLog::Sounds sounds;  // taken every frame: the player refuses a key's 31st live play
    for (int frame = 0; frame < 250; ++frame) {
        eng.RunFrame();
        for (const auto& [key, n] : log->TakeSounds()) sounds[key] += n;
    }

    // Plain blocks die, their cells turn to jewel tiles (the one on a slate loses the slate first).
    for (BlockData* b : plain)
        EXPECT_EQ(b->mState, BlockData::BlockState::Death) << b->GetGameObject()->Name();
    EXPECT_EQ(At(3, 0)->mBType, T::JewelTile);
    EXPECT_EQ(At(4, 0)->mBType, T::JewelTile);
    int jewels = 0, slates = 0;
    for (const auto& m : log->missions) {
        jewels += m.type == M::JewelTile;
        slates += m.type == M::bSlate;
    }
    EXPECT_EQ(jewels, static_cast<int>(plain.size()));
    EXPECT_EQ(slates, 1);
    EXPECT_EQ(sounds["Effect_Pang_JewelDust"], static_cast<int>(plain.size()));
    // A colour bomb, a compass and an artifact are spared; the ice over the colour bomb is hit.
    EXPECT_EQ(colourBomb->mState, BlockData::BlockState::Wait);
    EXPECT_EQ(At(5, 0)->mFType, T::BlindLv1);
    EXPECT_EQ(compass->mState, BlockData::BlockState::Wait);
    EXPECT_EQ(artifact->mState, BlockData::BlockState::Wait);
    for (XY c : {XY(5, 0), XY(6, 0), XY(7, 4)}) EXPECT_EQ(At(c.first, c.second)->mBType, T::Normal);
    // A prison takes a plain hit and its block lives on.
    EXPECT_EQ(At(7, 0)->mFType, T::PrisonLv1);
    EXPECT_EQ(prisoner->mState, BlockData::BlockState::Wait);
    EXPECT_EQ(At(7, 0)->mBType, T::Normal);
    // Cells without a block take a special's hit and never turn to jewels.
    EXPECT_EQ(At(8, 0)->mFType, T::Bag);
    EXPECT_EQ(gm->miMissionBagCount, 1);
    EXPECT_EQ(At(0, 4)->mFType, T::Torch_On);
    EXPECT_EQ(At(1, 4)->mFType, T::InkDrum);
    EXPECT_EQ(At(5, 4)->mFType, T::MapExtend_Up);
    EXPECT_EQ(At(6, 4)->mFType, T::None);
    for (XY c : {XY(8, 0), XY(0, 4), XY(1, 4), XY(3, 4), XY(5, 4), XY(6, 4)})
        EXPECT_EQ(At(c.first, c.second)->mBType, T::Normal) << c.first << "," << c.second;
    EXPECT_EQ(At(2, 4)->mBType, T::None);
    EXPECT_EQ(At(4, 4)->mBType, T::Normal);  // an iron slate takes the special's hit
    // The bomb's own cells held no block: only the one it stood on is a jewel tile.
    EXPECT_EQ(At(0, 0)->mBType, T::JewelTile);
    for (XY c : {XY(1, 0), XY(0, 1), XY(1, 1)}) EXPECT_EQ(At(c.first, c.second)->mBType, T::Normal);
}

TEST_F(TimeBombs, TwoBombsGoingOffTogetherEachHoldTheBoardUntilTheirOwnBlastEnds) {
    std::vector<CodeAt> front = Bomb(0, 0);
    for (const auto& c : Bomb(6, 6)) front.push_back(c);
    Build(LayerPicture("front", front));
    SetOff(Bomb(0, 0), 12);
    RunSeconds(0.5);
    SetOff(Bomb(6, 6), 12);
    EXPECT_EQ(gm->iColorBombPang, 2);
    EXPECT_EQ(log->TakeSounds().at("Effect_UseColorBomb_1"), 1);  // only the rise from 0
    RunSeconds(2.0);  // the first blast is over, the second still runs
    EXPECT_EQ(gm->iColorBombPang, 1);
    RunSeconds(0.6);
    EXPECT_EQ(gm->iColorBombPang, 0);
    EXPECT_EQ(log->colorColorBombs.size(), 2u);
}

TEST_F(TimeBombs, AStageResetInTheMiddleOfABlastEndsItAndTheNewBoardIsLeftAlone) {
    const auto bomb = Bomb(4, 4);
    const std::string picture = LayerPicture("front", BombInSlates(bomb));
    Build(picture);
    SetOff(bomb, 12);
    RunSeconds(1.5 + 0.12 + 0.05);  // rings 1 and 2 have fallen
    ASSERT_EQ(SlateHits().size(), 5u + 16u);
    ASSERT_GT(gm->mStageTimers.ActiveCount(), 0);

    // The reset: the stage's timers first, then the counters, then a new board from the same map.
    gm->CancelStageTimers();
    EXPECT_EQ(gm->mStageTimers.ActiveCount(), 0);
    gm->SetiColorBombPang(0);
    BoardFixture again;
    again.AddMap(picture);
    again.Build();
    log->Clear();
    RunSeconds(2.0);
    EXPECT_TRUE(SlateHits().empty());
    EXPECT_EQ(gm->iColorBombPang, 0);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            if (x < 4 || x > 5 || y < 4 || y > 5) {
                EXPECT_EQ(again.Cell(0, x, y)->mFType, T::FSlateLv2) << x << "," << y;
            }
        }
    }
}

TEST_F(TimeBombs, AStageResetWhileTheBombShakesMeansItNeverGoesOff) {
    const auto bomb = Bomb(2, 2);
    Build(LayerPicture("front", BombInSlates(bomb)), BoardFixture::Mode::Templates);
    SetOff(bomb, 12);
    RunSeconds(1.0);
    gm->CancelStageTimers();
    gm->SetiColorBombPang(0);
    RunSeconds(2.0);
    EXPECT_TRUE(log->colorColorBombs.empty());
    EXPECT_TRUE(SlateHits().empty());
    EXPECT_EQ(At(2, 2)->mFType, T::TimeBoom_UL);
    EXPECT_EQ(gm->iColorBombPang, 0);
    EXPECT_EQ(gm->mStageTimers.ActiveCount(), 0);
}

}  // namespace
