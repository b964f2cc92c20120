// A cell set up from its codes: the direction codes, the front tiles that set up their gimmick or
// name their group's parent, the layers' sprites, the lock after a hit and codes that are refused.
#include <gtest/gtest.h>

#include <string>

#include "BoardFixture.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/board/CellData.h"
#include "game/core/GameManager.h"
#include "game/data/LevelCheck.h"
#include "ui/BoxCollider.h"
#include "ui/UISprite.h"
#include "ui/UISpriteAnimation.h"

namespace {

using engine::GameObject;

// A map picture with one front code at (x, y) and nothing else.
std::string FrontAt(int x, int y, int code) {
    // Builds the layer text that AddMap takes: the layer's name, then nine rows of nine codes,
    // with "." where a cell gets no code. FrontAt(2, 2, code) puts the code third in the third
    // row.
    std::string out = "front\n";
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            out += (col == x && row == y) ? std::to_string(code) : std::string(".");
            // Column 8 ends its row with a line break; the columns before it are followed by a
            // space.
            out += col < 8 ? " " : "\n";
        }
    }
    return out;
}

// C++ constructs these members in the order written and destroys them in reverse, so the engine
// exists before the board fixture and outlives it. Keep that order. Tests either make single cells
// with Make or lay out whole maps through the board fixture.
struct Cells : ::testing::Test {
    engine::Engine eng;
    GameManager* gm = GameManager::Instance();
    BoardFixture board;

    // One headless cell set up with these codes as cell (x, y) of map 0; the direction code is read
    // as a map's codes are.
    CellData* Make(int x, int y, const std::string& dir, int back, int front) {
        CellDirection next;
        // ReadDirCode returns an empty text for a code it accepts and a reason for one it refuses.
        // EXPECT does not stop the test, so the cell is still made from whatever is in next after
        // a refusal.
        EXPECT_EQ(LevelCheck::ReadDirCode(dir, next), "") << dir;
        return Make(x, y, next, back, front);
    }
    CellData* Make(int x, int y, const CellDirection& dir, int back, int front) {
        // AddCellData below files the cell under map 0, so the list needs a first entry. Later
        // calls in the same test find it there and add to the same map.
        if (gm->mCellDataDicList.empty()) gm->mCellDataDicList.emplace_back();
        auto* cell = GameObject::Create("Cell")->AddComponent<CellData>();
        gm->AddCellData(0, cell, GameManager::GetIdx(x, y));
        // The casts carry plain numbers over unchanged, which lets a test hand SetData tile codes
        // such as 151 or -4 that lie outside the accepted range.
        cell->SetData(0, GameManager::GetIdx(x, y), dir, x, y, static_cast<TileType>(back),
                      static_cast<TileType>(front));
        return cell;
    }
};

// Covers the three accepted forms side by side. All give 12 as the next index; they differ in the
// previous index, which becomes -2, -1 or 0, and in the two flags.
TEST_F(Cells, DirectionCodesSetTheFallLinks) {
    CellData* never = Make(1, 1, "x_12", 1, 0);
    EXPECT_EQ(never->miNextIdx, 12);
    EXPECT_EQ(never->miPrevIdx, -2);
    EXPECT_TRUE(never->mbNoCreate);
    EXPECT_FALSE(never->mbMapLink);
    // The number before the underscore is the cell linked to and the number after it the next
    // cell. The link sets the previous index to -1, the value that marks the top of a path.
    CellData* linked = Make(2, 1, "3_12", 1, 0);
    EXPECT_EQ(linked->miNextIdx, 12);
    EXPECT_EQ(linked->miLinkIdx, 3);
    EXPECT_EQ(linked->miPrevIdx, -1);
    EXPECT_TRUE(linked->mbMapLink);
    EXPECT_FALSE(linked->mbNoCreate);
    CellData* plain = Make(3, 1, "12", 1, 0);
    EXPECT_EQ(plain->miNextIdx, 12);
    EXPECT_EQ(plain->miPrevIdx, 0);  // left to the path linking
    EXPECT_FALSE(plain->mbMapLink);
    EXPECT_FALSE(plain->mbNoCreate);
    EXPECT_EQ(plain->GetGameObject()->Name(), "Cell_3x1");
    EXPECT_EQ(plain->miNo, 0);
    // Indices run along the rows, nine to a row: 1 * 9 + 3 = 12. That the direction code is also
    // 12 is a matter of the numbers chosen here.
    EXPECT_EQ(plain->miIdx, 12);
    EXPECT_EQ(plain->miX, 3);
    EXPECT_EQ(plain->miY, 1);
}

