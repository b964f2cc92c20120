// The board model on the hub: the cell index, the look-ups of cells and blocks on one map or several,
// and the live list of blocks.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/core/GameManager.h"

namespace {

// Most tests here build a small board with the fixture and then question GameManager directly. The
// look-ups rest on three pieces of shared state: the cell dictionaries per map, one live block
// list for all maps, and miCurFieldMapsIndex. Look-ups without a map number answer for the map
// that index names, so several tests change it and ask again. Others change block states, destroy
// objects or relink cells by hand to reach cases a fresh board does not show. The engine is
// declared first so that it outlives the board.
struct Model : ::testing::Test {
    engine::Engine eng;
    BoardFixture board;
};

// Both axes need their own range check. Column 9 of row 0 would come out as 9 + 9 * 0 = 9, the
// index of cell (0, 1), instead of 9999. On the board (4, 3) gives 4 + 27 = 31.
TEST(CellIndex, IndexesOnTheBoardAndOffIt) {
    const struct {
        int x, y, idx;
    } cases[] = {{0, 0, 0},    {8, 0, 8},     {0, 1, 9},    {8, 8, 80},     {4, 3, 31},   {-1, 0, 9999},
                 {9, 0, 9999}, {0, -1, 9999}, {0, 9, 9999}, {-1, -1, 9999}, {9, 9, 9999}, {100, 2, 9999}};
    for (const auto& c : cases) {
        EXPECT_EQ(GameManager::GetIdx(c.x, c.y), c.idx) << c.x << "," << c.y;
        EXPECT_EQ(GameManager::IsValidCellIndex(c.x, c.y), c.idx != 9999) << c.x << "," << c.y;
    }
}

TEST_F(Model, CellsAreFoundByIndexOnTheirMapAndNothingElseIsACell) {
    board.AddMap("");
    board.AddMap(R"(
        back
        _ . . . . . . . .
        . . . . . . . . .
        . . . . . . . . .
        . . . . . . . . .
        . . . . . . . . .
        . . . . . . . . .
        . . . . . . . . .
        . . . . . . . . .
        . . . . . . . . .)");
    GameManager& gm = board.Build();
    ASSERT_EQ(gm.mCellDataDicList.size(), 2u);
    EXPECT_EQ(gm.mCellDataDicList[0].Count(), 81);
    EXPECT_EQ(gm.mCellDataDicList[1].Count(), 81);  // holes are cells too
    // 9999 is what GetIdx answers off the board, so its result can be passed straight to a
    // look-up, which then finds nothing.
    for (int idx : {9999, -1, -3, 81, 200}) {
        EXPECT_EQ(gm.GetCellData(idx), nullptr) << idx;
        EXPECT_EQ(gm.GetCellData(1, idx), nullptr) << idx;
    }
    EXPECT_EQ(gm.GetCellData(2, 0), nullptr);  // no such map
    EXPECT_EQ(gm.GetCellData(-1, 0), nullptr);
    CellData* first = gm.GetCellData(40);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->miNo, 0);
    EXPECT_EQ(first->miIdx, 40);
    // A hole keeps its entry in the dictionary and is told apart by its tile type, so a non-null
    // cell does not mean a place for a block.
    EXPECT_EQ(gm.GetCellData(1, 0)->mBType, TileType::None);
    // From here the look-up without a map number answers for map 1; the calls below name map 0
    // themselves.
    gm.miCurFieldMapsIndex = 1;
    EXPECT_EQ(gm.GetCellData(40)->miNo, 1);

    // A second cell for a taken index is ignored.
    auto* stranger = engine::GameObject::Create("Stranger")->AddComponent<CellData>();
    gm.AddCellData(0, stranger, 40);
    EXPECT_EQ(gm.GetCellData(0, 40), first);
    // A cell that goes is no longer found.
    engine::GameObject::Destroy(first->GetGameObject());
    // Destroy takes effect at the end of the frame, so the cell has to be looked up after one has
    // run. Finding null also shows that the second cell was not kept as a spare.
    eng.RunFrame();
    EXPECT_EQ(gm.GetCellData(0, 40), nullptr);
}

