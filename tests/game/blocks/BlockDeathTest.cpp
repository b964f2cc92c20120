// A hit on a block by its kind (BlockDeath), the splash onto the four neighbours (Splash), and the
// block's looks (BlockFeedback), on boards built from text pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BlockWorld.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "game/board/HitLog.h"
#include "support/GameFakes.h"
#include "ui/TweenScale.h"
#include "ui/UISpriteAnimation.h"

namespace {

using BT = BlockType;
using TT = TileType;
using S = BlockData::BlockState;

// The sounds a block's hit plays itself (the cell's tiles have their own).
const std::set<std::string> kBlockSounds = {
    "Effect_Pang_Marble_On",     "Effect_Pang_Marble_Off",    "Effect_Pang_Letter_Lock",
    "Effect_Pang_Letter_Unlock", "Effect_Pang_Bubble_Cancer", "Effect_Pang_Bubble_Cancer_SpreadBubble",
    "Effect_Pang_InkCan",        "Effect_Pang_Castella",      "Effect_MatchingLine",
    "Effect_MatchingBomb",       "Effect_MatchingColorBomb",  "Effect_Pang_DisBlock",
    "Effect_Pang_Compass",       "Effect_Pang_Artifact",
};

// Base fixture for the block tests: BuildWith puts a board together and hooks a HitLog to it, the
// test then hits blocks by hand, and the log and the score difference tell what the hits did. The
// log is made from one GameManager, so it is dropped before a board is built and made anew
// afterwards. Tests that build the board themselves follow the same order where they need the log.
class DeathBoard : public HitFixture {
  protected:
    // A board of plain colours without a run, the kinds given placed on it; missions set before it is
    // built.
    void BuildWith(const std::vector<CodeAt>& blocks, const std::vector<CodeAt>& front = {},
                   const std::vector<int>& missions = {0, 0, 0}, std::array<int, 3> values = {},
                   std::array<int, 3> counts = {}) {
        // Plain puts the given blocks first and fills the other cells, so the picture covers the
        // whole 9 by 9 board. The front layer lists just the cells named.
        std::string picture = LayerPicture("blocks", Plain(blocks));
        picture += LayerPicture("front", front);
        // The old log has to go before Build, since it is tied to the manager of the board before.
        Quiet();
        MapData& map = board.AddMap(picture);
        map.m_ListMissionType = missions;
        map.miM_Value = values;
        map.miM_Count = counts;
        gm = &board.Build();
        Listen();
        // Both blast counters start from zero, so a hit is judged on a board at rest; a non-zero
        // iSpecialPang holds the falls back.
        gm->iSpecialPang = 0;
        gm->iColorBombPang = 0;
    }
    // A pattern of the four colours with no three alike in a row, the given codes over it.
    static std::vector<CodeAt> Plain(const std::vector<CodeAt>& over) {
        // The order matters for the index below: R is 0, O is 1, Y is 2 and G is 3.
        static const char* kColours[] = {"R", "O", "Y", "G"};
        std::vector<CodeAt> out = over;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) {
                // Cells already in the given list are left out, so a code placed by the test is
                // not followed by a second entry for the same cell.
                const bool taken = std::any_of(over.begin(), over.end(),
                                               [&](const CodeAt& c) { return c.x == x && c.y == y; });
                // Odd rows are shifted by two colours. Row 0 reads R O Y G R and row 1 reads Y G R
                // O Y, so a column swaps between two colours and no two direct neighbours match.
                // (4, 4) gives (4 + 0) % 4 = 0, red; (4, 5) gives (4 + 2) % 4 = 2, yellow. Codes
                // laid over the pattern can still make a run, so place them with care.
                if (!taken) out.push_back({x, y, kColours[(x + 2 * (y % 2)) % 4]});
            }
        return out;
    }
    // The log of the hits, and the points they score counted from here, on the board just built; Quiet
    // takes the log off.
    void Listen() {
        log = std::make_unique<HitLog>(*gm);
        pointsFrom = gm->miTargetScore;
    }
    void Quiet() { log.reset(); }
    BlockData* Block(int x, int y) const { return gm->GetBlockData(GameManager::GetIdx(x, y)); }
    // Empties the log's sounds and keeps those in kBlockSounds, one entry for each play. Since the
    // log is emptied, a second call reports just what was played after the first. The result is in
    // key order, not in the order of playing, so expected lists must be sorted by key.
    std::vector<std::string> BlockSounds() {
        std::vector<std::string> out;
        for (const auto& [key, n] : log->TakeSounds())
            if (kBlockSounds.count(key))
                for (int i = 0; i < n; ++i) out.push_back(key);
        return out;
    }
    // The points earned since Listen.
    int Points() const { return gm->miTargetScore - pointsFrom; }
    // The score when Listen last ran; Points subtracts it, so points from before the hits do not
    // count.
    int pointsFrom = 0;
};

// --- The per-kind table ---------------------------------------------------------------------------------

class BlockDeath : public DeathBoard {};

