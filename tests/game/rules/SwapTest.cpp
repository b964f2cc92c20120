// The swap: which pairs are refused and what a refusal leaves, the special pair each pairing makes and
// what a started swap records, the order the two blocks start in, and the swap request.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "RulesFixture.h"

namespace {

using D = Direction;

// Column first, then row. The refusal test splits such an index with % 9 and / 9, so the cell at
// (5, 4) is 4 * 9 + 5 = 41.
int At(int x, int y) {
    return GameManager::GetIdx(x, y);
}

// One dragged step and its expected answer. The test builds the board from Blocks(blocks) followed
// by the text in layers, so a row names only the cells its case depends on.
struct SwapCase {
    const char* name;
    std::map<int, std::string> blocks;
    std::string layers;
    int idx;  // the dragged block's cell
    D dir;
    // Expected outcome of BlockData_Swap, negated: true means the call must return false.
    bool refused;
    // Read only in refused rows, where it is the expected answer of IsPossibleSwap. In accepted
    // rows that answer must be true whatever this holds.
    bool cellsAllow = false;  // refused for want of a block, though the cells may swap
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SwapCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const SwapCase& c, std::ostream* os) {
    *os << c.name;
}

std::string Front(const std::map<int, std::string>& codes) {
    return BoardFixture::Grid("front", codes);
}

// A wall between two cells can belong to either of them, so each direction has two rows: going
// right, 108 on the dragged cell (4, 4) and 109 on the neighbour (5, 4) both refuse the step. The
// scroll rows put codes only at (4, 3) and (4, 5), yet the cell between them is refused as well.
// The names become test names, so they must be unique and hold only letters, digits and
// underscores.
const SwapCase kRefusals[] = {
    {"OffTheRightEdge", {}, "", At(8, 4), D::Right, true},
    {"OffTheTopEdge", {}, "", At(4, 0), D::Up, true},
    {"OffTheLeftEdge", {}, "", At(0, 4), D::Left, true},
    {"OffTheFoot", {}, "", At(4, 8), D::Down, true},
    {"WithoutADirection", {}, "", At(4, 4), D::None, true},
    {"FromABubble", {}, Front({{At(4, 4), "101"}}), At(4, 4), D::Right, true},
    {"IntoABubble", {}, Front({{At(5, 4), "101"}}), At(4, 4), D::Right, true},
    {"FromAHangingScroll", {}, Front({{At(4, 3), "121"}, {At(4, 5), "123"}}), At(4, 4), D::Right, true},
    {"IntoAHangingScroll", {}, Front({{At(4, 3), "121"}, {At(4, 5), "123"}}), At(3, 4), D::Right, true},
    {"BambooRightOfTheCell", {}, Front({{At(4, 4), "108"}}), At(4, 4), D::Right, true},
    {"BambooLeftOfTheNeighbour", {}, Front({{At(5, 4), "109"}}), At(4, 4), D::Right, true},
    {"BambooLeftOfTheCell", {}, Front({{At(4, 4), "109"}}), At(4, 4), D::Left, true},
    {"BambooRightOfTheNeighbourLeft", {}, Front({{At(3, 4), "108"}}), At(4, 4), D::Left, true},
    {"BambooAboveTheCell", {}, Front({{At(4, 4), "106"}}), At(4, 4), D::Up, true},
    {"BambooBelowTheNeighbourAbove", {}, Front({{At(4, 3), "107"}}), At(4, 4), D::Up, true},
    {"BambooBelowTheCell", {}, Front({{At(4, 4), "107"}}), At(4, 4), D::Down, true},
    {"BambooAboveTheNeighbourBelow", {}, Front({{At(4, 5), "106"}}), At(4, 4), D::Down, true},
    {"FromACastella", {}, Front({{At(4, 4), "110"}}), At(4, 4), D::Right, true},
    {"IntoACastella", {}, Front({{At(5, 4), "110"}}), At(4, 4), D::Right, true},
    {"FromACoveredCell", {}, Front({{At(4, 4), "18"}}), At(4, 4), D::Right, true},
    {"IntoACoveredCell", {}, Front({{At(5, 4), "20"}}), At(4, 4), D::Right, true},
    {"IntoAHole", {}, BoardFixture::Grid("back", {{At(5, 4), "_"}}), At(4, 4), D::Right, true},
    {"IntoACellWithoutABlock", {{At(5, 4), "_"}}, "", At(4, 4), D::Right, true, true},
    // Walls elsewhere stop nothing.
    {"BambooOnTheFarSideOfTheCell", {}, Front({{At(4, 4), "109"}}), At(4, 4), D::Right, false},
    {"BambooOnTheFarSideOfTheNeighbour", {}, Front({{At(5, 4), "108"}}), At(4, 4), D::Right, false},
    {"BambooAcrossAnotherStep", {}, Front({{At(4, 4), "107"}}), At(4, 4), D::Up, false},
};

// WithParamInterface adds GetParam to the board fixture, which takes no parameters itself.
class SwapRefusal : public RulesFixture, public ::testing::WithParamInterface<SwapCase> {};

// Plants marker values in the manager, tries the swap and checks that a refusal left them alone.
// Accepted rows return early, since for them it is enough that both calls agree and the block is
// moving.
TEST_P(SwapRefusal, RecordsOnlyTheWayBack) {
    const SwapCase& c = GetParam();
    Build(Blocks(c.blocks) + c.layers);
    BlockData* block = BlockAt(c.idx);
    ASSERT_NE(block, nullptr);
    // Not a cell index, so a 0 found at the end must have been written by IsPossibleSwap.
    int next = -1;
    // Has to be asked before BlockData_Swap, because an accepted swap already gives the blocks
    // their new cells.
    const bool allowed = gm->IsPossibleSwap(c.idx, c.dir, next);
    // Markers for the refusal checks below. No row drags from or to cell 77, so a write by the
    // swap would show.
    gm->mSPang = SPangType::BombX2;
    gm->miMovedIdx1 = gm->miMovedIdx2 = 77;
    EXPECT_EQ(gm->BlockData_Swap(block, c.dir), !c.refused);
    // The way back is recorded before the step is judged, so these two checks hold for accepted
    // and refused rows alike.
    EXPECT_EQ(gm->miGoBackIdx, c.idx);
    EXPECT_EQ(gm->mGoBackDir, c.dir);
    if (!c.refused) {
        EXPECT_TRUE(allowed);
        EXPECT_EQ(block->mState, BS::Move);
        return;
    }
    // The two calls differ for a neighbour cell without a block: IsPossibleSwap judges the cells
    // and says yes, while BlockData_Swap also needs a partner and says no.
    EXPECT_EQ(allowed, c.cellsAllow);
    EXPECT_EQ(gm->mSPang, SPangType::BombX2);
    EXPECT_EQ(gm->miMovedIdx1, 77);
    EXPECT_EQ(gm->miMovedIdx2, 77);
    EXPECT_EQ(block->miCellIdx, c.idx);
    EXPECT_EQ(block->miMoveIdx, BlockData::kNoMove);
    EXPECT_EQ(block->mState, BS::Wait);
    // A step off the board names no neighbour.
    int x = c.idx % 9, y = c.idx / 9;
    // The step is redone in coordinates because an index hides the edge: from (8, 4), index 44, a
    // step right gives 45, which is the valid cell (0, 5), while x = 9 is plainly off the board.
    x += c.dir == D::Right ? 1 : c.dir == D::Left ? -1 : 0;
    y += c.dir == D::Down ? 1 : c.dir == D::Up ? -1 : 0;
    // Refusals between two real cells leave next unchecked here; only a missing neighbour must
    // give 0.
    if (c.dir == D::None || !GameManager::IsValidCellIndex(x, y)) {
        EXPECT_EQ(next, 0);
    }
}

// Makes a separate test of each row, named after it, such as
// Swap/SwapRefusal.RecordsOnlyTheWayBack/OffTheRightEdge, so one row can be run alone.
INSTANTIATE_TEST_SUITE_P(Swap, SwapRefusal, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<SwapCase>& info) { return info.param.name; });

