// The match pass on boards from text pictures: which runs it finds, the code it writes on each cell,
// where special blocks are born and of which kind, which members fly into them and which blocks die.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "RulesFixture.h"

namespace {

using S = SBlockType;

// One board and all that a single match pass must leave on it. A cell listed in births, members or
// dead is checked for that fate, and a block in none of them must still be waiting, so a forgotten
// cell fails the case.
struct MatchCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold
    // letters, digits or underscores alone.
    const char* name;
    std::map<int, std::string> blocks;  // on the inert background
    // Appended to the text of the blocks as it stands, so it has to be complete layer text or
    // empty.
    std::string layers;                 // further layers of the picture
    // The first goes to miMovedIdx1 and the second to miMovedIdx2; a missing one becomes -1, so an
    // empty list stands for a match made by falling blocks.
    std::vector<int> moved;             // the swapped cells
    // Runs along a row and runs along a column, counted apart: an L is one of each.
    size_t xRuns, yRuns;
    std::map<int, int> codes;  // maMatch of these cells (every other cell holds 0)
    std::map<int, S> births;   // waiting to turn into the kind once their members arrive
    // Each birth is compared with this whole set, so a case with two births that gather different
    // members can't be written here.
    std::set<int> members;     // flying into a birth
    // Blocks that die where they stand, whether or not the pass also has a birth.
    std::set<int> dead;        // dying
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of MatchCase;
// without it a failing case would be printed as raw bytes.
void PrintTo(const MatchCase& c, std::ostream* os) {
    *os << c.name;
}

// The table is built outside any fixture and needs cell indices too. They run row by row on the 9
// by 9 board: (4,1) is 1 * 9 + 4 = 13, which the checks take apart again with % 9 and / 9.
int At(int x, int y) {
    return GameManager::GetIdx(x, y);
}

// The codes add up. A row of n writes n * 100 + 1, a column n * 10 + 2, and a crossing holds the
// sum, 301 + 32 = 333. A birth adds 1000 for a vertical line, 2000 for a horizontal one, 3000 for
// a bomb and 5000 for a colour bomb, then 3 on a swapped cell or 5 on a spot chosen without a
// swap; a crossing adds neither. So a swapped row of four has 401 + 1000 + 3 = 1404 at its birth,
// a fallen one 1406, and an L's corner 3333.
const MatchCase kCases[] = {
    {"SixInARowMakeOneRunOfFive",
     {{At(0, 4), "R"}, {At(1, 4), "R"}, {At(2, 4), "R"}, {At(3, 4), "R"}, {At(4, 4), "R"}, {At(5, 4), "R"}},
     "",
     {},
     1,
     0,
     // No swapped cell: the spot is the first plain cell, and a run of five makes a colour bomb.
     {{At(0, 4), 5506}, {At(1, 4), 501}, {At(2, 4), 501}, {At(3, 4), 501}, {At(4, 4), 501}},
     {{At(0, 4), S::ColorBomb}},
     {At(1, 4), At(2, 4), At(3, 4), At(4, 4)},
     {}},
    {"TwoKindsSideBySideAreBothFound",
     {{At(0, 2), "R"}, {At(1, 2), "R"}, {At(2, 2), "R"}, {At(3, 2), "P"}, {At(4, 2), "P"}, {At(5, 2), "P"}},
     "",
     {},
     2,
     0,
     {{At(0, 2), 301}, {At(1, 2), 301}, {At(2, 2), 301}, {At(3, 2), 301}, {At(4, 2), 301}, {At(5, 2), 301}},
     {},
     {},
     {At(0, 2), At(1, 2), At(2, 2), At(3, 2), At(4, 2), At(5, 2)}},
    {"ASwappedRunOfFourMakesAVerticalLineOnTheSwappedCell",
     {{At(1, 4), "R"}, {At(2, 4), "R"}, {At(3, 4), "R"}, {At(4, 4), "R"}},
     "",
     {At(3, 4), At(3, 3)},
     1,
     0,
     {{At(1, 4), 401}, {At(2, 4), 401}, {At(3, 4), 1404}, {At(4, 4), 401}},
     {{At(3, 4), S::VLine}},
     {At(1, 4), At(2, 4), At(4, 4)},
     {}},
    {"AFallingRunOfFourMakesItsLineOnItsFirstPlainCell",
     {{At(1, 4), "R"}, {At(2, 4), "R"}, {At(3, 4), "R"}, {At(4, 4), "R"}},
     BoardFixture::Grid("back", {{At(1, 4), "11"}}),  // a slate under the first
     {},
     1,
     0,
     {{At(1, 4), 401}, {At(2, 4), 1406}, {At(3, 4), 401}, {At(4, 4), 401}},
     {{At(2, 4), S::VLine}},
     {At(1, 4), At(3, 4), At(4, 4)},
     {}},
    {"AFallingRunOfFourOnNoPlainCellMakesItsLineOnItsFirstCell",
     {{At(1, 4), "R"}, {At(2, 4), "R"}, {At(3, 4), "R"}, {At(4, 4), "R"}},
     BoardFixture::Grid("back", {{At(1, 4), "11"}, {At(2, 4), "11"}, {At(3, 4), "11"}, {At(4, 4), "11"}}),
     {},
     1,
     0,
     {{At(1, 4), 1406}, {At(2, 4), 401}, {At(3, 4), 401}, {At(4, 4), 401}},
     {{At(1, 4), S::VLine}},
     {At(2, 4), At(3, 4), At(4, 4)},
     {}},
    {"ASwappedColumnOfFourMakesAHorizontalLine",
     {{At(4, 1), "R"}, {At(4, 2), "R"}, {At(4, 3), "R"}, {At(4, 4), "R"}},
     "",
     {At(4, 2), At(5, 2)},
     0,
     1,
     {{At(4, 1), 42}, {At(4, 2), 2045}, {At(4, 3), 42}, {At(4, 4), 42}},
     {{At(4, 2), S::HLine}},
     {At(4, 1), At(4, 3), At(4, 4)},
     {}},
    {"AnLMakesABombAtItsCorner",
     {{At(2, 2), "R"}, {At(2, 3), "R"}, {At(2, 4), "R"}, {At(3, 4), "R"}, {At(4, 4), "R"}},
     "",
     {},
     1,
     1,
     {{At(2, 2), 32}, {At(2, 3), 32}, {At(2, 4), 3333}, {At(3, 4), 301}, {At(4, 4), 301}},
     {{At(2, 4), S::Bomb}},
     {At(2, 2), At(2, 3), At(3, 4), At(4, 4)},
     {}},
    {"ATMakesABombWhereItsStemMeetsItsBar",
     {{At(1, 4), "R"}, {At(2, 4), "R"}, {At(3, 4), "R"}, {At(2, 5), "R"}, {At(2, 6), "R"}},
     "",
     {},
     1,
     1,
     {{At(1, 4), 301}, {At(2, 4), 3333}, {At(3, 4), 301}, {At(2, 5), 32}, {At(2, 6), 32}},
     {{At(2, 4), S::Bomb}},
     {At(1, 4), At(3, 4), At(2, 5), At(2, 6)},
     {}},
    {"AFiveCrossedByAThreeMakesAColourBomb",
     {{At(0, 4), "R"},
      {At(1, 4), "R"},
      {At(2, 4), "R"},
      {At(3, 4), "R"},
      {At(4, 4), "R"},
      {At(2, 5), "R"},
      {At(2, 6), "R"}},
     "",
     {},
     1,
     1,
     {{At(0, 4), 501},
      {At(1, 4), 501},
      {At(2, 4), 5533},
      {At(3, 4), 501},
      {At(4, 4), 501},
      {At(2, 5), 32},
      {At(2, 6), 32}},
     {{At(2, 4), S::ColorBomb}},
     {At(0, 4), At(1, 4), At(3, 4), At(4, 4), At(2, 5), At(2, 6)},
     {}},
    {"ASpecialWhereANewOneIsBornTakesTheNewKindAndALineMemberGoesOffInPlace",
     // A red bomb stands on the swapped cell; a red horizontal line is one of the members.
     {{At(1, 4), "3"}, {At(2, 4), "R"}, {At(3, 4), "4"}, {At(4, 4), "R"}},
     "",
     {At(3, 4), At(3, 5)},
     1,
     0,
     {{At(1, 4), 401}, {At(2, 4), 401}, {At(3, 4), 1404}, {At(4, 4), 401}},
     {{At(3, 4), S::VLine}},
     {At(2, 4), At(4, 4)},
     {At(1, 4)}},
    {"AMemberBehindAnEmptyCellIsPassedOverAndTheOnesBeyondItFlyIn",
     // A swapped column of four; to the right of its foot a gap, then a run of three.
     {{At(4, 1), "R"},
      {At(4, 2), "R"},
      {At(4, 3), "R"},
      {At(4, 4), "R"},
      {At(5, 4), "_"},
      {At(6, 4), "R"},
      {At(7, 4), "R"},
      {At(8, 4), "R"}},
     "",
     {At(4, 4), At(4, 5)},
     1,
     1,
     {{At(4, 1), 42},
      {At(4, 2), 42},
      {At(4, 3), 42},
      {At(4, 4), 2045},
      {At(6, 4), 301},
      {At(7, 4), 301},
      {At(8, 4), 301}},
     {{At(4, 4), S::HLine}},
     {At(4, 1), At(4, 2), At(4, 3), At(7, 4), At(8, 4)},
     {At(6, 4)}},
    {"AThreeAloneMakesNothingAndTheBlocksBesideAreLeft",
     {{At(3, 0), "R"}, {At(3, 1), "R"}, {At(3, 2), "R"}, {At(4, 2), "R"}, {At(3, 4), "R"}},
     "",
     {},
     0,
     1,
     {{At(3, 0), 32}, {At(3, 1), 32}, {At(3, 2), 32}},
     {},
     {},
     {At(3, 0), At(3, 1), At(3, 2)}},
};

class Match : public RulesFixture, public ::testing::WithParamInterface<MatchCase> {};

// Runs one pass straight on the built board, without the game loop, so the states are those the
// pass itself leaves, before any block has flown or been removed.
TEST_P(Match, FindsTheRunsBirthsMembersAndDeaths) {
    const MatchCase& c = GetParam();
    Build(Blocks(c.blocks) + c.layers);
    // Set before the pass because a swapped cell decides where a run of four puts its special:
    // with (3,4) swapped the line is born there, without a swap on the first plain cell of the
    // run.
    gm->miMovedIdx1 = c.moved.size() > 0 ? c.moved[0] : -1;
    gm->miMovedIdx2 = c.moved.size() > 1 ? c.moved[1] : -1;
    const int pass = gm->miCheckMatchCount;
    gm->CheckMatch();
    // The count goes up once per pass, not once per run found.
    EXPECT_EQ(gm->miCheckMatchCount, pass + 1);
    EXPECT_EQ(gm->mXMatchList.size(), c.xRuns);
    EXPECT_EQ(gm->mYMatchList.size(), c.yRuns);
    // This flag is for a birth that no member can fly into; each birth in the table has at least
    // one flying member, so it must stay down.
    EXPECT_FALSE(gm->isTombChildZero);
    for (int idx = 0; idx < 81; ++idx) {
        SCOPED_TRACE("cell " + std::to_string(idx % 9) + "," + std::to_string(idx / 9));
        const auto code = c.codes.find(idx);
        // Cells the case doesn't list must hold 0. That is what shows the sixth red of six in a
        // row, at (5,4), being left out of the run of five.
        EXPECT_EQ(gm->maMatch[idx % 9][idx / 9], code == c.codes.end() ? 0 : code->second);
        const BlockData* b = BlockAt(idx);
        if (!b) continue;  // a cell left empty by the picture
        // Looked up before the other sets, as the birth cell is part of the run but must neither
        // fly nor die. It still has its old kind here; the new one is held in mWaitSBlockType
        // until the members arrive.
        if (const auto birth = c.births.find(idx); birth != c.births.end()) {
            EXPECT_TRUE(b->mbWaitChange);
            EXPECT_EQ(b->mWaitSBlockType, birth->second);
            EXPECT_TRUE(b->isTombBlock);
            EXPECT_TRUE(b->isMachingtrue);
            // The birth carries the number of the pass that made it, which is why the count is
            // read after CheckMatch.
            EXPECT_EQ(b->miProtectCount, gm->miCheckMatchCount);
            EXPECT_NE(b->mState, BS::Death);
            // Children in any other state are left out, so a member that goes off in place, like
            // the line block at (1,4), is expected under dead and not here.
            std::set<int> flying;
            for (const BlockData* m : b->mTombChildList)
                if (m->mState == BS::GoTomb) flying.insert(m->miCellIdx);
            EXPECT_EQ(flying, c.members);
        } else if (c.members.count(idx)) {
            EXPECT_EQ(b->mState, BS::GoTomb);
            EXPECT_TRUE(b->isTombBlock && b->isMachingtrue && b->NomalPang);
        } else if (c.dead.count(idx)) {
            // Besides plain runs of three, this covers the red at (6,4) just behind the gap: it
            // dies in place while (7,4) and (8,4) beyond it fly to the birth.
            EXPECT_EQ(b->mState, BS::Death);
        } else {
            // Also reached by reds that touch a run without being in it, such as (4,2) beside the
            // column of three and (3,4) past the block below it.
            EXPECT_EQ(b->mState, BS::Wait);
            EXPECT_FALSE(b->mbWaitChange);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, Match, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MatchCase>& info) { return info.param.name; });

// For what a table row can't state: several passes, sounds and missions, covers, more than one
// map, and queries that need no pass.
class MatchPass : public RulesFixture {};

TEST_F(MatchPass, ABirthWhoseMembersAreAllCoveredTurnsSpecialAtOnce) {
    // The swapped red's three partners stand covered: none can fly in, each hit takes the cover. The
    // two beside the birth stand in prisons, which the birth's splash does not break (it would ice).
    Build(Blocks({{At(1, 4), "R"}, {At(2, 4), "R"}, {At(3, 4), "R"}, {At(4, 4), "R"}}) +
          Layer("front", {{At(1, 4), "20"}, {At(2, 4), "18"}, {At(4, 4), "18"}}));
    gm->miMovedIdx1 = At(3, 4);
    gm->CheckMatch();
    BlockData* birth = BlockAt(At(3, 4));
    // The kind is already in mSType, not waiting in mWaitSBlockType: with nobody flying in, no
    // arrival would ever trigger the change.
    EXPECT_EQ(birth->mSType, S::VLine);
    EXPECT_FALSE(birth->mbWaitChange);
    EXPECT_FALSE(birth->isTombBlock);
    EXPECT_TRUE(birth->mTombChildList.empty());
    // The loop relies on this flag: no block dies here, so the board looks settled, and without it
    // the swap would be sent back instead of taken as a move.
    EXPECT_TRUE(gm->isTombChildZero);
    for (int x : {1, 2, 4}) {
        EXPECT_NE(BlockAt(At(x, 4))->mState, BS::Death) << x;
        EXPECT_EQ(board.Cell(0, x, 4)->mFType, TileType::None) << x;
    }
}

TEST_F(MatchPass, MoveBoxesLineUpAndSpreadJewelTilesButAreNotChanged) {
    const std::string boxes = std::to_string(static_cast<int>(BlockType::MoveBox));
    Build(
        Blocks({{At(1, 4), boxes}, {At(2, 4), boxes}, {At(3, 4), boxes}}) + Layer("back", {{At(2, 4), "9"}}),
        {7, 0, 0});
    gm->CheckMatch();
    ASSERT_EQ(gm->mXMatchList.size(), 1u);
    // The boxes get the same code as a coloured run of three but stay in Wait. Only (2,4) began as
    // a jewel tile, so (1,4) and (3,4) were turned by the run.
    for (int x : {1, 2, 3}) {
        EXPECT_EQ(gm->maMatch[x][4], 301) << x;
        EXPECT_EQ(BlockAt(At(x, 4))->mState, BS::Wait) << x;
        EXPECT_EQ(board.Cell(0, x, 4)->mBType, TileType::JewelTile) << x;
    }
}

TEST_F(MatchPass, ARunTouchingAJewelTileTurnsItsPlainCellsIntoJewelTilesWithAMissionOnly) {
    for (bool mission : {true, false}) {
        SCOPED_TRACE(mission);
        // Both rounds use the same board, so the map of the first has to go before the second is
        // built.
        board.ClearMaps();
        Build(Blocks({{At(1, 4), "R"},
                      {At(2, 4), "R"},
                      {At(3, 4), "R"},
                      {At(4, 2), "P"},
                      {At(4, 3), "P"},
                      {At(4, 4), "P"}}) +
                  Layer("back", {{At(1, 4), "9"}}),
              {mission ? 7 : 1, 0, 0});
        gm->CheckMatch();
        const TileType plain = mission ? TileType::JewelTile : TileType::Normal;
        EXPECT_EQ(board.Cell(0, 2, 4)->mBType, plain);
        EXPECT_EQ(board.Cell(0, 3, 4)->mBType, plain);
        // The purple column touches no jewel tile.
        for (int y : {2, 3, 4}) EXPECT_EQ(board.Cell(0, 4, y)->mBType, TileType::Normal);
        // Two and not three: (1,4) is a jewel tile from the start, so only (2,4) and (3,4) change,
        // and each change reports one mission step and plays one sound.
        const int turned = mission ? 2 : 0;
        EXPECT_EQ(log->TakeMissions(), std::vector<MissionType>(turned, MissionType::JewelTile));
        const auto sounds = log->TakeSounds();
        EXPECT_EQ(sounds.count("Effect_Pang_JewelTile") ? sounds.at("Effect_Pang_JewelTile") : 0, turned);
    }
}

TEST_F(MatchPass, TheMatchSoundPlaysOnEveryThirdDyingBlockAcrossPassesAndStages) {
    Build(Blocks({{At(0, 2), "R"},
                  {At(1, 2), "R"},
                  {At(2, 2), "R"},
                  {At(3, 2), "P"},
                  {At(4, 2), "P"},
                  {At(5, 2), "P"},
                  {At(6, 2), "R"},
                  {At(7, 2), "R"},
                  {At(8, 2), "R"}}));
    // Starting off zero shows that the pass carries on from the kept count instead of beginning
    // its own.
    gm->iNormalPangSoundCnt = 1;
    gm->CheckMatch();
    // Nine deaths from a count of 1: the 2nd, 5th and 8th play.
    EXPECT_EQ(log->TakeSounds(), (HitLog::Sounds{{"Effect_MatchingBlock_Normal", 3}}));
    // The count wraps at each sound: 1 + 9 = 10 is three full rounds of three with 1 left over.
    EXPECT_EQ(gm->iNormalPangSoundCnt, 1);
    // The qualified name runs the reset of RulesState itself, not an override in a derived class.
    gm->RulesState::ResetForStage();
    EXPECT_EQ(gm->iNormalPangSoundCnt, 1);
}

TEST_F(MatchPass, ABoardWithoutRunsIsLeftAsItWas) {
    Build(Blocks({}));
    for (int pass = 0; pass < 3; ++pass) gm->CheckMatch();
    // A pass that finds nothing is counted as well.
    EXPECT_EQ(gm->miCheckMatchCount, 3);
    EXPECT_TRUE(gm->mXMatchList.empty());
    EXPECT_TRUE(gm->mYMatchList.empty());
    for (int idx = 0; idx < 81; ++idx) {
        EXPECT_EQ(gm->maMatch[idx % 9][idx / 9], 0);
        // No null check is needed: the background alone puts a block on each of the 81 cells.
        EXPECT_EQ(BlockAt(idx)->mState, BS::Wait);
    }
}

// The second place is the telling one: with it out, one red is left on one side and two on the
// other, so neither side reaches three.
TEST_F(MatchPass, ArtifactsCastellaBubblesAndScrollsBreakARun) {
    // Four reds in a row, the second each time on or under something that takes it out of the run.
    const struct {
        const char* what;
        std::string layer;
        std::string block;
    } cases[] = {
        {"bubble", Layer("front", {{At(2, 4), "101"}}), "R"},
        {"castella", Layer("front", {{At(2, 4), "110"}}), "R"},
        {"artifact", "", std::to_string(static_cast<int>(BlockType::Artifact))},
        {"colour bomb", "", "K"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        board.ClearMaps();
        Build(Blocks({{At(1, 4), "R"}, {At(2, 4), c.block}, {At(3, 4), "R"}, {At(4, 4), "R"}}) + c.layer);
        gm->CheckMatch();
        EXPECT_TRUE(gm->mXMatchList.empty());
        EXPECT_EQ(BlockAt(At(3, 4))->mState, BS::Wait);
    }
}

// --- The jewel-tile queries ---------------------------------------------------------------------------

TEST_F(MatchPass, TheJewelQueriesSearchTheBlastAreasOfTheMapBeingPlayed) {
    // A jewel tile at (4,4); blocks at various distances from it.
    Build(Blocks({{At(4, 0), "R"}, {At(6, 4), "P"}, {At(7, 1), "R"}, {At(4, 4), "P"}}) +
              Layer("back", {{At(4, 4), "9"}}),
          {7, 0, 0});
    const BlockData* above = BlockAt(At(4, 0));   // same column, 4 rows up
    const BlockData* beside = BlockAt(At(6, 4));  // same row, 2 columns right
    const BlockData* far = BlockAt(At(7, 1));     // 3 columns and 3 rows away
    struct Single {
        const BlockData* block;
        S type;
        bool found;
    };
    // The jewel tile is at (4,4). From (4,0) only the column reaches it; from (6,4) the row does,
    // and so does a bomb, two cells away. A colour bomb goes by colour, not distance: a purple
    // lies on the tile, so the purple block finds it and the red ones don't. Count has no area to
    // search.
    const Single singles[] = {
        {above, S::VLine, true},    {above, S::HLine, false},     {above, S::Bomb, false},
        {beside, S::HLine, true},   {beside, S::Bomb, true},      {beside, S::VLine, false},
        {far, S::Bomb, false},      {beside, S::ColorBomb, true},  // the purple on the jewel tile
        {far, S::ColorBomb, false}, {far, S::Count, false},
    };
    for (const auto& s : singles)
        EXPECT_EQ(gm->IsExistJewelTileBlockInSBlockPang(s.block, s.type), s.found)
            << s.block->miCellIdx << " " << static_cast<int>(s.type);
    struct Pair {
        const BlockData* block;
        SPangType type;
        bool found;
    };
    // A line with a bomb covers three rows and three columns: from (5,1) columns 4 to 6 include
    // the tile, from (7,1) columns 6 to 8 and rows 0 to 2 miss it. Two bombs reach three cells
    // straight and (2,1) aslant, but not (2,2). Two colour bombs take the whole board, so even the
    // far block finds the tile.
    const Pair pairs[] = {
        {above, SPangType::LineX2, true},
        {far, SPangType::LineX2, false},
        {BlockAt(At(5, 1)), SPangType::LineBomb, true},  // column 4 is one of its three
        {far, SPangType::LineBomb, false},
        {BlockAt(At(4, 1)), SPangType::BombX2, true},   // 3 up
        {BlockAt(At(6, 6)), SPangType::BombX2, false},  // a corner of the square
        {BlockAt(At(6, 5)), SPangType::BombX2, true},
        {far, SPangType::ColorBombX2, true},
        {beside, SPangType::LineColorBomb, true},
        {far, SPangType::BombColorBomb, false},
        {beside, SPangType::ColorBomb, true},
        {above, SPangType::None, false},
    };
    for (const auto& p : pairs)
        EXPECT_EQ(gm->IsExistbJewelTileBlockInSpecialPang(p.block, p.type), p.found)
            << p.block->miCellIdx << " " << static_cast<int>(p.type);
}

// With a jewel mission both would be yes: (4,0) shares the tile's column, and two colour bombs
// search everywhere.
TEST_F(MatchPass, TheJewelQueriesAnswerNoWithoutAJewelMission) {
    Build(Blocks({{At(4, 0), "R"}}) + Layer("back", {{At(4, 4), "9"}}));
    EXPECT_FALSE(gm->IsExistJewelTileBlockInSBlockPang(BlockAt(At(4, 0)), S::VLine));
    EXPECT_FALSE(gm->IsExistbJewelTileBlockInSpecialPang(BlockAt(At(4, 0)), SPangType::ColorBombX2));
}

TEST_F(MatchPass, AColourBombsJewelQueryAsksOnlyTheBlocksOfTheMapBeingPlayed) {
    // The first map has its jewel tile under a blue and its purple on a plain cell; the second map
    // has a purple on that same cell.
    board.AddMap(Blocks({{At(0, 0), "P"}, {At(4, 4), "B"}}) + Layer("back", {{At(4, 4), "9"}}))
        .m_ListMissionType = {7, 0, 0};
    board.AddMap(Blocks({{At(4, 4), "P"}}));
    gm = &board.Build();
    // The 0 picks the first map, the one being played; cell indices repeat from map to map.
    const BlockData* purple = gm->GetBlockData(0, At(0, 0));
    // Were the second map's purple at (4,4) searched too, its index would match the first map's
    // jewel tile and give a false yes.
    EXPECT_FALSE(gm->IsExistJewelTileBlockInSBlockPang(purple, S::ColorBomb));
    EXPECT_FALSE(gm->IsExistbJewelTileBlockInSpecialPang(purple, SPangType::LineColorBomb));
    // Two colour bombs ask for no colour, so the tile under the blue counts. This shows the tile
    // can be found, and that the two answers above are no because of the colour.
    EXPECT_TRUE(gm->IsExistbJewelTileBlockInSpecialPang(purple, SPangType::ColorBombX2));
}

}  // namespace