// Builds a fresh board for each row with the block on (4, 4) under the row's cover, hits it the
// given number of times, then compares state, kind, cell, missions, sounds, points and counters.
// In these rows a hit scores 10 when it has the effect or is taken by the ice, and 0 otherwise.
TEST_F(BlockDeath, EachKindByCoverAndFlags) {
    const struct Case {
        const char* name;
        BT kind;
        TT cover;
        // Passed as the first argument of Death. Without it the obstacle's hits make no sound
        // here, while marbles and letters are still heard.
        bool bEffect;
        int hits;
        // What the hits leave.
        bool dies;
        // The kind the block holds after the last hit. A dead block keeps its last kind: DisBLv02
        // hit twice goes to DisBLv01 and dies as that.
        BT after;
        // Read together with dies, so on a row whose block survives, the cell is expected to stay
        // filled whatever stands here.
        bool refill;
        std::vector<MissionType> flights;
        // Sorted by key, as BlockSounds returns them.
        std::vector<std::string> sounds;
        int points;
    } cases[] = {
        {"plain with effect", BT::RedBlock, TT::None, true, 1, true, BT::RedBlock, true, {}, {}, 10},
        {"plain without effect", BT::RedBlock, TT::None, false, 1, true, BT::RedBlock, true, {}, {}, 0},
        {"plain under ice", BT::RedBlock, TT::BlindLv2, false, 1, false, BT::RedBlock, true, {}, {}, 10},
        {"DisBLv03 under ice", BT::DisBLv03, TT::BlindLv2, false, 1, false, BT::DisBLv03, true, {}, {}, 10},
        {"DisBLv04 drops a level", BT::DisBLv04, TT::None, true, 1, false, BT::DisBLv03, true, {}, {}, 10},
        {"DisBLv02 drops a level",
         BT::DisBLv02,
         TT::None,
         true,
         1,
         false,
         BT::DisBLv01,
         true,
         {},
         {"Effect_Pang_DisBlock"},
         10},
        {"DisBLv02 hit twice",
         BT::DisBLv02,
         TT::None,
         false,
         2,
         true,
         BT::DisBLv01,
         true,
         {MissionType::DisBlock},
         {},
         0},
        {"DisColor goes",
         BT::DisColor_Blue,
         TT::None,
         true,
         1,
         true,
         BT::DisColor_Blue,
         true,
         {MissionType::DisBlock},
         {"Effect_Pang_DisBlock"},
         10},
        {"dull marble lit",
         BT::MarbleLv1_Off,
         TT::None,
         false,
         1,
         false,
         BT::MarbleLv1_On,
         false,
         {},
         {"Effect_Pang_Marble_Off"},
         0},
        {"dull marble lit, hit again",
         BT::MarbleLv1_Off,
         TT::None,
         false,
         2,
         true,
         BT::MarbleLv1_On,
         true,
         {MissionType::Marble},
         {"Effect_Pang_Marble_Off", "Effect_Pang_Marble_On"},
         0},
        {"lit marble under ice",
         BT::MarbleLv1_On,
         TT::BlindLv2,
         false,
         1,
         false,
         BT::MarbleLv1_On,
         true,
         {},
         {"Effect_Pang_Marble_On"},
         10},
        {"big marble", BT::MarbleLv2_On, TT::None, true, 1, false, BT::MarbleLv2_On, true, {}, {}, 10},
        {"letter unlocked",
         BT::Letter_Lock,
         TT::None,
         false,
         1,
         false,
         BT::Letter_Unlock,
         true,
         {},
         {"Effect_Pang_Letter_Lock"},
         0},
        {"locked letter under ice",
         BT::Letter_Lock,
         TT::BlindLv2,
         false,
         1,
         false,
         BT::Letter_Lock,
         true,
         {},
         {},
         10},
        {"unlocked letter under ice",
         BT::Letter_Unlock,
         TT::BlindLv2,
         false,
         1,
         false,
         BT::Letter_Unlock,
         true,
         {},
         {"Effect_Pang_Letter_Unlock"},
         10},
        {"unlocked letter",
         BT::Letter_Unlock,
         TT::None,
         false,
         1,
         true,
         BT::Letter_Unlock,
         true,
         {MissionType::Letter},
         {"Effect_Pang_Letter_Unlock"},
         0},
        {"compass",
         BT::Compass,
         TT::None,
         true,
         1,
         true,
         BT::Compass,
         true,
         {MissionType::Compass},
         {"Effect_Pang_Compass"},
         10},
        {"compass under ice", BT::Compass, TT::BlindLv2, false, 1, false, BT::Compass, true, {}, {}, 10},
        {"artifact",
         BT::Artifact,
         TT::None,
         true,
         1,
         true,
         BT::Artifact,
         true,
         {MissionType::Artifact},
         {"Effect_Pang_Artifact"},
         10},
        {"artifact B under ice",
         BT::Artifact_B,
         TT::BlindLv2,
         false,
         1,
         false,
         BT::Artifact_B,
         true,
         {},
         {},
         10},
        {"horizontal line", BT::RedBlock_H, TT::None, true, 1, true, BT::RedBlock, true, {}, {}, 10},
        {"bomb",
         BT::RedBlock_B,
         TT::None,
         true,
         1,
         true,
         BT::RedBlock,
         true,
         {},
         {"Effect_MatchingBomb"},
         10},
        {"move box", BT::MoveBox, TT::None, false, 1, true, BT::MoveBox, true, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the map of the row before, so the map added next is the one played.
        board.ClearMaps();
        BuildWith({{4, 4, Code(c.kind)}}, {{4, 4, Code(c.cover)}});
        BlockData* b = Block(4, 4);
        ASSERT_NE(b, nullptr);
        // Anything logged while the board was set up is thrown away, so the lists hold the hits'
        // own events.
        log->Clear();
        // The counters are compared as differences from here, so their starting values do not
        // matter.
        const int moves = gm->miMoveCount, disBlocks = gm->miMissionDisBlockCount;
        const int treasure = gm->miMissionFindTreasureCount;
        for (int i = 0; i < c.hits; ++i) {
            // The flag lets a block count for its missions once. It is cleared so that the second
            // hit of a row, such as the lit marble's, is free to send its mission.
            b->mbCheckMissionDone = false;
            b->Death(c.bEffect, false, false, false);
            // Takes the hit lock off the cell by hand, because no frame runs between the hits to
            // let it run out.
            gm->GetCellData(GameManager::GetIdx(4, 4))->bDeathWait = false;
        }
        EXPECT_EQ(b->mState == S::Death, c.dies);
        // A special's code is split when the board is built: the colour goes to mType and the
        // special to mSType. RedBlock_H and RedBlock_B therefore read as RedBlock here.
        EXPECT_EQ(b->mType, c.kind == BT::RedBlock_H || c.kind == BT::RedBlock_B ? BT::RedBlock : c.after);
        // Only a block that leaves its cell owes its column a new one.
        EXPECT_EQ(gm->GetCellData(GameManager::GetIdx(4, 4))->isEmptyCell, c.refill && c.dies);
        EXPECT_EQ(log->TakeMissions(), c.flights);
        EXPECT_EQ(BlockSounds(), c.sounds);
        EXPECT_EQ(Points(), c.points);
        // The counter moves for the DisBLv02 that dies, by one and not by one per hit.
        // DisColor_Blue sends a DisBlock mission as well, yet this counter is expected to stay.
        EXPECT_EQ(gm->miMissionDisBlockCount - disBlocks, c.kind == BT::DisBLv02 && c.dies ? 1 : 0);
        // One treasure for the uncovered Artifact; Artifact_B stands under ice and survives, so it
        // adds none.
        EXPECT_EQ(gm->miMissionFindTreasureCount - treasure, c.kind == BT::Artifact ? 1 : 0);
        // A move box is worth five moves, also when hit without the effect.
        EXPECT_EQ(gm->miMoveCount - moves, c.kind == BT::MoveBox ? 5 : 0);
    }
}

// Only a block that dies owes its column a new one: a blocker that survives its hit, on a top cell or
// lower down, covered or not, asks for none (a block too many would wait above a full column for ever).
TEST_F(BlockDeath, ASurvivingMultiHitBlockerAsksNoRefill) {
    // Two blockers stand on top cells and two lower down, one of each pair under ice. The fifth,
    // on (2, 0), is kept for the hits that kill it.
    BuildWith({{4, 0, Code(BT::DisBLv03)},
               {4, 4, Code(BT::DisBLv02)},
               {6, 0, Code(BT::DisBLv04)},
               {6, 4, Code(BT::DisBLv03)},
               {2, 0, Code(BT::DisBLv02)}},
              {{6, 0, Code(TT::BlindLv2)}, {6, 4, Code(TT::BlindLv2)}});
    CellData* top = gm->GetCellData(GameManager::GetIdx(4, 0));
    // Confirms the layout the test relies on: a top cell has no cell upstream, which shows as a
    // negative miPrevIdx, and (4, 4) has one.
    ASSERT_LT(top->miPrevIdx, 0);
    ASSERT_GE(gm->GetCellData(GameManager::GetIdx(4, 4))->miPrevIdx, 0);
    log->Clear();
    for (const auto& [x, y] : {std::pair{4, 0}, std::pair{4, 4}, std::pair{6, 0}, std::pair{6, 4}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        BlockData* b = Block(x, y);
        b->Death(true, false, false, false);
        EXPECT_NE(b->mState, S::Death);
        EXPECT_FALSE(gm->GetCellData(GameManager::GetIdx(x, y))->isEmptyCell);
        // The list is not cleared inside the loop, so a refill asked by an earlier blocker would
        // fail the later rounds too.
        EXPECT_TRUE(log->refills.empty());
        gm->GetCellData(GameManager::GetIdx(x, y))->bDeathWait = false;
    }
    // DisBLv03 lost one level, and DisBLv02 below it went to DisBLv01, the last level before it
    // dies.
    EXPECT_EQ(Block(4, 0)->mType, BT::DisBLv02);
    EXPECT_EQ(Block(4, 4)->mType, BT::DisBLv01);
    EXPECT_EQ(Block(6, 0)->mType, BT::DisBLv04);  // the ice took the hit
    // Hit down to its last level, the blocker on the top cell goes and asks for its new block at once.
    BlockData* last = Block(2, 0);
    // DisBLv02 becomes DisBLv01 and still fills its cell, so no refill may be asked yet; the
    // second hit below kills it.
    last->Death(false, false, false, false);
    EXPECT_TRUE(log->refills.empty());
    gm->GetCellData(GameManager::GetIdx(2, 0))->bDeathWait = false;
    last->Death(false, false, false, false);
    EXPECT_EQ(last->mState, S::Death);
    // Exactly one refill for the two hits, asked within the Death call itself, as no frame has
    // run.
    EXPECT_EQ(log->refills, (std::vector<HitLog::Refill>{{0, GameManager::GetIdx(2, 0)}}));
}

TEST_F(BlockDeath, ALineOrBombSpecialCountsTheChainAndAColourBombWithoutAColourDiesQuietly) {
    // One line and one bomb, each adding one to chainGimCount when it dies, which makes the 2
    // expected below.
    BuildWith({{4, 4, Code(BT::RedBlock_H)}, {5, 5, Code(BT::RedBlock_B)}});
    gm->chainGimCount = 0;
    Block(4, 4)->Death(true, false, false, false);
    Block(5, 5)->Death(true, false, false, false);
    EXPECT_EQ(gm->chainGimCount, 2);
    gm->mbShowStageClear = true;  // the clear show runs: no chain counted
    // The yellow block on (4, 5) is turned into a vertical line by hand; it would have raised the
    // count to 3 without the clear show.
    Block(4, 5)->mSType = SBlockType::VLine;
    Block(4, 5)->Death(true, false, false, false);
    EXPECT_EQ(gm->chainGimCount, 2);

    // A board of nothing but colour bombs has no colour to draw.
    board.ClearMaps();
    // All 81 cells are given, so Plain has nothing to fill in and no coloured block is left on the
    // board.
    std::vector<CodeAt> bombs;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) bombs.push_back({x, y, "K"});
    BuildWith(bombs);
    gm->chainGimCount = 0;
    BlockData* k = Block(4, 4);
    k->Death(true, false, false, false);
    EXPECT_EQ(k->mState, S::Death);
    // With no colour to take, the bomb still dies, but it ends without a kind and adds nothing to
    // the chain.
    EXPECT_EQ(k->mType, BT::None);
    EXPECT_EQ(gm->chainGimCount, 0);
}

TEST_F(BlockDeath, TheMoveBoxsMovesAreThereAtOnceAndNotAfterTheClear) {
    BuildWith({{4, 4, Code(BT::MoveBox)}, {5, 5, Code(BT::MoveBox)}});
    gm->miMoveCount = 0;  // the last move was taken
    Block(4, 4)->Death(true, true, false, false);
    // Before any frame: the board's next mission check sees them.
    EXPECT_EQ(gm->miMoveCount, 5);
    // Letting the frames run must not add the five moves a second time.
    RunSeconds(1.0);
    EXPECT_EQ(gm->miMoveCount, 5);
    // Once the stage is complete, the second box dies without giving moves: the count stays at 5
    // and does not go to 10.
    gm->mbStageComplete = true;
    Block(5, 5)->Death(true, true, false, false);
    RunSeconds(1.0);
    EXPECT_EQ(gm->miMoveCount, 5);
}

TEST_F(BlockDeath, ASpecialToBeTakesNoDamageButStillSplashes) {
    BuildWith({{4, 4, Code(BT::RedBlock_V)}}, {{3, 4, Code(TT::FSlateLv1)}});
    BlockData* b = Block(4, 4);
    // A block whose miProtectCount equals the current miCheckMatchCount belongs to the match being
    // resolved, so the hit must spare it.
    b->miProtectCount = gm->miCheckMatchCount;
    b->Death(true, false, false, false);
    EXPECT_NE(b->mState, S::Death);
    EXPECT_FALSE(gm->GetCellData(GameManager::GetIdx(4, 4))->isEmptyCell);
    EXPECT_EQ(Points(), 0);
    // The mission flag has to stay clear, or the special would not count when it really dies
    // later.
    EXPECT_FALSE(b->mbCheckMissionDone);
    EXPECT_EQ(gm->GetCellData(GameManager::GetIdx(3, 4))->mFType, TT::None);  // the splash went out
}

TEST_F(BlockDeath, ADeadBlockHitBySpecialNearbyHitsItsBackTileOnceMore) {
    BuildWith({});
    CellData* cell = gm->GetCellData(GameManager::GetIdx(4, 4));
    // Laid straight onto the cell after the build, with three levels so that two lost levels can
    // be told apart: 3 to 2 with the block's death, 2 to 1 with the special's hit.
    cell->mBType = TT::BSlateLv3;
    BlockData* b = Block(4, 4);
    b->Death(false, false, false, false);
    EXPECT_EQ(cell->mBType, TT::BSlateLv2);
    // With the lock lifted, the next call does nothing because the block is already dead, not
    // because its cell is locked.
    cell->bDeathWait = false;
    b->Death(false, false, false, false);  // not from a special: nothing
    EXPECT_EQ(cell->mBType, TT::BSlateLv2);
    // The last argument marks a hit from a special nearby, the one case here in which a dead block
    // still passes the hit to its back tile.
    b->Death(false, false, false, true);
    EXPECT_EQ(cell->mBType, TT::BSlateLv1);
}

TEST_F(BlockDeath, BlockMissionsCountEachBlockOnceAndNotPastTheGoal) {
    // Slot 1 wants 2 red blocks, slot 2 wants 5 vertical lines of whatever colour, and slot 3 is a
    // Score mission that also carries RedBlock as its value, to show that the mission type decides
    // and not the value.
    BuildWith(
        {{4, 4, Code(BT::RedBlock_V)}, {5, 5, "R"}, {6, 6, "R"}}, {},
        {static_cast<int>(MissionType::Block), static_cast<int>(MissionType::Block),
         static_cast<int>(MissionType::Score)},
        {static_cast<int>(BT::RedBlock), static_cast<int>(BT::AllVLine), static_cast<int>(BT::RedBlock)},
        {2, 5, 9});
    Block(4, 4)->Death(false, false, false, false);  // a red vertical line counts for both
    EXPECT_EQ(gm->miMissionBlockCount1, 1);
    EXPECT_EQ(gm->miMissionBlockCount2, 1);
    // The death already set mbCheckMissionDone, so asking again leaves both counters at 1.
    Block(4, 4)->CheckMission();  // once only
    Block(5, 5)->Death(false, false, false, false);
    // The third red block would make 3, but the counter stops at its goal. Slot 2 stays at 1,
    // since the two plain reds are no vertical lines.
    Block(6, 6)->Death(false, false, false, false);  // the goal of 2 is reached
    EXPECT_EQ(gm->miMissionBlockCount1, 2);
    EXPECT_EQ(gm->miMissionBlockCount2, 1);
    EXPECT_EQ(gm->miMissionBlockCount3, 0);  // a Score slot counts no block
}

TEST_F(BlockDeath, ACastellaOverAPlainBlockGoesWithItAndOverABombLeavesTheBomb) {
    BuildWith({{4, 4, "R"}, {6, 6, Code(BT::RedBlock_B)}});
    BlockData* plain = Block(4, 4);
    BlockData* bomb = Block(6, 6);
    // The castella is laid on after the build, so both blocks keep what they are underneath: mType
    // and, for the bomb, mSType.
    plain->CastellaSettingUpdate(TT::Castella_Lv1);
    bomb->CastellaSettingUpdate(TT::Castella_Lv1);
    log->Clear();
    plain->Death(true, false, false, false);
    EXPECT_EQ(plain->mState, S::Death);
    EXPECT_EQ(plain->mBlockerType, BT::None);
    // The same hit takes just the cover here: the colour and the special underneath survive, ready
    // to be set off by a later hit.
    bomb->Death(true, false, false, false);
    EXPECT_NE(bomb->mState, S::Death);
    EXPECT_EQ(bomb->mType, BT::RedBlock);
    EXPECT_EQ(bomb->mSType, SBlockType::Bomb);
    // The bomb lives on without its cover, so the manager's list of castella blocks may no longer
    // hold it.
    EXPECT_TRUE(std::find(gm->CastellaBlock.begin(), gm->CastellaBlock.end(), bomb) ==
                gm->CastellaBlock.end());
    // (the plays of each key, in key order)
    EXPECT_EQ(BlockSounds(), (std::vector<std::string>{"Effect_MatchingBomb", "Effect_Pang_Castella",
                                                       "Effect_Pang_Castella"}));
}

TEST_F(BlockDeath, SugarUnderALevelThreeCastellaShowsAtLevelOneAndFliesWhenItGoes) {
    // Built without BuildWith because the test needs the Templates mode, where the block has the
    // mSugar object read below.
    board.AddMap(LayerPicture("blocks", Plain({{4, 4, Code(BT::Sugar)}})));
    Quiet();
    gm = &board.Build(BoardFixture::Mode::Templates);
    Listen();
    BlockData* b = Block(4, 4);
    b->CastellaSettingUpdate(TT::Castella_Lv3);
    ASSERT_NE(b->mSugar, nullptr);
    EXPECT_FALSE(b->mSugar->ActiveSelf());
    // One row for each hit on the level three castella. The sugar stays hidden at level two, shows
    // at level one, and is hidden again when the third hit kills the block and sends the mission.
    const struct {
        BT kind;
        bool sugar;
        bool dead;
        size_t flights;
    } steps[] = {{BT::Castella_Lv2, false, false, 0},
                 {BT::Castella_Lv1, true, false, 0},
                 {BT::Random, false, true, 1}};
    for (const auto& s : steps) {
        SCOPED_TRACE(static_cast<int>(s.kind));
        b->Death(false, false, false, false);
        EXPECT_EQ(b->mType, s.kind);
        EXPECT_EQ(b->mSugar->ActiveSelf(), s.sugar);
        EXPECT_EQ(b->mState == S::Death, s.dead);
        // The missions are counted without being taken, so the numbers add up over the steps and
        // the whole list can still be checked after the loop.
        EXPECT_EQ(log->missions.size(), s.flights);
    }
    EXPECT_EQ(log->TakeMissions(), (std::vector<MissionType>{MissionType::Castella}));
    // Ten for each of the first two hits, which left a layer standing; the third killed the block
    // without the effect and scored nothing.
    EXPECT_EQ(Points(), 20);  // the two standing layers
}

TEST_F(BlockDeath, AnInkCanSpreadsInkButNotOntoAnArtifactsCell) {
    BuildWith({{4, 4, Code(BT::Ink_Can)}, {5, 4, Code(BT::Artifact)}, {3, 3, Code(BT::DisBLv02)}});
    Block(4, 4)->Death(true, false, false, false);
    EXPECT_TRUE(gm->Ink_DrumNearPang);
    // Indices go into a set, so the order in which the cells were inked plays no part in the
    // comparison.
    std::set<int> inked;
    for (const CellData* c : gm->InkCell) inked.insert(c->miIdx);
    // Of the eight cells around (4, 4), two are missing: (5, 4) with the artifact and (3, 3) with
    // the obstacle. The other six are inked.
    const std::set<int> expected = {GameManager::GetIdx(4, 3), GameManager::GetIdx(5, 3),
                                    GameManager::GetIdx(3, 4), GameManager::GetIdx(3, 5),
                                    GameManager::GetIdx(4, 5), GameManager::GetIdx(5, 5)};
    EXPECT_EQ(inked, expected);
    EXPECT_EQ(BlockSounds(),
              (std::vector<std::string>{"Effect_Pang_Bubble_Cancer_SpreadBubble", "Effect_Pang_InkCan"}));
}

TEST_F(BlockDeath, ABubbleGrowthInACornerCoversItsThreeNeighbours) {
    // A corner has three neighbours on the board. The slate on (1, 1) takes one of them, which
    // leaves two cells for bubbles and gives the total of 2 below.
    BuildWith({{0, 0, Code(BT::Bubble_CancerLv1)}}, {{1, 1, Code(TT::FSlateLv1)}});
    Block(0, 0)->Death(true, false, false, false);
    EXPECT_EQ(Block(0, 0)->mState, S::Death);
    EXPECT_EQ(gm->GetCellData(GameManager::GetIdx(1, 0))->mFType, TT::Bubble);
    EXPECT_EQ(gm->GetCellData(GameManager::GetIdx(0, 1))->mFType, TT::Bubble);
    EXPECT_EQ(gm->GetCellData(GameManager::GetIdx(1, 1))->mFType, TT::FSlateLv1);  // taken already
    EXPECT_EQ(gm->BubbleTotal.size(), 2u);
    EXPECT_TRUE(gm->GetCellData(GameManager::GetIdx(1, 0))->Bubble_Create);
}

// --- Splash ----------------------------------------------------------------------------------------------

class Splash : public DeathBoard {};

// Calls the splash directly for the red block on (4, 4), without killing it, and looks at one
// neighbour. Each row gets a fresh board, because a splash changes tiles and may kill blocks.
TEST_F(Splash, TheFourNeighboursByTileAndBlocker) {
    const struct Case {
        const char* name;
        // Rows count downwards, so dy of -1 is the cell above. A map extension gives way when it
        // faces away from the red block: one facing left opens on the left side, and one facing
        // right does not.
        int dx, dy;         // the neighbour of the red block on (4, 4)
        // An orange block does not match the red one, so no row expects it to die; the obstacle
        // and the blocker of the red block's colour are the ones that do.
        std::string block;  // its block
        TT front;           // its front tile
        // When the neighbour has the red block's kind and dies in the same match, the splash
        // leaves its tile alone. With another kind, or without the mark, the tile is hit.
        bool nomalPang;     // it dies plainly in the same match
        // Ice on the red block itself keeps the splash in: the slate next to it stays whole.
        TT own;             // the red block's own front tile
        bool waiting;       // the red block waits above the board
        TT frontAfter;
        bool neighbourDies;
    } cases[] = {
        {"plain slate", -1, 0, "O", TT::FSlateLv1, false, TT::None, false, TT::None, false},
        {"red slate", 1, 0, "O", TT::FSlate_Red, false, TT::None, false, TT::None, false},
        {"blue slate", 1, 0, "O", TT::FSlate_Blue, false, TT::None, false, TT::FSlate_Blue, false},
        {"red slate level 2", 0, 1, "O", TT::FSlate_Red_Lv2, false, TT::None, false, TT::FSlate_Red, false},
        {"prison", 0, -1, "O", TT::PrisonLv1, false, TT::None, false, TT::PrisonLv1, false},
        {"extension facing left", -1, 0, "O", TT::MapExtend_Left, false, TT::None, false, TT::None, false},
        {"extension facing right, on the left", -1, 0, "O", TT::MapExtend_Right, false, TT::None, false,
         TT::MapExtend_Right, false},
        {"extension facing right", 1, 0, "O", TT::MapExtend_Right, false, TT::None, false, TT::None, false},
        {"extension facing up", 0, -1, "O", TT::MapExtend_Up, false, TT::None, false, TT::None, false},
        {"extension facing down", 0, 1, "O", TT::MapExtend_Down, false, TT::None, false, TT::None, false},
        {"red blocker", 1, 0, Code(BT::DisColor_Red), TT::None, false, TT::None, false, TT::None, true},
        {"blue blocker", 1, 0, Code(BT::DisColor_Blue), TT::None, false, TT::None, false, TT::None, false},
        {"obstacle", 0, 1, Code(BT::DisBLv01), TT::None, false, TT::None, false, TT::None, true},
        {"obstacle under a slate", 0, 1, Code(BT::DisBLv01), TT::FSlateLv1, false, TT::None, false, TT::None,
         false},
        {"same kind dying in the match", -1, 0, "R", TT::BlindLv1, true, TT::None, false, TT::BlindLv1,
         false},
        {"same kind not matched", -1, 0, "R", TT::BlindLv1, false, TT::None, false, TT::None, false},
        {"other kind dying in the match", -1, 0, "O", TT::BlindLv1, true, TT::None, false, TT::None, false},
        {"from under ice", -1, 0, "O", TT::FSlateLv1, false, TT::BlindLv1, false, TT::FSlateLv1, false},
        {"from a waiting block", -1, 0, "O", TT::FSlateLv1, false, TT::None, true, TT::FSlateLv1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board.ClearMaps();
        const int nx = 4 + c.dx, ny = 4 + c.dy;
        BuildWith({{4, 4, "R"}, {nx, ny, c.block}}, {{nx, ny, Code(c.front)}, {4, 4, Code(c.own)}});
        BlockData* red = Block(4, 4);
        BlockData* n = Block(nx, ny);
        ASSERT_NE(red, nullptr);
        // (a slate holds no block)
        if (n) n->NomalPang = c.nomalPang;
        // Waiting slots above the board have negative indices, so -1 makes the block count as not
        // yet on the board. The cell index is still passed in below, which shows that the block's
        // own place is what stops the splash.
        if (c.waiting) red->miCellIdx = -1;
        gm->SearchNearSplashTileAndBlock(red, GameManager::GetIdx(4, 4));
        EXPECT_EQ(gm->GetCellData(GameManager::GetIdx(nx, ny))->mFType, c.frontAfter);
        // A neighbour cell without a block, as under a slate, counts as not having died.
        EXPECT_EQ(n && n->mState == S::Death, c.neighbourDies);
    }
}

TEST_F(Splash, ACrayonTakesTheHitWithTheBlocksColour) {
    BuildWith({{4, 4, "R"}}, {{5, 4, Code(TT::Crayon_UL_R)}});
    CellData* crayon = gm->GetCellData(GameManager::GetIdx(5, 4));
    const TT before = crayon->mFType;
    gm->SearchNearSplashTileAndBlock(Block(4, 4), GameManager::GetIdx(4, 4));
    const std::vector<MissionType> flights = log->TakeMissions();
    // Either result shows that the crayon took the red hit: its tile changed, or a Crayon mission
    // was sent.
    EXPECT_TRUE(crayon->mFType != before ||
                std::count(flights.begin(), flights.end(), MissionType::Crayon) > 0);
}

TEST_F(Splash, APlainBlockSplashesOnlyWhenAskedAndASpecialAlways) {
    // Each block has a slate next to it on the side away from the other: (3, 4) for the plain
    // block and (7, 4) for the line. The two Death calls have the same arguments, so the kind of
    // block makes the difference.
    BuildWith({{4, 4, "R"}, {6, 4, Code(BT::RedBlock_H)}},
              {{3, 4, Code(TT::FSlateLv1)}, {7, 4, Code(TT::FSlateLv1)}});
    Block(4, 4)->Death(true, false, false, false);
    EXPECT_EQ(gm->GetCellData(GameManager::GetIdx(3, 4))->mFType, TT::FSlateLv1);
    Block(6, 4)->Death(true, false, false, false);
    EXPECT_EQ(gm->GetCellData(GameManager::GetIdx(7, 4))->mFType, TT::None);
}

// --- Feedback --------------------------------------------------------------------------------------------

class BlockFeedback : public DeathBoard {};

TEST_F(BlockFeedback, TheHintWobbleStaysWithinFiveUnitsAndEndsWhereItBegan) {
    BuildWith({});
    BlockData* b = Block(4, 4);
    engine::GameObject* o = b->GetGameObject();
    // A round starting place makes the limits easy to read: the wobble to the right runs between x
    // = 100 and x = 105, and y must not move.
    o->SetLocalPosition({100.0f, -300.0f, 0.0f});
    b->EnableHint(Direction::Right);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 200; ++i) {
        eng.RunFrame();
        lo = std::min(lo, o->LocalPosition().x);
        hi = std::max(hi, o->LocalPosition().x);
        EXPECT_FLOAT_EQ(o->LocalPosition().y, -300.0f);
    }
    // Ease-out-back runs a tenth of the way past each end.
    EXPECT_GE(lo, 100.0f - 0.55f);
    EXPECT_LE(hi, 105.0f + 0.55f);
    // These two make sure the wobble really covers its way: it must reach the far end and come
    // back to within half a unit of the start. The limits above alone would pass for a block that
    // stands still.
    EXPECT_GE(hi, 105.0f);
    EXPECT_LT(lo, 100.5f);
    for (int i = 0; i < 20; ++i) eng.RunFrame();  // somewhere in a leg
    // Stopped in the middle of a leg, the block must be back at its start at once, before another
    // frame runs.
    b->DisableHint();
    EXPECT_FLOAT_EQ(o->LocalPosition().x, 100.0f);
    // Time passes to show that no movement is left running that would push the block away again.
    RunSeconds(2.0);
    EXPECT_FLOAT_EQ(o->LocalPosition().x, 100.0f);

    // Without a direction it wobbles toward the hint's target cell.
    gm->iHintMoveIndex = GameManager::GetIdx(4, 3);
    const float y = o->LocalPosition().y;
    b->EnableHint(Direction::None);
    RunSeconds(0.7);
    EXPECT_NEAR(o->LocalPosition().y, y + 5.0f, 0.01f);
    b->DisableHint();
}

TEST_F(BlockFeedback, ABombThatIsAHintStopsPulsingAndIceFreezesAndThawsTheAnimations) {
    BuildWith({{4, 4, Code(BT::RedBlock_B)}, {6, 6, Code(BT::RedBlock_V)}});
    BlockData* bomb = Block(4, 4);
    // The pulse is switched on and off by the block's own frame, hence a frame before each look at
    // isTweenOn in this part.
    eng.RunFrame();
    EXPECT_TRUE(bomb->isTweenOn);
    bomb->EnableHint(Direction::Left);
    eng.RunFrame();
    EXPECT_FALSE(bomb->isTweenOn);
    EXPECT_TRUE(bomb->isHintMove);
    bomb->DisableHint();
    eng.RunFrame();
    EXPECT_TRUE(bomb->isTweenOn);
    // Ice: the bomb freezes once and resumes when the ice breaks.
    bomb->SetBlockDisableTween();
    EXPECT_TRUE(bomb->isBlindBomb);
    EXPECT_FALSE(bomb->isTweenOn);
    bomb->SetBlockEnableTween();
    EXPECT_FALSE(bomb->isBlindBomb);
    EXPECT_TRUE(bomb->isTweenOn);

    BlockData* line = Block(6, 6);
    line->SetBlockDisableTween();
    // A line has its own mark, isBlindLine, where the bomb uses isBlindBomb; both are set by the
    // same freeze and cleared by the same thaw.
    EXPECT_TRUE(line->isBlindLine);
    line->SetBlockEnableTween();
    EXPECT_FALSE(line->isBlindLine);
}

TEST_F(BlockFeedback, TheSpecialAnimationFreezesUnderIceOnTheTemplates) {
    board.AddMap(LayerPicture("blocks", Plain({{4, 4, Code(BT::BlueBlock_V)}})));
    gm = &board.Build(BoardFixture::Mode::Templates);
    BlockData* line = Block(4, 4);
    ASSERT_NE(line->mImgFrameSpriteAni, nullptr);
    line->SetBlockDisableTween();
    EXPECT_FALSE(line->mImgFrameSpriteAni->Enabled());
    // The freeze also puts the animation back on its first frame, not just on hold where it was.
    EXPECT_EQ(line->mImgFrameSpriteAni->Frame(), 0);
    line->SetBlockEnableTween();
    EXPECT_TRUE(line->mImgFrameSpriteAni->Enabled());
}

TEST_F(BlockFeedback, StopShineAfterShowShineHidesItAndTheNextShinePlaysFromTheStart) {
    board.AddMap(LayerPicture("blocks", Plain({})));
    gm = &board.Build(BoardFixture::Mode::Templates);
    BlockData* b = Block(4, 4);
    ASSERT_NE(b->ShineBlock, nullptr);
    b->ShowShine();
    EXPECT_TRUE(b->ShineBlock->ActiveSelf());
    b->StopShine();
    EXPECT_FALSE(b->ShineBlock->ActiveSelf());
    // The coroutine has to end along with the shine, so that nothing of the first shine is left
    // running when the next one starts.
    EXPECT_FALSE(b->IsCoroutineRunning("Co_ShineWatch"));
    b->ShowShine();
    EXPECT_TRUE(b->ShineBlock->ActiveSelf());
    ASSERT_NE(b->ShineSpriteAni, nullptr);
    EXPECT_EQ(b->ShineSpriteAni->Frame(), 0);
    b->StopShine();
}

TEST_F(BlockFeedback, SoundsAndBurstsByKind) {
    BuildWith({});
    fakes::Effects effects(*gm);
    // The bursts shown since the last look.
    auto bursts = [&] {
        std::vector<std::string> out;
        // A burst that carries a special is named by it, others by the block's kind; the numbers
        // in the expected names are the enum values.
        for (const auto& burst : effects.bursts)
            out.push_back(burst.kind != SBlockType::None
                              ? "special " + std::to_string(static_cast<int>(burst.kind))
                              : "kind " + std::to_string(static_cast<int>(burst.block)));
        // Cleared after each look, so a row sees its own bursts alone.
        effects.bursts.clear();
        return out;
    };
    BlockData* b = Block(4, 4);
    // A line shows two bursts, one for its colour and one for the line, while a bomb shows just
    // the colour's and is told apart by its sound. The bubble kind gives neither burst nor sound.
    const struct {
        BT kind;
        SBlockType special;
        std::vector<std::string> bursts;
        std::vector<std::string> sounds;
    } cases[] = {
        {BT::Bubble_CancerLv1, SBlockType::None, {}, {}},
        {BT::RedBlock, SBlockType::None, {"kind 1"}, {}},
        {BT::RedBlock, SBlockType::HLine, {"kind 1", "special 2"}, {"Effect_MatchingLine"}},
        {BT::RedBlock, SBlockType::Bomb, {"kind 1"}, {"Effect_MatchingBomb"}},
        {BT::Compass, SBlockType::None, {"kind 38"}, {"Effect_Pang_Compass"}},
        {BT::DisBLv03, SBlockType::None, {"kind 43"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // One living block is given each kind in turn, since ShowEffect and PlaySoundEffect are
        // called directly and nothing dies.
        b->mType = c.kind;
        b->mSType = c.special;
        b->ShowEffect();
        b->PlaySoundEffect();
        EXPECT_EQ(bursts(), c.bursts);
        EXPECT_EQ(BlockSounds(), c.sounds);
    }
}

// The same seed gives the same board whether the shuffle jitter runs or not.
std::string PlayWithJitter(bool jitter) {
    BlockWorld w;
    w.board.AddMap(BoardFixture::NoMatchBlocks());
    GameManager& gm = w.Build();
    // Seeded after the build, so both plays start the part being compared from the same random
    // state.
    engine::Random::InitState(1234);
    if (jitter)
        for (BlockData* b : gm.mBlockDataList) b->StartShakeBlockObj();
    // The frames run with and without the jitter, so the two plays differ in nothing but the
    // shaking. Random numbers drawn by the jitter from the seeded sequence would change what comes
    // after.
    w.eng.RunFrames(36);
    if (jitter)
        for (BlockData* b : gm.mBlockDataList) b->StopShakeBlock();
    w.KillRows(0, 2);
    w.Wake();
    // A negative result means that the board had not settled within 1200 frames. EXPECT is used
    // because ASSERT cannot be used in a function that returns a value.
    EXPECT_GE(w.RunUntilSettled(1200), 0);
    return w.Picture();
}

TEST(BlockFeedbackJitter, TheSameSeedGivesTheSameBoardWithTheJitterOnOrOff) {
    const std::string off = PlayWithJitter(false);
    // Two plays without the jitter must agree first; otherwise the comparison with the jitter
    // would prove nothing.
    EXPECT_EQ(PlayWithJitter(false), off);
    EXPECT_EQ(PlayWithJitter(true), off);
}

TEST(BlockFeedbackJitter, TheJitterStaysWithinTwoUnitsAndEndsWhereItBegan) {
    BlockWorld w;
    w.board.AddMap(BoardFixture::NoMatchBlocks());
    GameManager& gm = w.Build();
    BlockData* b = gm.GetBlockData(40);
    const engine::Vector3 at = b->GetGameObject()->LocalPosition();
    b->StartShakeBlockObj();
    bool moved = false;
    for (int i = 0; i < 30; ++i) {
        w.eng.RunFrame();
        const engine::Vector3 p = b->GetGameObject()->LocalPosition();
        EXPECT_LE(engine::Vector3::Distance(p, at), 2.0f + 1e-4f);
        // Remembers whether the block left its place in at least one frame, so a jitter that does
        // nothing fails the test.
        moved = moved || engine::Vector3::Distance(p, at) > 1e-3f;
    }
    EXPECT_TRUE(moved);
    b->StopShakeBlock();
    // Compared exactly and not within a tolerance: stopping must restore the starting place, or
    // small errors would add up over many shakes.
    EXPECT_EQ(b->GetGameObject()->LocalPosition(), at);
}

}  // namespace
