// Paintings, castella and hanging scrolls: a painting's fit on the board and its uncovering once the
// jewel dust is gone; castella set over the blocks and their edges; a scroll's cells and pieces, its
// rolls one segment per rest of the board, its end at the board's edge or a hole, and a second roll
// while one is on its way.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "HitLog.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/blocks/BlockData.h"
#include "game/board/CellData.h"
#include "game/board/TileTraits.h"
#include "game/core/GameManager.h"
#include "ui/UISprite.h"

namespace {

using T = TileType;
using B = BlockType;
using M = MissionType;
using XY = std::pair<int, int>;

// Turns board indices back into (column, row) pairs so the expectations read as coordinates. An
// index is row * 9 + column, so 13 becomes (4, 1). The order of the input is kept, which means
// comparisons made through this also pin the order of the cells.
std::vector<XY> Cells(const std::vector<int>& idx) {
    std::vector<XY> out;
    for (int i : idx) out.push_back({i % 9, i / 9});
    return out;
}

// Adds to the shared hit fixture a one-call board setup and a plain hit on a cell. Setup has to
// run before At, Hit, gm or log are used for a test's board; tests that build several boards in a
// loop use their own BoardFixture and its Cell instead.
struct BoardGimmicks : HitFixture {
    BoardGimmicks() : HitFixture(0.01) {}
    // Builds the picture with the missions given and runs the builder's gimmick passes.
    void Setup(const std::string& picture, std::vector<int> missions = {0, 0, 0},
               BoardFixture::Mode mode = BoardFixture::Mode::Headless) {
        // The missions go into the map before Build, because the builder decides from them whether
        // paintings are set up at all.
        board.AddMap(picture).m_ListMissionType = std::move(missions);
        gm = &board.Build(mode);
        // The log needs the built manager, so it is made after Build. Clearing it at once lets
        // each test start from an empty record and expect exact counts.
        log = std::make_unique<HitLog>(*gm);
        log->Clear();
    }
    // Goes through the cell's own front-tile entry point, so no swap or match is needed to strike
    // a scroll.
    void Hit(int x, int y) { At(x, y)->FrontDeath(false, BlockType::None, false); }
};

// --- Paintings -------------------------------------------------------------------------------------------

TEST_F(BoardGimmicks, APaintingTakesTheCellsOfItsShapeWhenItFitsOnTheBoard) {
    // One shape placed on one cell. The covered list leaves out the start cell and is compared in
    // order: for a 3x3 the two cells below come first, then the two to the right, then the inner
    // four row by row.
    struct Case {
        T shape;
        XY at;
        std::vector<XY> covered;  // empty: it does not fit
    };
    // The fitting cases mostly lie flush with the right or bottom edge and the others reach past
    // it, so a bound that is off by one shows. A 3x3 at (6, 6) ends on row and column 8 and fits;
    // at (7, 0) it would need column 9, at (0, 7) row 9.
    const std::vector<Case> cases = {
        {T::Painting_1x2, {0, 0}, {{0, 1}}},
        {T::Painting_1x2, {3, 8}, {}},
        {T::Painting_2x1, {7, 3}, {{8, 3}}},
        {T::Painting_2x1, {8, 0}, {}},
        {T::Painting_2x2, {7, 7}, {{7, 8}, {8, 7}, {8, 8}}},
        {T::Painting_2x2, {8, 2}, {}},
        {T::Painting_3x3, {6, 6}, {{6, 7}, {6, 8}, {7, 6}, {8, 6}, {7, 7}, {8, 7}, {7, 8}, {8, 8}}},
        {T::Painting_3x3, {7, 0}, {}},
        {T::Painting_3x3, {0, 7}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(TileTraits::Name(c.shape)) + " at " + std::to_string(c.at.first) + "," +
                     std::to_string(c.at.second));
        // A fresh board for every case, since building turns the painting tile into cell state
        // that must not leak into the next case.
        BoardFixture b;
        b.AddMap(LayerPicture("front", {{c.at.first, c.at.second, Code(c.shape)}})).m_ListMissionType = {
            26, 0, 0};
        GameManager& hub = b.Build(BoardFixture::Mode::Templates);
        CellData* start = b.Cell(0, c.at.first, c.at.second);
        EXPECT_EQ(Cells(start->mListPainting), c.covered);
        // The start cell is listed, and is its own parent, whether or not the painting fits. Code
        // that walks PaintingCellList therefore has to expect cells with an empty mListPainting.
        EXPECT_EQ(hub.PaintingCellList, (std::vector<CellData*>{start}));
        EXPECT_EQ(start->mFType, T::None);  // not a front tile in play
        EXPECT_EQ(start->miPaintParentIndex, start->miIdx);
        const bool fits = !c.covered.empty();
        // For a start cell with no room, CheckPaintType answers None, although the map asked for a
        // shape there.
        EXPECT_EQ(start->CheckPaintType(), fits ? c.shape : T::None);
        for (const XY& xy : c.covered)
            EXPECT_EQ(b.Cell(0, xy.first, xy.second)->miPaintParentIndex, start->miIdx);
        // Only a painting that fits shows its shape.
        for (auto [shape, name] : {std::pair{T::Painting_1x2, "1x2"}, std::pair{T::Painting_2x1, "2x1"},
                                   std::pair{T::Painting_2x2, "2x2"}, std::pair{T::Painting_3x3, "3x3"}}) {
            engine::GameObject* o = start->GetGameObject()->Find(std::string("MissionObj/Painting/") + name);
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(o->ActiveInHierarchy(), fits && shape == c.shape) << name;
        }
        // A painting that does not fit is never collected.
        hub.PaintingClearCheak();
        // Holds for both kinds of case: a painting that fits has no dust over it on this map, so
        // the call collects it and empties the list, while one that does not fit had an empty list
        // from the start.
        EXPECT_TRUE(start->mListPainting.empty());
    }
}

TEST_F(BoardGimmicks, PaintingsAreSetUpOnlyWithAPaintingMission) {
    // Same kind of tile, but the default mission list of zeros: the builder leaves it as a front
    // tile and links no cells to it.
    Setup(LayerPicture("front", {{2, 2, Code(T::Painting_2x2)}}));
    EXPECT_EQ(At(2, 2)->mFType, T::Painting_2x2);
    EXPECT_TRUE(At(2, 2)->mListPainting.empty());
    EXPECT_TRUE(gm->PaintingCellList.empty());
}

TEST_F(BoardGimmicks, APaintingIsCollectedOnceWhenNoDustIsLeftOnAnyOfItsCells) {
    // A 2x2 painting at (2, 2) under dust; the start cell's dust is two layers thick.
    Setup(LayerPicture("front", {{2, 2, Code(T::Painting_2x2)}}) +
              LayerPicture("back", {{2, 2, "48"}, {3, 2, "47"}, {2, 3, "47"}, {3, 3, "48"}}),
          {26, 0, 0});
    CellData* start = At(2, 2);
    // Takes one layer of dust off a cell. A "47" cell is clear after one call and a "48" cell
    // after two, so this painting needs six calls in all: one each at (3, 2) and (2, 3), two each
    // at (3, 3) and (2, 2).
    const auto dust = [&](int x, int y) { At(x, y)->BackDeath(false); };
    dust(3, 2);
    dust(2, 3);
    dust(3, 3);
    gm->PaintingClearCheak();
    // Three calls have been made, but (3, 3) had two layers and keeps one, so a single covered
    // cell is enough to hold the painting back.
    EXPECT_FALSE(start->mListPainting.empty());
    dust(3, 3);  // the covered cells are clear, the start cell still has dust
    EXPECT_EQ(At(3, 3)->mBType, T::Normal);
    gm->PaintingClearCheak();
    EXPECT_FALSE(start->mListPainting.empty());
    EXPECT_TRUE(log->TakeMissions().empty());
    dust(2, 2);
    gm->PaintingClearCheak();
    // The start cell is down to its last layer. Thinner dust still counts as dust; the cell has to
    // be fully clear.
    EXPECT_FALSE(start->mListPainting.empty());
    dust(2, 2);
    // Drops what the dust itself reported, so that the sound and the mission checked below can
    // come only from the painting.
    log->Clear();
    gm->PaintingClearCheak();
    EXPECT_TRUE(start->mListPainting.empty());
    // One report for the whole painting, not one for each of its four cells, and it carries the
    // shape so the mission can tell paintings apart.
    ASSERT_EQ(log->missions.size(), 1u);
    EXPECT_EQ(log->missions[0].type, M::Painting);
    EXPECT_EQ(log->missions[0].tile, T::Painting_2x2);
    EXPECT_EQ(log->TakeSounds(), (HitLog::Sounds{{"Effect_Pang_Paint", 1}}));
    // Never again, and the painting stays listed.
    gm->PaintingClearCheak();
    // Asked through a covered cell this time. The emptied mListPainting is what remains to show
    // that the painting was collected, since the start cell is not taken out of PaintingCellList.
    At(3, 3)->CheckPaintCoveredByJewelDust();
    EXPECT_TRUE(log->TakeSounds().empty());
    EXPECT_EQ(gm->PaintingCellList, (std::vector<CellData*>{start}));
}

TEST_F(BoardGimmicks, AnyCellOfAPaintingChecksTheWholePainting) {
    Setup(LayerPicture("front", {{5, 5, Code(T::Painting_1x2)}}) + LayerPicture("back", {{5, 6, "47"}}),
          {26, 0, 0});
    // The start cell itself has no dust, but the cell below it does, so looking only at the cell
    // asked about would collect the painting too early.
    At(5, 5)->CheckPaintCoveredByJewelDust();
    EXPECT_TRUE(log->missions.empty());
    At(5, 6)->BackDeath(false);
    // The question now comes from the covered cell, which has to lead back to the start cell: the
    // report must name the painting's shape.
    At(5, 6)->CheckPaintCoveredByJewelDust();
    ASSERT_EQ(log->missions.size(), 1u);
    EXPECT_EQ(log->missions[0].tile, T::Painting_1x2);
}

// --- Castella --------------------------------------------------------------------------------------------

TEST_F(BoardGimmicks, CastellaTilesPutACastellaOfTheirLevelOverTheBlock) {
    // Has to exist before Setup, because the message about the castella without a block is written
    // while the board is being built.
    engine::LogCapture errors;
    Setup(LayerPicture("blocks", {{1, 1, "72"}, {2, 1, "B"}, {4, 4, "R"}, {6, 6, "_"}}) +
              LayerPicture("front", {{1, 1, Code(T::Castella_Lv1)},
                                     {2, 1, Code(T::Castella_Lv3)},
                                     {4, 4, Code(T::Castella_Lv5)},
                                     {6, 6, Code(T::Castella_Lv2)}}),
          {32, 0, 0}, BoardFixture::Mode::Templates);
    BlockData* sugar = board.Block(0, 1, 1);
    BlockData* blue = board.Block(0, 2, 1);
    BlockData* red = board.Block(0, 4, 4);
    // In index order: (1, 1) is 10, (2, 1) is 11 and (4, 4) is 40. The fourth tile, at (6, 6), has
    // no block under it and adds neither an entry nor a count.
    EXPECT_EQ(gm->CastellaBlock, (std::vector<BlockData*>{sugar, blue, red}));
    EXPECT_EQ(gm->CastellaCnt, 3);
    // What one covered block should look like: the castella level it now plays as, the type it had
    // before, and which of the extra pictures are on.
    struct Want {
        BlockData* block;
        B level;
        B own;
        bool sugarShown;
        const char* badge;  // "" when hidden
    };
    // The badge number runs one behind the level: level 3 shows castella_level_02 and level 5
    // shows castella_level_04, while level 1 shows no badge.
    for (const Want& w : {Want{sugar, B::Castella_Lv1, B::Sugar, true, ""},
                          Want{blue, B::Castella_Lv3, B::BlueBlock, false, "castella_level_02"},
                          Want{red, B::Castella_Lv5, B::RedBlock, false, "castella_level_04"}}) {
        SCOPED_TRACE(static_cast<int>(w.level));
        EXPECT_EQ(w.block->mType, w.level);
        EXPECT_EQ(w.block->mBlockerType, w.level);
        // The castella level overwrites mType, so the block's own type survives only in
        // Save_mType. Code that needs the colour under a castella has to read it there.
        EXPECT_EQ(w.block->Save_mType, w.own);
        EXPECT_TRUE(gm->IsCastella(w.block));
        ASSERT_NE(w.block->mCastella, nullptr);
        EXPECT_TRUE(w.block->mCastella->ActiveSelf());
        EXPECT_EQ(w.block->mSugar->ActiveSelf(), w.sugarShown);
        EXPECT_EQ(w.block->mCastellaLevel->ActiveSelf(), *w.badge != 0);
        if (*w.badge) {
            EXPECT_EQ(w.block->mCastellaLevel->GetComponent<engine::ui::UISprite>()->SpriteName(), w.badge);
        }
        EXPECT_EQ(w.block->mBaseImg->SpriteName(), "");
    }
    // All four front tiles are used up during the build, including the one that found no block;
    // from then on the castella lives on the block, not on the cell.
    for (XY xy : {XY{1, 1}, XY{2, 1}, XY{4, 4}, XY{6, 6}})
        EXPECT_EQ(At(xy.first, xy.second)->mFType, T::None);
    // A castella over a cell without a block is left out, and says so.
    EXPECT_EQ(errors.Count("a castella without a block"), 1u);

    // The two side by side join: no edge between them.
    EXPECT_FALSE(sugar->Castella_Right_Center->ActiveSelf());
    EXPECT_TRUE(sugar->Castella_Left_Center->ActiveSelf());
    EXPECT_FALSE(blue->Castella_Left_Center->ActiveSelf());
    EXPECT_TRUE(blue->Castella_Right_Center->ActiveSelf());
    // The red block has no castella beside it, so its outer corner shows.
    EXPECT_TRUE(red->Castella_Top_Left->ActiveSelf());
}

TEST_F(BoardGimmicks, WithoutCastellaTheCountStaysNone) {
    Setup(LayerPicture("front", {}));
    EXPECT_TRUE(gm->CastellaBlock.empty());
    // -999 means that the board never had a castella, which stays distinct from a count that has
    // come down to zero.
    EXPECT_EQ(gm->CastellaCnt, -999);
}

TEST(CastellaEdges, EachPieceShowsWhereNoCastellaJoins) {
    using E = BlockData::CastellaEdge;
    // The two groups most cases are built from: the middle piece of each side, and the four outer
    // corners. The pieces outside both, such as kRightTop, fill an inner corner where two sides
    // join but the diagonal between them is open.
    constexpr uint16_t kCentres = E::kTopCenter | E::kBottomCenter | E::kLeftCenter | E::kRightCenter;
    constexpr uint16_t kOuter = E::kTopLeft | E::kTopRight | E::kBottomLeft | E::kBottomRight;
    struct Case {
        const char* what;
        bool u, d, l, r, ul, ur, dl, dr;
        uint16_t shown;
    };
    // A centre piece shows when its own side is open. An outer corner needs more than its own two
    // sides: kTopLeft is hidden with a castella on the left only, yet shown when left and right
    // are both joined and the top is open. Reducing the corners to a test of two sides would break
    // these rows.
    const Case cases[] = {
        {"alone", false, false, false, false, false, false, false, false, kCentres | kOuter},
        {"all round", true, true, true, true, true, true, true, true, 0},
        {"left only", false, false, true, false, false, false, false, false,
         E::kTopCenter | E::kBottomCenter | E::kRightCenter | E::kTopRight | E::kBottomRight},
        {"right only", false, false, false, true, false, false, false, false,
         E::kTopCenter | E::kBottomCenter | E::kLeftCenter | E::kTopLeft | E::kBottomLeft},
        {"left and right", false, false, true, true, false, false, false, false,
         E::kTopCenter | E::kBottomCenter | kOuter},
        {"right and up, corner open", true, false, false, true, false, false, false, false,
         E::kBottomCenter | E::kLeftCenter | E::kBottomLeft | E::kRightTop},
        {"left and down, corner open", false, true, true, false, false, false, false, false,
         E::kTopCenter | E::kRightCenter | E::kTopRight | E::kLeftBottom},
        {"a full 3x3's middle of the top row", false, true, true, true, false, false, true, true,
         E::kTopCenter | E::kTopLeft | E::kTopRight},
    };
    // The flags are passed by position: up, down, left, right, then the diagonals up-left,
    // up-right, down-left, down-right. Swapping two would still compile.
    for (const Case& c : cases)
        EXPECT_EQ(BlockData::CastellaEdgePieces({c.u, c.d, c.l, c.r, c.ul, c.ur, c.dl, c.dr}), c.shown)
            << c.what;
}

// --- Hanging scrolls -------------------------------------------------------------------------------------

TEST_F(BoardGimmicks, AScrollOfFourCellsRollsThreeTimesOncePerRestAndCountsOnce) {
    Setup(LayerPicture("front", {{4, 0, Code(T::HangingScroll_Start)}, {4, 3, Code(T::HangingScroll_End)}}),
          {33, 0, 0}, BoardFixture::Mode::Templates);
    CellData* start = At(4, 0);
    // Column 4 from row 0 to row 3, nine indices apart. The start cell owns this list, and every
    // cell of the scroll, the start included, points back to it through ScrollMCellindex.
    EXPECT_EQ(start->ScrollChildIndex, (std::vector<int>{4, 13, 22, 31}));
    EXPECT_EQ(gm->ScrollStartCellindex, (std::vector<int>{4}));
    EXPECT_EQ(gm->GetReMaingHangingScroll(), 1);
    for (int y = 0; y < 4; ++y) {
        // The map names only the two ends. The builder also turns the cells between them into
        // scroll cells, and the start and end tiles become the same type.
        EXPECT_EQ(At(4, y)->mFType, T::HangingScroll) << y;
        EXPECT_EQ(At(4, y)->ScrollMCellindex, 4) << y;
        EXPECT_NE(board.Block(0, 4, y), nullptr) << y;  // the scroll lies over blocks
    }
    EXPECT_EQ(At(4, 4)->ScrollMCellindex, -999);
    // Four cells less the first and the last leave two middle pieces; the end has an object of its
    // own, EndScroll, which sits on the last cell.
    ASSERT_EQ(start->ScrollPosition.size(), 2u);
    EXPECT_EQ(start->ScrollPosition[0]->GetComponent<engine::ui::UISprite>()->SpriteName(), "scroll_02_1");
    EXPECT_EQ(start->ScrollPosition[1]->GetComponent<engine::ui::UISprite>()->SpriteName(), "scroll_03_1");
    EXPECT_FALSE(start->HangingScroll->Find("ScrollCild/Scroll_3")->ActiveSelf());
    EXPECT_FLOAT_EQ(start->EndScroll->WorldPosition().y, At(4, 3)->WorldPos().y);

    // Two hits before the board rests: one roll, two sounds.
    Hit(4, 1);
    Hit(4, 2);
    EXPECT_EQ(log->TakeSounds(), (HitLog::Sounds{{"Effect_Pang_Scroll", 2}}));
    EXPECT_EQ(At(4, 3)->mFType, T::HangingScroll);  // on its way for 0.3 s
    // Just past the 0.3 s a roll takes, so its effect on the cells has landed.
    RunSeconds(0.31);
    EXPECT_EQ(At(4, 3)->mFType, T::None);
    EXPECT_EQ(At(4, 3)->ScrollMCellindex, -999);
    // A roll takes the last cell of the scroll, not the one that was hit: the hits were on rows 1
    // and 2, but row 3 is freed and the end piece moves up to row 2.
    EXPECT_EQ(start->ScrollChildIndex, (std::vector<int>{4, 13, 22}));
    EXPECT_FLOAT_EQ(start->EndScroll->WorldPosition().y, At(4, 2)->WorldPos().y);
    Hit(4, 0);
    RunSeconds(0.31);
    EXPECT_EQ(At(4, 2)->mFType, T::HangingScroll);  // no rest since the last roll

    // Stands in for the board coming to rest. It is called on the start cell, which holds the
    // once-per-rest state for the whole scroll, whichever cell is hit.
    start->SetBoolReset();
    Hit(4, 0);
    RunSeconds(0.31);
    EXPECT_EQ(At(4, 2)->mFType, T::None);
    // Two cells are left after the second roll; the mission is reported only when the whole scroll
    // has gone.
    EXPECT_TRUE(log->TakeMissions().empty());

    start->SetBoolReset();
    Hit(4, 1);
    // The third roll frees the last two cells together, so the lengths run 4, 3, 2, 0 and a scroll
    // of four cells takes three rolls.
    RunSeconds(0.31);
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(At(4, y)->mFType, T::None) << y;
        EXPECT_EQ(At(4, y)->ScrollMCellindex, -999) << y;
        EXPECT_NE(board.Block(0, 4, y), nullptr) << y;  // no refill needed
    }
    EXPECT_EQ(log->TakeMissions(), (std::vector<M>{M::HangingScroll}));
    EXPECT_TRUE(gm->ScrollStartCellindex.empty());
    EXPECT_EQ(gm->GetReMaingHangingScroll(), 0);
    EXPECT_FALSE(start->HangingScroll->ActiveSelf());
    EXPECT_TRUE(log->refills.empty());
    // A finished scroll must leave no timer running, or a late callback would work on cells that
    // are no longer part of it.
    EXPECT_EQ(gm->mStageTimers.ActiveCount(), 0);
}

