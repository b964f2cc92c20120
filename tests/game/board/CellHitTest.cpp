// The hit rules of one cell: the front and back tables (tile before, hit kind, tile after, mission
// counted, sound, freed), the lock after a freeing hit, ice over a compass, a rocket's closing hit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "HitLog.h"
#include "engine/Engine.h"
#include "game/board/CellData.h"
#include "game/board/TileTraits.h"
#include "game/core/GameManager.h"
#include "tween/EngineTweens.h"
#include "ui/UISprite.h"

namespace {

using T = TileType;
using M = MissionType;

using Hits = HitFixture;

// A null key means that no sound is expected; otherwise that sound exactly once and no other.
HitLog::Sounds Played(const char* key) {
    return key ? HitLog::Sounds{{key, 1}} : HitLog::Sounds{};
}

// The same for missions: None becomes an empty list, so a mission counted by mistake fails the
// comparison.
std::vector<MissionType> Counted(MissionType m) {
    return m == M::None ? std::vector<MissionType>() : std::vector<MissionType>{m};
}

// A hit on the front tile by kind; "Sp" is a special's hit, "Pl" a plain match's.
struct FrontCase {
    TileType before;
    bool special;
    TileType after;
    const char* sound;  // nullptr: none
    MissionType mission;
    bool frees;
    // A pointer to a member of GameManager, so the row can name which flag to look at. Rows that
    // leave it out get nullptr and have no flag checked.
    bool GameManager::*flag = nullptr;  // a flag of the move the hit sets
};

// A plain TEST, as each row builds its own engine and board and so cannot be affected by the flags
// or locks of the row before.
TEST(FrontHits, TheFrontTableTileByTile) {
    // Reading a row: a plain hit on FSlateLv1 leaves None, plays the slate sound, counts fSlate
    // once and frees the cell. FSlateLv2 counts nothing, because a tile with levels counts when
    // its last one goes. Where before and after are equal, the hit leaves the tile in place, as
    // with a plain hit on an iron box or a special's hit on a map extension.
    const FrontCase cases[] = {
        {T::FSlateLv4, false, T::FSlateLv3, nullptr, M::None, false},
        {T::FSlateLv3, false, T::FSlateLv2, nullptr, M::None, false},
        {T::FSlateLv2, false, T::FSlateLv1, "Effect_Pang_Fslate", M::None, false},
        {T::FSlateLv1, false, T::None, "Effect_Pang_Fslate", M::fSlate, true},
        {T::FSlateLv1, true, T::None, "Effect_Pang_Fslate", M::fSlate, true},
        {T::FSlate_Red_Lv2, false, T::FSlate_Red, "Effect_Pang_Fslate", M::None, false},
        {T::FSlate_Orange_Lv2, false, T::FSlate_Orange, "Effect_Pang_Fslate", M::None, false},
        {T::FSlate_Yellow_Lv2, false, T::FSlate_Yellow, "Effect_Pang_Fslate", M::None, false},
        {T::FSlate_Green_Lv2, false, T::FSlate_Green, "Effect_Pang_Fslate", M::None, false},
        {T::FSlate_Blue_Lv2, false, T::FSlate_Blue, "Effect_Pang_Fslate", M::None, false},
        {T::FSlate_Purple_Lv2, true, T::FSlate_Purple, "Effect_Pang_Fslate", M::None, false},
        {T::FSlate_Red, false, T::None, "Effect_Pang_Fslate", M::fSlate, true},
        {T::FSlate_Purple, true, T::None, "Effect_Pang_Fslate", M::fSlate, true},
        {T::PrisonLv2, false, T::PrisonLv1, "Effect_Pang_Prison", M::None, false},
        {T::PrisonLv1, false, T::None, "Effect_Pang_Prison", M::Prison, false},
        {T::BlindLv4, false, T::BlindLv3, nullptr, M::None, false},
        {T::BlindLv3, false, T::BlindLv2, nullptr, M::None, false, &GameManager::IceCreah},
        {T::BlindLv2, true, T::BlindLv1, "Effect_Pang_Ice", M::None, false, &GameManager::IceCreah},
        {T::BlindLv1, false, T::None, "Effect_Pang_Ice", M::Ice, false, &GameManager::IceCreah},
        {T::Web, false, T::None, nullptr, M::None, true, &GameManager::mbInfectionCheck},
        {T::Bag, false, T::Bag, "Effect_Pang_Bag", M::Bag, false},
        {T::Torch_Off, false, T::Torch_On, "Effect_Pang_Torch", M::Torch, false},
        {T::Torch_On, true, T::Torch_On, nullptr, M::None, false},
        {T::Cave_Open, false, T::None, "Effect_Pang_Cave", M::Cave, true},
        {T::Cave_Close, true, T::Cave_Close, nullptr, M::None, false},
        {T::IronBox_Lv2, true, T::IronBox_Lv1, "Effect_Pang_Cave", M::None, false},
        {T::IronBox_Lv2, false, T::IronBox_Lv2, nullptr, M::None, false},
        {T::IronBox_Lv1, true, T::None, "Effect_Pang_Cave", M::IronBox, true},
        {T::IronBox_Lv1, false, T::IronBox_Lv1, nullptr, M::None, false},
        {T::MapExtend_Up, false, T::None, "Effect_Pang_MapExtend", M::None, true},
        {T::MapExtend_Right, false, T::None, "Effect_Pang_MapExtend", M::None, true},
        {T::MapExtend_Left, true, T::MapExtend_Left, nullptr, M::None, false},
        {T::Bubble, false, T::None, "Effect_Pang_Bubble", M::Bubble, false},
        {T::Ink, false, T::None, nullptr, M::None, true, &GameManager::Ink_DrumNearPang},
        {T::InkDrum, true, T::InkDrum, nullptr, M::None, false, &GameManager::Ink_DrumNearPang},
        {T::HangingScroll, false, T::HangingScroll, "Effect_Pang_Scroll", M::None, false},
        {T::Rocket, true, T::Rocket, nullptr, M::None, false},
        {T::Ice_Breg_UL, true, T::Ice_Breg_UL, nullptr, M::None, false},
        {T::Painting_2x2, false, T::Painting_2x2, nullptr, M::None, false},
        {T::None, false, T::None, nullptr, M::None, false},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(TileTraits::Name(c.before)) + (c.special ? " Sp" : " Pl");
        engine::Engine eng;
        engine::tween::PlugIntoEngine(eng);
        BoardFixture b;
        b.AddMap(LayerPicture("front", {{4, 4, Code(c.before)}}));
        GameManager& hub = b.Build();
        // Attached once the board is built, so what it records comes from the hit and not from the
        // set-up.
        HitLog hits(hub);
        CellData* cell = b.Cell(0, 4, 4);
        cell->miPrevIdx = -1;  // the top of its path: a freed cell asks for a new block
        // Bubbles are expected in the hub's list, from which a bursting one is removed.
        if (c.before == T::Bubble) hub.BubbleTotal.push_back(cell);
        // A scroll piece reaches its scroll through the index of the start cell; 4 is cell (4, 0).
        if (c.before == T::HangingScroll) cell->ScrollMCellindex = 4;

        cell->FrontDeath(c.special, BlockType::None, false);

        EXPECT_EQ(cell->mFType, c.after) << what;
        EXPECT_EQ(hits.TakeSounds(), Played(c.sound)) << what;
        EXPECT_EQ(hits.TakeMissions(), Counted(c.mission)) << what;
        // Map 0 and cell index 4 * 9 + 4 = 40.
        const std::vector<HitLog::Refill> refill{{0, 40}};
        EXPECT_EQ(hits.refills, c.frees ? refill : std::vector<HitLog::Refill>()) << what;
        // The last level of ice is the exception: it locks the cell although the block under it
        // stays and no new one is asked for.
        EXPECT_EQ(cell->bDeathWait, c.frees || c.before == T::BlindLv1) << what;
        // Holds for freed cells too: at the top of a path the cell is refilled instead of being
        // marked empty.
        EXPECT_FALSE(cell->isEmptyCell) << what;
        if (c.flag) {
            EXPECT_TRUE(hub.*c.flag) << what;
        }
    }
}

// The counterpart of the table above, where miPrevIdx was -1. Here the cells keep the previous
// cell the board gave them, so blocks from above will fill them.
TEST_F(Hits, AFreedCellBelowTheTopOfItsPathIsMarkedEmptyInsteadOfRefilled) {
    Build(LayerPicture("front", {{4, 4, Code(T::Web)}, {5, 4, Code(T::FSlateLv1)}}));
    At(4, 4)->FrontDeath(false, BlockType::None, false);
    At(5, 4)->FrontDeath(true, BlockType::None, false);
    EXPECT_TRUE(log->refills.empty());
    EXPECT_TRUE(At(4, 4)->isEmptyCell && At(5, 4)->isEmptyCell);
    EXPECT_TRUE(At(4, 4)->bDeathWait && At(5, 4)->bDeathWait);
}

TEST_F(Hits, WhatTheOtherCountersAndListsOfTheBoardKeep) {
    Build(LayerPicture("front", {{0, 0, Code(T::Bag)},
                                 {1, 0, Code(T::Bubble)},
                                 {2, 0, Code(T::Bubble)},
                                 {3, 0, Code(T::Ink)},
                                 {4, 0, Code(T::MapExtend_Down)},
                                 {5, 0, Code(T::HangingScroll)}}));
    // A bag stays a bag and counts again on every hit.
    for (int i = 0; i < 3; ++i) At(0, 0)->FrontDeath(i == 1, BlockType::None, false);
    EXPECT_EQ(At(0, 0)->mFType, T::Bag);
    EXPECT_EQ(gm->miMissionBagCount, 3);
    EXPECT_EQ(log->TakeMissions(), (std::vector<MissionType>{M::Bag, M::Bag, M::Bag}));

    // A bubble made during this move takes no hit until the board settles; an old one bursts and
    // leaves the bubble list, the block inside stays.
    gm->BubbleTotal = {At(1, 0), At(2, 0)};
    // Marks the second bubble as made in this move; it must survive even a special's hit and stay
    // in the list.
    At(2, 0)->Bubble_Create = true;
    At(1, 0)->FrontDeath(false, BlockType::None, false);
    At(2, 0)->FrontDeath(true, BlockType::None, false);
    EXPECT_EQ(At(1, 0)->mFType, T::None);
    EXPECT_EQ(At(2, 0)->mFType, T::Bubble);
    EXPECT_EQ(gm->BubbleTotal, (std::vector<CellData*>{At(2, 0)}));
    EXPECT_EQ(gm->miMissionBubbleCount, 1);
    EXPECT_NE(board.Block(0, 1, 0), nullptr);

    // Ink leaves the ink list and has its neighbours' borders redrawn; new ink takes no hit.
    ASSERT_EQ(gm->InkCell, (std::vector<CellData*>{At(3, 0)}));
    At(3, 0)->Ink_Create = true;
    At(3, 0)->FrontDeath(true, BlockType::None, false);
    EXPECT_EQ(At(3, 0)->mFType, T::Ink);
    // The dropped hit must leave no trace, and that includes the flag an ink hit sets for the
    // move.
    EXPECT_FALSE(gm->Ink_DrumNearPang);
    At(3, 0)->Ink_Create = false;
    At(3, 0)->FrontDeath(true, BlockType::None, false);
    EXPECT_TRUE(gm->InkCell.empty());
    EXPECT_EQ(At(3, 0)->CellX, 3);
    EXPECT_EQ(At(3, 0)->CellY, 0);

    // A map extension redraws the board outline; a scroll rolls from its start cell.
    At(4, 0)->FrontDeath(false, BlockType::None, false);
    EXPECT_EQ(log->outlines, 1);
    // The piece that is hit, (5, 0), names cell 6 as the start. The start cell holds the list of
    // pieces, itself included, so the roll is marked there and not on the piece.
    At(5, 0)->ScrollMCellindex = 6;
    At(6, 0)->ScrollChildIndex = {6, 5};
    At(5, 0)->FrontDeath(false, BlockType::None, false);
    EXPECT_TRUE(At(6, 0)->OneDistroy);
    EXPECT_FALSE(At(5, 0)->OneDistroy);
}

// The burst comes before the check of the hit's kind, so a refused hit on the iron box still shows
// an effect while the tile, the sounds and the lock stay as they were.
TEST_F(Hits, HitsOfTheWrongKindAndGeyserHitsInTheFinaleAreDroppedAfterTheBurst) {
    Build(LayerPicture("front", {{0, 0, Code(T::IronBox_Lv2)},
                                 {1, 0, Code(T::MapExtend_Up)},
                                 {2, 0, Code(T::Geysers_UL)},
                                 {3, 0, Code(T::Geysers_UR)},
                                 {2, 1, Code(T::Geysers_DL)},
                                 {3, 1, Code(T::Geysers_DR)}}));
    gm->mbFinaleDone2 = true;
    At(0, 0)->FrontDeath(false, BlockType::None, false);
    At(1, 0)->FrontDeath(true, BlockType::None, false);
    // The hit lands on the lower right piece, but the hits of a geyser are counted on its parent,
    // cell (2, 0), which is where the check looks.
    At(3, 1)->FrontDeath(false, BlockType::None, false);
    EXPECT_EQ(At(0, 0)->mFType, T::IronBox_Lv2);
    EXPECT_EQ(At(1, 0)->mFType, T::MapExtend_Up);
    EXPECT_EQ(At(2, 0)->mIBigCellHitCnt_Geysers, 0);
    // Of the three only the iron box has a burst of its own.
    ASSERT_EQ(log->effects.size(), 1u);
    EXPECT_EQ(log->effects[0].tile, T::IronBox_Lv2);
    EXPECT_FLOAT_EQ(log->effects[0].scale, 0.1f);
    EXPECT_TRUE(log->TakeSounds().empty());  // not even the geyser's sound during the finale
    EXPECT_FALSE(At(0, 0)->bDeathWait || At(1, 0)->bDeathWait);
}

// Like FrontCase without a column for freeing, as a back tile never frees its cell.
struct BackCase {
    TileType before;
    bool special;
    TileType after;
    const char* sound;
    MissionType mission;
};

TEST_F(Hits, TheBackTableTileByTile) {
    // A back tile that is used up becomes Normal, not None, since None would make the cell a hole.
    // Jewel dust goes without counting a mission, and the iron slate gives way to a special's hit
    // alone.
    const BackCase cases[] = {
        {T::BSlateLv3, false, T::BSlateLv2, nullptr, M::None},
        {T::BSlateLv2, false, T::BSlateLv1, "Effect_Pang_BSlate", M::None},
        {T::BSlateLv1, true, T::Normal, "Effect_Pang_BSlate", M::bSlate},
        {T::Multi01, false, T::Normal, nullptr, M::Multi01},
        {T::JewelDust_Lv2, false, T::JewelDust_Lv1, "Effect_Pang_JewelDust", M::None},
        {T::JewelDust_Lv1, false, T::Normal, "Effect_Pang_JewelDust", M::None},
        {T::Iron_Slate, false, T::Iron_Slate, nullptr, M::None},
        {T::Iron_Slate, true, T::Normal, "Effect_Pang_BSlate", M::Iron_Slate},
        {T::JewelTile, true, T::JewelTile, nullptr, M::None},
        {T::Normal, true, T::Normal, nullptr, M::None},
    };
    // All ten tiles share one board, nine to a row, so case 9 lands in cell (0, 1).
    std::vector<CodeAt> backs;
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
        backs.push_back({i % 9, i / 9, Code(cases[i].before)});
    Build(LayerPicture("back", backs));
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const auto& c = cases[i];
        const std::string what = std::string(TileTraits::Name(c.before)) + (c.special ? " Sp" : " Pl");
        CellData* cell = At(i % 9, i / 9);
        // The effects are read in place and would pile up over the rows, whereas the Take calls
        // empty what they return.
        log->effects.clear();
        cell->BackDeath(c.special);
        EXPECT_EQ(cell->mBType, c.after) << what;
        EXPECT_EQ(log->TakeSounds(), Played(c.sound)) << what;
        EXPECT_EQ(log->TakeMissions(), Counted(c.mission)) << what;
        // A back hit never frees the cell nor locks it.
        EXPECT_FALSE(cell->bDeathWait) << what;
        EXPECT_TRUE(log->refills.empty()) << what;
        if (c.before == T::Iron_Slate) {
            // Its own burst, once, and only from a special's hit.
            ASSERT_EQ(log->effects.size(), c.special ? 1u : 0u) << what;
            if (c.special) {
                EXPECT_FLOAT_EQ(log->effects[0].scale, 0.1f);
            }
        }
    }
    // Looked at once after the whole table, so it shows that one of the hits set the flag but not
    // which.
    EXPECT_TRUE(gm->mbInfectionCheck);
}

