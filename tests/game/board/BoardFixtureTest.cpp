// The board fixture itself: what its pictures mean, and that a headless board and one made from the
// templates hold the same model.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "game/blocks/BlockTraits.h"

namespace {

// The tests here check what a text picture turns into, first as the code strings AddMap answers
// and then as the cells and blocks Build sets up from them. One picture that touches all five
// layers feeds three of the four tests, so a changed code in it shifts expectations in several
// places, the block count of 73 among them. The remaining test uses empty pictures and looks at
// positions alone. The last one builds the same map twice in one engine, headless and from the
// templates, and compares the two cell by cell.
const char* const kPicture = R"(
    blocks            # the block codes
    R 2 3 4 5 6 K 48 _
    O Y G B P . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    R R R R R R R R R
    back
    . . . . . . . . .
    _ . . . . . . . .
    3 . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    _ 1 1 1 1 1 1 1 _
    front
    . . . . . . . . .
    . 18 20 122 14 17 25 . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    dir
    x . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    3_80 . . . . . . . 40
    timebomb
    7 . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
)";

// The engine is declared before the board, so it is constructed first and destroyed last; the
// board keeps an engine::Ref to its root object and must not outlive it.
struct Fixture : ::testing::Test {
    engine::Engine eng;
    BoardFixture board;
};

// No Build here: the checks read the strings AddMap stored, before any of them becomes a typed
// cell. An element's index is x + 9 * y, so element 14 is column 5 of row 1.
TEST_F(Fixture, APictureGivesTheCodesOfTheMapFiles) {
    const MapData& map = board.AddMap(kPicture);
    // 81 cells plus the empty element that closes every layer.
    ASSERT_EQ(map.maBlock.size(), 82u);
    EXPECT_EQ(map.maBlock[81], "");
    EXPECT_EQ(map.maBlock[0], "1");
    EXPECT_EQ(map.maBlock[6], "37");
    EXPECT_EQ(map.maBlock[8], "50");
    EXPECT_EQ(map.maBlock[9], "7");
    EXPECT_EQ(map.maBlock[14], "0");
    EXPECT_EQ(map.maBTile[9], "0");
    EXPECT_EQ(map.maBTile[10], "1");
    EXPECT_EQ(map.maFTile[10], "18");
    // A bare "x" at index 0 gains the cell below as its target: 0 + 9 gives "x_9".
    EXPECT_EQ(map.maDir[0], "x_9");
    EXPECT_EQ(map.maDir[1], "10");
    EXPECT_EQ(map.maDir[9], "9999");   // a hole whose code was left out points off the board
    EXPECT_EQ(map.maDir[72], "3_80");  // a given code stays, hole or not
    EXPECT_EQ(map.maDir[80], "40");
    // The default direction is index + 9 on the bottom row too, so cell 79 gets 88, past the last
    // cell 80. The 9999 default is for holes alone.
    EXPECT_EQ(map.maDir[79], "88");
    EXPECT_EQ(map.maTimeBomb[0], "7");
    // An empty picture names no layer, so the row count check is skipped and the defaults stay
    // everywhere.
    EXPECT_EQ(board.AddMap("").maBTile[40], "1");
}

// Walks the picture's special cells after Build. A missing block can mean an empty cell, a hole, a
// direction tile or a cover, so the checks on isEmptyCell matter as much as the null ones.
TEST_F(Fixture, BlocksStandWhereACellCanHoldOneAndTakeTheirKindFromTheCode) {
    board.AddMap(kPicture);
    GameManager& gm = board.Build();
    BlockData* red = board.Block(0, 0, 0);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->mType, BlockType::RedBlock);
    EXPECT_EQ(red->mSType, SBlockType::None);
    EXPECT_TRUE(red->mbTimeBomb);
    EXPECT_EQ(red->miTimeBombCount, 8);  // a countdown of 7 shows as 8
    const struct {
        int x;
        SBlockType special;
    } variants[] = {{1, SBlockType::VLine},
                    {2, SBlockType::HLine},
                    {3, SBlockType::Bomb},
                    {4, SBlockType::Count},
                    {5, SBlockType::None}};
    // Codes 2 to 6 stand in columns 1 to 5. They share the red kind and differ in the special;
    // code 6 ends with none, like code 1.
    for (const auto& v : variants) {
        BlockData* b = board.Block(0, v.x, 0);
        ASSERT_NE(b, nullptr) << v.x;
        EXPECT_EQ(b->mType, BlockType::RedBlock) << v.x;
        EXPECT_EQ(b->mSType, v.special) << v.x;
    }
    // Two codes lead to one result: K (37) in column 6 and 48 in column 7 are both colour bombs.
    for (int x : {6, 7}) {
        EXPECT_EQ(board.Block(0, x, 0)->mType, BlockType::Bomb01) << x;
        EXPECT_EQ(board.Block(0, x, 0)->mSType, SBlockType::ColorBomb) << x;
    }
    EXPECT_EQ(board.Block(0, 8, 0), nullptr);
    // Code 50 leaves the cell in place but flags it empty, which the covered cells further down
    // must not be.
    EXPECT_TRUE(board.Cell(0, 8, 0)->isEmptyCell);
    EXPECT_EQ(board.Block(0, 0, 1), nullptr);                               // a hole
    EXPECT_EQ(board.Block(0, 0, 2), nullptr);                               // a direction tile
    for (int x : {1, 2, 3}) EXPECT_NE(board.Block(0, x, 1), nullptr) << x;  // prison, ice, scroll
    for (int x : {4, 5, 6}) {
        EXPECT_EQ(board.Block(0, x, 1), nullptr) << x;  // slates and web cover the cell
        EXPECT_FALSE(board.Cell(0, x, 1)->isEmptyCell) << x;
    }
    EXPECT_EQ(board.Block(0, 1, 1)->GetGameObject()->Name(), "Block_1x1");
    // A random code takes a first-fill colour.
    EXPECT_TRUE(BlockTraits::Of(board.Block(0, 5, 4)->mType).Is(BlockTraits::kColour));
    EXPECT_EQ(board.Block(0, 5, 4)->mSType, SBlockType::None);
    // An empty cell, three holes, a direction tile and three covered cells hold none.
    EXPECT_EQ(gm.mBlockDataList.size(), 73u);
    // Cell (0, 8) is index 72, whose direction code is "3_80". It is a hole as well, so the link
    // flag is set even where no block can stand.
    EXPECT_TRUE(board.Cell(0, 0, 8)->mbMapLink);
}

