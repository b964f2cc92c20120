// The special pairs a swap sets off (the dispatch from the swap's two cells) and the walks over the
// specials left on the board.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "RulesFixture.h"
#include "engine/Time.h"
#include "game/rules/SPangType.h"
#include "ui/UISprite.h"

namespace {

using D = Direction;

class SpecialPair : public RulesFixture {
  protected:
    // The played map and a later one, both on the board; the loop as Build leaves it.
    void BuildTwoMaps(const std::string& played, const std::string& later) {
        engine::Random::InitState(11);
        MapData& map = board.AddMap(played);
        map.m_ListMissionType = {1, 0, 0};
        map.miM_Count[0] = kOpenScore;
        board.AddMap(later);
        gm = &board.Build();
        log.reset();
        log = std::make_unique<HitLog>(*gm);
        gm->mSceneType = SceneType::Game;
        gm->miStageNo = 1;
        gm->miMoveCount = 20;
        gm->mbInfectionCheck = false;
        gm->mGameState = GS::BlockWait;
    }
};

struct DispatchCase {
    const char* dragged;  // 2, 3: red vertical and horizontal line; 4: red bomb
    const char* partner;
    SPangType pair;
    double release;  // after the pair is set off
};

// Dragged from (4, 4) onto (5, 4): the dragged block, now on (5, 4), runs the pair's blast; its partner,
// now on (4, 4), dies at once as a plain block; one move is taken; the hold is released at the blast's
// own time, which tells the blast apart.
TEST_F(SpecialPair, EachPairRunsItsBlastFromTheDraggedBlockAndThePartnerDiesPlain) {
    const DispatchCase cases[] = {
        {"2", "3", SPangType::LineX2, 1.15},  {"3", "2", SPangType::LineX2, 1.15},
        {"3", "3", SPangType::LineX2, 1.15},  {"2", "4", SPangType::LineBomb, 1.7},
        {"4", "3", SPangType::LineBomb, 1.7}, {"4", "4", SPangType::BombX2, 0.9},
    };
    for (const DispatchCase& c : cases) {
        SCOPED_TRACE(std::string(c.dragged) + " onto " + c.partner);
        board.ClearMaps();
        Build(Blocks({{At(4, 4), c.dragged}, {At(5, 4), c.partner}}));
        ASSERT_TRUE(Settle());
        BlockData* dragged = BlockAt(At(4, 4));
        BlockData* partner = BlockAt(At(5, 4));
        ASSERT_TRUE(Swap(At(4, 4), D::Right));
        ASSERT_TRUE(eng.RunUntil([&] { return gm->iSpecialPang > 0; }, 120));
        const double t0 = engine::Time::GameTimeAsDouble();
        EXPECT_EQ(gm->mSPang, SPangType::None);
        EXPECT_EQ(gm->miMoveCount, 19);
        EXPECT_EQ(gm->iSpecialPang, 1);
        EXPECT_EQ(partner->mState, BS::Death);
        EXPECT_EQ(partner->mSType, SBlockType::None);
        EXPECT_NE(dragged->mState, BS::Death) << "the runner goes with its own blast";
        if (c.pair == SPangType::LineBomb && dragged->mBaseImg) {
            EXPECT_EQ(dragged->mBaseImg->SpriteName(), "");
        }
        ASSERT_TRUE(eng.RunUntil([&] { return gm->iSpecialPang == 0; }, 180));
        const double released = engine::Time::GameTimeAsDouble() - t0;
        // The frame that sets the pair off already counts toward its timers.
        EXPECT_GE(released, c.release - 1.5 / 60.0);
        EXPECT_LE(released, c.release + 2.5 / 60.0);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(gm->miMoveCount, 19) << "the move is taken once";
    }
}

// The beam phase of a colour bomb with n targets ends 1.8 - 0.1 x 0.9^n s after its start.
double BeamPhase(int n) {
    return 1.8 - 0.1 * std::pow(0.9, n);
}

struct ColourPairCase {
    const char* dragged;  // K colour bomb, R red, 2 red vertical line, 4 red bomb
    const char* partner;
    SPangType pair;
    double release;  // after the pair is set off, with the three red targets
};

// Dragged from (4, 4) onto (5, 4), three red blocks elsewhere on rows and columns of their own: the
// colour bomb runs whichever was dragged, with its partner's colour, and its partner dies at once (so
// it is no target); each blast releases the board at its own time; one move is taken.
TEST_F(SpecialPair, AColourBombPairRunsTheColourBombWithItsPartnersColour) {
    const double plain = BeamPhase(3);
    const ColourPairCase cases[] = {
        {"K", "R", SPangType::ColorBomb, plain},
        {"R", "K", SPangType::ColorBomb, plain},
        {"K", "2", SPangType::LineColorBomb, plain + 3 * 0.2},
        {"2", "K", SPangType::LineColorBomb, plain + 3 * 0.2},
        {"K", "4", SPangType::BombColorBomb, plain + 3 * 0.15},
        {"4", "K", SPangType::BombColorBomb, plain + 3 * 0.15},
        {"K", "K", SPangType::ColorBombX2, 2.19},
    };
    const int targets[] = {At(0, 0), At(8, 8), At(2, 6)};
    for (const ColourPairCase& c : cases) {
        SCOPED_TRACE(std::string(c.dragged) + " onto " + c.partner);
        board.ClearMaps();
        std::map<int, std::string> blocks = {{At(4, 4), c.dragged}, {At(5, 4), c.partner}};
        for (int idx : targets) blocks[idx] = "R";
        Build(Blocks(blocks));
        ASSERT_TRUE(Settle());
        BlockData* dragged = BlockAt(At(4, 4));
        BlockData* partnerBlock = BlockAt(At(5, 4));
        std::vector<BlockData*> reds;
        for (int idx : targets) reds.push_back(BlockAt(idx));
        const bool sweep = c.pair == SPangType::ColorBombX2;
        BlockData* bomb = sweep || dragged->mSType == SBlockType::ColorBomb ? dragged : partnerBlock;
        BlockData* other = bomb == dragged ? partnerBlock : dragged;
        ASSERT_TRUE(Swap(At(4, 4), D::Right));
        ASSERT_TRUE(eng.RunUntil([&] { return gm->iColorBombPang > 0; }, 120));
        const double t0 = engine::Time::GameTimeAsDouble();
        EXPECT_EQ(gm->mSPang, SPangType::None);
        EXPECT_EQ(gm->miMoveCount, 19);
        EXPECT_EQ(gm->iColorBombPang, 1);
        EXPECT_EQ(other->mState, BS::Death) << "the partner dies at once";
        EXPECT_EQ(other->mSType, SBlockType::None);
        EXPECT_FALSE(other->bColorBombTarget);
        EXPECT_NE(bomb->mState, BS::Death) << "the colour bomb goes at its end";
        if (!sweep) {
            EXPECT_EQ(bomb->mType, BlockType::RedBlock);
            EXPECT_EQ(bomb->mSType, SBlockType::ColorBomb);
        }
        ASSERT_TRUE(eng.RunUntil([&] { return gm->iColorBombPang == 0; }, 600));
        const double took = engine::Time::GameTimeAsDouble() - t0;
        EXPECT_GE(took, c.release - 1.5 / 60.0);
        EXPECT_LE(took, c.release + 2.5 / 60.0);
        EXPECT_EQ(bomb->mState, BS::Death);
        EXPECT_EQ(bomb->mSType, SBlockType::None);
        for (BlockData* r : reds) EXPECT_EQ(r->mState, BS::Death);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(gm->miMoveCount, 19) << "the move is taken once";
        EXPECT_EQ(gm->iColorBombPang, 0);
        EXPECT_EQ(gm->iSpecialPang, 0);
    }
}

// Only the map being played counts: a later map's specials are never found nor set off.
TEST_F(SpecialPair, TheWalksOverSpecialsAskOnlyTheMapBeingPlayed) {
    BuildTwoMaps(Blocks({}), Blocks({{At(2, 2), "2"}, {At(6, 6), "K"}}));
    ASSERT_TRUE(Settle());
    BlockData* count = BlockAt(At(3, 6));
    count->mSType = SBlockType::Count;  // a count block is no special to set off
    EXPECT_FALSE(gm->IsExistSBlock());
    EXPECT_FALSE(gm->IsExistColorBomb());
    gm->SBlockDeath();
    gm->ColorBombDeath();
    EXPECT_NE(count->mState, BS::Death);
    BlockData* laterLine = board.Block(1, 2, 2);
    BlockData* laterBomb = board.Block(1, 6, 6);
    ASSERT_NE(laterLine, nullptr);
    ASSERT_NE(laterBomb, nullptr);
    EXPECT_NE(laterLine->mState, BS::Death);
    EXPECT_NE(laterBomb->mState, BS::Death);
    EXPECT_EQ(gm->iSpecialPang, 0);

    BlockData* line = BlockAt(At(1, 1));
    BlockData* colourBomb = BlockAt(At(7, 7));
    line->mSType = SBlockType::HLine;
    EXPECT_TRUE(gm->IsExistSBlock());
    EXPECT_FALSE(gm->IsExistColorBomb());
    colourBomb->mType = BlockType::ColorBomb;
    colourBomb->mSType = SBlockType::ColorBomb;
    EXPECT_TRUE(gm->IsExistColorBomb());

    gm->ColorBombDeath();  // the colour bombs alone
    EXPECT_EQ(colourBomb->mState, BS::Death);
    EXPECT_NE(line->mState, BS::Death);
    gm->SBlockDeath();  // every special left: the line goes off
    EXPECT_EQ(line->mState, BS::Death);
    EXPECT_EQ(gm->iSpecialPang, 1);
    EXPECT_NE(laterLine->mState, BS::Death);
    EXPECT_NE(count->mState, BS::Death);
}

}  // namespace