// A piece finds its parent, the upper left cell of its group, by stepping back from its own place.
// At (5, 5), index 50, a right-hand piece steps back one column to 49, a lower one a row to 41, a
// lower right one both to 40. In the 3x3 time bombs the far column and row step back two, so
// TimeBoom_DR9 gives 50 - 18 - 2 = 30.
TEST_F(Cells, APieceOfAGroupNamesItsParentCell) {
    using TT = TileType;
    // The values 0, 1 and 2 are used as positions in the fields array of the loop below, so the
    // two have to keep the same order.
    enum Field { BigCell, Time, Geysers };
    const struct {
        TileType tile;
        int x, y;
        Field field;
        int parent;  // expected parent index
    } cases[] = {
        {TT::GoldBar_UR, 5, 5, BigCell, 49},
        {TT::GoldBar_DL, 5, 5, BigCell, 41},
        {TT::GoldBar_DR, 5, 5, BigCell, 40},
        {TT::Crayon_UR, 2, 7, BigCell, 64},
        {TT::Crayon_DL, 2, 7, BigCell, 56},
        {TT::Crayon_DR, 2, 7, BigCell, 55},
        {TT::TimeBoom_UR, 4, 4, Time, 39},
        {TT::TimeBoom_DL, 4, 4, Time, 31},
        {TT::TimeBoom_DR, 4, 4, Time, 30},
        {TT::TimeBoom_UC9, 5, 5, Time, 49},
        {TT::TimeBoom_UR9, 5, 5, Time, 48},
        {TT::TimeBoom_CL9, 5, 5, Time, 41},
        {TT::TimeBoom_CC9, 5, 5, Time, 40},
        {TT::TimeBoom_CR9, 5, 5, Time, 39},
        {TT::TimeBoom_DL9, 5, 5, Time, 32},
        {TT::TimeBoom_DC9, 5, 5, Time, 31},
        {TT::TimeBoom_DR9, 5, 5, Time, 30},
        {TT::Geysers_UR, 8, 0, Geysers, 7},
        {TT::Geysers_DL, 8, 1, Geysers, 8},
        {TT::Geysers_DR, 8, 1, Geysers, 7},
        // Parents off the board.
        {TT::GoldBar_UR, 0, 3, BigCell, 9999},
        {TT::GoldBar_DL, 3, 0, BigCell, 9999},
        {TT::TimeBoom_DR9, 1, 1, Time, 9999},
        {TT::TimeBoom_UR9, 1, 6, Time, 9999},
        {TT::Geysers_DR, 0, 0, Geysers, 9999},
    };
    // The rows with parent 9999 show that the step is checked by column and row, not by index
    // alone. GoldBar_UR at (0, 3) has index 27, and 27 - 1 = 26 would be a valid index, but that
    // is the last cell of the row above.
    for (const auto& c : cases) {
        CellData* cell = Make(c.x, c.y, "0", 1, static_cast<int>(c.tile));
        // Listed in the order of Field: big cell, time bomb, geyser.
        const int fields[] = {cell->mIBigCellParentIndex, cell->mIBigCellParentIndex_Time,
                              cell->mIBigCellParentIndex_Geysers};
        // Checks the two other parent fields as well: they must keep -1, so a piece never names a
        // parent for a kind of group it does not belong to.
        for (int f = 0; f < 3; ++f)
            EXPECT_EQ(fields[f], f == c.field ? c.parent : -1) << static_cast<int>(c.tile) << " field " << f;
        // Many rows use the same coordinates, so the object of this row is handed to Destroy
        // before the next one is made.
        GameObject::Destroy(cell->GetGameObject());
    }
}

