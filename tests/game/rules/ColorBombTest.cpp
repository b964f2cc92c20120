// The colour bomb's blasts on a fixture board: the pairs a swap sets off with a colour bomb, the
// targets of the beam phase, the fire steps of the plain bomb and its two combinations, the double
// sweep and the stage reset in the middle of them.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "RulesFixture.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/blocks/ColorBombBeam.h"
#include "game/rules/SPangType.h"
#include "ui/TweenRotation.h"
#include "ui/UILineRenderer.h"
#include "ui/UIParticleBurst.h"

namespace {

using D = Direction;
using T = TileType;

double Now() {
    return engine::Time::GameTimeAsDouble();
}

// The beam phase of n targets ends 1.8 - 0.1 x 0.9^n s after the start.
double BeamPhase(int n) {
    return 1.8 - 0.1 * std::pow(0.9, n);
}

class ColorBomb : public RulesFixture {
  protected:
    // Frames until the counter is back at 0 (false after 10 s); the seconds it took from `from`.
    bool UntilReleased(double from, double& took) {
        const bool ok = eng.RunUntil([this] { return gm->iColorBombPang == 0; }, 600);
        took = Now() - from;
        return ok;
    }
    // Within a frame and a half of the expected time (the frame that starts it counts toward it).
    static void ExpectAbout(double took, double expected) {
        EXPECT_GE(took, expected - 1.5 / 60.0);
        EXPECT_LE(took, expected + 2.5 / 60.0);
    }
    // A plain block turned red in place (the background never lines up, nor do isolated reds).
    BlockData* Red(int idx) {
        BlockData* b = BlockAt(idx);
        b->mType = BlockType::RedBlock;
        b->UpdateData();
        return b;
    }
};

// --- Targets -----------------------------------------------------------------------------------------

// One board: the colour bomb's own colour on every kind of block that is no target, and on targets
// that a front tile shields or that another blast sweeps over during the beam phase.
TEST_F(ColorBomb, TheTargetsAreTheLiveBlocksOfTheColourOnTheMapBeingPlayed) {
    engine::Random::InitState(11);
    MapData& played = board.AddMap(Blocks({{At(0, 0), "R"},
                                           {At(2, 0), "R"},
                                           {At(4, 0), "R"},
                                           {At(6, 0), "R"},
                                           {At(8, 2), "R"},
                                           {At(0, 4), "R"},
                                           {At(4, 8), "R"}}) +
                                   Layer("front", {{At(8, 2), Code(T::PrisonLv1)}}));
    played.m_ListMissionType = {1, 0, 0};
    played.miM_Count[0] = kOpenScore;
    board.AddMap(Blocks({{At(3, 3), "R"}}));
    gm = &board.Build();
    log.reset();
    log = std::make_unique<HitLog>(*gm);
    gm->mSceneType = SceneType::Game;
    gm->miStageNo = 1;
    gm->miMoveCount = 20;
    gm->mbInfectionCheck = false;
    gm->mGameState = GS::BlockWait;
    ASSERT_TRUE(Settle());

    BlockData* otherBomb = BlockAt(At(2, 0));  // a colour bomb that has taken red: no target
    otherBomb->mSType = SBlockType::ColorBomb;
    BlockData* dying = BlockAt(At(6, 0));
    dying->Death(false, false, false, false);
    BlockData* later = board.Block(1, 3, 3);
    ASSERT_NE(later, nullptr);
    ASSERT_EQ(later->mType, BlockType::RedBlock);
    BlockData* shielded = BlockAt(At(8, 2));
    BlockData* swept = BlockAt(At(0, 4));  // a line through row 4 goes over it
    BlockData* far = BlockAt(At(4, 8));
    BlockData* first = BlockAt(At(0, 0));
    // The skill's block keeps its kind: it is one of its own targets.
    BlockData* self = BlockAt(At(4, 0));
    self->ColorBombPang();
    const double t0 = Now();
    EXPECT_EQ(gm->iColorBombPang, 1);
    EXPECT_EQ(log->colorBombAnis, 1);
    EXPECT_TRUE(first->bColorBombTarget) << "the first target is marked inside the call";

    // A line from (8, 4) across row 4 while the beams go out: the marked target stays.
    eng.RunFrames(20);
    BlockData* line = BlockAt(At(8, 4));
    line->mSType = SBlockType::HLine;
    line->Death(false, false, false, false);
    eng.RunFrames(60);
    EXPECT_TRUE(swept->bColorBombTarget);
    EXPECT_NE(swept->mState, BS::Death);

    double took = 0;
    ASSERT_TRUE(UntilReleased(t0, took));
    // Targets: (0, 0), the skill's own block (4, 0), (8, 2), (0, 4), (4, 8).
    ExpectAbout(took, BeamPhase(5));
    EXPECT_EQ(log->colorBombEffects.size(), 1u);
    for (BlockData* b : {first, self, swept, far}) {
        EXPECT_EQ(b->mState, BS::Death);
        EXPECT_EQ(b->GetGameObject()->LocalRotation().z, 0.0f) << "upright";
    }
    EXPECT_NE(otherBomb->mState, BS::Death);
    EXPECT_FALSE(otherBomb->bColorBombTarget);
    EXPECT_FALSE(dying->bColorBombTarget);
    EXPECT_NE(later->mState, BS::Death) << "a later map's block is never a target";
    EXPECT_FALSE(later->bColorBombTarget);
    EXPECT_NE(shielded->mState, BS::Death);
    EXPECT_FALSE(shielded->bColorBombTarget);
    EXPECT_EQ(gm->GetCellData(At(8, 2))->mFType, T::None) << "the prison took the hit";
    if (self->blockTwRotation) {
        EXPECT_FALSE(self->blockTwRotation->Enabled());
    }
    ASSERT_TRUE(Settle());
    EXPECT_EQ(gm->iColorBombPang, 0);
}

// A block waiting above the board is no target.
TEST_F(ColorBomb, ABlockWaitingAboveTheBoardIsNoTarget) {
    Build(Blocks({{At(0, 0), "R"}, {At(8, 8), "R"}}));
    ASSERT_TRUE(Settle());
    BlockData* waiting = BlockAt(At(8, 8));
    waiting->miCellIdx = -2;
    BlockData* bomb = BlockAt(At(4, 4));
    bomb->mType = BlockType::RedBlock;
    bomb->mSType = SBlockType::ColorBomb;
    bomb->ColorBombPang();
    eng.RunFrames(3);
    EXPECT_FALSE(waiting->bColorBombTarget);
    EXPECT_TRUE(BlockAt(At(0, 0))->bColorBombTarget);
    double took = 0;
    ASSERT_TRUE(UntilReleased(Now() - 3.0 / 60.0, took));
    ExpectAbout(took, BeamPhase(1));
    EXPECT_NE(waiting->mState, BS::Death);
    waiting->miCellIdx = At(8, 8);
}

struct CombinationCase {
    const char* name;
    void (BlockData::*fire)();
    double step;
    SBlockType made;  // None: a line, down or across
};

// The combinations turn every target into a line or a bomb and set them off one by one; a target
// killed early by an earlier target's blast is handled at once.
TEST_F(ColorBomb, TheCombinationsConvertEveryTargetAndSetThemOffOneByOne) {
    const CombinationCase cases[] = {
        {"line", &BlockData::LineColorBombPang, 0.2, SBlockType::None},
        {"bomb", &BlockData::BombColorBombPang, 0.15, SBlockType::Bomb},
    };
    for (const CombinationCase& c : cases) {
        SCOPED_TRACE(c.name);
        board.ClearMaps();
        // (0, 0), (8, 8), (2, 6): rows and columns of their own, far apart.
        Build(Blocks({{At(0, 0), "R"}, {At(8, 8), "R"}, {At(2, 6), "R"}}));
        ASSERT_TRUE(Settle());
        std::vector<BlockData*> targets = {BlockAt(At(0, 0)), BlockAt(At(2, 6)), BlockAt(At(8, 8))};
        BlockData* bomb = BlockAt(At(4, 4));
        bomb->mType = BlockType::RedBlock;
        bomb->mSType = SBlockType::ColorBomb;
        (bomb->*c.fire)();
        gm->mGameState = GS::BlockWait;  // as after the swap or the skill that sets it off
        const double t0 = Now();
        eng.RunUntil([&] { return Now() - t0 > BeamPhase(3) - 0.05; }, 200);
        for (BlockData* t : targets) {
            EXPECT_NE(t->mState, BS::Death);
            EXPECT_FALSE(t->bColorBombTarget) << "the combinations never mark";
            if (c.made == SBlockType::None) {
                EXPECT_TRUE(t->mSType == SBlockType::VLine || t->mSType == SBlockType::HLine);
            } else {
                EXPECT_EQ(t->mSType, c.made);
            }
        }
        // One hit every step after the beam phase, in list order.
        std::vector<double> hits(targets.size(), -1);
        ASSERT_TRUE(eng.RunUntil(
            [&] {
                for (size_t i = 0; i < targets.size(); ++i)
                    if (hits[i] < 0 && targets[i]->mState == BS::Death) hits[i] = Now() - t0;
                return gm->iColorBombPang == 0;
            },
            600));
        const double end = Now() - t0;
        for (size_t i = 0; i < targets.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectAbout(hits[i], BeamPhase(3) + c.step * static_cast<double>(i + 1));
        }
        ExpectAbout(end, BeamPhase(3) + 3 * c.step);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(gm->iSpecialPang, 0);
    }
}

// A target already dying when its turn comes is handled at once: the line combination kills it again
// (its back tile takes one more hit), the bomb combination does nothing more.
TEST_F(ColorBomb, ATargetKilledEarlyIsHandledAtOnce) {
    const struct {
        const char* name;
        void (BlockData::*fire)();
        double step;
        T slateEnds;
    } cases[] = {
        {"line", &BlockData::LineColorBombPang, 0.2, T::Normal},
        {"bomb", &BlockData::BombColorBombPang, 0.15, T::BSlateLv1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        board.ClearMaps();
        Build(Blocks({{At(0, 0), "R"}, {At(8, 8), "R"}}) + Layer("back", {{At(8, 8), Code(T::BSlateLv2)}}));
        ASSERT_TRUE(Settle());
        BlockData* late = BlockAt(At(8, 8));
        BlockData* bomb = BlockAt(At(4, 4));
        bomb->mType = BlockType::RedBlock;
        bomb->mSType = SBlockType::ColorBomb;
        (bomb->*c.fire)();
        gm->mGameState = GS::BlockWait;
        const double t0 = Now();
        RunSeconds(1.0);
        // Killed by something else before the fire step (as a plain block: nothing goes off).
        late->mSType = SBlockType::None;
        late->Death(false, false, false, false);
        EXPECT_EQ(gm->GetCellData(At(8, 8))->mBType, T::BSlateLv1);
        double took = 0;
        ASSERT_TRUE(UntilReleased(t0, took));
        ExpectAbout(took, BeamPhase(2) + c.step);
        EXPECT_EQ(gm->GetCellData(At(8, 8))->mBType, c.slateEnds);
        ASSERT_TRUE(Settle());
    }
}

// More targets than beams: the ring of 50 is handed out in turn, the earliest beams re-aimed, and
// the counter still released at 1.8 - 0.1 x 0.9^n.
TEST_F(ColorBomb, MoreThanFiftyTargetsReuseTheBeams) {
    Build(Blocks({}));
    ASSERT_TRUE(Settle());
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 50; ++i) {
        engine::GameObject* o = engine::GameObject::Create("beam");
        o->AddComponent<ColorBombBeam>();
        o->SetActive(false);
        objects.push_back(o);
        log->beamRing.push_back(o->GetComponent<ColorBombBeam>());
    }
    int n = 0;
    for (BlockData* b : gm->mBlockDataList) {
        if (b->miCellIdx == At(4, 4) || n == 60) continue;
        b->mType = BlockType::PurpleBlock;
        ++n;
    }
    ASSERT_EQ(n, 60);
    BlockData* bomb = BlockAt(At(4, 4));
    bomb->mType = BlockType::PurpleBlock;
    bomb->mSType = SBlockType::ColorBomb;
    bomb->ColorBombPang();
    const double t0 = Now();
    eng.RunUntil([&] { return log->beamTakes == 55; }, 600);
    int shown = 0;
    for (engine::GameObject* o : objects) shown += o->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 50);
    EXPECT_EQ(objects[0]->GetComponent<ColorBombBeam>()->color.r, 1.0f) << "purple draws white";
    double took = 0;
    ASSERT_TRUE(UntilReleased(t0, took));
    EXPECT_EQ(log->beamTakes, 60);
    ExpectAbout(took, BeamPhase(60));
    for (engine::GameObject* o : objects) EXPECT_FALSE(o->ActiveSelf()) << "every beam hidden";
    log->beamRing.clear();
    for (engine::GameObject* o : objects) engine::GameObject::Destroy(o);
}