// Covers the two forms of Delete. With false the block loses its state but keeps its list entry,
// so GetBlockData passes over it while GetBlockType still reports its kind; with true the entry
// goes too.
TEST_F(Model, ADeletedBlockLeftInTheListIsSeenByItsKindButNotAsALiveBlock) {
    board.AddMap(BoardFixture::NoMatchBlocks());
    GameManager& gm = board.Build();
    ASSERT_EQ(gm.mBlockDataList.size(), 81u);
    BlockData* b = gm.GetBlockData(10);
    ASSERT_NE(b, nullptr);
    // Read before the deletion, for the comparison with what the list still reports afterwards.
    const BlockType kind = b->mType;
    b->Delete(false);
    EXPECT_EQ(b->mState, BlockData::BlockState::None);
    EXPECT_EQ(gm.mBlockDataList.size(), 81u);
    EXPECT_EQ(gm.GetBlockData(10), nullptr);
    EXPECT_EQ(gm.GetBlockType(10), kind);
    EXPECT_EQ(gm.GetBlockType(0, 10), kind);
    b->Delete(true);
    EXPECT_EQ(gm.mBlockDataList.size(), 80u);
    // Random doubles as the answer for no block found. The board holds plain colours, so it can't
    // be mistaken for the old kind.
    EXPECT_EQ(gm.GetBlockType(10), BlockType::Random);
    EXPECT_EQ(gm.GetBlockType(9999), BlockType::Random);
}

TEST_F(Model, LookUpsOnATwoMapBoardAskTheMapTheyAreFor) {
    // Two full maps of other colours: every cell index holds a block on each map.
    board.AddMap(BoardFixture::NoMatchBlocks());
    board.AddMap(
        "blocks\n"
        "P B G Y O R P B G\nY O R P B G Y O R\nB G Y O R P B G Y\nO R P B G Y O R P\n"
        "G Y O R P B G Y O\nR P B G Y O R P B\nY O R P B G Y O R\nB G Y O R P B G Y\n"
        "O R P B G Y O R P\n");
    GameManager& gm = board.Build();
    // Both maps share one list, 2 * 81 entries, so an index alone matches two blocks and the map
    // number has to decide.
    ASSERT_EQ(gm.mBlockDataList.size(), 162u);
    for (int idx = 0; idx < 81; ++idx) {
        BlockData* on0 = gm.GetBlockData(0, idx);
        BlockData* on1 = gm.GetBlockData(1, idx);
        ASSERT_NE(on0, nullptr);
        ASSERT_NE(on1, nullptr);
        EXPECT_EQ(on0->miNo, 0);
        EXPECT_EQ(on1->miNo, 1);
        EXPECT_EQ(gm.GetBlockData(idx), on0);  // map 0 is played
        EXPECT_EQ(gm.GetBlockType(1, idx), on1->mType);
    }
    // Moving on to map 1: the blocks of map 0 stay in the list but are not map 1's.
    gm.miCurFieldMapsIndex = 1;
    EXPECT_EQ(gm.GetBlockData(4), gm.GetBlockData(1, 4));
    EXPECT_EQ(gm.GetBlockType(4), board.Block(1, 4, 0)->mType);
    // Guards the check above it: index 4 is blue on map 0 and orange on map 1, so an answer from
    // the wrong map would show.
    EXPECT_NE(gm.GetBlockType(4), gm.GetBlockType(0, 4));
    EXPECT_EQ(gm.GetBlockData(2, 4), nullptr);
}