TEST_F(BoardGimmicks, AScrollsPiecesFollowItsLength) {
    struct Case {
        int endRow;
        std::vector<std::string> sprites;
    };
    // There are two pieces fewer than cells: an end in row 1 gives none, in row 4 three, in row 8
    // seven. The sprite set changes with the length as well: five cells still use the names ending
    // in _1, six use the plain ones.
    const std::vector<Case> cases = {
        {1, {}},
        {4, {"scroll_02_1", "scroll_03_1", "scroll_04_1"}},
        {5, {"scroll_02", "scroll_03", "scroll_04", "scroll_05"}},
        {8, {"scroll_02", "scroll_03", "scroll_04", "scroll_05", "scroll_06", "scroll_07", "scroll_08"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endRow);
        BoardFixture b;
        b.AddMap(LayerPicture(
            "front", {{2, 0, Code(T::HangingScroll_Start)}, {2, c.endRow, Code(T::HangingScroll_End)}}));
        b.Build(BoardFixture::Mode::Templates);
        CellData* start = b.Cell(0, 2, 0);
        EXPECT_EQ(start->ScrollChildIndex.size(), static_cast<size_t>(c.endRow + 1));
        std::vector<std::string> sprites;
        for (engine::GameObject* piece : start->ScrollPosition) {
            EXPECT_TRUE(piece->ActiveSelf());
            sprites.push_back(piece->GetComponent<engine::ui::UISprite>()->SpriteName());
        }
        EXPECT_EQ(sprites, c.sprites);
    }
}

TEST_F(BoardGimmicks, AScrollWithoutAnEndStopsAtTheBoardsEdgeOrAHole) {
    engine::LogCapture errors;
    // Three ways to run out of board: (2, 5) goes down to the bottom row, (6, 1) stops above the
    // hole at (6, 4), and (0, 8) starts on the bottom row and stays a single cell.
    Setup(LayerPicture("front", {{2, 5, Code(T::HangingScroll_Start)},
                                 {6, 1, Code(T::HangingScroll_Start)},
                                 {0, 8, Code(T::HangingScroll_Start)}}) +
          LayerPicture("back", {{6, 4, "_"}}));
    EXPECT_EQ(Cells(At(2, 5)->ScrollChildIndex), (std::vector<XY>{{2, 5}, {2, 6}, {2, 7}, {2, 8}}));
    EXPECT_EQ(Cells(At(6, 1)->ScrollChildIndex), (std::vector<XY>{{6, 1}, {6, 2}, {6, 3}}));
    EXPECT_EQ(At(6, 4)->mFType, T::None);
    EXPECT_EQ(At(6, 4)->ScrollMCellindex, -999);
    EXPECT_EQ(Cells(At(0, 8)->ScrollChildIndex), (std::vector<XY>{{0, 8}}));
    EXPECT_EQ(errors.Count("the scroll finds no end"), 3u);
    // Sorted by cell index, 15, 47 and 72, not in the order in which the map lists the scrolls.
    EXPECT_EQ(
        gm->ScrollStartCellindex,
        (std::vector<int>{GameManager::GetIdx(6, 1), GameManager::GetIdx(2, 5), GameManager::GetIdx(0, 8)}));
    // Each rolls to its end like any other scroll: a scroll of one cell goes in one roll.
    Hit(0, 8);
    RunSeconds(0.31);
    EXPECT_EQ(At(0, 8)->mFType, T::None);
    EXPECT_EQ(log->TakeMissions(), (std::vector<M>{M::HangingScroll}));
    // Three cells take two rolls: the first frees row 3, the second frees rows 2 and 1 together.
    // Each roll needs its own rest before it, and each hit lands on the cell that is last at that
    // moment.
    for (int roll = 0; roll < 2; ++roll) {
        At(6, 1)->SetBoolReset();
        Hit(6, 3 - roll);
        RunSeconds(0.31);
    }
    for (int y = 1; y < 4; ++y) EXPECT_EQ(At(6, y)->mFType, T::None) << y;
    // Only the scroll at (2, 5), which was never hit, is still listed; the other two took
    // themselves out when they finished.
    EXPECT_EQ(gm->ScrollStartCellindex, (std::vector<int>{GameManager::GetIdx(2, 5)}));
}

TEST_F(BoardGimmicks, ARestDuringARollDoesNotLetASecondRollStart) {
    Setup(LayerPicture("front", {{4, 0, Code(T::HangingScroll_Start)}, {4, 2, Code(T::HangingScroll_End)}}));
    CellData* start = At(4, 0);
    Hit(4, 2);
    RunSeconds(0.1);
    start->SetBoolReset();  // the board comes to rest while the roll is on its way
    Hit(4, 1);
    // Brings the time to 0.4 s after the first hit, past the end of that roll. Only row 2 has
    // gone: the rest reopened the scroll for hits, but a roll under way blocks another by itself.
    RunSeconds(0.3);
    EXPECT_EQ(start->ScrollChildIndex, (std::vector<int>{4, 13}));
    EXPECT_EQ(At(4, 1)->mFType, T::HangingScroll);

    // The last roll, with a rest and hits while it runs: the scroll goes once, nothing is left to trim.
    start->SetBoolReset();
    Hit(4, 1);
    RunSeconds(0.1);
    start->SetBoolReset();
    // Lands while the last two cells are rolling up. A second roll let in here would finish on a
    // list that is already empty, or report the mission twice.
    Hit(4, 0);
    RunSeconds(0.3);
    EXPECT_TRUE(start->ScrollChildIndex.empty());
    EXPECT_EQ(log->TakeMissions(), (std::vector<M>{M::HangingScroll}));
    start->SetBoolReset();
    Hit(4, 0);  // the scroll is gone: a plain cell now
    // Longer than a roll, so one started by mistake would have ended and shown up in the log.
    RunSeconds(0.4);
    EXPECT_TRUE(log->TakeMissions().empty());
    EXPECT_EQ(gm->mStageTimers.ActiveCount(), 0);
}

}  // namespace
