// Line and bomb explosions and their pairs on a fixed clock: the cells each one hits and when, the
// release of its hold, the two cell-hit rules, pool shortage and chains, a stage reset half-way, the
// projectiles and the flinches.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "HitLog.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/blocks/BlockData.h"
#include "game/blocks/PangBlock.h"
#include "game/board/CellData.h"
#include "game/core/GameManager.h"
#include "tween/TweenManager.h"
#include "ui/UISprite.h"

namespace {

using XY = std::pair<int, int>;
using T = TileType;
// The length of one frame in seconds. Calls fire on frame boundaries, so the expected times below
// are exact to within about one such step.
constexpr double kStep = 0.005;

struct Explosion : HitFixture {
    Explosion() : HitFixture(kStep) {}

    // A full board of plain colours with no run.
    void BuildPlain() { Build(BoardFixture::NoMatchBlocks()); }

    // Runs for `seconds`, frame by frame: the game time each cell's block of the start began to die,
    // and the time iSpecialPang came back to 0.
    struct Run {
        // Keyed by column and row. A cell whose block never began to die has no entry, so the keys
        // are the set of cells hit.
        std::map<XY, double> hits;
        // Stays at -1 if the counter never comes back to zero while it is being watched.
        double release = -1;
    };
    // A block that is already dying when the watch begins would be recorded in the first frame, so
    // its cell is passed in skip.
    Run Watch(double seconds, const std::set<XY>& skip = {}) {
        // The pointers are collected before any frame runs and are followed from then on, because
        // a block that falls or is replaced would make a later lookup by cell find a different
        // one.
        std::map<XY, BlockData*> start;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
                if (!skip.count({x, y}))
                    if (BlockData* b = board.Block(0, x, y)) start[{x, y}] = b;
        Run out;
        const double t0 = engine::Time::GameTimeAsDouble();
        // Adding a half rounds to the nearest frame. Without it 2.2 / 0.005 could come out a hair
        // under 440 and lose the last frame.
        const int frames = static_cast<int>(seconds / kStep + 0.5);
        for (int f = 0; f < frames; ++f) {
            eng.RunFrames(1);
            const double t = engine::Time::GameTimeAsDouble() - t0;
            // A block counts as hit in the first frame in which it is neither waiting nor checking
            // for a move, and later changes of state do not move that time.
            for (auto& [xy, b] : start)
                if (!out.hits.count(xy) && b->mState != BlockData::BlockState::Wait &&
                    b->mState != BlockData::BlockState::CheckMove)
                    out.hits[xy] = t;
            if (out.release < 0 && gm->iSpecialPang == 0) out.release = t;
        }
        return out;
    }
    // The block already in the cell is changed in place and keeps its colour. The cell must hold a
    // block, since the pointer is used unchecked.
    BlockData* Special(int x, int y, SBlockType kind) {
        BlockData* b = board.Block(0, x, y);
        b->mSType = kind;
        return b;
    }
    // Sets an explosion off on a live block. In the game a line or a bomb goes off as its block dies;
    // here the block is left standing and taken as a plain one from then on, so the blast's own sweep
    // kills it once, as it would any block of that cell, and does not set it off again.
    static void SetOff(BlockData* b, void (BlockData::*fire)()) {
        (b->*fire)();
        // The kind is cleared after the call because the line needs it to choose between a row and
        // a column. The pairs keep theirs.
        if (fire == &BlockData::LinePang || fire == &BlockData::BombPang) b->mSType = SBlockType::None;
    }
};

// Within a frame and a half after t (a delayed call runs in the first update at or past its time).
void ExpectAt(double got, double want, const std::string& what) {
    // The small allowance below covers rounding in the sum of frame times. For a wanted 0.35 the
    // upper bound is 0.3575, so frames at 0.350 and 0.355 pass and 0.360 does not.
    EXPECT_GE(got, want - 1e-6) << what;
    EXPECT_LE(got, want + 1.5 * kStep) << what;
}

// Cells within the given number of steps, counted along rows and columns and clipped to the board.
// A reach of 2 gives 13 cells in the middle of the board and 6 in a corner.
std::set<XY> Diamond(int x, int y, int reach) {
    std::set<XY> out;
    for (int dx = -reach; dx <= reach; ++dx)
        for (int dy = -reach; dy <= reach; ++dy)
            if (std::abs(dx) + std::abs(dy) <= reach && x + dx >= 0 && x + dx < 9 && y + dy >= 0 &&
                y + dy < 9)
                out.insert({x + dx, y + dy});
    return out;
}

std::set<XY> Keys(const std::map<XY, double>& m) {
    std::set<XY> out;
    for (const auto& [k, v] : m) out.insert(k);
    return out;
}

// --- The timelines --------------------------------------------------------------------------------------

struct TimelineCase {
    const char* name;
    int x, y;
    SBlockType kind;  // of the block set off
    void (BlockData::*fire)();
    std::function<std::set<XY>(int, int)> cells;  // the cells hit
    std::function<double(XY)> when;               // the time of each hit; negative: not checked
    // Seconds from setting the blast off until iSpecialPang is back at zero.
    double release;
};

// Every case runs on a new board of plain colours, so the one special block is the sole source of
// hits and the set of dying blocks can be compared exactly.
TEST_F(Explosion, EachExplosionHitsItsCellsOnTimeAndReleasesItsHold) {
    auto row = [](int, int y) {
        std::set<XY> s;
        for (int i = 0; i < 9; ++i) s.insert({i, y});
        return s;
    };
    auto cross = [](int x, int y) {
        std::set<XY> s;
        for (int i = 0; i < 9; ++i) s.insert({i, y}), s.insert({x, i});
        return s;
    };
    // The pair covers three rows and three columns centred on its cell. From (4, 0) the row above
    // lies off the board, which leaves two rows.
    auto rows2 = [](int, int) {  // rows 0 and 1, and columns 3..5
        std::set<XY> s;
        for (int i = 0; i < 9; ++i)
            for (int k : {0, 1}) s.insert({i, k});
        for (int i = 0; i < 9; ++i)
            for (int k : {3, 4, 5}) s.insert({k, i});
        return s;
    };
    // The 5 by 5 square without its corners has 21 cells, and the four cells three steps out make
    // 25. Nothing is clipped here, so this shape is right for a centre at least three cells from
    // every edge.
    auto twoBombs = [](int x, int y) {
        std::set<XY> s;
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                if (std::abs(dx) != 2 || std::abs(dy) != 2) s.insert({x + dx, y + dy});
        s.insert({x, y - 3}), s.insert({x, y + 3}), s.insert({x - 3, y}), s.insert({x + 3, y});
        return s;
    };
    // A line starts at 0.35 s and moves one cell every 0.065 s. From (0, 3) it reaches the far end
    // at 0.35 + 8 x 0.065 = 0.87 s, and its hold lasts until 1.15 s wherever it began.
    const std::vector<TimelineCase> cases = {
        {"line at (0, 3)", 0, 3, SBlockType::HLine, &BlockData::LinePang, row,
         [](XY c) { return 0.35 + 0.065 * c.first; }, 1.15},
        {"line at (4, 3)", 4, 3, SBlockType::HLine, &BlockData::LinePang, row,
         [](XY c) { return 0.35 + 0.065 * std::abs(c.first - 4); }, 1.15},
        {"column line at (2, 8)", 2, 8, SBlockType::VLine, &BlockData::LinePang,
         [](int x, int) {
             std::set<XY> s;
             for (int i = 0; i < 9; ++i) s.insert({x, i});
             return s;
         },
         [](XY c) { return 0.35 + 0.065 * (8 - c.second); }, 1.15},
        {"bomb in a corner", 0, 0, SBlockType::Bomb, &BlockData::BombPang,
         [](int x, int y) { return Diamond(x, y, 2); }, [](XY) { return 0.25; }, 0.25 + kStep},
        {"bomb at (4, 4)", 4, 4, SBlockType::Bomb, &BlockData::BombPang,
         [](int x, int y) { return Diamond(x, y, 2); }, [](XY) { return 0.25; }, 0.25 + kStep},
        {"line and line at (4, 4)", 4, 4, SBlockType::HLine, &BlockData::LineLinePang, cross,
         [](XY c) { return 0.35 + 0.065 * (std::abs(c.first - 4) + std::abs(c.second - 4)); }, 1.15},
        {"line and bomb on row 0", 4, 0, SBlockType::HLine, &BlockData::LineBombPang, rows2,
         [](XY c) {
             // The sweeps start from a step of their own: their first cell comes one update later.
             if (c.second <= 1) return 0.5 + kStep + 0.065 * std::abs(c.first - 4);
             // The columns follow the rows and are timed from row 0, where the pair stands. Row 8
             // is hit at 1.25 + 0.005 + 0.52 = 1.775 s, after the hold has ended at 1.7 s, so the
             // release does not wait for the last hit.
             return 1.25 + kStep + 0.065 * c.second;
         },
         1.7},
        {"two bombs at (4, 4)", 4, 4, SBlockType::Bomb, &BlockData::BombBombPang, twoBombs,
         [](XY) { return 0.9; }, 0.9 + kStep},
    };
    for (const TimelineCase& c : cases) {
        SCOPED_TRACE(c.name);
        board.ClearMaps();
        BuildPlain();
        BlockData* special = Special(c.x, c.y, c.kind);
        SetOff(special, c.fire);
        // The hold is taken at once, before any frame has run, which keeps the board still during
        // the delay before the first hit.
        EXPECT_EQ(gm->iSpecialPang, 1);
        // 2.2 s covers the latest hit of the table at 1.775 s and leaves time for a stray hit to
        // show up.
        const Run run = Watch(2.2);
        const std::set<XY> want = c.cells(c.x, c.y);
        EXPECT_EQ(Keys(run.hits), want);
        // Cells outside the wanted set have already failed the comparison above, and their times
        // mean nothing to the rule, so they are not timed.
        for (const auto& [xy, t] : run.hits)
            if (want.count(xy) && c.when(xy) >= 0)
                ExpectAt(t, c.when(xy), std::to_string(xy.first) + "," + std::to_string(xy.second));
        ExpectAt(run.release, c.release, "release");
        EXPECT_EQ(gm->iSpecialPang, 0);
    }
}

TEST_F(Explosion, TheEndsOfALineFromTheMiddleArriveTogether) {
    BuildPlain();
    SetOff(Special(4, 2, SBlockType::HLine), &BlockData::LinePang);
    const Run run = Watch(1.3);
    ASSERT_TRUE(run.hits.count({0, 2}) && run.hits.count({8, 2}));
    // Hit times are read once per frame, so equal values mean that both ends died in the same
    // frame.
    EXPECT_DOUBLE_EQ(run.hits.at({0, 2}), run.hits.at({8, 2}));
    // Four cells out from the middle: 0.35 + 4 x 0.065 = 0.61 s.
    ExpectAt(run.hits.at({8, 2}), 0.61, "far ends");
}

struct EffectCase {
    const char* name;
    SBlockType kind;
    void (BlockData::*fire)();
    // The number of calls expected in the hit log for each kind of effect.
    size_t bombs, doubleBombs, textures, combos;
};

TEST_F(Explosion, EachExplosionAsksForItsEffectsAndPlacesTheComboTextAtItsCell) {
    const std::vector<EffectCase> cases = {
        {"line", SBlockType::HLine, &BlockData::LinePang, 0, 0, 0, 1},
        {"bomb", SBlockType::Bomb, &BlockData::BombPang, 1, 0, 0, 1},
        {"line and line", SBlockType::VLine, &BlockData::LineLinePang, 0, 0, 0, 1},
        {"line and bomb", SBlockType::HLine, &BlockData::LineBombPang, 0, 0, 4, 1},
        {"two bombs", SBlockType::Bomb, &BlockData::BombBombPang, 0, 1, 0, 1},
    };
    for (const EffectCase& c : cases) {
        for (bool clearShow : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (clearShow ? ", clear show" : ""));
            board.ClearMaps();
            BuildPlain();
            // The pool is refilled for every round, so pieces that belonged to the board just
            // cleared are not handed out. Four pieces match the four textures the line and bomb
            // pair asks for.
            gm->mPangBlock2DataRingBuffer.Clear();
            for (int i = 0; i < 4; ++i) {  // the line-and-bomb pieces
                engine::GameObject* o = engine::GameObject::Create("Piece", board.Root());
                engine::GameObject::Create("Texture", o);
                gm->mPangBlock2DataRingBuffer.Add(o->AddComponent<PangBlock>());
            }
            gm->mbShowStageClear = clearShow;
            BlockData* b = Special(4, 4, c.kind);
            // The colour is read before the blast, which may kill the block during the run.
            const BlockType colour = b->mType;
            // Blast effects are placed by world position and the combo text by local position, so
            // both are noted for the same cell.
            const engine::Vector3 world = At(4, 4)->WorldPos();
            const engine::Vector3 local = At(4, 4)->GetGameObject()->LocalPosition();
            SetOff(b, c.fire);
            RunSeconds(1.0);
            EXPECT_EQ(log->bombBlasts, std::vector<engine::Vector3>(c.bombs, world));
            EXPECT_EQ(log->bombX2Blasts, std::vector<engine::Vector3>(c.doubleBombs, world));
            EXPECT_EQ(log->lineTextures, std::vector<BlockType>(c.textures, colour));
            // The pairs leave the combo text alone once the clear show runs; a single blast does not.
            const bool pair = c.fire != &BlockData::LinePang && c.fire != &BlockData::BombPang;
            EXPECT_EQ(log->comboPositions,
                      std::vector<engine::Vector3>(clearShow && pair ? 0 : c.combos, local));
            // The manager is shared by all rounds, so the flag is put back before the next one.
            gm->mbShowStageClear = false;
        }
    }
}