// The jewel turn: before the death for the plain colour bomb (a slate under a target stays a slate),
// after it for the combinations (the slate's last level cleared to Normal turns too).
TEST_F(ColorBomb, TheJewelTurnComesBeforeTheDeathForThePlainBombAndAfterForTheCombinations) {
    const struct {
        const char* name;
        void (BlockData::*fire)();
        T slateEnds;
    } cases[] = {
        {"plain", &BlockData::ColorBombPang, T::Normal},
        {"line", &BlockData::LineColorBombPang, T::JewelTile},
        {"bomb", &BlockData::BombColorBombPang, T::JewelTile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        board.ClearMaps();
        Build(Blocks({{At(0, 0), "R"}, {At(8, 8), "R"}, {At(2, 6), "R"}}) +
                  Layer("back", {{At(0, 0), Code(T::JewelTile)}, {At(8, 8), Code(T::BSlateLv1)}}),
              {1, static_cast<int>(MissionType::JewelTile), 0});
        ASSERT_TRUE(Settle());
        BlockData* bomb = BlockAt(At(4, 4));
        bomb->mType = BlockType::RedBlock;
        bomb->mSType = SBlockType::ColorBomb;
        (bomb->*c.fire)();
        ASSERT_TRUE(eng.RunUntil([&] { return gm->iColorBombPang == 0; }, 600));
        EXPECT_EQ(gm->GetCellData(At(8, 8))->mBType, c.slateEnds);
        EXPECT_EQ(gm->GetCellData(At(2, 6))->mBType, T::JewelTile);
        EXPECT_EQ(gm->GetCellData(At(4, 4))->mBType, T::Normal) << "the bomb's own cell is no target's";
    }
}

// --- The double sweep --------------------------------------------------------------------------------

struct SweepCase {
    int x, y;
};

// From the centre and from a corner: every cell's block dies with its ring, ring r at 1.35 + 0.12 x
// (r - 1) s, and the counter is released at 2.19 s either way.
TEST_F(ColorBomb, TheDoubleSweepRollsOutRingByRingAndEndsAt219Seconds) {
    for (const SweepCase& c : {SweepCase{4, 4}, SweepCase{0, 0}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        board.ClearMaps();
        Build(Blocks({{At(c.x, c.y), "K"}}));
        ASSERT_TRUE(Settle());
        BlockData* bomb = BlockAt(At(c.x, c.y));
        std::map<int, BlockData*> blocks;
        std::map<int, double> died;
        for (int idx = 0; idx < 81; ++idx)
            if (idx != At(c.x, c.y)) blocks[idx] = BlockAt(idx);
        const int chain = gm->chainGimCount;
        bomb->ColorBombColorBombPang();
        const double t0 = Now();
        EXPECT_EQ(gm->iColorBombPang, 1);
        EXPECT_EQ(gm->chainGimCount, chain + 1);
        EXPECT_EQ(log->colorBombX2Anis, 1);
        ASSERT_TRUE(eng.RunUntil(
            [&] {
                for (const auto& [idx, b] : blocks)
                    if (!died.count(idx) && b->mState == BS::Death) died[idx] = Now() - t0;
                return gm->iColorBombPang == 0;
            },
            600));
        ExpectAbout(Now() - t0, 2.19);
        EXPECT_EQ(log->colorColorBombs.size(), 1u);
        ASSERT_EQ(died.size(), 80u);
        for (const auto& [idx, at] : died) {
            const int r = std::max(std::abs(idx % 9 - c.x), std::abs(idx / 9 - c.y));
            SCOPED_TRACE(idx);
            ExpectAbout(at, 1.35 + 0.12 * (r - 1));
        }
        EXPECT_EQ(bomb->mState, BS::Death);
        ASSERT_TRUE(Settle());
    }
}

// What the rings spare and hit: another colour bomb survives with its prison hit, a covered block
// survives with its cover hit, an empty cell's slate takes a back hit, an empty jewel tile is left, and
// the partner of a swapped pair, dying beside the sweeper, takes a back hit from ring 1.
TEST_F(ColorBomb, TheDoubleSweepSparesColourBombsAndHitsCoversAndTheDyingPartner) {
    // The two empty cells on the top row are never fed.
    Build(Blocks({{At(4, 4), "K"}, {At(5, 4), "K"}, {At(1, 1), "K"}, {At(7, 0), "_"}, {At(1, 0), "_"}}) +
          Layer("front", {{At(1, 1), Code(T::PrisonLv1)}, {At(2, 2), Code(T::PrisonLv1)}}) +
          Layer("back", {{At(4, 4), Code(T::BSlateLv2)},
                         {At(7, 0), Code(T::BSlateLv1)},
                         {At(1, 0), Code(T::JewelTile)}}) +
          Layer("dir", {{At(7, 0), "x"}, {At(1, 0), "x"}}));
    ASSERT_TRUE(Settle());
    BlockData* keeper = BlockAt(At(1, 1));
    BlockData* covered = BlockAt(At(2, 2));
    ASSERT_TRUE(Swap(At(4, 4), D::Right));
    ASSERT_TRUE(eng.RunUntil([&] { return gm->iColorBombPang > 0; }, 120));
    const BlockData* partner = BlockAt(At(4, 4));
    ASSERT_NE(partner, nullptr);
    EXPECT_EQ(partner->mState, BS::Death);
    EXPECT_EQ(gm->GetCellData(At(4, 4))->mBType, T::BSlateLv1) << "the partner's death hits its cell once";
    ASSERT_TRUE(eng.RunUntil([&] { return gm->iColorBombPang == 0; }, 600));
    EXPECT_EQ(gm->GetCellData(At(4, 4))->mBType, T::Normal) << "ring 1 reaches the dying partner's cell";
    EXPECT_NE(keeper->mState, BS::Death);
    EXPECT_EQ(keeper->mSType, SBlockType::ColorBomb);
    EXPECT_EQ(gm->GetCellData(At(1, 1))->mFType, T::None);
    EXPECT_NE(covered->mState, BS::Death);
    EXPECT_EQ(gm->GetCellData(At(2, 2))->mFType, T::None);
    EXPECT_EQ(BlockAt(At(7, 0)), nullptr);
    EXPECT_EQ(gm->GetCellData(At(7, 0))->mBType, T::Normal) << "an empty cell's slate takes a back hit";
    EXPECT_EQ(gm->GetCellData(At(1, 0))->mBType, T::JewelTile);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(gm->miMoveCount, 19);
}

// --- The stage reset ---------------------------------------------------------------------------------

// A reset in the middle of a colour bomb or of a double sweep: the counter at 0, no target marked,
// nothing of theirs running on and no late release taking the counter below 0.
TEST_F(ColorBomb, AStageResetMidBlastLeavesNothingRunning) {
    for (bool sweep : {false, true}) {
        SCOPED_TRACE(sweep ? "sweep" : "colour bomb");
        board.ClearMaps();
        Build(Blocks({{At(0, 0), "R"}, {At(8, 8), "R"}, {At(4, 4), "K"}}));
        ASSERT_TRUE(Settle());
        BlockData* bomb = BlockAt(At(4, 4));
        BlockData* target = BlockAt(At(0, 0));
        if (sweep) {
            bomb->ColorBombColorBombPang();
            RunSeconds(1.5);  // in the rings
        } else {
            bomb->mType = BlockType::RedBlock;
            bomb->ColorBombPang();
            RunSeconds(0.5);  // in the beams
            EXPECT_TRUE(target->bColorBombTarget);
        }
        EXPECT_EQ(gm->iColorBombPang, 1);
        gm->ResetStage();
        EXPECT_EQ(gm->iColorBombPang, 0);
        EXPECT_EQ(gm->mStageTimers.ActiveCount(), 0);
        for (BlockData* b : gm->mBlockDataList) EXPECT_FALSE(b->bColorBombTarget);
        EXPECT_FALSE(target->bColorBombTarget);
        RunSeconds(3.0);
        EXPECT_EQ(gm->iColorBombPang, 0);
    }
}

// --- The beam ----------------------------------------------------------------------------------------

class ColorBombBeamTest : public RulesFixture {
  protected:
    // A beam object as the template builds it: the line, the two flares and the rings.
    ColorBombBeam* MakeBeam() {
        engine::GameObject* o = engine::GameObject::Create("ColorBombBeam");
        engine::GameObject::Create("Lightning Beam", o)->AddComponent<engine::ui::UILineRenderer>();
        engine::GameObject::Create("LightningBeamStart", o);
        engine::GameObject* impact = engine::GameObject::Create("LightningBeamImpact", o);
        impact->AddComponent<engine::ui::UIParticleBurst>();
        engine::GameObject::Create("Rings", impact)->AddComponent<engine::ui::UIParticleBurst>();
        mMade.push_back(o);
        return o->AddComponent<ColorBombBeam>();
    }
    void TearDown() override {
        for (engine::GameObject* o : mMade) engine::GameObject::Destroy(o);
    }
    std::vector<engine::GameObject*> mMade;
};

TEST_F(ColorBombBeamTest, ABeamShootsOutAndRepeatsItsTextureEveryThreeWorldUnits) {
    Build(Blocks({}));
    ColorBombBeam* beam = MakeBeam();
    ASSERT_NE(beam->mLineRenderer, nullptr);
    ASSERT_NE(beam->mEnd_Rings, nullptr);
    beam->SettingLineRenderer({0, 0, 0}, {6, 0, 0});
    EXPECT_TRUE(beam->mIsMoving);
    EXPECT_EQ(beam->mLineRenderer->depth, ColorBombBeam::kFieldOrder);
    eng.RunFrames(6);  // 0.1 s: on its way
    EXPECT_GT(beam->mEnd->WorldPosition().x, 3.0f) << "ease-out: most of the way in half the time";
    EXPECT_LT(beam->mEnd->WorldPosition().x, 6.0f);
    RunSeconds(0.2);
    EXPECT_FALSE(beam->mIsMoving);
    EXPECT_NEAR(beam->mEnd->WorldPosition().x, 6.0f, 1e-4);
    EXPECT_NEAR(beam->TextureScale().x, 2.0f, 1e-4) << "6 world units: two repeats";
    const engine::Vector3 far = beam->mLineRenderer->GetGameObject()->TransformPoint(
        {beam->mLineRenderer->points[1].x, beam->mLineRenderer->points[1].y, 0});
    EXPECT_NEAR(far.x, 6.0f, 1e-3);
}

TEST_F(ColorBombBeamTest, TheBeamTakesTheTargetsColourAndPurpleShowsWhite) {
    Build(Blocks({}));
    ColorBombBeam* beam = MakeBeam();
    const struct {
        BlockType kind;
        engine::ui::Color colour;
    } cases[] = {
        {BlockType::RedBlock, {1, 0, 0, 1}},      {BlockType::OrangeBlock, {1, 0.74f, 0, 1}},
        {BlockType::YellowBlock, {1, 1, 0, 1}},   {BlockType::GreenBlock, {0, 1, 0, 1}},
        {BlockType::BlueBlock, {0.06f, 1, 1, 1}}, {BlockType::PurpleBlock, {1, 1, 1, 1}},
        {BlockType::Bomb01, {1, 1, 1, 1}},  // not a colour: the last one stays
        {BlockType::GreenBlock, {0, 1, 0, 1}},    {BlockType::Compass, {0, 1, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        beam->SettingColor(c.kind);
        for (const engine::ui::Color& got :
             {beam->color, beam->mLineRenderer->startColor, beam->mLineRenderer->endColor,
              beam->mEnd_Rings->startColor, beam->mEnd_Particles->startColor}) {
            EXPECT_FLOAT_EQ(got.r, c.colour.r);
            EXPECT_FLOAT_EQ(got.g, c.colour.g);
            EXPECT_FLOAT_EQ(got.b, c.colour.b);
        }
    }
}

// Each beam scrolls its own texture: two beams shown scroll as one alone does, each with the repeats of
// its own length.
TEST_F(ColorBombBeamTest, TwoBeamsScrollAsOneBeamDoes) {
    Build(Blocks({}));
    ColorBombBeam* alone = MakeBeam();
    alone->SettingLineRenderer({0, 0, 0}, {3, 0, 0});
    RunSeconds(0.5);
    const float aloneRate = -(alone->TextureOffset()) / 0.5f;
    ColorBombBeam* a = MakeBeam();
    ColorBombBeam* b = MakeBeam();
    a->SettingLineRenderer({0, 0, 0}, {3, 0, 0});
    b->SettingLineRenderer({0, 0, 0}, {0, 1.5f, 0});
    const float a0 = a->TextureOffset(), b0 = b->TextureOffset();
    RunSeconds(0.5);
    EXPECT_NEAR(aloneRate, ColorBombBeam::kScrollSpeed, 0.2f);
    EXPECT_NEAR(a0 - a->TextureOffset(), ColorBombBeam::kScrollSpeed * 0.5f, 0.1f);
    EXPECT_NEAR(b0 - b->TextureOffset(), ColorBombBeam::kScrollSpeed * 0.5f, 0.1f);
    EXPECT_NEAR(a->TextureScale().x, 1.0f, 1e-4);
    EXPECT_NEAR(b->TextureScale().x, 0.5f, 1e-4);
}

}  // namespace