// A special's hit would turn BSlateLv1 into Normal, as the back table shows. The torch and the
// closed cave stay on the cell when hit, and the tile under them is shielded even from the burst.
TEST_F(Hits, ABackHitUnderAnyFrontTileDoesNothing) {
    std::string picture = LayerPicture("back", {{0, 0, Code(T::BSlateLv1)}, {1, 0, Code(T::BSlateLv1)}});
    picture += LayerPicture("front", {{0, 0, Code(T::Torch_On)}, {1, 0, Code(T::Cave_Close)}});
    Build(picture);
    At(0, 0)->BackDeath(true);
    At(1, 0)->BackDeath(true);
    EXPECT_EQ(At(0, 0)->mBType, T::BSlateLv1);
    EXPECT_EQ(At(1, 0)->mBType, T::BSlateLv1);
    EXPECT_TRUE(log->effects.empty());
}

// The lock starts to work with the first frame after the freeing hit, not at once. That lets
// several hits of the same move reach the cell together, while later ones within 0.3 s are lost.
TEST_F(Hits, HitsInTheFrameOfAFreeingHitLandThenTheLockDropsThemFor0_3s) {
    std::string picture = LayerPicture("back", {{4, 4, Code(T::BSlateLv3)}});
    picture += LayerPicture("front", {{4, 4, Code(T::FSlateLv1)}, {5, 4, Code(T::FSlateLv4)}});
    Build(picture);
    CellData* cell = At(4, 4);
    // A hit that changes a level sets no lock: two in one frame both land.
    At(5, 4)->FrontDeath(false, BlockType::None, false);
    At(5, 4)->FrontDeath(false, BlockType::None, false);
    EXPECT_EQ(At(5, 4)->mFType, T::FSlateLv2);

    cell->FrontDeath(false, BlockType::None, false);
    ASSERT_EQ(cell->mFType, T::None);
    ASSERT_TRUE(cell->bDeathWait);
    cell->BackDeath(true);  // the same frame: the count has not started
    EXPECT_EQ(cell->mBType, T::BSlateLv2);

    // One frame starts the count, and from then on hits are dropped.
    eng.RunFrame();
    cell->BackDeath(true);
    EXPECT_EQ(cell->mBType, T::BSlateLv2);
    cell->mFType = T::FSlateLv2;  // as if a tile were laid on it
    // Emptied so that the check below speaks of the next hit alone.
    log->effects.clear();
    cell->FrontDeath(true, BlockType::None, false);
    EXPECT_EQ(cell->mFType, T::FSlateLv2);
    EXPECT_TRUE(log->effects.empty());  // dropped before the burst

    // Starts at 1 for the frame already run above. The limit of 60 ends the loop if the lock never
    // opens.
    int frames = 1;
    while (cell->bDeathWait && frames < 60) {
        eng.RunFrame();
        ++frames;
    }
    EXPECT_GE(frames, 18);  // 0.3 s at 60 frames a second
    EXPECT_LE(frames, 20);
    // With the lock open, the hit that was dropped before now takes the slate from level 2 to
    // level 1.
    cell->FrontDeath(true, BlockType::None, false);
    EXPECT_EQ(cell->mFType, T::FSlateLv1);
}