// These cells have no child objects to count, so the sizes of the groups come from the cell's own
// constants. A parent also names itself as parent, which is why the expected parent index is the
// cell's own, for example 3 * 9 + 0 = 27 for the crayon box at (0, 3).
TEST_F(Cells, GroupParentsSetUpTheirGroupWithoutATemplate) {
    CellData* bar = Make(0, 0, "9", 1, static_cast<int>(TileType::GoldBar_UL));
    EXPECT_EQ(bar->mIBigCellParentIndex, 0);
    EXPECT_EQ(bar->mListGoldBarChild.size(), 6u);
    CellData* bar9 = Make(3, 0, "12", 1, static_cast<int>(TileType::GoldBar_UL_9));
    EXPECT_EQ(bar9->mIBigCellParentIndex, 3);
    EXPECT_EQ(bar9->mListGoldBarChild.size(), 9u);
    // The counter runs over the whole board: 6 pieces from the small bar and 9 from the large one
    // make 15.
    EXPECT_EQ(gm->miRemainGoldBarCnt, 15);

    // A box of a single colour: its five crayons share that colour and start alive.
    CellData* green = Make(0, 3, "36", 1, static_cast<int>(TileType::Crayon_UL_G));
    EXPECT_EQ(green->mIBigCellParentIndex, 27);
    // ASSERT ends the test on a wrong size, so the checks on the entries below do not run on a
    // list of another length.
    ASSERT_EQ(green->mListCrayonChild.size(), 5u);
    for (const auto& c : green->mListCrayonChild) {
        EXPECT_EQ(c.blockType, BlockType::GreenBlock);
        EXPECT_FALSE(c.isDead);
    }
    EXPECT_EQ(gm->miRemainCrayonCnt, 5);
    CellData* five = Make(3, 3, "39", 1, static_cast<int>(TileType::Crayon_UL_5));
    EXPECT_EQ(five->mIBigCellParentIndex, 30);
    ASSERT_EQ(five->mListCrayonChild.size(), 5u);
    // The five-colour box fills its list in this fixed order. The template test further down
    // expects the crayon sprites in the same order.
    const BlockType order[] = {BlockType::RedBlock, BlockType::YellowBlock, BlockType::GreenBlock,
                               BlockType::BlueBlock, BlockType::PurpleBlock};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(five->mListCrayonChild[i].blockType, order[i]) << i;
    EXPECT_EQ(gm->miRemainCrayonCnt, 5);  // only one-colour boxes are counted

    // The hits a bomb takes and the turn per hit belong together: 12 * 30 for the small bomb and
    // 24 * 15 for the large one both come to 360. Changing one number without the other breaks
    // that.
    CellData* bomb = Make(0, 6, "63", 1, static_cast<int>(TileType::TimeBoom_UL));
    EXPECT_EQ(bomb->mIBigCellParentIndex_Time, 54);
    EXPECT_EQ(bomb->mIBigCellHitCnt_Time, 12);
    EXPECT_FLOAT_EQ(bomb->mIRotateCount, 30.0f);
    // Nothing has turned yet and the bomb is not at work until it is hit or started.
    EXPECT_FLOAT_EQ(bomb->miRatateTotal, 0.0f);
    EXPECT_FALSE(bomb->TimeBombWorking);
    CellData* bomb9 = Make(3, 6, "66", 1, static_cast<int>(TileType::TimeBoom_UL9));
    EXPECT_EQ(bomb9->mIBigCellHitCnt_Time, 24);
    EXPECT_FLOAT_EQ(bomb9->mIRotateCount, 15.0f);

    CellData* geyser = Make(6, 0, "15", 1, static_cast<int>(TileType::Geysers_UL));
    EXPECT_EQ(geyser->mIBigCellParentIndex_Geysers, 6);
    EXPECT_EQ(geyser->mListGeysersChild.size(), 4u);

    // Any other front tile names no parent and keeps the starting values.
    CellData* slate = Make(8, 8, "89", 1, static_cast<int>(TileType::FSlateLv1));
    EXPECT_EQ(slate->mIBigCellParentIndex, -1);
    EXPECT_EQ(slate->mIBigCellParentIndex_Time, -1);
    EXPECT_EQ(slate->mIBigCellParentIndex_Geysers, -1);
    EXPECT_EQ(slate->miPaintParentIndex, -1);
    // -999 stands for a cell that has no time-bomb count, so it cannot be mistaken for a bomb with
    // 0 hits left.
    EXPECT_EQ(slate->mIBigCellHitCnt_Time, -999);
}

// The hub keeps plain pointers to these cells, so joining and leaving the lists has to match the
// life of the cell objects. Ink and drums share a list; icebergs have their own, which takes the
// upper left quarter.
TEST_F(Cells, InkAndIcebergsJoinTheBoardsLists) {
    CellData* ink = Make(0, 0, "9", 1, static_cast<int>(TileType::Ink));
    CellData* drum = Make(1, 0, "10", 1, static_cast<int>(TileType::InkDrum));
    CellData* ice = Make(2, 0, "11", 1, static_cast<int>(TileType::Ice_Breg_UL));
    Make(3, 0, "12", 1, static_cast<int>(TileType::Ice_Breg_DR));  // the other quarters need nothing
    // The comparison includes the order, which is the order in which the cells were set up.
    EXPECT_EQ(gm->InkCell, (std::vector<CellData*>{ink, drum}));
    EXPECT_EQ(ink->mFType, TileType::Ink);
    EXPECT_EQ(gm->IceBregM, (std::vector<CellData*>{ice}));
    // New ink joins once; a cell that goes leaves the lists.
    EXPECT_TRUE(ink->InkSetting(true));
    EXPECT_TRUE(ink->Ink_Create);
    // The ink cell was already listed by its set-up, so InkSetting(true) must not add it a second
    // time: the size stays at ink plus drum.
    EXPECT_EQ(gm->InkCell.size(), 2u);
    GameObject::Destroy(ink->GetGameObject());
    GameObject::Destroy(ice->GetGameObject());
    // The lists are read after one frame has run, by which time the destroyed cells must be out of
    // them. A pointer left behind would refer to an object that is gone.
    eng.RunFrame();
    EXPECT_EQ(gm->InkCell, (std::vector<CellData*>{drum}));
    EXPECT_TRUE(gm->IceBregM.empty());
}