// --- A dying special sets off its blast --------------------------------------------------------------

struct DyingCase {
    const char* name;
    std::vector<std::pair<XY, SBlockType>> specials;  // the first one is hit
    std::function<std::set<XY>()> cells;              // the cells hit, the first special's left out
    std::function<double(XY)> when;
    double release;
    // How many the chain count goes up by, one for each special that goes off.
    int chain;
};

TEST_F(Explosion, ADyingSpecialSetsOffItsBlastAndAChainOfSpecialsGoesOff) {
    auto line = [](int y) {
        std::set<XY> s;
        for (int i = 0; i < 9; ++i) s.insert({i, y});
        return s;
    };
    const std::vector<DyingCase> cases = {
        {"a line",
         {{{2, 3}, SBlockType::HLine}},
         [&] {
             auto s = line(3);
             s.erase({2, 3});
             return s;
         },
         [](XY c) { return 0.35 + 0.065 * std::abs(c.first - 2); },
         1.15,
         1},
        {"a column",
         {{{6, 1}, SBlockType::VLine}},
         [] {
             std::set<XY> s;
             for (int i = 0; i < 9; ++i)
                 if (i != 1) s.insert({6, i});
             return s;
         },
         [](XY c) { return 0.35 + 0.065 * std::abs(c.second - 1); },
         1.15,
         1},
        {"a bomb",
         {{{4, 4}, SBlockType::Bomb}},
         [] {
             auto s = Diamond(4, 4, 2);
             s.erase({4, 4});
             return s;
         },
         [](XY) { return 0.25; },
         0.25 + kStep,
         1},
        // The line reaches the bomb at 0.35 + 4 x 0.065 s, in the update at or past it; the bomb
        // blasts 0.25 s after that update.
        {"a line setting off a bomb",
         {{{2, 3}, SBlockType::HLine}, {{6, 3}, SBlockType::Bomb}},
         [&] {
             auto s = line(3);
             // The line and the bomb overlap on row 3. The line reaches (8, 3) at 0.35 + 6 x 0.065
             // = 0.74 s, ahead of the bomb's blast at about 0.865 s, so the cells of that row are
             // timed by the line.
             for (XY c : Diamond(6, 3, 2)) s.insert(c);
             s.erase({2, 3});
             return s;
         },
         [](XY c) { return c.second == 3 ? 0.35 + 0.065 * std::abs(c.first - 2) : 0.61 + kStep + 0.25; },
         1.15,
         2},
    };
    for (const DyingCase& c : cases) {
        SCOPED_TRACE(c.name);
        board.ClearMaps();
        BuildPlain();
        // The count carries over from case to case, so the check works on the difference.
        const int chain = gm->chainGimCount;
        for (const auto& [xy, kind] : c.specials) Special(xy.first, xy.second, kind);
        const XY first = c.specials.front().first;
        // Only the first special is killed by hand. A second one has to be reached by the blast of
        // the first.
        board.Block(0, first.first, first.second)->Death(true, false, false, false);
        EXPECT_EQ(gm->iSpecialPang, 1);
        // The first block is already dying, so it is left out of the watch, as it is left out of
        // the wanted cells.
        const Run run = Watch(1.6, {first});
        const std::set<XY> want = c.cells();
        EXPECT_EQ(Keys(run.hits), want);
        for (const auto& [xy, t] : run.hits)
            if (want.count(xy))
                ExpectAt(t, c.when(xy), std::to_string(xy.first) + "," + std::to_string(xy.second));
        // With two specials the counter reaches zero when the later hold ends. The bomb is over
        // before 0.9 s, so the line's 1.15 s decides.
        ExpectAt(run.release, c.release, "release");
        EXPECT_EQ(gm->iSpecialPang, 0);
        EXPECT_EQ(gm->chainGimCount, chain + c.chain);
    }
}