class Swap : public RulesFixture {};

TEST_F(Swap, ABlockAboveTheBoardIsRefusedWithNothingRecorded) {
    Build(Blocks({}));
    BlockData* block = BlockAt(At(4, 0));
    // Values the call would overwrite if it recorded anything, since it is made with cell -1 and
    // direction Down. Other refusals do record the way back; this one must return before that.
    gm->miGoBackIdx = 55;
    gm->mGoBackDir = D::Left;
    block->miCellIdx = -1;  // waiting in the slot above its column
    EXPECT_FALSE(gm->BlockData_Swap(block, D::Down));
    EXPECT_EQ(gm->miGoBackIdx, 55);
    EXPECT_EQ(gm->mGoBackDir, D::Left);
    EXPECT_EQ(block->mState, BS::Wait);
}

TEST_F(Swap, ANeighbourWithoutACellIsRefusedBeforeAnythingReadsIt) {
    Build(Blocks({}));
    // The block at (5, 4) is not touched; only the manager's lookup of the cell is emptied, as the
    // next line confirms.
    gm->ForgetCell(board.Cell(0, 5, 4));
    ASSERT_EQ(gm->GetCellData(At(5, 4)), nullptr);
    int next = 0;
    EXPECT_FALSE(gm->IsPossibleSwap(At(4, 4), D::Right, next));
    // The neighbour is still named although the step is refused, unlike a step off the board,
    // which gives 0.
    EXPECT_EQ(next, At(5, 4));
    EXPECT_FALSE(gm->IsPossibleSwap(At(5, 4), D::Left, next));  // nor from it
    EXPECT_FALSE(gm->BlockData_Swap(BlockAt(At(4, 4)), D::Right));
}