// A bamboo code can arrive in the back or the front layer but ends up in mLtype. The layer it came
// from is set back to its plain value: Normal for the back, None for the front.
TEST_F(Cells, BambooWallsMoveToTheLineLayerAndTheFrontOneWins) {
    CellData* back = Make(0, 0, "9", static_cast<int>(TileType::Bamboo_L), 0);
    EXPECT_EQ(back->mBType, TileType::Normal);
    EXPECT_EQ(back->mLtype, TileType::Bamboo_L);
    CellData* front = Make(1, 0, "10", 1, static_cast<int>(TileType::Bamboo_U));
    EXPECT_EQ(front->mFType, TileType::None);
    EXPECT_EQ(front->mBType, TileType::Normal);
    EXPECT_EQ(front->mLtype, TileType::Bamboo_U);
    // With bamboo in both layers there is room for one wall in mLtype, so the front's Bamboo_R
    // replaces the back's Bamboo_D. Both layers are still cleaned up.
    CellData* both =
        Make(2, 0, "11", static_cast<int>(TileType::Bamboo_D), static_cast<int>(TileType::Bamboo_R));
    EXPECT_EQ(both->mBType, TileType::Normal);
    EXPECT_EQ(both->mFType, TileType::None);
    EXPECT_EQ(both->mLtype, TileType::Bamboo_R);
    EXPECT_TRUE(gm->IsLineTile(both));
}

// The lock is set by hand instead of through a hit, so the test sees the counting alone. It runs
// most of the 0.3 s, holds the count with a colour bomb, then lets it finish.
TEST_F(Cells, TheLockAfterAHitCountsFramesAndStandsStillWhileAColourBombGoesOff) {
    CellData* cell = Make(4, 4, "49", 1, 0);
    cell->bDeathWait = true;
    eng.RunFrames(17);  // 0.28 s
    EXPECT_TRUE(cell->bDeathWait);
    // While this counter is above zero the lock must not move on. The 120 frames that follow are
    // about 2 s, far more than the 0.3 s that would otherwise open it.
    gm->iColorBombPang = 1;
    eng.RunFrames(120);
    EXPECT_TRUE(cell->bDeathWait);
    // Below 0.3 shows that the count was held where it stood and did not merely fail to open the
    // lock after running out.
    const float held = cell->mfDeathElapseTime_Count;
    EXPECT_LT(held, 0.3f);
    gm->iColorBombPang = 0;
    int frames = 0;
    // The limit of 60 frames keeps a lock that never opens from hanging the test; the check after
    // the loop then fails.
    while (cell->bDeathWait && frames < 60) {
        eng.RunFrame();
        ++frames;
    }
    EXPECT_FALSE(cell->bDeathWait);
    // The count goes back to zero with the lock, so the next hit waits its full time again.
    EXPECT_FLOAT_EQ(cell->mfDeathElapseTime_Count, 0.0f);
    // From the hit: 17 frames, then the count reaches 0.3, then one frame finds it there.
    EXPECT_GE(17 + frames, 19);
    // 0.3 s at 60 frames a second is 18 frames, and one more finds the count full, which makes 19.
    // The upper limit of 20 leaves a frame for rounding in the summed times. The 120 held frames
    // are left out of the sum.
    EXPECT_LE(17 + frames, 20);
}

// Bad codes are refused in three places: by SetData for typed values, as direction codes are read,
// and as block and countdown codes are read. Each way the cell becomes a hole and the log tells
// why.
TEST_F(Cells, ARefusedCodeMakesAHoleAndIsLogged) {
    // Has to be there before the first cell is made, since the checks look for messages written
    // during the set-up.
    engine::LogCapture log;
    // Codes the cell is given typed: tiles out of range, a link to no cell.
    const struct {
        CellDirection dir;
        int back, front;
        const char* why;
    } cases[] = {
        {{9}, 151, 0, "back tile 151 is outside 0..150"},
        {{9}, 1, -4, "front tile -4 is outside 0..150"},
        {{9}, 1, 1000, "front tile 1000 is outside 0..150"},
        {{9, false, true, 90}, 1, 0, "links to cell 90, outside 0..80"},
    };
    int x = 0;
    for (const auto& c : cases) {
        // x++ gives each row its own column in the top row, so the four cells do not replace each
        // other.
        CellData* cell = Make(x++, 0, c.dir, c.back, c.front);
        EXPECT_EQ(cell->mBType, TileType::None) << c.why;
        EXPECT_EQ(cell->mFType, TileType::None) << c.why;
        // The direction given was a valid 9, yet the hole gets 9999: one refused value discards
        // the cell's other codes too.
        EXPECT_EQ(cell->miNextIdx, 9999) << c.why;
        EXPECT_FALSE(gm->IsPossibleBlockInCell(cell)) << c.why;
        EXPECT_TRUE(log.Contains(c.why)) << c.why;
    }
    // Direction codes that are none of the three forms are refused as the map's codes are read; the
    // set-up makes those cells holes.
    const struct {
        // The board index, row by row: 10 is cell (1, 1) and 11 is cell (2, 1).
        int idx;
        const char* dir;
        const char* why;
    } refusedDirs[] = {{10, "nine", "direction code \"nine\""}, {11, "90_9", "direction code \"90_9\""}};
    board.AddMap(BoardFixture::Grid("dir", {{10, "nine"}, {11, "90_9"}}));
    board.Build();
    for (const auto& c : refusedDirs) {
        CellData* cell = board.Cell(0, c.idx);
        EXPECT_EQ(cell->mBType, TileType::None) << c.why;
        EXPECT_EQ(cell->mFType, TileType::None) << c.why;
        EXPECT_EQ(cell->miNextIdx, 9999) << c.why;
        EXPECT_FALSE(gm->IsPossibleBlockInCell(cell)) << c.why;
        EXPECT_TRUE(log.Contains(c.why)) << c.why;
    }
    // Four typed cases and two direction codes make six messages, so a refused cell reports its
    // hole exactly once.
    EXPECT_EQ(log.Count("the cell is a hole"), std::size(cases) + std::size(refusedDirs));
    // With the earlier map removed, the next one added is map 0 again, which is the number the
    // checks below use.
    board.ClearMaps();

    // Block and countdown codes are read by the board set-up; the fixture does it the same way.
    board.AddMap(
        "blocks\n"
        "46 . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n"
        ". . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n"
        ". . . . . . . . .\n"
        "timebomb\n"
        ". -3 . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n"
        ". . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n"
        ". . . . . . . . .\n");
    board.Build();
    // Column 0 has the refused block code 46 and column 1 the refused countdown -3. Either one
    // alone is enough to make a hole without a block.
    for (int col : {0, 1}) {
        EXPECT_EQ(board.Cell(0, col, 0)->mBType, TileType::None) << col;
        EXPECT_EQ(board.Block(0, col, 0), nullptr) << col;
    }
    // 81 cells less the two holes leaves 79 blocks.
    EXPECT_EQ(gm->mBlockDataList.size(), 79u);
    EXPECT_TRUE(log.Contains("block code \"46\" refused"));
    EXPECT_TRUE(log.Contains("time-bomb code \"-3\" refused"));
}