TEST_F(Hits, IceFreezesTheSpecialUnderItAndItsLastLevelFreesTheBlockAndKillsACompass) {
    // Code 38 makes the two compasses and R the red block. Cell (3, 0) gets a block from the
    // board, which is deleted further down.
    std::string picture = LayerPicture("blocks", {{0, 0, "R"}, {1, 0, "38"}, {2, 0, "38"}});
    picture += LayerPicture("front", {{0, 0, Code(T::BlindLv3)},
                                      {1, 0, Code(T::BlindLv1)},
                                      {2, 0, Code(T::BlindLv1)},
                                      {3, 0, Code(T::BlindLv1)}});
    Build(picture);
    BlockData* red = board.Block(0, 0, 0);
    BlockData* compass = board.Block(0, 1, 0);
    ASSERT_TRUE(red && compass);
    // Set by hand, so that the ice has a special's running tween to stop and resume.
    red->blockTwSet = true;
    At(0, 0)->FrontDeath(false, BlockType::None, false);  // level 3 to 2: frozen
    EXPECT_TRUE(red->mbTweenDisabled);
    At(0, 0)->FrontDeath(false, BlockType::None, false);  // 2 to 1: still frozen
    At(0, 0)->FrontDeath(false, BlockType::None, false);  // gone: resumed, the block stays
    EXPECT_FALSE(red->mbTweenDisabled);
    EXPECT_EQ(red->mState, BlockData::BlockState::Wait);
    EXPECT_FALSE(At(0, 0)->isEmptyCell);
    // The lock is set although the cell is not empty: the block freed from the ice is kept from
    // the next hits for a moment.
    EXPECT_TRUE(At(0, 0)->bDeathWait);

    // A compass at the top of its path dies with the ice: one new block, asked by the compass.
    At(1, 0)->miPrevIdx = -1;
    At(1, 0)->FrontDeath(true, BlockType::None, false);
    EXPECT_EQ(compass->mState, BlockData::BlockState::Death);
    // Exactly one request, for cell 1 of map 0. If the cell asked as well as the dying compass,
    // two blocks would arrive for one place.
    EXPECT_EQ(log->refills, (std::vector<HitLog::Refill>{{0, 1}}));
    EXPECT_TRUE(At(1, 0)->bDeathWait);
    // Lower in its path (fed from another cell) the compass's cell waits for the blocks above.
    At(2, 0)->miPrevIdx = 11;
    At(2, 0)->FrontDeath(true, BlockType::None, false);
    EXPECT_EQ(board.Block(0, 2, 0)->mState, BlockData::BlockState::Death);
    EXPECT_TRUE(At(2, 0)->isEmptyCell);
    // Ice over nothing frees its cell.
    At(3, 0)->miPrevIdx = 12;
    board.Block(0, 3, 0)->Delete(true);
    At(3, 0)->FrontDeath(true, BlockType::None, false);
    EXPECT_TRUE(At(3, 0)->isEmptyCell);
    // Still the one request from the first compass; the two cells lower in their paths were marked
    // empty and asked for nothing.
    EXPECT_EQ(log->refills.size(), 1u);
}

