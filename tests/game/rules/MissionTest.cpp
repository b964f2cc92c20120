// The missions of a map: every kind's goal icon, its count at the start and its test once its items
// are gone; the block slots; the slot look-ups; the score, the stars and the per-move work; and the
// shipped stages' goals.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/MapPicture.h"
#include "RulesFixture.h"
#include "engine/Settings.h"
#include "game/data/DataState.h"
#include "game/data/MapTable.h"
#include "game/data/MemoryStageProgressStore.h"
#include "game/data/StageTable.h"
#include "support/GameFakes.h"
#include "tween/EngineTweens.h"

namespace {

using MT = MissionType;
using BT = BlockType;
using T = TileType;

// Shared set-up for the mission tests: a test calls Make for a built board with one mission, then
// changes the game state directly and asks CheckMission for the verdict.
class Mission : public RulesFixture {
  protected:
    // A map with one mission in slot 0 (value, goal) and the given layers, moves left.
    void Make(const std::string& picture, MT kind, int value, int goal) {
        // A fixed seed makes every build draw the same random numbers, so a failure repeats.
        engine::Random::InitState(11);
        // An empty picture falls back to plain blocks. A picture that isn't empty is used as it
        // stands, so it must bring its own blocks layer.
        MapData& map = board.AddMap(picture.empty() ? Blocks({}) : picture);
        // The type, value and count lists run in parallel, indexed by slot. Type 0 leaves slots 1
        // and 2 without a mission.
        map.m_ListMissionType = {static_cast<int>(kind), 0, 0};
        map.miM_Value = {value, 0, 0};
        map.miM_Count = {goal, 0, 0};
        gm = &board.Build();
        // The old log is destroyed before the new one is made. With the assignment alone, both
        // would exist for a moment.
        log.reset();
        log = std::make_unique<HitLog>(*gm);
        // With moves in hand an unmet mission answers None. At 0 moves the same mission would
        // answer Fail.
        gm->miMoveCount = 10;
    }
    void EachCell(const std::function<void(CellData&)>& f) {
        gm->GetCellDataDic(0)->ForEach([&](int, CellData* c) { f(*c); });
    }
    // The list holds the blocks of all maps, unlike the cell walk above, which stays on map 0.
    void EachBlock(const std::function<void(BlockData&)>& f) {
        for (BlockData* b : gm->mBlockDataList) f(*b);
    }
};

std::string Front(std::map<int, std::string> codes) {
    return BoardFixture::Grid("front", codes);
}
std::string Back(std::map<int, std::string> codes) {
    return BoardFixture::Grid("back", codes);
}
int At(int x, int y) {
    return GameManager::GetIdx(x, y);
}
// Picture codes are the enum's number written as text, so a tile or block without a letter code
// can still be placed.
std::string C(T t) {
    return std::to_string(static_cast<int>(t));
}
std::string C(BT b) {
    return std::to_string(static_cast<int>(b));
}

// One row of the table test: the mission, the board it is played on, what it must show at the
// start, and a change that must meet it.
struct KindCase {
    MT kind;
    int value, goal;
    std::string layers;  // beside the inert blocks, or the whole picture when it has a blocks layer
    std::string icon;
    int remaining;  // -1: the kind shows no count
    std::function<void(GameManager&)> clear;
};

// Clears the front tiles (or back tiles) of one kind on the map being played.
std::function<void(GameManager&)> FrontGone(std::vector<T> kinds, T to = T::None) {
    // The list is captured by copy, because the returned function runs long after the argument is
    // gone.
    return [kinds, to](GameManager& gm) {
        gm.GetCellDataDic(0)->ForEach([&](int, CellData* c) {
            for (T k : kinds)
                if (c->mFType == k) c->mFType = to;
        });
    };
}
std::function<void(GameManager&)> BackGone(std::vector<T> kinds, T to = T::Normal) {
    // The default leaves a Normal back behind rather than None. The jewel row uses the function
    // the other way round, turning Normal cells into jewel tiles.
    return [kinds, to](GameManager& gm) {
        gm.GetCellDataDic(0)->ForEach([&](int, CellData* c) {
            for (T k : kinds)
                if (c->mBType == k) c->mBType = to;
        });
    };
}
std::function<void(GameManager&)> BlocksGone(BT from, BT to) {
    return [from, to](GameManager& gm) {
        for (BlockData* b : gm.mBlockDataList)
            if (b->mType == from) {
                // Blocks of these two kinds also have their state put back to None. The other
                // kinds keep the state they had.
                if (from == BT::Compass || from == BT::Letter_Lock) b->mState = BlockData::BlockState::None;
                b->mType = to;
            }
    };
}

// Fills all 81 cells with an inert pattern and lays the given codes over it, so a test names just
// the blocks it cares about.
std::string BlocksWith(std::map<int, std::string> codes) {
    std::map<int, std::string> all;
    // No red here, so a red block on the board is one the test placed. The index (x + 2y) % 4
    // steps by 1 along a row and by 2 down a column: row 0 starts O Y G B, row 1 starts G B O Y.
    // No two cells that touch share a colour, so the background holds no ready match.
    static const char* const kBackground[] = {"O", "Y", "G", "B"};
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) all[At(x, y)] = kBackground[(x + 2 * y) % 4];
    // Runs after the fill, so a given code replaces the background at its cell.
    for (const auto& [idx, code] : codes) all[idx] = code;
    return BoardFixture::Grid("blocks", all);
}