TEST_F(Swap, WhileABlastRunsASwapIsRefusedAndNothingWaitsForIt) {
    Build(Blocks({}));
    // In this state a request is normally accepted, so the running blast is the only ground for
    // refusing it.
    gm->mGameState = GS::InputWait;
    // Either of the two blast counters must close the board by itself, so each pass raises one and
    // leaves the other at 0.
    for (bool colourBomb : {false, true}) {
        SCOPED_TRACE(colourBomb);
        if (colourBomb)
            gm->SetiColorBombPang(1);
        else
            gm->iSpecialPang = 1;
        EXPECT_FALSE(gm->RequestSwap(BlockAt(At(4, 4)), D::Right));
        EXPECT_EQ(gm->mGameState, GS::InputWait);
        // An accepted request sets this to 2, so 0 shows that no move was begun or queued.
        EXPECT_EQ(gm->miDragMove, 0);
        EXPECT_EQ(BlockAt(At(4, 4))->mState, BS::Wait);
        // Both counters go back to 0 so that the next pass tests its own alone. The board needs no
        // rebuilding, because a refusal changes no block.
        gm->iSpecialPang = 0;
        gm->SetiColorBombPang(0);
    }
}

// --- The pairs ----------------------------------------------------------------------------------------

struct PairCase {
    const char* dragged;  // the picture's code of the dragged block
    const char* partner;
    SPangType pang;
};

