// The special pairs a swap sets off (the dispatch from the swap's two cells) and the walks over the
// specials left on the board.
#include <gtest/gtest.h>

#include <string>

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

// Until the colour bomb's blasts are built its pairs go to the match check: with no run the swap goes
// back, no move is taken and nothing holds the board.
TEST_F(SpecialPair, AColourBombPairIsLeftToTheMatchCheck) {
    Build(Blocks({{At(4, 4), "K"}, {At(5, 4), "2"}}));
    ASSERT_TRUE(Settle());
    BlockData* bomb = BlockAt(At(4, 4));
    BlockData* line = BlockAt(At(5, 4));
    ASSERT_TRUE(Swap(At(4, 4), D::Right));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(gm->miMoveCount, 20);
    EXPECT_EQ(gm->iSpecialPang, 0);
    EXPECT_EQ(BlockAt(At(4, 4)), bomb);
    EXPECT_EQ(BlockAt(At(5, 4)), line);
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