TEST_F(Mission, EveryKindHasItsIconItsCountAtTheStartAndIsMetOnceItsItemsAreGone) {
    // The expected counts show what each kind counts. One jewel tile on 81 cells leaves 80 to
    // turn. DisBlock counts the coloured DisColor_Red along with DisBLv01, giving 2. Ice has three
    // blinds but shows 2, since BlindLv3 is left out. The gold bar row is met by its counter
    // alone, with the four tiles still in place.
    const std::vector<KindCase> cases = {
        {MT::Score, 0, 500, "", "StarYellow", 500, [](GameManager& g) { g.miStageScore = 500; }},
        {MT::bSlate, 0, 0, Back({{At(0, 0), C(T::BSlateLv1)}, {At(1, 0), C(T::BSlateLv3)}}), "BSlateLv1", 2,
         BackGone({T::BSlateLv1, T::BSlateLv3})},
        {MT::Block, 1, 5, "", "RedF", 5, [](GameManager& g) { g.miMissionBlockCount1 = 5; }},
        {MT::Compass, 0, 0, BlocksWith({{At(2, 2), C(BT::Compass)}}), "Compass", 1, BlocksGone(BT::Compass, BT::OrangeBlock)},
        {MT::Artifact, 0, 2, "", "Artifact_A", 2, [](GameManager& g) { g.miMissionFindTreasureCount = 2; }},
        {MT::Artifact_B, 0, 2, "", "Artifact_B", 2, [](GameManager& g) { g.miMissionFindTreasureCount_2 = 2; }},
        {MT::JewelTile, 0, 0, Back({{At(0, 0), C(T::JewelTile)}}), "JewelTile", 80, BackGone({T::Normal}, T::JewelTile)},
        {MT::Multi01, 0, 0, Back({{At(0, 0), C(T::Multi01)}, {At(4, 4), C(T::Multi01)}}), "Multi01", 2,
         BackGone({T::Multi01})},
        {MT::Web, 0, 0, Front({{At(3, 3), C(T::Web)}}), "Multi02", 1, FrontGone({T::Web})},
        {MT::DisBlock, 0, 0, BlocksWith({{At(2, 2), C(BT::DisBLv01)}, {At(5, 5), C(BT::DisColor_Red)}}), "DisBlock", 2,
         [](GameManager& g) {
             // BlocksGone only builds a function, and the second pair of brackets runs it. It
             // handles one source type at a time, hence two passes.
             BlocksGone(BT::DisBLv01, BT::OrangeBlock)(g);
             BlocksGone(BT::DisColor_Red, BT::OrangeBlock)(g);
         }},
        {MT::DisColor, static_cast<int>(BT::DisColor_Red), 0, BlocksWith({{At(2, 2), C(BT::DisColor_Red)}}), "", -1,
         BlocksGone(BT::DisColor_Red, BT::OrangeBlock)},
        {MT::fSlate, 0, 0, Front({{At(1, 1), C(T::FSlateLv1)}, {At(2, 1), C(T::FSlate_Blue_Lv2)}}), "FSlateLv1", 2,
         FrontGone({T::FSlateLv1, T::FSlate_Blue_Lv2})},
        {MT::fSlate_Red, 0, 0, Front({{At(1, 1), C(T::FSlate_Red)}, {At(2, 1), C(T::FSlate_Red_Lv2)}}), "", -1,
         FrontGone({T::FSlate_Red, T::FSlate_Red_Lv2})},
        {MT::fSlate_Orange, 0, 0, Front({{At(1, 1), C(T::FSlate_Orange)}}), "", -1, FrontGone({T::FSlate_Orange})},
        {MT::fSlate_Yellow, 0, 0, Front({{At(1, 1), C(T::FSlate_Yellow_Lv2)}}), "", -1, FrontGone({T::FSlate_Yellow_Lv2})},
        {MT::fSlate_Green, 0, 0, Front({{At(1, 1), C(T::FSlate_Green)}}), "", -1, FrontGone({T::FSlate_Green})},
        {MT::fSlate_Blue, 0, 0, Front({{At(1, 1), C(T::FSlate_Blue)}}), "", -1, FrontGone({T::FSlate_Blue})},
        {MT::fSlate_Purple, 0, 0, Front({{At(1, 1), C(T::FSlate_Purple)}}), "", -1, FrontGone({T::FSlate_Purple})},
        {MT::Marble, 0, 0, BlocksWith({{At(2, 2), C(BT::MarbleLv1_Off)}}), "Marble_On", 1,
         BlocksGone(BT::MarbleLv1_Off, BT::OrangeBlock)},
        {MT::Letter, 0, 0, BlocksWith({{At(2, 2), C(BT::Letter_Lock)}}), "Letter_Open", 1,
         BlocksGone(BT::Letter_Lock, BT::OrangeBlock)},
        {MT::Bag, 0, 3, "", "Bag_Coin", 3, [](GameManager& g) { g.miMissionBagCount = 3; }},
        {MT::Torch, 0, 0, Front({{At(4, 4), C(T::Torch_Off)}}), "Torch_Lamp", 1, FrontGone({T::Torch_Off}, T::Torch_On)},
        {MT::Cave, 0, 0, Front({{At(4, 4), C(T::Cave_Close)}}), "Cave_Airplane_Mission", 1, FrontGone({T::Cave_Close})},
        {MT::GoldBar, 0, 0,
         Front({{At(0, 0), C(T::GoldBar_UL)}, {At(1, 0), C(T::GoldBar_UR)}, {At(0, 1), C(T::GoldBar_DL)},
                {At(1, 1), C(T::GoldBar_DR)}}),
         "GoldBar_Icon", 6, [](GameManager& g) { g.miRemainGoldBarCnt = 0; }},
        {MT::Ice, 0, 0, Front({{At(0, 0), C(T::BlindLv1)}, {At(1, 0), C(T::BlindLv2)}, {At(2, 0), C(T::BlindLv3)}}),
         "IceLv2", 2, FrontGone({T::BlindLv1, T::BlindLv2})},
        {MT::Painting, 0, 0,
         Front({{At(0, 0), C(T::Painting_1x2)}}) + Back({{At(0, 0), C(T::JewelDust_Lv1)}, {At(0, 1), C(T::JewelDust_Lv1)}}),
         "Painting_Icon", 1,
         [](GameManager& g) { g.GetCellDataDic(0)->ForEach([](int, CellData* c) { c->mListPainting.clear(); }); }},
        {MT::Crayon, 0, 0,
         Front({{At(0, 0), C(T::Crayon_UL_R)}, {At(1, 0), C(T::Crayon_UR)}, {At(0, 1), C(T::Crayon_DL)},
                {At(1, 1), C(T::Crayon_DR)}}),
         "Crayon_Red", -1, FrontGone({T::Crayon_UL_R, T::Crayon_UR, T::Crayon_DL, T::Crayon_DR})},
        {MT::IronBox, 0, 0, Front({{At(4, 4), C(T::IronBox_Lv2)}}), "Box_Iron_A", 1, FrontGone({T::IronBox_Lv2})},
        {MT::Prison, 0, 0, Front({{At(4, 4), C(T::PrisonLv1)}, {At(5, 4), C(T::PrisonLv2)}}), "Prison_Lv1", 2,
         FrontGone({T::PrisonLv1, T::PrisonLv2})},
        {MT::DisBlockCount, 0, 4, "", "DisBlock", 4, [](GameManager& g) { g.miMissionDisBlockCount = 4; }},
        {MT::Bubble, 0, 2, "", "Bubble_01", 2, [](GameManager& g) { g.miMissionBubbleCount = 2; }},
        {MT::Castella, 0, 0, BlocksWith({{At(4, 4), C(BT::Sugar)}}) + Front({{At(4, 4), C(T::Castella_Lv1)}}),
         "castella_mission", 1,
         [](GameManager& g) {
             // The front tile stays Castella_Lv1 and the mission is still met, so the verdict
             // rests on the saved type of the blocks in CastellaBlock.
             for (BlockData* b : g.CastellaBlock) b->Save_mType = BT::OrangeBlock;
         }},
        {MT::HangingScroll, 0, 0, Front({{At(2, 0), C(T::HangingScroll_Start)}, {At(2, 3), C(T::HangingScroll_End)}}),
         "scroll_mission", 1, [](GameManager& g) { g.ScrollStartCellindex.clear(); }},
        {MT::Iron_Slate, 0, 0, Back({{At(3, 3), C(T::Iron_Slate)}}), "Iron_Slate", 1, BackGone({T::Iron_Slate})},
    };
    // One row for each kind from 1 to 34. A new kind needs a row here, and the out-of-range value
    // 35 used below has to move up with it.
    ASSERT_EQ(cases.size(), 34u);
    for (const KindCase& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(static_cast<int>(c.kind)));
        // The board is reused from row to row. Without this, the new map would be appended and map
        // 0 would still be the first row's.
        board.ClearMaps();
        // A row that draws its own blocks layer must not get the plain one as well.
        const bool ownBlocks = c.layers.find("blocks") != std::string::npos;
        Make((ownBlocks ? "" : Blocks({})) + c.layers, c.kind, c.value, c.goal);
        EXPECT_EQ(GameManager::GetMissionIconByMissionType(c.kind), c.icon);
        EXPECT_EQ(gm->GetMissionRemainCount(0), c.remaining);
        // A count of 0 would still be a counted kind; only -1 marks one that shows no number.
        EXPECT_EQ(GameManager::IsCountedMission(c.kind), c.remaining >= 0);
        // The sprite must exist even for the kinds whose icon name is empty, such as DisColor and
        // the coloured front slates.
        EXPECT_FALSE(GameManager::GetMissionIconSprite(c.kind).empty());
        // Open before the change and met after it, which proves that the change itself meets the
        // mission and not a board that lacked the items.
        EXPECT_EQ(gm->CheckMission(0), Ret_Mission::None);
        c.clear(*gm);
        EXPECT_EQ(gm->CheckMission(0), Ret_Mission::Clear);
    }
    // Both ends of the range: 0 is the empty slot and 35 is the first value past the last kind.
    // They give an empty name and no count instead of failing.
    EXPECT_EQ(GameManager::GetMissionIconByMissionType(MT::None), "");
    EXPECT_EQ(GameManager::GetMissionIconByMissionType(static_cast<MT>(35)), "");
    EXPECT_FALSE(GameManager::IsCountedMission(MT::None));
    EXPECT_FALSE(GameManager::IsCountedMission(static_cast<MT>(35)));
}