// Most special pairings are tried with the kinds in both places, as 4 onto K and K onto 4, because
// the result must not depend on which block is dragged. A line or bomb beside a plain block makes
// no pair, while a colour bomb beside a plain block does. Beside a blocker or a count block the
// colour bomb makes none either, but the swap still starts.
TEST_F(Swap, EachPairingMakesItsSpecialPairAndTheSwapRecordsBothCells) {
    // 2, 3: red vertical and horizontal line; 4: red bomb; 5: red count block; K: colour bomb; 41: a
    // blocker; R, P: plain red and purple.
    const PairCase cases[] = {
        {"R", "P", SPangType::None},          {"2", "3", SPangType::LineX2},
        {"3", "3", SPangType::LineX2},        {"4", "4", SPangType::BombX2},
        {"2", "4", SPangType::LineBomb},      {"4", "3", SPangType::LineBomb},
        {"2", "K", SPangType::LineColorBomb}, {"K", "3", SPangType::LineColorBomb},
        {"4", "K", SPangType::BombColorBomb}, {"K", "4", SPangType::BombColorBomb},
        {"K", "K", SPangType::ColorBombX2},   {"K", "P", SPangType::ColorBomb},
        {"R", "K", SPangType::ColorBomb},     {"K", "41", SPangType::None},
        {"41", "K", SPangType::None},         {"K", "5", SPangType::None},
        {"2", "R", SPangType::None},          {"P", "4", SPangType::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dragged) + " onto " + c.partner);
        // Each pair needs a fresh board, as the swap before it exchanged two blocks' cells and
        // left them moving.
        board.ClearMaps();
        Build(Blocks({{At(4, 4), c.dragged}, {At(5, 4), c.partner}}));
        // Both pointers are taken before the swap, while the cells still tell which block was
        // dragged.
        BlockData* a = BlockAt(At(4, 4));
        BlockData* b = BlockAt(At(5, 4));
        // A leftover from an earlier swap. The pairs expecting None show that a started swap
        // overwrites it instead of only setting it for special pairs.
        gm->mSPang = SPangType::BombX2;
        ASSERT_TRUE(gm->BlockData_Swap(a, D::Right));
        EXPECT_EQ(gm->mSPang, c.pang);
        EXPECT_EQ(gm->miGoBackIdx, At(4, 4));
        EXPECT_EQ(gm->mGoBackDir, D::Right);
        // The first index is the dragged block's target and the second the partner's: dragging
        // from 40 to the right gives 41 and 40.
        EXPECT_EQ(gm->miMovedIdx1, At(5, 4));
        EXPECT_EQ(gm->miMovedIdx2, At(4, 4));
        // Each block owns its target from the start.
        EXPECT_EQ(a->miCellIdx, At(5, 4));
        EXPECT_EQ(b->miCellIdx, At(4, 4));
        EXPECT_EQ(a->mState, BS::Move);
        EXPECT_EQ(b->mState, BS::Move);
    }
}

// The same call starts its two moves in a different order depending on mGameState, so the test
// runs it once in each state and compares the order of the targets.
TEST_F(Swap, OnTheWayOutThePartnerStartsFirstAndOnTheWayBackTheReturningBlock) {
    Build(Blocks({}));
    BlockData* dragged = BlockAt(At(4, 4));
    BlockData* partner = BlockAt(At(4, 5));
    // The target cells of the moves in the order they were started.
    struct Starts final : MoveTrace {
        std::vector<int> cells;
        void Called(const char*) override {}
        void RefillAsked(int, int) override {}
        void MoveStarted(int, int idx) override { cells.push_back(idx); }
    } starts;
    gm->SetMoveTrace(&starts);
    gm->mGameState = GS::InputWait;
    ASSERT_TRUE(gm->BlockData_Swap(dragged, D::Down));
    EXPECT_EQ(starts.cells, (std::vector<int>{At(4, 4), At(4, 5)}));  // partner up, then the dragged down
    starts.cells.clear();
    // The partner now owns (4, 4), so moving it down exchanges the same two cells again. In this
    // state the block passed to the call starts first.
    gm->mGameState = GS::DragBackWait;
    ASSERT_TRUE(gm->BlockData_Swap(partner, D::Down));
    EXPECT_EQ(starts.cells, (std::vector<int>{At(4, 5), At(4, 4)}));  // the returning block first
    // Gives the manager the fixture's own trace again, because starts is destroyed at the end of
    // this test and the manager would keep a pointer to it.
    gm->SetMoveTrace(log.get());
}