TEST_F(Fixture, MapsStandOnTheirWayPointsSquares) {
    board.AddMap("");
    board.AddMap("");
    // Comes after the second AddMap, which gives map 1 its default way point 2, and before Build,
    // which copies the way points into the stage.
    board.SetWayPoint(1, 6);
    GameManager& gm = board.Build();
    EXPECT_EQ(gm.mCurStageData.miMapCount, 2);
    EXPECT_EQ(gm.mCurStageData.miWayPoint[0], 1);
    EXPECT_EQ(gm.mCurStageData.miWayPoint[1], 6);
    EXPECT_EQ(board.Cell(0, 0, 0)->GetGameObject()->LocalPosition(), engine::Vector3(0, 0, 0));
    // Eight steps of 75 in each direction, with y running downwards.
    EXPECT_EQ(board.Cell(0, 8, 8)->GetGameObject()->LocalPosition(), engine::Vector3(600, -600, 0));
    // Way point 6: column 2, row 1 of the field.
    EXPECT_EQ(board.Cell(1, 1, 2)->GetGameObject()->LocalPosition(),
              engine::Vector3(1350 + 75, -675 - 150, 0));
    // The block's local position equals its cell's although the two hang under different lists, so
    // both lists have to share one origin.
    EXPECT_EQ(board.Block(1, 1, 2)->GetGameObject()->LocalPosition(),
              board.Cell(1, 1, 2)->GetGameObject()->LocalPosition());
}

TEST_F(Fixture, HeadlessAndTemplateBoardsHoldTheSameModel) {
    board.AddMap(kPicture);
    // One cell reduced to plain numbers and flags. The copy stays usable after the board it came
    // from is gone, and -100 stands for a cell without a block.
    struct Seen {
        int back, front, line, next, prev, parent;
        bool empty, link, noCreate;
        int block, special;
    };
    // Looks the cells up through the hub at the time of the call, so it describes whichever board
    // was built last.
    auto snapshot = [&] {
        std::vector<Seen> out;
        for (int idx = 0; idx < 81; ++idx) {
            CellData* c = board.Cell(0, idx);
            BlockData* b = board.Hub().GetBlockData(0, idx);
            out.push_back({static_cast<int>(c->mBType), static_cast<int>(c->mFType),
                           static_cast<int>(c->mLtype), c->miNextIdx, c->miPrevIdx, c->mIBigCellParentIndex,
                           c->isEmptyCell, c->mbMapLink, c->mbNoCreate, b ? static_cast<int>(b->mType) : -100,
                           b ? static_cast<int>(b->mSType) : -100});
        }
        return out;
    };
    // The same draws give the same first fill (the manager is made first: its set-up may draw too).
    ASSERT_NE(GameManager::Instance(), nullptr);
    engine::Random::InitState(7);
    board.Build();
    const auto headless = snapshot();
    engine::Random::InitState(7);
    // No frame has run since the first Build, so the old objects still exist beside the new ones
    // while this snapshot is taken.
    board.Build(BoardFixture::Mode::Templates);
    const auto templated = snapshot();
    ASSERT_EQ(headless.size(), templated.size());
    for (size_t i = 0; i < headless.size(); ++i) {
        const Seen &h = headless[i], &t = templated[i];
        EXPECT_TRUE(h.back == t.back && h.front == t.front && h.line == t.line && h.next == t.next &&
                    h.prev == t.prev && h.parent == t.parent && h.empty == t.empty && h.link == t.link &&
                    h.noCreate == t.noCreate && h.block == t.block && h.special == t.special)
            << "cell " << i;
    }
    // The first board goes at the end of the frame; only the second one's cells stay.
    eng.RunFrame();
    // The old board's cells had the same map number and indexes as the new ones. Their teardown
    // must not take the new entries out of the dictionary or the block list.
    EXPECT_EQ(board.Hub().mCellDataDicList[0].Count(), 81);
    EXPECT_EQ(board.Hub().mBlockDataList.size(), 73u);
}

}  // namespace