TEST_F(Mission, AnOpenSlotFailsOnlyOnceNoMoveIsLeftAndAnUnknownKindIsNeverMet) {
    Make(Blocks({}) + Front({{At(3, 3), C(T::Web)}}), MT::Web, 0, 0);
    EXPECT_EQ(gm->CheckMission(0), Ret_Mission::None);
    // The web is still there, so the missing moves are the sole difference between None and Fail.
    gm->miMoveCount = 0;
    EXPECT_EQ(gm->CheckMission(0), Ret_Mission::Fail);
    board.ClearMaps();
    // No kind has the number 40. Even on a board with nothing left to clear it is not taken as
    // met, and its count is -1.
    Make(Blocks({}), static_cast<MT>(40), 0, 0);
    EXPECT_EQ(gm->CheckMission(0), Ret_Mission::None);
    EXPECT_EQ(gm->GetMissionRemainCount(0), -1);
}

TEST_F(Mission, BlockSlotsAreMetByTheBlockAndColourSlotsAlone) {
    // A Block slot beside a slate slot: the slate's goal takes no part in the block test.
    Make(Blocks({}) + Back({{At(0, 0), C(T::BSlateLv1)}}), MT::Block, 1, 10);
    // A reference to the map in play, so the edits below take effect without building the board
    // again.
    MapData& map = gm->mCurMapData;
    // 3 is Block and 2 is bSlate. The slate goal of 7 is out of reach and must not hold back slot
    // 0.
    map.m_ListMissionType = {3, 2, 0};
    map.miM_Count = {10, 7, 0};
    gm->miMissionBlockCount1 = 10;
    EXPECT_EQ(gm->CheckMission(0), Ret_Mission::Clear);
    EXPECT_EQ(gm->CheckMission(1), Ret_Mission::None);
    // Two Block slots, red 10 and blue 15, an empty third: both met at one check.
    map.m_ListMissionType = {3, 3, 0};
    map.miM_Value = {1, 25, 0};
    map.miM_Count = {10, 15, 0};
    // Red stands at 10 of 10 but blue at 14 of 15. Slot 0 stays open too, because Block slots are
    // judged together and not one by one.
    gm->miMissionBlockCount2 = 14;
    EXPECT_EQ(gm->CheckMission(0), Ret_Mission::None);
    // The argument is the slot, not the block type: slot 1 goes from 14 to 15 and both slots turn
    // to Clear.
    gm->PlusMissionBlockCount(1);
    EXPECT_EQ(gm->GetMissionBlockCount(1), 15);
    EXPECT_EQ(gm->CheckMission(0), Ret_Mission::Clear);
    EXPECT_EQ(gm->CheckMission(1), Ret_Mission::Clear);
    EXPECT_TRUE(gm->CheckMissionCount());
    EXPECT_TRUE(gm->mbAllBlockCreateCheck);
    // Any slot index past the second reads the third counter.
    gm->PlusMissionBlockCount(7);
    EXPECT_EQ(gm->miMissionBlockCount3, 1);
    EXPECT_EQ(gm->GetMissionBlockCount(2), 1);
}