// The first half reads a CellData that was never set up or put on an object, so it sees the bare
// member values. The second half spoils the rocket and scroll fields and checks that SettingFirst
// restores them.
TEST_F(Cells, ANewCellStartsWithItsDocumentedValuesAndSettingFirstResetsRocketsAndScrolls) {
    CellData fresh;
    EXPECT_FLOAT_EQ(fresh.mfDeathElapseTime, 0.3f);
    EXPECT_EQ(fresh.mIBigCellParentIndex_Time, -1);
    EXPECT_EQ(fresh.mIBigCellParentIndex_Geysers, -1);
    EXPECT_EQ(fresh.mIBigCellParentIndex, -1);
    EXPECT_EQ(fresh.miPaintParentIndex, -1);
    EXPECT_EQ(fresh.mIBigCellHitCnt_Time, -999);
    EXPECT_FLOAT_EQ(fresh._SaveY, -1.0f);
    EXPECT_EQ(fresh.RocketFuel, 12);
    EXPECT_TRUE(fresh.RocketFinshFalse);
    EXPECT_EQ(fresh.ScrollMCellindex, -999);
    EXPECT_EQ(fresh.RocketBlockColor, BlockType::None);

    CellData* cell = Make(0, 0, "9", 1, 0);
    // From here to SettingFirst each field gets a value other than its starting one; otherwise a
    // field the reset forgot would pass unnoticed.
    cell->RocketDeath.push_back(cell);
    cell->RocketPlaying = cell->ImRocket = cell->OneDistroy = true;
    cell->RocketFinshFalse = false;
    cell->ScrollMCellindex = 4;
    cell->RocketBlockColor = BlockType::RedBlock;
    cell->RocketFuel = 3;
    cell->nowRocketFuel = 9;
    cell->UDLR = Direction::Left;
    cell->ScrollChildIndex = {1, 2};
    cell->SettingFirst();
    EXPECT_TRUE(cell->RocketDeath.empty());
    EXPECT_FALSE(cell->RocketPlaying || cell->ImRocket || cell->OneDistroy);
    EXPECT_TRUE(cell->RocketFinshFalse);
    EXPECT_EQ(cell->ScrollMCellindex, -999);
    EXPECT_EQ(cell->RocketBlockColor, BlockType::None);
    // The fuel goes back to its full 12 while nowRocketFuel goes to 0, so the two must not be
    // reset alike.
    EXPECT_EQ(cell->RocketFuel, 12);
    EXPECT_EQ(cell->nowRocketFuel, 0);
    EXPECT_EQ(cell->UDLR, Direction::None);
    EXPECT_TRUE(cell->ScrollChildIndex.empty());
}

// The real path: cells made from "Prefabs/UI/Cell".
using TemplateCells = Cells;