// --- The two cell-hit rules --------------------------------------------------------------------------

struct RuleCase {
    const char* name;
    std::string picture;                      // the cell under test is (4, 4)
    std::function<void(BlockData*)> prepare;  // on the block there (may be null)
    // What each rule leaves: the block dying, the front and back tiles of the cell.
    bool lineKills;
    T lineFront, lineBack;
    bool blastKills;
    T blastFront, blastBack;
};

// The post-hit lock of the cell lifted, so the hit under test reaches it.
void Unlock(CellData* cell) {
    cell->bDeathWait = false;
}

// A picture of one layer with a single code at (4, 4), to be added to other layers.
std::string At44(const char* layer, const std::string& code) {
    return LayerPicture(layer, {{4, 4, code}});
}

// Both rules are run on the same pictures. They agree on every row but one, the dying block, and
// each difference shows in the block's state or in the level of a tile.
TEST_F(Explosion, TheLineCellAndTheBlastCellRules) {
    const std::string plain = BoardFixture::NoMatchBlocks();
    // The tiles start at level 2, so the number of hits can be read from what remains: one hit
    // leaves level 1 and a second removes the tile.
    const std::string slate = At44("back", Code(T::BSlateLv2));
    const std::string prison = At44("front", Code(T::PrisonLv2));
    const std::string fslate = At44("front", Code(T::FSlateLv2));
    // This starts a real death, which also hits the tiles of the cell before the rule under test
    // is tried.
    auto dying = [](BlockData* b) { b->Death(true, false, false, false); };
    // A tile can take the hit while the block survives: a merging block stays but the slate under
    // it drops to level 1. A bare colour bomb or compass shields its slate, while a front tile
    // takes the hit in place of the block it covers.
    const std::vector<RuleCase> cases = {
        {"a merging block", plain + slate, [](BlockData* b) { b->isTombBlock = true; }, false, T::None,
         T::BSlateLv1, false, T::None, T::BSlateLv1},
        {"a colour bomb", At44("blocks", "37") + slate, nullptr, false, T::None, T::BSlateLv2, false, T::None,
         T::BSlateLv2},
        {"a covered colour bomb", At44("blocks", "37") + prison, nullptr, false, T::PrisonLv1, T::Normal,
         false, T::PrisonLv1, T::Normal},
        {"a colour bomb's target", plain + slate, [](BlockData* b) { b->bColorBombTarget = true; }, false,
         T::None, T::BSlateLv2, false, T::None, T::BSlateLv2},
        {"a compass", At44("blocks", Code(BlockType::Compass)) + slate, nullptr, false, T::None, T::BSlateLv2,
         false, T::None, T::BSlateLv2},
        {"an artifact under a front tile", At44("blocks", Code(BlockType::Artifact)) + prison, nullptr, false,
         T::PrisonLv1, T::Normal, false, T::PrisonLv1, T::Normal},
        // Its own death took the slate to level 1; only the blast's kill reaches the back tile again.
        {"a dying block", plain + slate, dying, true, T::None, T::BSlateLv1, true, T::None, T::Normal},
        {"a block under a front tile", plain + fslate, nullptr, false, T::FSlateLv1, T::Normal, false,
         T::FSlateLv1, T::Normal},
        {"a plain block", plain + slate, nullptr, true, T::None, T::BSlateLv1, true, T::None, T::BSlateLv1},
        {"an empty cell on a slate", At44("blocks", "_") + slate, nullptr, false, T::None, T::BSlateLv1,
         false, T::None, T::BSlateLv1},
        {"an empty cell on a jewel tile", At44("blocks", "_") + At44("back", Code(T::JewelTile)), nullptr,
         false, T::None, T::JewelTile, false, T::None, T::JewelTile},
    };
    for (const RuleCase& c : cases) {
        for (bool line : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (line ? ", line cell" : ", blast cell"));
            board.ClearMaps();
            Build(c.picture);
            BlockData* b = board.Block(0, 4, 4);
            // An empty cell has no block to prepare, and several cases need no preparation.
            if (c.prepare && b) c.prepare(b);
            // A death in the preparation locks the cell, and a hit on a locked cell would not
            // reach the rule being tested.
            Unlock(At(4, 4));
            // The hit comes from a block in the far corner, so the state of the block in (4, 4) is
            // changed by the hit and not by being its source.
            BlockData* source = board.Block(0, 0, 0);
            if (line)
                source->CheckLineBombCellBlockDeath(GameManager::GetIdx(4, 4), false, BlockType::RedBlock);
            else
                source->CheckDeathBlock(4, 4, false, BlockType::RedBlock);
            CellData* cell = At(4, 4);
            const bool kills = line ? c.lineKills : c.blastKills;
            if (b) {
                // A block that was dying before the hit also counts as killed here, which is why
                // the expected value for that case is true under both rules.
                EXPECT_EQ(b->mState == BlockData::BlockState::Death, kills);
            }
            EXPECT_EQ(cell->mFType, line ? c.lineFront : c.blastFront);
            EXPECT_EQ(cell->mBType, line ? c.lineBack : c.blastBack);
        }
    }
}