TEST_F(Mission, ALineSlotCountsTheDyingLinesOfItsKindUpToItsGoal) {
    Make(BlocksWith({{At(1, 1), C(BT::RedBlock_V)},
                     {At(3, 1), C(BT::BlueBlock_V)},
                     {At(5, 1), C(BT::RedBlock_H)},
                     {At(7, 1), C(BT::GreenBlock_V)}}),
         MT::Block, static_cast<int>(BT::AllVLine), 2);
    const int points = gm->miTargetScore;
    // Deaths come from left to right: the red vertical makes 1, the blue vertical makes 2, the red
    // horizontal is the wrong direction, and the green vertical arrives with the goal already
    // reached.
    for (int x : {1, 3, 5, 7}) gm->GetBlockData(At(x, 1))->Death(true, false, false, false);
    // Three vertical lines and a horizontal one: two counted, the goal reached, no count past it.
    EXPECT_EQ(gm->GetMissionBlockCount(0), 2);
    EXPECT_EQ(gm->GetMissionRemainCount(0), 0);
    EXPECT_EQ(gm->CheckMission(0), Ret_Mission::Clear);
    // Each death's points went to the earned score.
    EXPECT_EQ(gm->miTargetScore - points, 40);
}

TEST_F(Mission, ALaterMapsBlockSlotCountsTheBlocksDyingOnItUpToItsOwnGoal) {
    // The first map has no missions, so any count seen later must come from the second map's slot.
    board.AddMap(Blocks({})).m_ListMissionType = {0, 0, 0};
    MapData& second = board.AddMap(BlocksWith({{At(1, 1), "R"}, {At(3, 1), "R"}, {At(5, 1), "R"}}));
    second.m_ListMissionType = {3, 0, 0};
    second.miM_Value = {static_cast<int>(BT::RedBlock), 0, 0};
    second.miM_Count = {2, 0, 0};
    gm = &board.Build();
    log = std::make_unique<HitLog>(*gm);
    gm->miMoveCount = 10;
    // Moves play on to the second map by hand. The deaths are then matched against that map's
    // slots and its goal of 2.
    gm->miCurFieldMapsIndex = 1;
    std::vector<BlockData*> reds;
    for (BlockData* b : gm->mBlockDataList)
        if (b->miNo == 1 && b->mType == BT::RedBlock) reds.push_back(b);
    // Three reds against a goal of 2, so the last death tests that the count stops at the goal.
    ASSERT_EQ(reds.size(), 3u);
    for (BlockData* b : reds) b->Death(true, false, false, false);
    EXPECT_EQ(gm->GetMissionBlockCount(0), 2);
    EXPECT_EQ(gm->GetMissionRemainCount(0), 0);
    EXPECT_EQ(gm->CheckMission(0), Ret_Mission::Clear);
}