// The third argument of FrontDeath marks the closing hit. It passes the lock, and it removes the
// rocket if the rocket is flying and its run is over. The three rockets show that case and the
// ones where a condition is not met.
TEST_F(Hits, ARocketsClosingHitLandsEvenOnALockedCellAndEndsItsRun) {
    Build(LayerPicture("front", {{4, 4, Code(T::Rocket)}, {5, 4, Code(T::Rocket)}, {6, 4, Code(T::Rocket)}}));
    CellData* rocket = At(4, 4);
    rocket->miPrevIdx = -1;
    rocket->ImRocket = true;
    // False stands for a finished run; the starting value is true, which is what the third rocket
    // keeps.
    rocket->RocketFinshFalse = false;
    rocket->RocketDeath = {At(4, 3), At(4, 2)};
    rocket->RocketBlockColor = BlockType::RedBlock;
    At(5, 4)->RocketBlockColor = BlockType::RedBlock;
    gm->RocketRCellList = {rocket, At(5, 4)};
    gm->iSpecialPang = 1;
    // Locked by a hit a moment ago.
    rocket->bDeathWait = true;
    // A count above zero means the lock is at work, so an ordinary hit would be dropped here.
    rocket->mfDeathElapseTime_Count = 0.1f;

    rocket->FrontDeath(true, BlockType::None, true);
    EXPECT_EQ(rocket->mFType, T::None);
    // The rocket gives back its share of the running specials; left at 1, the board would go on
    // counting one.
    EXPECT_EQ(gm->iSpecialPang, 0);
    EXPECT_FALSE(rocket->ImRocket);
    EXPECT_TRUE(rocket->RocketDeath.empty());
    // The finished rocket leaves the list of its colour and the other red one stays.
    EXPECT_EQ(gm->RocketRCellList, (std::vector<CellData*>{At(5, 4)}));
    EXPECT_EQ(log->refills, (std::vector<HitLog::Refill>{{0, 40}}));
    ASSERT_FALSE(log->effects.empty());
    EXPECT_EQ(log->effects.back().tile, T::Rocket);
    EXPECT_FLOAT_EQ(log->effects.back().scale, 1.0f);

    // Any other hit on a rocket only redraws it; a run that has not finished keeps its rocket.
    At(5, 4)->FrontDeath(true, BlockType::None, false);
    // This rocket was never launched, so even the closing flag does not remove it.
    At(5, 4)->FrontDeath(true, BlockType::None, true);
    EXPECT_EQ(At(5, 4)->mFType, T::Rocket);
    At(6, 4)->ImRocket = true;
    gm->iSpecialPang = 1;
    At(6, 4)->FrontDeath(true, BlockType::None, true);
    EXPECT_EQ(At(6, 4)->mFType, T::Rocket);
    // The unfinished rocket stops counting as a flying one but keeps its tile, and the counter of
    // running specials is left alone.
    EXPECT_FALSE(At(6, 4)->ImRocket);
    EXPECT_EQ(gm->iSpecialPang, 1);
}