// Blocks waiting to enter have negative slots in place of cell indexes. Blocks for different
// columns may have the same slot, so GetBlockData2 also compares miNextIdxInNew, the start cell.
TEST_F(Model, WaitingBlocksOfTwoColumnsShareSlotsAndAreToldApartByTheirStartCell) {
    std::string empty = "blocks\n";
    // Code 50 everywhere keeps the set-up from placing blocks, so the list holds just the ones
    // added below.
    for (int y = 0; y < 9; ++y) empty += "_ _ _ _ _ _ _ _ _\n";
    board.AddMap(empty);
    GameManager& gm = board.Build();
    EXPECT_TRUE(gm.mBlockDataList.empty());
    auto waiting = [&](int slot, int start, BlockType kind) {
        auto* b = engine::GameObject::Create("Waiting", board.BlockList())->AddComponent<BlockData>();
        gm.AddBlockData(0, slot, b, kind, 0);
        b->miNextIdxInNew = start;
        b->mState = BlockData::BlockState::CheckMove;
        return b;
    };
    BlockData* a1 = waiting(-1, 2, BlockType::RedBlock);
    BlockData* b1 = waiting(-1, 5, BlockType::BlueBlock);
    BlockData* b2 = waiting(-2, 5, BlockType::GreenBlock);
    // Slot -1 is shared by a1 and b1. Without a start cell the look-up can't choose between them
    // and the order of adding decides.
    EXPECT_EQ(gm.GetBlockData(-1), a1);  // the first in list order
    EXPECT_EQ(gm.GetBlockData2(-1, 2), a1);
    EXPECT_EQ(gm.GetBlockData2(-1, 5), b1);
    EXPECT_EQ(gm.GetBlockData2(-2, 5), b2);
    // Slot -2 is taken, but by a block starting at cell 5, so asking for start cell 2 finds
    // nothing.
    EXPECT_EQ(gm.GetBlockData2(-2, 2), nullptr);
    // Waiting blocks belong to the map being played.
    gm.miCurFieldMapsIndex = 1;
    EXPECT_EQ(gm.GetBlockData2(-1, 2), nullptr);
}

// Wait and CheckMove count as resting and can be exchanged for one another. A block that is
// moving, dying or already gone keeps its state, or the call would cut its sequence short.
TEST_F(Model, SetAllBlockStateMovesOnlyRestingBlocks) {
    board.AddMap(BoardFixture::NoMatchBlocks());
    GameManager& gm = board.Build();
    using S = BlockData::BlockState;
    const S states[] = {S::Wait,      S::CheckMove,  S::Move,  S::GoTomb,
                        S::PrevDeath, S::DelayDeath, S::Death, S::None};
    // The first eight blocks get one state each; the rest stay as Build left them and are checked
    // separately.
    for (size_t i = 0; i < std::size(states); ++i) gm.mBlockDataList[i]->mState = states[i];
    gm.SetAllBlockState(S::CheckMove, 0.5f);
    const S after[] = {S::CheckMove, S::CheckMove,  S::Move,  S::GoTomb,
                       S::PrevDeath, S::DelayDeath, S::Death, S::None};
    for (size_t i = 0; i < std::size(states); ++i) EXPECT_EQ(gm.mBlockDataList[i]->mState, after[i]) << i;
    for (size_t i = std::size(states); i < gm.mBlockDataList.size(); ++i)
        EXPECT_EQ(gm.mBlockDataList[i]->mState, S::CheckMove);
    gm.SetAllBlockState(S::Wait, 0.0f);
    // Block 0 went from Wait to CheckMove and now back, while block 2 is still moving and is
    // passed over again.
    EXPECT_EQ(gm.mBlockDataList[0]->mState, S::Wait);
    EXPECT_EQ(gm.mBlockDataList[2]->mState, S::Move);
}

TEST_F(Model, TheTimedStateChangeWaitsAfterEveryBlock) {
    board.AddMap(BoardFixture::NoMatchBlocks());
    GameManager& gm = board.Build();
    // Puts the whole board in Wait, so that the blocks counted in CheckMove below are those the
    // coroutine has changed.
    gm.SetAllBlockState(BlockData::BlockState::Wait, 0);
    gm.StartCoroutine("Co_SetAllBlockState", gm.Co_SetAllBlockState(BlockData::BlockState::CheckMove, 0.1f));
    auto moved = [&] {
        int n = 0;
        for (auto* b : gm.mBlockDataList) n += b->mState == BlockData::BlockState::CheckMove;
        return n;
    };
    // The coroutine runs up to its first wait inside StartCoroutine, so one block has changed
    // before any frame.
    EXPECT_EQ(moved(), 1);
    eng.RunFrames(60);  // one second: ten more
    // At 0.1 s a block, one second adds ten to the first, 11 in all. The range leaves room for a
    // wait ending a frame early or late.
    EXPECT_GE(moved(), 10);
    EXPECT_LE(moved(), 12);
    // 81 blocks have 80 waits between them, about 8 s, of which one has passed. The limit of 600
    // frames is 10 s.
    EXPECT_TRUE(eng.RunUntil([&] { return moved() == 81; }, 60 * 10));
}