// --- Pools, chains, the fall and a reset --------------------------------------------------------------

TEST_F(Explosion, ABombWithoutABlastObjectStillReleasesOneFrameAfterItsBlast) {
    BuildPlain();
    ASSERT_EQ(gm->mPangBombDataRingBuffer.GetCount(), 0);  // no pool, nothing to grow it from
    SetOff(Special(4, 4, SBlockType::Bomb), &BlockData::BombPang);
    const Run run = Watch(0.5);
    EXPECT_EQ(Keys(run.hits), Diamond(4, 4, 2));
    // The blast object is for show. The hits and the release run on timers, so the hold still ends
    // one frame after 0.25 s, at 0.255 s.
    ExpectAt(run.release, 0.25 + kStep, "release");
}

// The holds overlap: the first line runs from 0 to 1.15 s, the bomb from 0.6 to about 0.86 s, and
// the second line from 0.9 to about 2.05 s. The counter never reaches zero between them, so the
// board stays still throughout.
TEST_F(Explosion, ChainedExplosionsKeepTheBoardStillUntilTheLastOneEnds) {
    BuildPlain();
    SetOff(Special(0, 0, SBlockType::HLine), &BlockData::LinePang);
    RunSeconds(0.6);
    SetOff(Special(5, 5, SBlockType::Bomb),
           &BlockData::BombPang);  // started by a hit, as a dying special's would be
    EXPECT_EQ(gm->iSpecialPang, 2);
    RunSeconds(0.3);
    EXPECT_EQ(gm->iSpecialPang, 1);
    SetOff(Special(8, 8, SBlockType::VLine), &BlockData::LinePang);
    RunSeconds(0.3);  // 1.2 s: the first line is over
    EXPECT_EQ(gm->iSpecialPang, 1);
    // This brings the clock to 2.1 s, just past the end of the last line.
    RunSeconds(0.9);
    EXPECT_EQ(gm->iSpecialPang, 0);
}

