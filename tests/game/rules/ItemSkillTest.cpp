// The item skills on fixture boards: what each one hits and kills on each kind of target, what it
// spends, the state it leaves and the moves it keeps; the swap skill's refusals and its exchange.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "RulesFixture.h"
#include "engine/Log.h"

namespace {

// Drives the item skills directly through the board's Skill_ calls and compares the state before
// and after, on boards drawn as text pictures. Two tables feed the parameterised tests, one of
// single-target skills and one of refused exchanges, while plain tests follow the cross, the empty
// or closed board and the accepted exchanges. A test first brings its board to rest through Ready,
// since the skills are tried from the input wait, then calls the skill, checks its immediate
// effects and lets the board settle to check the lasting ones. Block pointers taken before the
// skill tell whether a block stayed, moved or was replaced.
constexpr int kHammer = 0, kCross = 1, kColourBomb = 2, kSwap = 3;
// Above one, so that a spent item (3 to 2) can be told both from a refusal (still 3) and from an
// emptied stock.
constexpr int kItems = 3;

class ItemSkill : public RulesFixture {
  protected:
    // The board at rest waiting for input, with kItems of every item.
    void Ready(const std::string& picture) {
        // The order matters: the board settles first, so the move count is read at rest and later
        // comparisons see only what the skill did. A failed assertion here returns from Ready
        // alone, not from the test that called it.
        Build(picture);
        ASSERT_TRUE(Settle());
        for (int i = 0; i < 4; ++i) gm->SetItemNum(i, kItems);
        moves = gm->miMoveCount;
    }
    int moves = 0;
};

// One skill on one target. The front and back maps may be empty, which adds no such layer, and
// check may be null when the shared expectations are enough, as in the refusals.
struct SkillCase {
    const char* name;
    int skill;
    std::map<int, std::string> blocks, front, back;
    int target;
    // Decides the return value, the item count, the activated flag and the game state that the
    // test expects.
    bool acts;
    // What the board shows right after the skill (the target cell's block b, the cell c).
    std::function<void(const GameManager&, const BlockData* b, const CellData* c)> check;
};

int At(int x, int y) {
    // Cells are numbered along the rows, nine to a row, so (4, 4) is 40 and (5, 4) is 41.
    return GameManager::GetIdx(x, y);
}
using BS = BlockData::BlockState;

const SkillCase kSkillCases[] = {
    {"HammerOnAPlainBlockKillsItWithSplash",
     kHammer,
     {{At(4, 4), "R"}, {At(5, 4), "41"}},
     {},
     {},
     At(4, 4),
     true,
     [](const GameManager& gm, const BlockData* b, const CellData*) {
         // The checks run before another frame passes, so a killed block is still seen in its
         // Death state instead of having left its cell.
         EXPECT_EQ(b->mState, BS::Death);
         EXPECT_EQ(gm.GetBlockData(At(5, 4))->mState, BS::Death) << "the obstacle beside takes the splash";
     }},
    {"HammerOnASpecialSetsItOff",
     kHammer,
     {{At(4, 4), "2"}},
     {},
     {},
     At(4, 4),
     true,
     [](const GameManager&, const BlockData* b, const CellData*) { EXPECT_EQ(b->mState, BS::Death); }},
    {"HammerOnACoveredCellHitsOnlyTheCover",
     kHammer,
     {{At(4, 4), "R"}},
     {{At(4, 4), "18"}},
     {},
     At(4, 4),
     true,
     [](const GameManager&, const BlockData* b, const CellData* c) {
         // Both halves are needed: the cover is gone, yet the block beneath it outlives the same
         // hit.
         EXPECT_NE(b->mState, BS::Death);
         EXPECT_EQ(c->mFType, TileType::None);
     }},
    {"HammerOnAnObstacleTakesALevel",
     kHammer,
     {{At(4, 4), "42"}},
     {},
     {},
     At(4, 4),
     true,
     [](const GameManager&, const BlockData* b, const CellData*) {
         // Code 42 drops to the type that code 41 draws, so one hit takes one level and leaves the
         // block standing.
         EXPECT_EQ(b->mType, BlockType::DisBLv01);
     }},
    {"HammerOnACastellaTakesALayer",
     kHammer,
     {{At(4, 4), "R"}},
     {{At(4, 4), "111"}},
     {},
     At(4, 4),
     true,
     [](const GameManager&, const BlockData* b, const CellData* c) {
         // Fails only if the block and the front tile are both still at level two; a change in
         // either counts as the layer taken.
         EXPECT_TRUE(b->mType != BlockType::Castella_Lv2 || c->mFType != TileType::Castella_Lv2);
     }},
    {"CrossHitsTheBackTileOfItsCell",
     kCross,
     {{At(4, 4), "R"}},
     {},
     {{At(4, 4), "11"}},
     At(4, 4),
     true,
     [](const GameManager&, const BlockData*, const CellData* c) {
         EXPECT_NE(c->mBType, TileType::BSlateLv1);
     }},
    {"CrossHitsTheCoverOfItsCell",
     kCross,
     {{At(4, 4), "R"}},
     {{At(4, 4), "18"}},
     {},
     At(4, 4),
     true,
     [](const GameManager&, const BlockData*, const CellData* c) { EXPECT_EQ(c->mFType, TileType::None); }},
    {"ColourBombOnALineGoesOffAsItsCombination",
     kColourBomb,
     {{At(4, 4), "2"}},
     {},
     {},
     At(4, 4),
     true,
     [](const GameManager&, const BlockData* b, const CellData*) {
         // Its own target: turned into a line again, down or across.
         EXPECT_TRUE(b->mSType == SBlockType::VLine || b->mSType == SBlockType::HLine);
         // The direction may come out either way, but the colour must survive the change.
         EXPECT_EQ(b->mType, BlockType::RedBlock);
     }},
    {"ColourBombOnAPlainBlock",
     kColourBomb,
     {{At(4, 4), "R"}},
     {},
     {},
     At(4, 4),
     true,
     [](const GameManager&, const BlockData* b, const CellData*) {
         EXPECT_EQ(b->mType, BlockType::RedBlock);
     }},
    {"ColourBombRefusesAnObstacle", kColourBomb, {{At(4, 4), "41"}}, {}, {}, At(4, 4), false, nullptr},
    {"ColourBombRefusesACompass", kColourBomb, {{At(4, 4), "38"}}, {}, {}, At(4, 4), false, nullptr},
    {"ColourBombRefusesAMarble", kColourBomb, {{At(4, 4), "57"}}, {}, {}, At(4, 4), false, nullptr},
    {"ColourBombRefusesACastella",
     kColourBomb,
     {{At(4, 4), "R"}},
     {{At(4, 4), "110"}},
     {},
     At(4, 4),
     false,
     nullptr},
};

class ItemSkillTable : public ItemSkill, public ::testing::WithParamInterface<SkillCase> {};

// The block and the cell are looked up before the skill, so the checks look at the original target
// whatever happens to it. Acting must spend one item and leave the board in BlockWait; a refusal
// must leave the count, the flag and InputWait untouched.
TEST_P(ItemSkillTable, HitsSpendsAndTakesNoMove) {
    const SkillCase& c = GetParam();
    std::string picture = Blocks(c.blocks);
    if (!c.front.empty()) picture += Layer("front", c.front);
    if (!c.back.empty()) picture += Layer("back", c.back);
    Ready(picture);
    BlockData* b = BlockAt(c.target);
    CellData* cell = gm->GetCellData(c.target);
    ASSERT_NE(b, nullptr);
    bool acted = false;
    // The swap skill has no case here because it needs two picks; its own tests follow below.
    switch (c.skill) {
        case kHammer:
            acted = gm->Skill_Pang(cell, c.skill);
            break;
        case kCross:
            acted = gm->Skill_LineBomb(b, c.skill);
            break;
        case kColourBomb:
            acted = gm->Skill_RainbowBomb(b, c.skill);
            break;
    }
    EXPECT_EQ(acted, c.acts);
    EXPECT_EQ(gm->GetItemNum(c.skill), c.acts ? kItems - 1 : kItems);
    EXPECT_EQ(gm->mbSkillActivated, c.acts);
    EXPECT_EQ(gm->mGameState, c.acts ? GS::BlockWait : GS::InputWait);
    if (c.check) c.check(*gm, b, cell);
    // The board settles without a move taken.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(gm->miMoveCount, moves);
    // The count of specials under way must be back at zero, or a blast was started and never
    // finished.
    EXPECT_EQ(gm->iSpecialPang, 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, ItemSkillTable, ::testing::ValuesIn(kSkillCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemSkill, TheCrossBlastsTheRowAndTheColumnOfItsBlock) {
    // Obstacles at the far ends of the block's row and column, and one on neither (below the row, so
    // nothing falls onto it).
    Ready(Blocks({{At(4, 4), "R"}, {At(0, 4), "41"}, {At(4, 8), "41"}, {At(0, 8), "41"}}));
    const BlockData* rowEnd = BlockAt(At(0, 4));
    const BlockData* columnEnd = BlockAt(At(4, 8));
    const BlockData* aside = BlockAt(At(0, 8));
    ASSERT_TRUE(gm->Skill_LineBomb(BlockAt(At(4, 4)), kCross));
    // Above zero straight after the call, since the blasts are still running; it is compared again
    // once the board rests.
    EXPECT_GT(gm->iSpecialPang, 0);
    ASSERT_TRUE(Settle());
    // Another block in the cell means that the obstacle died and its place was refilled.
    EXPECT_NE(BlockAt(At(0, 4)), rowEnd);
    EXPECT_NE(BlockAt(At(4, 8)), columnEnd);
    EXPECT_EQ(BlockAt(At(0, 8)), aside);
    // The same pointer alone would not prove survival, because a dead block can return from the
    // pool as another kind, so the type is checked too.
    EXPECT_EQ(aside->mType, BlockType::DisBLv01);
    EXPECT_EQ(gm->miMoveCount, moves);
    EXPECT_EQ(gm->iSpecialPang, 0);
}

TEST_F(ItemSkill, ASkillWithoutItemsOrOutsideInputWaitDoesNothing) {
    engine::LogCapture capture;
    Ready(Blocks({{At(4, 4), "R"}}));
    // Set after Ready, which hands out items of every kind.
    gm->SetItemNum(kHammer, 0);
    EXPECT_FALSE(gm->Skill_Pang(gm->GetCellData(At(4, 4)), kHammer));
    EXPECT_EQ(gm->GetItemNum(kHammer), 0);
    EXPECT_EQ(capture.Count("used up"), 1u);
    // The state is forced by hand while cross items remain, so only the state can be the reason
    // for the refusal.
    gm->mGameState = GS::BlockWait;
    EXPECT_FALSE(gm->Skill_LineBomb(BlockAt(At(4, 4)), kCross));
    EXPECT_EQ(gm->GetItemNum(kCross), kItems);
    EXPECT_NE(BlockAt(At(4, 4))->mState, BS::Death);
}

// The cell of the first pick and that of the second, whose exchange must be refused.
struct SwapRefusal {
    const char* name;
    std::map<int, std::string> blocks, front;
    int first, second;
};

// Each pair breaks one condition. The row-end case has consecutive indexes, 35 for (8, 3) and 36
// for (0, 4), so a test on the index difference alone would take them for neighbours.
const SwapRefusal kSwapRefusals[] = {
    {"TheFirstPickIsCovered", {{At(4, 4), "R"}, {At(5, 4), "P"}}, {{At(4, 4), "18"}}, At(4, 4), At(5, 4)},
    {"TheSecondPickIsCovered", {{At(4, 4), "R"}, {At(5, 4), "P"}}, {{At(5, 4), "18"}}, At(4, 4), At(5, 4)},
    {"TheBlocksAreAlike", {{At(4, 4), "R"}, {At(5, 4), "R"}}, {}, At(4, 4), At(5, 4)},
    {"TheBlocksAreTwoApart", {{At(4, 4), "R"}, {At(6, 4), "P"}}, {}, At(4, 4), At(6, 4)},
    {"TheBlocksAreDiagonal", {{At(4, 4), "R"}, {At(5, 5), "P"}}, {}, At(4, 4), At(5, 5)},
    {"ARowsEndAndTheNextRowsStart", {{At(8, 3), "R"}, {At(0, 4), "P"}}, {}, At(8, 3), At(0, 4)},
    {"BambooStandsBetween", {{At(4, 4), "R"}, {At(5, 4), "P"}}, {{At(4, 4), "108"}}, At(4, 4), At(5, 4)},
    {"TheSamePickTwice", {{At(4, 4), "R"}}, {}, At(4, 4), At(4, 4)},
};

class SwapSkillRefusal : public ItemSkill, public ::testing::WithParamInterface<SwapRefusal> {};

TEST_P(SwapSkillRefusal, KeepsTheFirstPickAndTheItem) {
    const SwapRefusal& c = GetParam();
    std::string picture = Blocks(c.blocks);
    if (!c.front.empty()) picture += Layer("front", c.front);
    Ready(picture);
    gm->HintClear(true);  // an armed skill holds the hint
    BlockData* first = BlockAt(c.first);
    BlockData* second = BlockAt(c.second);
    // The first pick returns false even when it is accepted, because nothing is exchanged yet;
    // bItem2Enable and PrevData show that it was stored. A covered first block is stored too, and
    // the refusal comes with the second pick.
    EXPECT_FALSE(gm->Skill_Change(first, kSwap));
    EXPECT_TRUE(gm->bItem2Enable);
    EXPECT_EQ(gm->PrevData, first);
    EXPECT_FALSE(gm->Skill_Change(second, kSwap));
    EXPECT_TRUE(gm->bItem2Enable);
    EXPECT_EQ(gm->PrevData, first);
    // The skill stays armed after the refusal, so another second pick can follow.
    EXPECT_TRUE(gm->mbSkillActivated);
    EXPECT_EQ(gm->GetItemNum(kSwap), kItems);
    // Longer than the 0.3 seconds in which an accepted exchange spends its item, so a wrongly
    // started one would show in the checks below.
    RunSeconds(0.5);
    EXPECT_EQ(gm->mGameState, GS::InputWait);
    EXPECT_EQ(BlockAt(c.first), first);
    EXPECT_EQ(BlockAt(c.second), second);
    // The disarm drops the pick.
    gm->Disable_Skill();
    EXPECT_FALSE(gm->bItem2Enable);
    EXPECT_EQ(gm->skillIconOnOff, -1);
    EXPECT_FALSE(gm->skillIconActive);
}

INSTANTIATE_TEST_SUITE_P(Picks, SwapSkillRefusal, ::testing::ValuesIn(kSwapRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemSkill, ASwapSkillExchangeWithoutARunStaysPutAndTakesNoMove) {
    // The background's orange at (4, 4) and yellow at (5, 4) line up with nothing either way.
    Ready(Blocks({}));
    BlockData* left = BlockAt(At(4, 4));
    BlockData* right = BlockAt(At(5, 4));
    // The test leans on the background's colours, so it stops here if they differ.
    ASSERT_EQ(left->mType, BlockType::OrangeBlock);
    ASSERT_EQ(right->mType, BlockType::YellowBlock);
    EXPECT_FALSE(gm->Skill_Change(left, kSwap));
    EXPECT_TRUE(gm->Skill_Change(right, kSwap));
    EXPECT_FALSE(gm->bItem2Enable);
    // The chosen block grows first; the item goes with the swap, and nothing else is taken meanwhile.
    EXPECT_EQ(gm->GetItemNum(kSwap), kItems);
    EXPECT_FALSE(gm->IsSwapInputOpen());
    // The hammer has items left, so this refusal comes from the exchange being under way.
    EXPECT_FALSE(gm->Skill_Pang(gm->GetCellData(At(0, 0)), kHammer));
    RunSeconds(0.3);
    EXPECT_EQ(gm->GetItemNum(kSwap), kItems - 1);
    EXPECT_EQ(gm->PrevData, nullptr);
    ASSERT_TRUE(Settle());
    // The blocks keep their new places although no run was made.
    EXPECT_EQ(BlockAt(At(4, 4)), right);
    EXPECT_EQ(BlockAt(At(5, 4)), left);
    EXPECT_EQ(gm->miMoveCount, moves);
    EXPECT_EQ(gm->mSPang, SPangType::None);
    // The second pick, which grew before the swap, must be back at its normal size.
    EXPECT_FLOAT_EQ(right->GetGameObject()->LocalScale().x, 1.0f);
}

TEST_F(ItemSkill, ASwapSkillExchangeThatLinesUpARunClearsItWithoutAMove) {
    // Red, red, a gap, red along row 4, and a red below the gap: swapped up it makes four reds.
    Ready(Blocks({{At(0, 4), "R"}, {At(1, 4), "R"}, {At(3, 4), "R"}, {At(2, 5), "R"}}));
    BlockData* red = BlockAt(At(2, 5));
    BlockData* gap = BlockAt(At(2, 4));
    EXPECT_FALSE(gm->Skill_Change(red, kSwap));
    EXPECT_TRUE(gm->Skill_Change(gap, kSwap));
    // Gives the growth time to end and the swap time to begin before the wait for rest.
    RunSeconds(0.3);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(gm->miMoveCount, moves);
    EXPECT_EQ(gm->GetItemNum(kSwap), kItems - 1);
    // The run of four made a red line.
    bool redLine = false;
    // Neither the cell nor the direction of the new line is fixed, so the whole list is searched,
    // leaving out blocks that stand on no cell.
    for (const BlockData* b : gm->mBlockDataList)
        if (b->miCellIdx >= 0 && b->mType == BlockType::RedBlock &&
            (b->mSType == SBlockType::VLine || b->mSType == SBlockType::HLine))
            redLine = true;
    EXPECT_TRUE(redLine);
}

}  // namespace