TEST_F(Model, DeathAllBlockDataSendsEveryBlockBackAndKeepsTheList) {
    board.AddMap(BoardFixture::NoMatchBlocks());
    GameManager& gm = board.Build();
    auto* pool = engine::GameObject::Create("PoolBlocks");
    // Replaces the fixture's own pool, so the parent check below proves that blocks go to the pool
    // the manager holds at the time of the call.
    gm.mPoolBlockList = pool;
    gm.DeathAllBlockData();
    EXPECT_EQ(gm.mBlockDataList.size(), 81u);
    for (auto* b : gm.mBlockDataList) {
        EXPECT_EQ(b->mState, BlockData::BlockState::None);
        EXPECT_TRUE(b->mbDeath);
        EXPECT_FALSE(b->GetGameObject()->ActiveSelf());
        EXPECT_EQ(b->GetGameObject()->Parent(), pool);
    }
    // The entries are still listed, but with state None a block no longer counts as live. Dropping
    // an entry takes a separate RemoveBlockData.
    EXPECT_EQ(gm.GetBlockData(0), nullptr);
    gm.RemoveBlockData(gm.mBlockDataList[5]);
    EXPECT_EQ(gm.mBlockDataList.size(), 80u);
    gm.RemoveBlockData(nullptr);  // not in the list: nothing changes
    EXPECT_EQ(gm.mBlockDataList.size(), 80u);
}

// Neither Delete nor RemoveBlockData is called: destroying the object is enough for the list to
// lose its entry, once the frame has ended.
TEST_F(Model, ABlockThatGoesDropsOutOfTheLiveList) {
    board.AddMap(BoardFixture::NoMatchBlocks());
    GameManager& gm = board.Build();
    engine::GameObject::Destroy(gm.GetBlockData(20)->GetGameObject());
    eng.RunFrame();
    EXPECT_EQ(gm.mBlockDataList.size(), 80u);
    EXPECT_EQ(gm.GetBlockData(20), nullptr);
}

TEST_F(Model, TheMoveBudgetIsTheSumOverTheStagesMaps) {
    // The moves are set through the reference AddMap answers, in place of the default 20, and
    // before Build copies the rows into the map table.
    board.AddMap("").miMoveCount = 12;
    board.AddMap("").miMoveCount = 7;
    board.AddMap("").miMoveCount = 30;
    GameManager& gm = board.Build();
    EXPECT_EQ(gm.GetMoveCount(), 49);
    // The sum follows the stage's map count, not the maps in the table: 12 + 7 = 19, without the
    // third map's 30.
    gm.mCurStageData.miMapCount = 2;
    EXPECT_EQ(gm.GetMoveCount(), 19);
    gm.mCurStageData.mMapName[1] = "NoSuchMap";  // a missing map adds nothing
    EXPECT_EQ(gm.GetMoveCount(), 12);
}