TEST_F(Hits, TheRedrawShowsTheNewTilesOnACellMadeFromTheTemplate) {
    board.AddMap(LayerPicture("front", {{0, 0, Code(T::PrisonLv2)},
                                        {1, 0, Code(T::FSlateLv1)},
                                        {2, 0, Code(T::MapExtend_Up)},
                                        {3, 0, Code(T::Cave_Open)}}));
    // Built here instead of through the fixture's Build, to get cells from the template. The hub
    // pointer and the log therefore have to be set by hand before the first hit.
    gm = &board.Build(BoardFixture::Mode::Templates);
    log = std::make_unique<HitLog>(*gm);
    At(0, 0)->FrontDeath(false, BlockType::None, false);
    EXPECT_EQ(At(0, 0)->PrisonFront->SpriteName(), "Prison_Lv1");
    EXPECT_EQ(At(0, 0)->mImgFrontTile->SpriteName(), GameManager::GetTileSpriteNameByType(T::PrisonLv1));
    At(0, 0)->FrontDeath(false, BlockType::None, false);
    // With the last level gone the prison's object is hidden as a whole, not merely given another
    // sprite.
    EXPECT_FALSE(At(0, 0)->PrisonObj->ActiveSelf());
    At(1, 0)->FrontDeath(false, BlockType::None, false);
    EXPECT_EQ(At(1, 0)->mImgFrontTile->SpriteName(), "");
    At(2, 0)->FrontDeath(false, BlockType::None, false);
    // The opened extension gets a background, where a closed one shows none.
    EXPECT_EQ(At(2, 0)->mImgBack->SpriteName(), "TileDefault");
    At(3, 0)->FrontDeath(false, BlockType::None, false);
    EXPECT_FALSE(At(3, 0)->ImgCaveObj->ActiveSelf());
}

}  // namespace