TEST_F(Explosion, NoBlockFallsWhileALineExplodes) {
    BuildPlain();
    BlockData* above = board.Block(0, 3, 2);
    const engine::Vector3 at = above->GetGameObject()->LocalPosition();
    // Every block is set to look for a fall, so the hold of the explosion is all that keeps them
    // in place.
    gm->SetAllBlockState(BlockData::BlockState::CheckMove, 0.0f);
    SetOff(Special(3, 3, SBlockType::HLine), &BlockData::LinePang);
    RunSeconds(1.1);  // (3, 3) died at 0.35 s; the block above it stays where it is
    EXPECT_EQ(above->miCellIdx, GameManager::GetIdx(3, 2));
    EXPECT_EQ(above->GetGameObject()->LocalPosition(), at);
    // At 1.7 s the hold, which ended at 1.15 s, is well past, and the block has left its cell for
    // the gap below.
    RunSeconds(0.6);
    EXPECT_NE(above->miCellIdx, GameManager::GetIdx(3, 2));
}

TEST_F(Explosion, AStageResetHalfWayThroughTwoBombsEndsEverything) {
    BuildPlain();
    Special(4, 4, SBlockType::Bomb)->BombBombPang();
    // Two bombs hit at 0.9 s, so at 0.5 s their timers are still waiting.
    RunSeconds(0.5);
    // Setting the counter to zero is not enough. A timer left running would hit cells of the next
    // board and release a hold that no longer exists.
    gm->CancelStageTimers();
    gm->iSpecialPang = 0;  // as the stage reset does
    BoardFixture again;
    again.AddMap(BoardFixture::NoMatchBlocks());
    again.Build();
    // Cleared after the new board is built, so a sound heard later can come only from something
    // the old blast left behind.
    log->Clear();
    RunSeconds(2.0);
    EXPECT_EQ(gm->iSpecialPang, 0);
    EXPECT_TRUE(log->TakeSounds().empty());
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            EXPECT_NE(again.Block(0, x, y)->mState, BlockData::BlockState::Death) << x << "," << y;
}