// Front code 14 covers the top cell of column 2, while column 3 has no cover. The walk follows
// miPrevIdx from a cell back to its source and ends at -1.
TEST_F(Model, AnEarlierCoveredCellOnTheFallPathIsFound) {
    board.AddMap(
        "front\n"
        ". . 14 . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n"
        ". . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n"
        ". . . . . . . . .\n");
    GameManager& gm = board.Build();
    // Link column 2 and column 3 from the top, as the path linking does.
    for (int x : {2, 3})
        for (int y = 0; y < 9; ++y)
            gm.GetCellData(GameManager::GetIdx(x, y))->miPrevIdx =
                y == 0 ? -1 : GameManager::GetIdx(x, y - 1);
    EXPECT_TRUE(gm.IsExistFTileInPrevCells(GameManager::GetIdx(2, 5)));
    EXPECT_TRUE(gm.IsExistFTileInPrevCells(GameManager::GetIdx(2, 1)));
    // Cell (2, 0) is covered itself but has no earlier cell, so the answer is false.
    EXPECT_FALSE(gm.IsExistFTileInPrevCells(GameManager::GetIdx(2, 0)));  // only earlier cells count
    EXPECT_FALSE(gm.IsExistFTileInPrevCells(GameManager::GetIdx(3, 8)));
    EXPECT_FALSE(gm.IsExistFTileInPrevCells(9999));
    // Links that run in a circle end the walk.
    gm.GetCellData(GameManager::GetIdx(3, 0))->miPrevIdx = GameManager::GetIdx(3, 8);
    // From row 4 the walk goes up to row 0, jumps to row 8 and climbs back to where it began.
    // Without a stop it would never end, as column 3 has no cover to find.
    EXPECT_FALSE(gm.IsExistFTileInPrevCells(GameManager::GetIdx(3, 4)));
}

TEST_F(Model, JewelTilesAreAskedOnTheMapBeingPlayed) {
    board.AddMap(
        "back\n9 . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n"
        ". . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n"
        ". . . . . . . . 9\n");
    board.AddMap("");
    GameManager& gm = board.Build();
    EXPECT_TRUE(gm.IsJewelTile(0, 0));
    EXPECT_TRUE(gm.IsJewelTile(8, 8));
    EXPECT_FALSE(gm.IsJewelTile(1, 0));
    // Coordinates off the board answer false, so callers can ask about neighbours of an edge cell
    // without checking the range first.
    EXPECT_FALSE(gm.IsJewelTile(-1, 0));
    EXPECT_FALSE(gm.IsJewelTile(9, 8));
    gm.miCurFieldMapsIndex = 1;
    // Map 1 has the default back tile at (0, 0), where map 0 has code 9, so a true here would mean
    // the wrong map was asked.
    EXPECT_FALSE(gm.IsJewelTile(0, 0));
}

TEST_F(Model, TheGameSceneSetUpListsTheSpawnableKindsInOrder) {
    GameManager* gm = GameManager::Instance();
    // A leftover entry, which shows that InitField replaces the list and does not append to it.
    // The comparison below covers the order too.
    gm->mTypeList = {BlockType::Sugar};
    gm->InitField();
    EXPECT_EQ(gm->mSceneType, SceneType::Game);
    const std::vector<BlockType> kinds = {
        BlockType::RedBlock,  BlockType::OrangeBlock, BlockType::YellowBlock, BlockType::GreenBlock,
        BlockType::BlueBlock, BlockType::PurpleBlock, BlockType::DisBLv01};
    EXPECT_EQ(gm->mTypeList, kinds);
}

// No board is built, so these are the values the manager has on its own in a new engine: the
// tuning numbers, map 0 as the one played, and no cells or blocks.
TEST(HubValues, TheBoardsTuningValuesStartAsSet) {
    engine::Engine eng;
    GameManager* gm = GameManager::Instance();
    EXPECT_EQ(gm->MaxSortInt, 30);
    EXPECT_EQ(gm->MaxIceAge, 12);
    EXPECT_EQ(gm->CastellaCnt, -999);
    EXPECT_EQ(gm->DarumaSpriteNameA, 1);
    EXPECT_EQ(gm->DarumaSpriteNameB, 7);
    EXPECT_FLOAT_EQ(gm->CellDirectionTime, 7.0f);
    EXPECT_EQ(gm->miCurFieldMapsIndex, 0);
    EXPECT_TRUE(gm->mCellDataDicList.empty());
    EXPECT_TRUE(gm->mBlockDataList.empty());
}

}  // namespace