// TemplateCells is another name for the Cells fixture; what differs is that these tests build
// their boards in Templates mode. A child renamed or removed in the template shows up here as a
// null binding.
TEST_F(TemplateCells, TheCellTemplateHasEveryObjectTheCellBinds) {
    board.AddMap("");
    board.Build(BoardFixture::Mode::Templates);
    CellData* c = board.Cell(0, 4, 4);
    ASSERT_NE(c, nullptr);
    // The members point to different types, and const void* lets a single loop check them. The
    // failure message gives the position in this list counted from 0, so binding 4 is
    // TorchSpriteAni.
    const void* bound[] = {c->mImgBack,
                           c->mImgBackTile,
                           c->mImgFrontTile,
                           c->mImgLineTile,
                           c->TorchSpriteAni,
                           c->mGoal_Up,
                           c->mGoal_Down,
                           c->mGoal_Left,
                           c->mGoal_Right,
                           c->mExtend_Up,
                           c->mExtend_Down,
                           c->mExtend_Left,
                           c->mExtend_Right,
                           c->mPaintingObj,
                           c->mPainting_1x2,
                           c->mPainting_2x1,
                           c->mPainting_2x2,
                           c->mPainting_3x3,
                           c->ImgCaveObj,
                           c->ImgCaveDoor,
                           c->m_imgCaveAirplane,
                           c->PrisonObj,
                           c->PrisonFront,
                           c->Bubble,
                           c->BubbleFront,
                           c->Ink,
                           c->Ink_Drum,
                           c->Ink_Top_Center,
                           c->Ink_Top_Left,
                           c->Ink_Top_Right,
                           c->Ink_Left_Center,
                           c->Ink_Left_Top,
                           c->Ink_Left_Bottom,
                           c->Ink_Right_Center,
                           c->Ink_Right_Top,
                           c->Ink_Right_Bottom,
                           c->Ink_Bottom_Center,
                           c->Ink_Bottom_Left,
                           c->Ink_Bottom_Right,
                           c->geysersBubble,
                           c->mOutLine.mBigEdge.Up_Left,
                           c->mOutLine.mBigEdge.Down_Right,
                           c->mOutLine.mSmallEdge.Up_Right,
                           c->mOutLine.mSmallEdge.Down_Left,
                           c->mOutLine.mLine.Up,
                           c->mOutLine.mLine.Right,
                           c->DirectionArrowObj};
    for (size_t i = 0; i < std::size(bound); ++i) EXPECT_NE(bound[i], nullptr) << "binding " << i;
    // A bare CellData has -1 here, so -30 shows that the value was taken over when the template
    // cell was made.
    EXPECT_FLOAT_EQ(c->_SaveY, -30.0f);
    // Hidden at creation.
    EXPECT_FALSE(c->mImgLineTile->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(c->TorchSpriteAni->ActiveSelf());
    EXPECT_FALSE(c->PrisonObj->ActiveSelf());
    EXPECT_FALSE(c->Ink->ActiveSelf());
    EXPECT_FALSE(c->mOutLine.mLine.Up->ActiveSelf());
    EXPECT_FALSE(c->mGoal_Up->ActiveSelf());
    // The groups have as many pieces as a cell without them is given.
    GameObject* o = c->GetGameObject();
    // These counts tie the template to the constants: adding a piece to one without the other
    // would make cells with and without a template disagree on the size of a group.
    EXPECT_EQ(o->Find("MissionObj/GoldBar")->ChildCount(), size_t(CellData::kGoldBarPieces));
    EXPECT_EQ(o->Find("MissionObj/GoldBar_9")->ChildCount(), size_t(CellData::kGoldBarPieces9));
    EXPECT_EQ(o->Find("MissionObj/Crayon")->ChildCount(), size_t(CellData::kCrayonPieces));
    EXPECT_EQ(o->Find("CellTestObj/Geysers")->ChildCount(), size_t(CellData::kGeysersPictures));
    for (const char* path : {"CellBombOBj/TimeBomb/Needle/NeedleBody",
                             "CellBombOBj/TimeBomb_9/Needle/NeedleBody", "CellTestObj/IceBreg"})
        EXPECT_NE(o->Find(path), nullptr) << path;
}

// Cell (2, 0) is a hole by its back code "_", cell (3, 0) has a front code that leaves it without
// background, and cell (0, 8) has a back code with a picture of its own.
TEST_F(TemplateCells, BackgroundsCheckerTheBoardAndHolesTakeNoTouch) {
    board.AddMap(R"(
        back
        . . _ . . . . . .
        . . . . . . . . .
        . . . . . . . . .
        . . . . . . . . .
        . . . . . . . . .
        . . . . . . . . .
        . . . . . . . . .
        . . . . . . . . .
        83 . . . . . . . .
        front
        . . . 87 . . . . .
        . . . . . . . . .
        . . . . . . . . .
        . . . . . . . . .
        . . . . . . . . .
        . . . . . . . . .
        . . . . . . . . .
        . . . . . . . . .
        . . . . . . . . .)");
    board.Build(BoardFixture::Mode::Templates);
    auto collider = [](CellData* c) { return c->GetComponent<engine::ui::BoxCollider>()->Enabled(); };
    // Dark where column plus row is even, light where it is odd: (0, 0) and (1, 1) are dark, (1,
    // 0) is light.
    EXPECT_EQ(board.Cell(0, 0, 0)->mImgBack->SpriteName(), "TileDark");
    EXPECT_EQ(board.Cell(0, 1, 0)->mImgBack->SpriteName(), "TileLight");
    EXPECT_EQ(board.Cell(0, 1, 1)->mImgBack->SpriteName(), "TileDark");
    EXPECT_TRUE(collider(board.Cell(0, 0, 0)));
    for (CellData* none : {board.Cell(0, 2, 0), board.Cell(0, 3, 0)}) {
        EXPECT_EQ(none->mImgBack->SpriteName(), "");
        // Without the collider the cell takes no touch, so an empty place on the board cannot be
        // picked.
        EXPECT_FALSE(collider(none));
    }
    // The torch-less cell shows neither tile.
    EXPECT_FALSE(board.Cell(0, 3, 0)->mImgFrontTile->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(board.Cell(0, 3, 0)->mImgBackTile->GetGameObject()->ActiveSelf());
    EXPECT_EQ(board.Cell(0, 0, 8)->mImgBack->SpriteName(), "IceLv1");  // a warp
    // Cell positions follow the grid.
    EXPECT_EQ(board.Cell(0, 3, 2)->GetGameObject()->LocalPosition(), engine::Vector3(225, -150, 0));
}

// One map holds a sample of each gimmick, in the first two rows, and the checks read the cells one
// after another. Moving a code in the picture means moving the coordinates in its check.
TEST_F(TemplateCells, FrontTilesShowTheirGimmickAndTheLayersTheirSprites) {
    board.AddMap(R"(
        back
        11 . . . . . . . .
        . . . . . . . . .
        . . . . . . . . .
        . . . . . . . . .
        . . . . . . . . .
        . . . . . . . . .
        . . . . . . . . .
        . . . . . . . . .
        . . . . . . . . 108
        front
        14 18 19 36 37 101 67 88 38
        16 23 33 115 116 . . . .
        . . . . . . . . .
        . . . . . . . . .
        . . . . . . . . .
        . . . . . . . . .
        . . . . . . . . .
        . . . . . . . . .
        . . . . . . . . .)");
    board.Build(BoardFixture::Mode::Templates);
    // Reads the sprite at the time of the call, so the same lambda serves again after the redraw
    // at the end.
    auto front = [&](int x, int y) { return board.Cell(0, x, y)->mImgFrontTile->SpriteName(); };
    EXPECT_EQ(front(0, 0), "FSlateLv1");
    // The same cell has a code in both layers: the front slate does not stop the back slate from
    // being drawn.
    EXPECT_EQ(board.Cell(0, 0, 0)->mImgBackTile->SpriteName(), "BSlateLv1");
    EXPECT_EQ(front(0, 1), "FSlateLv2");
    EXPECT_EQ(front(1, 1), "IceLv2");
    EXPECT_EQ(front(2, 1), "Bag_Close");
    CellData* prison = board.Cell(0, 1, 0);
    EXPECT_TRUE(prison->PrisonObj->ActiveSelf());
    EXPECT_EQ(prison->PrisonFront->SpriteName(), "Prison_Lv1");
    EXPECT_EQ(board.Cell(0, 2, 0)->PrisonFront->SpriteName(), "Prison_Lv2");
    CellData* closed = board.Cell(0, 3, 0);
    EXPECT_TRUE(closed->ImgCaveObj->ActiveSelf());
    // The cave door has two states: closed it sits at the cell's centre and is fully drawn; open
    // it is moved up by 75, the height of a cell, with nothing of it filled.
    EXPECT_EQ(closed->ImgCaveDoor->GetGameObject()->LocalPosition(), engine::Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(closed->ImgCaveDoor->fillAmount, 1.0f);
    CellData* open = board.Cell(0, 4, 0);
    EXPECT_EQ(open->ImgCaveDoor->GetGameObject()->LocalPosition(), engine::Vector3(0, 75, 0));
    EXPECT_FLOAT_EQ(open->ImgCaveDoor->fillAmount, 0.0f);
    EXPECT_TRUE(board.Cell(0, 5, 0)->Bubble->ActiveSelf());
    CellData* extend = board.Cell(0, 6, 0);
    // A map extension that has not been opened shows neither a back tile nor the checkered
    // background.
    EXPECT_EQ(extend->mImgBackTile->SpriteName(), "");
    EXPECT_EQ(extend->mImgBack->SpriteName(), "");
    CellData* bomb = board.Cell(0, 7, 0);
    ASSERT_NE(bomb->mTimebombObj, nullptr);
    EXPECT_TRUE(bomb->mTimebombObj->ActiveSelf());
    // The small bomb must take the needle under TimeBomb; the template has a second NeedleBody
    // under TimeBomb_9.
    EXPECT_EQ(bomb->mTimeNeedle, bomb->GetGameObject()->Find("CellBombOBj/TimeBomb/Needle/NeedleBody"));
    CellData* bar = board.Cell(0, 8, 0);
    EXPECT_TRUE(bar->mGoldBarObj->ActiveSelf());
    EXPECT_EQ(bar->mListGoldBarChild.size(), 6u);
    // In a cell from the template the list holds the real child objects, in the order they have
    // under GoldBar.
    EXPECT_EQ(bar->mListGoldBarChild[0], bar->GetGameObject()->Find("MissionObj/GoldBar")->Child(0));
    EXPECT_TRUE(board.Cell(0, 3, 1)->Ink->ActiveSelf());
    EXPECT_TRUE(board.Cell(0, 4, 1)->Ink_Drum->ActiveSelf());
    CellData* wall = board.Cell(0, 8, 8);
    EXPECT_TRUE(wall->mImgLineTile->GetGameObject()->ActiveSelf());
    EXPECT_EQ(wall->mImgLineTile->SpriteName(), "Bamboo");
    // The walls share one sprite, and the side is shown by turning it; this one stands at 90
    // degrees.
    EXPECT_FLOAT_EQ(wall->mImgLineTile->GetGameObject()->LocalRotation().z, 90.0f);
    EXPECT_EQ(gm->miRemainGoldBarCnt, 6);
    // Redrawn after a change of tile.
    board.Cell(0, 0, 0)->mFType = TileType::None;
    // The tile was changed by writing the field, so the picture has to be brought up to date by
    // this call.
    board.Cell(0, 0, 0)->UpdateData();
    EXPECT_EQ(front(0, 0), "");
}

// The counterpart of the five-colour box made without a template: here the entries must also have
// sprites, named in the same order of colours.
TEST_F(TemplateCells, CrayonsShowTheirColours) {
    board.AddMap(FrontAt(2, 2, static_cast<int>(TileType::Crayon_UL_5)));
    board.Build(BoardFixture::Mode::Templates);
    CellData* box = board.Cell(0, 2, 2);
    ASSERT_EQ(box->mListCrayonChild.size(), 5u);
    const char* sprites[] = {"Crayon_Red", "Crayon_Yellow", "Crayon_Green", "Crayon_Blue", "Crayon_Purple"};
    for (size_t i = 0; i < 5; ++i) {
        ASSERT_NE(box->mListCrayonChild[i].sprite, nullptr);
        EXPECT_EQ(box->mListCrayonChild[i].sprite->SpriteName(), sprites[i]);
    }
    EXPECT_TRUE(box->mCrayonObj->ActiveSelf());
}

// Two lit torches and a bag in one row. The torches must show the same frame of their animation;
// the bag must not swap its sprite at once when redrawn.
TEST_F(TemplateCells, LitTorchesBurnInStepAndAnOpenBagClosesLater) {
    board.AddMap(R"(
        front
        35 . 35 . 33 . . . .
        . . . . . . . . .
        . . . . . . . . .
        . . . . . . . . .
        . . . . . . . . .
        . . . . . . . . .
        . . . . . . . . .
        . . . . . . . . .
        . . . . . . . . .)");
    board.Build(BoardFixture::Mode::Templates);
    CellData* first = board.Cell(0, 0, 0);
    CellData* second = board.Cell(0, 2, 0);
    auto* firstAni = first->TorchSpriteAni->GetComponent<engine::ui::UISpriteAnimation>();
    auto* secondAni = second->TorchSpriteAni->GetComponent<engine::ui::UISpriteAnimation>();
    // The torch set up first becomes the one whose frame the others follow.
    EXPECT_EQ(gm->FirstActivateTorchAni.Get(), firstAni);
    EXPECT_TRUE(second->TorchSpriteAni->ActiveSelf());
    EXPECT_EQ(first->mImgFrontTile->SpriteName(), "");
    // The test supplies its own four frames, so frame 2 exists in both animations whatever the
    // template holds.
    firstAni->frames = {"a", "b", "c", "d"};
    secondAni->frames = {"a", "b", "c", "d"};
    firstAni->SetFrame(2);
    // The second torch still stands on its own frame; its redraw is what copies frame 2 from the
    // first.
    second->UpdateData();
    EXPECT_EQ(secondAni->Frame(), 2);

    CellData* bag = board.Cell(0, 4, 0);
    // Puts the bag in the state that follows a hit, since the set-up shows it closed.
    bag->mImgFrontTile->SetSpriteName("Bag_Open");
    bag->UpdateData();
    EXPECT_EQ(bag->mImgFrontTile->SpriteName(), "Bag_Open");
    // 17 frames are about 0.28 s and the bag is still open; after 3 more, about 0.33 s, it must be
    // closed.
    eng.RunFrames(17);
    EXPECT_EQ(bag->mImgFrontTile->SpriteName(), "Bag_Open");
    eng.RunFrames(3);
    EXPECT_EQ(bag->mImgFrontTile->SpriteName(), "Bag_Close");
}

}  // namespace