struct ResetCase {
    const char* name;
    SBlockType kind;
    void (BlockData::*fire)();
    // Each time lies before the release of its explosion, so the hold is still counted when the
    // reset comes. For the line and bomb, 0.9 s falls between the rows and the columns.
    double at;  // the reset, half-way
};

TEST_F(Explosion, AStageResetHalfWayThroughEachExplosionLeavesNothingForTheNextBoard) {
    const std::vector<ResetCase> cases = {
        {"line", SBlockType::HLine, &BlockData::LinePang, 0.6},
        {"bomb", SBlockType::Bomb, &BlockData::BombPang, 0.12},
        {"line and line", SBlockType::VLine, &BlockData::LineLinePang, 0.6},
        {"line and bomb", SBlockType::HLine, &BlockData::LineBombPang, 0.9},
        {"two bombs", SBlockType::Bomb, &BlockData::BombBombPang, 0.5},
    };
    for (const ResetCase& c : cases) {
        SCOPED_TRACE(c.name);
        board.ClearMaps();
        BuildPlain();
        SetOff(Special(4, 4, c.kind), c.fire);
        RunSeconds(c.at);
        EXPECT_EQ(gm->iSpecialPang, 1);
        // Captured from before the reset through the run that follows, so a late release that
        // finds no hold would be seen by its message about iSpecialPang.
        engine::LogCapture capture;
        gm->ResetStage();  // the fixture's stage is not in the stage table: that is logged
        EXPECT_EQ(gm->iSpecialPang, 0);
        EXPECT_EQ(gm->chainGimCount, 0);
        BoardFixture again;
        again.AddMap(BoardFixture::NoMatchBlocks());
        again.Build();
        log->Clear();
        // Longer than the rest of any of these explosions, so a timer that had survived would have
        // fired by the end.
        RunSeconds(2.0);
        EXPECT_EQ(gm->iSpecialPang, 0);
        EXPECT_FALSE(capture.Contains("iSpecialPang"));
        EXPECT_TRUE(log->TakeSounds().empty());
        EXPECT_TRUE(log->bombBlasts.empty() && log->bombX2Blasts.empty() && log->comboPositions.empty());
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
                EXPECT_NE(again.Block(0, x, y)->mState, BlockData::BlockState::Death) << x << "," << y;
    }
}

TEST_F(Explosion, AReleaseWithNoHoldIsDroppedAndTheCounterStaysAtZero) {
    BuildPlain();
    // The counter must not go to -1, because the next blast would then raise it to 0 and the board
    // would be free to move during that blast.
    gm->EndSpecialPang("test");
    EXPECT_EQ(gm->iSpecialPang, 0);
}