// --- The request --------------------------------------------------------------------------------------

TEST_F(Swap, TheRequestStartsASwapOnlyInInputWaitAndSetsTheBoardLooking) {
    Build(Blocks({}));
    ASSERT_TRUE(Settle());
    // In these states the request must stop before BlockData_Swap, which would have replaced the
    // 55 with the block's cell.
    for (GS other : {GS::DragWait, GS::BlockWait, GS::Matching, GS::ShuffleWait, GS::ResultFail}) {
        SCOPED_TRACE(static_cast<int>(other));
        gm->mGameState = other;
        gm->miGoBackIdx = 55;
        EXPECT_FALSE(gm->RequestSwap(BlockAt(At(4, 4)), D::Right));
        EXPECT_EQ(gm->miGoBackIdx, 55);
        EXPECT_EQ(BlockAt(At(4, 4))->mState, BS::Wait);
    }
    gm->mGameState = GS::InputWait;
    // A refused request records its way back and changes nothing else.
    EXPECT_FALSE(gm->RequestSwap(BlockAt(At(8, 4)), D::Right));
    // In InputWait the same kind of refusal gets further: the step off the right edge is judged by
    // the swap itself, which has recorded cell 44 by then.
    EXPECT_EQ(gm->miGoBackIdx, At(8, 4));
    EXPECT_EQ(gm->mGameState, GS::InputWait);
    EXPECT_EQ(gm->miDragMove, 0);
    BlockData* dragged = BlockAt(At(4, 4));
    BlockData* partner = BlockAt(At(5, 4));
    ASSERT_TRUE(gm->RequestSwap(dragged, D::Right));
    EXPECT_EQ(gm->mGameState, GS::DragWait);
    EXPECT_EQ(gm->miDragMove, 2);
    // The started swap leaves both blocks in Move; the request then turns the dragged one to
    // CheckMove and leaves the partner as it is. The block at (0, 0), far from the swap, is turned
    // too, so the request reaches beyond the two cells.
    EXPECT_EQ(dragged->mState, BS::CheckMove);
    EXPECT_EQ(partner->mState, BS::Move);
    EXPECT_EQ(BlockAt(At(0, 0))->mState, BS::CheckMove);
    // The request has moved the state to DragWait, so a second swap cannot begin during the first.
    EXPECT_FALSE(gm->IsSwapInputOpen());
}

TEST_F(Swap, TheBoardTakesASwapOnlyAtRestWithTheRestsWorkDone) {
    Build(Blocks({}));
    ASSERT_TRUE(Settle());
    // The starting point has to be open, or the closed cases below would prove nothing.
    EXPECT_TRUE(gm->IsSwapInputOpen());
    const struct {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture anything and get the manager as
        // an argument.
        void (*set)(GameManager&);
    } closed[] = {
        {"stage complete", [](GameManager& g) { g.mbStageComplete = true; }},
        {"another state", [](GameManager& g) { g.mGameState = GameState::Matching; }},
        {"a move's work due", [](GameManager& g) { g.isMoveConunt = true; }},
        {"missions not checked", [](GameManager& g) { g.mbCheckMission = false; }},
    };
    for (const auto& c : closed) {
        SCOPED_TRACE(c.what);
        c.set(*gm);
        EXPECT_FALSE(gm->IsSwapInputOpen());
        // All four conditions are put back, whichever was changed. The check that follows shows
        // that the board opens again, so the one change alone had closed it.
        gm->mbStageComplete = false;
        gm->mGameState = GS::InputWait;
        gm->isMoveConunt = false;
        gm->mbCheckMission = true;
        EXPECT_TRUE(gm->IsSwapInputOpen());
    }
}

}  // namespace