TEST_F(Mission, TheSlotOfADestroyedBlock) {
    Make(Blocks({}), MT::DisBlock, 0, 0);
    MapData& map = gm->mCurMapData;
    // Slot 0 is DisBlock, slot 1 is DisBlockCount and slot 2 is Block with value 1, a red block.
    map.m_ListMissionType = {10, 30, 3};
    map.miM_Value = {0, 0, 1};
    // A slot of -1 means that no mission wants the block. DisBLv01 could serve slot 0 or slot 1
    // and goes to the DisBlockCount slot, while DisColor_Blue goes to the DisBlock slot.
    const struct {
        BT kind;
        int slot;
    } cases[] = {
        {BT::RedBlock, 2}, {static_cast<BT>(2), -1},  // a red vertical line serves no slot
        {BT::DisBLv01, 1}, {BT::DisColor_Blue, 0},   {BT::BlueBlock, -1}, {BT::MarbleLv1_On, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gm->GetMissionIndexByBlockType(c.kind), c.slot) << static_cast<int>(c.kind);
    // Now Marble, Letter and Compass. A marble that is off and a letter that is unlocked still
    // find their slots, so the match is by family and not by one exact type.
    map.m_ListMissionType = {19, 20, 4};
    EXPECT_EQ(gm->GetMissionIndexByBlockType(BT::MarbleLv2_Off), 0);
    EXPECT_EQ(gm->GetMissionIndexByBlockType(BT::Letter_Unlock), 1);
    EXPECT_EQ(gm->GetMissionIndexByBlockType(BT::Compass), 2);
    EXPECT_EQ(gm->GetMissionIndexByBlockType(BT::Artifact), -1);
}

TEST_F(Mission, TheJewelAndIceCountsLeaveOutWhatNoHitReaches) {
    // The only cells that are no jewel tile lie under a bag, a torch and a rocket.
    std::map<int, std::string> back, front;
    for (int i = 0; i < 81; ++i) back[i] = C(T::JewelTile);
    // These three cells would each count as still to turn if they lay open, as the 80 plain cells
    // do in the table test.
    back[At(0, 0)] = back[At(1, 0)] = back[At(2, 0)] = C(T::Normal);
    front[At(0, 0)] = C(T::Bag);
    front[At(1, 0)] = C(T::Torch_Off);
    front[At(2, 0)] = C(T::Rocket_Red_Up);
    Make(Blocks({}) + Back(back) + Front(front), MT::JewelTile, 0, 0);
    EXPECT_TRUE(gm->IsAllbJewelTileInMap());
    EXPECT_EQ(gm->CheckMission(0), Ret_Mission::Clear);
    board.ClearMaps();
    // Lv3 and Lv4 are both outside the ice count, so the mission starts at 0 and is met at once.
    Make(Blocks({}) + Front({{At(0, 0), C(T::BlindLv3)}, {At(1, 0), C(T::BlindLv4)}}), MT::Ice, 0, 0);
    EXPECT_EQ(gm->GetRemainIceCnt(), 0);
    EXPECT_EQ(gm->CheckMission(0), Ret_Mission::Clear);
}

TEST_F(Mission, StarsComeAtThirtySixtyAndNinetyPercentOfTheStarScore) {
    Make(Blocks({}), MT::Score, 0, 100);
    gm->mCurMapData.miS_Count = 1000;
    // The score is set in the table's entry as well as in the current map. The later steps change
    // the table alone and the stars follow it.
    gm->mMapTable->mMapDataDic[gm->mCurMapData.mName].miS_Count = 1000;
    EXPECT_EQ(gm->GetScoreCount(true), 1000);
    // Each limit is inclusive: 299 gives none and 300 gives one. With a star score of 1000 the
    // float products round to exactly 300, 600 and 900.
    for (auto [shown, stars] :
         {std::pair{0, 0}, {299, 0}, {300, 1}, {599, 1}, {600, 2}, {899, 2}, {900, 3}, {5000, 3}}) {
        gm->miStageScore = shown;
        // At 299 shown the earned score is 699, which would give two stars if it were the one
        // read.
        gm->miTargetScore = shown + 400;  // the earned score rolls ahead: the stars read the shown one
        EXPECT_EQ(gm->GetStarCount(), stars) << shown;
    }
    // Worked in single-precision float: 0.3 x 3000 comes out a hair above 900, so 900 is not enough.
    gm->mMapTable->mMapDataDic[gm->mCurMapData.mName].miS_Count = 3000;
    // 0.6 x 3000 also lands just above 1800, so two stars need 1801. 0.9 is stored slightly low,
    // but its product rounds to exactly 2700, so 2700 is enough for three.
    for (auto [shown, stars] : {std::pair{900, 0}, {901, 1}, {1800, 1}, {1801, 2}, {2700, 3}}) {
        gm->miStageScore = shown;
        EXPECT_EQ(gm->GetStarCount(), stars) << shown << " of 3000";
    }
    // With a star score of 0 all three limits are 0, and a shown score of 0 already reaches them.
    gm->mMapTable->mMapDataDic[gm->mCurMapData.mName].miS_Count = 0;
    gm->miStageScore = 0;
    EXPECT_EQ(gm->GetStarCount(), 3);
}

TEST_F(Mission, ScoreAddsToTheEarnedScore) {
    Make(Blocks({}), MT::Score, 0, 100);
    gm->UpdateMission_Score(10);
    gm->UpdateMission_Score(40);
    // 10 + 40 = 50 goes to the earned score. The shown score stays at 0, since it catches up
    // separately.
    EXPECT_EQ(gm->miTargetScore, 50);
    EXPECT_EQ(gm->miStageScore, 0);
}

TEST_F(Mission, ThePerMoveWorkUsesUpASkillOrAShuffleAndStartsTheFiveMovesTalkOnce) {
    Make(Blocks({}), MT::Score, 0, 100);
    fakes::CallList calls;
    // The fake talk writes the name of each call it gets into the list, which is how the test sees
    // what was started.
    fakes::Talk talk(*gm, &calls);
    auto count = [&calls](const char* what) {
        return std::count(calls.calls.begin(), calls.calls.end(), std::string(what));
    };
    // One pass with the skill flag and one with the shuffle flag, both at 5 moves, where the talk
    // would otherwise start. The flag is used up and nothing else happens: no logged move and no
    // talk.
    for (bool skill : {true, false}) {
        (skill ? gm->mbSkillActivated : gm->bShuffleCheck) = true;
        gm->miMoveCount = 5;
        gm->UpdateMission_Progress();
        EXPECT_FALSE(gm->mbSkillActivated);
        EXPECT_FALSE(gm->bShuffleCheck);
    }
    EXPECT_EQ(gm->logMoveCount, 0);
    EXPECT_TRUE(calls.calls.empty());
    // The count passes through 5 once, so StartFiveMove comes once, while StartFieldTalk and the
    // logged move come on all three passes.
    for (int left : {6, 5, 4}) {
        gm->miMoveCount = left;
        gm->UpdateMission_Progress();
    }
    EXPECT_EQ(count("StartFiveMove"), 1);
    EXPECT_EQ(count("StartFieldTalk"), 3);
    EXPECT_EQ(gm->logMoveCount, 3);
    gm->mbAllBlockCreateCheck = true;
    gm->miMoveCount = 5;
    gm->UpdateMission_Progress();
    EXPECT_EQ(count("StartFiveMove"), 1);
    // A move count below zero is brought back to 0.
    gm->miMoveCount = -2;
    gm->UpdateMission_Progress();
    EXPECT_EQ(gm->miMoveCount, 0);
    // The two passes since the last count added just one field talk between them.
    EXPECT_EQ(count("StartFieldTalk"), 4);
}

TEST_F(Mission, AScoreGoalEarnedByTheLastMoveClearsWhileTheRollStillRuns) {
    Make(Blocks({}), MT::Score, 0, 700);
    gm->mMapTable->mMapDataDic[gm->mCurMapData.mName].miS_Count = 1000;
    gm->miMoveCount = 0;
    // The goal of 700 lies between the shown 420 and the earned 950, so the result tells which
    // score the check reads.
    gm->miTargetScore = 950;
    gm->miStageScore = 420;  // still rolling
    EXPECT_EQ(gm->CheckMission(0), Ret_Mission::Clear);
    // The check also brings the shown score up to the earned one. The stars depend on it: 950 of
    // 1000 gives three, where 420 would give one.
    EXPECT_EQ(gm->miStageScore, 950);
    EXPECT_EQ(gm->GetStarCount(), 3);
    // Both scores are now short of 700 and no move is left, so there is nothing still to come in
    // and the slot fails.
    gm->miTargetScore = gm->miStageScore = 600;
    EXPECT_EQ(gm->CheckMission(0), Ret_Mission::Fail);
}

TEST_F(Mission, ALaterMapsBlocksKeepNoMissionOfTheMapBeingPlayedOpen) {
    board.AddMap(Blocks({}));
    board.AddMap(BlocksWith({{At(4, 4), C(BT::MarbleLv1_Off)}}));
    gm = &board.Build();
    // 19 is Marble. The goal is put on the first map, which has no marble; the only one lies on
    // the second map and must not be counted.
    gm->mCurMapData.m_ListMissionType = {19, 0, 0};
    gm->miMoveCount = 3;
    EXPECT_EQ(gm->GetRemainMarbleBlock(), 0);
    EXPECT_EQ(gm->CheckMission(0), Ret_Mission::Clear);
}

// The items of a kind all gone from the map being played, and its counters at the stage's goal.
void ClearItemsOf(GameManager& gm, MT kind, int slot) {
    const int goal = gm.GetMissionCount(slot, true);
    gm.GetCellDataDic(gm.miCurFieldMapsIndex)->ForEach([](int, CellData* c) {
        // A back of None is left alone. Turning the rest into jewel tiles also meets a jewel
        // mission in the same step.
        if (c->mBType != T::None) c->mBType = T::JewelTile;  // slates, virus and iron slates gone
        c->mFType = T::None;                                 // every cover gone
        c->mListPainting.clear();
    });
    // This reaches the blocks of later maps too, so a caller must check that those maps start open
    // before clearing the first one. Save_mType is changed as well because the castella mission
    // reads it.
    for (BlockData* b : gm.mBlockDataList) {
        b->mType = BT::RedBlock;
        b->Save_mType = BT::RedBlock;
    }
    gm.ScrollStartCellindex.clear();
    gm.miRemainGoldBarCnt = 0;
    // Shown and earned scores are raised together, and never lowered if an earlier map already
    // took them past this goal.
    gm.miStageScore = gm.miTargetScore = std::max(goal, gm.miStageScore);
    // Counters are only ever raised. A lower goal in a later slot would otherwise undo one that
    // was already met.
    for (int* counter : {&gm.miMissionFindTreasureCount, &gm.miMissionFindTreasureCount_2,
                         &gm.miMissionBagCount, &gm.miMissionBubbleCount, &gm.miMissionDisBlockCount})
        *counter = std::max(*counter, goal);
    // These counters belong to a slot, so they are stepped up through the slot's own call until
    // they reach the goal.
    if (kind == MT::Block || kind == MT::DisColor)
        while (gm.GetMissionBlockCount(slot) < goal) gm.PlusMissionBlockCount(slot);
}

std::string Picture(const MapData& map) { return testsupport::MapPicture(map); }

// Every shipped stage, map by map: each mission is still open at the map's start with the count its
// goal shows (a counted kind starts from the stage's goal), and is met once its items are cleared.
TEST(MissionShipped, EveryMapsMissionsAreOpenAtItsStartWithTheirGoalsAndMetOnceTheirItemsGo) {
    ASSERT_TRUE(engine::Settings::Load(std::string(TQ_SOURCE_DIR) + "/config/settings.json"));
    DataState tables;
    MemoryStageProgressStore store;
    {
        // Captures the log output of the table load alone; the inner block ends the capture before
        // the stages run.
        engine::LogCapture quiet;
        ASSERT_TRUE(tables.LoadLevelTables(store));
    }
    for (int n = 1; n <= tables.miMaxStageNo; ++n) {
        const StageData* st = tables.mStageTable->Get(n);
        ASSERT_NE(st, nullptr);
        SCOPED_TRACE("stage " + std::to_string(n));
        // Each stage gets its own engine with a fixed step of a 60th of a second, so nothing
        // carries over from the stage before and real time plays no part.
        engine::Engine eng(engine::Clock::Fixed(1.0 / 60.0));
        engine::tween::PlugIntoEngine(eng);
        // Seeding with the stage number gives each stage the same draw whether or not the stages
        // before it ran.
        engine::Random::InitState(static_cast<uint64_t>(n));
        BoardFixture board;
        for (int m = 0; m < st->miMapCount; ++m) {
            const MapData* map = tables.mMapTable->Get(st->mMapName[static_cast<size_t>(m)]);
            ASSERT_NE(map, nullptr);
            MapData& added = board.AddMap(Picture(*map));
            // The mission lists and the possible blocks are copied field by field beside the
            // picture that describes the board.
            added.m_ListMissionType = map->m_ListMissionType;
            added.miM_Value = map->miM_Value;
            added.miM_Count = map->miM_Count;
            added.miS_Count = map->miS_Count;
            added.miPossibleBlock = map->miPossibleBlock;
            board.SetWayPoint(m, st->miWayPoint[static_cast<size_t>(m)]);
        }
        GameManager& gm = board.Build();
        HitLog log(gm);
        gm.miMoveCount = 10;
        // The first walk only looks. All maps are checked while untouched, since the clearing
        // below changes blocks across the whole stage.
        for (int m = 0; m < st->miMapCount; ++m) {
            SCOPED_TRACE("map " + std::to_string(m));
            gm.miCurFieldMapsIndex = m;
            const MapData* map = gm.CurrentMissionMap();
            ASSERT_NE(map, nullptr);
            for (int slot = 0; slot < 3; ++slot) {
                const auto kind = static_cast<MT>(map->m_ListMissionType[static_cast<size_t>(slot)]);
                if (kind == MT::None) continue;
                SCOPED_TRACE("kind " + std::to_string(static_cast<int>(kind)));
                EXPECT_EQ(gm.CheckMission(slot), Ret_Mission::None);
                const int remaining = gm.GetMissionRemainCount(slot);
                // Stricter than the table test: a kind without a count answers -1 and would fail
                // here, so a shipped map may only use kinds that show one.
                EXPECT_GT(remaining, 0);
                // These kinds count up from zero towards a goal in the map data. The others count
                // what lies on the map, so their number isn't compared with the goal.
                const bool counted = kind == MT::Score || kind == MT::Block || kind == MT::Artifact ||
                                     kind == MT::Artifact_B || kind == MT::Bag || kind == MT::Bubble ||
                                     kind == MT::DisBlockCount;
                if (counted) {
                    EXPECT_EQ(remaining, gm.GetMissionCount(slot, true));
                }
            }
        }
        // Cleared map by map, each map's missions are met in turn.
        for (int m = 0; m < st->miMapCount; ++m) {
            gm.miCurFieldMapsIndex = m;
            const MapData* map = gm.CurrentMissionMap();
            // All slots are cleared before any is checked, because one unfinished Block slot keeps
            // the other Block slots open.
            for (int slot = 0; slot < 3; ++slot) {
                const auto kind = static_cast<MT>(map->m_ListMissionType[static_cast<size_t>(slot)]);
                if (kind != MT::None) ClearItemsOf(gm, kind, slot);
            }
            for (int slot = 0; slot < 3; ++slot) {
                if (map->m_ListMissionType[static_cast<size_t>(slot)] != 0) {
                    EXPECT_EQ(gm.CheckMission(slot), Ret_Mission::Clear) << "map " << m << " slot " << slot;
                }
            }
        }
    }
    // The settings are shared by the whole process, so they are emptied again for the tests that
    // run after this one.
    engine::Settings::Set(nlohmann::json::object());
}

}  // namespace