TEST_F(Explosion, PairsCountTheChainUnlessTheClearShowHasBegun) {
    BuildPlain();
    // The pairs add to the chain in the call itself, so no frame has to run before the count is 2.
    Special(4, 4, SBlockType::HLine)->LineLinePang();
    Special(1, 7, SBlockType::VLine)->LineBombPang();
    EXPECT_EQ(gm->chainGimCount, 2);
    gm->mbShowStageClear = true;
    Special(7, 1, SBlockType::Bomb)->BombBombPang();
    // Time passes so that a late addition from the pair of bombs, started after the clear show
    // began, would also be noticed.
    RunSeconds(1.0);
    EXPECT_EQ(gm->chainGimCount, 2);
    SetOff(Special(7, 7, SBlockType::HLine), &BlockData::LinePang);  // a single blast leaves it to its caller
    EXPECT_EQ(gm->chainGimCount, 2);
    // The qualified name runs the stage screen's own part of the reset and leaves out the rest of
    // the stage reset.
    gm->StageScreenState::ResetForStage();
    EXPECT_EQ(gm->chainGimCount, 0);
}

// --- Projectiles ----------------------------------------------------------------------------------------

struct PieceCase {
    Direction dir;
    // A unit vector, multiplied below by the flight distance. For these pieces Up lowers y and
    // Down raises it.
    engine::Vector3 delta;
};

// A piece is followed through its whole life: set up but hidden, flying, then back in the pool
// with its state, kind and position cleared.
TEST_F(Explosion, ProjectilesFlyTheirWayAndGoBackToTheirPool) {
    BuildPlain();
    engine::GameObject* holder = engine::GameObject::Create("PangBlock", board.Root());
    // The pieces are handed back to this holder, so it must be set before any of them finishes its
    // flight.
    gm->mPoolPangBlockList = holder;
    const std::vector<PieceCase> cases = {{Direction::Left, {-1, 0, 0}},
                                          {Direction::Right, {1, 0, 0}},
                                          {Direction::Up, {0, -1, 0}},
                                          {Direction::Down, {0, 1, 0}}};
    for (const PieceCase& c : cases) {
        for (bool large : {false, true}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(c.dir)) + (large ? " large" : " line"));
            engine::GameObject* o = engine::GameObject::Create("Piece", holder);
            // The trail starts switched off, so finding it on later shows that the run turned it
            // on.
            engine::GameObject::Create("Trail", o)->SetActive(false);
            auto* piece = o->AddComponent<PangBlock>();
            o->SetActive(false);
            const engine::Vector3 from(10, 20, 0);
            o->SetLocalPosition(from);
            if (large) {
                piece->LingBombPangRun(BlockType::RedBlock, SBlockType::HLine, 3, 4, c.dir, false, 0.0f,
                                       true);
            } else {
                piece->Run(BlockType::RedBlock, SBlockType::HLine, 3, 4, c.dir, false, 0.0f, true);
            }
            EXPECT_EQ(o->Name(), "PangBlock_3x4");
            EXPECT_FALSE(o->ActiveSelf());  // delay 0: the next update
            EXPECT_EQ(piece->mState, PangBlock::PBlockState::Pang);
            // The two kinds of flight differ in distance as well as in duration, so each has its
            // own constant.
            const float d = large ? PangBlock::kLineBombFlight : PangBlock::kLineFlight;
            const engine::Vector3 end = from + c.delta * d;
            EXPECT_NEAR(piece->mTarget.x, end.x, 1e-4);
            EXPECT_NEAR(piece->mTarget.y, end.y, 1e-4);
            RunSeconds(0.02);
            EXPECT_TRUE(o->ActiveSelf());
            EXPECT_EQ(piece->mState, PangBlock::PBlockState::Move);
            if (!large) {
                EXPECT_TRUE(o->FindChild("Trail")->ActiveSelf());
            }
            // The flight must neither take nor release a hold. That belongs to the explosion, and
            // a piece that also released one would let the board move too early.
            const int held = gm->iSpecialPang;
            // Long enough for the whole flight of each kind, counted from a piece that is already
            // moving.
            RunSeconds(large ? 1.55 : 1.05);
            EXPECT_EQ(piece->mState, PangBlock::PBlockState::None);
            EXPECT_FALSE(o->ActiveSelf());
            EXPECT_EQ(piece->mSType, SBlockType::None);
            EXPECT_EQ(o->Parent(), holder);
            EXPECT_EQ(o->WorldPosition(), engine::Vector3());
            EXPECT_EQ(gm->iSpecialPang, held);
        }
    }
    auto* blast = engine::GameObject::Create("Blast", holder)->AddComponent<PangBlock>();
    blast->RunBomb(BlockType::RedBlock, SBlockType::Bomb, 1, 2, false, 5.0f, true);
    EXPECT_EQ(blast->GetGameObject()->Name(), "PangBomb_1x2");
    EXPECT_EQ(blast->mState, PangBlock::PBlockState::Bomb);
    // Two frames are enough to end the blast, even though 5.0 was passed to it.
    eng.RunFrames(2);
    EXPECT_EQ(blast->mState, PangBlock::PBlockState::None);
}

// --- Flinches -------------------------------------------------------------------------------------------

struct FlinchCase {
    const char* name;
    // A member of the board state, called through the manager, so one table can hold all four
    // flinches.
    void (BoardState::*flinch)(engine::GameObject*);
    double seconds;
    float end;
};

// Each flinch is run twice on the same object, first to its end and then cut off half-way, since a
// chain of steps can go wrong in either.
TEST_F(Explosion, TheFlinchesEndAtTheirScaleWithZUntouchedAndACancelledChainStops) {
    BuildPlain();
    const std::vector<FlinchCase> cases = {
        {"bomb", &BoardState::FlinchBlockBombpang, 0.25, 2.0f},
        {"double", &BoardState::FlinchBlockScaleDouble, 0.35, 1.0f},
        {"special", &BoardState::FlinchBlockScaleSBlock, 0.35, 1.0f},
        {"two bombs", &BoardState::FlinchBlockScaleBombBombPang, 0.6, 2.8f},
    };
    for (const FlinchCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* o = engine::GameObject::Create("Obj", board.Root());
        auto* base = engine::GameObject::Create("BaseImg", o)->AddComponent<engine::ui::UISprite>();
        base->depth = 14;
        bool zTouched = false;
        (gm->*c.flinch)(o);
        // Runs 0.05 s past the stated length, so the last step has been applied before the scale
        // is read.
        for (int f = 0; f < static_cast<int>((c.seconds + 0.05) / kStep); ++f) {
            eng.RunFrames(1);
            // The z scale is looked at in every frame, because a change that is undone by the end
            // would not be seen afterwards. This check applies to the special flinch alone.
            zTouched |= std::string(c.name) == "special" && o->LocalScale().z != 1.0f;
        }
        EXPECT_FALSE(zTouched);
        EXPECT_NEAR(o->LocalScale().x, c.end, 1e-4);
        EXPECT_NEAR(o->LocalScale().y, c.end, 1e-4);
        // The flinch of two bombs lowers the sprite from 14 to 13 as one of its steps, while the
        // others leave the depth alone.
        EXPECT_EQ(base->depth, std::string(c.name) == "two bombs" ? 13 : 14);

        // Cancelled half-way: no later step, no depth 13.
        o->SetLocalScale(engine::Vector3::One());
        base->depth = 14;
        (gm->*c.flinch)(o);
        RunSeconds(c.seconds / 2);
        // The chain is ended through its object. All of its remaining steps must go with it,
        // including the change of depth, and not just the one now running.
        engine::tween::TweenManager::Instance().Kill(o);
        const engine::Vector3 left = o->LocalScale();
        // A full length more is run, well past the time when the cancelled chain would have
        // finished.
        RunSeconds(c.seconds);
        EXPECT_EQ(o->LocalScale(), left);
        EXPECT_EQ(base->depth, 14);
    }
}

TEST_F(Explosion, ANewSpecialSquashesThroughTheBlocksOwnFeedback) {
    BuildPlain();
    BlockData* b = board.Block(0, 3, 3);
    engine::GameObject* o = b->GetGameObject();
    gm->Feedback().FlinchBlockScaleSBlock(b);
    RunSeconds(0.05);
    // At 0.05 s the block is at its widest and flattest, about 1.2 by 0.7. The tolerance allows
    // for a frame on either side of that moment.
    EXPECT_NEAR(o->LocalScale().x, 1.2f, 0.03f);
    EXPECT_NEAR(o->LocalScale().y, 0.7f, 0.03f);
    // 0.4 s in all, past the 0.35 s of the flinch, so the scale must be exactly one again and not
    // merely close.
    RunSeconds(0.35);
    EXPECT_EQ(o->LocalScale(), engine::Vector3::One());
}

TEST_F(Explosion, APooledBlockComesBackAtUnitScaleAndItsNormalDepth) {
    // 81 blocks fill the 9 by 9 board completely, so the pool has nothing else to hand out.
    board.SetPoolSize(81);  // the block handed back is the only free one
    BuildPlain();
    BlockData* b = board.Block(0, 2, 2);
    auto* base =
        engine::GameObject::Create("BaseImg", b->GetGameObject())->AddComponent<engine::ui::UISprite>();
    base->depth = 10;
    b->mBaseImg = base;
    // The normal depth is kept on the block itself, which is what lets the sprite be put back to
    // 10 after a flinch has changed it.
    b->miBaseImgDepth = 10;
    // A scale of 2.8 and a depth of 13 stand for a block that went back to the pool after a
    // two-bomb flinch, which ends without restoring either.
    b->GetGameObject()->SetLocalScale(engine::Vector3(2.8f, 2.8f, 2.8f));
    base->depth = 13;
    b->Delete(true);
    BlockData* again = gm->GetBlockDataRingBuffer();
    ASSERT_EQ(again, b);
    EXPECT_EQ(b->GetGameObject()->LocalScale(), engine::Vector3::One());
    EXPECT_EQ(base->depth, 10);
}

}  // namespace
